/*
 * Brings 0.15 configurations and the three list kinds (PC-88, FM and X1) to 0.16. Each family has
 * a block converter that copies the old fields into a block already holding factory values and
 * then remaps the values whose meaning changed. ConvCfg16 fills a factory CfgRec, copies fields
 * through member-pointer tables, then converts the three default blocks. ConvertList15To16 picks
 * the list kind and runs convertList with that kind's factory block and a step. Where a kind has
 * one, the step first lays in the new option parts from ListOptions16, then converts the title's
 * old block.
 */
#include "converters/conv16.h"

#include "store/cfg.h"
#include "store/emuoptdefaults.h"

#include <algorithm>

namespace {

const QString kOld = QStringLiteral("0.15");
const QString kNew = QStringLiteral("0.16");

// Copies `count` elements from the start of one array to the start of another.
template <class A, class B>
void copyFirst(const A& from, B& to, std::size_t count)
{
    std::copy_n(from.begin(), count, to.begin());
}

} // namespace

QString ListFileName(u8 kind)
{
    // Any kind above 2 is clamped to 2, so it names the third file, just as the default branch of
    // ConvertList15To16 treats it as X1.
    return QString::fromLatin1(kListFiles[std::min<int>(kind, 2)].name);
}

void Conv88Opt16(const EmuOpt88Rec15& o, EmuOpt88Rec& n)
{
    // The shared fields are copied first; only the sampling rate is remapped after that.
    CopyShared88(o, n);
    // The sampling-rate choice 4 no longer exists; 3 is its successor.
    if (n.M88Val[4] == 4)
        n.M88Val[4] = 3;
}

void ConvFMOpt16(const EmuOptFMRec15& o, EmuOptFMRec& n)
{
    n.DefEmuRun = o.DefEmuRun;
    // Only the first 38 values are carried; element 46 is derived from element 28, and the
    // elements after 38 come from the caller.
    copyFirst(o.Xm7Val, n.Xm7Val, 38);
    // Full scan in full-screen mode follows full scan.
    n.Xm7Val[46] = o.Xm7Val[28] == 1 ? 1 : 0;
    // Old factory speeds and buffer sizes become the new factory values.
    struct Replaced {
        int element;
        i16 old1, old2, now;
    };
    // An element becomes `now` only when it holds old1 or old2; any other value is kept. For
    // example, element 3 at 150 or 80 becomes 100, and element 5 at 2000 or 0 becomes 2016.
    static constexpr Replaced kReplaced[] = {
        {0, 1752, 1752, 1799}, {1, 1459, 1459, 1565}, {2, 1920, 1920, 1998}, {3, 150, 80, 100}, {5, 2000, 0, 2016},
    };
    // The first 8 integers are copied before the replacements run, so the replacements see the old
    // values.
    copyFirst(o.Xm7Int, n.Xm7Int, 8);
    for (const Replaced& r : kReplaced) {
        i16& v = n.Xm7Int[size_t(r.element)];
        if (v == r.old1 || v == r.old2)
            v = r.now;
    }
    // The whole key map is carried, and then the single PF10 entry is checked.
    n.Xm7Key = o.Xm7Key;
    // PF10 moves from F11 to F10.
    if (n.Xm7Key[102] == 0x57)
        n.Xm7Key[102] = 0x44;
    n.Em7Val = o.Em7Val;
    n.Em7Int = o.Em7Int;
}

void ConvX1Opt16(const EmuOptX1Rec15& o, EmuOptX1Rec& n, bool romeoUse)
{
    n.DefEmuRun = o.DefEmuRun;
    n.X1rSw = o.X1rSw;
    n.X1rVal = o.X1rVal;
    n.X1rLong = o.X1rLong;
    n.X1emuSw = o.X1emuSw;
    n.X1emuVal = o.X1emuVal;
    n.X1emuD = o.X1emuD;
    // Only the first 26 Xmil values are carried.
    copyFirst(o.XmilVal, n.XmilVal, 26);
    n.XmilInt = o.XmilInt;
    n.XmilCbx3 = o.XmilCbx3;
    n.XmilCbx4 = o.XmilCbx4;
    n.WinX1Val = o.WinX1Val;
    // Element 19 ignores the old value and follows romeoUse.
    n.WinX1Val[19] = romeoUse ? 1 : 0;
}

// Copies elements 38 to 48 except 46. ConvFMOpt16 writes only elements 0 to 37 and 46, so values
// copied here before it survive.
void CopyXm7AddOpt(const EmuOptFMRec& source, EmuOptFMRec& target)
{
    for (int i = 38; i <= 48; ++i)
        if (i != 46)
            target.Xm7Val[size_t(i)] = source.Xm7Val[size_t(i)];
}

// Copies the Q88 and J80 parts whole.
void CopyNewEmuOpt88(const EmuOpt88Rec& source, EmuOpt88Rec& target)
{
    target.Q88Val = source.Q88Val;
    target.Q88Dip = source.Q88Dip;
    target.Q88Int = source.Q88Int;
    target.Q88Sng = source.Q88Sng;
    target.Q88Long = source.Q88Long;
    target.J80Val = source.J80Val;
    target.J80Int = source.J80Int;
}

// The block is cleared, the factory values are laid in, and DefEmuRun is reset to 0.
void InitDef88Opt(EmuOpt88Rec& block)
{
    block = ClearedRecord<EmuOpt88Rec>();
    SetFactoryEmuOpt88(block);
    block.DefEmuRun = 0;
}

// The block is value-initialised, so everything but elements 41, 45 and 48 is zero.
void InitXm7AddOpt(EmuOptFMRec& block)
{
    block = EmuOptFMRec{};
    block.Xm7Val[41] = 1;
    block.Xm7Val[45] = 1;
    block.Xm7Val[48] = 1;
}

CfgRec ConvCfg16(const CfgRec15& o, bool romeoUse)
{
    // The target starts from the factory values, so fields that 0.15 lacks keep them.
    CfgRec n;
    SetFactoryCfg(n);

    static constexpr struct {
        u8 CfgRec15::*from;
        u8 CfgRec::*to;
    } kBytes[] = {
        {&CfgRec15::HardWare, &CfgRec::HardWare},
        {&CfgRec15::P88srUse, &CfgRec::P88srUse},
        {&CfgRec15::M88Use, &CfgRec::M88Use},
        {&CfgRec15::PC88WinUse, &CfgRec::PC88WinUse},
        {&CfgRec15::X88kUse, &CfgRec::X88kUse},
        {&CfgRec15::Xm7DosUse, &CfgRec::Xm7DosUse},
        {&CfgRec15::Xm7WinUse, &CfgRec::Xm7WinUse},
        {&CfgRec15::Em7WinUse, &CfgRec::Em7WinUse},
        {&CfgRec15::X1rUse, &CfgRec::X1rUse},
        {&CfgRec15::XmilUse, &CfgRec::XmilUse},
        {&CfgRec15::XmilTUse, &CfgRec::XmilTUse},
        {&CfgRec15::X1emuUse, &CfgRec::X1emuUse},
        {&CfgRec15::WinX1Use, &CfgRec::WinX1Use},
        {&CfgRec15::P88srCfgChk, &CfgRec::P88srCfgChk},
        {&CfgRec15::M88CfgChk, &CfgRec::M88CfgChk},
        {&CfgRec15::Pc8CfgChk, &CfgRec::Pc8CfgChk},
        {&CfgRec15::X88CfgChk, &CfgRec::X88CfgChk},
        {&CfgRec15::Xm7DosCfgChk, &CfgRec::Xm7DosCfgChk},
        {&CfgRec15::Xm7WinCfgChk, &CfgRec::Xm7WinCfgChk},
        {&CfgRec15::Em7WinCfgChk, &CfgRec::Em7WinCfgChk},
        {&CfgRec15::X1rCfgChk, &CfgRec::X1rCfgChk},
        {&CfgRec15::XmilCfgChk, &CfgRec::XmilCfgChk},
        {&CfgRec15::X1emuCfgChk, &CfgRec::X1emuCfgChk},
        {&CfgRec15::WinX1CfgChk, &CfgRec::WinX1CfgChk},
        {&CfgRec15::M88AllScr, &CfgRec::M88AllScr},
        {&CfgRec15::Pc8AllScr, &CfgRec::Pc8AllScr},
        {&CfgRec15::X88AllScr, &CfgRec::X88AllScr},
        {&CfgRec15::Xm7WinAllScr, &CfgRec::Xm7WinAllScr},
        {&CfgRec15::Em7WinAllScr, &CfgRec::Em7WinAllScr},
        {&CfgRec15::XmilAllScr, &CfgRec::XmilAllScr},
        {&CfgRec15::WinX1AllScr, &CfgRec::WinX1AllScr},
        {&CfgRec15::ScrAutoRead, &CfgRec::ScrAutoRead},
        {&CfgRec15::ScrSearchRead, &CfgRec::ScrSearchRead},
        {&CfgRec15::WinChangeFlag, &CfgRec::WinChangeFlag},
        {&CfgRec15::WinState, &CfgRec::WinState},
        {&CfgRec15::WinAppearance, &CfgRec::WinAppearance},
        {&CfgRec15::LstSelectSave, &CfgRec::LstSelectSave},
        {&CfgRec15::TxtIn, &CfgRec::TxtIn},
        {&CfgRec15::TxtInConv, &CfgRec::TxtInConv},
        {&CfgRec15::ArcSerch, &CfgRec::ArcSerch},
        {&CfgRec15::TaskIn, &CfgRec::TaskIn},
        {&CfgRec15::TaskRunForm, &CfgRec::TaskRunForm},
        {&CfgRec15::DefScrFlag, &CfgRec::DefScrFlag},
        {&CfgRec15::DefOpt, &CfgRec::DefOpt},
        {&CfgRec15::FmPanUse, &CfgRec::FmPanUse},
        {&CfgRec15::ParUse, &CfgRec::ParUse},
        {&CfgRec15::ScrComView, &CfgRec::ScrComView},
        {&CfgRec15::SortCode, &CfgRec::SortCode},
        {&CfgRec15::DblClickProc, &CfgRec::DblClickProc},
        {&CfgRec15::ReArcCheck, &CfgRec::ReArcCheck},
    };
    // Each row copies one byte field to the 0.16 field with the same name.
    for (const auto& b : kBytes)
        n.*b.to = o.*b.from;

    static constexpr struct {
        Text128 CfgRec15::*from;
        PathText CfgRec::*to;
    } kPaths[] = {
        {&CfgRec15::ImageDir88, &CfgRec::ImageDir88},     {&CfgRec15::ImageDirFM, &CfgRec::ImageDirFM},
        {&CfgRec15::ImageDirX1, &CfgRec::ImageDirX1},     {&CfgRec15::SnapDir88, &CfgRec::SnapDir88},
        {&CfgRec15::SnapDirFM, &CfgRec::SnapDirFM},       {&CfgRec15::SnapDirX1, &CfgRec::SnapDirX1},
        {&CfgRec15::PatSaveDir88, &CfgRec::PatSaveDir88}, {&CfgRec15::PatSaveDirFM, &CfgRec::PatSaveDirFM},
        {&CfgRec15::PatSaveDirX1, &CfgRec::PatSaveDirX1}, {&CfgRec15::P88srDir, &CfgRec::P88srDir},
        {&CfgRec15::M88Dir, &CfgRec::M88Dir},             {&CfgRec15::PC88WinDir, &CfgRec::PC88WinDir},
        {&CfgRec15::X88kDir, &CfgRec::X88kDir},           {&CfgRec15::Xm7DosDir, &CfgRec::Xm7DosDir},
        {&CfgRec15::Xm7WinDir, &CfgRec::Xm7WinDir},       {&CfgRec15::Em7WinDir, &CfgRec::Em7WinDir},
        {&CfgRec15::X1rDir, &CfgRec::X1rDir},             {&CfgRec15::XmilDir, &CfgRec::XmilDir},
        {&CfgRec15::XmilTDir, &CfgRec::XmilTDir},         {&CfgRec15::X1emuDir, &CfgRec::X1emuDir},
        {&CfgRec15::WinX1Dir, &CfgRec::WinX1Dir},         {&CfgRec15::P88SaveDir, &CfgRec::P88SaveDir},
        {&CfgRec15::M88SaveDir, &CfgRec::M88SaveDir},     {&CfgRec15::FmPanFile, &CfgRec::FmPanFile},
        {&CfgRec15::DefScrPath, &CfgRec::DefScrPath},
    };
    // The 0.15 texts are carried with CarryText into the 0.16 path fields.
    for (const auto& p : kPaths)
        CarryText(o.*p.from, n.*p.to);
    CarryText(o.FreeColName1, n.FreeColName1);
    CarryText(o.FreeColName2, n.FreeColName2);

    // These fields are copied unchanged.
    n.Reserved = o.Reserved;
    n.WinSendWait = o.WinSendWait;
    n.ColWidth = o.ColWidth;
    n.WinWidth = o.WinWidth;
    n.WinHeight = o.WinHeight;
    n.WinLeft = o.WinLeft;
    n.WinTop = o.WinTop;
    // The old selection record points into the old list; it is not carried.
    n.LstSelectPos = 0;

    // The three default option blocks are converted last; romeoUse reaches only the X1 block.
    Conv88Opt16(o.DefEmuOpt88, n.DefEmuOpt88);
    ConvFMOpt16(o.DefEmuOptFM, n.DefEmuOptFM);
    ConvX1Opt16(o.DefEmuOptX1, n.DefEmuOptX1, romeoUse);
    return n;
}

Converted ConvertCfg15To16(QByteArrayView file, bool romeoUse)
{
    // The header must say 0.15; otherwise CheckHeader's text becomes the refusal.
    if (auto refusal = CheckHeader(file, kCfgFileName, VersionHeader(kCfgFileName, kOld), kOld))
        return Converted::refused(*refusal);
    CfgRec15 old;
    ClearCfg15(old);
    // The file's bytes are laid over a cleared 0.15 record before conversion.
    RecordFromBytes(old, file);
    return Converted::config(RecordToBytes(ConvCfg16(old, romeoUse)), kOld, file.size(), qsizetype(CfgRec15::kSize));
}

namespace {

// Shared by all three list kinds. It checks the header under the kind's file name, skips the
// 24-byte header, and builds each new record from the title fields, three texts and a fresh
// factory block, to which the step then applies the old options. The record step itself never
// refuses.
template <class Old, class New, class Step>
Converted convertList(u8 kind, QByteArrayView file, const typename New::OptRec& factory, Step&& step)
{
    const QString name = ListFileName(kind);
    if (auto refusal = CheckHeader(file, name, VersionHeader(name, kOld), kOld))
        return Converted::refused(*refusal);
    QByteArray out = VersionHeader(name, kNew);
    const auto refusal = ConvertRecords<Old, New>(file.sliced(24), out, [&](int, const Old& o, New& n) {
        CarryTitleFields(o, n);
        CarryText(o.Column1, n.Column1);
        CarryText(o.Column2, n.Column2);
        CarryText(o.SaleDate, n.SaleDate);
        // The factory block goes in before the step, so anything the step leaves alone keeps its
        // factory value.
        n.EmuOpt = factory;
        step(o.EmuOpt, n.EmuOpt);
        return std::optional<QString>();
    });
    if (refusal)
        return Converted::refused(*refusal);
    return Converted::list(out, kOld, file.size() - 24, qsizetype(Old::kSize));
}

} // namespace

Converted ConvertList15To16(u8 kind, QByteArrayView file, const ListOptions16& options)
{
    // Every title starts from the factory option record of its family.
    CfgRec factory;
    // The factory record is built once per call; only its block for the chosen kind is used.
    SetFactoryCfg(factory);
    switch (kind) {
    case 0:
        // The options' Q88 and J80 parts are laid in first, and then the old block is converted
        // over the rest.
        return convertList<LstRec15, LstRec>(kind, file, factory.DefEmuOpt88,
                                             [&](const EmuOpt88Rec15& o, EmuOpt88Rec& n) {
                                                 CopyNewEmuOpt88(options.convOpt88, n);
                                                 Conv88Opt16(o, n);
                                             });
    case 1:
        // The added Xm7 elements come from the options, and then the old block fills elements 0 to
        // 37 and 46.
        return convertList<LfmRec15, LfmRec>(kind, file, factory.DefEmuOptFM,
                                             [&](const EmuOptFMRec15& o, EmuOptFMRec& n) {
                                                 CopyXm7AddOpt(options.convOptFM, n);
                                                 ConvFMOpt16(o, n);
                                             });
    default:
        // Any kind other than 0 or 1 is treated as an X1 list.
        return convertList<Lx1Rec15, Lx1Rec>(kind, file, factory.DefEmuOptX1,
                                             [&](const EmuOptX1Rec15& o, EmuOptX1Rec& n) {
                                                 ConvX1Opt16(o, n, options.romeoUse);
                                             });
    }
}
