/*
 * Builds the type lists of the file-open dialog and runs it. FileDlgFilters picks a list by dialog
 * kind. File kinds 0-5 go through kindFilters, which walks FilterOrderRows (the user's order from
 * Cfg) over ExtTable. Emulator programs come from the emulator table, and the special files from
 * kFixedFilters. OpenFileDlg hands the list to the platform picker and cuts the chosen path at its
 * last backslash according to the mode. ExtTable must be filled by InitTable first, or every
 * file-kind list comes out empty.
 */
#include "store/filedlg.h"

#include "store/emulators.h"
#include "store/filekinds.h"
#include "store/variables.h"

namespace {

using plat::FileFilter;

// The image patterns an archive may hold, by machine family.
QString familyImagePatterns(u8 hardWare)
{
    // Each pattern begins with ";" so that it can be appended to the archive kind's combined
    // pattern. An unknown family gives "", which drops the archive row.
    switch (hardWare) {
    case HardWarePC88: return QStringLiteral(";*.D88;*.T88;*.CMT;*.N80");
    case HardWareFM7: return QStringLiteral(";*.D77;*.VFD;*.2D;*.T77;*.VTP");
    case HardWareX1: return QStringLiteral(";*.D88;*.2D;*.TAP");
    default: return QString();
    }
}

// A file kind's list in the user's order. Archives are offered together
// with the images of the family shown.
std::vector<FileFilter> kindFilters(int kind)
{
    std::vector<FileFilter> list;
    for (const int row : FilterOrderRows(kind)) {
        const QString& entry = ExtTable[size_t(kind)][size_t(row)];
        // An extension row becomes a description plus "*.EXT". A combined row of a machine kind is
        // both its own description and its pattern.
        if (!IsCombinedFilterRow(kind, row)) {
            list.push_back({FilterRowDescription(kind, row), QStringLiteral("*.") + entry});
        } else if (kind != FileKindArc) {
            list.push_back({entry, entry});
        } else {
            // Only the archive kind's combined row is widened. For PC88 it becomes
            // "*.LZH;*.ZIP;*.CAB;*.D88;*.T88;*.CMT;*.N80".
            const QString images = familyImagePatterns(CurHardWare);
            if (!images.isEmpty())
                list.push_back({entry + images, entry + images});
        }
    }
    return list;
}

struct FixedFilter {
    uint8_t kind;
    const char16_t* description;
    const char16_t* pattern;
};

// The special files.
constexpr FixedFilter kFixedFilters[] = {
    {DlgFmPan, u"PAN Set for PC8801 (FMPAN.D88)", u"FMPAN.D88"},
    {DlgJavaVM, u"Sun JavaVM (java.exe,javaw.exe)", u"java.exe;javaw.exe"},
    {DlgJ80Rom, u"j80 ROM File (*.ROM)", u"*.ROM"},
    {DlgJ80Font, u"j80 FONT File (*.FON)", u"*.FON"},
    {DlgJ80File, u"j80 CRT/KEY/PEN File (*.*)", u"*.*"},
};

} // namespace

std::vector<int> FilterOrderRows(int kind)
{
    std::vector<int> rows;
    // A kind outside 0-5 gets an empty list, and so does any kind whose slot 0 holds 0.
    if (kind < 0 || kind > FileKindMan)
        return rows;
    // There are 20 slots at index kind + 6 * slot, so the highest index read is 5 + 6 * 19 = 119,
    // inside the 120 bytes.
    for (int slot = 0; slot < 20; ++slot) {
        const int row = Cfg.filterOrder(kind, slot);
        // A number the table does not have ends the list like a 0.
        if (row == 0 || row > 20 || ExtTable[size_t(kind)][size_t(row)].isEmpty())
            break;
        rows.push_back(row);
    }
    return rows;
}

bool IsCombinedFilterRow(int kind, int row)
{
    // Extensions have at most 6 characters; the combined patterns are longer.
    return ExtTable[size_t(kind)][size_t(row)].size() > 6;
}

QString FilterRowDescription(int kind, int row)
{
    const QString& entry = ExtTable[size_t(kind)][size_t(row)];
    if (IsCombinedFilterRow(kind, row))
        return entry;
    return entry + QStringLiteral("ﾌｧｲﾙ (*.") + entry + u')';
}

std::vector<FileFilter> FileDlgFilters(uint8_t kind)
{
    if (kind <= FileKindMan)
        return kindFilters(kind);
    // Kinds 101-200 map to EmuNo 1-100. An unknown emulator falls through to kFixedFilters, which
    // has no kind in that range, so the result is an empty list.
    if (kind > DlgProgramBase && kind < DlgFmPan) {
        if (const Emulator* e = FindEmulator(kind - DlgProgramBase))
            return {{QString::fromUtf16(e->programEntry), QString::fromLatin1(e->program)}};
    }
    for (const FixedFilter& f : kFixedFilters)
        if (f.kind == kind)
            return {{QString::fromUtf16(f.description), QString::fromUtf16(f.pattern)}};
    return {};
}

QString OpenFileDlg(QObject* owner, uint8_t kind, uint8_t mode, const QString& initDir)
{
    const std::optional<QString> picked =
        plat::ui().pickOpenFile(owner, QStringLiteral("ファイルを選択して下さい。"), FileDlgFilters(kind), initDir);
    if (!picked || picked->isEmpty())
        return QString();
    const QString& path = *picked;
    // sep is -1 without a backslash. DlgDirOnly then gives "", and DlgFileName gives the whole
    // path, since mid(0) is the entire string.
    const qsizetype sep = path.lastIndexOf(u'\\');
    switch (mode) {
    case DlgFullPath: return path;
    case DlgDirOnly: return sep < 0 ? QString() : path.left(sep);
    case DlgFileName: return path.mid(sep + 1);
    default: return QString();
    }
}
