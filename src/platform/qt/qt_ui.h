// The user-interface service on Qt Widgets.
#pragma once

#include "platform/ui.h"

namespace plat {

class QtUi : public UiService {
public:
    int msgBox(const QString& text, int style, const QString& title) override;
    std::optional<QString> pickOpenFile(QObject* owner, const QString& title, const std::vector<FileFilter>& filters,
                                        const QString& initialDir) override;
    bool openDocument(const QString& winPath) override;
    bool openUrl(const QString& url) override;

    // The Qt name filter of an entry: its description, and its patterns made
    // to match either letter case ("*.D88" -> "*.[dD]88").
    static QString nameFilter(const FileFilter& filter);
};

} // namespace plat
