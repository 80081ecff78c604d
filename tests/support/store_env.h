// A program environment for tests of the store and what builds on it.
#pragma once

#include "platform/recording_ui.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

// A program directory with its own TMP, TEMP, Windows and system directories,
// the store's variables pointing at them, a fresh Cfg and a recording UI.
class StoreEnv : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    ScratchDir scratch;
    plat::RecordingUi ui;
    // Windows-form paths of the scratch layout.
    QString app, tmp, temp, windows, system;
};
