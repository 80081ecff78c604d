// Files of a run: the look at the boot directory, stored files replaced
// safely, free names, the rescue directory, short-name aliases, and whether
// a program can be started at all.
#include "launch/launchinternal.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/shortname.h"
#include "store/bootdir.h"
#include "store/guardedfileops.h"
#include "store/pathtext.h"
#include "store/variables.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace fs = std::filesystem;

namespace {
// Set by HoldBootDir and never cleared here directly. While it is set, ClearBootDirUnlessHeld
// leaves the boot directory alone, so files that could not be rescued survive until BootDirHeld
// finds the directory empty.
bool g_held = false;

// This is BootDir in native form, made weakly canonical so alias parents can be compared with it.
// If canonicalising fails, the plain native path is used instead, and nullopt means BootDir has no
// native form.
std::optional<fs::path> bootDirNative()
{
    auto p = plat::toNative(BootDir);
    if (!p)
        return std::nullopt;
    std::error_code ec;
    const fs::path c = fs::weakly_canonical(*p, ec);
    return ec ? *p : c;
}
} // namespace

QString RescueRoot() { return launch_detail::JoinPath(AppPath, QStringLiteral("TESSRESCUE")); }

bool BootDirHeld()
{
    // The hold ends by itself once a snapshot finds no ordinary files, for example after the user
    // removed them. An empty BootDir also gives an empty snapshot and so releases it.
    if (g_held && launch_detail::SnapshotBootDir().empty())
        g_held = false;
    return g_held;
}

namespace launch_detail {

void HoldBootDir() { g_held = true; }

void ClearBootDirUnlessHeld()
{
    if (!g_held)
        ClearBootDir();
}

// Uses UTC with milliseconds, which TimeFromText reads back, so a recorded time compares exactly
// against a later snapshot's time.
QString TimeText(const QDateTime& time) { return time.toUTC().toString(Qt::ISODateWithMs); }

std::optional<QDateTime> TimeFromText(const QString& text)
{
    const QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid())
        return std::nullopt;
    return t.toUTC();
}

// An empty BootDir gives an empty list. Subdirectories are skipped, and so is anything that is not
// a regular file without following links, which includes symlinks.
std::vector<BootFile> SnapshotBootDir()
{
    std::vector<BootFile> out;
    if (BootDir.isEmpty())
        return out;
    for (const plat::FoundEntry& e : plat::findEntries(JoinPath(BootDir, QStringLiteral("*")), true)) {
        if (e.isDir)
            continue;
        std::error_code ec;
        if (!fs::is_regular_file(fs::symlink_status(e.native, ec)))
            continue;
        BootFile f;
        f.name = e.name;
        f.path = JoinPath(BootDir, e.name);
        f.native = e.native;
        f.time = QFileInfo(plat::fromFsPath(e.native)).lastModified().toUTC();
        out.push_back(std::move(f));
    }
    return out;
}

// This is a linear scan, so among names that differ only in case, the first one in the list wins.
const BootFileEntry* FindEntry(const BootFileList& list, const QString& name)
{
    for (const BootFileEntry& e : list)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

// Only the modification time is compared, not the size. A missing record or a time that cannot be
// parsed also counts as changed.
bool ChangedSince(const BootFile& file, const BootFileList& list)
{
    const BootFileEntry* e = FindEntry(list, file.name);
    if (!e)
        return true;
    const auto t = TimeFromText(e->time);
    return !t || *t != file.time;
}

// The check treats the path as a directory when DirEx finds no file there but does find a
// directory.
bool ReplaceStoredFile(const QString& source, const QString& dest)
{
    // A directory in the way is never replaced.
    if (DirEx(dest).isEmpty() && !DirEx(dest, vbDirectory).isEmpty())
        return false;
    // The scratch name is dest.tessnew, then dest.tessnew2, dest.tessnew3 and so on, skipping any
    // name already taken by a file or directory. Whatever is left of the scratch after a failed
    // copy or move is deleted.
    QString scratch = dest + QStringLiteral(".tessnew");
    for (int n = 2; !DirEx(scratch, vbDirectory).isEmpty(); ++n)
        scratch = dest + QStringLiteral(".tessnew") + QString::number(n);
    if (!CopyFiles(source, scratch, 0)) {
        if (!DirEx(scratch).isEmpty())
            DeleteFiles(scratch, 0);
        return false;
    }
    if (!MoveFiles(scratch, dest, 0)) {
        if (!DirEx(scratch).isEmpty())
            DeleteFiles(scratch, 0);
        return false;
    }
    return true;
}

// For example, if GAME.D88 is taken, this tries GAME_1.D88, then GAME_2.D88. README becomes
// README_1, and .cfg, whose dot is at index 0, becomes .cfg_1. The loop has no bound and only ends
// on a free name.
QString FreeNameIn(const QString& dir, const QString& name)
{
    const QString first = JoinPath(dir, name);
    if (DirEx(first, vbDirectory).isEmpty())
        return first;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString candidate = JoinPath(dir, base + u'_' + QString::number(n) + ext);
        if (DirEx(candidate, vbDirectory).isEmpty())
            return candidate;
    }
}

// --- rescue ----------------------------------------------------------------------

bool RescueBox::makeDir()
{
    // The directory is made once per box and reused afterwards. It is named with the local time,
    // such as 20240101-120000, and a clash adds -2, -3 and so on. RescueRoot is created first if
    // it is missing.
    if (!dir_.isEmpty())
        return true;
    const QString root = RescueRoot();
    if (DirEx(root, vbDirectory).isEmpty() && !plat::makeDir(root))
        return false;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString dir = JoinPath(root, stamp);
    for (int n = 2; !DirEx(dir, vbDirectory).isEmpty(); ++n)
        dir = JoinPath(root, stamp + u'-' + QString::number(n));
    if (!plat::makeDir(dir))
        return false;
    dir_ = dir;
    return true;
}

QString RescueBox::save(const QString& path, const QString& name, bool move)
{
    if (!makeDir())
        return QString();
    const QString dest = FreeNameIn(dir_, name);
    // If the move fails, the file is copied instead, so the source may stay where it was. kept_
    // records the name relative to dir_, which is why one extra character is cut for the
    // separator.
    if ((move && MoveFiles(path, dest, 0)) || CopyFiles(path, dest, 0)) {
        kept_ << dest.mid(dir_.size() + 1);
        return dest;
    }
    return QString();
}

bool RescueBox::keep(const QString& bootPath, const QString& name)
{
    if (!save(bootPath, name, true).isEmpty())
        return true;
    // The boot directory is held so that the unsaved file is not cleared away with the rest.
    stuck_ << name;
    HoldBootDir();
    return false;
}

QString RescueBox::report() const
{
    QString text;
    if (!kept_.isEmpty()) {
        text += QStringLiteral("次のファイルを保存しました:\r\n") + dir_ + QStringLiteral("\r\n");
        for (const QString& n : kept_)
            text += QStringLiteral("    ") + n + QStringLiteral("\r\n");
    }
    if (!stuck_.isEmpty()) {
        text += QStringLiteral("次のファイルは保存先に移せなかったため、次の場所に残してあります:\r\n") + BootDir
                + QStringLiteral("\r\n");
        for (const QString& n : stuck_)
            text += QStringLiteral("    ") + n + QStringLiteral("\r\n");
    }
    return text;
}

// --- short-name aliases ------------------------------------------------------------

namespace {
template <class F>
void forBootAliases(F&& f)
{
    const auto boot = bootDirNative();
    if (!boot)
        return;
    // Only aliases whose parent lies within the boot directory are passed on, and none at all if
    // BootDir has no native form.
    for (const plat::ShortAlias& a : plat::shortAliases())
        if (plat::isWithin(a.alias.parent_path(), *boot))
            f(a);
}
} // namespace

void ReconcileBootAliases()
{
    forBootAliases([](const plat::ShortAlias& a) {
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(a.alias, ec)))
            return;
        const bool longThere = fs::exists(fs::symlink_status(a.longName, ec));
        // If the alias and the long name are the same file, the alias is just an extra name and is
        // removed. Otherwise the alias is renamed onto the long name.
        if (longThere && fs::equivalent(a.alias, a.longName, ec) && !ec) {
            fs::remove(a.alias, ec);
            return;
        }
        // The emulator replaced the file behind the alias (or the long name
        // went): what the alias holds now is the file's content.
        ec.clear();
        fs::rename(a.alias, a.longName, ec);
    });
    // The alias list is forgotten only after reconciling; DropOrphanAliases keeps it.
    plat::forgetShortAliases();
}

void DropOrphanAliases()
{
    forBootAliases([](const plat::ShortAlias& a) {
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(a.longName, ec)))
            fs::remove(a.alias, ec);
    });
}

// --- programs ----------------------------------------------------------------------

QString CannotStartReason(const QString& program, const QString& workDir)
{
    // A bare name is never looked for among the title's files.
    const bool bare = !program.contains(u'\\') && !program.contains(u'/') && !program.contains(u':');
    // A bare name must be found on PATH, but it still goes on to resolveProgram afterwards.
    if (bare && QStandardPaths::findExecutable(program).isEmpty())
        return QStringLiteral("起動するプログラムが見つかりません: %1").arg(program);
    const plat::ResolvedProgram r = plat::resolveProgram(program, workDir);
    // Native programs always start. Windows programs start only if wine is on PATH. Dos and Other
    // programs always give a reason, and Missing falls through to the not-found message.
    switch (r.kind) {
    case plat::ProgramKind::Native:
        return QString();
    case plat::ProgramKind::Windows:
        if (!QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty())
            return QString();
        return QStringLiteral("Windowsのプログラムを起動するには wine が必要ですが、PATH に見つかりません: %1")
            .arg(program);
    case plat::ProgramKind::Dos:
        return QStringLiteral("DOSのプログラムはこの環境では起動できません: %1").arg(program);
    case plat::ProgramKind::Other:
        return QStringLiteral("このファイルはこの環境では実行できる形式ではありません: %1").arg(program);
    case plat::ProgramKind::Missing:
        break;
    }
    return QStringLiteral("起動するプログラムが見つかりません: %1").arg(program);
}

} // namespace launch_detail
