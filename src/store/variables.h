// Program-wide state shared by every part of the program.
#pragma once

#include "store/records.h"

#include <QString>
#include <array>

// The program's own title, used on message boxes that name no other title.
extern QString AppTitle;

// The configuration record and whether it passed CheckDirectories.
extern CfgRec Cfg;
extern u8 CfgValidFlag;

// Machine family shown now (HardWareKind: 0 PC-8801, 1 FM-7, 2 X1).
extern u8 CurHardWare;
enum HardWareKind : u8 { HardWarePC88 = 0, HardWareFM7 = 1, HardWareX1 = 2 };

// Option records of the title being run or edited.
extern EmuOpt88Rec CurEmuOpt88;
extern EmuOptFMRec CurEmuOptFM;
extern EmuOptX1Rec CurEmuOptX1;

// Directories (Windows form, no trailing backslash unless their source has one).
extern QString AppPath, SysDir, WinDir, TmpDir, TempDir;
extern QString BootDir, TmpBootDir;
extern std::array<QString, 3> ImagePath, SnapPath, PatSavePath, ManPath;
extern QString P88SavePath, M88SavePath, QUASI88SavePath, Xm7DosSavePath, Xm7WinSavePath, XmilSavePath,
    WinX1SavePath;
