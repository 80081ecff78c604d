/*
 * Exercises the four archiver entries, each of which takes one CP932 command line and writes a
 * NUL-terminated status text into the caller's buffer, returning zero on success. run turns a text
 * command line into that call, and the Format rows build the add and extract lines for LZH, ZIP
 * and CAB. Input archives come from the file's own writers or from installed tools. Results are
 * checked apart from the entries, through libarchive, libgcab and raw reads of the ZIP central
 * directory. Each test works in a fresh ScratchDir: its win paths feed the command lines and its
 * native paths feed the checks.
 */
#include "platform/archiver.h"

#include "platform/lzh.h"
#include "platform/text.h"
#include "support/scratch.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <archive.h>
#include <archive_entry.h>
#include <libgcab.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>


namespace {

namespace fs = std::filesystem;
using plat::ArchiverLib;

// Turns a UTF-8 literal into text; the Japanese and Korean names are written this way so that cp,
// toUtf8 and the command lines all start from the same QString.
QString u8(const char* s) { return QString::fromUtf8(s); }
// Wraps a path in double quotes, as every command line here quotes its archive, directory and
// member, so names with spaces such as "out dir" or "a b.zip" stay one argument.
QString q(const QString& s) { return u'"' + s + u'"'; }

// What one entry call gave: the returned status (zero when it succeeded) and the buffer's text
// decoded from CP932.
struct Outcome {
    int status = 0;
    QString text;
};

// Calls an entry with a command line given as text, as the wrappers do.
Outcome run(ArchiverLib lib, const QString& cmdLine)
{
    // The entries take CP932 bytes, so a command line with a character CP932 cannot write is
    // reported here. An empty line is then sent instead, so the call still happens and its status
    // is still returned.
    const auto bytes = plat::toCp932(cmdLine);
    EXPECT_TRUE(bytes.has_value()) << cmdLine.toStdString();
    std::array<char, 1024> out;
    // Filling the buffer with 0x7f first means any NUL found afterwards was written by the entry;
    // a buffer it never terminated fails the check below.
    out.fill('\x7f');
    // Stays -1 only if lib names none of the four cases.
    int status = -1;
    const char* line = bytes ? bytes->constData() : "";
    switch (lib) {
    case ArchiverLib::Unlha:
        status = plat::Unlha(nullptr, line, out.data(), uint32_t(out.size()));
        break;
    case ArchiverLib::Zip:
        status = plat::Zip(nullptr, line, out.data(), uint32_t(out.size()));
        break;
    case ArchiverLib::UnZip:
        status = plat::UnZip(nullptr, line, out.data(), uint32_t(out.size()));
        break;
    case ArchiverLib::Cab:
        status = plat::Cab(nullptr, line, out.data(), uint32_t(out.size()));
        break;
    }
    // Each entry must leave a terminator inside the buffer, because fromCp932 on the next line
    // reads up to the first NUL.
    EXPECT_NE(std::find(out.begin(), out.end(), '\0'), out.end()) << "output not terminated";
    return {status, plat::fromCp932(out.data())};
}

// The three formats, with the command lines the program sends.
struct Format {
    // Extension used in file and directory names and as the SCOPED_TRACE label.
    const char* ext;
    // ZIP packs and unpacks through two different entries (Zip and UnZip); LZH and CAB use one
    // entry for both.
    ArchiverLib addLib;
    ArchiverLib extractLib;
    // Builds the add line from the archive path and the source directory, both in Windows form.
    QString (*add)(const QString& archive, const QString& dir);
    // Builds the extract line; an empty name asks for every member, a non-empty one for a single
    // member.
    QString (*extract)(const QString& archive, const QString& dir, const QString& name);
};

// LZH add, traced: archive C:\t\game.lzh and directory C:\t\src give a "C:\t\game.lzh"
// "C:\t\src\*.*" -n. Extracting puts the bare quoted member name after the quoted target
// directory, which ends in a backslash.
const Format kLzh{"lzh", ArchiverLib::Unlha, ArchiverLib::Unlha,
                  [](const QString& a, const QString& d) { return QStringLiteral("a ") + q(a) + u' ' + q(d + QStringLiteral("\\*.*")) + QStringLiteral(" -n"); },
                  [](const QString& a, const QString& d, const QString& n) {
                      return QStringLiteral("e ") + q(a) + u' ' + q(d + u'\\') + (n.isEmpty() ? QString() : u' ' + q(n)) + QStringLiteral(" -n -y");
                  }};
const Format kZip{"zip", ArchiverLib::Zip, ArchiverLib::UnZip,
                  [](const QString& a, const QString& d) { return QStringLiteral("-j -q ") + q(a) + u' ' + q(d + QStringLiteral("\\*.*")); },
                  [](const QString& a, const QString& d, const QString& n) {
                      return QStringLiteral("-x -o --i ") + q(a) + u' ' + q(d + u'\\') + (n.isEmpty() ? QString() : u' ' + q(u'*' + n));
                  }};
// CAB puts its pattern after the quoted directory: an unquoted *.* when adding or extracting
// everything, otherwise the same quoted "*name" form that ZIP uses.
const Format kCab{"cab", ArchiverLib::Cab, ArchiverLib::Cab,
                  [](const QString& a, const QString& d) { return QStringLiteral("-a -i ") + q(a) + u' ' + q(d + u'\\') + QStringLiteral(" *.*"); },
                  [](const QString& a, const QString& d, const QString& n) {
                      return QStringLiteral("-x -o -i ") + q(a) + u' ' + q(d + u'\\') + (n.isEmpty() ? QStringLiteral(" *.*") : u' ' + q(u'*' + n));
                  }};
// Loops over the formats take this order (LZH, ZIP, CAB), and SCOPED_TRACE tells which one failed.
const Format* const kFormats[] = {&kLzh, &kZip, &kCab};

// ------------------------------------------------------------ test helpers

class LocaleScope {
public:
    // loc_ is declared before old_, so it is built first; uselocale then switches only this thread
    // to it, and old_ keeps the previous locale. libarchive's name conversions depend on the
    // thread's locale, which is why the readers and writers below each pick one for their call.
    explicit LocaleScope(const char* name) : loc_(newlocale(LC_ALL_MASK, name, locale_t(0))), old_(uselocale(loc_)) {}
    // Restores the previous locale before freeing the new one, since the thread must not be left
    // using a freed locale.
    ~LocaleScope()
    {
        uselocale(old_);
        freelocale(loc_);
    }

private:
    locale_t loc_;
    locale_t old_;
};

// What libarchive reads from an archive (names decoded as UTF-8; CP932
// unless the archive marks them UTF-8).
struct Read {
    // Decoded name, or a placeholder when libarchive cannot give it as UTF-8, so the member still
    // counts in the result's size.
    QString name;
    QByteArray data;
    int64_t mtime = 0;
    // An AE_IF* file type, used to leave directory entries out of name lists.
    unsigned type = 0;
};

std::optional<std::vector<Read>> readArchive(const fs::path& path)
{
    // Names are handed back as UTF-8, so the calls in this function run under a UTF-8 locale.
    LocaleScope utf8("C.UTF-8");
    archive* a = archive_read_new();
    archive_read_support_format_all(a);
    // Header names are read as CP932, so a ZIP name stored as unmarked CP932 bytes comes back as
    // the same Japanese text.
    archive_read_set_options(a, "hdrcharset=CP932");
    std::vector<Read> out;
    bool ok = archive_read_open_filename(a, path.c_str(), 65536) == ARCHIVE_OK;
    archive_entry* e = nullptr;
    int r = ARCHIVE_OK;
    // Reads member after member until the header loop stops or a data read fails. A member is
    // pushed even when its data read failed, but the whole result is then discarded below.
    while (ok && (r = archive_read_next_header(a, &e)) == ARCHIVE_OK) {
        Read m;
        const char* n = archive_entry_pathname_utf8(e);
        m.name = n ? QString::fromUtf8(n) : QStringLiteral("<undecodable>");
        m.mtime = archive_entry_mtime(e);
        m.type = archive_entry_filetype(e);
        char buf[65536];
        la_ssize_t k;
        // Copies the member in 64 KiB chunks; an empty member returns 0 at once and keeps an empty
        // data array.
        while ((k = archive_read_data(a, buf, sizeof buf)) > 0)
            m.data.append(buf, qsizetype(k));
        // Zero marks the member's end; a negative count is a read error and ends the loop through
        // ok.
        ok = k == 0;
        out.push_back(m);
    }
    // Only a clean ARCHIVE_EOF counts, so a truncated archive gives nullopt rather than the
    // members read before the break.
    ok = ok && r == ARCHIVE_EOF;
    archive_read_free(a);
    if (!ok)
        return std::nullopt;
    return out;
}

const Read* find(const std::vector<Read>& members, const QString& name)
{
    // Exact, case-sensitive comparison; the first of several equal names wins. The pointer stays
    // valid only while the vector it points into lives.
    for (const Read& m : members)
        if (m.name == name)
            return &m;
    return nullptr;
}

// A member for the test's own archive writers: name bytes as stored.
struct Raw {
    // Name bytes handed to the writer unchanged, CP932, UTF-8 or anything else, with "/" between
    // folders.
    QByteArray name;
    QByteArray data;
    // Defaults to a regular file, so {name, data} is enough for most members; the field order
    // matters for the brace lists that rely on this.
    unsigned type = AE_IFREG;
    // Target of a symbolic link; the ZIP writer stores it only when it is non-empty.
    QByteArray link;
    // An even second count, which the two-second DOS times of a CAB keep unchanged.
    int64_t mtime = 1600000000;
};

// Needs a name that CP932 can write, because the optional result is taken as present.
QByteArray cp(const char* utf8) { return *plat::toCp932(u8(utf8)); }

// A ZIP written by libarchive with the names' bytes as given (no UTF-8 flag),
// or with the UTF-8 flag when `utf8` is set.
void writeZip(const fs::path& path, const std::vector<Raw>& members, bool utf8 = false, bool store = false)
{
    // The locale decides how libarchive treats the name bytes, so it is set for this call only and
    // the previous one comes back when the scope ends.
    LocaleScope locale(utf8 ? "C.UTF-8" : "C");
    archive* w = archive_write_new();
    archive_write_set_format_zip(w);
    // With store, each member's compressed and real sizes are equal, so the size later patched by
    // claimSize is the only one that disagrees with the data.
    archive_write_set_format_option(w, "zip", "compression", store ? "store" : "deflate");
    // An ASSERT_* in this void helper ends only the helper; the calling test goes on, with the
    // failure recorded.
    ASSERT_EQ(archive_write_open_filename(w, path.c_str()), ARCHIVE_OK);
    for (const Raw& m : members) {
        archive_entry* e = archive_entry_new();
        archive_entry_copy_pathname(e, m.name.constData());
        archive_entry_set_filetype(e, m.type);
        archive_entry_set_perm(e, 0644);
        // Only link members carry a target.
        if (!m.link.isEmpty())
            archive_entry_copy_symlink(e, m.link.constData());
        // Directories and links get size 0, and no data is written for them below.
        archive_entry_set_size(e, m.type == AE_IFREG ? m.data.size() : 0);
        archive_entry_set_mtime(e, m.mtime, 0);
        ASSERT_EQ(archive_write_header(w, e), ARCHIVE_OK);
        if (m.type == AE_IFREG)
            archive_write_data(w, m.data.constData(), size_t(m.data.size()));
        archive_entry_free(e);
    }
    // Closing writes the central directory, without which the ZIP cannot be read back.
    archive_write_close(w);
    archive_write_free(w);
}

// A CAB written by libgcab (names in UTF-8, "/" between folders).
void writeCab(const fs::path& path, const std::vector<Raw>& members)
{
    // All members go into one MSZIP-compressed folder. Raw's type and link are not used, so every
    // member becomes a regular file.
    GCabCabinet* cab = gcab_cabinet_new();
    GCabFolder* folder = gcab_folder_new(GCAB_COMPRESSION_MSZIP);
    for (const Raw& m : members) {
        GBytes* bytes = g_bytes_new(m.data.constData(), gsize(m.data.size()));
        GCabFile* file = gcab_file_new_with_bytes(m.name.constData(), bytes);
        // The seconds become a local-time date, since a CAB keeps a DOS date and time rather than
        // a count of seconds.
        GDateTime* when = g_date_time_new_from_unix_local(m.mtime);
        gcab_file_set_date_time(file, when);
        g_date_time_unref(when);
        ASSERT_TRUE(gcab_folder_add_file(folder, file, FALSE, nullptr, nullptr));
        g_object_unref(file);
        g_bytes_unref(bytes);
    }
    ASSERT_TRUE(gcab_cabinet_add_folder(cab, folder, nullptr));
    GFile* gf = g_file_new_for_path(path.c_str());
    // g_file_replace overwrites any file already at path.
    GFileOutputStream* os = g_file_replace(gf, nullptr, FALSE, G_FILE_CREATE_NONE, nullptr, nullptr);
    ASSERT_NE(os, nullptr);
    EXPECT_TRUE(gcab_cabinet_write_simple(cab, G_OUTPUT_STREAM(os), nullptr, nullptr, nullptr, nullptr));
    g_output_stream_close(G_OUTPUT_STREAM(os), nullptr, nullptr);
    g_object_unref(os);
    g_object_unref(gf);
    g_object_unref(folder);
    g_object_unref(cab);
}

// Names (as libgcab reads them back) and their attributes.
std::map<QString, guint32> cabNames(const fs::path& path)
{
    // Maps each name to its CAB attribute bits. When names repeat, the last one's attributes stay;
    // a file that cannot be opened or loaded gives an empty map.
    std::map<QString, guint32> out;
    GFile* gf = g_file_new_for_path(path.c_str());
    GFileInputStream* in = g_file_read(gf, nullptr, nullptr);
    GCabCabinet* cab = gcab_cabinet_new();
    if (in && gcab_cabinet_load(cab, G_INPUT_STREAM(in), nullptr, nullptr)) {
        GPtrArray* folders = gcab_cabinet_get_folders(cab);
        for (guint i = 0; i < folders->len; ++i) {
            GSList* files = gcab_folder_get_files(GCAB_FOLDER(g_ptr_array_index(folders, i)));
            for (GSList* f = files; f; f = f->next)
                out[QString::fromUtf8(gcab_file_get_name(GCAB_FILE(f->data)))] = gcab_file_get_attributes(GCAB_FILE(f->data));
            g_slist_free(files);
        }
    }
    g_object_unref(cab);
    if (in)
        g_object_unref(in);
    g_object_unref(gf);
    return out;
}

// The name bytes and general-purpose flags of a ZIP's central directory.
std::vector<std::pair<QByteArray, uint16_t>> zipCentral(const QByteArray& zip)
{
    // Walks the central directory records by their signature. The flags sit at offset 8, the name
    // length at 28, and the name itself right after the 46-byte fixed part. Example: a record at
    // 100 naming README.TXT has its 10 name bytes at 146 to 155.
    std::vector<std::pair<QByteArray, uint16_t>> out;
    auto u16 = [&](qsizetype at) { return uint16_t(uint8_t(zip[at]) | uint8_t(zip[at + 1]) << 8); };
    // Each search starts four bytes past the signature just found, and the size check keeps the
    // fixed part inside the data.
    for (qsizetype i = zip.indexOf("PK\x01\x02"); i >= 0 && i + 46 <= zip.size(); i = zip.indexOf("PK\x01\x02", i + 4))
        out.emplace_back(zip.mid(i + 46, u16(i + 28)), u16(i + 8));
    return out;
}

// Makes a stored ZIP member claim `size` bytes in all three places that
// give it (local header, data descriptor, central directory).
void claimSize(QByteArray& zip, const QByteArray& name, uint32_t size)
{
    // Here u16 yields a uint32_t, so u32 can shift the upper half by 16 without losing it.
    auto u16 = [&](qsizetype at) { return uint32_t(uint8_t(zip[at]) | uint8_t(zip[at + 1]) << 8); };
    auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    auto put = [&](qsizetype at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            zip[at + k] = char(v >> (8 * k));
    };
    for (qsizetype i = zip.indexOf("PK\x01\x02"); i >= 0; i = zip.indexOf("PK\x01\x02", i + 4)) {
        if (zip.mid(i + 46, u16(i + 28)) != name)
            continue;
        // The member's compressed size (offset 20) and the offset of its local header (42) are
        // read before anything is changed.
        const uint32_t real = u32(i + 20);
        const qsizetype local = u32(i + 42);
        // Only the uncompressed-size fields are patched: offset 24 in the central record and 22 in
        // the local header. The compressed sizes and the data stay real.
        put(i + 24, size);
        put(local + 22, size);
        // The data descriptor follows the 30-byte local header, its name, its extra field and the
        // compressed data. Example: a local header at 0 with a 7-byte name, no extra field and
        // 100000 stored bytes puts it at 100037.
        const qsizetype descriptor = local + 30 + u16(local + 26) + u16(local + 28) + real;
        ASSERT_EQ(zip.mid(descriptor, 4), QByteArray("PK\x07\x08"));
        // In the descriptor the signature, CRC and compressed size come first, so the uncompressed
        // size is at offset 12.
        put(descriptor + 12, size);
        return;
    }
    // Reached only when no record carries exactly that name.
    FAIL() << "member not found";
}

void writeBytes(const fs::path& path, const QByteArray& bytes)
{
    // Truncates an existing file, so a patched archive replaces the whole old content.
    QFile f(plat::fromFsPath(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray readBytes(const fs::path& path)
{
    QFile f(plat::fromFsPath(path));
    // A missing file reads as empty, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void setMtime(const fs::path& path, int64_t seconds)
{
    // Sets both the access and the modification time; AT_SYMLINK_NOFOLLOW makes a link's own time
    // change, not its target's.
    timespec t[2] = {{time_t(seconds), 0}, {time_t(seconds), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), t, AT_SYMLINK_NOFOLLOW), 0);
}

int64_t mtimeOf(const fs::path& path)
{
    struct stat st {};
    // Whole seconds from lstat, so a link reports its own time; -1 when lstat fails.
    return ::lstat(path.c_str(), &st) == 0 ? int64_t(st.st_mtim.tv_sec) : -1;
}

// Something like a disk image: a header, filler sectors and some noise.
QByteArray image(int size, quint32 seed)
{
    // The same seed gives the same bytes, so expected data can be rebuilt. For size 120000, bytes
    // 0 to 687 (0x2B0) follow i*7, bytes 40000 to 59999 are random, and the rest keep the filler
    // byte.
    QRandomGenerator rng(seed);
    QByteArray b(size, '\xE5');
    for (int i = 0; i < size && i < 0x2B0; ++i)
        b[i] = char(i * 7);
    for (int i = size / 3; i < size / 2; ++i)
        b[i] = char(rng.generate());
    return b;
}

// Every path below `root` (links not followed) with what it holds.
std::map<std::string, QByteArray> snapshot(const fs::path& root, const fs::path& skip = {})
{
    // Keys are paths relative to root. Values are "dir", "link:" plus the link's target, or the
    // file's bytes, and skip with everything under it is left out. Comparing two snapshots shows
    // any change outside the skipped directory, including a retargeted link or a file written
    // through one.
    std::map<std::string, QByteArray> out;
    std::error_code ec;
    // An error code ends the walk instead of throwing, so a path the walk cannot read just ends
    // the listing early.
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path() == skip) {
            // The skipped directory is not descended into, and, because of the continue, not
            // recorded itself either.
            it.disable_recursion_pending();
            continue;
        }
        const auto st = fs::symlink_status(it->path(), ec);
        QByteArray what;
        if (fs::is_symlink(st))
            what = "link:" + QByteArray::fromStdString(fs::read_symlink(it->path(), ec).native());
        else if (fs::is_directory(st))
            what = "dir";
        else
            what = readBytes(it->path());
        out[fs::relative(it->path(), root, ec).native()] = what;
    }
    return out;
}

// ------------------------------------------------------------------ tests

class ArchiverTest : public ::testing::Test {
protected:
    // SetUp asserts that the scratch directory was created, so no test body runs without one.
    void SetUp() override { ASSERT_TRUE(scratch.ok()); }
    ScratchDir scratch;
};

// One round per format, each in its own subdirectory. It packs src, unpacks into a directory whose
// name holds a space, and checks names, bytes and times both through the entries and through
// libarchive alone. An empty member is included.
TEST_F(ArchiverTest, EveryFormatRoundTripsNamesBytesAndTimes)
{
    // CAB keeps DOS times (two-second steps), so the times are even.
    const std::vector<std::tuple<QString, QByteArray, int64_t>> files = {
        {u8("ゲーム.D88"), image(120000, 1), 1600000000},
        {u8("表.D88"), image(40000, 2), 1500000002},  // 表 is 0x95 0x5C in CP932
        {QStringLiteral("README.TXT"), QByteArray("Disk A: boot\r\n"), 1400000004},
        {QStringLiteral("EMPTY.D88"), QByteArray(), 1300000006},
    };
    for (const Format* f : kFormats) {
        SCOPED_TRACE(f->ext);
        const QString base = QString::fromLatin1(f->ext);
        scratch.mkdir(base + QStringLiteral("/src"));
        scratch.mkdir(base + QStringLiteral("/out dir"));
        // Times are set after the content is written, since writing a file moves its time to now.
        for (const auto& [name, data, when] : files) {
            scratch.write(base + QStringLiteral("/src/") + name, data);
            setMtime(scratch.native(base + QStringLiteral("/src/") + name), when);
        }
        const QString archive = scratch.win(base + QStringLiteral("/game.") + base);
        // The archive does not exist yet, so this add creates it rather than updating one.
        const Outcome packed = run(f->addLib, f->add(archive, scratch.win(base + QStringLiteral("/src"))));
        ASSERT_EQ(packed.status, 0) << packed.text.toStdString();

        const Outcome unpacked = run(f->extractLib, f->extract(archive, scratch.win(base + QStringLiteral("/out dir")), QString()));
        ASSERT_EQ(unpacked.status, 0) << unpacked.text.toStdString();
        // entriesOf compares names only; bytes and times are checked per file next.
        EXPECT_EQ(entriesOf(scratch.native(base + QStringLiteral("/out dir"))), entriesOf(scratch.native(base + QStringLiteral("/src"))));
        for (const auto& [name, data, when] : files) {
            const fs::path out = scratch.native(base + QStringLiteral("/out dir/") + name);
            EXPECT_EQ(readBytes(out), data) << name.toStdString();
            EXPECT_EQ(mtimeOf(out), when) << name.toStdString();
        }

        // What libarchive on its own makes of the archive.
        const auto read = readArchive(scratch.native(base + QStringLiteral("/game.") + base));
        ASSERT_TRUE(read.has_value());
        // libarchive must see exactly the four members, nothing more.
        EXPECT_EQ(read->size(), files.size());
        for (const auto& [name, data, when] : files) {
            const Read* m = find(*read, name);
            ASSERT_NE(m, nullptr) << name.toStdString();
            EXPECT_EQ(m->data, data);
            EXPECT_EQ(m->mtime, when);
        }
    }
}

// The same three names are packed into each format and then inspected at byte level, so the check
// does not rest on the entries' own reader.
TEST_F(ArchiverTest, NamesAreStoredInEachFormatsOwnForm)
{
    scratch.write(u8("src/ゲーム.D88"), "a");
    scratch.write(u8("src/表.D88"), "b");
    scratch.write(QStringLiteral("src/PLAIN.D88"), "c");
    const QString src = scratch.win(QStringLiteral("src"));

    // ZIP: the CP932 bytes, without the UTF-8 flag (bit 11).
    ASSERT_EQ(run(ArchiverLib::Zip, kZip.add(scratch.win(QStringLiteral("a.zip")), src)).status, 0);
    std::map<QByteArray, uint16_t> zip;
    for (const auto& [name, flags] : zipCentral(scratch.read(QStringLiteral("a.zip"))))
        zip[name] = flags;
    // cp turns each expected name into the exact bytes its record must hold.
    EXPECT_EQ(zip.size(), 3u);
    for (const char* name : {"ゲーム.D88", "表.D88", "PLAIN.D88"}) {
        ASSERT_TRUE(zip.count(cp(name))) << name;
        EXPECT_EQ(zip[cp(name)] & 0x0800, 0) << name;
    }

    // CAB: UTF-8 with the name-is-UTF attribute where a name is not ASCII.
    ASSERT_EQ(run(ArchiverLib::Cab, kCab.add(scratch.win(QStringLiteral("a.cab")), src)).status, 0);
    const auto cab = cabNames(scratch.native(QStringLiteral("a.cab")));
    // libgcab reads the names back as UTF-8 text, so they are looked up as text rather than as
    // bytes.
    ASSERT_EQ(cab.size(), 3u);
    EXPECT_TRUE(cab.at(u8("ゲーム.D88")) & GCAB_FILE_ATTRIBUTE_NAME_IS_UTF);
    EXPECT_TRUE(cab.at(u8("表.D88")) & GCAB_FILE_ATTRIBUTE_NAME_IS_UTF);
    EXPECT_FALSE(cab.at(QStringLiteral("PLAIN.D88")) & GCAB_FILE_ATTRIBUTE_NAME_IS_UTF);

    // LZH: CP932, which libarchive decodes back to the same names.
    ASSERT_EQ(run(ArchiverLib::Unlha, kLzh.add(scratch.win(QStringLiteral("a.lzh")), src)).status, 0);
    const QByteArray lzh = scratch.read(QStringLiteral("a.lzh"));
    // The raw CP932 bytes of each name must appear in the LZH file itself.
    EXPECT_TRUE(lzh.contains(cp("ゲーム.D88")));
    EXPECT_TRUE(lzh.contains(cp("表.D88")));
    const auto read = readArchive(scratch.native(QStringLiteral("a.lzh")));
    ASSERT_TRUE(read.has_value());
    QStringList names;
    for (const Read& m : *read)
        names << m.name;
    names.sort();
    // After sorting, the ASCII name comes first, since the sort compares UTF-16 code units.
    EXPECT_EQ(names, (QStringList{QStringLiteral("PLAIN.D88"), u8("ゲーム.D88"), u8("表.D88")}));
}

// Unmarked CP932 names and names marked UTF-8 must both unpack to the same text. GAME/表.D88 lands
// as 表.D88 at the top of the target, with no folder made, as the expected listing shows.
TEST_F(ArchiverTest, ZipNamesAreDecodedByTheirMarking)
{
    // One archive whose names are CP932 bytes, one that marks them UTF-8
    // (holding a name that CP932 cannot even write).
    writeZip(scratch.native(QStringLiteral("cp932.zip")), {{cp("ゲーム.D88"), "1"}, {QByteArray("GAME/") + cp("表.D88"), "2"}});
    writeZip(scratch.native(QStringLiteral("utf8.zip")), {{u8("ゲーム.D88").toUtf8(), "3"}, {u8("한국.D88").toUtf8(), "4"}}, true);
    // Checks that libarchive really set bit 11 on the first record, so the second archive does
    // take the marked path.
    ASSERT_TRUE(zipCentral(scratch.read(QStringLiteral("utf8.zip"))).at(0).second & 0x0800);

    struct Case {
        const char* archive;
        std::map<QString, QByteArray> files;
    } cases[] = {
        {"cp932.zip", {{u8("ゲーム.D88"), "1"}, {u8("表.D88"), "2"}}},
        {"utf8.zip", {{u8("ゲーム.D88"), "3"}, {u8("한국.D88"), "4"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.archive);
        // Each target is named after its archive, for example out-cp932.zip.
        const QString out = QStringLiteral("out-") + QString::fromLatin1(c.archive);
        scratch.mkdir(out);
        const Outcome r = run(ArchiverLib::UnZip, kZip.extract(scratch.win(QString::fromLatin1(c.archive)), scratch.win(out), QString()));
        ASSERT_EQ(r.status, 0) << r.text.toStdString();
        QStringList expected;
        for (const auto& [name, data] : c.files) {
            expected << name;
            EXPECT_EQ(scratch.read(out + u'/' + name), data) << name.toStdString();
        }
        expected.sort();
        EXPECT_EQ(entriesOf(scratch.native(out)), expected);
    }
}

// --- ZIP names without a marking -------------------------------------------

// A ZIP of empty stored members built byte by byte (an empty member's CRC is
// 0), so that the name bytes, the flags, the host that "made" an entry and
// its extra fields are exactly as given.
struct ZipSpec {
    // Bytes of the name exactly as stored; no conversion or marking is added.
    QByteArray name;
    // General-purpose flags; 0x0800 marks the name as UTF-8.
    uint16_t flags = 0;
    int host = 0; // 0 MS-DOS, 3 Unix
    // Extra field bytes, written the same in the local header and the central record.
    QByteArray extra;
};

// Little-endian: le16b(0x0314) gives the bytes 14 03, and le32b writes the low half first.
QByteArray le16b(uint16_t v) { return QByteArray(1, char(v & 0xFF)) + char(v >> 8); }
QByteArray le32b(uint32_t v) { return le16b(uint16_t(v & 0xFFFF)) + le16b(uint16_t(v >> 16)); }

// Every member is stored, empty and dated zero, with CRC and sizes zero, so only the name, flags,
// host and extra field vary. The local headers come first, then the central directory, then the
// end record. That record gives the member count twice, the directory's size and its offset.
QByteArray handMadeZip(const std::vector<ZipSpec>& entries)
{
    QByteArray out, central;
    for (const ZipSpec& e : entries) {
        // Offset of this local header, which its central record must point back to.
        const uint32_t at = uint32_t(out.size());
        out += "PK\x03\x04" + le16b(10) + le16b(e.flags) + le16b(0) + le32b(0) + le32b(0) + le32b(0) + le32b(0)
               + le16b(uint16_t(e.name.size())) + le16b(uint16_t(e.extra.size())) + e.name + e.extra;
        // Version made by has the host in the high byte and 20 in the low one, so host 3 gives
        // 0x0314. Version needed is 10 in both headers.
        central += "PK\x01\x02" + le16b(uint16_t(e.host << 8 | 20)) + le16b(10) + le16b(e.flags) + le16b(0)
                   + le32b(0) + le32b(0) + le32b(0) + le32b(0) + le16b(uint16_t(e.name.size()))
                   + le16b(uint16_t(e.extra.size())) + le16b(0) + le16b(0) + le16b(0) + le32b(0) + le32b(at)
                   + e.name + e.extra;
    }
    // The central directory starts where the last local header ends.
    const uint32_t cdAt = uint32_t(out.size());
    out += central;
    out += "PK\x05\x06" + le16b(0) + le16b(0) + le16b(uint16_t(entries.size())) + le16b(uint16_t(entries.size()))
           + le32b(uint32_t(central.size())) + le32b(cdAt) + le16b(0);
    return out;
}

// Info-ZIP's Unicode path field for a stored name whose CRC-32 is `crc`.
QByteArray unicodePathField(uint32_t crc, const QByteArray& utf8)
{
    // Header id, then a data size of 5 plus the name, a version byte of 1, the four CRC bytes and
    // the UTF-8 name. The StaleUnicodePathField case flips one CRC bit and expects the field to be
    // ignored.
    return le16b(0x7075) + le16b(uint16_t(5 + utf8.size())) + QByteArray(1, '\x01') + le32b(crc) + utf8;
}

// The host byte of each entry of a ZIP's central directory.
std::vector<int> zipHosts(const QByteArray& zip)
{
    // Reads byte 5 of each record, the high byte of version made by: 0 for MS-DOS and 3 for Unix,
    // as ZipSpec writes it.
    std::vector<int> out;
    for (qsizetype i = zip.indexOf("PK\x01\x02"); i >= 0; i = zip.indexOf("PK\x01\x02", i + 4))
        out.push_back(uint8_t(zip[i + 5]));
    return out;
}

// Each case packs one name by hand beside README.TXT and unpacks it. A name only one reading
// accepts takes that reading. A name both accept is read as UTF-8 when it was made on Unix or is
// flagged, and as CP932 when it was made on DOS. A Unicode path field with a matching CRC wins,
// and a name neither reading accepts is refused.
TEST_F(ArchiverTest, UnmarkedZipNamesAreReadByWhatTheirBytesAllow)
{
    const QByteArray gameCp932 = cp("ゲーム.D88");
    const uint32_t gameCrc = 0x14f398d8; // CRC-32 of gameCp932
    const QByteArray both("\xC3\xA9.D88");  // "é.D88" in UTF-8, "ﾃｩ.D88" in CP932
    struct Case {
        const char* what;
        ZipSpec entry;
        const char* expected; // the file extracted, nullptr: refused
    } cases[] = {
        {"InfoZipUtf8OnUnix", {u8("ディスク壱.D88").toUtf8(), 0, 3, {}}, "ディスク壱.D88"},
        {"Utf8ThatIsNoCp932", {u8("ディスク壱.D88").toUtf8(), 0, 0, {}}, "ディスク壱.D88"},
        {"Cp932ThatIsNoUtf8OnUnix", {gameCp932, 0, 3, {}}, "ゲーム.D88"},
        {"Cp932FromWindows", {cp("表.D88"), 0, 0, {}}, "表.D88"},
        {"BothReadingsMadeOnUnix", {both, 0, 3, {}}, "é.D88"},
        {"BothReadingsMadeOnDos", {both, 0, 0, {}}, "ﾃｩ.D88"},
        {"BothReadingsMarkedUtf8", {both, 0x0800, 0, {}}, "é.D88"},
        {"UnicodePathField", {gameCp932, 0, 0, unicodePathField(gameCrc, u8("ゲーム改.D88").toUtf8())}, "ゲーム改.D88"},
        {"StaleUnicodePathField", {gameCp932, 0, 0, unicodePathField(gameCrc ^ 1, u8("ゲーム改.D88").toUtf8())},
         "ゲーム.D88"},
        {"NeitherReading", {QByteArray("\x83\x20\xFF.D88"), 0, 3, {}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QString::fromLatin1(c.what);
        // README.TXT is in every archive, so a refused name can be shown not to stop the rest.
        scratch.write(name + QStringLiteral(".zip"), handMadeZip({c.entry, {"README.TXT", 0, 0, {}}}));
        scratch.mkdir(name);
        const Outcome r = run(ArchiverLib::UnZip, kZip.extract(scratch.win(name + QStringLiteral(".zip")), scratch.win(name), QString()));
        // A refused name gives a non-zero status and a message, and leaves only README.TXT in the
        // target.
        if (!c.expected) {
            EXPECT_NE(r.status, 0);
            EXPECT_TRUE(r.text.contains(QStringLiteral("cannot be read"))) << r.text.toStdString();
            EXPECT_EQ(entriesOf(scratch.native(name)), QStringList{QStringLiteral("README.TXT")});
            continue;
        }
        ASSERT_EQ(r.status, 0) << r.text.toStdString();
        EXPECT_EQ(entriesOf(scratch.native(name)), (QStringList{QStringLiteral("README.TXT"), u8(c.expected)}));
        // The one member asked for by that name is found as well (where a
        // command line can carry the name).
        if (!plat::toCp932(u8(c.expected)))
            continue;
        // Reached only by names that have a CP932 form; é.D88 has none and stops at the check
        // above.
        scratch.mkdir(name + QStringLiteral("-one"));
        const Outcome one = run(ArchiverLib::UnZip, kZip.extract(scratch.win(name + QStringLiteral(".zip")),
                                                                 scratch.win(name + QStringLiteral("-one")), u8(c.expected)));
        ASSERT_EQ(one.status, 0) << one.text.toStdString();
        EXPECT_EQ(entriesOf(scratch.native(name + QStringLiteral("-one"))), QStringList{u8(c.expected)});
    }
}

// Runs a tool with an argument list in `dir`; false when it did not finish well.
bool runTool(const QString& program, const QStringList& args, const QString& dir, QString* output)
{
    // Output and errors are read only after the wait and decoded as UTF-8; output must not be
    // null.
    QProcess p;
    p.setWorkingDirectory(dir);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL=C.UTF-8 makes the tools run in a UTF-8 locale, matching the UTF-8 names they are
    // given.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(program, args);
    // False on a 30-second timeout, a crash or a non-zero exit code.
    const bool ok = p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    *output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return ok;
}

// Runs a tool of this system with `args` in `dir`, as a user would: Missing
// (after a note) when it is not installed; a failed run fails the test.
enum class ToolRun { Missing, Failed, Done };
ToolRun runInstalledTool(const char* program, const char* what, const QStringList& args, const QString& dir)
{
    // An empty path means the tool is not on PATH; that is a note, not a failure.
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
    if (path.isEmpty()) {
        std::cout << "[ note ] " << program << " is not installed: " << what << " left out\n";
        return ToolRun::Missing;
    }
    QString output;
    if (runTool(path, args, dir, &output))
        return ToolRun::Done;
    // A tool that is installed but fails records a failure with its output, and its archive is not
    // checked.
    ADD_FAILURE() << program << ": " << output.toStdString();
    return ToolRun::Failed;
}

// Runs every tool of `tools` (each with `what`, `program` and `args`) in
// `dir` and hands each that made its archive to `check`; the number of tools
// that are installed.
template <class Tool, size_t N>
int checkWhatToolsMake(const Tool (&tools)[N], const QString& dir, const std::function<void(const Tool&)>& check)
{
    // Failed tools count as installed, so the caller skips only when none of the tools exists.
    int installed = 0;
    for (const Tool& t : tools) {
        SCOPED_TRACE(t.what);
        const ToolRun made = runInstalledTool(t.program, t.what, t.args, dir);
        installed += made != ToolRun::Missing ? 1 : 0;
        if (made == ToolRun::Done)
            check(t);
    }
    return installed;
}

// Each installed tool writes an archive from src/ into the scratch root. The entries must unpack
// it, and packing a changed disk back must replace that member in place.
TEST_F(ArchiverTest, ZipsMadeByOtherToolsOnLinuxRunAndArePackedAgain)
{
    // What Info-ZIP and Python's zipfile write on this platform: UTF-8 names
    // without a marking (Info-ZIP, zipfile told so), CP932 without one
    // (zipfile told so), UTF-8 with the flag (zipfile's own way).
    const QString python = QStringLiteral(R"(import sys, zipfile
how, out = sys.argv[1], sys.argv[2]
if how != "flag":
    enc = "cp932" if how == "cp932" else "utf-8"
    zipfile.ZipInfo._encodeFilenameFlags = lambda self: (self.filename.encode(enc), self.flag_bits)
with zipfile.ZipFile(out, "w") as z:
    z.writestr("ディスク壱.D88", b"disk one")
    z.writestr("説明書.TXT", b"manual")
)");
    // For the cp932 and utf8 rows, the Python script swaps zipfile's name encoding for one that
    // returns cp932 or utf-8 bytes with the flag bits untouched, so those archives carry no UTF-8
    // flag. The flag row keeps zipfile's own marking.
    struct Tool {
        const char* what;
        const char* program;
        QStringList args; // run in src/; the archive is ../<what>.zip
    } tools[] = {
        {"InfoZip", "zip", {"-q", "-X", "../InfoZip.zip", u8("ディスク壱.D88"), u8("説明書.TXT")}},
        {"PythonFlagged", "python3", {"-c", python, "flag", "../PythonFlagged.zip"}},
        {"PythonCp932", "python3", {"-c", python, "cp932", "../PythonCp932.zip"}},
        {"PythonUtf8", "python3", {"-c", python, "utf8", "../PythonUtf8.zip"}},
    };
    scratch.write(u8("src/ディスク壱.D88"), "disk one");
    scratch.write(u8("src/説明書.TXT"), "manual");
    const int ran = checkWhatToolsMake<Tool>(tools, plat::fromFsPath(scratch.native(QStringLiteral("src"))), [&](const Tool& t) {
        const QString name = QString::fromLatin1(t.what);
        const QString archive = scratch.win(name + QStringLiteral(".zip"));
        scratch.mkdir(name);
        const Outcome r = run(ArchiverLib::UnZip, kZip.extract(archive, scratch.win(name), QString()));
        ASSERT_EQ(r.status, 0) << r.text.toStdString();
        EXPECT_EQ(entriesOf(scratch.native(name)), (QStringList{u8("ディスク壱.D88"), u8("説明書.TXT")}));
        EXPECT_EQ(scratch.read(name + u8("/ディスク壱.D88")), QByteArray("disk one"));

        // A run changed the disk: it replaces its member, nothing is added.
        scratch.write(name + u8("/ディスク壱.D88"), "disk one, saved");
        // Packs the unpacked directory back into the same archive the tool made.
        const Outcome packed = run(ArchiverLib::Zip, kZip.add(archive, scratch.win(name)));
        ASSERT_EQ(packed.status, 0) << packed.text.toStdString();
        scratch.mkdir(name + QStringLiteral("-again"));
        const Outcome again = run(ArchiverLib::UnZip, kZip.extract(archive, scratch.win(name + QStringLiteral("-again")), QString()));
        ASSERT_EQ(again.status, 0) << again.text.toStdString();
        EXPECT_EQ(entriesOf(scratch.native(name + QStringLiteral("-again"))), (QStringList{u8("ディスク壱.D88"), u8("説明書.TXT")}));
        EXPECT_EQ(scratch.read(name + u8("-again/ディスク壱.D88")), QByteArray("disk one, saved"));
        // Two central records mean the changed disk replaced its member instead of being added
        // beside it.
        EXPECT_EQ(zipCentral(scratch.read(name + QStringLiteral(".zip"))).size(), 2u);
    });
    // The test is skipped only when no tool at all is installed.
    if (ran == 0)
        GTEST_SKIP() << "neither zip nor python3 is installed; the hand-made archives cover the rules";
}

TEST_F(ArchiverTest, ARepackKeepsTheFormTheNamesWereStoredIn)
{
    // UTF-8 names stay UTF-8 (now flagged), so that the tools that made the
    // archive can still read them; CP932 names stay CP932.
    struct Case {
        const char* what;
        ZipSpec entry;
        QByteArray stored; // the name's bytes after the re-pack
        bool flagged;
    } cases[] = {
        {"InfoZipUtf8", {u8("ディスク壱.D88").toUtf8(), 0, 3, {}}, u8("ディスク壱.D88").toUtf8(), true},
        {"FlaggedUtf8", {u8("ディスク壱.D88").toUtf8(), 0x0800, 0, {}}, u8("ディスク壱.D88").toUtf8(), true},
        {"Cp932", {cp("ディスク壱.D88"), 0, 0, {}}, cp("ディスク壱.D88"), false},
        {"Ascii", {"DISK1.D88", 0, 3, {}}, "DISK1.D88", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = QString::fromLatin1(c.what);
        scratch.mkdir(dir + QStringLiteral("/boot"));
        // The archive holds the single hand-made member; README.TXT is new and goes in second.
        scratch.write(dir + QStringLiteral("/game.zip"), handMadeZip({c.entry}));
        scratch.write(dir + QStringLiteral("/boot/README.TXT"), "new file");
        ASSERT_EQ(run(ArchiverLib::Zip, kZip.add(scratch.win(dir + QStringLiteral("/game.zip")), scratch.win(dir + QStringLiteral("/boot")))).status, 0);
        const auto central = zipCentral(scratch.read(dir + QStringLiteral("/game.zip")));
        ASSERT_EQ(central.size(), 2u);
        // The old member's name bytes must be unchanged by the repack. Only the flag may change,
        // as for InfoZipUtf8, which gains bit 11.
        EXPECT_EQ(central[0].first, c.stored);
        EXPECT_EQ(bool(central[0].second & 0x0800), c.flagged);
        EXPECT_EQ(central[1].first, QByteArray("README.TXT")); // plain ASCII needs no flag
    }
}

TEST_F(ArchiverTest, OurOwnCp932NamesAreReadBackAsCp932)
{
    // "ﾃｩ" is C3 A9, which is UTF-8 too: the archive must not claim Unix.
    scratch.write(u8("src/ﾃｩ.D88"), "t");
    scratch.mkdir(QStringLiteral("src/GAME"));
    // src/GAME is an empty folder; it is not packed, so the archive has one record.
    ASSERT_EQ(run(ArchiverLib::Zip, kZip.add(scratch.win(QStringLiteral("own.zip")), scratch.win(QStringLiteral("src")))).status, 0);
    const QByteArray zip = scratch.read(QStringLiteral("own.zip"));
    ASSERT_EQ(zipCentral(zip).size(), 1u);
    EXPECT_EQ(zipCentral(zip)[0].first, QByteArray("\xC3\xA9.D88"));
    // Host 0 (MS-DOS) is what makes a name that both readings accept come back as CP932, by the
    // rules of the unmarked-name test.
    EXPECT_EQ(zipHosts(zip), std::vector<int>{0});
    scratch.mkdir(QStringLiteral("out"));
    ASSERT_EQ(run(ArchiverLib::UnZip, kZip.extract(scratch.win(QStringLiteral("own.zip")), scratch.win(QStringLiteral("out")), QString())).status, 0);
    EXPECT_EQ(entriesOf(scratch.native(QStringLiteral("out"))), QStringList{u8("ﾃｩ.D88")});
}

TEST_F(ArchiverTest, NamesWithoutACp932Form)
{
    // A ZIP keeps such a name by writing every name in UTF-8, flagged.
    writeZip(scratch.native(QStringLiteral("u.zip")), {{u8("한국.D88").toUtf8(), "kr"}}, true);
    scratch.write(u8("src/ゲーム.D88"), "jp");
    // Adds a name CP932 can write to an archive that already holds one only UTF-8 can.
    ASSERT_EQ(run(ArchiverLib::Zip, kZip.add(scratch.win(QStringLiteral("u.zip")), scratch.win(QStringLiteral("src")))).status, 0);
    const auto central = zipCentral(scratch.read(QStringLiteral("u.zip")));
    ASSERT_EQ(central.size(), 2u);
    EXPECT_EQ(central[0].first, u8("한국.D88").toUtf8());
    EXPECT_EQ(central[1].first, u8("ゲーム.D88").toUtf8());
    // The bitwise AND is non-zero only when both records carry bit 11.
    EXPECT_TRUE(central[0].second & central[1].second & 0x0800);
    const auto read = readArchive(scratch.native(QStringLiteral("u.zip")));
    ASSERT_TRUE(read.has_value());
    ASSERT_NE(find(*read, u8("한국.D88")), nullptr);
    EXPECT_EQ(find(*read, u8("한국.D88"))->data, QByteArray("kr"));

    // LZH holds CP932 names only: packing fails and the archive stays.
    ASSERT_TRUE(plat::writeLzhArchive(scratch.native(QStringLiteral("k.lzh")), {{"A.D88", "a", 1600000000}}));
    const QByteArray before = scratch.read(QStringLiteral("k.lzh"));
    scratch.write(u8("kr/한국.D88"), "kr");
    EXPECT_NE(run(ArchiverLib::Unlha, kLzh.add(scratch.win(QStringLiteral("k.lzh")), scratch.win(QStringLiteral("kr")))).status, 0);
    // The bytes are identical, so the failed add neither rewrote nor truncated the archive.
    EXPECT_EQ(scratch.read(QStringLiteral("k.lzh")), before);
}

TEST_F(ArchiverTest, AnArchiveInsideTheSourceDirectoryIsNotPackedIntoItself)
{
    scratch.write(QStringLiteral("boot/A.D88"), "a");
    for (const Format* f : kFormats) {
        SCOPED_TRACE(f->ext);
        const QString name = QStringLiteral("boot/self.") + QString::fromLatin1(f->ext);
        // The first add creates boot/self.<ext>. The second runs with that archive inside the
        // directory it packs, and must still leave it out.
        ASSERT_EQ(run(f->addLib, f->add(scratch.win(name), scratch.win(QStringLiteral("boot")))).status, 0);
        ASSERT_EQ(run(f->addLib, f->add(scratch.win(name), scratch.win(QStringLiteral("boot")))).status, 0);
        const auto read = readArchive(scratch.native(name));
        ASSERT_TRUE(read.has_value());
        ASSERT_EQ(read->size(), 1u);
        EXPECT_EQ(read->at(0).name, QStringLiteral("A.D88"));
        scratch.mkdir(QStringLiteral("other"));
        // Moving the archive out of boot keeps it from being packed as a source file in the next
        // format's round.
        fs::rename(scratch.native(name), scratch.native(QStringLiteral("other/self.") + QString::fromLatin1(f->ext)));
    }
}

// Each format starts from an archive another tool could have left, with an image inside GAME/, a
// README and a second image in GAME/. A boot directory is then packed over it.
TEST_F(ArchiverTest, UpdateReplacesMembersByBaseNameAndKeepsTheRest)
{
    const QByteArray oldImage = image(30000, 3);
    const QByteArray newImage = image(31000, 4);
    const QByteArray readme("keep me\r\n");
    const QByteArray other = image(5000, 5);
    // All three times are even, since CAB stores two-second steps; t2 on OTHER.D88 must survive
    // the repack untouched.
    const int64_t t0 = 1500000000, t1 = 1600000002, t2 = 1400000010;

    struct Setup {
        const Format* format;
        std::function<void(const fs::path&)> make;  // the archive as some other tool left it
    } setups[] = {
        {&kZip,
         [&](const fs::path& p) {
             // Only the ZIP carries an explicit GAME/ directory entry; the read below counts
             // regular files only.
             writeZip(p, {{QByteArray("GAME/"), {}, AE_IFDIR, {}, t0},
                          {QByteArray("GAME/") + cp("表.D88"), oldImage, AE_IFREG, {}, t0},
                          {QByteArray("README.TXT"), readme, AE_IFREG, {}, t0},
                          {QByteArray("GAME/OTHER.D88"), other, AE_IFREG, {}, t2}});
         }},
        {&kLzh,
         [&](const fs::path& p) {
             ASSERT_TRUE(plat::writeLzhArchive(p, {{QByteArray("GAME/") + cp("表.D88"), oldImage, t0},
                                                    {QByteArray("README.TXT"), readme, t0},
                                                    {QByteArray("GAME/OTHER.D88"), other, t2}}));
         }},
        {&kCab,
         [&](const fs::path& p) {
             writeCab(p, {{u8("GAME/表.D88").toUtf8(), oldImage, AE_IFREG, {}, t0},
                          {QByteArray("README.TXT"), readme, AE_IFREG, {}, t0},
                          {QByteArray("GAME/OTHER.D88"), other, AE_IFREG, {}, t2}});
         }},
    };
    for (const Setup& s : setups) {
        SCOPED_TRACE(s.format->ext);
        const QString base = QString::fromLatin1(s.format->ext);
        const fs::path archive = scratch.native(base + QStringLiteral("/game.") + base);
        scratch.mkdir(base + QStringLiteral("/boot"));
        s.make(archive);
        // The changed image comes back from the boot directory with its
        // extension in other letters; one new file is there too.
        scratch.write(base + QStringLiteral("/boot/") + u8("表.d88"), newImage);
        setMtime(scratch.native(base + QStringLiteral("/boot/") + u8("表.d88")), t1);
        scratch.write(base + QStringLiteral("/boot/NEW.D88"), "new");
        setMtime(scratch.native(base + QStringLiteral("/boot/NEW.D88")), t1);
        scratch.mkdir(base + QStringLiteral("/boot/temp"));  // a directory is not packed
        scratch.write(base + QStringLiteral("/boot/temp/PARKED.D88"), "parked");

        const Outcome r = run(s.format->addLib, s.format->add(plat::toWindows(archive), scratch.win(base + QStringLiteral("/boot"))));
        ASSERT_EQ(r.status, 0) << r.text.toStdString();

        const auto read = readArchive(archive);
        ASSERT_TRUE(read.has_value());
        QStringList files;
        for (const Read& m : *read)
            if (m.type == AE_IFREG)
                files << m.name;
        // NEW.D88 goes in at the root beside README.TXT, and temp/PARKED.D88 must not appear.
        files.sort();
        EXPECT_EQ(files, (QStringList{QStringLiteral("GAME/OTHER.D88"), u8("GAME/表.D88"), QStringLiteral("NEW.D88"),
                                      QStringLiteral("README.TXT")}));
        const Read* replaced = find(*read, u8("GAME/表.D88"));
        ASSERT_NE(replaced, nullptr);
        EXPECT_EQ(replaced->data, newImage);
        EXPECT_EQ(replaced->mtime, t1);
        const Read* kept = find(*read, QStringLiteral("README.TXT"));
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->data, readme);
        EXPECT_EQ(kept->mtime, t0);
        const Read* inFolder = find(*read, QStringLiteral("GAME/OTHER.D88"));
        ASSERT_NE(inFolder, nullptr);
        EXPECT_EQ(inFolder->data, other);
        EXPECT_EQ(inFolder->mtime, t2);
        // No scratch file is left beside the archive.
        EXPECT_EQ(entriesOf(archive.parent_path()), (QStringList{QStringLiteral("boot"), QStringLiteral("game.") + base}));
    }
}

// An archive of the format, as another tool would leave it, with the names'
// bytes as given ("/" between folders).
void writeForeignArchive(const Format& f, const fs::path& path, const std::vector<Raw>& members)
{
    // LZH and CAB members take only the name, data and time; the ZIP writer also uses type and
    // link.
    if (f.addLib == ArchiverLib::Unlha) {
        std::vector<plat::LzhMember> lzh;
        for (const Raw& m : members)
            lzh.push_back({m.name, m.data, m.mtime});
        ASSERT_TRUE(plat::writeLzhArchive(path, lzh));
    } else if (f.addLib == ArchiverLib::Zip) {
        writeZip(path, members);
    } else {
        writeCab(path, members);
    }
}

// A boot file whose base name fits several members, in any folder or letter case, is a clash.
// repackClashes reports it once with every member, the pack fails naming them all, and the
// archive's bytes stay the same.
TEST_F(ArchiverTest, ARepackNeverGuessesAmongMembersOfOneName)
{
    struct Case {
        const char* what;
        std::vector<Raw> members;
        const char* changed;   // the file of the boot directory
        QStringList clashing;  // the members it could stand for
    } cases[] = {
        {"TwoDisksInFolders",
         {{"DISK1/GAME.D88", "disk one"}, {"DISK2/GAME.D88", "disk two"}, {"README.TXT", "r"}},
         "GAME.D88",
         {"DISK1/GAME.D88", "DISK2/GAME.D88"}},
        {"ThreeOfOneNameOneAtTheRoot",
         {{"DISK1/GAME.D88", "1"}, {"DISK2/GAME.D88", "2"}, {"GAME.D88", "0"}},
         "GAME.D88",
         {"DISK1/GAME.D88", "DISK2/GAME.D88", "GAME.D88"}},
        {"TwoReadmesInOtherLetters", {{"README.TXT", "root"}, {"DOCS/readme.txt", "docs"}, {"A.D88", "a"}}, "README.TXT",
         {"README.TXT", "DOCS/readme.txt"}},
    };
    for (const Format* f : kFormats) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f->ext) + " " + c.what);
            const QString dir = QString::fromLatin1(f->ext) + u'/' + QString::fromLatin1(c.what);
            scratch.mkdir(dir + QStringLiteral("/boot"));
            const QString archive = dir + QStringLiteral("/game.") + QString::fromLatin1(f->ext);
            // The names are plain ASCII here, so the same bytes serve LZH, ZIP and CAB.
            writeForeignArchive(*f, scratch.native(archive), c.members);
            const QByteArray before = scratch.read(archive);
            scratch.write(dir + QStringLiteral("/boot/") + QString::fromLatin1(c.changed), "changed by the run");

            // The clashes are asked for before the pack, with the same archive and directory as
            // the add line.
            const auto clashes = plat::repackClashes(scratch.win(archive), scratch.win(dir + QStringLiteral("/boot")));
            ASSERT_EQ(clashes.size(), 1u);
            EXPECT_EQ(clashes[0].file, QString::fromLatin1(c.changed));
            EXPECT_EQ(clashes[0].members, c.clashing);

            const Outcome r = run(f->addLib, f->add(scratch.win(archive), scratch.win(dir + QStringLiteral("/boot"))));
            EXPECT_NE(r.status, 0);
            for (const QString& m : c.clashing)
                EXPECT_TRUE(r.text.contains(m)) << r.text.toStdString();
            EXPECT_EQ(scratch.read(archive), before);
            // No scratch file is left in the case's directory after the refused pack.
            EXPECT_EQ(entriesOf(scratch.native(dir)), (QStringList{QStringLiteral("boot"), QStringLiteral("game.") + QString::fromLatin1(f->ext)}));
        }
        // A file that matches one member only is packed as before.
        const QString plain = QString::fromLatin1(f->ext) + QStringLiteral("/plain");
        scratch.mkdir(plain + QStringLiteral("/boot"));
        const QString archive = plain + QStringLiteral("/game.") + QString::fromLatin1(f->ext);
        writeForeignArchive(*f, scratch.native(archive), {{"DISK1/GAME.D88", "1"}, {"DISK2/OTHER.D88", "2"}});
        scratch.write(plain + QStringLiteral("/boot/GAME.D88"), "new");
        EXPECT_TRUE(plat::repackClashes(scratch.win(archive), scratch.win(plain + QStringLiteral("/boot"))).empty());
        ASSERT_EQ(run(f->addLib, f->add(scratch.win(archive), scratch.win(plain + QStringLiteral("/boot")))).status, 0);
        const auto read = readArchive(scratch.native(archive));
        ASSERT_TRUE(read.has_value());
        ASSERT_NE(find(*read, QStringLiteral("DISK1/GAME.D88")), nullptr);
        EXPECT_EQ(find(*read, QStringLiteral("DISK1/GAME.D88"))->data, QByteArray("new"));
    }
}

// When members would land on one file name with different bytes, nothing is written and the status
// is kUnpackClash. When the bytes are the same, or a named member avoids the clash, extraction
// goes on. OLD.TXT in the target must survive every case.
TEST_F(ArchiverTest, MembersOfOneNameWithOtherBytesUnpackNothing)
{
    struct Case {
        const char* what;
        std::vector<Raw> members;
        const char* name;       // the member asked for ("" for all)
        const char* clashFile;  // the name the members meet on ("" when none clash)
        QStringList clashing;
        QStringList written;    // what the target holds afterwards, beside OLD.TXT
    } cases[] = {
        {"TwoDisksInFolders",
         {{"DISK1/GAME.D88", "disk one"}, {"DISK2/GAME.D88", "disk two"}, {"README.TXT", "r"}},
         "", "GAME.D88", {"DISK1/GAME.D88", "DISK2/GAME.D88"}, {}},
        {"ThreeOfOneNameOneAtTheRoot",
         {{"DISK1/GAME.D88", "1"}, {"DISK2/GAME.D88", "2"}, {"GAME.D88", "0"}},
         "", "GAME.D88", {"DISK1/GAME.D88", "DISK2/GAME.D88", "GAME.D88"}, {}},
        {"NamesInOtherLetters", {{"GAME.D88", "upper"}, {"game.d88", "lower"}, {"A.D88", "a"}},
         "", "GAME.D88", {"GAME.D88", "game.d88"}, {}},
        {"TwoReadmes", {{"README.TXT", "root"}, {"DOCS/README.TXT", "docs"}, {"A.D88", "a"}},
         "", "README.TXT", {"README.TXT", "DOCS/README.TXT"}, {}},
        {"TheSameBytesLandOnOneFile", {{"DISK1/GAME.D88", "same"}, {"DISK2/game.d88", "same"}, {"A.D88", "a"}},
         "", "", {}, {"A.D88", "GAME.D88"}},
        {"ANamedMemberMindsOnlyItsName",
         {{"DISK1/GAME.D88", "1"}, {"DISK2/GAME.D88", "2"}, {"README.TXT", "r"}},
         "readme.txt", "", {}, {"README.TXT"}},
        {"ANamedMemberThatClashes",
         {{"DISK1/GAME.D88", "1"}, {"DISK2/GAME.D88", "2"}, {"README.TXT", "r"}},
         "GAME.D88", "GAME.D88", {"DISK1/GAME.D88", "DISK2/GAME.D88"}, {}},
    };
    for (const Format* f : kFormats) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f->ext) + " " + c.what);
            const QString dir = QString::fromLatin1(f->ext) + u'/' + QString::fromLatin1(c.what);
            const QString archive = dir + QStringLiteral("/game.") + QString::fromLatin1(f->ext);
            scratch.mkdir(dir + QStringLiteral("/boot"));
            scratch.write(dir + QStringLiteral("/boot/OLD.TXT"), "old");
            writeForeignArchive(*f, scratch.native(archive), c.members);
            const QString name = QString::fromLatin1(c.name);

            // The clashes are computed before the run, from the archive and the member name the
            // run is given.
            const auto clashes = plat::unpackClashes(scratch.win(archive), name);
            const Outcome r = run(f->extractLib, f->extract(scratch.win(archive), scratch.win(dir + QStringLiteral("/boot")), name));
            QStringList target = c.written;
            target << QStringLiteral("OLD.TXT");
            target.sort();
            EXPECT_EQ(entriesOf(scratch.native(dir + QStringLiteral("/boot"))), target);
            EXPECT_EQ(scratch.read(dir + QStringLiteral("/boot/OLD.TXT")), QByteArray("old"));
            // An empty clashFile marks the cases that must unpack.
            if (*c.clashFile == '\0') {
                EXPECT_EQ(r.status, 0) << r.text.toStdString();
                EXPECT_TRUE(clashes.empty());
                // Each written file is compared with every member whose name ends in it, ignoring
                // case. In TheSameBytesLandOnOneFile both DISK1/GAME.D88 and DISK2/game.d88 match
                // GAME.D88, and both hold "same".
                for (const QString& w : c.written)
                    for (const Raw& m : c.members) {
                        if (QString::fromLatin1(m.name).endsWith(w, Qt::CaseInsensitive)) {
                            EXPECT_EQ(scratch.read(dir + QStringLiteral("/boot/") + w), m.data);
                        }
                    }
                continue;
            }
            // A clash has its own status, kUnpackClash, and the message names every member
            // involved.
            EXPECT_EQ(r.status, plat::kUnpackClash) << r.text.toStdString();
            for (const QString& m : c.clashing)
                EXPECT_TRUE(r.text.contains(m)) << r.text.toStdString();
            ASSERT_EQ(clashes.size(), 1u);
            EXPECT_EQ(clashes[0].file, QString::fromLatin1(c.clashFile));
            EXPECT_EQ(clashes[0].members, c.clashing);
        }
    }
}

// Info-ZIP packs both folders with -r and gcab -c adds both files; either archive must unpack to
// nothing, with a kUnpackClash status.
TEST_F(ArchiverTest, ArchivesOfOtherToolsWithDisksOfOneNameUnpackNothing)
{
    // Info-ZIP and gcab as a user runs them on two folders of one game.
    struct Tool {
        const char* what;
        const char* program;
        QStringList args; // run in src/; the archive is ../<what>.<ext>
        const Format* format;
    } tools[] = {
        {"InfoZip", "zip", {"-q", "-r", "../InfoZip.zip", "DISK1", "DISK2"}, &kZip},
        {"Gcab", "gcab", {"-c", "../Gcab.cab", "DISK1/GAME.D88", "DISK2/GAME.D88"}, &kCab},
    };
    scratch.write(QStringLiteral("src/DISK1/GAME.D88"), "disk one");
    scratch.write(QStringLiteral("src/DISK2/GAME.D88"), "disk two");
    const int ran = checkWhatToolsMake<Tool>(tools, plat::fromFsPath(scratch.native(QStringLiteral("src"))), [&](const Tool& t) {
        const QString archive = scratch.win(QString::fromLatin1(t.what) + u'.' + QString::fromLatin1(t.format->ext));
        const QString out = QString::fromLatin1(t.what);
        scratch.mkdir(out);
        const Outcome r = run(t.format->extractLib, t.format->extract(archive, scratch.win(out), QString()));
        EXPECT_EQ(r.status, plat::kUnpackClash) << r.text.toStdString();
        EXPECT_TRUE(entriesOf(scratch.native(out)).isEmpty());
        const auto clashes = plat::unpackClashes(archive);
        ASSERT_EQ(clashes.size(), 1u);
        EXPECT_EQ(clashes[0].file, QStringLiteral("GAME.D88"));
        EXPECT_EQ(clashes[0].members, (QStringList{QStringLiteral("DISK1/GAME.D88"), QStringLiteral("DISK2/GAME.D88")}));
    });
    if (ran == 0)
        GTEST_SKIP() << "neither zip nor gcab is installed; the archives of the test's own writers cover the rule";
}

// The archive is read-only for everyone (0444). The add must fail with a message saying read-only,
// leave the bytes and permissions alone, and write nothing beside the archive.
TEST_F(ArchiverTest, AReadOnlyArchiveIsNeverReplaced)
{
    scratch.write(QStringLiteral("boot/A.D88"), "changed");
    for (const Format* f : kFormats) {
        SCOPED_TRACE(f->ext);
        const QString archive = QStringLiteral("ro/game.") + QString::fromLatin1(f->ext);
        scratch.mkdir(QStringLiteral("ro"));
        writeForeignArchive(*f, scratch.native(archive), {{"A.D88", "old"}});
        const QByteArray before = scratch.read(archive);
        fs::permissions(scratch.native(archive), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

        const Outcome r = run(f->addLib, f->add(scratch.win(archive), scratch.win(QStringLiteral("boot"))));
        EXPECT_NE(r.status, 0);
        EXPECT_TRUE(r.text.contains(QStringLiteral("read-only"))) << r.text.toStdString();
        EXPECT_EQ(scratch.read(archive), before);
        EXPECT_EQ(fs::status(scratch.native(archive)).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        EXPECT_EQ(entriesOf(scratch.native(QStringLiteral("ro"))), QStringList{QStringLiteral("game.") + QString::fromLatin1(f->ext)});

        // Writable again, it is packed.
        fs::permissions(scratch.native(archive), fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(run(f->addLib, f->add(scratch.win(archive), scratch.win(QStringLiteral("boot")))).status, 0);
        EXPECT_NE(scratch.read(archive), before);
        fs::remove(scratch.native(archive));
    }
}

// Each format holds DOCS/説明書.TXT, README.TXT and A.D88. The CAB gets the folder name in UTF-8
// through fromCp932; the others get the CP932 bytes.
TEST_F(ArchiverTest, ANamedMemberIsMatchedLiterallyByItsBaseName)
{
    for (const Format* f : kFormats) {
        SCOPED_TRACE(f->ext);
        const QString base = QString::fromLatin1(f->ext);
        const fs::path archive = scratch.native(base + QStringLiteral("/docs.") + base);
        scratch.mkdir(base);
        const std::vector<std::pair<QByteArray, QByteArray>> members = {
            {QByteArray("DOCS/") + cp("説明書.TXT"), "manual"}, {QByteArray("README.TXT"), "readme"}, {QByteArray("A.D88"), "disk"}};
        if (f == &kLzh) {
            std::vector<plat::LzhMember> m;
            for (const auto& [n, d] : members)
                m.push_back({n, d, 1600000000});
            ASSERT_TRUE(plat::writeLzhArchive(archive, m));
        } else if (f == &kZip) {
            std::vector<Raw> m;
            for (const auto& [n, d] : members)
                m.push_back({n, d});
            writeZip(archive, m);
        } else {
            std::vector<Raw> m;
            for (const auto& [n, d] : members)
                m.push_back({plat::fromCp932(n).toUtf8(), d});
            writeCab(archive, m);
        }

        // A name matches a member's base name regardless of letter case, ? and * are ordinary
        // characters, and a folder name is not a member.
        struct Case {
            QString name;
            int status;  // 0, or non-zero
            QStringList written;
        } cases[] = {
            {u8("説明書.TXT"), 0, {u8("説明書.TXT")}},  // found inside its folder
            {QStringLiteral("readme.txt"), 0, {QStringLiteral("README.TXT")}},
            {QStringLiteral("?.D88"), 1, {}},  // not a pattern
            {QStringLiteral("*.TXT"), 1, {}},
            {QStringLiteral("DOCS"), 1, {}},
            {QStringLiteral("B.D88"), 1, {}},
        };
        // n numbers the targets out0, out1 and so on, so every case starts with an empty
        // directory.
        int n = 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            const QString out = base + QStringLiteral("/out") + QString::number(n++);
            scratch.mkdir(out);
            const Outcome r = run(f->extractLib, f->extract(plat::toWindows(archive), scratch.win(out), c.name));
            // Only success versus failure is compared, not the exact status.
            EXPECT_EQ(r.status != 0, c.status != 0) << r.text.toStdString();
            EXPECT_EQ(entriesOf(scratch.native(out)), c.written);
        }
    }
}

// The target already holds disk.d88, in other letters than the member DISK.D88.
TEST_F(ArchiverTest, ExistingFilesAreReplacedOnlyWhenOverwriting)
{
    writeZip(scratch.native(QStringLiteral("a.zip")), {{QByteArray("DISK.D88"), "from archive", AE_IFREG, {}, 1600000000}});
    struct Case {
        const char* switches;
        bool replaced;
    } cases[] = {{"-x -o", true}, {"-x", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.switches);
        // Spaces are dropped from the switches for the directory name: "-x -o" gives out-x-o and
        // "-x" gives out-x.
        const QString out = QStringLiteral("out") + QString::fromLatin1(c.switches).remove(u' ');
        scratch.write(out + QStringLiteral("/disk.d88"), "mine");
        const Outcome r = run(ArchiverLib::UnZip, QString::fromLatin1(c.switches) + u' ' + q(scratch.win(QStringLiteral("a.zip")))
                                                     + u' ' + q(scratch.win(out) + u'\\'));
        // The file is found under the name it has (as Windows would).
        EXPECT_EQ(entriesOf(scratch.native(out)), QStringList{QStringLiteral("disk.d88")});
        EXPECT_EQ(scratch.read(out + QStringLiteral("/disk.d88")), c.replaced ? QByteArray("from archive") : QByteArray("mine"));
        // Without -o the kept file counts as a failure, so the status is non-zero.
        EXPECT_EQ(r.status == 0, c.replaced) << r.text.toStdString();
    }
}

// Each case builds a fresh root with outside/victim and a boot target. The target holds an empty
// temp folder and LINKED.D88, a link to the victim. It then unpacks a stored ZIP of the case's
// members plus GOOD.D88. Nothing outside boot may change, GOOD.D88 must land every time, and the
// link is replaced only where linkReplaced says so.
TEST_F(ArchiverTest, HostileMembersWriteNothingOutsideTheTarget)
{
    const fs::path outside = scratch.native(QStringLiteral("outside"));
    // An absolute name under the scratch root's outside folder; each case rewrites it to point at
    // its own outside folder.
    const QByteArray absolute = QByteArray::fromStdString((outside / "abs.D88").native());
    // 100000 bytes of real data, which the size cases then misstate: 10 bytes claimed in one case,
    // 0xF0000000 (4026531840) in the other.
    const QByteArray lied(100000, 'L');

    struct Case {
        const char* what;
        std::vector<Raw> members;  // each archive also holds GOOD.D88
        bool overwrite;
        int status;  // 0, or non-zero
        QStringList target;  // what the target holds afterwards
        bool linkReplaced = false;  // LINKED.D88 (a link to a file outside) became the member
        // Edits the written archive bytes before the run; used to misstate a member's size.
        std::function<void(QByteArray&)> patch;
    } cases[] = {
        {"parent", {{"../evil.D88", "x"}}, true, 1, {"GOOD.D88", "LINKED.D88", "temp"}},
        {"parent inside", {{"GAME/../../evil.D88", "x"}}, true, 1, {"GOOD.D88", "LINKED.D88", "temp"}},
        {"backslash parent", {{"..\\evil.D88", "x"}}, true, 1, {"GOOD.D88", "LINKED.D88", "temp"}},
        {"absolute", {{absolute, "x"}}, true, 1, {"GOOD.D88", "LINKED.D88", "temp"}},
        {"drive", {{"C:\\evil.D88", "x"}}, true, 1, {"GOOD.D88", "LINKED.D88", "temp"}},
        {"drive relative", {{"C:evil.D88", "x"}}, true, 1, {"GOOD.D88", "LINKED.D88", "temp"}},
        {"symlink", {{"EVIL.D88", {}, AE_IFLNK, QByteArray::fromStdString((outside / "victim").native())}}, true, 1,
         {"GOOD.D88", "LINKED.D88", "temp"}},
        {"directory in the way", {{"TEMP", "x"}}, true, 1, {"GOOD.D88", "LINKED.D88", "temp"}},
        {"folder member", {{"SUB/", {}, AE_IFDIR}}, true, 0, {"GOOD.D88", "LINKED.D88", "temp"}},
        {"wildcard", {{"*.D88", "x"}}, true, 1, {"GOOD.D88", "LINKED.D88", "temp"}},
        // A link already in the target is replaced, never written through.
        {"over a link", {{"linked.d88", "mine"}}, true, 0, {"GOOD.D88", "LINKED.D88", "temp"}, true},
        {"over a link, kept", {{"LINKED.D88", "mine"}}, false, 1, {"GOOD.D88", "LINKED.D88", "temp"}},
        {"larger than claimed", {{"BIG.D88", lied}}, true, 1, {"GOOD.D88", "LINKED.D88", "temp"}, false,
         [&](QByteArray& zip) { claimSize(zip, "BIG.D88", 10); }},
        {"claims more than allowed", {{"BIG.D88", lied}}, true, 1, {"GOOD.D88", "LINKED.D88", "temp"}, false,
         [&](QByteArray& zip) { claimSize(zip, "BIG.D88", 0xF0000000u); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString dir = QStringLiteral("case") + QString::number(n++);
        const fs::path root = scratch.native(dir);
        fs::create_directories(root / "outside");
        writeBytes(root / "outside" / "victim", "victim");
        fs::create_directories(root / "boot" / "temp");
        // LINKED.D88 points at the victim outside boot, so any write through it would show in the
        // victim's bytes.
        fs::create_symlink(root / "outside" / "victim", root / "boot" / "LINKED.D88");

        std::vector<Raw> members = c.members;
        for (Raw& m : members)
            m.name.replace(QByteArray::fromStdString(outside.native()), QByteArray::fromStdString((root / "outside").native()));
        // GOOD.D88 comes after the case's members, so its arrival shows extraction carries on past
        // a refused member.
        members.push_back({"GOOD.D88", "good"});
        const fs::path archive = root / "hostile.zip";
        // Written stored, so the patch can misstate a size while the real bytes stay in place.
        writeZip(archive, members, false, true);
        if (c.patch) {
            QByteArray zip = readBytes(archive);
            c.patch(zip);
            writeBytes(archive, zip);
        }
        // The snapshot leaves boot out, since extraction may change it; everything else under root
        // must stay identical.
        const auto before = snapshot(root, root / "boot");

        const Outcome r = run(ArchiverLib::UnZip, QStringLiteral("-x ") + (c.overwrite ? QStringLiteral("-o ") : QString())
                                                     + q(plat::toWindows(archive)) + u' ' + q(plat::toWindows(root / "boot") + u'\\'));
        EXPECT_EQ(r.status != 0, c.status != 0) << r.text.toStdString();
        EXPECT_EQ(snapshot(root, root / "boot"), before);
        EXPECT_EQ(entriesOf(root / "boot"), c.target);
        EXPECT_EQ(readBytes(root / "boot" / "GOOD.D88"), QByteArray("good"));
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(root / "boot" / "temp")));
        EXPECT_TRUE(entriesOf(root / "boot" / "temp").isEmpty());
        EXPECT_EQ(readBytes(root / "outside" / "victim"), QByteArray("victim"));
        // The link either survives as a link or, in the over-a-link case, becomes a regular file
        // holding the member's bytes; linked.d88 was matched to LINKED.D88 regardless of letter
        // case.
        EXPECT_EQ(fs::is_symlink(fs::symlink_status(root / "boot" / "LINKED.D88")), !c.linkReplaced);
        if (c.linkReplaced) {
            EXPECT_EQ(readBytes(root / "boot" / "LINKED.D88"), QByteArray("mine"));
        }
    }
}

// LZH and CAB archives hold ../evil.D88 before GOOD.D88. The run fails, nothing appears beside
// boot, and only GOOD.D88 lands inside.
TEST_F(ArchiverTest, OtherFormatsRefuseUnsafeNamesToo)
{
    std::vector<plat::LzhMember> lzh = {{"../evil.D88", "x", 1600000000}, {"GOOD.D88", "good", 1600000000}};
    ASSERT_TRUE(plat::writeLzhArchive(scratch.native(QStringLiteral("x.lzh")), lzh));
    writeCab(scratch.native(QStringLiteral("x.cab")), {{"../evil.D88", "x"}, {"GOOD.D88", "good"}});
    for (const Format* f : {&kLzh, &kCab}) {
        SCOPED_TRACE(f->ext);
        const QString out = QStringLiteral("out-") + QString::fromLatin1(f->ext);
        scratch.mkdir(out + QStringLiteral("/boot"));
        const Outcome r = run(f->extractLib, f->extract(scratch.win(QStringLiteral("x.") + QString::fromLatin1(f->ext)),
                                                        scratch.win(out + QStringLiteral("/boot")), QString()));
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(entriesOf(scratch.native(out)), QStringList{QStringLiteral("boot")});
        EXPECT_EQ(entriesOf(scratch.native(out + QStringLiteral("/boot"))), QStringList{QStringLiteral("GOOD.D88")});
    }
}

// Three 30000-byte members against a 64 KiB cap: A and B make 60000 bytes, within 65536, while C
// would bring the total to 90000, so C is not written and the status is non-zero.
TEST_F(ArchiverTest, TheTotalSizeIsCapped)
{
    writeZip(scratch.native(QStringLiteral("a.zip")),
             {{"A.D88", image(30000, 6)}, {"B.D88", image(30000, 7)}, {"C.D88", image(30000, 8)}});
    scratch.mkdir(QStringLiteral("out"));
    const int64_t old = plat::setArchiveSizeCapForTest(64 * 1024);
    const Outcome r = run(ArchiverLib::UnZip, kZip.extract(scratch.win(QStringLiteral("a.zip")), scratch.win(QStringLiteral("out")), QString()));
    // The old cap is put back right after the run, before any check, so later tests run under the
    // usual limit.
    plat::setArchiveSizeCapForTest(old);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(entriesOf(scratch.native(QStringLiteral("out"))), (QStringList{QStringLiteral("A.D88"), QStringLiteral("B.D88")}));
}

// Each format packs a good two-member archive, then unpacks damaged copies of it into a target
// holding A.D88. No member may be written, not even an intact first one, and packing into a
// damaged copy must leave its bytes alone.
TEST_F(ArchiverTest, DamagedArchivesLeaveTheTargetUntouched)
{
    scratch.write(QStringLiteral("src/A.D88"), image(60000, 9));
    scratch.write(QStringLiteral("src/B.D88"), image(60000, 10));
    for (const Format* f : kFormats) {
        SCOPED_TRACE(f->ext);
        const QString ext = QString::fromLatin1(f->ext);
        const QString archive = QStringLiteral("good.") + ext;
        ASSERT_EQ(run(f->addLib, f->add(scratch.win(archive), scratch.win(QStringLiteral("src")))).status, 0);
        const QByteArray whole = scratch.read(archive);

        // The cuts keep three quarters of the file, everything up to two bytes past the start of
        // the last "B.D88" in it, and one quarter. The last two cases are 4000 bytes of G and an
        // empty file.
        struct Case {
            const char* what;
            QByteArray bytes;
        } cases[] = {
            {"cut in the second member", whole.left(whole.size() * 3 / 4)},
            {"cut in the second member's header", whole.left(whole.lastIndexOf("B.D88") + 2)},
            {"cut in the first member", whole.left(whole.size() / 4)},
            {"garbage", QByteArray(4000, 'G')},
            {"empty", QByteArray()},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const QString broken = QStringLiteral("broken.") + ext;
            writeBytes(scratch.native(broken), c.bytes);
            // Each target is named after format and case, for example out-zip-garbage.
            const QString out = QStringLiteral("out-") + ext + u'-' + QString::fromLatin1(c.what).remove(u' ');
            // A.D88 already exists with other bytes, so any extraction would show as a change to
            // it.
            scratch.write(out + QStringLiteral("/A.D88"), "mine");
            const Outcome r = run(f->extractLib, f->extract(scratch.win(broken), scratch.win(out), QString()));
            EXPECT_NE(r.status, 0);
            EXPECT_EQ(entriesOf(scratch.native(out)), QStringList{QStringLiteral("A.D88")});
            EXPECT_EQ(scratch.read(out + QStringLiteral("/A.D88")), QByteArray("mine"));

            // Packing into a damaged archive leaves it as it is.
            const Outcome p = run(f->addLib, f->add(scratch.win(broken), scratch.win(QStringLiteral("src"))));
            EXPECT_NE(p.status, 0);
            EXPECT_EQ(scratch.read(broken), c.bytes);
        }
    }
}

// An archive packed from old/ is updated from new/ under a 64 KiB file size limit that the new
// members cannot fit in. The failed pack must leave the old archive's bytes and the directory
// listing as they were.
TEST_F(ArchiverTest, AFailedPackLeavesTheOldArchive)
{
    scratch.write(QStringLiteral("old/A.D88"), "small");
    scratch.write(QStringLiteral("new/B.D88"), image(400000, 11));
    {
        // 400000 random bytes do not compress, so the new archive outgrows 64 KiB whichever format
        // packs it.
        QRandomGenerator rng(12);
        QByteArray noise(400000, '\0');
        for (char& ch : noise)
            ch = char(rng.generate());
        scratch.write(QStringLiteral("new/C.D88"), noise);
    }
    for (const Format* f : kFormats) {
        SCOPED_TRACE(f->ext);
        const QString name = QStringLiteral("arc/game.") + QString::fromLatin1(f->ext);
        scratch.mkdir(QStringLiteral("arc"));
        ASSERT_EQ(run(f->addLib, f->add(scratch.win(name), scratch.win(QStringLiteral("old")))).status, 0);
        const QByteArray before = scratch.read(name);
        const QStringList dir = entriesOf(scratch.native(QStringLiteral("arc")));
        Outcome r;
        {
            // The limit lasts only for this block, so the reads and checks that follow run without
            // it.
            FileSizeLimit limit(64 * 1024);
            ASSERT_TRUE(limit.ok());
            r = run(f->addLib, f->add(scratch.win(name), scratch.win(QStringLiteral("new"))));
        }
        EXPECT_NE(r.status, 0);
        EXPECT_EQ(scratch.read(name), before);
        EXPECT_EQ(entriesOf(scratch.native(QStringLiteral("arc"))), dir);
    }
}

// The archive names hold a space, so every case also checks quoting. check swaps OUT for a fresh
// target and runs the line. On a refusal it expects a message, an empty target and all three
// archives byte for byte as before.
TEST_F(ArchiverTest, CommandLines)
{
    writeZip(scratch.native(QStringLiteral("a b.zip")), {{"A.D88", "a"}});
    ASSERT_TRUE(plat::writeLzhArchive(scratch.native(QStringLiteral("a b.lzh")), {{"A.D88", "a", 1600000000}}));
    writeCab(scratch.native(QStringLiteral("a b.cab")), {{"A.D88", "a"}});
    scratch.write(QStringLiteral("src/S.D88"), "s");
    const QString zip = q(scratch.win(QStringLiteral("a b.zip")));
    const QString lzh = q(scratch.win(QStringLiteral("a b.lzh")));
    const QString cab = q(scratch.win(QStringLiteral("a b.cab")));
    const QString src = scratch.win(QStringLiteral("src"));

    struct Case {
        ArchiverLib lib;
        QString line;
        bool ok;
    };
    int n = 0;
    auto check = [&](const Case& c) {
        SCOPED_TRACE(c.line.toStdString());
        // The targets out 0, out 1 and so on hold a space as well.
        const QString out = QStringLiteral("out ") + QString::number(n++);
        scratch.mkdir(out);
        QString line = c.line;
        line.replace(QStringLiteral("OUT"), scratch.win(out));
        const QByteArray z = scratch.read(QStringLiteral("a b.zip")), l = scratch.read(QStringLiteral("a b.lzh")),
                         k = scratch.read(QStringLiteral("a b.cab"));
        const Outcome r = run(c.lib, line);
        EXPECT_EQ(r.status == 0, c.ok) << r.text.toStdString();
        if (!c.ok) {
            EXPECT_FALSE(r.text.isEmpty());
            EXPECT_TRUE(entriesOf(scratch.native(out)).isEmpty());
            EXPECT_EQ(scratch.read(QStringLiteral("a b.zip")), z);
            EXPECT_EQ(scratch.read(QStringLiteral("a b.lzh")), l);
            EXPECT_EQ(scratch.read(QStringLiteral("a b.cab")), k);
        } else if (!c.line.contains(u"*.*\"")) {
            EXPECT_EQ(entriesOf(scratch.native(out)), QStringList{QStringLiteral("A.D88")});
        }
    };
    // The refusals cover a quoted target without its closing backslash, a missing or unterminated
    // target, and unknown or conflicting switches (-d, -a, -r, -z, -q and LZH's -x). They also
    // cover the LZH x command, a line without a command or archive, a missing archive, a missing
    // target folder and a missing source folder.
    const Case cases[] = {
        // Quoted directories end in a backslash that escapes nothing.
        {ArchiverLib::UnZip, QStringLiteral("-x -o --i ") + zip + QStringLiteral(" \"OUT\\\""), true},
        {ArchiverLib::UnZip, QStringLiteral("-x ") + zip + QStringLiteral(" \"OUT\\\" \"*A.D88\""), true},
        {ArchiverLib::Unlha, QStringLiteral("e ") + lzh + QStringLiteral(" \"OUT\\\" -n -y"), true},
        {ArchiverLib::Unlha, QStringLiteral("e ") + lzh + QStringLiteral(" \"OUT\\\" \"A.D88\" -n"), true},
        {ArchiverLib::Cab, QStringLiteral("-x -o -i ") + cab + QStringLiteral(" \"OUT\\\" *.*"), true},
        {ArchiverLib::Cab, QStringLiteral("-x ") + cab + QStringLiteral(" \"OUT\\\" \"*A.D88\""), true},
        {ArchiverLib::Zip, QStringLiteral("-j -q ") + zip + u' ' + q(src + QStringLiteral("\\*.*")), true},
        // Unknown switches, missing parts, unbalanced quotes.
        {ArchiverLib::UnZip, QStringLiteral("-x -d ") + zip + QStringLiteral(" \"OUT\\\""), false},
        {ArchiverLib::UnZip, QStringLiteral("-x ") + zip + QStringLiteral(" \"OUT\""), false},
        {ArchiverLib::UnZip, QStringLiteral("-x ") + zip, false},
        {ArchiverLib::UnZip, QStringLiteral("-x ") + zip + QStringLiteral(" \"OUT\\"), false},
        {ArchiverLib::UnZip, QStringLiteral("-x ") + q(scratch.win(QStringLiteral("missing.zip"))) + QStringLiteral(" \"OUT\\\""), false},
        {ArchiverLib::UnZip, QStringLiteral("-x ") + zip + QStringLiteral(" \"OUT\\missing\\\""), false},
        {ArchiverLib::Unlha, QStringLiteral("e ") + lzh + QStringLiteral(" \"OUT\\\" -x"), false},
        {ArchiverLib::Unlha, QStringLiteral("x ") + lzh + QStringLiteral(" \"OUT\\\""), false},
        {ArchiverLib::Unlha, QStringLiteral("e -y"), false},
        {ArchiverLib::Unlha, QString(), false},
        {ArchiverLib::Cab, QStringLiteral("-x -a ") + cab + QStringLiteral(" \"OUT\\\" *.*"), false},
        {ArchiverLib::Cab, QStringLiteral("-x -r ") + cab + QStringLiteral(" \"OUT\\\" *.*"), false},
        {ArchiverLib::Cab, cab + QStringLiteral(" \"OUT\\\" *.*"), false},
        {ArchiverLib::Cab, QStringLiteral("-a -z ") + cab + u' ' + q(src + u'\\') + QStringLiteral(" *.*"), false},
        {ArchiverLib::Zip, QStringLiteral("-j -r ") + zip + u' ' + q(src + QStringLiteral("\\*.*")), false},
        {ArchiverLib::Zip, QStringLiteral("-j ") + zip + u' ' + q(scratch.win(QStringLiteral("nothing")) + QStringLiteral("\\*.*")), false},
        {ArchiverLib::Unlha, QStringLiteral("a ") + lzh + u' ' + q(src + QStringLiteral("\\*.*")) + QStringLiteral(" -q"), false},
    };
    for (const Case& c : cases)
        check(c);
}

// The buffer holds 32 bytes but only 10 are offered. The error text must end with a NUL inside
// those 10 and leave bytes 10 to 31 at 0x7f.
TEST_F(ArchiverTest, TheOutputTextStaysWithinTheBuffer)
{
    std::array<char, 32> out;
    out.fill('\x7f');
    // ない.zip does not exist, so the call fails and has a message to write.
    const QByteArray line = "-x \"" + plat::toCp932(scratch.win(u8("ない.zip"))).value() + "\" \"Z:\\\"";
    EXPECT_NE(plat::UnZip(nullptr, line.constData(), out.data(), 10), 0);
    const auto nul = std::find(out.begin(), out.begin() + 10, '\0');
    ASSERT_NE(nul, out.begin() + 10);
    EXPECT_GT(nul - out.begin(), 0);
    EXPECT_TRUE(std::all_of(out.begin() + 10, out.end(), [](char c) { return c == '\x7f'; }));
    // A null or empty buffer is not written.
    EXPECT_NE(plat::UnZip(nullptr, line.constData(), out.data(), 0), 0);
    EXPECT_NE(plat::UnZip(nullptr, line.constData(), nullptr, 0), 0);
}

// Switching UnZip off leaves Zip as it was, and UnZip is switched back on at the end, so later
// tests in this process find all four entries available.
TEST_F(ArchiverTest, EntriesCanBeSwitchedOff)
{
    for (ArchiverLib lib : {ArchiverLib::Unlha, ArchiverLib::Zip, ArchiverLib::UnZip, ArchiverLib::Cab})
        EXPECT_TRUE(plat::archiverAvailable(lib));
    plat::setArchiverAvailable(ArchiverLib::UnZip, false);
    EXPECT_FALSE(plat::archiverAvailable(ArchiverLib::UnZip));
    EXPECT_TRUE(plat::archiverAvailable(ArchiverLib::Zip));
    plat::setArchiverAvailable(ArchiverLib::UnZip, true);
    EXPECT_TRUE(plat::archiverAvailable(ArchiverLib::UnZip));
}

} // namespace
