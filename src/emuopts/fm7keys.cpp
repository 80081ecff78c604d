/*
 * Builds the read-only tables that fm7keys.h declares, each from constant arrays: the legend and
 * kana text of every FM-7 key code, the DirectInput name of every keyboard number, and the three
 * preset key maps. Each accessor fills a function-local static on its first call and returns that
 * same object on later calls. A preset map starts all zero. The shared runs and single codes go in
 * first, then the codes whose number depends on the preset, so the differing entries are applied
 * last.
 */
#include "emuopts/fm7keys.h"

namespace fm7keys {

namespace {

// One row per key code. No row exists for code 0 or for 0x59 and 0x5B, which isKey rejects, so
// their cells in both name rows stay empty.
struct Legend {
    u8 code;
    const char16_t* legend;
    const char16_t* kana; // nullptr: none
};

// This is the text of the kana column for every ten-key code, 0x36 to 0x47, in place of a kana.
constexpr const char16_t* kTenKey = u"テンキー";

// Each row writes only its own cell, by code, so the order of rows does not change the table.
// Codes must stay within 0 to kLastKeyCode, the size of each KeyNameTable row.
constexpr Legend kLegends[] = {
    {0x01, u"ESC", nullptr},      {0x02, u"1", u"ぬ"},        {0x03, u"2", u"ふ"},        {0x04, u"3", u"あ"},
    {0x05, u"4", u"う"},          {0x06, u"5", u"え"},        {0x07, u"6", u"お"},        {0x08, u"7", u"や"},
    {0x09, u"8", u"ゆ"},          {0x0A, u"9", u"よ"},        {0x0B, u"0", u"わ"},        {0x0C, u"-", u"ほ"},
    {0x0D, u"^", u"へ"},          {0x0E, u"\\", u"ー"},       {0x0F, u"BS", nullptr},     {0x10, u"TAB", nullptr},
    {0x11, u"Q", u"た"},          {0x12, u"W", u"て"},        {0x13, u"E", u"い"},        {0x14, u"R", u"す"},
    {0x15, u"T", u"か"},          {0x16, u"Y", u"ん"},        {0x17, u"U", u"な"},        {0x18, u"I", u"に"},
    {0x19, u"O", u"ら"},          {0x1A, u"P", u"せ"},        {0x1B, u"@", u"゛"},        {0x1C, u"[", u"゜"},
    {0x1D, u"RE", nullptr},       {0x1E, u"A", u"ち"},        {0x1F, u"S", u"と"},        {0x20, u"D", u"し"},
    {0x21, u"F", u"は"},          {0x22, u"G", u"き"},        {0x23, u"H", u"く"},        {0x24, u"J", u"ま"},
    {0x25, u"K", u"の"},          {0x26, u"L", u"り"},        {0x27, u";", u"れ"},        {0x28, u":", u"け"},
    {0x29, u"]", u"む"},          {0x2A, u"Z", u"つ"},        {0x2B, u"X", u"さ"},        {0x2C, u"C", u"そ"},
    {0x2D, u"V", u"ひ"},          {0x2E, u"B", u"こ"},        {0x2F, u"N", u"み"},        {0x30, u"M", u"も"},
    {0x31, u",", u"ね"},          {0x32, u".", u"る"},        {0x33, u"/", u"め"},        {0x34, u"_", u"ろ"},
    {0x35, u"SPACE(右)", nullptr}, {0x36, u"*", kTenKey},      {0x37, u"/", kTenKey},      {0x38, u"+", kTenKey},
    {0x39, u"-", kTenKey},        {0x3A, u"7", kTenKey},      {0x3B, u"8", kTenKey},      {0x3C, u"9", kTenKey},
    {0x3D, u"=", kTenKey},        {0x3E, u"4", kTenKey},      {0x3F, u"5", kTenKey},      {0x40, u"6", kTenKey},
    {0x41, u",", kTenKey},        {0x42, u"1", kTenKey},      {0x43, u"2", kTenKey},      {0x44, u"3", kTenKey},
    {0x45, u"RETURN", kTenKey},   {0x46, u"0", kTenKey},      {0x47, u".", kTenKey},      {0x48, u"INS", nullptr},
    {0x49, u"EL", nullptr},       {0x4A, u"CLS", nullptr},    {0x4B, u"DEL", nullptr},    {0x4C, u"DUP", nullptr},
    {0x4D, u"↑", nullptr},        {0x4E, u"HOME", nullptr},   {0x4F, u"←", nullptr},      {0x50, u"↓", nullptr},
    {0x51, u"→", nullptr},        {0x52, u"CTRL", nullptr},   {0x53, u"SHIFT(左)", nullptr}, {0x54, u"SHIFT(右)", nullptr},
    {0x55, u"CAP", nullptr},      {0x56, u"GRAPH", nullptr},  {0x57, u"SPACE(左)", nullptr}, {0x58, u"SPACE(中)", nullptr},
    {0x5A, u"かな", nullptr},     {0x5C, u"BREAK", nullptr},  {0x5D, u"PF1", nullptr},    {0x5E, u"PF2", nullptr},
    {0x5F, u"PF3", nullptr},      {0x60, u"PF4", nullptr},    {0x61, u"PF5", nullptr},    {0x62, u"PF6", nullptr},
    {0x63, u"PF7", nullptr},      {0x64, u"PF8", nullptr},    {0x65, u"PF9", nullptr},    {0x66, u"PF10", nullptr},
};

// The DirectInput 8 keyboard constants (dinput.h), primary names only.
struct DikEntry {
    // This is the DirectInput value, used directly as the index into the 256-cell DikNameTable.
    u8 number;
    const char* name;
};

// Numbers that have no entry keep an empty name, such as 84, 85 and 89 to 99. For example,
// InitDIKName()[57] is "DIK_SPACE" and [0] is empty.
constexpr DikEntry kDikNames[] = {
    {1, "DIK_ESCAPE"},        {2, "DIK_1"},            {3, "DIK_2"},             {4, "DIK_3"},
    {5, "DIK_4"},             {6, "DIK_5"},            {7, "DIK_6"},             {8, "DIK_7"},
    {9, "DIK_8"},             {10, "DIK_9"},           {11, "DIK_0"},            {12, "DIK_MINUS"},
    {13, "DIK_EQUALS"},       {14, "DIK_BACK"},        {15, "DIK_TAB"},          {16, "DIK_Q"},
    {17, "DIK_W"},            {18, "DIK_E"},           {19, "DIK_R"},            {20, "DIK_T"},
    {21, "DIK_Y"},            {22, "DIK_U"},           {23, "DIK_I"},            {24, "DIK_O"},
    {25, "DIK_P"},            {26, "DIK_LBRACKET"},    {27, "DIK_RBRACKET"},     {28, "DIK_RETURN"},
    {29, "DIK_LCONTROL"},     {30, "DIK_A"},           {31, "DIK_S"},            {32, "DIK_D"},
    {33, "DIK_F"},            {34, "DIK_G"},           {35, "DIK_H"},            {36, "DIK_J"},
    {37, "DIK_K"},            {38, "DIK_L"},           {39, "DIK_SEMICOLON"},    {40, "DIK_APOSTROPHE"},
    {41, "DIK_GRAVE"},        {42, "DIK_LSHIFT"},      {43, "DIK_BACKSLASH"},    {44, "DIK_Z"},
    {45, "DIK_X"},            {46, "DIK_C"},           {47, "DIK_V"},            {48, "DIK_B"},
    {49, "DIK_N"},            {50, "DIK_M"},           {51, "DIK_COMMA"},        {52, "DIK_PERIOD"},
    {53, "DIK_SLASH"},        {54, "DIK_RSHIFT"},      {55, "DIK_MULTIPLY"},     {56, "DIK_LMENU"},
    {57, "DIK_SPACE"},        {58, "DIK_CAPITAL"},     {59, "DIK_F1"},           {60, "DIK_F2"},
    {61, "DIK_F3"},           {62, "DIK_F4"},          {63, "DIK_F5"},           {64, "DIK_F6"},
    {65, "DIK_F7"},           {66, "DIK_F8"},          {67, "DIK_F9"},           {68, "DIK_F10"},
    {69, "DIK_NUMLOCK"},      {70, "DIK_SCROLL"},      {71, "DIK_NUMPAD7"},      {72, "DIK_NUMPAD8"},
    {73, "DIK_NUMPAD9"},      {74, "DIK_SUBTRACT"},    {75, "DIK_NUMPAD4"},      {76, "DIK_NUMPAD5"},
    {77, "DIK_NUMPAD6"},      {78, "DIK_ADD"},         {79, "DIK_NUMPAD1"},      {80, "DIK_NUMPAD2"},
    {81, "DIK_NUMPAD3"},      {82, "DIK_NUMPAD0"},     {83, "DIK_DECIMAL"},      {86, "DIK_OEM_102"},
    {87, "DIK_F11"},          {88, "DIK_F12"},         {100, "DIK_F13"},         {101, "DIK_F14"},
    {102, "DIK_F15"},         {112, "DIK_KANA"},       {115, "DIK_ABNT_C1"},     {121, "DIK_CONVERT"},
    {123, "DIK_NOCONVERT"},   {125, "DIK_YEN"},        {126, "DIK_ABNT_C2"},     {141, "DIK_NUMPADEQUALS"},
    {144, "DIK_PREVTRACK"},   {145, "DIK_AT"},         {146, "DIK_COLON"},       {147, "DIK_UNDERLINE"},
    {148, "DIK_KANJI"},       {149, "DIK_STOP"},       {150, "DIK_AX"},          {151, "DIK_UNLABELED"},
    {153, "DIK_NEXTTRACK"},   {156, "DIK_NUMPADENTER"}, {157, "DIK_RCONTROL"},   {160, "DIK_MUTE"},
    {161, "DIK_CALCULATOR"},  {162, "DIK_PLAYPAUSE"},  {164, "DIK_MEDIASTOP"},   {174, "DIK_VOLUMEDOWN"},
    {176, "DIK_VOLUMEUP"},    {178, "DIK_WEBHOME"},    {179, "DIK_NUMPADCOMMA"}, {181, "DIK_DIVIDE"},
    {183, "DIK_SYSRQ"},       {184, "DIK_RMENU"},      {197, "DIK_PAUSE"},       {199, "DIK_HOME"},
    {200, "DIK_UP"},          {201, "DIK_PRIOR"},      {203, "DIK_LEFT"},        {205, "DIK_RIGHT"},
    {207, "DIK_END"},         {208, "DIK_DOWN"},       {209, "DIK_NEXT"},        {210, "DIK_INSERT"},
    {211, "DIK_DELETE"},      {219, "DIK_LWIN"},       {220, "DIK_RWIN"},        {221, "DIK_APPS"},
    {222, "DIK_POWER"},       {223, "DIK_SLEEP"},      {227, "DIK_WAKE"},        {229, "DIK_WEBSEARCH"},
    {230, "DIK_WEBFAVORITES"}, {231, "DIK_WEBREFRESH"}, {232, "DIK_WEBSTOP"},    {233, "DIK_WEBFORWARD"},
    {234, "DIK_WEBBACK"},     {235, "DIK_MYCOMPUTER"}, {236, "DIK_MAIL"},        {237, "DIK_MEDIASELECT"},
};

// The presets: runs of codes that take consecutive DirectInput numbers and
// single codes, the same in all three maps, then the codes where they differ.
struct Run {
    // A run gives code firstCode + k the number firstNumber + k, for k = 0 to lastCode -
    // firstCode. For example, {0x1E, 0x27, 30} gives "A" (0x1E) the number 30 and ";" (0x27) the
    // number 39.
    u8 firstCode, lastCode, firstNumber;
};
// The runs must not reach past kLastKeyCode. Nothing checks the index when a run is written into
// the map.
constexpr Run kSharedRuns[] = {
    {0x02, 0x0C, 2},  // "1" to "0", "-"
    {0x0F, 0x1A, 14}, // "BS", "TAB", "Q" to "P"
    {0x1E, 0x27, 30}, // "A" to ";"
    {0x2A, 0x33, 44}, // "Z" to "/"
    {0x5D, 0x66, 59}, // "PF1" to "PF10"
};

// This is a code whose number is the same in all three presets. For example, {0x35, 57} sends
// SPACE(右) to DIK_SPACE.
struct Single {
    u8 code, number;
};
constexpr Single kShared[] = {
    {0x1D, 28},  {0x35, 57},  {0x36, 55},  {0x37, 181}, {0x38, 78},  {0x39, 74},  {0x3A, 71},  {0x3B, 72},
    {0x3C, 73},  {0x3E, 75},  {0x3F, 76},  {0x40, 77},  {0x42, 79},  {0x43, 80},  {0x44, 81},  {0x45, 156},
    {0x46, 82},  {0x47, 83},  {0x48, 210}, {0x49, 199}, {0x4A, 201}, {0x4B, 211}, {0x4C, 207}, {0x4D, 200},
    {0x4E, 209}, {0x4F, 203}, {0x50, 208}, {0x51, 205}, {0x52, 29},  {0x53, 42},  {0x54, 54},  {0x55, 58},
};

struct Differing {
    u8 code;
    // The number is indexed by the preset's int value. A 0 leaves the code with no key in that
    // preset. For example, {0x57, {0, 121, 0}} gives SPACE(左) DIK_CONVERT only in the 106-key map.
    u8 number[kPresetCount]; // 101, 106, PC-98
};
constexpr Differing kDiffering[] = {
    {0x01, {41, 148, 1}},   {0x0D, {13, 144, 144}}, {0x0E, {43, 125, 125}}, {0x1B, {26, 145, 145}},
    {0x1C, {27, 26, 26}},   {0x28, {40, 146, 146}}, {0x29, {0, 27, 27}},    {0x34, {0, 43, 147}},
    {0x3D, {0, 0, 141}},    {0x41, {0, 0, 179}},    {0x56, {69, 123, 123}}, {0x57, {0, 121, 0}},
    {0x58, {0, 112, 148}},  {0x5A, {157, 157, 112}}, {0x5C, {1, 1, 183}},
};

// `preset` must be 0 to kPresetCount - 1, because it indexes d.number without a check. The
// value-initialised map leaves every code that no array names at 0, meaning no key. This covers 0,
// 0x59 and 0x5B.
KeyMap makePreset(int preset)
{
    KeyMap m{};
    for (const Run& r : kSharedRuns)
        for (int c = r.firstCode; c <= r.lastCode; ++c)
            m[size_t(c)] = u8(r.firstNumber + (c - r.firstCode));
    for (const Single& s : kShared)
        m[s.code] = s.number;
    // The differing codes come last. None of them also appears in the runs or singles, so no value
    // written earlier is replaced.
    for (const Differing& d : kDiffering)
        m[d.code] = d.number[preset];
    return m;
}

} // namespace

// Codes 0x59 and 0x5B lie inside the range but have no legend and no preset number.
bool isKey(int code)
{
    return code >= 1 && code <= kLastKeyCode && code != 0x59 && code != 0x5B;
}

const KeyNameTable& InitFm7KeyName()
{
    // The lambda runs once, on the first call. Row 0 takes every legend. Row 1 takes only the rows
    // that have kana text.
    static const KeyNameTable table = [] {
        KeyNameTable t;
        for (const Legend& l : kLegends) {
            t[0][l.code] = QString::fromUtf16(l.legend);
            if (l.kana)
                t[1][l.code] = QString::fromUtf16(l.kana);
        }
        return t;
    }();
    return table;
}

const DikNameTable& InitDIKName()
{
    // Built once, like the legend table. The string literals are Latin-1 text, so QLatin1String is
    // enough to read them.
    static const DikNameTable table = [] {
        DikNameTable t;
        for (const DikEntry& e : kDikNames)
            t[e.number] = QLatin1String(e.name);
        return t;
    }();
    return table;
}

const KeyMap& PresetMap(Preset preset)
{
    // All three maps are built together on the first call. The enum's values 0 to 2 double as the
    // array index and as makePreset's argument.
    static const std::array<KeyMap, kPresetCount> maps = {makePreset(0), makePreset(1), makePreset(2)};
    return maps[size_t(preset)];
}

} // namespace fm7keys
