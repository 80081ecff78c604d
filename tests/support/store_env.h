// The program environment as a GoogleTest fixture.
#pragma once

#include "support/program_env.h"

#include <gtest/gtest.h>

class StoreEnv : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(env_.setUp());
        app = env_.app;
        tmp = env_.tmp;
        temp = env_.temp;
        windows = env_.windows;
        system = env_.system;
    }
    void TearDown() override { env_.tearDown(); }

private:
    ProgramEnv env_;

protected:
    ScratchDir& scratch = env_.scratch;
    plat::RecordingUi& ui = env_.ui;
    QString app, tmp, temp, windows, system;
};
