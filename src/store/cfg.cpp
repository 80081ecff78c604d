/*
 * Loads, saves and rebuilds the TESSARO.CFG record held in the global Cfg. At start-up LoadCfg
 * handles three cases: a missing file gets factory values and the settings dialog through
 * CfgHooks; a matching version sets the directories and CfgValidFlag; an old version is replaced
 * by a factory record, but only after a verified backup. SaveCfg writes the record back and keeps
 * any trailing bytes of a longer file. ReloadCfg rereads the file to drop unsaved edits, and
 * TakeDefaultEmuOpt copies a family's default emulator options into the current ones.
 */
#include "store/cfg.h"

#include "platform/files.h"
#include "platform/ui.h"
#include "store/dirs.h"
#include "store/emuoptdefaults.h"
#include "store/guardedfileops.h"
#include "store/storefiles.h"
#include "store/pathtext.h"
#include "store/variables.h"

// Its members may stay empty; call() skips an empty one.
CfgLoadHooks CfgHooks;

namespace {

QString cfgFile() { return AppPath + QStringLiteral("\\TESSARO.CFG"); }
QString cfgBackup() { return AppPath + QStringLiteral("\\TESSARO_CFG.BAK"); }

void call(const std::function<void()>& hook)
{
    if (hook)
        hook();
}

// The factory FilterOrder: each kind lists its rows 1..n from slot 0.
void setFactoryFilterOrder(CfgRec& c)
{
    // These are the row counts per filter kind. For example, kind 5 has 12 rows, so slots 0 to 11
    // get 1 to 12; slots past a kind's count keep the values CfgRec{} gave them.
    const int rows[6] = {5, 6, 5, 4, 4, 12};
    for (int kind = 0; kind < 6; ++kind)
        for (int slot = 0; slot < rows[kind]; ++slot)
            c.filterOrder(kind, slot) = u8(slot + 1);
}

} // namespace

void ClearCfg()
{
    Cfg = CfgRec{};
    BlankTextFields(Cfg);
}

void SetFactoryCfg(CfgRec& c)
{
    c = CfgRec{};
    BlankTextFields(c);
    // LoadCfg later compares the last four bytes of Version with kCfgVersion, so this header
    // decides whether the file is accepted.
    c.Version.setBytes(VersionHeader(QStringLiteral("TESSARO.CFG"), QLatin1String(kCfgVersion)));
    SetFactoryEmuOpt88(c.DefEmuOpt88);
    SetFactoryEmuOptFM(c.DefEmuOptFM);
    SetFactoryEmuOptX1(c.DefEmuOptX1);
    setFactoryFilterOrder(c);
    c.FreeColName1.set(QStringLiteral("Free Col1"));
    c.FreeColName2.set(QStringLiteral("Free Col2"));
    c.ColWidth = {4499.71f, 1349.85f, 2300.03f, 1349.85f, 1349.85f, 1349.85f};
    // Same start value as the frmOpt wait spin box, inside its 500..1500 range.
    c.WinSendWait = 750;
}

void InitCfg() { SetFactoryCfg(Cfg); }

void LoadCfg()
{
    const QString file = cfgFile();
    if (DirEx(file).isEmpty()) {
        // No file yet: the user is told, Cfg gets factory values and the settings dialog opens;
        // nothing is read.
        call(CfgHooks.showSplashHideMain);
        plat::ui().msgBox(QStringLiteral("設定を登録してください"), plat::MB_OK | plat::MB_ICONINFORMATION,
                          QStringLiteral("TESSARO.CFG がありません"));
        InitCfg();
        call(CfgHooks.showCfgDialog);
        return;
    }

    ClearCfg();
    QString error;
    // At most kSize bytes are read; a read failure throws CfgFileError instead of using a
    // half-filled Cfg.
    const auto bytes = plat::readFile(file, qint64(CfgRec::kSize), &error);
    if (!bytes)
        throw CfgFileError(error.toStdString());
    RecordFromBytes(Cfg, *bytes);

    if (Cfg.Version.raw().right(4) == QByteArray(kCfgVersion)) {
        SetDirectories();
        // The version matches but the directories fail the check: CfgValidFlag drops to 0 and the
        // settings dialog opens on the values just loaded.
        if (CheckDirectories()) {
            CfgValidFlag = 1;
            return;
        }
        CfgValidFlag = 0;
        call(CfgHooks.showMain);
        call(CfgHooks.showCfgDialog);
        return;
    }

    const int answer = plat::ui().msgBox(QStringLiteral("TESSARO.CFGのVersionが違います\r\n"
                                                        "CFGファイルを新しく作り直しますか？"),
                                         plat::MB_YESNO | plat::MB_ICONEXCLAMATION, AppTitle);
    // Declining keeps the file and leaves the old record in Cfg, with CfgValidFlag unchanged.
    if (answer != plat::IDYES) {
        plat::ui().msgBox(QStringLiteral("PIVRANnn.EXEでCFGをアップデートして下さい"),
                          plat::MB_OK | plat::MB_ICONEXCLAMATION, QStringLiteral("TESSARO.CFG のVerが違います"));
        return;
    }
    // The old file goes only when its backup holds every byte of it.
    const QString backup = cfgBackup();
    const auto old = plat::readFile(file);
    // The backup counts only if the copy succeeds and a fresh read of it equals the original. An
    // unreadable original also counts as not backed up.
    const bool backedUp = CopyFiles(file, backup, 0) && old && plat::readFile(backup) == old;
    if (!backedUp) {
        plat::ui().msgBox(QStringLiteral("TESSARO_CFG.BAKを作成できませんでした\r\n"
                                         "TESSARO.CFGはそのまま残します"),
                          plat::MB_OK | plat::MB_ICONEXCLAMATION, AppTitle);
        CfgValidFlag = 0;
        return;
    }
    // From here on, Cfg holds factory values until the settings dialog saves them.
    DeleteFiles(file, 0);
    call(CfgHooks.showMain);
    InitCfg();
    call(CfgHooks.showCfgDialog);
}

bool SaveCfg()
{
    const QString file = cfgFile();
    QByteArray bytes = RecordToBytes(Cfg);
    // Whatever a longer file holds beyond the record stays.
    if (!DirEx(file).isEmpty()) {
        const auto old = plat::readFile(file);
        // Example: a file of kSize+16 bytes keeps its last 16 bytes after the new record.
        if (old && old->size() > bytes.size())
            bytes += old->mid(bytes.size());
    }
    QString error;
    if (!plat::replaceFile(file, bytes, &error)) {
        plat::ui().msgBox(QStringLiteral("TESSARO.CFGを保存できませんでした\r\n\r\n") + error,
                          plat::MB_OK | plat::MB_ICONEXCLAMATION, AppTitle);
        return false;
    }
    return true;
}

CfgReadResult ReloadCfg()
{
    // When the read fails, Cfg is left as it was. Otherwise Short tells the caller the file was
    // smaller than one record.
    const auto bytes = plat::readFile(cfgFile(), qint64(CfgRec::kSize));
    if (!bytes)
        return CfgReadResult::Unreadable;
    ClearCfg();
    RecordFromBytes(Cfg, *bytes);
    return bytes->size() == qsizetype(CfgRec::kSize) ? CfgReadResult::Full : CfgReadResult::Short;
}

uint8_t TakeDefaultEmuOpt(uint8_t family)
{
    switch (family) {
    case HardWarePC88:
        CurEmuOpt88 = Cfg.DefEmuOpt88;
        return CurEmuOpt88.DefEmuRun;
    case HardWareFM7:
        CurEmuOptFM = Cfg.DefEmuOptFM;
        return CurEmuOptFM.DefEmuRun;
    // Any family other than PC88 or FM7 takes the X1 defaults.
    default:
        CurEmuOptX1 = Cfg.DefEmuOptX1;
        return CurEmuOptX1.DefEmuRun;
    }
}
