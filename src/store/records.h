// The stored records: the configuration record and the three emulator option
// records, laid out byte for byte as TESSARO.CFG and the title lists hold them.
#pragma once

#include "store/fixedtext.h"

#include <array>
#include <cstdint>

using u8 = std::uint8_t;
using i16 = std::int16_t;
using i32 = std::int32_t;

// ---- Which bytes of the option records are free ----------------------------
//
// TESSARO.CFG and the title lists of version 0.16 keep their record sizes, so
// a new option takes bytes that nothing uses yet. Each option record says
// which, beside its fields:
//  - kFreeElements: the elements of its arrays that no option dialog binds,
//    no run reads, no factory value sets and no converter writes. Only these
//    are free: a new option takes one of them (and takes it off the list).
//  - kUnboundInUse: the elements that no dialog binds but that are in use all
//    the same, and what uses them (ElementUse). One carried from 0.15 holds
//    whatever the 0.15 record held there; it becomes free only when PIVRAN02
//    (converters/conv16.cpp) no longer copies it.
// Every other element is bound by a control of a dialog; DefEmuRun, the
// default emulator, is chosen in the settings dialog and the title editor.
// tests/emuopts/storedbudget_test.cpp holds both lists against the program:
// it changes each element alone and watches the dialogs, the configuration
// builders and switch lines, the factory record and PIVRAN02, and names the
// record, array and element where a list is wrong.

// Elements first to last of one array of a record, by the array's name.
struct ElementRange {
    const char* array;
    int first, last;
};

// What uses an element that no option dialog binds.
enum ElementUse : u8 {
    kReadByRun = 1,      // a run reads it (a configuration builder, a switch line, the launch)
    kCarriedFrom015 = 2, // PIVRAN02 copies the element of the 0.15 record into it
    kFactoryValue = 4,   // the factory record sets it
};

// Elements first to last of one array, and what uses them (ElementUse bits).
struct UnboundRange {
    const char* array;
    int first, last;
    u8 uses;
};

// Options of the PC-8801 emulators (P88SR, M88, PC88Win, X88000, QUASI88, j80).
struct EmuOpt88Rec {
    static constexpr std::size_t kSize = 447;
    u8 DefEmuRun = 0;
    std::array<u8, 44> P88srSw{};
    std::array<u8, 10> P88srByte{};
    std::array<i32, 9> P88srLong{};
    std::array<FixedText<2>, 6> P88srJoyKey{};
    std::array<u8, 32> M88Val{};
    std::array<u8, 32> M88Flags{};
    std::array<u8, 32> M88Flag2{};
    std::array<u8, 12> M88Switch{};
    std::array<u8, 20> M88Module{};
    std::array<u8, 3> M88PcgVol{};
    std::array<i16, 5> M88Int{};
    std::array<i32, 5> M88Long{};
    std::array<u8, 8> Pc8Val{};
    std::array<i16, 2> Pc8Vol{};
    std::array<u8, 32> X88Val{};
    std::array<u8, 60> Q88Val{};
    std::array<u8, 13> Q88Dip{};
    std::array<i16, 5> Q88Int{};
    std::array<float, 5> Q88Sng{};
    std::array<i32, 5> Q88Long{};
    std::array<u8, 10> J80Val{};
    std::array<i16, 3> J80Int{};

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
        v(234, M88Int);
        v(244, M88Long);
        v(264, Pc8Val);
        v(272, Pc8Vol);
        v(276, X88Val);
        v(308, Q88Val);
        v(368, Q88Dip);
        v(381, Q88Int);
        v(391, Q88Sng);
        v(411, Q88Long);
        v(431, J80Val);
        v(441, J80Int);
    }
    friend bool operator==(const EmuOpt88Rec&, const EmuOpt88Rec&) = default;

    // Free: 45 bytes. PIVRAN02 fills the QUASI88 and j80 arrays of a
    // converted title from its own block, where a free element holds its
    // factory value.
    static constexpr ElementRange kFreeElements[] = {
        {"M88Int", 2, 4}, {"M88Long", 3, 4}, {"Q88Val", 58, 59}, {"Q88Int", 4, 4},
        {"Q88Sng", 4, 4}, {"Q88Long", 1, 4}, {"J80Val", 7, 9},   {"J80Int", 1, 2},
    };
    static constexpr UnboundRange kUnboundInUse[] = {
        // P88SR gets a bare " -" for each of these switches that is on.
        {"P88srSw", 40, 43, kReadByRun | kCarriedFrom015},
        {"P88srByte", 8, 9, kCarriedFrom015},
        {"P88srLong", 7, 8, kCarriedFrom015},
        {"M88Val", 28, 31, kCarriedFrom015},
        {"M88Flags", 11, 11, kCarriedFrom015},
        // Bit 16 of M88's Flags key.
        {"M88Flags", 16, 16, kReadByRun | kCarriedFrom015},
        {"M88Flags", 28, 28, kCarriedFrom015},
        {"M88Flags", 31, 31, kCarriedFrom015},
        {"M88Flag2", 2, 4, kCarriedFrom015},
        {"M88Flag2", 13, 31, kCarriedFrom015},
        {"M88Module", 8, 19, kCarriedFrom015},
        {"X88Val", 24, 31, kCarriedFrom015},
    };
};

// Options of the FM-7 emulators (XM7 for Win32, EM7).
struct EmuOptFMRec {
    static constexpr std::size_t kSize = 206;
    u8 DefEmuRun = 0;
    std::array<u8, 60> Xm7Val{};
    std::array<i16, 10> Xm7Int{};
    std::array<u8, 110> Xm7Key{};
    std::array<u8, 9> Em7Val{};
    std::array<i16, 3> Em7Int{};

    template <class V>
    constexpr void fields(V&& v)
    {
        v(0, DefEmuRun);
        v(1, Xm7Val);
        v(61, Xm7Int);
        v(81, Xm7Key);
        v(191, Em7Val);
        v(200, Em7Int);
    }
    friend bool operator==(const EmuOptFMRec&, const EmuOptFMRec&) = default;

    // Free: 15 bytes.
    static constexpr ElementRange kFreeElements[] = {{"Xm7Val", 49, 59}, {"Xm7Int", 8, 9}};
    static constexpr UnboundRange kUnboundInUse[] = {
        {"Xm7Int", 6, 7, kCarriedFrom015},
        {"Xm7Key", 0, 0, kCarriedFrom015},
        // Codes 0x59 and 0x5B, which have no key: XM7's key map takes codes 1 to 0x66.
        {"Xm7Key", 89, 89, kReadByRun | kCarriedFrom015},
        {"Xm7Key", 91, 91, kReadByRun | kCarriedFrom015},
        {"Xm7Key", 103, 109, kCarriedFrom015},
        {"Em7Val", 6, 8, kCarriedFrom015},
        {"Em7Int", 1, 2, kCarriedFrom015},
    };
};

// Options of the X1 emulators (X1R, X1EMU, X millennium, WinX1).
struct EmuOptX1Rec {
    static constexpr std::size_t kSize = 139;
    u8 DefEmuRun = 0;
    std::array<u8, 9> X1rSw{};
    std::array<u8, 7> X1rVal{};
    std::array<i32, 3> X1rLong{};
    std::array<u8, 12> X1emuSw{};
    std::array<u8, 10> X1emuVal{};
    FixedText<1> X1emuD{};
    std::array<u8, 35> XmilVal{};
    std::array<i16, 3> XmilInt{};
    std::array<u8, 5> XmilCbx3{};
    std::array<u8, 5> XmilCbx4{};
    std::array<i32, 3> XmilLong{};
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
        v(87, XmilInt);
        v(93, XmilCbx3);
        v(98, XmilCbx4);
        v(103, XmilLong);
        v(115, WinX1Val);
    }
    friend bool operator==(const EmuOptX1Rec&, const EmuOptX1Rec&) = default;

    // Free: 13 bytes.
    static constexpr ElementRange kFreeElements[] = {{"XmilVal", 30, 34}, {"XmilLong", 1, 2}};
    static constexpr UnboundRange kUnboundInUse[] = {
        {"X1rSw", 6, 8, kCarriedFrom015},
        {"X1rVal", 4, 6, kCarriedFrom015},
        {"X1rLong", 1, 2, kCarriedFrom015},
        {"X1emuSw", 9, 11, kCarriedFrom015},
        {"X1emuVal", 7, 9, kCarriedFrom015},
        // Xmillennium.ini's Win_Snap, backgrnd, clocknow and clockfnt.
        {"XmilVal", 0, 0, kReadByRun | kCarriedFrom015 | kFactoryValue},
        {"XmilVal", 1, 1, kReadByRun | kCarriedFrom015},
        {"XmilVal", 23, 24, kReadByRun | kCarriedFrom015},
        {"XmilInt", 1, 2, kCarriedFrom015},
        {"XmilCbx3", 2, 4, kCarriedFrom015},
        {"XmilCbx4", 1, 1, kCarriedFrom015},
        {"XmilCbx4", 3, 4, kCarriedFrom015},
        {"WinX1Val", 20, 23, kCarriedFrom015},
    };
};

using PathText = FixedText<256>;

// The configuration record, stored whole as TESSARO.CFG.
//
// Its budget: every byte is a field, and none is free. Reserved, the one
// without a name of its own, carries two bytes of 0.15 (below); the option
// records' free elements (kFreeElements above) are the only room left, and
// none is 256 bytes long. A setting that fits nowhere, a directory or file
// above all, takes a new file version: the record cannot grow under "0.16",
// since every existing TESSARO.CFG would then read as cut short (ReloadCfg,
// the reload after the settings dialog's Cancel).
struct CfgRec {
    static constexpr std::size_t kSize = 12124;
    static constexpr int kPathCount = 43;

    FixedText<24> Version{};
    u8 HardWare = 0;
    // Emulator installed and used: the use switches of the settings dialog,
    // which the emulator table names. The last two are no emulator's:
    // XmilTUse, X millennium runs its T-Tune build (and drives ROMEO);
    // WinX1IkaUse, WinX1 runs its ika build (with its own settings file).
    u8 P88srUse = 0, M88Use = 0, PC88WinUse = 0, X88kUse = 0, QUASI88Use = 0, J80Use = 0, Xm7DosUse = 0,
       Xm7WinUse = 0, Em7WinUse = 0, X1rUse = 0, XmilUse = 0, XmilTUse = 0, X1emuUse = 0, WinX1Use = 0,
       WinX1IkaUse = 0;
    // Keep the emulator's own configuration file: while a flag is 1, a run of
    // its emulator uses the user's file instead of building one (M88 still
    // sets three keys of it, QUASI88 copies it into the boot directory). Not
    // every flag is shown and read:
    //  - shown (chk…CfgChk of the settings dialog) and read by the run: M88,
    //    Pc8, X88, Q88, Xm7Win, Em7Win, Xmil and WinX1;
    //  - read by the run but shown by no window (their groups have no such
    //    box), so they keep what the file holds, 0 from the factory or what
    //    PIVRAN02 carried from 0.15: P88sr, X1r and X1emu;
    //  - stored and read by no run: J80 (j80 always gets the j80.cfg a run
    //    builds; chkJ80CfgChk shows the flag but is never enabled) and Xm7Dos
    //    (XM7 for DOS never gets a file; no window shows the flag).
    u8 P88srCfgChk = 0, M88CfgChk = 0, Pc8CfgChk = 0, X88CfgChk = 0, Q88CfgChk = 0, J80CfgChk = 0,
       Xm7DosCfgChk = 0, Xm7WinCfgChk = 0, Em7WinCfgChk = 0, X1rCfgChk = 0, XmilCfgChk = 0, X1emuCfgChk = 0,
       WinX1CfgChk = 0;
    // Start full screen: read by the runs of M88, X88000, QUASI88, XM7 for
    // Win32, X millennium and WinX1. Pc8AllScr, J80AllScr and Em7WinAllScr
    // are stored and read by no run; their boxes (chk…AllScr) show them but
    // are never enabled.
    u8 M88AllScr = 0, Pc8AllScr = 0, X88AllScr = 0, Q88AllScr = 0, J80AllScr = 0, Xm7WinAllScr = 0,
       Em7WinAllScr = 0, XmilAllScr = 0, WinX1AllScr = 0;
    u8 Q88CompatRomUse = 0;
    // General options.
    u8 ScrAutoRead = 0, ScrSearchRead = 0, WinChangeFlag = 0, WinState = 0, WinAppearance = 0,
       LstSelectSave = 0, TxtIn = 0, TxtInConv = 0, ArcSerch = 0, TaskIn = 0, TaskRunForm = 0, DefScrFlag = 0,
       ColNonMakeFlag = 0;
    // Not free: PIVRAN02 (ConvCfg16, converters/conv16.cpp) copies into it
    // bytes 71 and 72 of the 0.15 file (its Reserved, after DefScrFlag), as
    // they are; nothing else sets or reads it, and saving writes back what
    // was read.
    std::array<u8, 2> Reserved{};
    // The 43 directory and file fields (see kPathFields for their order).
    PathText ImageDir88{}, ImageDirFM{}, ImageDirX1{};
    PathText SnapDir88{}, SnapDirFM{}, SnapDirX1{};
    PathText ManDir88{}, ManDirFM{}, ManDirX1{};
    PathText PatSaveDir88{}, PatSaveDirFM{}, PatSaveDirX1{};
    PathText P88srDir{}, M88Dir{}, PC88WinDir{}, X88kDir{}, QUASI88Dir{}, J80Dir{}, Xm7DosDir{}, Xm7WinDir{},
        Em7WinDir{}, X1rDir{}, XmilDir{}, XmilTDir{}, X1emuDir{}, WinX1Dir{};
    PathText P88SaveDir{}, M88SaveDir{}, QUASI88SaveDir{}, Xm7DosSaveDir{}, Xm7WinSaveDir{}, XmilSaveDir{},
        WinX1SaveDir{};
    PathText J80RomsFile{}, J80Rom4File{}, J80FontFile{}, J80DiskFile{}, J80CrtFile{}, J80KeyFile{}, J80PenDir{};
    PathText FmPanFile{};
    PathText JavaVMPath{};
    PathText DefScrPath{};
    FixedText<8> J80RomsAddress{}, J80Rom4Address{}, J80FontAddress{}, J80DiskAddress{};
    FixedText<20> FreeColName1{}, FreeColName2{};
    i16 WinSendWait = 0;
    std::array<float, 6> ColWidth{};
    float WinWidth = 0, WinHeight = 0, WinLeft = 0, WinTop = 0;
    i32 LstSelectPos = 0;
    u8 DefOpt = 0, FmPanUse = 0, ParUse = 0, ScrComView = 0, GridView = 0, SortCode = 0, DblClickProc = 0,
       ReArcCheck = 0;
    // Kind k, slot s at k + 6 * s: a row of ExtTable, 0 ends the kind's list.
    std::array<u8, 120> FilterOrder{};
    EmuOpt88Rec DefEmuOpt88{};
    EmuOptFMRec DefEmuOptFM{};
    EmuOptX1Rec DefEmuOptX1{};

    u8& filterOrder(int kind, int slot) { return FilterOrder[size_t(kind + 6 * slot)]; }
    u8 filterOrder(int kind, int slot) const { return FilterOrder[size_t(kind + 6 * slot)]; }

    template <class V>
    constexpr void fields(V&& v)
    {
        v(0, Version);
        v(24, HardWare);
        std::size_t off = 25;
        for (u8* f : {&P88srUse, &M88Use, &PC88WinUse, &X88kUse, &QUASI88Use, &J80Use, &Xm7DosUse, &Xm7WinUse,
                      &Em7WinUse, &X1rUse, &XmilUse, &XmilTUse, &X1emuUse, &WinX1Use, &WinX1IkaUse})
            v(off++, *f);
        for (u8* f : {&P88srCfgChk, &M88CfgChk, &Pc8CfgChk, &X88CfgChk, &Q88CfgChk, &J80CfgChk, &Xm7DosCfgChk,
                      &Xm7WinCfgChk, &Em7WinCfgChk, &X1rCfgChk, &XmilCfgChk, &X1emuCfgChk, &WinX1CfgChk})
            v(off++, *f);
        for (u8* f : {&M88AllScr, &Pc8AllScr, &X88AllScr, &Q88AllScr, &J80AllScr, &Xm7WinAllScr, &Em7WinAllScr,
                      &XmilAllScr, &WinX1AllScr})
            v(off++, *f);
        v(62, Q88CompatRomUse);
        off = 63;
        for (u8* f : {&ScrAutoRead, &ScrSearchRead, &WinChangeFlag, &WinState, &WinAppearance, &LstSelectSave,
                      &TxtIn, &TxtInConv, &ArcSerch, &TaskIn, &TaskRunForm, &DefScrFlag, &ColNonMakeFlag})
            v(off++, *f);
        v(76, Reserved);
        for (int i = 0; i < kPathCount; ++i)
            v(78 + 256 * std::size_t(i), path(i));
        v(11086, J80RomsAddress);
        v(11094, J80Rom4Address);
        v(11102, J80FontAddress);
        v(11110, J80DiskAddress);
        v(11118, FreeColName1);
        v(11138, FreeColName2);
        v(11158, WinSendWait);
        v(11160, ColWidth);
        v(11184, WinWidth);
        v(11188, WinHeight);
        v(11192, WinLeft);
        v(11196, WinTop);
        v(11200, LstSelectPos);
        off = 11204;
        for (u8* f : {&DefOpt, &FmPanUse, &ParUse, &ScrComView, &GridView, &SortCode, &DblClickProc, &ReArcCheck})
            v(off++, *f);
        v(11212, FilterOrder);
        v(11332, DefEmuOpt88);
        v(11779, DefEmuOptFM);
        v(11985, DefEmuOptX1);
    }

    // Path field i (0 to 42) in its stored order.
    constexpr PathText& path(int i) { return this->*kPathFields[size_t(i)]; }
    constexpr const PathText& path(int i) const { return this->*kPathFields[size_t(i)]; }

    static constexpr std::array<PathText CfgRec::*, kPathCount> kPathFields = {
        &CfgRec::ImageDir88, &CfgRec::ImageDirFM, &CfgRec::ImageDirX1, &CfgRec::SnapDir88, &CfgRec::SnapDirFM,
        &CfgRec::SnapDirX1, &CfgRec::ManDir88, &CfgRec::ManDirFM, &CfgRec::ManDirX1, &CfgRec::PatSaveDir88,
        &CfgRec::PatSaveDirFM, &CfgRec::PatSaveDirX1, &CfgRec::P88srDir, &CfgRec::M88Dir, &CfgRec::PC88WinDir,
        &CfgRec::X88kDir, &CfgRec::QUASI88Dir, &CfgRec::J80Dir, &CfgRec::Xm7DosDir, &CfgRec::Xm7WinDir,
        &CfgRec::Em7WinDir, &CfgRec::X1rDir, &CfgRec::XmilDir, &CfgRec::XmilTDir, &CfgRec::X1emuDir,
        &CfgRec::WinX1Dir, &CfgRec::P88SaveDir, &CfgRec::M88SaveDir, &CfgRec::QUASI88SaveDir,
        &CfgRec::Xm7DosSaveDir, &CfgRec::Xm7WinSaveDir, &CfgRec::XmilSaveDir, &CfgRec::WinX1SaveDir,
        &CfgRec::J80RomsFile, &CfgRec::J80Rom4File, &CfgRec::J80FontFile, &CfgRec::J80DiskFile,
        &CfgRec::J80CrtFile, &CfgRec::J80KeyFile, &CfgRec::J80PenDir, &CfgRec::FmPanFile, &CfgRec::JavaVMPath,
        &CfgRec::DefScrPath,
    };

    friend bool operator==(const CfgRec&, const CfgRec&) = default;
};

static_assert(LayoutIsExact<EmuOpt88Rec>());
static_assert(LayoutIsExact<EmuOptFMRec>());
static_assert(LayoutIsExact<EmuOptX1Rec>());
static_assert(LayoutIsExact<CfgRec>());

// A title record of the lists: the PC-8801 one (LstRec) has a longer field
// for further files than the FM-7 and X1 ones; each ends with its family's
// option block.
template <std::size_t SecondWidth, class Opt, std::size_t Size>
struct TitleRec {
    static constexpr std::size_t kSize = Size;
    static constexpr std::size_t W = SecondWidth;
    using OptRec = Opt;

    FixedText<100> Title{};
    FixedText<20> Genre{};
    FixedText<30> Maker{};
    FixedText<20> Column1{};
    FixedText<20> Column2{};
    FixedText<20> SaleDate{};
    FixedText<500> Comment{};
    FixedText<100> StartFileName{};
    FixedText<256> JituFile{};
    FixedText<SecondWidth> SecondFile{};
    u8 ArcCheckFlag = 0;
    u8 ReArcCheckFlag = 0;
    FixedText<256> ScrFile{};
    u8 MeltManFlag = 0;
    FixedText<256> ManFile{};
    Opt EmuOpt{}; // EmuOpt88, EmuOptFM or EmuOptX1

    template <class V>
    constexpr void fields(V&& v)
    {
        v(0, Title);
        v(100, Genre);
        v(120, Maker);
        v(150, Column1);
        v(170, Column2);
        v(190, SaleDate);
        v(210, Comment);
        v(710, StartFileName);
        v(810, JituFile);
        v(1066, SecondFile);
        v(1066 + W, ArcCheckFlag);
        v(1067 + W, ReArcCheckFlag);
        v(1068 + W, ScrFile);
        v(1324 + W, MeltManFlag);
        v(1325 + W, ManFile);
        v(1581 + W, EmuOpt);
    }
    friend bool operator==(const TitleRec&, const TitleRec&) = default;
};

using LstRec = TitleRec<256, EmuOpt88Rec, 2284>;
using LfmRec = TitleRec<100, EmuOptFMRec, 1887>;
using Lx1Rec = TitleRec<100, EmuOptX1Rec, 1820>;

static_assert(LayoutIsExact<LstRec>());
static_assert(LayoutIsExact<LfmRec>());
static_assert(LayoutIsExact<Lx1Rec>());
