// The program as a whole: the application object, the windows of every
// subsystem joined to the main window, the start-up and the event loop.
#pragma once

#include <functional>

class frmMain;

// Joins the windows of the other subsystems to the main window: fills every
// seam of MainHooks, SettingsHooks, EditorHooks and CfgHooks, and the launch
// host. The program does this before the main window's load; tests that run
// the program's windows together call it too.
void ConnectWindows(frmMain& mainWindow);
// The part of ConnectWindows that gives the title editor and the bulk
// registration the main window's title list (the list seams of EditorHooks).
void ConnectTitleList(frmMain& mainWindow);

// Runs TESSARO and returns its exit code. `started`, when set, runs once the
// start-up has shown the main window, just before the event loop (a start-up
// benchmark takes its time there).
int RunTessaro(int argc, char** argv, const std::function<void(frmMain&)>& started = {});
