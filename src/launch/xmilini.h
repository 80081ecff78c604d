// Xmillennium.ini for X millennium (standard and T-Tune builds), made from an
// X1 option record.
#pragma once

#include "launch/cfgtext.h"
#include "store/records.h"

#include <QString>

// What the text needs besides the option record; the launch fills it.
struct XmilIniContext {
    u8 tuneBuild = 0;  // 1 when the T-Tune build runs
    QString snapDir;   // screenshot directory of the current machine family, no trailing "\"
};

// The whole text of Xmillennium.ini. Reads only the X millennium fields of
// `options`.
BuiltText MakeXmilIni(const EmuOptX1Rec& options, const XmilIniContext& context);
