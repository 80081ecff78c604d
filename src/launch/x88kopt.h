// The X88000 start options: command-line switches of the form -name:value.
#pragma once

#include "launch/cfgtext.h"

// The switch text of the X88000 part of `options` (X88Val 0-23), without a
// line end; it always begins with -saveenv:off.
BuiltText MakeX88kOpt(const EmuOpt88Rec& options);
