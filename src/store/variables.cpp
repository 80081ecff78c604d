/*
 * Defines the program-wide globals declared in the header; apart from AppTitle, each starts
 * default-constructed or zero.
 */
#include "store/variables.h"

QString AppTitle = QStringLiteral("TESSARO");

CfgRec Cfg;
u8 CfgValidFlag = 0;
u8 CurHardWare = 0;
EmuOpt88Rec CurEmuOpt88;
EmuOptFMRec CurEmuOptFM;
EmuOptX1Rec CurEmuOptX1;

QString AppPath, SysDir, WinDir, TmpDir, TempDir;
QString BootDir, TmpBootDir;
std::array<QString, 3> ImagePath, SnapPath, PatSavePath, ManPath;
QString P88SavePath, M88SavePath, QUASI88SavePath, Xm7DosSavePath, Xm7WinSavePath, XmilSavePath, WinX1SavePath;
