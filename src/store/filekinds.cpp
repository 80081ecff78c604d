/*
 * Fills and queries the extension tables. InitTable must run first, and after AppPath is set. For
 * each kind it writes the extensions from row 1 and the combined pattern in the row after them. It
 * also sets the machine names, the P88SR switch tables and the help path. IsImageExt, IsManualExt
 * and IsArcExt trim and upper-case the extension, then search rows 1 up to a limit. IsEmuImageExt
 * searches the emulator's own list instead, and it only upper-cases.
 */
#include "store/filekinds.h"

#include "platform/text.h"
#include "store/emulators.h"
#include "store/variables.h"

std::array<std::array<QString, 21>, 6> ExtTable;
std::array<QString, 3> HardWareName;
std::array<QString, 44> P88srSwName;
std::array<uint8_t, 15> P88srArgSw;
QString HelpFile;

namespace {
// A kind's extensions in row order; the filter text follows in the next row.
void fillKind(int kind, std::initializer_list<const char*> exts, const char* filter)
{
    auto& col = ExtTable[size_t(kind)];
    // Clearing first means rows left over from an earlier call cannot survive past a shorter list,
    // so the list always ends in empty rows.
    col.fill(QString());
    size_t row = 1;
    for (const char* e : exts)
        col[row++] = QString::fromLatin1(e);
    // For PC88, rows 1-4 hold D88, T88, CMT and N80, and row 5 holds the combined pattern.
    col[row] = QString::fromLatin1(filter);
}

bool inKind(int kind, int lastRow, const QString& ext)
{
    const QString e = plat::trimBlanks(ext).toUpper();
    for (int row = 1; row <= lastRow; ++row) {
        const QString& entry = ExtTable[size_t(kind)][size_t(row)];
        // The first empty row ends the search, so the limit only matters for kinds with more rows
        // than it.
        if (entry.isEmpty())
            return false;
        if (entry == e)
            return true;
    }
    return false;
}
} // namespace

void InitTable()
{
    fillKind(FileKindPC88, {"D88", "T88", "CMT", "N80"}, "*.LZH;*.ZIP;*.CAB;*.D88;*.T88;*.CMT;*.N80");
    fillKind(FileKindFM7, {"D77", "VFD", "2D", "T77", "VTP"}, "*.LZH;*.ZIP;*.CAB;*.D77;*.VFD;*.2D;*.T77;*.VTP");
    fillKind(FileKindX1, {"D88", "2D", "TAP"}, "*.LZH;*.ZIP;*.CAB;*.D88;*.2D;*.TAP");
    fillKind(FileKindArc, {"LZH", "ZIP", "CAB"}, "*.LZH;*.ZIP;*.CAB");
    fillKind(FileKindScr, {"PNG", "JPG", "BMP"}, "*.PNG;*.JPG;*.BMP");
    fillKind(FileKindMan, {"TXT", "PDF", "HTML", "HTM", "MHT", "CHM", "DOC", "XLS", "PNG", "JPG", "BMP"},
             "*.TXT;*.PDF;*.HTML;*.HTM;*.MHT;*.CHM;*.DOC;*.XLS;*.PNG;*.JPG;*.BMP");

    HardWareName = {QStringLiteral("PC88"), QStringLiteral("FM7"), QStringLiteral("X1")};

    // The table has 44 names, one per P88srSw element, and the last four are empty.
    const char* sw[44] = {"a", "b", "w",  "W", "c", "v0", "v1s", "v1", "4", "M", "S", "J", "d", "F", "FF",
                          "F0", "p", "f", "V", "s1", "s2", "o", "A", "l", "N", "T", "k", "P", "7", "n",
                          "t", "H", "m", "j", "E", "e", "G", "D", "i", "R9", "", "", "", ""};
    for (size_t i = 0; i < 44; ++i)
        P88srSwName[i] = QString::fromLatin1(sw[i]);
    P88srArgSw = {0, 1, 17, 18, 19, 29, 31, 38, 2, 3, 13, 14, 16, 21, 32};

    HelpFile = AppPath + QStringLiteral("\\TESSARO.HLP");
}

bool IsImageExt(const QString& ext)
{
    // The hardware number doubles as the file kind. Above HardWareX1, no extension counts as an
    // image.
    return CurHardWare <= HardWareX1 && inKind(CurHardWare, 19, ext);
}

bool IsManualExt(const QString& ext) { return inKind(FileKindMan, 19, ext); }

bool IsArcExt(const QString& ext) { return inKind(FileKindArc, 10, ext); }

bool IsEmuImageExt(const int16_t& emuNo, const QString& ext)
{
    const Emulator* emulator = FindEmulator(emuNo);
    // An unknown emulator number means no extension matches.
    if (!emulator)
        return false;
    const QString e = ext.toUpper();
    // Null entries in the emulator's list are skipped. The extension is not trimmed here, unlike
    // in inKind.
    for (const char* x : emulator->imageExts)
        if (x && e == QLatin1String(x))
            return true;
    return false;
}
