// What the store's files have in common: the version header they begin with,
// and the title list files of the three machine families.
#pragma once

#include "store/records.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// "TESSARO.LST Version 0.16": a file's name, " Version " and the version of
// its layout. The 24 bytes a store file begins with (a name of 11 and a
// version of 4 characters); converters build those of former versions too.
QByteArray VersionHeader(const QString& fileName, const QString& version);

// The version of the title lists' layout.
inline constexpr const char* kLstVersion = "0.16";

// A family's title list: its file, the backup a shortened list is built in,
// and the length of its records.
struct ListFileDef {
    const char* name;
    const char* backup;
    int16_t recordLength;
};

// The title lists by family (HardWareKind 0-2).
inline constexpr ListFileDef kListFiles[3] = {
    {"TESSARO.LST", "TESSARO.LSB", int16_t(LstRec::kSize)},
    {"TESSARO.LFM", "TESSARO.LFB", int16_t(LfmRec::kSize)},
    {"TESSARO.LX1", "TESSARO.LXB", int16_t(Lx1Rec::kSize)},
};
