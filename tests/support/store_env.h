// The program environment as a GoogleTest fixture.
#pragma once

#include "support/program_env.h"

#include "store/clsLst.h"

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

    // The current title of the family's list takes the current option
    // record (CurEmuOpt88, CurEmuOptFM or CurEmuOptX1), as a title save
    // does: the list's first record holds it.
    static void storeTitleOptions(u8 kind)
    {
        ASSERT_TRUE(Lst.InitLst(kind));
        ASSERT_TRUE(Lst.SetLst(25));
    }

private:
    ProgramEnv env_;

protected:
    ScratchDir& scratch = env_.scratch;
    plat::RecordingUi& ui = env_.ui;
    QString app, tmp, temp, windows, system;
};
