/*
 * Builds a test's scratch program layout: five subdirectories, their Windows-form paths kept both
 * in the members and in the store's path globals, the boot directories cleared, Cfg and its hooks
 * reset, and the recording UI installed. tearDown removes the UI and forgets owned directories and
 * short aliases.
 */
#include "support/program_env.h"

#include "platform/shortname.h"
#include "store/cfg.h"
#include "store/variables.h"

namespace fs = std::filesystem;

bool ProgramEnv::setUp()
{
    if (!scratch.ok())
        return false;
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
    return true;
}

void ProgramEnv::tearDown()
{
    plat::setUi(nullptr);
    plat::clearOwnedDirectories();
    plat::forgetShortAliases();
    std::error_code ec;
    // Leaves any scratch directory a test changed into; an error is ignored through ec.
    fs::current_path(fs::temp_directory_path(), ec);
}
