// The P88SR start options: one line of switches that goes into P88SR.CFG.
#pragma once

#include "launch/cfgtext.h"

// The switch line of the P88SR part of `options`, without a line end; ""
// when no switch is on. Reads the switch tables P88srSwName and P88srArgSw
// (InitTable fills them at start-up). Refused when a joystick key code that
// goes into the line holds a blank or a line-breaking character.
BuiltText MakeP88srCfg(const EmuOpt88Rec& options);
