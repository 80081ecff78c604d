// TESSARO: the title library and emulator launcher.
//
// Until the main window exists, the program runs the start-up checks and the
// configuration load behind a small window that says how far it got.

#include "platform/env.h"
#include "platform/files.h"
#include "platform/qt/qt_ui.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "store/bootdir.h"
#include "store/cfg.h"
#include "store/dirs.h"
#include "store/filekinds.h"
#include "store/fileops.h"
#include "store/variables.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {

QString trimmedDir(QString s)
{
    s = plat::trimBlanks(s);
    while (s.endsWith(u'\\'))
        s.chop(1);
    return s;
}

bool startUpFailed(const QString& text)
{
    plat::ui().msgBox(text, plat::MB_OK | plat::MB_ICONEXCLAMATION, QStringLiteral("APP Load Error"));
    return false;
}

bool startUp()
{
    TmpDir = trimmedDir(plat::envTmp());
    if (TmpDir.isEmpty() || DirEx(TmpDir, vbDirectory).isEmpty())
        return startUpFailed(QStringLiteral("Windowsの環境変数であるTMPがありません"));
    TempDir = trimmedDir(plat::envTemp());
    if (TempDir.isEmpty() || DirEx(TempDir, vbDirectory).isEmpty())
        return startUpFailed(QStringLiteral("Windowsの環境変数であるTEMPがありません"));
    WinDir = GetWinDir();
    SysDir = GetSysDir();
    AppPath = trimmedDir(plat::programDir());
    if (!IsSafePath(AppPath, PathDir, 0))
        return startUpFailed(QStringLiteral("TESSARO は Windows・SYSTEM・TEMP・TMPディレクトリの配下\r\n"
                                            "または ネットワークからでは起動できません"));
    if (!MakeBootDir() || !MakeTmpBootDir())
        return startUpFailed(QStringLiteral("解凍・圧縮ディレクトリの作成に失敗しました"));
    InitTable();
    CurHardWare = 0;
    LoadCfg();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    plat::QtUi qtUi;
    plat::setUi(&qtUi);

    QWidget window;
    window.setWindowTitle(AppTitle);
    auto* layout = new QVBoxLayout(&window);
    auto* state = new QLabel(&window);
    layout->addWidget(state);
    window.resize(480, 120);

    try {
        if (!startUp())
            return 1;
    } catch (const std::exception&) {
        plat::ui().msgBox(QStringLiteral("予期せぬエラーで起動できません"), plat::MB_OK, AppTitle);
        return 1;
    }
    state->setText(CfgValidFlag == 1 ? QStringLiteral("TESSARO.CFG を読み込みました\n%1").arg(AppPath)
                                     : QStringLiteral("TESSARO.CFG の設定がまだ有効ではありません"));
    window.show();
    const int rc = app.exec();
    if (!BootDir.isEmpty())
        DeleteFiles(BootDir, 0);
    return rc;
}
