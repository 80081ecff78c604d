// From version 0.12 to 0.15 (PIVRAN01): the factory configuration of 0.15,
// the PC-88 option block, the stored paths, the configuration and the PC-88
// title list.
#pragma once

#include "converters/convcommon.h"

// The 0.15 factory configuration.
void InitCfg15(CfgRec15& cfg);

// Writes the 0.12 block over a block that holds the 0.15 factory values. A
// value that its 0.15 byte cannot hold (a byte-bound P88SR argument outside 0
// to 255, an M88 volume above 98) is refused: the refusal names the field.
std::optional<QString> Conv88Opt15(const EmuOpt88Rec12& src, EmuOpt88Rec15& dst);

// Takes the stored path apart at its last backslash (never the second byte of
// a double-byte character): returns the file name and leaves the directory in
// `path`. Without a backslash returns the whole trimmed path.
QByteArray SplitFileNameConv(QByteArray& path);

// One of the two path options of the window: 0 every path becomes its file
// name, 1 only paths directly in `dir`, 2 every path stays whole.
struct PathOption {
    int index = 0;
    QString dir; // the text of the option's directory box, as it stands
};
// The 0.15 form of one stored path.
QByteArray ConvPath15(QByteArrayView stored, const PathOption& option);

Converted ConvertCfg12To15(QByteArrayView file);
Converted ConvertLst12To15(QByteArrayView file, const PathOption& jitu, const PathOption& scr);
