// Helpers of the tests that join the windows as the program does
// (ConnectWindows, ConnectTitleList): every seam emptied again afterwards, so
// that no later test calls into a window that has gone.
#pragma once

#include "app/tessaro_app.h"
#include "editor/editorhooks.h"
#include "launch/launch.h"
#include "mainwin/mainhooks.h"
#include "settings/settingshooks.h"
#include "store/cfg.h"

inline void EmptyAllHooks()
{
    MainHooks = MainHookSet{};
    SettingsHooks = SettingsHookSet{};
    EditorHooks = EditorHookSet{};
    CfgHooks = CfgLoadHooks{};
    SetLaunchHost({});
}
