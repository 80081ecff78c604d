/*
 * Brings TESSARO.CFG and TESSARO.LST files of 0.10 and 0.11 to the 0.12 layout. The PC-88 option
 * block moves in two steps: a 0.10 block goes through Conv88Opt11 into a cleared 0.11 block, then
 * through Conv88Opt12. The configuration's version comes from its header. The list counts as 0.10
 * when it lacks the header; otherwise its header must say 0.11. Each converter returns a
 * Converted: either a refusal text, or the new bytes together with the source version, the source
 * payload size and the source record size.
 */
#include "converters/conv12.h"

namespace {

// The version written into every output header.
const QString kNew = QStringLiteral("0.12");
const QString kLstName = QStringLiteral("TESSARO.LST");
const QString kCfgName = QStringLiteral("TESSARO.CFG");

// The M88 sampling-rate choice 4 no longer exists; 3 is its successor.
u8 rate(u8 v) { return v == 4 ? 3 : v; }

} // namespace

// The block is copied field by field. The only value that changes is the sampling rate in
// M88Val[4], where 4 becomes 3.
void Conv88Opt11(const EmuOpt88Rec10& s, EmuOpt88Rec11& d)
{
    d.P88srSw = s.P88srSw;
    d.P88srArg = s.P88srArg;
    d.P88srJoyKey = s.P88srJoyKey;
    std::copy(s.M88Val.begin(), s.M88Val.end(), d.M88Val.begin());
    d.M88Val[4] = rate(d.M88Val[4]);
    d.M88Flags = s.M88Flags;
    std::copy(s.M88Flag2.begin(), s.M88Flag2.end(), d.M88Flag2.begin());
    d.M88Switch = s.M88Switch;
    d.Pc8Val = s.Pc8Val;
    d.Pc8Vol = s.Pc8Vol;
    d.X88Val = s.X88Val;
}

void Conv88Opt12(const EmuOpt88Rec11& s, EmuOpt88Rec12& d)
{
    // DefEmuRun is new in 0.12 and always starts at 0.
    d.DefEmuRun = 0;
    d.P88srSw = s.P88srSw;
    d.P88srArg = s.P88srArg;
    d.P88srJoyKey = s.P88srJoyKey;
    // Elements 23 and 24 are not carried.
    std::copy_n(s.M88Val.begin(), 23, d.M88Val.begin());
    // The rate is mapped again for 0.11 input. For a 0.10 block that Conv88Opt11 already mapped, 3
    // stays 3, so the second pass changes nothing.
    d.M88Val[4] = rate(d.M88Val[4]);
    d.M88Flags = s.M88Flags;
    // Flag 1 is forced on, whatever the source held.
    d.M88Flags[1] = 1;
    // Flag2 bits 6 to 15 are not carried.
    std::copy_n(s.M88Flag2.begin(), 6, d.M88Flag2.begin());
    d.M88Switch = s.M88Switch;
    d.Pc8Val = s.Pc8Val;
    d.Pc8Vol = s.Pc8Vol;
    d.X88Val = s.X88Val;
}

Converted ConvertCfgTo12(QByteArrayView file)
{
    // Only the versions "0.10" and "0.11" pass; anything else, including a missing header, is
    // refused.
    const QString version = HeaderVersion(file);
    const bool v10 = version == QStringLiteral("0.10");
    if (!v10 && version != QStringLiteral("0.11"))
        return Converted::refused(kCfgName + QStringLiteral("はVersion 0.10・0.11のファイルではなくなっています。\r\n"
                                                            "アップデートしません。"));
    // The source record size, which is reported to Converted::config next to the file size.
    const qsizetype size = v10 ? qsizetype(CfgRec10::kSize) : qsizetype(CfgRec11::kSize);

    // The target starts cleared and gets the 0.12 header, so any field that no branch writes stays
    // zero.
    CfgRec12 n;
    ClearCfg12(n);
    n.Version.setBytes(VersionHeader(kCfgName, kNew));
    if (v10) {
        CfgRec10 o;
        ClearCfg10(o);
        // The file's bytes are laid over a cleared 0.10 record.
        RecordFromBytes(o, file);
        n.Base = o.Base;
        // The order table that 0.11 introduced, with its factory rows.
        const int rows[3][5] = {{1, 2, 3, 4, 5}, {1, 2, 3, 0, 0}, {1, 2, 3, 4, 0}};
        // A 0.10 file has no order table, so the three factory rows are written in; cells left 0
        // in the rows mark unused slots.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 5; ++j)
                n.Ext11.orderTable(i, j) = u8(rows[i][j]);
        // The 0.10 block goes through a cleared 0.11 block on its way to 0.12.
        EmuOpt88Rec11 mid = ClearedRecord<EmuOpt88Rec11>();
        Conv88Opt11(o.DefEmuOpt88, mid);
        Conv88Opt12(mid, n.DefEmuOpt88);
    } else {
        CfgRec11 o;
        ClearCfg11(o);
        RecordFromBytes(o, file);
        n.Base = o.Base;
        // A 0.11 file already has the order table, and it is carried as it is.
        n.Ext11 = o.Ext11;
        Conv88Opt12(o.DefEmuOpt88, n.DefEmuOpt88);
    }
    // In both branches three cells are forced: row 0 slot 4 becomes 5, row 1 slot 2 becomes 3, row
    // 2 slot 3 becomes 4. These match the factory rows above, so for 0.10 they change nothing; for
    // 0.11 they overwrite the stored cells.
    n.Ext11.orderTable(0, 4) = 5;
    n.Ext11.orderTable(1, 2) = 3;
    n.Ext11.orderTable(2, 3) = 4;
    return Converted::config(RecordToBytes(n), version, file.size(), size);
}

bool IsHeaderlessList(QByteArrayView file)
{
    // The 20-byte prefix of the header, without the version. A file shorter than the prefix, an
    // empty one included, counts as headerless.
    const QByteArray start = VersionHeader(kLstName, QString()); // "TESSARO.LST Version "
    return !(file.size() >= start.size() && file.first(start.size()) == start);
}

Converted ConvertLstTo12(QByteArrayView file)
{
    QByteArray out = VersionHeader(kLstName, kNew);
    // This step never refuses a record; it always returns an empty optional.
    const auto carry = [](int, const auto& o, LstRec12& n) {
        CarryTitleFields(o, n);
        return std::optional<QString>();
    };
    if (IsHeaderlessList(file)) {
        const QString version = QStringLiteral("0.10");
        // With no header, 0.10 records start at byte 0, and the whole file size is reported as the
        // payload.
        ConvertRecords<LstRec10, LstRec12>(file, out, [&](int i, const LstRec10& o, LstRec12& n) {
            EmuOpt88Rec11 mid = ClearedRecord<EmuOpt88Rec11>();
            Conv88Opt11(o.EmuOpt88, mid);
            Conv88Opt12(mid, n.EmuOpt88);
            return carry(i, o, n);
        });
        return Converted::list(out, version, file.size(), qsizetype(LstRec10::kSize));
    }
    const QString version = HeaderVersion(file);
    if (version != QStringLiteral("0.11"))
        return Converted::refused(kLstName + QStringLiteral("はVersion 0.10・0.11のファイルではなくなっています。\r\n"
                                                            "アップデートしません。"));
    // The 24-byte 0.11 header is skipped, and the reported payload size leaves it out as well.
    ConvertRecords<LstRec11, LstRec12>(file.sliced(24), out, [&](int i, const LstRec11& o, LstRec12& n) {
        Conv88Opt12(o.EmuOpt88, n.EmuOpt88);
        return carry(i, o, n);
    });
    return Converted::list(out, version, file.size() - 24, qsizetype(LstRec11::kSize));
}
