// The program as a whole: the application object, the windows of every
// subsystem joined to the main window, the start-up and the event loop.
#pragma once

#include <functional>

class frmMain;

// Runs TESSARO and returns its exit code. `started`, when set, runs once the
// start-up has shown the main window, just before the event loop (a start-up
// benchmark takes its time there).
int RunTessaro(int argc, char** argv, const std::function<void(frmMain&)>& started = {});
