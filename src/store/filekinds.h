// File kinds by extension, machine names and the P88SR switch tables.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

enum FileKind : int { FileKindPC88 = 0, FileKindFM7 = 1, FileKindX1 = 2, FileKindArc = 3, FileKindScr = 4, FileKindMan = 5 };

// ExtTable[kind][row], rows 1 to 20 (row 0 unused).
extern std::array<std::array<QString, 21>, 6> ExtTable;
extern std::array<QString, 3> HardWareName;
extern std::array<QString, 44> P88srSwName;
extern std::array<uint8_t, 15> P88srArgSw;
extern QString HelpFile;

void InitTable();
bool IsImageExt(const QString& ext);
bool IsManualExt(const QString& ext);
bool IsArcExt(const QString& ext);
bool IsEmuImageExt(const int16_t& emuNo, const QString& ext);
