// A program environment for tests of the store and of the windows: a scratch
// program directory with its own TMP, TEMP, Windows and system directories,
// the store's variables pointing at them, a fresh Cfg and a recording UI.
#pragma once

#include "support/recording_ui.h"
#include "support/scratch.h"

class ProgramEnv {
public:
    // Sets everything up; false when the scratch directory could not be made.
    bool setUp();
    void tearDown();

    ScratchDir scratch;
    plat::RecordingUi ui;
    // Windows-form paths of the scratch layout.
    QString app, tmp, temp, windows, system;
};
