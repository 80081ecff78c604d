// From version 0.15 to 0.16 (PIVRAN02): the three option records, the
// converter's own option blocks, the configuration and the three title lists.
#pragma once

#include "converters/convcommon.h"

// ---- option records

// The PC-88 fields that 0.15 and 0.16 share (same names, same element
// counts), copied from a record of one version to the other.
template <class From, class To>
void CopyShared88(const From& o, To& n)
{
    n.DefEmuRun = o.DefEmuRun;
    n.P88srSw = o.P88srSw;
    n.P88srByte = o.P88srByte;
    n.P88srLong = o.P88srLong;
    n.P88srJoyKey = o.P88srJoyKey;
    n.M88Val = o.M88Val;
    n.M88Flags = o.M88Flags;
    n.M88Flag2 = o.M88Flag2;
    n.M88Switch = o.M88Switch;
    n.M88Module = o.M88Module;
    n.M88PcgVol = o.M88PcgVol;
    n.Pc8Val = o.Pc8Val;
    n.Pc8Vol = o.Pc8Vol;
    n.X88Val = o.X88Val;
}

// Each record converter writes what 0.15 has (and the two values it derives)
// over a record the caller filled beforehand.
void Conv88Opt16(const EmuOpt88Rec15& old, EmuOpt88Rec& rec);
void ConvFMOpt16(const EmuOptFMRec15& old, EmuOptFMRec& rec);
// `romeoUse`: "WinX1: ROMEOを使用する" is chosen in the converter's window.
void ConvX1Opt16(const EmuOptX1Rec15& old, EmuOptX1Rec& rec, bool romeoUse);

// The XM7 options 38 to 48 except 46.
void CopyXm7AddOpt(const EmuOptFMRec& source, EmuOptFMRec& target);
// The QUASI88 and j80 fields.
void CopyNewEmuOpt88(const EmuOpt88Rec& source, EmuOpt88Rec& target);
// The converter's own PC-88 block: the factory values, no default emulator.
void InitDef88Opt(EmuOpt88Rec& block);
// The converter's own FM-7 block: zeros, with options 41, 45 and 48 on.
void InitXm7AddOpt(EmuOptFMRec& block);

// ---- files
// TESSARO.CFG: the 0.15 record carried into the factory 0.16 record. The
// converter's own blocks are not used; the ROMEO choice is.
CfgRec ConvCfg16(const CfgRec15& old, bool romeoUse);
Converted ConvertCfg15To16(QByteArrayView file, bool romeoUse);

// What the user chose in the window for the converted titles.
struct ListOptions16 {
    EmuOpt88Rec convOpt88{};
    EmuOptFMRec convOptFM{};
    bool romeoUse = false;
};
// TESSARO.LST, .LFM or .LX1 (kind 0, 1, 2).
Converted ConvertList15To16(u8 kind, QByteArrayView file, const ListOptions16& options);

// The file names of the three lists and of the configuration.
QString ListFileName(u8 kind);
inline const QString kCfgFileName = QStringLiteral("TESSARO.CFG");
