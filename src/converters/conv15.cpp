/*
 * Brings 0.12 files to 0.15. InitCfg15 builds the 0.15 factory configuration; it takes its PC-88
 * block and most of the FM key map from the 0.16 factory defaults. ConvertCfg12To15 starts from
 * that factory record and copies the 0.12 fields over it through member-pointer tables.
 * ConvertLst12To15 uses the factory PC-88 block as every title's starting options and rewrites its
 * two stored paths under the window's path options. Conv88Opt15 checks every value before it
 * writes anything, so a refused block leaves its target untouched, and its message becomes the
 * whole file's refusal.
 */
#include "converters/conv15.h"

#include "converters/conv16.h"
#include "platform/text.h"
#include "store/emuoptdefaults.h"

namespace {

const QString kOld = QStringLiteral("0.12");
const QString kNew = QStringLiteral("0.15");
const QString kLstName = QStringLiteral("TESSARO.LST");

// Writes each (index, value) pair into the array, cast to its element type. Elements not listed
// keep whatever they held, which is zero after ClearCfg15.
template <class A>
void put(A& arr, std::initializer_list<std::pair<int, int>> pairs)
{
    for (const auto& [i, v] : pairs)
        arr[size_t(i)] = static_cast<typename A::value_type>(v);
}

// Sets only the listed elements; it relies on InitCfg15 having cleared the record first.
void setFactoryFM15(EmuOptFMRec15& r)
{
    put(r.Xm7Val, {{0, 3}, {1, 1}, {2, 1}, {3, 4}, {4, 1}, {7, 1}, {10, 112}, {11, 113}, {12, 114}, {13, 115},
                   {14, 0}, {15, 116}, {16, 117}, {17, 2}, {20, 112}, {21, 113}, {22, 114}, {23, 115}, {24, 0},
                   {25, 116}, {26, 117}, {29, 1}, {30, 1}, {31, 1}, {32, 1}});
    put(r.Xm7Int, {{0, 1752}, {1, 1459}, {2, 1920}, {3, 80}, {4, 1200}});
    // The key map of 0.16 but for PF10, which 0.15 puts on F11.
    EmuOptFMRec current;
    // The 0.16 factory key map is built in a scratch record and copied over whole.
    SetFactoryEmuOptFM(current);
    r.Xm7Key = current.Xm7Key;
    // PF10 gets 87 (0x57), the value that ConvFMOpt16 later moves back to 0x44.
    r.Xm7Key[102] = 87;
    put(r.Em7Val, {{0, 1}, {3, 240}, {4, 30}, {5, 20}});
    put(r.Em7Int, {{0, 203}});
}

void setFactoryX115(EmuOptX1Rec15& r)
{
    put(r.X1rVal, {{0, 1}, {2, 1}});
    put(r.X1rLong, {{0, 250}});
    put(r.X1emuVal, {{1, 1}, {5, 2}});
    // The text field holds the one character "0".
    r.X1emuD.setBytes("0");
    put(r.XmilVal, {{0, 1}, {2, 2}, {3, 4}, {4, 1}, {6, 1}, {7, 60}, {8, 20}, {9, 60}, {13, 2}, {14, 1}, {16, 1},
                    {18, 80}});
    put(r.XmilInt, {{0, 1000}});
    put(r.XmilCbx4, {{0, 1}});
    put(r.WinX1Val, {{0, 1}, {1, 12}, {2, 10}, {3, 2}, {4, 50}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {10, 1}, {12, 1},
                     {13, 2}, {14, 3}, {16, 1}, {17, 2}, {18, 3}});
}

} // namespace

void InitCfg15(CfgRec15& c)
{
    // The record is cleared first, so every element that is not set below is zero.
    ClearCfg15(c);
    c.Version.setBytes(VersionHeader(kCfgFileName, kNew));
    c.FreeColName1.setBytes("Free Col1");
    c.FreeColName2.setBytes("Free Col2");
    c.WinSendWait = 750;
    c.ColWidth = {4499.71f, 1349.85f, 2300.03f, 1349.85f, 1349.85f, 1349.85f};
    // Each filter kind numbers its slots from 1. For example, kind 1 gets 1 to 6 and kind 3 gets 1
    // to 4; slots past a kind's count stay 0.
    const int rows[5] = {5, 6, 5, 4, 4};
    for (int kind = 0; kind < 5; ++kind)
        for (int slot = 0; slot < rows[kind]; ++slot)
            c.filterOrder(kind, slot) = u8(slot + 1);
    // The PC-88 factory values of 0.15 are those of 0.16, element for element.
    EmuOpt88Rec current = ClearedRecord<EmuOpt88Rec>();
    // The factory block is laid over a cleared record, only the shared fields go into the 0.15
    // block, and DefEmuRun is reset to 0 afterwards.
    SetFactoryEmuOpt88(current);
    CopyShared88(current, c.DefEmuOpt88);
    c.DefEmuOpt88.DefEmuRun = 0;
    setFactoryFM15(c.DefEmuOptFM);
    setFactoryX115(c.DefEmuOptX1);
}

std::optional<QString> Conv88Opt15(const EmuOpt88Rec12& s, EmuOpt88Rec15& d)
{
    // Every value must fit before anything is written.
    static constexpr struct {
        int arg;
        int slot;
    } kByteArgs[] = {{0, 0}, {1, 1}, {7, 3}, {8, 4}};
    // Arguments 0, 1, 7 and 8 end up in bytes, so each must lie in 0 to 255. For example,
    // P88srArg(7) = 300 is refused with a message that names it.
    for (const auto& a : kByteArgs) {
        const i32 v = s.P88srArg[size_t(a.arg)];
        if (v < 0 || v > 255)
            return QStringLiteral("P88SRの引数(P88srArg(%1) = %2)").arg(a.arg).arg(v);
    }
    // The volume formula below maps 98 to (98·25+100)/10 = 255, the largest value a byte holds; 99
    // would give 257.
    if (s.M88Val[5] > 98)
        return QStringLiteral("M88の値(M88Val(5) = %1)").arg(s.M88Val[5]);

    d.DefEmuRun = s.DefEmuRun;
    // All 38 switches are copied first; 17, 29 and 31 are then rewritten.
    for (int i = 0; i < 38; ++i)
        d.P88srSw[size_t(i)] = s.P88srSw[size_t(i)];
    // Switches 17, 29 and 31 held their argument; now they are on/off with
    // the argument beside them.
    const u8 v17 = s.P88srSw[17];
    // Any nonzero value turns switch 17 on. Its byte takes the old value, except 0 and 3, which
    // give 0. For example, 5 gives switch 1 and byte 5, while 3 gives switch 1 and byte 0.
    d.P88srSw[17] = v17 != 0 ? 1 : 0;
    d.P88srByte[2] = (v17 == 0 || v17 == 3) ? 0 : v17;
    static constexpr struct {
        int sw;
        int slot;
    } kArgSwitches[] = {{29, 5}, {31, 6}};
    // Switches 29 and 31 are on when nonzero, and their byte takes the old value, or 1 when the
    // switch was 0.
    for (const auto& a : kArgSwitches) {
        const u8 v = s.P88srSw[size_t(a.sw)];
        d.P88srSw[size_t(a.sw)] = v != 0 ? 1 : 0;
        d.P88srByte[size_t(a.slot)] = v != 0 ? v : 1;
    }
    // Safe to narrow here, because the loop above has already checked each of these arguments.
    for (const auto& a : kByteArgs)
        d.P88srByte[size_t(a.slot)] = u8(s.P88srArg[size_t(a.arg)]);
    static constexpr struct {
        int arg;
        int slot;
    } kLongArgs[] = {{2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {9, 5}, {10, 6}};
    // The remaining arguments keep their full width. For example, argument 9 goes to long slot 5.
    for (const auto& a : kLongArgs)
        d.P88srLong[size_t(a.slot)] = s.P88srArg[size_t(a.arg)];
    d.P88srJoyKey = s.P88srJoyKey;
    // Elements 0 to 20 are copied; element 5 is rescaled just below.
    for (int i = 0; i <= 20; ++i)
        d.M88Val[size_t(i)] = s.M88Val[size_t(i)];
    // The volume scale changed; computed in single precision as before.
    const float volume = (float(s.M88Val[5]) * 25.0f + 100.0f) / 10.0f;
    d.M88Val[5] = u8(int(volume));
    // Only these leading parts are copied; the rest of each array keeps the factory values the
    // caller laid in.
    std::copy_n(s.M88Flags.begin(), 31, d.M88Flags.begin());
    std::copy_n(s.M88Flag2.begin(), 9, d.M88Flag2.begin());
    d.M88Switch = s.M88Switch;
    std::copy_n(s.M88Module.begin(), 4, d.M88Module.begin());
    d.Pc8Val = s.Pc8Val;
    d.Pc8Vol = s.Pc8Vol;
    std::copy_n(s.X88Val.begin(), 13, d.X88Val.begin());
    return std::nullopt;
}

QByteArray SplitFileNameConv(QByteArray& path)
{
    // The path is trimmed in place, so the caller's variable holds the trimmed text even when
    // there is no backslash.
    path = TrimmedBytes(path).toByteArray();
    const qsizetype sep = plat::cp932LastIndexOf(path, '\\');
    // With no separator, both the return value and path hold the whole trimmed text.
    if (sep < 0)
        return path;
    const QByteArray name = path.mid(sep + 1);
    // The backslash and the name are dropped. For example, "C:\GAMES\A.D88" returns "A.D88" and
    // leaves "C:\GAMES".
    path.truncate(sep);
    return name;
}

QByteArray ConvPath15(QByteArrayView stored, const PathOption& option)
{
    const QByteArray whole = TrimmedBytes(stored).toByteArray();
    QByteArray dir = whole;
    const QByteArray name = SplitFileNameConv(dir);
    // With option 1 and a non-blank directory box, only a path whose directory equals the box
    // (case-insensitive, after CP932 decoding) is cut to its name. Option 1 with a blank box, and
    // option 2, keep the whole path.
    if (option.index == 1 && !plat::trimBlanks(option.dir).isEmpty())
        return plat::fromCp932(dir).toUpper() == option.dir.toUpper() ? name : whole;
    return option.index == 0 ? name : whole;
}

Converted ConvertCfg12To15(QByteArrayView file)
{
    // The header must say 0.12; otherwise CheckHeader's text becomes the refusal.
    if (auto refusal = CheckHeader(file, kCfgFileName, VersionHeader(kCfgFileName, kOld), kOld))
        return Converted::refused(*refusal);
    CfgRec12 o;
    ClearCfg12(o);
    RecordFromBytes(o, file);
    CfgRec15 n;
    // The target starts from the 0.15 factory values, so fields that 0.12 lacks keep them.
    InitCfg15(n);

    static constexpr struct {
        u8 CfgPart010::*from;
        u8 CfgRec15::*to;
    } kBaseBytes[] = {
        {&CfgPart010::P88srUse, &CfgRec15::P88srUse},       {&CfgPart010::M88Use, &CfgRec15::M88Use},
        {&CfgPart010::OldFlag8, &CfgRec15::OldFlag8},       {&CfgPart010::PC88WinUse, &CfgRec15::PC88WinUse},
        {&CfgPart010::X88kUse, &CfgRec15::X88kUse},         {&CfgPart010::P88srCfgChk, &CfgRec15::P88srCfgChk},
        {&CfgPart010::M88CfgChk, &CfgRec15::M88CfgChk},     {&CfgPart010::Pc8CfgChk, &CfgRec15::Pc8CfgChk},
        {&CfgPart010::X88CfgChk, &CfgRec15::X88CfgChk},     {&CfgPart010::FmPanUse, &CfgRec15::FmPanUse},
        {&CfgPart010::ParUse, &CfgRec15::ParUse},           {&CfgPart010::ScrComView, &CfgRec15::ScrComView},
    };
    // Each row copies one byte of the 0.12 base part to the 0.15 field with the same name.
    for (const auto& b : kBaseBytes)
        n.*b.to = o.Base.*b.from;
    static constexpr struct {
        u8 CfgPart012::*from;
        u8 CfgRec15::*to;
    } kPart12Bytes[] = {
        {&CfgPart012::DblClickProc, &CfgRec15::DblClickProc}, {&CfgPart012::TxtIn, &CfgRec15::TxtIn},
        {&CfgPart012::TxtInConv, &CfgRec15::TxtInConv},       {&CfgPart012::ArcSerch, &CfgRec15::ArcSerch},
        {&CfgPart012::ReArcCheck, &CfgRec15::ReArcCheck},     {&CfgPart012::TaskIn, &CfgRec15::TaskIn},
        {&CfgPart012::ScrAutoRead, &CfgRec15::ScrAutoRead},
    };
    // The bytes that 0.12 added in its own part are carried the same way.
    for (const auto& b : kPart12Bytes)
        n.*b.to = o.Ext12.*b.from;
    static constexpr struct {
        Text128 CfgPart010::*from;
        Text128 CfgRec15::*to;
    } kBaseTexts[] = {
        {&CfgPart010::SnapDir88, &CfgRec15::SnapDir88},   {&CfgPart010::PatSaveDir88, &CfgRec15::PatSaveDir88},
        {&CfgPart010::P88srDir, &CfgRec15::P88srDir},     {&CfgPart010::M88Dir, &CfgRec15::M88Dir},
        {&CfgPart010::PC88WinDir, &CfgRec15::PC88WinDir}, {&CfgPart010::X88kDir, &CfgRec15::X88kDir},
        {&CfgPart010::P88SaveDir, &CfgRec15::P88SaveDir}, {&CfgPart010::M88SaveDir, &CfgRec15::M88SaveDir},
        {&CfgPart010::FmPanFile, &CfgRec15::FmPanFile},
    };
    // The texts are carried with CarryText into their 0.15 fields.
    for (const auto& t : kBaseTexts)
        CarryText(o.Base.*t.from, n.*t.to);
    CarryText(o.Ext11.ImageDir88, n.ImageDir88);

    // The option block is converted last. A value it cannot hold refuses the whole configuration,
    // and no bytes are returned.
    if (auto bad = Conv88Opt15(o.DefEmuOpt88, n.DefEmuOpt88))
        return Converted::refused(QStringLiteral("TESSARO.CFGのPC-88既定オプションの") + *bad
                                  + QStringLiteral("はVersion 0.15の形式に収まりません。\r\nコンバートしません。"));
    // The source version, file size and 0.12 record size go into the result.
    return Converted::config(RecordToBytes(n), kOld, file.size(), qsizetype(CfgRec12::kSize));
}

Converted ConvertLst12To15(QByteArrayView file, const PathOption& jitu, const PathOption& scr)
{
    if (auto refusal = CheckHeader(file, kLstName, VersionHeader(kLstName, kOld), kOld))
        return Converted::refused(*refusal);
    // Every title starts from the factory block, not from the user's defaults.
    CfgRec15 factory;
    // The factory record is built once per call and shared by every record.
    InitCfg15(factory);
    QByteArray out = VersionHeader(kLstName, kNew);
    const auto refusal = ConvertRecords<LstRec12, LstRec15>(
        file.sliced(24), out, [&](int index, const LstRec12& o, LstRec15& n) -> std::optional<QString> {
            CarryTitleFields(o, n);
            // Each path is rewritten under its own window option.
            PutBytes(n.JituFile, ConvPath15(TrimmedBytes(o.JituFile), jitu));
            PutBytes(n.ScrFile, ConvPath15(TrimmedBytes(o.ScrFile), scr));
            // The block is reset to the factory values before the conversion writes over them.
            n.EmuOpt = factory.DefEmuOpt88;
            if (auto bad = Conv88Opt15(o.EmuOpt88, n.EmuOpt))
                return QStringLiteral("TESSARO.LSTの") + TitleForMessage(index, TrimmedBytes(o.Title))
                       + QStringLiteral("のオプションの") + *bad
                       + QStringLiteral("はVersion 0.15の形式に収まりません。\r\nコンバートしません。");
            return std::nullopt;
        });
    // A record that refuses makes the whole list refused with that record's message.
    if (refusal)
        return Converted::refused(*refusal);
    return Converted::list(out, kOld, file.size() - 24, qsizetype(LstRec12::kSize));
}
