/*
 * Carries out one file conversion in two stages. PrepareConversion reads and converts in memory.
 * ReplaceWithConversion then writes a work file and reads it back, copies the old file to a backup
 * and compares that too, and only then replaces the old file; RunConversionRoad chains the two.
 * Every failure returns through failed(), which carries the files already moved aside so the
 * message names them, and FileFailureReason, called after a failure, examines the path again to
 * word why a read or write went wrong.
 */
#include "converters/convertfile.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "store/guardedfileops.h"
#include "store/pathtext.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// Keeps only what follows the last backslash; a path with none is returned whole, because
// lastIndexOf gives -1 and mid then starts at 0.
QString baseName(const QString& path) { return path.mid(path.lastIndexOf(u'\\') + 1); }

// A failed road: what failed, and that the old file (and whatever was moved
// out of the way) is still there.
RoadResult failed(const RoadPlan& plan, const QString& what, RoadResult soFar = {})
{
    // soFar carries keptAside from the steps already done, so the message also tells where those
    // files went.
    soFar.ok = false;
    soFar.error = what + QStringLiteral("\r\n\r\n") + baseName(plan.file) + QStringLiteral("は元のまま残しています。");
    soFar.error += KeptAsideText(soFar);
    return soFar;
}

// Moves a file that is in the way to a free time-stamped name.
bool moveAside(const QString& path, const QDateTime& when, RoadResult& result)
{
    const QString kept = FreeStampedName(path, when);
    // The move counts as done only when the old name is free afterwards; otherwise the caller
    // stops.
    if (!MoveFiles(path, kept, 0) || PathTaken(path))
        return false;
    result.keptAside.append({path, kept});
    return true;
}

// Whether this process may read (or write) the native path, by its
// effective user.
bool mayAccess(const std::filesystem::path& path, int mode)
{
    // AT_EACCESS makes the check use the effective user and group rather than the real ones.
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

} // namespace

QString FileFailureReason(const QString& winPath, bool writing)
{
    const auto native = plat::toNative(winPath);
    if (!native)
        return QStringLiteral("そのドライブまたは場所がありません。");
    std::error_code ec;
    // The error code keeps the filesystem calls from throwing; a path that cannot be examined
    // reads as not existing.
    const bool exists = std::filesystem::exists(*native, ec);
    if (exists && std::filesystem::is_directory(*native, ec))
        return QStringLiteral("同じ名前のフォルダがあります。");
    if (!writing) {
        if (!exists)
            return QStringLiteral("ファイルが見つかりません。");
        if (!plat::isOrdinaryFile(*native))
            return QStringLiteral("通常のファイルではありません（パイプや装置などです）。");
        if (!mayAccess(*native, R_OK))
            return QStringLiteral("ファイルを読み込む権限がありません。");
        return QStringLiteral("ファイルの読み込み中にエラーが発生しました。");
    }
    // For writing, the file itself is checked first, then its folder, which needs write and search
    // access to create or replace entries; when both pass, the remaining message names lack of
    // disk space as a possible cause.
    if (exists && !mayAccess(*native, W_OK))
        return QStringLiteral("ファイルに書き込む権限がありません。");
    if (!mayAccess(native->parent_path(), W_OK | X_OK))
        return QStringLiteral("フォルダに書き込む権限がありません。");
    return QStringLiteral("書き込み中にエラーが発生しました。ディスクの空きが足りないおそれがあります。");
}

QString KeptAsideText(const RoadResult& result)
{
    QString text;
    for (const auto& [path, kept] : result.keptAside)
        text += QStringLiteral("\r\n既にあった ") + baseName(path) + QStringLiteral(" は ") + baseName(kept)
                + QStringLiteral(" として残しています。");
    return text;
}

std::optional<PreparedConversion> PrepareConversion(const QString& file,
                                                    const std::function<Converted(QByteArrayView)>& convert,
                                                    QString* error)
{
    auto old = plat::readFile(file, -1);
    if (!old) {
        *error = baseName(file) + QStringLiteral("を読み込めませんでした。\r\n") + FileFailureReason(file, false);
        return std::nullopt;
    }
    // The converter sees the whole old file; a refusal it returns is passed on unchanged as the
    // error, and nothing has been written.
    Converted result = convert(*old);
    if (!result.ok()) {
        *error = result.error;
        return std::nullopt;
    }
    return PreparedConversion{std::move(*old), std::move(result)};
}

RoadResult ReplaceWithConversion(const RoadPlan& plan, const PreparedConversion& prepared, const RoadClock& clock)
{
    // Each call reads the clock again; a clock set by a test replaces the system time for every
    // stamp.
    const auto now = [&clock] { return clock ? clock() : QDateTime::currentDateTime(); };
    const QByteArray& bytes = prepared.result.bytes;
    RoadResult done;

    // A work file left over.
    if (!DirEx(plan.work).isEmpty()) {
        // A leftover work file is either kept aside under a stamped name or deleted, so the write
        // below always starts with no file there.
        if (plan.keepFoundWork) {
            if (!moveAside(plan.work, now(), done))
                return failed(plan, QStringLiteral("既にある ") + plan.work + QStringLiteral(" を退避できませんでした。"), done);
        } else if (!DeleteFiles(plan.work, 0)) {
            return failed(plan, QStringLiteral("前回の作業ファイル ") + plan.work
                                    + QStringLiteral(" を削除できませんでした。"), done);
        }
    }

    // The new version, complete, in the work file.
    if (!plat::replaceFile(plan.work, bytes) || plat::readFile(plan.work) != bytes) {
        // The reason is taken before the partial work file is deleted, while the path still shows
        // the state that made the write fail.
        const QString why = FileFailureReason(plan.work, true);
        if (!DirEx(plan.work).isEmpty())
            DeleteFiles(plan.work, 0);
        return failed(plan, QStringLiteral("作業ファイル ") + plan.work + QStringLiteral(" を作成できませんでした。\r\n")
                                + why, done);
    }

    // The backup: never over an older one.
    const QDateTime stamp = now();
    // Without a fixed name the backup gets a free stamped name, so an older backup is never
    // overwritten; with a fixed name, a file already there is moved aside first, and if that fails
    // the work file is removed and the road stops.
    QString backup = plan.fixedBackup;
    if (backup.isEmpty()) {
        backup = FreeStampedName(plan.file, stamp);
    } else if (PathTaken(backup) && !moveAside(backup, stamp, done)) {
        DeleteFiles(plan.work, 0);
        return failed(plan, QStringLiteral("既にある ") + backup + QStringLiteral(" を退避できませんでした。"), done);
    }
    // The copy is compared byte for byte with the old file as read before conversion, so a backup
    // that differs from what was converted is rejected.
    if (!CopyFiles(plan.file, backup, 0) || plat::readFile(backup) != prepared.old) {
        // What was written is no backup; the old file is still the only copy.
        if (!DirEx(backup).isEmpty())
            DeleteFiles(backup, 0);
        DeleteFiles(plan.work, 0);
        return failed(plan, QStringLiteral("バックアップ ") + backup + QStringLiteral(" を作成できませんでした。"), done);
    }

    // The new version replaces the old file in one step.
    if (!plat::replaceFile(plan.file, bytes)) {
        // The backup is already complete and checked, so it is reported even though the
        // replacement failed and the old file stays in place.
        DeleteFiles(plan.work, 0);
        done.backup = backup;
        return failed(plan, baseName(plan.file) + QStringLiteral("を置き換えられませんでした。\r\n")
                                + FileFailureReason(plan.file, true), done);
    }

    done.ok = true;
    done.backup = backup;
    done.oldVersion = prepared.result.oldVersion;
    // The note names the backup by its base name only.
    done.note = UnconvertedNote(baseName(plan.file), prepared.result, baseName(backup));
    // The conversion stays successful when the work file cannot be deleted; that only adds a
    // warning.
    if (!DeleteFiles(plan.work, 0))
        done.warning = QStringLiteral("作業ファイル ") + plan.work + QStringLiteral(" を削除できませんでした。");
    return done;
}

RoadResult RunConversionRoad(const RoadPlan& plan, const std::function<Converted(QByteArrayView)>& convert,
                             const RoadClock& clock)
{
    QString error;
    const auto prepared = PrepareConversion(plan.file, convert, &error);
    if (!prepared)
        return failed(plan, error);
    return ReplaceWithConversion(plan, *prepared, clock);
}
