// The X1R and X1EMU start options: command-line switches such as /T1.
#pragma once

#include "launch/cfgtext.h"

// The X1R switches of `options`, without surrounding blanks; "" when none is on.
BuiltText MakeX1rOpt(const EmuOptX1Rec& options);

// The X1EMU switches of `options`, without surrounding blanks; "" when none
// is on. Refused when /D is on and its stored character is a blank or a
// line-breaking character.
BuiltText MakeX1emuOpt(const EmuOptX1Rec& options);
