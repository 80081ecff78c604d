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

    std::vector<Box> boxes;
    // Questions that found no scripted reply (answered with the default button).
    int unscripted = 0;
    std::deque<int> replies;

    QStringList texts() const;
    void clear();
};

} // namespace plat
