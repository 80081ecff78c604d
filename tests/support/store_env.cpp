/*
 * Prepares each test with five scratch subdirectories whose Windows-form paths go both into the
 * fixture's members and into the program's global directory variables, resets the global
 * configuration and sends message boxes to the recording UI. TearDown detaches that UI and moves
 * the working directory out of the scratch directory so it can be removed.
 */
#include "support/store_env.h"

#include "store/cfg.h"
#include "store/variables.h"

namespace fs = std::filesystem;

void StoreEnv::SetUp()
{
    ASSERT_TRUE(scratch.ok());
    for (const char* d : {"app", "tmp", "temp", "windows", "system"})
        scratch.mkdir(QString::fromLatin1(d));
    app = scratch.win(QStringLiteral("app"));
    tmp = scratch.win(QStringLiteral("tmp"));
    temp = scratch.win(QStringLiteral("temp"));
    windows = scratch.win(QStringLiteral("windows"));
    system = scratch.win(QStringLiteral("system"));
    AppPath = app;
    TmpDir = tmp;
    TempDir = temp;
    WinDir = windows;
    SysDir = system;
    BootDir.clear();
    TmpBootDir.clear();
    ClearCfg();
    CfgValidFlag = 0;
    CurHardWare = 0;
    CfgHooks = CfgLoadHooks{};
    plat::setUi(&ui);
}

void StoreEnv::TearDown()
{
    plat::setUi(nullptr);
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
}
