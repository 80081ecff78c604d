// The FM-7 keyboard as XM7 for Win32 maps it: the legends of the FM-7 key
// codes, the names of the DirectInput keyboard numbers the PC keys carry,
// and the three preset maps (101-key, 106-key and PC-98 keyboards) of the
// XM7 dialog's key map. Plain data, no widgets.
#pragma once

#include "store/records.h"

#include <QString>

#include <array>

namespace fm7keys {

// FM-7 key codes 1 to 0x66 are keys, except 0x59 and 0x5B.
inline constexpr int kLastKeyCode = 0x66;
bool isKey(int code);

// KeyName(0, code) and KeyName(1, code), codes 0 to 0x66: the legend shown
// in the column "英　数" and in the joystick key lists, and the kana legend
// ("テンキー" for the ten-key pad). Empty where a code has none.
using KeyNameTable = std::array<std::array<QString, kLastKeyCode + 1>, 2>;
const KeyNameTable& InitFm7KeyName();

// DIKName(n), n = 0 to 255: the name of the DirectInput keyboard constant
// whose value is n, empty where there is none (0 included).
using DikNameTable = std::array<QString, 256>;
const DikNameTable& InitDIKName();

// The DirectInput number of the code in the preset (0 "10&1マップ", 1
// "10&6マップ", 2 "PC-&98マップ"), codes 0 to 0x66; 0 for no key and for a
// code the preset leaves without one.
enum class Preset { Map101 = 0, Map106 = 1, MapPc98 = 2 };
inline constexpr int kPresetCount = 3;
using KeyMap = std::array<u8, kLastKeyCode + 1>;
const KeyMap& PresetMap(Preset preset);

} // namespace fm7keys
