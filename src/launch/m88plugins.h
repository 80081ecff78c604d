// Switching M88's extension modules (plug-in files in the M88 directory) on
// and off for one run, as the title's M88 options choose, and back afterwards.
#pragma once

#include "store/records.h"

#include <QString>
#include <array>

// File names of module p (0-7, as M88Module(p) of the option record), file
// slot f (0-2) and variant v (0 = active name, 1 = switched-off name: "_"
// before the extension). Slots without a file hold "" in both variants; a
// module's names fill its slots from 0 upwards.
using M88PluginTable = std::array<std::array<std::array<QString, 2>, 3>, 8>;

void InitM88PluginTable(M88PluginTable& table);

// What SetM88Plugins did, for RestoreM88Plugins to undo. Entry p is a decimal
// number whose digit f (units for slot 0, tens for 1, hundreds for 2) tells
// what happened to file slot f of module p:
//   0  nothing changed;
//   1  the active file was copied in from the M88 save directory;
//   2  the active file was renamed to its switched-off name.
struct M88PluginState {
    std::array<u8, 8> changes{};
};

// Makes the M88 directory match the module choice of the run (Cfg.DefEmuOpt88
// when `useDefault` is 1, otherwise the current title's options, loaded into
// CurEmuOpt88). A module is wanted when its flag is exactly 1.
//
// A wanted module whose files are all found (in the M88 directory or the M88
// save directory) gets the missing ones copied in; any other module has its
// active files renamed to their switched-off names. A file the user already
// has under a switched-off name is never replaced: a module with such a file
// beside an active one is left entirely as it is. Every change is recorded in
// `state` (which is overwritten).
//
// True when every module ended up as the choice asks, apart from wanted
// modules with files nowhere to be found (they run switched off). False when
// a module could not be switched because of a file in the way or a failed
// copy or rename; the run may still go on, and what was done is in `state`.
bool SetM88Plugins(M88PluginState& state, u8 useDefault);

// Undoes exactly the changes recorded in `state`. A file that has gone in the
// meantime is skipped; a renamed file is not put back over a file that now
// holds its active name. Digits whose change could not be undone stay in
// `state`, the rest become 0. True when `state` is all 0 on return.
bool RestoreM88Plugins(M88PluginState& state);
