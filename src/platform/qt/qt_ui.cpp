/*
 * Provides the user-interface service on Qt Widgets. A message box style, as Windows gives it,
 * becomes a QMessageBox with Japanese button captions, and the Windows id of the clicked button
 * comes back. File filters become Qt name filters that ignore letter case, for a dialog that opens
 * one existing file. Windows-form paths are mapped to native paths before the dialog or the
 * desktop sees them, and a chosen file is mapped back to Windows form.
 */
#include "platform/qt/qt_ui.h"

#include "platform/paths.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QUrl>

namespace plat {

bool installQtJapanese(QCoreApplication& app)
{
    // The translator is parented to the application, so it lives as long as the application; on a
    // failed load it is deleted at once.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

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
    // Indexed by the button bits of the style: 0 is OK alone, 1 is OK and Cancel, and so on up to
    // 5, which is Retry and Cancel.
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
    // Button values above 5 all fall back to the last set, Retry and Cancel.
    const int buttons = std::min(style & kButtonsMask, 5);
    // The default-button bits, shifted down by 8, give a button index: 1 makes the second button
    // the default.
    const size_t def = size_t((style & kDefaultMask) >> 8);
    const std::vector<Button>& set = sets[buttons];
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (size_t i = 0; i < set.size(); ++i) {
        QPushButton* b = box.addButton(QString::fromUtf16(set[i].label), set[i].role);
        made.emplace_back(b, set[i].id);
        // An index past the end of the set makes the last button the default.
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
    // Reached when no offered button was clicked, for example when the box was closed with no
    // escape button set.
    return defaultAnswer(style);
}

QString QtUi::nameFilter(const FileFilter& filter)
{
    QStringList patterns;
    for (const QString& p : filter.pattern.split(u';', Qt::SkipEmptyParts)) {
        QString glob;
        for (QChar c : p) {
            // Only characters whose two cases differ get a bracket pair: "*.d88" becomes
            // "*.[dD]88", while "*" and "." stay as they are.
            if (c.toLower() != c.toUpper())
                glob += u'[' + c.toLower() + c.toUpper() + u']';
            else
                glob += c;
        }
        patterns << glob;
    }
    return filter.description + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

std::optional<QString> QtUi::pickOpenFile(QObject* owner, const QString& title, const std::vector<FileFilter>& filters,
                                          const QString& initialDir)
{
    QString dir;
    if (!initialDir.isEmpty()) {
        std::error_code ec;
        // The start folder is used only when it maps to an existing directory; otherwise it stays
        // empty and the dialog chooses its own.
        if (const auto native = toNative(initialDir); native && fs::is_directory(*native, ec))
            dir = fromFsPath(*native);
    }
    QFileDialog dialog(qobject_cast<QWidget*>(owner), title, dir);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The description already names the patterns; the dialog shows it as is.
    QStringList names;
    for (const FileFilter& f : filters)
        names << nameFilter(f);
    if (!names.isEmpty())
        dialog.setNameFilters(names);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return toWindows(toFsPath(dialog.selectedFiles().constFirst()));
}

bool QtUi::openDocument(const QString& winPath)
{
    std::error_code ec;
    const auto native = toNative(winPath);
    // Only an existing regular file is handed to the desktop; a directory or an unmapped path
    // gives false.
    if (!native || !fs::is_regular_file(*native, ec))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fromFsPath(*native)));
}

bool QtUi::trayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

bool QtUi::openUrl(const QString& url)
{
    // fromUserInput adds a scheme to input such as a bare host name; an invalid result is refused
    // without calling the desktop.
    const QUrl u = QUrl::fromUserInput(url.trimmed());
    return u.isValid() && QDesktopServices::openUrl(u);
}

} // namespace plat
