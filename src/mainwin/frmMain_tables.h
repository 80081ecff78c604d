// Fixed texts of the main window by machine family.
#pragma once

// Items of the family box, by HardWareKind.
inline constexpr const char16_t* kFamilyNames[3] = {u"PC-8x01", u"FM-7 & FM77AV", u"X1 & X1Turbo"};

// Captions of the run buttons and run menu items 1-9 of each family.
inline constexpr const char16_t* kRunCaptions[3][9] = {
    {u"P88SR(&P)", u"M88(&M)", u"PC88Win(&W)", u"X88000(&X)", u"QUASI88(&Q)", u"j80(&J)", u"-----", u"-----", u"-----"},
    {u"XM7dos(&D)", u"XM7win(&W)", u"EM7(&7)", u"-----", u"-----", u"-----", u"-----", u"-----", u"-----"},
    {u"X1R(&X)", u"X mil(&M)", u"X1EMU(&U)", u"WinX1(&W)", u"-----", u"-----", u"-----", u"-----", u"-----"},
};

// Sort columns: name part of their menu entries and caption.
inline constexpr const char* kSortColumnNames[7] = {"Regist", "Title", "Genre", "Maker", "Col1", "Col2", "Sale"};
inline constexpr const char16_t* kSortColumnCaptions[7] = {
    u"登録順(&R)", u"タイトル毎(&T)", u"ジャンル毎(&G)", u"メーカー毎(&M)",
    u"Free Column 1毎(&1)", u"Free Column 2毎(&2)", u"発売時期 毎(&S)",
};
