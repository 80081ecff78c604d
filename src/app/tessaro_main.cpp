// TESSARO: the title library and emulator launcher.
//
// The main window's load handler is the whole start-up; the program runs
// until the main window closes.

#include "app/tessaro_app.h"

int main(int argc, char** argv) { return RunTessaro(argc, argv); }
