// Fixed texts of the main window and its About box.
#pragma once

#include "store/emulators.h"

#include <QString>
#include <array>

// Items of the family box, by HardWareKind.
inline constexpr const char16_t* kFamilyNames[3] = {u"PC-8x01", u"FM-7 & FM77AV", u"X1 & X1Turbo"};

// What the main window and the About box show of each emulator, by EmuNo.
struct EmulatorTexts {
    int16_t emuNo;
    // The caption of its run button and run menu item; a place in the family
    // without an emulator shows kNoEmulatorCaption.
    const char16_t* runCaption;
    // Its lines in the About box's list; a null first line is the store's name.
    std::array<const char16_t*, 2> about;
};

// clang-format off
inline constexpr EmulatorTexts kEmulatorTexts[] = {
    {EmuP88sr,   u"P88SR(&P)",   {}},
    {EmuM88,     u"M88(&M)",     {}},
    {EmuPc88Win, u"PC88Win(&W)", {}},
    {EmuX88000,  u"X88000(&X)",  {}},
    {EmuQuasi88, u"QUASI88(&Q)", {}},
    {EmuJ80,     u"j80(&J)",     {}},
    {EmuXm7Dos,  u"XM7dos(&D)",  {}},
    {EmuXm7Win,  u"XM7win(&W)",  {u"XM7 for Win32 (V2)", u"XM7 for Win32 (V3)"}},
    {EmuEm7,     u"EM7(&7)",     {u"EM7 for Win32"}},
    {EmuX1r,     u"X1R(&X)",     {u"X1EMU RealMode (X1R)"}},
    {EmuXmil,    u"X mil(&M)",   {nullptr, u"X millennium T-Tune / ika-Tune"}},
    {EmuX1emu,   u"X1EMU(&U)",   {}},
    {EmuWinX1,   u"WinX1(&W)",   {nullptr, u"WinX1 ika"}},
};
// clang-format on

inline constexpr const char16_t* kNoEmulatorCaption = u"-----";

// The row of `emuNo`; null for a number no emulator has.
inline const EmulatorTexts* FindEmulatorTexts(int emuNo)
{
    for (const EmulatorTexts& t : kEmulatorTexts)
        if (t.emuNo == emuNo)
            return &t;
    return nullptr;
}

// The caption of the run button and run menu item of `emuNo`.
inline QString RunCaption(int emuNo)
{
    const EmulatorTexts* t = FindEmulatorTexts(emuNo);
    return QString::fromUtf16(t ? t->runCaption : kNoEmulatorCaption);
}

// Sort columns: name part of their menu entries and caption.
inline constexpr const char* kSortColumnNames[7] = {"Regist", "Title", "Genre", "Maker", "Col1", "Col2", "Sale"};
inline constexpr const char16_t* kSortColumnCaptions[7] = {
    u"登録順(&R)", u"タイトル毎(&T)", u"ジャンル毎(&G)", u"メーカー毎(&M)",
    u"Free Column 1毎(&1)", u"Free Column 2毎(&2)", u"発売時期 毎(&S)",
};
