// The settings file of WinX1 (winx1.ini or WinX1_ika.ini), made from an X1
// option record.
#pragma once

#include "launch/cfgtext.h"
#include "store/records.h"

#include <QString>

// What the text needs besides the option record; the launch fills it.
struct WinX1IniContext {
    QString bootDir;  // the boot directory, as held
};

// The whole text of the WinX1 settings file. Reads only the WinX1 fields of
// `options`.
BuiltText MakeWinX1Ini(const EmuOptX1Rec& options, const WinX1IniContext& context);
