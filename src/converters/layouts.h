// The records of the older file versions that the converters read and write:
// 0.15 (PIVRAN02 reads, PIVRAN01 writes), 0.12 (PIVRAN01 reads, REVAMPER
// writes), 0.10 and 0.11 (REVAMPER reads). Each lists its fields with their
// disk offsets like the current records of store/records.h; the offsets are
// checked at compile time.
#pragma once

#include "store/records.h"

#include <array>

using Text128 = FixedText<128>;

// Every number 0, every text blank: the state a record is read into or
// filled from.
template <Record R>
R ClearedRecord()
{
    // Value-initialising zeroes every number; BlankTextFields then makes every text blank.
    R r{};
    BlankTextFields(r);
    return r;
}

// ---- version 0.15 ---------------------------------------------------------

struct EmuOpt88Rec15 {
    // 278 bytes: X88Val, the last field, starts at 246 and takes 32, and 246 + 32 = 278.
    static constexpr std::size_t kSize = 278;
    u8 DefEmuRun = 0;
    std::array<u8, 44> P88srSw{};
    std::array<u8, 10> P88srByte{};
    // Nine 4-byte numbers from 55 end at 91, where P88srJoyKey begins.
    std::array<i32, 9> P88srLong{};
    // Six 2-byte texts, 12 bytes, from 91 to 102.
    std::array<FixedText<2>, 6> P88srJoyKey{};
    std::array<u8, 32> M88Val{};
    std::array<u8, 32> M88Flags{};
    std::array<u8, 32> M88Flag2{};
    std::array<u8, 12> M88Switch{};
    std::array<u8, 20> M88Module{};
    std::array<u8, 3> M88PcgVol{};
    std::array<u8, 8> Pc8Val{};
    std::array<i16, 2> Pc8Vol{};
    std::array<u8, 32> X88Val{};

    // Gives each field to the visitor with its offset in the disk record; these offsets, not the
    // order of the members, fix where each field is read and written.
    template <class V>
    constexpr void fields(V&& v)
    {
        v(0, DefEmuRun);
        v(1, P88srSw);
        v(45, P88srByte);
        v(55, P88srLong);
        v(91, P88srJoyKey);
        v(103, M88Val);
        v(135, M88Flags);
        v(167, M88Flag2);
        v(199, M88Switch);
        v(211, M88Module);
        v(231, M88PcgVol);
        v(234, Pc8Val);
        v(242, Pc8Vol);
        v(246, X88Val);
    }
    friend bool operator==(const EmuOpt88Rec15&, const EmuOpt88Rec15&) = default;
};

struct EmuOptFMRec15 {
    // 180 bytes: Em7Int starts at 174 and holds three 2-byte numbers, 174 + 6 = 180.
    static constexpr std::size_t kSize = 180;
    u8 DefEmuRun = 0;
    std::array<u8, 38> Xm7Val{};
    // Eight 2-byte numbers from 39 end at 55, where Xm7Key starts.
    std::array<i16, 8> Xm7Int{};
    std::array<u8, 110> Xm7Key{};
    std::array<u8, 9> Em7Val{};
    std::array<i16, 3> Em7Int{};

    template <class V>
    constexpr void fields(V&& v)
    {
        v(0, DefEmuRun);
        v(1, Xm7Val);
        v(39, Xm7Int);
        v(55, Xm7Key);
        v(165, Em7Val);
        v(174, Em7Int);
    }
    friend bool operator==(const EmuOptFMRec15&, const EmuOptFMRec15&) = default;
};

struct EmuOptX1Rec15 {
    // 124 bytes: WinX1Val starts at 100 and takes 24.
    static constexpr std::size_t kSize = 124;
    u8 DefEmuRun = 0;
    std::array<u8, 9> X1rSw{};
    std::array<u8, 7> X1rVal{};
    std::array<i32, 3> X1rLong{};
    std::array<u8, 12> X1emuSw{};
    std::array<u8, 10> X1emuVal{};
    // A one-byte text at 51, between X1emuVal (41 to 50) and XmilVal.
    FixedText<1> X1emuD{};
    std::array<u8, 32> XmilVal{};
    // Three 2-byte numbers, 84 to 89, followed by two 5-byte groups at 90 and 95.
    std::array<i16, 3> XmilInt{};
    std::array<u8, 5> XmilCbx3{};
    std::array<u8, 5> XmilCbx4{};
    std::array<u8, 24> WinX1Val{};

    template <class V>
    constexpr void fields(V&& v)
    {
        v(0, DefEmuRun);
        v(1, X1rSw);
        v(10, X1rVal);
        v(17, X1rLong);
        v(29, X1emuSw);
        v(41, X1emuVal);
        v(51, X1emuD);
        v(52, XmilVal);
        v(84, XmilInt);
        v(90, XmilCbx3);
        v(95, XmilCbx4);
        v(100, WinX1Val);
    }
    friend bool operator==(const EmuOptX1Rec15&, const EmuOptX1Rec15&) = default;
};

// TESSARO.CFG of version 0.15: one record of 4257 bytes.
struct CfgRec15 {
    // 4257 bytes: DefEmuOptX1 starts at 4133 and takes 124, 4133 + 124 = 4257.
    static constexpr std::size_t kSize = 4257;
    // The 128-byte path fields lie back to back from 75: 75 + 27 * 128 = 3531, where FreeColName1
    // begins.
    static constexpr int kPathCount = 27;

    FixedText<24> Version{};
    u8 HardWare = 0;
    u8 P88srUse = 0, M88Use = 0, OldFlag8 = 0, PC88WinUse = 0, X88kUse = 0, Xm7DosUse = 0, Xm7WinUse = 0,
       Em7WinUse = 0, X1rUse = 0, XmilUse = 0, XmilTUse = 0, X1emuUse = 0, WinX1Use = 0;
    u8 P88srCfgChk = 0, M88CfgChk = 0, Pc8CfgChk = 0, X88CfgChk = 0, Xm7DosCfgChk = 0, Xm7WinCfgChk = 0,
       Em7WinCfgChk = 0, X1rCfgChk = 0, XmilCfgChk = 0, X1emuCfgChk = 0, WinX1CfgChk = 0;
    u8 M88AllScr = 0, Pc8AllScr = 0, X88AllScr = 0, Xm7WinAllScr = 0, Em7WinAllScr = 0, XmilAllScr = 0,
       WinX1AllScr = 0;
    u8 Cfg15Byte56 = 0;
    u8 ScrAutoRead = 0, ScrSearchRead = 0, WinChangeFlag = 0, WinState = 0, WinAppearance = 0;
    u8 Cfg15Byte62 = 0, Cfg15Byte63 = 0;
    u8 LstSelectSave = 0, TxtIn = 0, TxtInConv = 0, ArcSerch = 0, TaskIn = 0, TaskRunForm = 0, DefScrFlag = 0;
    // Two bytes at 71 and 72, after the 47 one-byte fields that run from 24 to 70.
    std::array<u8, 2> Reserved{};
    u8 Cfg15Byte73 = 0, Cfg15Byte74 = 0;
    Text128 ImageDir88{}, ImageDirFM{}, ImageDirX1{};
    Text128 SnapDir88{}, SnapDirFM{}, SnapDirX1{};
    Text128 PatSaveDir88{}, PatSaveDirFM{}, PatSaveDirX1{};
    Text128 P88srDir{}, M88Dir{}, PC88WinDir{}, X88kDir{}, Xm7DosDir{}, Xm7WinDir{}, Em7WinDir{}, X1rDir{},
        XmilDir{}, XmilTDir{}, X1emuDir{}, WinX1Dir{};
    Text128 P88SaveDir{}, M88SaveDir{}, FmPanFile{}, Cfg15Path3147{}, Cfg15Path3275{}, DefScrPath{};
    FixedText<20> FreeColName1{}, FreeColName2{};
    i16 WinSendWait = 0;
    // Six 4-byte floats, 3573 to 3596, before the four window floats at 3597 to 3612.
    std::array<float, 6> ColWidth{};
    float WinWidth = 0, WinHeight = 0, WinLeft = 0, WinTop = 0;
    // A 4-byte number at 3613, followed by eight one-byte fields from 3617 to 3624.
    i32 LstSelectPos = 0;
    u8 DefOpt = 0, FmPanUse = 0, ParUse = 0, ScrComView = 0, Cfg15Byte3621 = 0, SortCode = 0, DblClickProc = 0,
       ReArcCheck = 0;
    // Kind k (0 to 4), slot s (0 to 9) at k + 5 * s.
    std::array<u8, 50> FilterOrder{};
    // The three default option blocks follow FilterOrder: 3675 + 278 = 3953, and 3953 + 180 =
    // 4133.
    EmuOpt88Rec15 DefEmuOpt88{};
    EmuOptFMRec15 DefEmuOptFM{};
    EmuOptX1Rec15 DefEmuOptX1{};

    // Kind 2, slot 3 is element 2 + 5 * 3 = 17; nothing checks the range, so kind must be 0 to 4
    // and slot 0 to 9.
    u8& filterOrder(int kind, int slot) { return FilterOrder[size_t(kind + 5 * slot)]; }

    template <class V>
    constexpr void fields(V&& v)
    {
        v(0, Version);
        // The 47 one-byte fields follow the version text one per byte in the order listed, so off
        // ends at 71.
        std::size_t off = 24;
        for (u8* f : {&HardWare, &P88srUse, &M88Use, &OldFlag8, &PC88WinUse, &X88kUse, &Xm7DosUse, &Xm7WinUse,
                      &Em7WinUse, &X1rUse, &XmilUse, &XmilTUse, &X1emuUse, &WinX1Use, &P88srCfgChk, &M88CfgChk,
                      &Pc8CfgChk, &X88CfgChk, &Xm7DosCfgChk, &Xm7WinCfgChk, &Em7WinCfgChk, &X1rCfgChk,
                      &XmilCfgChk, &X1emuCfgChk, &WinX1CfgChk, &M88AllScr, &Pc8AllScr, &X88AllScr, &Xm7WinAllScr,
                      &Em7WinAllScr, &XmilAllScr, &WinX1AllScr, &Cfg15Byte56, &ScrAutoRead, &ScrSearchRead,
                      &WinChangeFlag, &WinState, &WinAppearance, &Cfg15Byte62, &Cfg15Byte63, &LstSelectSave,
                      &TxtIn, &TxtInConv, &ArcSerch, &TaskIn, &TaskRunForm, &DefScrFlag})
            v(off++, *f);
        v(71, Reserved);
        v(73, Cfg15Byte73);
        v(74, Cfg15Byte74);
        // Path i lies at 75 + 128 * i, in the order of kPathFields.
        for (int i = 0; i < kPathCount; ++i)
            v(75 + 128 * std::size_t(i), path(i));
        v(3531, FreeColName1);
        v(3551, FreeColName2);
        v(3571, WinSendWait);
        v(3573, ColWidth);
        v(3597, WinWidth);
        v(3601, WinHeight);
        v(3605, WinLeft);
        v(3609, WinTop);
        v(3613, LstSelectPos);
        // Eight flags from 3617 to 3624; FilterOrder's 50 bytes then run from 3625 to 3674.
        off = 3617;
        for (u8* f : {&DefOpt, &FmPanUse, &ParUse, &ScrComView, &Cfg15Byte3621, &SortCode, &DblClickProc,
                      &ReArcCheck})
            v(off++, *f);
        v(3625, FilterOrder);
        v(3675, DefEmuOpt88);
        v(3953, DefEmuOptFM);
        v(4133, DefEmuOptX1);
    }

    // Reaches path i through a member pointer; i is not checked, so it must be 0 to 26.
    constexpr Text128& path(int i) { return this->*kPathFields[size_t(i)]; }

    // The order of this table is the disk order of the paths: entry 24, Cfg15Path3147, lands at 75
    // + 128 * 24 = 3147, and entry 25 at 3275.
    static constexpr std::array<Text128 CfgRec15::*, kPathCount> kPathFields = {
        &CfgRec15::ImageDir88, &CfgRec15::ImageDirFM, &CfgRec15::ImageDirX1, &CfgRec15::SnapDir88,
        &CfgRec15::SnapDirFM, &CfgRec15::SnapDirX1, &CfgRec15::PatSaveDir88, &CfgRec15::PatSaveDirFM,
        &CfgRec15::PatSaveDirX1, &CfgRec15::P88srDir, &CfgRec15::M88Dir, &CfgRec15::PC88WinDir,
        &CfgRec15::X88kDir, &CfgRec15::Xm7DosDir, &CfgRec15::Xm7WinDir, &CfgRec15::Em7WinDir,
        &CfgRec15::X1rDir, &CfgRec15::XmilDir, &CfgRec15::XmilTDir, &CfgRec15::X1emuDir, &CfgRec15::WinX1Dir,
        &CfgRec15::P88SaveDir, &CfgRec15::M88SaveDir, &CfgRec15::FmPanFile, &CfgRec15::Cfg15Path3147,
        &CfgRec15::Cfg15Path3275, &CfgRec15::DefScrPath,
    };

    friend bool operator==(const CfgRec15&, const CfgRec15&) = default;
};

// A title record of the 0.15 lists; the PC-88 one has a longer field for
// further files than the FM-7 and X1 ones.
template <std::size_t SecondWidth, class Opt, std::size_t Size>
struct TitleRec15 {
    // The size is given, not derived: the PC-88 list has 700 + 128 + 278 = 1106, the FM-7 list 700
    // + 50 + 180 = 930, the X1 list 700 + 50 + 124 = 874.
    static constexpr std::size_t kSize = Size;
    static constexpr std::size_t W = SecondWidth;
    using OptRec = Opt;

    FixedText<72> Title{};
    FixedText<20> Genre{};
    FixedText<30> Maker{};
    FixedText<20> Column1{};
    FixedText<20> Column2{};
    FixedText<20> SaleDate{};
    FixedText<210> Comment{};
    FixedText<50> StartFileName{};
    Text128 JituFile{};
    // 128 bytes wide in the PC-88 list and 50 in the FM-7 and X1 lists; every later offset moves
    // with W.
    FixedText<SecondWidth> SecondFile{};
    u8 ArcCheckFlag = 0;
    u8 ReArcCheckFlag = 0;
    Text128 ScrFile{};
    Opt EmuOpt{}; // EmuOpt88, EmuOptFM or EmuOptX1

    template <class V>
    constexpr void fields(V&& v)
    {
        v(0, Title);
        v(72, Genre);
        v(92, Maker);
        v(122, Column1);
        v(142, Column2);
        v(162, SaleDate);
        v(182, Comment);
        v(392, StartFileName);
        v(442, JituFile);
        v(570, SecondFile);
        // With W = 50 the two flags sit at 620 and 621 and ScrFile at 622; with W = 128 at 698,
        // 699 and 700.
        v(570 + W, ArcCheckFlag);
        v(571 + W, ReArcCheckFlag);
        v(572 + W, ScrFile);
        // The option block starts right after ScrFile's 128 bytes: 572 + W + 128 = 700 + W.
        v(700 + W, EmuOpt);
    }
    friend bool operator==(const TitleRec15&, const TitleRec15&) = default;
};

using LstRec15 = TitleRec15<128, EmuOpt88Rec15, 1106>;
using LfmRec15 = TitleRec15<50, EmuOptFMRec15, 930>;
using Lx1Rec15 = TitleRec15<50, EmuOptX1Rec15, 874>;

// ---- versions 0.10 to 0.12: the PC-88 option block -------------------------

// 0.12: the first version with the default emulator in front.
struct EmuOpt88Rec12 {
    // 215 bytes: X88Val starts at 202 and takes 13.
    static constexpr std::size_t kSize = 215;
    u8 DefEmuRun = 0;
    std::array<u8, 38> P88srSw{};
    // Eleven 4-byte numbers, 39 to 82.
    std::array<i32, 11> P88srArg{};
    std::array<FixedText<2>, 6> P88srJoyKey{};
    std::array<u8, 25> M88Val{};
    std::array<u8, 32> M88Flags{};
    std::array<u8, 16> M88Flag2{};
    std::array<u8, 12> M88Switch{};
    std::array<u8, 10> M88Module{};
    std::array<u8, 8> Pc8Val{};
    std::array<i16, 2> Pc8Vol{};
    std::array<u8, 13> X88Val{};

    template <class V>
    constexpr void fields(V&& v)
    {
        v(0, DefEmuRun);
        v(1, P88srSw);
        v(39, P88srArg);
        v(83, P88srJoyKey);
        v(95, M88Val);
        v(120, M88Flags);
        v(152, M88Flag2);
        v(168, M88Switch);
        v(180, M88Module);
        v(190, Pc8Val);
        v(198, Pc8Vol);
        v(202, X88Val);
    }
    friend bool operator==(const EmuOpt88Rec12&, const EmuOpt88Rec12&) = default;
};

// 0.10 and 0.11: no default emulator, no modules; 0.11 has two more M88
// values and eleven more Flag2 bits.
template <std::size_t M88ValCount, std::size_t Flag2Count, std::size_t Size>
struct EmuOpt88RecOld {
    // Each record starts with P88srSw at 0, one byte earlier than in 0.12, which has DefEmuRun in
    // front.
    static constexpr std::size_t kSize = Size;
    std::array<u8, 38> P88srSw{};
    std::array<i32, 11> P88srArg{};
    std::array<FixedText<2>, 6> P88srJoyKey{};
    std::array<u8, M88ValCount> M88Val{};
    std::array<u8, 32> M88Flags{};
    std::array<u8, Flag2Count> M88Flag2{};
    std::array<u8, 12> M88Switch{};
    std::array<u8, 8> Pc8Val{};
    std::array<i16, 2> Pc8Vol{};
    std::array<u8, 13> X88Val{};

    template <class V>
    constexpr void fields(V&& v)
    {
        // For 0.10 (23 values, 5 Flag2 bytes): flags = 117, sw = 154, X88Val at 178 ending at 191;
        // for 0.11 (25 and 16): flags = 119, sw = 167, end 204.
        constexpr std::size_t flags = 94 + M88ValCount;
        constexpr std::size_t sw = flags + 32 + Flag2Count;
        v(0, P88srSw);
        v(38, P88srArg);
        v(82, P88srJoyKey);
        v(94, M88Val);
        v(flags, M88Flags);
        v(flags + 32, M88Flag2);
        v(sw, M88Switch);
        v(sw + 12, Pc8Val);
        v(sw + 20, Pc8Vol);
        v(sw + 24, X88Val);
    }
    friend bool operator==(const EmuOpt88RecOld&, const EmuOpt88RecOld&) = default;
};

using EmuOpt88Rec10 = EmuOpt88RecOld<23, 5, 191>;
using EmuOpt88Rec11 = EmuOpt88RecOld<25, 16, 204>;

// ---- versions 0.10 to 0.12: the configuration -------------------------------

// Disk bytes 24 to 1316: the part that 0.10 already had.
struct CfgPart010 {
    // 1293 bytes: ten 128-byte paths (1280) and thirteen flags; 24 + 1293 = 1317, where the 0.11
    // part starts.
    static constexpr std::size_t kSize = 1293;
    Text128 OldDir0{}, P88SaveDir{}, M88SaveDir{}, PatSaveDir88{}, SnapDir88{}, FmPanFile{}, P88srDir{}, M88Dir{},
        PC88WinDir{}, X88kDir{};
    u8 P88srUse = 0, M88Use = 0, PC88WinUse = 0, X88kUse = 0, P88srCfgChk = 0, M88CfgChk = 0, Pc8CfgChk = 0,
       X88CfgChk = 0, OldFlag8 = 0, FmPanUse = 0, ParUse = 0, ScrComView = 0, OldFlag12 = 0;

    template <class V>
    constexpr void fields(V&& v)
    {
        // Offsets here count from the start of the part; every configuration record places it at
        // 24.
        std::size_t off = 0;
        for (Text128* f : {&OldDir0, &P88SaveDir, &M88SaveDir, &PatSaveDir88, &SnapDir88, &FmPanFile, &P88srDir,
                           &M88Dir, &PC88WinDir, &X88kDir}) {
            v(off, *f);
            off += 128;
        }
        for (u8* f : {&P88srUse, &M88Use, &PC88WinUse, &X88kUse, &P88srCfgChk, &M88CfgChk, &Pc8CfgChk, &X88CfgChk,
                      &OldFlag8, &FmPanUse, &ParUse, &ScrComView, &OldFlag12})
            v(off++, *f);
    }
    friend bool operator==(const CfgPart010&, const CfgPart010&) = default;
};

// Disk bytes 1317 to 1592: the part added in 0.11.
struct CfgPart011 {
    // 276 bytes: two paths (256), a byte at 256, a 4-byte number at 257 and 15 bytes from 261, 261
    // + 15 = 276; 1317 + 276 = 1593.
    static constexpr std::size_t kSize = 276;
    Text128 ImageDir88{};
    Text128 OldDir11{};
    u8 OldFlag11 = 0;
    i32 OldLong11 = 0;
    // Element (i, j), i 0 to 2, j 0 to 4, at i + 3 * j.
    std::array<u8, 15> OrderTable11{};

    // (2, 4) is element 2 + 3 * 4 = 14, the last; nothing checks the range.
    u8& orderTable(int i, int j) { return OrderTable11[size_t(i + 3 * j)]; }
    u8 orderTable(int i, int j) const { return OrderTable11[size_t(i + 3 * j)]; }

    template <class V>
    constexpr void fields(V&& v)
    {
        v(0, ImageDir88);
        v(128, OldDir11);
        v(256, OldFlag11);
        v(257, OldLong11);
        v(261, OrderTable11);
    }
    friend bool operator==(const CfgPart011&, const CfgPart011&) = default;
};

// Disk bytes 1593 to 1858: the part added in 0.12.
struct CfgPart012 {
    // 266 bytes: nine flags, a path at 9, a byte at 137 and a path at 138 ending at 266; 1593 +
    // 266 = 1859.
    static constexpr std::size_t kSize = 266;
    u8 Old12Flag0 = 0, DblClickProc = 0, TxtIn = 0, TxtInConv = 0, ArcSerch = 0, ReArcCheck = 0, TaskIn = 0,
       ScrAutoRead = 0, Old12Flag8 = 0;
    Text128 Old12Dir0{};
    u8 Old12Byte = 0;
    Text128 Old12Dir1{};

    template <class V>
    constexpr void fields(V&& v)
    {
        std::size_t off = 0;
        for (u8* f : {&Old12Flag0, &DblClickProc, &TxtIn, &TxtInConv, &ArcSerch, &ReArcCheck, &TaskIn,
                      &ScrAutoRead, &Old12Flag8})
            v(off++, *f);
        v(9, Old12Dir0);
        v(137, Old12Byte);
        v(138, Old12Dir1);
    }
    friend bool operator==(const CfgPart012&, const CfgPart012&) = default;
};

struct CfgRec10 {
    // 1317 + 191 = 1508: the 0.10 option block follows the shared part directly.
    static constexpr std::size_t kSize = 1508;
    FixedText<24> Version{};
    CfgPart010 Base{};
    EmuOpt88Rec10 DefEmuOpt88{};

    template <class V>
    constexpr void fields(V&& v)
    {
        v(0, Version);
        v(24, Base);
        v(1317, DefEmuOpt88);
    }
};

struct CfgRec11 {
    // 1593 + 204 = 1797.
    static constexpr std::size_t kSize = 1797;
    FixedText<24> Version{};
    CfgPart010 Base{};
    CfgPart011 Ext11{};
    EmuOpt88Rec11 DefEmuOpt88{};

    template <class V>
    constexpr void fields(V&& v)
    {
        v(0, Version);
        v(24, Base);
        v(1317, Ext11);
        v(1593, DefEmuOpt88);
    }
};

struct CfgRec12 {
    // 1859 + 215 = 2074.
    static constexpr std::size_t kSize = 2074;
    FixedText<24> Version{};
    CfgPart010 Base{};
    CfgPart011 Ext11{};
    CfgPart012 Ext12{};
    EmuOpt88Rec12 DefEmuOpt88{};

    template <class V>
    constexpr void fields(V&& v)
    {
        v(0, Version);
        v(24, Base);
        v(1317, Ext11);
        v(1593, Ext12);
        v(1859, DefEmuOpt88);
    }
    friend bool operator==(const CfgRec12&, const CfgRec12&) = default;
};

// ---- versions 0.10 to 0.12: the PC-88 title list ----------------------------

template <class Opt, std::size_t Size>
struct LstRecOld {
    // The size is given: 732 + 191 = 923 for 0.10 and 732 + 204 = 936 for 0.11.
    static constexpr std::size_t kSize = Size;
    FixedText<72> Title{};
    FixedText<12> Genre{};
    FixedText<20> Maker{};
    FixedText<210> Comment{};
    FixedText<32> StartFileName{};
    Text128 JituFile{};
    Text128 SecondFile{};
    u8 ArcCheckFlag = 0;
    u8 ReArcCheckFlag = 0;
    Text128 ScrFile{};
    Opt EmuOpt88{};

    template <class V>
    constexpr void fields(V&& v)
    {
        v(0, Title);
        v(72, Genre);
        v(84, Maker);
        v(104, Comment);
        v(314, StartFileName);
        v(346, JituFile);
        v(474, SecondFile);
        v(602, ArcCheckFlag);
        v(603, ReArcCheckFlag);
        v(604, ScrFile);
        v(732, EmuOpt88);
    }
};

using LstRec10 = LstRecOld<EmuOpt88Rec10, 923>;
using LstRec11 = LstRecOld<EmuOpt88Rec11, 936>;

struct LstRec12 {
    // 768 + 215 = 983; from Genre on, the offsets differ from the 0.10 and 0.11 lists because
    // Genre, Maker and StartFileName are wider.
    static constexpr std::size_t kSize = 983;
    FixedText<72> Title{};
    FixedText<20> Genre{};
    FixedText<30> Maker{};
    FixedText<210> Comment{};
    FixedText<50> StartFileName{};
    Text128 JituFile{};
    Text128 SecondFile{};
    u8 ArcCheckFlag = 0;
    u8 ReArcCheckFlag = 0;
    Text128 ScrFile{};
    EmuOpt88Rec12 EmuOpt88{};

    template <class V>
    constexpr void fields(V&& v)
    {
        v(0, Title);
        v(72, Genre);
        v(92, Maker);
        v(122, Comment);
        v(332, StartFileName);
        v(382, JituFile);
        v(510, SecondFile);
        v(638, ArcCheckFlag);
        v(639, ReArcCheckFlag);
        v(640, ScrFile);
        v(768, EmuOpt88);
    }
    friend bool operator==(const LstRec12&, const LstRec12&) = default;
};

// The clearing procedures of each record type, by name.
inline void ClearCfg15(CfgRec15& r) { r = ClearedRecord<CfgRec15>(); }
inline void ClearLst15(LstRec15& r) { r = ClearedRecord<LstRec15>(); }
inline void ClearLfm15(LfmRec15& r) { r = ClearedRecord<LfmRec15>(); }
inline void ClearLx115(Lx1Rec15& r) { r = ClearedRecord<Lx1Rec15>(); }
// The 0.16 records come from store/records.h and are cleared the same way.
inline void ClearLst16(LstRec& r) { r = ClearedRecord<LstRec>(); }
inline void ClearLfm16(LfmRec& r) { r = ClearedRecord<LfmRec>(); }
inline void ClearLx116(Lx1Rec& r) { r = ClearedRecord<Lx1Rec>(); }
inline void ClearCfg12(CfgRec12& r) { r = ClearedRecord<CfgRec12>(); }
inline void ClearLst12(LstRec12& r) { r = ClearedRecord<LstRec12>(); }
inline void ClearCfg11(CfgRec11& r) { r = ClearedRecord<CfgRec11>(); }
inline void ClearCfg10(CfgRec10& r) { r = ClearedRecord<CfgRec10>(); }
inline void ClearLst11(LstRec11& r) { r = ClearedRecord<LstRec11>(); }
inline void ClearLst10(LstRec10& r) { r = ClearedRecord<LstRec10>(); }

// Every layout here is checked at compile time, the nested option blocks and configuration parts
// on their own as well as inside the records that hold them.
static_assert(LayoutIsExact<EmuOpt88Rec15>());
static_assert(LayoutIsExact<EmuOptFMRec15>());
static_assert(LayoutIsExact<EmuOptX1Rec15>());
static_assert(LayoutIsExact<CfgRec15>());
static_assert(LayoutIsExact<LstRec15>());
static_assert(LayoutIsExact<LfmRec15>());
static_assert(LayoutIsExact<Lx1Rec15>());
static_assert(LayoutIsExact<EmuOpt88Rec12>());
static_assert(LayoutIsExact<EmuOpt88Rec11>());
static_assert(LayoutIsExact<EmuOpt88Rec10>());
static_assert(LayoutIsExact<CfgPart010>());
static_assert(LayoutIsExact<CfgPart011>());
static_assert(LayoutIsExact<CfgPart012>());
static_assert(LayoutIsExact<CfgRec10>());
static_assert(LayoutIsExact<CfgRec11>());
static_assert(LayoutIsExact<CfgRec12>());
static_assert(LayoutIsExact<LstRec10>());
static_assert(LayoutIsExact<LstRec11>());
static_assert(LayoutIsExact<LstRec12>());
