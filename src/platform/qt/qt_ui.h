// The user-interface service on Qt Widgets.
#pragma once

#include "platform/ui.h"

class QCoreApplication;

namespace plat {

// Puts Qt's own texts (the file picker, standard buttons, context menus) in
// Japanese, as the rest of the program is, from Qt's translations (Debian's
// qt6-translations-l10n). False when they are not installed.
bool installQtJapanese(QCoreApplication& app);

class QtUi : public UiService {
public:
    int msgBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> pickOpenFile(QObject* owner, const QString& title, const std::vector<FileFilter>& filters,
                                        const QString& initialDir) override;
    bool openDocument(const QString& winPath) override;
    bool openUrl(const QString& url) override;
    bool trayAvailable() override;

    // The Qt name filter of an entry: its description, and its patterns made
    // to match either letter case ("*.D88" -> "*.[dD]88").
    static QString nameFilter(const FileFilter& filter);
};

} // namespace plat
