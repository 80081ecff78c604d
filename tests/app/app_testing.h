// Helpers of the tests that join the windows as the program does
// (ConnectWindows, ConnectTitleList): every seam emptied again afterwards, so
// that no later test calls into a window that has gone.
#pragma once

#include "app/tessaro_app.h"
#include "editor/editorseams.h"
#include "mainwin/mainseams.h"
#include "settings/settingsseams.h"

inline void EmptyAllSeams()
{
    MainHooks = MainSeams{};
    SettingsHooks = SettingsSeams{};
    EditorHooks = EditorSeams{};
}
