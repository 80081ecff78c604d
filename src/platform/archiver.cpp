// The four archiver entries. libarchive reads all three formats; ZIP is
// written by libarchive, CAB by libgcab and LZH by our own writer (lzh.h).
//
// Member names:
//   reading  LZH and CAB: CP932 unless the archive marks a name as UTF-8 (CAB's
//            name-is-UTF attribute), in which case UTF-8; libarchive decodes
//            them (hdrcharset=CP932 while the thread runs in a UTF-8 locale).
//            ZIP: UTF-8 when the archive says so (flag bit 11, or Info-ZIP's
//            Unicode path field that matches the name). Otherwise the bytes
//            decide, as Info-ZIP on Linux writes UTF-8 without saying so:
//            CP932 when they are CP932 and no UTF-8, UTF-8 when they are UTF-8
//            and no CP932, and when they are both, UTF-8 only for an entry
//            "made by" Unix. The flags come from our own read of the central
//            directory, the name bytes from libarchive, which leaves unmarked
//            names undecoded. Every name ends up as UTF-8 text with "/" between
//            folders, and files are created with that name.
//   writing  ZIP: CP932 bytes without the UTF-8 flag, "made by" MS-DOS, as
//            Japanese Windows tools write them; when the archive's names
//            were UTF-8, or some name has no CP932 form, the whole archive is
//            written with UTF-8 names and the flag, so that the names stay
//            readable to the tools that made it and no name is lost. LZH: CP932 (a name without a CP932
//            form fails the packing).
//            CAB: libgcab writes UTF-8 with the name-is-UTF attribute for
//            names that are not plain ASCII (the cabinet format's own way) and
//            "\" between folders.
//
// Extraction writes regular files only, flattened to their base names, into
// the target directory; nothing is ever written through a link: each member is
// written to a scratch file in the target and renamed over its name when the
// whole archive has been read. An archive that turns out to be damaged leaves
// the target as it was. Unsafe members are skipped and make the status
// non-zero; the rest are extracted.
//
// The parts: this file holds the entries; archiver_cmdline.cpp the command
// lines, archiver_names.cpp the member names, archiver_extract.cpp the
// extraction and archiver_add.cpp the adding (archiver_internal.h is what
// they share).
#include "platform/archiver.h"

#include "platform/archiver_internal.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <cstring>

namespace plat {

using namespace archiver_detail;

namespace {

std::atomic<bool> g_available[4] = {true, true, true, true};

// ---------------------------------------------------------------- output text

QByteArray cp932Lossy(const QString& text)
{
    if (auto b = toCp932(text))
        return *b;
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            out += '?';
            continue;
        }
        auto b = toCp932(QString(c));
        out += b ? *b : QByteArray("?");
    }
    return out;
}

// Puts `text` into the caller's buffer, cut on a character boundary, with a NUL.
void report(char* output, uint32_t size, const QString& text)
{
    if (!output || size == 0)
        return;
    const QByteArray bytes = cp932Lossy(text);
    const qsizetype n = cp932FitLength(bytes, qsizetype(size) - 1);
    std::memcpy(output, bytes.constData(), size_t(n));
    output[n] = '\0';
}

// ------------------------------------------------------------------ entries

using Parser = std::optional<Command> (*)(const std::vector<Arg>&, QString*);

int run(ArchiverLib lib, Format format, Parser parse, const char* cmdLine, char* output, uint32_t size)
{
    Result result;
    if (!g_available[int(lib)].load()) {
        result = fail(kBadCommand, QStringLiteral("not available"));
    } else if (!cmdLine) {
        result = fail(kBadCommand, QStringLiteral("no command line"));
    } else {
        QString why;
        const auto args = splitArgs(fromCp932(cmdLine));
        const auto cmd = args ? parse(*args, &why) : std::nullopt;
        if (!args)
            result = fail(kBadCommand, QStringLiteral("unbalanced quote"));
        else if (!cmd)
            result = fail(kBadCommand, why);
        else
            result = cmd->add ? pack(format, *cmd) : extract(format, *cmd);
    }
    report(output, size, result.text);
    return result.status;
}

} // namespace

// Tests lower the size cap to reach it with small archives (declared where
// they use it); returns the cap it replaces.
int64_t setArchiveSizeCapForTest(int64_t bytes) { return g_sizeCap.exchange(bytes); }

int Unlha(void*, const char* cmdLine, char* output, uint32_t size)
{
    return run(ArchiverLib::Unlha, Format::Lzh, parseUnlha, cmdLine, output, size);
}

int Zip(void*, const char* cmdLine, char* output, uint32_t size)
{
    return run(ArchiverLib::Zip, Format::Zip, parseZip, cmdLine, output, size);
}

int UnZip(void*, const char* cmdLine, char* output, uint32_t size)
{
    return run(ArchiverLib::UnZip, Format::Zip, parseUnZip, cmdLine, output, size);
}

int Cab(void*, const char* cmdLine, char* output, uint32_t size)
{
    return run(ArchiverLib::Cab, Format::Cab, parseCab, cmdLine, output, size);
}

std::vector<RepackClash> repackClashes(const QString& archive, const QString& sourceDir)
{
    const auto format = formatOf(archive);
    const auto native = toNative(archive);
    if (!format || !native)
        return {};
    std::vector<PackMember> members;
    QString why;
    const fs::path path = followLinks(*native);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || !readMembers(*format, path, &members, &why, false))
        return {};
    const QString pattern = sourceDir.endsWith(u'\\') ? sourceDir + QStringLiteral("*.*") : sourceDir + QStringLiteral("\\*.*");
    return clashesOf(members, collectSources({pattern}));
}

std::vector<MemberClash> unpackClashes(const QString& archive, const QString& name)
{
    const auto format = formatOf(archive);
    const auto native = toNative(archive);
    std::error_code ec;
    if (!format || !native || !fs::is_regular_file(*native, ec))
        return {};
    Selection select;
    if (!name.isEmpty()) {
        select.all = false;
        select.names << name;
    }
    std::vector<MemberClash> clashes;
    Result failure;
    if (!findUnpackClashes(*format, *native, archive, select, &clashes, &failure))
        return {};
    return clashes;
}

bool archiverAvailable(ArchiverLib lib) { return g_available[int(lib)].load(); }

void setArchiverAvailable(ArchiverLib lib, bool available) { g_available[int(lib)].store(available); }

} // namespace plat
