/*
 * Answers message boxes and file pickers from the front of the replies or pickResults queue,
 * recording each call. When the queue is empty, unscripted is counted and a default answer or
 * Cancel is used. openDocument and openUrl only record their argument and return documentsOpen.
 */
#include "support/recording_ui.h"

namespace plat {

void RecordingUi::answer(std::initializer_list<int> r)
{
    replies.insert(replies.end(), r.begin(), r.end());
}

int RecordingUi::msgBox(const QString& text, int style, const QString& title)
{
    Box box{text, title, style, 0};
    // A box whose only button is OK is answered IDOK without using a reply, so scripted replies
    // line up with the boxes that ask a question.
    if ((style & kButtonsMask) == MB_OK) {
        box.answer = IDOK;
    } else if (!replies.empty()) {
        box.answer = replies.front();
        replies.pop_front();
    } else {
        ++unscripted;
        box.answer = defaultAnswer(style);
    }
    boxes.push_back(box);
    // onBox sees the box after it is recorded with its answer, so boxes from a nested flow it
    // starts are recorded after this one.
    if (onBox)
        onBox(box);
    return box.answer;
}

std::optional<QString> RecordingUi::pickOpenFile(QObject*, const QString& title,
                                                const std::vector<FileFilter>& filters, const QString& initialDir)
{
    picks.push_back({title, filters, initialDir});
    if (pickResults.empty()) {
        ++unscripted;
        return std::nullopt;
    }
    // A scripted nullopt is a Cancel and, unlike an empty queue, does not count as unscripted.
    const bool chosen = pickResults.front().has_value();
    const QString file = pickResults.front().value_or(QString());
    pickResults.pop_front();
    if (!chosen)
        return std::nullopt;
    return file;
}

bool RecordingUi::openDocument(const QString& winPath)
{
    openedDocuments << winPath;
    return documentsOpen;
}

bool RecordingUi::openUrl(const QString& url)
{
    openedUrls << url;
    return documentsOpen;
}

QStringList RecordingUi::texts() const
{
    QStringList out;
    for (const Box& b : boxes)
        out << b.text;
    return out;
}

// tray, documentsOpen and onBox keep their settings; only the records, the queues and the count
// are reset.
void RecordingUi::clear()
{
    boxes.clear();
    replies.clear();
    picks.clear();
    pickResults.clear();
    openedDocuments.clear();
    openedUrls.clear();
    unscripted = 0;
}

} // namespace plat
