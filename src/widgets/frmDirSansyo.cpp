/*
 * A modal directory picker. The caller passes a line edit to InitDirSansyo, the next show lists
 * the start directory, and OK writes the chosen path back into that edit. Drives come from the
 * drive links in the prefix's dosdevices directory, with Z always offered. The list holds the
 * chain from the drive root down to the current directory, followed by that directory's
 * subdirectories. setListPath is the one place that rebuilds the list, and it keeps listPath_, the
 * path box and the selection in step. quietDrive_ keeps drive changes made by the code from
 * rebuilding the list a second time.
 */
#include "widgets/frmDirSansyo.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using plat::trimBlanks;

namespace {

// Each item keeps its full Windows path under this role, apart from its indented display text.
constexpr int kPathRole = Qt::UserRole;

bool isDriveLetter(QChar c)
{
    const QChar up = c.toUpper();
    return up >= u'A' && up <= u'Z';
}

// The native directory a drive root stands for, when it exists.
bool driveRootExists(QChar letter)
{
    if (!isDriveLetter(letter))
        return false;
    // A letter that toNative cannot map counts as missing; `ec` stops is_directory from throwing.
    const auto native = plat::toNative(QString(letter.toUpper()) + QStringLiteral(":\\"));
    std::error_code ec;
    return native && fs::is_directory(*native, ec);
}

// "X:" of an existing drive.
bool namesDrive(const QString& twoChars)
{
    return twoChars.size() == 2 && twoChars.at(1) == u':' && driveRootExists(twoChars.at(0));
}

QString joinPath(const QString& dir, const QString& name)
{
    // "C:\" + "a" gives "C:\a", while "C:\x" + "a" gives "C:\x\a", so no separator is doubled.
    return dir.endsWith(u'\\') ? dir + name : dir + u'\\' + name;
}

// A path the user typed, made absolute and in Windows form: a native path
// is converted, a relative one is taken from the current directory.
QString absoluteWinPath(const QString& typed)
{
    if (typed.isEmpty())
        return typed;
    if (typed.startsWith(u'/'))
        return plat::toWindows(plat::toFsPath(typed));
    const plat::WinPathParts parts = plat::splitWinPath(typed);
    // UNC paths and paths that carry a drive are returned unchanged.
    if (parts.unc || !parts.root.isEmpty())
        return typed;
    const QString cur = plat::currentDir();
    // A rooted path without a drive takes the drive of the current directory, so "\foo" with
    // current "D:\x" gives "D:\foo"; a bare "foo" gives "D:\x\foo".
    return parts.rooted ? cur.left(2) + typed : joinPath(cur, typed);
}

} // namespace

QList<QChar> frmDirSansyo::Drives()
{
    // Z starts the list so it is offered even when nothing is found, and the contains check keeps
    // a "z:" link from adding it twice.
    QList<QChar> letters{u'Z'};
    QString prefix = qEnvironmentVariable("WINEPREFIX");
    if (prefix.isEmpty())
        prefix = qEnvironmentVariable("HOME") + QStringLiteral("/.wine");
    std::error_code ec;
    // Any error ends the scan quietly, so a missing prefix yields only Z.
    for (fs::directory_iterator it(plat::toFsPath(prefix) / "dosdevices", ec), end; !ec && it != end;
         it.increment(ec)) {
        const QString name = plat::fromFsPath(it->path().filename());
        if (name.size() == 2 && name.at(1) == u':' && isDriveLetter(name.at(0))) {
            const QChar letter = name.at(0).toUpper();
            if (!letters.contains(letter) && driveRootExists(letter))
                letters << letter;
        }
    }
    std::sort(letters.begin(), letters.end());
    return letters;
}

std::optional<QString> frmDirSansyo::ExistingDir(const QString& path)
{
    const QString p = absoluteWinPath(trimBlanks(path));
    if (p.isEmpty())
        return std::nullopt;
    const plat::WinPathParts parts = plat::splitWinPath(p);
    if (parts.unc || parts.root.isEmpty() || !driveRootExists(parts.root.at(0)))
        return std::nullopt;
    QStringList names;
    for (const QString& c : parts.parts) {
        // ".." at the root is dropped rather than failing, so "C:\..\x" resolves as "C:\x".
        if (c == u"..") {
            if (!names.isEmpty())
                names.removeLast();
        } else if (c != u".") {
            names << c;
        }
    }
    // Walk down with the names as the disk stores them.
    QString cur = parts.root + u'\\';
    for (const QString& name : names) {
        const auto found = plat::findEntries(joinPath(cur, name), false);
        const auto dir = std::find_if(found.begin(), found.end(), [](const plat::FoundEntry& e) { return e.isDir; });
        // A component that is missing, or that exists only as a file, makes the whole path fail.
        if (dir == found.end())
            return std::nullopt;
        cur = joinPath(cur, dir->name);
    }
    return cur;
}

frmDirSansyo::frmDirSansyo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDirSansyo"));
    setWindowTitle(QStringLiteral("ディレクトリの参照"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    auto* label = new QLabel(QStringLiteral("ディレクトリ"), this);
    label->setObjectName(QStringLiteral("Label1"));
    txtSansyoDir = new QLineEdit(this);
    txtSansyoDir->setObjectName(QStringLiteral("txtSansyoDir"));
    // The path box is named by its label (for screen readers).
    label->setBuddy(txtSansyoDir);
    drvSansyo = new QComboBox(this);
    drvSansyo->setObjectName(QStringLiteral("drvSansyo"));
    dirSansyo = new QListWidget(this);
    dirSansyo->setObjectName(QStringLiteral("dirSansyo"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelpContext = new QPushButton(QStringLiteral("?"), this);
    cmdHelpContext->setObjectName(QStringLiteral("cmdHelpContext"));
    // With no button auto-default, Enter in the path box presses nothing, and only the OK button
    // accepts the dialog.
    for (QPushButton* b : {cmdOK, cmdCancel, cmdHelpContext})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(cmdHelpContext, 0, 1, Qt::AlignRight);
    grid->addWidget(txtSansyoDir, 1, 0, 1, 2);
    auto* left = new QVBoxLayout;
    left->addWidget(dirSansyo, 1);
    left->addWidget(drvSansyo);
    grid->addLayout(left, 2, 0);
    auto* right = new QVBoxLayout;
    right->addWidget(cmdOK);
    right->addWidget(cmdCancel);
    right->addStretch(1);
    grid->addLayout(right, 2, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(2, 1);
    resize(460, 320);

    setTabOrder(txtSansyoDir, drvSansyo);
    setTabOrder(drvSansyo, dirSansyo);
    setTabOrder(dirSansyo, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    setTabOrder(cmdCancel, cmdHelpContext);

    // Each item's data is its upper-case letter, which selectDrive and onDriveChanged look up. The
    // signals are connected after filling, so the first addItem does not run onDriveChanged.
    for (QChar letter : Drives())
        drvSansyo->addItem(QString(letter) + u':', letter);

    dirSansyo->installEventFilter(this);
    connect(drvSansyo, &QComboBox::currentIndexChanged, this, [this](int index) { onDriveChanged(index); });
    connect(dirSansyo, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { openItem(item); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { onOk(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdHelpContext, &QPushButton::clicked, this, &frmDirSansyo::helpRequested);
}

void frmDirSansyo::InitDirSansyo(QLineEdit* box)
{
    SansyoTarget = box;
    needsLoad_ = true;
    // The start directory is the box's text when it names an existing directory, else the current
    // directory, else AppPath. Listing waits for the next show.
    QString p = box ? trimBlanks(box->text()) : QString();
    if (p.isEmpty() || DirEx(p, vbDirectory).isEmpty())
        p = plat::currentDir();
    SansyoStartDir = p.isEmpty() ? AppPath : p;
}

void frmDirSansyo::showEvent(QShowEvent* event)
{
    if (needsLoad_) {
        // Clearing the flag makes later shows keep whatever the user browsed to, until
        // InitDirSansyo is called again.
        needsLoad_ = false;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmDirSansyo::Form_Load()
{
    const auto showAt = [this](const QString& dir) {
        txtSansyoDir->setText(dir);
        // showAt fails when the drive is not listed or the path does not resolve; the box then
        // keeps the text that was tried.
        const plat::WinPathParts parts = plat::splitWinPath(absoluteWinPath(dir));
        if (parts.root.isEmpty() || !selectDrive(parts.root.at(0)))
            return false;
        return setListPath(dir);
    };
    // A start directory that cannot be shown falls back to the program
    // directory without a word.
    if (!showAt(SansyoStartDir)) {
        SansyoStartDir = AppPath;
        // The result is ignored. If AppPath fails too, the list keeps its old content and the box
        // shows AppPath.
        showAt(SansyoStartDir);
    }
}

// Puts the drive list on `letter` without its change handling: the caller
// sets the directory list itself.
bool frmDirSansyo::selectDrive(QChar letter)
{
    const int index = drvSansyo->findData(letter.toUpper());
    if (index < 0 || !driveRootExists(letter))
        return false;
    // setCurrentIndex emits currentIndexChanged, and onDriveChanged returns at once while this
    // flag is set.
    quietDrive_ = true;
    drvSansyo->setCurrentIndex(index);
    quietDrive_ = false;
    return true;
}

bool frmDirSansyo::setListPath(const QString& path)
{
    const auto dir = ExistingDir(path);
    // On failure the list, listPath_ and the box are left untouched.
    if (!dir)
        return false;
    listPath_ = *dir;

    dirSansyo->clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const plat::WinPathParts parts = plat::splitWinPath(listPath_);
    // The way down from the root, then the directories inside.
    QString cur = parts.root + u'\\';
    int depth = 0;
    auto add = [&](const QString& text, const QString& full, const QIcon& icon, int level) {
        // Two spaces per level. For C:\A\B the chain sits at levels 0, 1 and 2, and the children
        // at level 3 with six spaces.
        auto* item = new QListWidgetItem(icon, QString(level * 2, u' ') + text, dirSansyo);
        item->setData(kPathRole, full);
        return item;
    };
    QListWidgetItem* current = add(cur, cur, open, depth++);
    for (const QString& name : parts.parts) {
        cur = joinPath(cur, name);
        // The loop leaves `current` on listPath_ itself, and that item becomes the selection.
        current = add(name, cur, open, depth++);
    }
    QStringList children;
    if (const auto native = plat::toNative(listPath_)) {
        std::error_code ec;
        for (fs::directory_iterator it(*native, ec), end; !ec && it != end; it.increment(ec)) {
            const QString name = plat::fromFsPath(it->path().filename());
            std::error_code ec2;
            // Names that begin with a dot are skipped, and entries whose type cannot be read are
            // passed over through ec2.
            if (!name.startsWith(u'.') && fs::is_directory(it->path(), ec2))
                children << name;
        }
    }
    std::sort(children.begin(), children.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& name : children)
        add(name, joinPath(listPath_, name), closed, depth);
    dirSansyo->setCurrentItem(current);

    // The path box follows the list.
    txtSansyoDir->setText(listPath_);
    return true;
}

void frmDirSansyo::onDriveChanged(int index)
{
    // Index -1 comes from an emptied combo and is ignored.
    if (quietDrive_ || index < 0)
        return;
    const QChar letter = drvSansyo->itemData(index).toChar();
    if (setListPath(QString(letter) + QStringLiteral(":\\")))
        return;
    plat::ui().msgBox(QStringLiteral("ドライブが無効です"), plat::MB_OK | plat::MB_ICONEXCLAMATION, AppTitle);
    const plat::WinPathParts start = plat::splitWinPath(absoluteWinPath(SansyoStartDir));
    const int back = start.root.isEmpty() ? -1 : drvSansyo->findData(start.root.at(0));
    quietDrive_ = true;
    drvSansyo->setCurrentIndex(back >= 0 ? back : drvSansyo->findData(QChar(u'Z')));
    quietDrive_ = false;
    if (!setListPath(SansyoStartDir))
        setListPath(QStringLiteral("Z:\\"));
}

void frmDirSansyo::openItem(QListWidgetItem* item)
{
    if (!item)
        return;
    // A directory that has gone since the list was made: show what is there now.
    if (!setListPath(item->data(kPathRole).toString()))
        setListPath(listPath_);
}

bool frmDirSansyo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dirSansyo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return, Enter and Space open the selected entry, and the key is consumed so the dialog
        // never sees it.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            openItem(dirSansyo->currentItem());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmDirSansyo::onOk()
{
    const QString p = absoluteWinPath(trimBlanks(txtSansyoDir->text()));
    const auto say = [](const QString& text, int style) { return plat::ui().msgBox(text, style, AppTitle); };

    // A name Windows cannot hold is neither created nor handed back, also
    // when this file system has such a directory.
    if (!plat::hasWindowsNames(p)) {
        say(QStringLiteral("ドライブ名が無効です"), plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return;
    }
    if (!p.isEmpty() && DirEx(p, vbDirectory).isEmpty()) {
        // Only a path whose first two characters name an existing drive is offered for creation. A
        // created directory is handed back without changing the current directory.
        if (!namesDrive(p.left(2))) {
            say(QStringLiteral("無効なパス名です"), plat::MB_OK | plat::MB_ICONEXCLAMATION);
            return;
        }
        const int answer = say(QStringLiteral("指定したディレクトリは存在しません\r\n\r\n新しいディレクトリを作成しますか？"),
                               plat::MB_YESNO | plat::MB_ICONINFORMATION);
        if (answer != plat::IDYES)
            return;
        if (!plat::makeDir(p)) {
            say(QStringLiteral("ドライブ名が無効です"), plat::MB_OK | plat::MB_ICONEXCLAMATION);
            return;
        }
        if (SansyoTarget)
            SansyoTarget->setText(p);
        accept();
        return;
    }

    // The target is written before the directory change, so when setCurrentDir fails the target
    // already holds `p` and the dialog stays open.
    if (SansyoTarget)
        SansyoTarget->setText(p);
    // An empty box has no directory to go to; it simply closes.
    if (!p.isEmpty() && !plat::setCurrentDir(p)) {
        say(QStringLiteral("ドライブ名が無効です"), plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return;
    }
    accept();
}
