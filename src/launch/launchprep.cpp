// The boot directory before and after a run: the title's images put there
// and recorded, and afterwards compared, copied back, re-packed, collected.
#include "launch/launchinternal.h"

#include "launch/arcwrap.h"
#include "platform/archiver.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/bootdir.h"
#include "store/dirs.h"
#include "store/guardedfileops.h"
#include "store/filekinds.h"
#include "store/pathtext.h"
#include "store/variables.h"

using namespace launch_detail;
using plat::trimBlanks;

bool PrepareBootImage(u8 hardWare, int16_t emuNo, u8 arcFlag, QString& imagePath, BootFileList& list,
                      QString* trouble)
{
    if (trouble)
        trouble->clear();
    if (!ValidEmuNo(emuNo) || !ValidHardWare(hardWare) || BootDirHeld())
        return false;
    const LaunchHost& host = GetLaunchHost();
    if (host.setStatusText)
        host.setStatusText(QStringLiteral("Emulator起動中．．"));

    // The stored path, or the same name in the family's image directory.
    QString path = imagePath;
    if (DirEx(path).isEmpty() || !path.contains(u'\\')) {
        const QString inImageDir = JoinPath(ImagePath[hardWare], path);
        if (!DirEx(inImageDir).isEmpty()) {
            path = inImageDir;
        } else {
            QString rest = path;
            path = JoinPath(ImagePath[hardWare], SplitFileName(rest));
        }
    }
    imagePath = path;
    if (!IsSafePath(path, PathFile, 1))
        return false;

    // Whatever a run left behind is no part of this title.
    ClearBootDirUnlessHeld();
    list.clear();

    bool ok = false;
    if (arcFlag != 1) {
        const QString ext = GetExt(path);
        ok = !ext.isEmpty() && CopyFiles(path, JoinPath(BootDir, GetBaseName(path) + u'.' + ext), 0);
    } else if (IsArcExt(GetExt(path))) {
        const int r = MeltByExt(nullptr, path, BootDir, QString(), 1, 1);
        ok = r == 0;
        if (r == plat::kUnpackClash && trouble)
            *trouble = MeltClashText(path);
    }
    if (!ok) {
        ClearBootDirUnlessHeld();
        return false;
    }

    // One look at the directory: names and times as unpacked.
    for (const BootFile& f : SnapshotBootDir())
        list.push_back({f.name, TimeText(f.time)});
    return true;
}

QString GetBootImageName(int16_t emuNo, const QString& name)
{
    if (name.isEmpty() || BootDir.isEmpty())
        return QString();
    const QString full = JoinPath(BootDir, name);
    // A DOS program gets the 8.3 name.
    const Emulator* emulator = FindEmulator(emuNo);
    if (emulator && emulator->kind == EmuKind::Dos) {
        const QString s = GetShortName(full);
        if (s.isEmpty() || !IsSafePath(s, PathFile, 0) || !IsEmuImageExt(emuNo, GetExt(s)))
            return QString();
        return s.mid(s.lastIndexOf(u'\\') + 1);
    }
    if (!IsSafePath(full, PathFile, 0) || !IsEmuImageExt(emuNo, GetExt(name)))
        return QString();
    // Spelled as on disk, for an emulator that matches names exactly.
    const QString onDisk = DirEx(full);
    return onDisk.isEmpty() ? name : onDisk;
}

namespace {

// A file the emulator made: to the screenshot directory under a free name.
bool collectNewFile(const BootFile& f, u8 hardWare)
{
    const QString dest = FreeNameIn(SnapPath[hardWare], f.name);
    return CopyFiles(f.path, dest, 0) && DeleteFiles(f.path, 0);
}

// Why a re-pack did not guess: the archive and its members of one name.
QString clashText(const QString& archive, const std::vector<plat::RepackClash>& clashes)
{
    if (clashes.empty())
        return QString();
    return QStringLiteral("%1 には同じ名前のファイルが複数入っているため、どれを置き換えるか決められません。"
                          "書庫は元のままです。\r\n")
               .arg(archive)
           + ClashLines(clashes) + QStringLiteral("\r\n");
}

} // namespace

bool AfterRunCheck(u8 hardWare, u8 arcFlag, u8 reArcKind, const QString& imagePath, const QString& startFile,
                   const BootFileList& list)
{
    const LaunchHost& host = GetLaunchHost();
    Pump();
    const QString start = trimBlanks(startFile);
    const u8 family = ValidHardWare(hardWare) ? hardWare : 0;

    RescueBox rescue;
    QStringList trouble;
    const auto note = [&](const QString& text) {
        if (!trouble.contains(text))
            trouble << text;
    };
    const QString writeBackFailed = QStringLiteral("イメージファイルを書き戻せませんでした。");
    const QString collectFailed = QStringLiteral("新しいファイルをスクリーンショットのフォルダにコピーできませんでした。");

    if (arcFlag != 1) {
        for (const BootFile& f : SnapshotBootDir()) {
            if (f.name.compare(start, Qt::CaseInsensitive) == 0) {
                // An image the run did not change is already stored as it is.
                if (ChangedSince(f, list) && !ReplaceStoredFile(f.path, imagePath)) {
                    note(writeBackFailed + QStringLiteral("\r\n") + imagePath);
                    rescue.keep(f.path, f.name);
                }
            } else if (!collectNewFile(f, family)) {
                note(collectFailed);
                rescue.keep(f.path, f.name);
            }
        }
    } else {
        QStringList changedFiles;
        for (const BootFile& f : SnapshotBootDir()) {
            if (FindEntry(list, f.name)) {
                if (ChangedSince(f, list))
                    changedFiles << f.name;
            } else if (!collectNewFile(f, family)) {
                note(collectFailed);
                rescue.keep(f.path, f.name);
            }
        }
        if (reArcKind == 1 || reArcKind == 2) {
            Pump();
            bool pack = !changedFiles.isEmpty();
            if (pack && reArcKind == 2)
                pack = plat::ui().msgBox(QStringLiteral("イメージファイルは変更されています。\r\n再圧縮しますか？"),
                                         plat::MB_YESNO, QStringLiteral("再圧縮チェック"))
                       == plat::IDYES;
            if (pack) {
                const bool isArchive = IsArcExt(GetExt(imagePath));
                // A file that stands for several members of its name would
                // have to guess which one the run produced: nothing is packed.
                const std::vector<plat::RepackClash> clashes =
                    isArchive ? plat::repackClashes(imagePath, BootDir) : std::vector<plat::RepackClash>{};
                const int r = !isArchive || !clashes.empty() ? 1 : ArcByExt(nullptr, imagePath, BootDir, 1);
                if (r != 0) {
                    // The archive stays as it was; the changed images are kept.
                    RescueBox changed;
                    for (const QString& name : changedFiles)
                        changed.keep(JoinPath(BootDir, name), name);
                    ShowMessage(QStringLiteral("再圧縮できませんでした") + QStringLiteral("\r\n\r\n")
                                    + clashText(imagePath, clashes) + changed.report(),
                                plat::MB_OK, AppTitle);
                }
            }
        }
    }

    if (!rescue.empty())
        ShowMessage(trouble.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n") + rescue.report(),
                    plat::MB_OK | plat::MB_ICONEXCLAMATION);

    ClearBootDirUnlessHeld();
    if (host.refreshSelection)
        host.refreshSelection();
    return true;
}
