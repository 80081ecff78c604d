/*
 * Drives the archiver libraries to pack a folder into, or unpack from, an LZH, ZIP or CAB archive.
 * The public functions pick the kind and library, while arc() and melt() build the command line
 * and the failure message. callEntry() then encodes the line as CP932 and calls the library entry,
 * or an installed hook in its place. A failed call shows a stop message box and yields -1;
 * otherwise the entry's own result comes back. The clash functions turn plat::unpackClashes
 * results into message text.
 */
#include "launch/arcwrap.h"

#include "platform/text.h"
#include "platform/ui.h"
#include "store/pathtext.h"

#include <exception>
#include <vector>

namespace {

ArcEntryHook& entryHook()
{
    // A function-local static holds the hook from its first use. While it tests false, the
    // libraries are called directly.
    static ArcEntryHook hook;
    return hook;
}

QString quoted(const QString& text) { return u'"' + text + u'"'; }

QString kindTitle(ArcKind kind)
{
    switch (kind) {
    case ArcKind::Lzh:
        return QStringLiteral("LZH");
    case ArcKind::Zip:
        return QStringLiteral("ZIP");
    case ArcKind::Cab:
        return QStringLiteral("CAB");
    }
    return QString();
}

// Calls the entry with the command line in Shift-JIS and a 1024-byte buffer.
// -1 with the critical message when the entry cannot be called.
int callEntry(plat::ArchiverLib lib, void* hwnd, const QString& cmdLine, const QString& failText,
              const QString& failTitle)
{
    auto failed = [&] {
        plat::ui().msgBox(failText, plat::MB_OK | plat::MB_ICONSTOP, failTitle);
        return -1;
    };
    // Each failure path shows the same message and returns -1: an unavailable library, a line with
    // a character that has no CP932 form, or a thrown exception.
    if (!plat::archiverAvailable(lib))
        return failed();
    const auto bytes = plat::toCp932(cmdLine);
    if (!bytes)
        return failed();
    std::vector<char> output(1024, '\0');
    try {
        // An installed hook takes the place of every library and receives the encoded line and the
        // same 1024-byte output buffer.
        if (const ArcEntryHook& hook = entryHook())
            return hook(lib, hwnd, *bytes, output.data(), uint32_t(output.size()));
        switch (lib) {
        case plat::ArchiverLib::Unlha:
            return plat::Unlha(hwnd, bytes->constData(), output.data(), uint32_t(output.size()));
        case plat::ArchiverLib::Zip:
            return plat::Zip(hwnd, bytes->constData(), output.data(), uint32_t(output.size()));
        case plat::ArchiverLib::UnZip:
            return plat::UnZip(hwnd, bytes->constData(), output.data(), uint32_t(output.size()));
        case plat::ArchiverLib::Cab:
            return plat::Cab(hwnd, bytes->constData(), output.data(), uint32_t(output.size()));
        }
    } catch (const std::exception&) {
    }
    // Also reached when lib matches none of the four cases, since the switch then returns nothing.
    return failed();
}

int arc(ArcKind kind, plat::ArchiverLib lib, void* hwnd, const QString& archive, const QString& dir,
        int16_t showProgress)
{
    // A nonzero showProgress counts as true, and the failure text begins with the kind's title.
    return callEntry(lib, hwnd, ArcCommandLine(kind, archive, dir, showProgress != 0),
                     kindTitle(kind) + QStringLiteral("圧縮に失敗しました。"), QStringLiteral("圧縮エラー"));
}

int melt(ArcKind kind, plat::ArchiverLib lib, void* hwnd, const QString& archive, const QString& dir,
         const QString& name, int16_t overwrite, int16_t showProgress)
{
    return callEntry(lib, hwnd, MeltCommandLine(kind, archive, dir, name, overwrite != 0, showProgress != 0),
                     kindTitle(kind) + QStringLiteral("解凍に失敗しました。"), QStringLiteral("解凍エラー"));
}

} // namespace

QString ArcCommandLine(ArcKind kind, const QString& archive, const QString& dir, bool showProgress)
{
    switch (kind) {
    case ArcKind::Lzh:
        // Example: LZH, archive C:\a.lzh, folder C:\d, no progress gives the line a "C:\a.lzh"
        // "C:\d\*.*" -n.
        return QStringLiteral("a ") + quoted(archive) + u' ' + quoted(dir + QStringLiteral("\\*.*"))
               + (showProgress ? QString() : QStringLiteral(" -n"));
    case ArcKind::Zip:
        return (showProgress ? QStringLiteral("-j ") : QStringLiteral("-j -q ")) + quoted(archive) + u' '
               + quoted(dir + QStringLiteral("\\*.*"));
    case ArcKind::Cab:
        // CAB names the folder with a trailing backslash and gives the mask apart: -a -i "x.cab"
        // "C:\d\" *.*.
        return (showProgress ? QStringLiteral("-a ") : QStringLiteral("-a -i ")) + quoted(archive) + u' '
               + quoted(dir + u'\\') + QStringLiteral(" *.*");
    }
    return QString();
}

QString MeltCommandLine(ArcKind kind, const QString& archive, const QString& dir, const QString& name, bool overwrite,
                        bool showProgress)
{
    const QString where = quoted(archive) + u' ' + quoted(dir + u'\\');
    switch (kind) {
    case ArcKind::Lzh:
        // A name is quoted as given, then -n and -y follow. With name foo, overwrite on and no
        // progress, the line ends in "C:\d\" "foo" -n -y.
        return QStringLiteral("e ") + where + (name.isEmpty() ? QString() : u' ' + quoted(name))
               + (showProgress ? QString() : QStringLiteral(" -n")) + (overwrite ? QStringLiteral(" -y") : QString());
    case ArcKind::Zip:
        // ZIP and CAB put their options before the paths and match a name with a leading asterisk,
        // as "*foo". ZIP turns progress off with --i.
        return QStringLiteral("-x ") + (overwrite ? QStringLiteral("-o ") : QString())
               + (showProgress ? QString() : QStringLiteral("--i ")) + where
               + (name.isEmpty() ? QString() : u' ' + quoted(u'*' + name));
    case ArcKind::Cab:
        // With no name, CAB extracts every member through the *.* mask, while ZIP passes no mask
        // at all.
        return QStringLiteral("-x ") + (overwrite ? QStringLiteral("-o ") : QString())
               + (showProgress ? QString() : QStringLiteral("-i ")) + where
               + (name.isEmpty() ? QStringLiteral(" *.*") : u' ' + quoted(u'*' + name));
    }
    return QString();
}

int ArcLzh(void* hwnd, const QString& archive, const QString& dir, int16_t showProgress)
{
    return arc(ArcKind::Lzh, plat::ArchiverLib::Unlha, hwnd, archive, dir, showProgress);
}

int ArcZip(void* hwnd, const QString& archive, const QString& dir, int16_t showProgress)
{
    return arc(ArcKind::Zip, plat::ArchiverLib::Zip, hwnd, archive, dir, showProgress);
}

int ArcCab(void* hwnd, const QString& archive, const QString& dir, int16_t showProgress)
{
    return arc(ArcKind::Cab, plat::ArchiverLib::Cab, hwnd, archive, dir, showProgress);
}

int MeltLzh(void* hwnd, const QString& archive, const QString& dir, const QString& name, int16_t overwrite,
            int16_t showProgress)
{
    return melt(ArcKind::Lzh, plat::ArchiverLib::Unlha, hwnd, archive, dir, name, overwrite, showProgress);
}

int MeltZip(void* hwnd, const QString& archive, const QString& dir, const QString& name, int16_t overwrite,
            int16_t showProgress)
{
    // Extraction from ZIP goes through the UnZip library; packing in ArcZip goes through the Zip
    // library.
    return melt(ArcKind::Zip, plat::ArchiverLib::UnZip, hwnd, archive, dir, name, overwrite, showProgress);
}

int MeltCab(void* hwnd, const QString& archive, const QString& dir, const QString& name, int16_t overwrite,
            int16_t showProgress)
{
    return melt(ArcKind::Cab, plat::ArchiverLib::Cab, hwnd, archive, dir, name, overwrite, showProgress);
}

int ArcByExt(void* hwnd, const QString& archive, const QString& dir, int16_t showProgress)
{
    // Only the exact extensions LZH, ZIP and CAB are handled; any other returns -1 without a
    // message box.
    const QString ext = GetExt(archive);
    if (ext == u"LZH")
        return ArcLzh(hwnd, archive, dir, showProgress);
    if (ext == u"ZIP")
        return ArcZip(hwnd, archive, dir, showProgress);
    if (ext == u"CAB")
        return ArcCab(hwnd, archive, dir, showProgress);
    return -1;
}

int MeltByExt(void* hwnd, const QString& archive, const QString& dir, const QString& name, int16_t overwrite,
              int16_t showProgress)
{
    const QString ext = GetExt(archive);
    if (ext == u"LZH")
        return MeltLzh(hwnd, archive, dir, name, overwrite, showProgress);
    if (ext == u"ZIP")
        return MeltZip(hwnd, archive, dir, name, overwrite, showProgress);
    if (ext == u"CAB")
        return MeltCab(hwnd, archive, dir, name, overwrite, showProgress);
    return -1;
}

QStringList ClashNames(const std::vector<plat::MemberClash>& clashes)
{
    QStringList out;
    for (const plat::MemberClash& c : clashes) {
        QStringList members;
        for (const QString& member : c.members)
            members << QString(member).replace(u'/', u'\\');
        out << c.file + QStringLiteral(": ") + members.join(QStringLiteral("、"));
    }
    return out;
}

QString ClashLines(const std::vector<plat::MemberClash>& clashes)
{
    QString text;
    for (const QString& line : ClashNames(clashes))
        text += QStringLiteral("    ") + line + QStringLiteral("\r\n");
    return text;
}

QString MeltClashText(const QString& archive, const QString& name)
{
    const std::vector<plat::MemberClash> clashes = plat::unpackClashes(archive, name);
    // An empty string means no clashes were found.
    if (clashes.empty())
        return QString();
    return QStringLiteral("%1 には解凍すると同じ名前になる中身の違うファイルが入っているため、どれを使うか決められません。"
                          "何も解凍していません。\r\n")
               .arg(archive)
           + ClashLines(clashes);
}

// Replaces the hook for every later call; a hook that tests false restores the library calls.
void SetArcEntryHook(ArcEntryHook hook) { entryHook() = std::move(hook); }
