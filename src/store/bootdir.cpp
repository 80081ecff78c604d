/*
 * Creates, empties and restores the TESSBOOT work directories: BootDir under AppPath, TmpBootDir
 * under TmpDir, and a temp folder inside BootDir where files are parked. MakeBootDir must run
 * first, because it sets BootDir and the other functions build their paths from it.
 * RestoreTempFiles moves parked files back into BootDir and removes the temp folder only when
 * every move succeeded.
 */
#include "store/bootdir.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/shortname.h"
#include "platform/ui.h"
#include "store/guardedfileops.h"
#include "store/pathtext.h"
#include "store/variables.h"

namespace {
QString tempDirOfBoot() { return BootDir + QStringLiteral("\\temp"); }
} // namespace

bool MakeBootDir()
{
    // BootDir is set on every call, even when the function then returns false.
    BootDir = AppPath + QStringLiteral("\\TESSBOOT");
    if (!DirEx(BootDir, vbDirectory).isEmpty()) {
        const int answer = plat::ui().msgBox(QStringLiteral("TESSBOOTディレクトリが存在します\r\n"
                                                            "ファイルが残っている可能性がありますが、\r\n"
                                                            "削除してよろしいですか？"),
                                             plat::MB_YESNO | plat::MB_ICONEXCLAMATION, AppTitle);
        // Answering No keeps the existing directory and its files and reports failure, so nothing
        // is created.
        if (answer != plat::IDYES)
            return false;
        DeleteFiles(BootDir, 0);
    }
    if (!plat::makeDir(BootDir))
        return false;
    plat::addOwnedDirectory(BootDir);
    return true;
}

bool MakeTmpBootDir()
{
    TmpBootDir = TmpDir + QStringLiteral("\\TESSBOOT");
    // TMP is shared with other users: a TESSBOOT there that is a link or is
    // someone else's is never followed or emptied.
    const plat::PathInfo info = plat::inspectPath(TmpBootDir);
    // The check comes before anything is deleted: a foreign or linked TESSBOOT is reported and
    // left untouched.
    if (info.exists && (info.isLink || !info.ownedByUser)) {
        plat::ui().msgBox(TmpBootDir + QStringLiteral("\r\n\r\n"
                                                      "このTESSBOOTﾃﾞｨﾚｸﾄﾘはリンクか他のユーザーの物なので使用できません"),
                          plat::MB_OK | plat::MB_ICONEXCLAMATION, AppTitle);
        return false;
    }
    // An existing directory of our own is emptied first; if that fails, nothing is created.
    if (info.exists && !DeleteFiles(TmpBootDir, 0))
        return false;
    if (!plat::makeDir(TmpBootDir, true))
        return false;
    plat::addOwnedDirectory(TmpBootDir);
    return true;
}

// Deletes only the entries matching BootDir\*, and only when there is at least one; BootDir itself
// stays.
void ClearBootDir()
{
    const FilePattern all(BootDir + QStringLiteral("\\*"));
    if (!DirEx(all).isEmpty())
        DeleteFiles(all, 0);
}

void RemoveTempDir()
{
    const QString temp = tempDirOfBoot();
    // Without a temp folder there is nothing to clear, so the function returns without touching
    // the current directory.
    if (DirEx(temp, vbDirectory).isEmpty())
        return;
    const FilePattern all(temp + QStringLiteral("\\*"));
    if (!DirEx(all).isEmpty())
        DeleteFiles(all, 0);
    // The current directory moves to BootDir before the removal, so it cannot be the folder being
    // removed.
    plat::setCurrentDir(BootDir);
    plat::removeEmptyDir(temp);
}

void RestoreTempFiles()
{
    // One snapshot of the parked files; a file whose move fails stays parked
    // (and the temp directory with it) rather than being deleted.
    bool allBack = true;
    for (const plat::FoundEntry& e : plat::findEntries(tempDirOfBoot() + QStringLiteral("\\*"), true)) {
        // Only files are moved back; subfolders of temp are skipped.
        if (e.isDir)
            continue;
        if (!MoveFiles(tempDirOfBoot() + u'\\' + e.name, BootDir + u'\\' + e.name, 0))
            allBack = false;
    }
    // Keeping the temp folder when any move failed keeps the files that are still parked there.
    if (allBack) {
        RemoveTempDir();
    } else {
        plat::setCurrentDir(BootDir);
    }
}
