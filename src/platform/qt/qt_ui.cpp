#include "platform/qt/qt_ui.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace plat {

int QtUi::msgBox(const QString& text, int style, const QString& title)
{
    struct Button {
        int id;
        const char16_t* label;
        QMessageBox::ButtonRole role;
    };
    static const Button ok{IDOK, u"OK", QMessageBox::AcceptRole};
    static const Button cancel{IDCANCEL, u"キャンセル", QMessageBox::RejectRole};
    static const Button abort{IDABORT, u"中止(&A)", QMessageBox::RejectRole};
    static const Button retry{IDRETRY, u"再試行(&R)", QMessageBox::AcceptRole};
    static const Button ignore{IDIGNORE, u"無視(&I)", QMessageBox::AcceptRole};
    static const Button yes{IDYES, u"はい(&Y)", QMessageBox::YesRole};
    static const Button no{IDNO, u"いいえ(&N)", QMessageBox::NoRole};
    static const std::vector<Button> sets[6] = {
        {ok}, {ok, cancel}, {abort, retry, ignore}, {yes, no, cancel}, {yes, no}, {retry, cancel},
    };

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    switch (style & kIconMask) {
    case MB_ICONSTOP: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const int buttons = std::min(style & kButtonsMask, 5);
    const size_t def = size_t((style & kDefaultMask) >> 8);
    const std::vector<Button>& set = sets[buttons];
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (size_t i = 0; i < set.size(); ++i) {
        QPushButton* b = box.addButton(QString::fromUtf16(set[i].label), set[i].role);
        made.emplace_back(b, set[i].id);
        if (i == std::min(def, set.size() - 1))
            box.setDefaultButton(b);
    }
    // Escape and the close box give Cancel (or No) where the box offers it.
    for (const auto& [b, id] : made)
        if (id == IDCANCEL || (id == IDNO && buttons == MB_YESNO) || (id == IDOK && buttons == MB_OK))
            box.setEscapeButton(b);
    box.exec();
    for (const auto& [b, id] : made)
        if (box.clickedButton() == b)
            return id;
    return defaultAnswer(style);
}

} // namespace plat
