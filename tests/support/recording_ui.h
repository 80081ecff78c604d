// A user-interface service for tests: records what was shown and answers with
// scripted replies.
#pragma once

#include "platform/ui.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace plat {

class RecordingUi : public UiService {
public:
    struct Box {
        QString text;
        QString title;
        int style = 0;
        int answer = 0;
        int icon() const { return style & kIconMask; }
        int buttons() const { return style & kButtonsMask; }
    };

    // Replies for the next boxes that offer a choice, in order. A box with
    // only an OK button takes no reply.
    void answer(std::initializer_list<int> replies);
    // Called while a box is "shown" (for nested flows); may be empty.
    std::function<void(const Box&)> onBox;

    int msgBox(const QString& text, int style, const QString& title) override;

    struct Pick {
        QString title;
        std::vector<FileFilter> filters;
        QString initialDir;
    };
    // Results for the next file pickers, in order (nullopt = Cancel). A picker
    // without a scripted result counts as unscripted and is cancelled.
    std::deque<std::optional<QString>> pickResults;
    std::vector<Pick> picks;
    std::optional<QString> pickOpenFile(QObject* owner, const QString& title, const std::vector<FileFilter>& filters,
                                        const QString& initialDir) override;

    // Whether the desktop "has" a tray.
    bool tray = false;
    bool trayAvailable() override { return tray; }

    // Documents and web addresses asked to be opened, in order; the answer
    // of openDocument is `documentsOpen` (the stand-in has no viewer).
    QStringList openedDocuments;
    QStringList openedUrls;
    bool documentsOpen = true;
    bool openDocument(const QString& winPath) override;
    bool openUrl(const QString& url) override;

    std::vector<Box> boxes;
    // Questions and pickers that found no scripted reply (answered with the
    // default button, or cancelled).
    int unscripted = 0;
    std::deque<int> replies;

    QStringList texts() const;
    void clear();
};

} // namespace plat
