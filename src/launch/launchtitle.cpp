// The title run of the run command: prepare, run, after-run check.
#include "launch/launchinternal.h"

#include "platform/ui.h"
#include "store/clsLst.h"
#include "store/variables.h"

#include <exception>

using namespace launch_detail;

namespace {

bool g_running = false;

void refreshSelection()
{
    const LaunchHost& host = GetLaunchHost();
    if (host.refreshSelection)
        host.refreshSelection();
}

// The run stopped: the boot directory goes, the status bar shows the title again.
TitleRunEnd stopped()
{
    ClearBootDirUnlessHeld();
    refreshSelection();
    return TitleRunEnd::Stopped;
}

} // namespace

bool TitleRunInProgress() { return g_running; }

TitleRunEnd RunTitle(u8 hardWare, int16_t emuNo)
{
    g_running = true;
    struct Running {
        ~Running() { g_running = false; }
    } running;

    if (BootDirHeld()) {
        ShowMessage(QStringLiteral("前の実行で保存先に移せなかったファイルが次の場所に残っています。\r\n"
                                   "移してから実行してください。\r\n\r\n")
                        + BootDir,
                    plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return TitleRunEnd::Stopped;
    }

    BootFileList list;
    bool prepared = false;
    QString what;
    try {
        QString image = Lst.GetJituFile();
        QString trouble;
        if (!PrepareBootImage(hardWare, emuNo, Lst.GetArcCheckFlag(), image, list, &trouble)) {
            // Members that clash are named: the user can mend the archive.
            ShowMessage(QStringLiteral("実行ファイルが不正です。\r\n\r\n解凍エラー・もしくはコピーエラー")
                            + (trouble.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + trouble),
                        plat::MB_OK | plat::MB_ICONSTOP);
            return stopped();
        }
        prepared = true;
        if (!RunEmulator(hardWare, emuNo, Lst.GetStartFileName(), Lst.GetSecondFile(), Cfg.DefOpt))
            return stopped();
        AfterRunCheck(hardWare, Lst.GetArcCheckFlag(), Lst.GetReArcCheckFlag(), image, Lst.GetStartFileName(), list);
        return TitleRunEnd::Completed;
    } catch (const std::exception& e) {
        what = QString::fromLocal8Bit(e.what());
    } catch (...) {
        what = QStringLiteral("原因の分からないエラーです。");
    }

    // What the run changed or made stays; the rest of the boot directory goes.
    RescueBox box;
    if (prepared)
        for (const BootFile& f : SnapshotBootDir())
            if (ChangedSince(f, list))
                box.keep(f.path, f.name);
    QString text = QStringLiteral("予期しないエラーのため、タイトルの実行を中止しました。\r\n\r\n") + what;
    if (!box.empty())
        text += QStringLiteral("\r\n\r\n") + box.report();
    ShowMessage(text, plat::MB_OK | plat::MB_ICONSTOP);
    ClearBootDirUnlessHeld();
    refreshSelection();
    RunEmulatorBare(hardWare, emuNo);
    return TitleRunEnd::Unexpected;
}
