#include "platform/lzh.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/scratch.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <locale.h>
#include <map>
#include <random>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;
using plat::LzhMember;

namespace {

// ---------------------------------------------------------------------------
// Test data

QByteArray randomBytes(qsizetype n, uint32_t seed)
{
    std::mt19937 rng(seed);
    QByteArray out(n, Qt::Uninitialized);
    for (char& c : out)
        c = char(rng() & 0xFF);
    return out;
}

QByteArray repeated(QByteArrayView unit, qsizetype n)
{
    QByteArray out;
    out.reserve(n);
    while (out.size() < n)
        out += unit.first(std::min(unit.size(), n - out.size()));
    return out;
}

// Sector contents of the kinds found on 8-bit disks: format filler, BASIC
// text, machine code, bitmap runs and already-packed (random) data.
QByteArray sectorContents(std::mt19937& rng, int size)
{
    static const char* const words[] = {"PRINT", "GOTO", "GOSUB", "IF", "THEN", "FOR", "NEXT", "LOCATE", "COLOR",
                                        "CLS", "INPUT", "DATA", "READ", "RETURN", "POKE", "PEEK(", "CHR$(", "A$",
                                        "X", "Y", "=", "+", "1", "0", ",", ":", "\"GAME OVER\"", "\"HIT ANY KEY\""};
    // Frequent Z80 opcodes first; operands are random.
    static const uint8_t opcodes[] = {0x3E, 0x21, 0xCD, 0xC9, 0x7E, 0x23, 0x77, 0x18, 0x20, 0x28, 0xFE, 0x11,
                                      0x01, 0xC3, 0xE5, 0xE1, 0xD5, 0xD1, 0x10, 0x32, 0x3A, 0xAF, 0xB7, 0x47,
                                      0x4F, 0x78, 0x79, 0xED, 0xDD, 0xFD, 0x06, 0x0E, 0x16, 0x1E, 0x2A, 0x22};
    QByteArray out;
    out.reserve(size);
    const uint32_t kind = rng() % 100;
    if (kind < 35) {
        static const char fillers[] = {char(0xE5), char(0xFF), char(0x00)};
        out.fill(fillers[rng() % 3], size);
    } else if (kind < 60) {
        int line = 10 * int(1 + rng() % 50);
        while (out.size() < size) {
            out += QByteArray::number(line) + ' ';
            line += 10;
            for (uint32_t k = 2 + rng() % 6; k > 0; --k)
                out += QByteArray(words[rng() % std::size(words)]) + ' ';
            out += "\r\n";
        }
    } else if (kind < 80) {
        while (out.size() < size) {
            const uint32_t r = rng() % 1000;
            // Roughly Zipf: low indexes much more frequent.
            out += char(opcodes[(r * r / 1000) * std::size(opcodes) / 1000]);
            if (rng() % 3 == 0)
                out += char(rng() & 0xFF);
        }
    } else if (kind < 92) {
        static const char patterns[] = {char(0x00), char(0xFF), char(0xAA), char(0x55), char(0x0F), char(0xF0)};
        while (out.size() < size)
            out += QByteArray(int(1 + rng() % 24), rng() % 4 ? patterns[rng() % 6] : char(rng() & 0xFF));
    } else {
        while (out.size() < size)
            out += char(rng() & 0xFF);
    }
    out.truncate(size);
    return out;
}

// A D88 disk image: the 0x2B0-byte header with the track table, then for each
// track its sectors, each a 16-byte sector header and the data.
QByteArray d88Image(int tracks, int sectorsPerTrack, int sectorSize, uint32_t seed)
{
    std::mt19937 rng(seed);
    const int sizeCode = sectorSize == 1024 ? 3 : sectorSize == 512 ? 2 : 1;
    QByteArray body;
    std::vector<uint32_t> trackOffsets;
    for (int t = 0; t < tracks; ++t) {
        trackOffsets.push_back(uint32_t(0x2B0 + body.size()));
        for (int s = 0; s < sectorsPerTrack; ++s) {
            QByteArray head(16, '\0');
            head[0] = char(t / 2);
            head[1] = char(t % 2);
            head[2] = char(s + 1);
            head[3] = char(sizeCode);
            head[4] = char(sectorsPerTrack);
            head[14] = char(sectorSize & 0xFF);
            head[15] = char(sectorSize >> 8);
            body += head;
            body += sectorContents(rng, sectorSize);
        }
    }
    QByteArray image(0x2B0, '\0');
    image.replace(0, 8, "TESSARO ");
    const uint32_t total = uint32_t(image.size() + body.size());
    auto put32 = [&image](int at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            image[at + k] = char((v >> (8 * k)) & 0xFF);
    };
    put32(0x1C, total);
    for (size_t t = 0; t < trackOffsets.size() && t < 164; ++t)
        put32(0x20 + int(4 * t), trackOffsets[t]);
    return image + body;
}

// Byte frequencies from very common to very rare, for long codes: a few
// byte values recur at periods that shrink like the Fibonacci numbers grow
// (the spread that makes Huffman codes deepest), among random other bytes.
QByteArray commonAndRareBytes()
{
    std::vector<uint32_t> periods;
    uint32_t a = 1;
    uint32_t b = 1;
    for (int k = 0; k < 14; ++k) {
        periods.push_back(16384 / a);
        const uint32_t next = a + b;
        a = b;
        b = next;
    }
    std::mt19937 rng(5);
    QByteArray out;
    for (uint32_t i = 0; i < 120000; ++i) {
        int c = 0x40 + int(rng() % 128);
        for (uint32_t k = 0; k < periods.size(); ++k) {
            if ((i + 977 * k) % periods[k] == 0) {
                c = int(k);
                break;
            }
        }
        out += char(c);
    }
    return out;
}

// `unit` again exactly `distance` bytes after it starts, random bytes between
// and around.
QByteArray repeatAt(qsizetype unitSize, qsizetype distance, uint32_t seed)
{
    const QByteArray unit = randomBytes(unitSize, seed);
    QByteArray out = randomBytes(300, seed + 1) + unit;
    out += randomBytes(distance - unitSize, seed + 2);
    out += unit;
    out += randomBytes(300, seed + 3);
    return out;
}

QByteArray mixed3MiB()
{
    QByteArray out;
    out += d88Image(164, 16, 256, 11);         // ~700 KiB
    out += randomBytes(512 * 1024, 12);         // incompressible stretch
    out += QByteArray(256 * 1024, char(0xE5)); // long run
    out += d88Image(154, 8, 1024, 13);          // ~1.2 MiB
    out += repeated("0123456789ABCDEF\r\n", 3 * 1024 * 1024 - out.size());
    return out;
}

struct DataCase {
    const char* name;
    QByteArray data;
};

const std::vector<DataCase>& dataCases()
{
    static const std::vector<DataCase> cases = {
        {"empty", {}},
        {"one byte", "x"},
        {"two equal bytes (one symbol)", "AA"},
        {"bytes 00 01 (a pre-tree of one symbol)", QByteArray("\x00\x01", 2)},
        {"short text", "Hello, TESSARO. Hello, TESSARO!\r\n"},
        {"64 KiB of zeros", QByteArray(64 * 1024, '\0')},
        {"5 MiB of zeros (blocks of one symbol)", QByteArray(5 * 1024 * 1024, '\0')},
        {"repeating pattern", repeated("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 100000)},
        {"random 100 KiB", randomBytes(100 * 1024, 1)},
        {"random just below 16 Ki", randomBytes(16383, 2)},
        {"random 16 Ki", randomBytes(16384, 3)},
        {"random just above 16 Ki", randomBytes(16385, 4)},
        {"D88 image (2D)", d88Image(80, 16, 256, 5)},
        {"repeat at distance 8191, longer than 256", repeatAt(700, 8191, 6)},
        {"repeat at distance 8192", repeatAt(300, 8192, 16)},
        {"repeat beyond the window", repeatAt(300, 8193, 26)},
        {"common and rare bytes", commonAndRareBytes()},
        {"3 MiB mixed", mixed3MiB()},
    };
    return cases;
}

// Where two byte arrays first differ, for messages that do not print megabytes.
std::string difference(const QByteArray& got, const QByteArray& want)
{
    if (got == want)
        return {};
    const qsizetype n = std::min(got.size(), want.size());
    qsizetype i = 0;
    while (i < n && got[i] == want[i])
        ++i;
    return "sizes " + std::to_string(got.size()) + " / " + std::to_string(want.size()) + ", first difference at "
        + std::to_string(i);
}

// ---------------------------------------------------------------------------
// Decoders

struct ReadMember {
    QByteArray path; // CP932
    QByteArray data;
    int64_t mtime = 0;
};

// Makes the calling thread's character type UTF-8 while it lives: libarchive
// converts names into it.
class Utf8Ctype {
public:
    Utf8Ctype()
        : loc_(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr)))
    {
        if (loc_)
            old_ = uselocale(loc_);
    }
    ~Utf8Ctype()
    {
        if (loc_) {
            uselocale(old_);
            freelocale(loc_);
        }
    }
    bool ok() const { return loc_ != nullptr; }

private:
    locale_t loc_;
    locale_t old_ = nullptr;
};

// Every member as libarchive reads it, names decoded as CP932 (what Windows
// tools do with an MS-DOS archive) and encoded back. An error is a test failure.
std::vector<ReadMember> readWithLibarchive(const fs::path& file)
{
    std::vector<ReadMember> out;
    Utf8Ctype utf8;
    if (!utf8.ok()) {
        ADD_FAILURE() << "no C.UTF-8 locale";
        return out;
    }
    archive* a = archive_read_new();
    archive_read_support_format_lha(a);
    EXPECT_EQ(archive_read_set_options(a, "hdrcharset=CP932"), ARCHIVE_OK) << archive_error_string(a);
    if (archive_read_open_filename(a, file.c_str(), 64 * 1024) != ARCHIVE_OK) {
        ADD_FAILURE() << "libarchive cannot open: " << archive_error_string(a);
        archive_read_free(a);
        return out;
    }
    archive_entry* e = nullptr;
    int r;
    while ((r = archive_read_next_header(a, &e)) == ARCHIVE_OK) {
        ReadMember m;
        const char* name = archive_entry_pathname_utf8(e);
        m.path = plat::toCp932(QString::fromUtf8(name ? name : "")).value_or("?");
        m.mtime = archive_entry_mtime(e);
        char buf[64 * 1024];
        la_ssize_t n;
        while ((n = archive_read_data(a, buf, sizeof buf)) > 0)
            m.data.append(buf, qsizetype(n));
        if (n < 0) {
            ADD_FAILURE() << "libarchive cannot read " << m.path.toStdString() << ": " << archive_error_string(a);
            break;
        }
        out.push_back(std::move(m));
    }
    if (r != ARCHIVE_EOF && r != ARCHIVE_OK)
        ADD_FAILURE() << "libarchive: " << (archive_error_string(a) ? archive_error_string(a) : "error " + std::to_string(r));
    archive_read_free(a);
    return out;
}

QString lhasaProgram()
{
    QString p = QStandardPaths::findExecutable(QStringLiteral("lhasa"));
    if (p.isEmpty())
        p = QStandardPaths::findExecutable(QStringLiteral("lha"));
    return p;
}

// lhasa takes names of MS-DOS archives as upper case and lowers ASCII letters
// byte by byte (trail bytes of double-byte characters included); names are
// compared after the same folding.
QByteArray foldAscii(QByteArray name)
{
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return name;
}

QByteArray readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(in.good() || in.eof()) << p;
    return QByteArray::fromStdString(bytes);
}

struct ExtractedFile {
    QByteArray data;
    int64_t mtime = 0;
};

// Extracts with the lhasa tool into `into`; returns the files found there by
// folded relative path, and removes them again (their CP932 names are beyond
// what QTemporaryDir can delete). A failing run is a test failure.
std::map<QByteArray, ExtractedFile> extractWithLhasa(const fs::path& archive, const fs::path& into)
{
    std::map<QByteArray, ExtractedFile> files;
    fs::create_directories(into);
    QProcess p;
    p.setWorkingDirectory(plat::fromFsPath(into));
    p.start(lhasaProgram(), {QStringLiteral("xf"), plat::fromFsPath(archive)});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "lhasa failed (" << p.exitCode() << "): " << p.readAllStandardOutput().toStdString()
                      << p.readAllStandardError().toStdString();
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(into)) {
        if (!entry.is_regular_file())
            continue;
        struct stat st {};
        EXPECT_EQ(::stat(entry.path().c_str(), &st), 0) << entry.path();
        const std::string rel = entry.path().lexically_relative(into).native();
        files[foldAscii(QByteArray::fromStdString(rel))] = {readAll(entry.path()), int64_t(st.st_mtime)};
    }
    fs::remove_all(into);
    return files;
}

// Checks `file` with both decoders against `members`.
void expectDecodesTo(const ScratchDir& scratch, const fs::path& file, const std::vector<LzhMember>& members,
                     const std::string& what)
{
    SCOPED_TRACE(what);
    const std::vector<ReadMember> read = readWithLibarchive(file);
    ASSERT_EQ(read.size(), members.size());
    for (size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(read[i].path, members[i].path) << "member " << i;
        EXPECT_EQ(difference(read[i].data, members[i].data), "") << "libarchive, member " << i;
        EXPECT_EQ(read[i].mtime, members[i].mtime) << "member " << i;
    }

    if (lhasaProgram().isEmpty())
        GTEST_SKIP() << "no lhasa";
    static int runs = 0;
    const fs::path into = scratch.native(QStringLiteral("lhasa-%1").arg(++runs));
    const std::map<QByteArray, ExtractedFile> files = extractWithLhasa(file, into);
    ASSERT_EQ(files.size(), members.size());
    for (const LzhMember& m : members) {
        const auto it = files.find(foldAscii(m.path));
        ASSERT_NE(it, files.end()) << "lhasa did not extract " << m.path.toStdString();
        EXPECT_EQ(difference(it->second.data, m.data), "") << "lhasa, " << m.path.toStdString();
        EXPECT_EQ(it->second.mtime, m.mtime) << "lhasa, " << m.path.toStdString();
    }
}

// A one-member archive with a level-0 header around an -lh5- stream: it lets
// the decoders check the stream even where the writer would store the data.
QByteArray level0Archive(const QByteArray& name, QByteArrayView packed, QByteArrayView original)
{
    QByteArray h;
    auto le = [&h](uint32_t v, int bytes) {
        for (int k = 0; k < bytes; ++k)
            h += char((v >> (8 * k)) & 0xFF);
    };
    h = QByteArray(2, '\0') + "-lh5-"; // size and checksum come last
    le(uint32_t(packed.size()), 4);
    le(uint32_t(original.size()), 4);
    le(0, 2);                                // time 00:00:00
    le((20 << 9) | (1 << 5) | 1, 2);         // date 2000-01-01
    h += char(0x20);                         // attribute
    h += char(0);                            // level
    h += char(name.size());
    h += name;
    le(plat::lzhCrc16(original), 2);
    h[0] = char(h.size() - 2);
    int sum = 0;
    for (qsizetype i = 2; i < h.size(); ++i)
        sum += uint8_t(h[i]);
    h[1] = char(sum & 0xFF);
    return h + QByteArray(packed.data(), packed.size()) + QByteArray(1, '\0');
}

QByteArray methodOfFirstMember(const QByteArray& archive)
{
    return archive.mid(2, 5);
}

// What follows the first member's header, `n` bytes of it.
QByteArray bodyOfFirstMember(const QByteArray& archive, qsizetype n)
{
    const qsizetype headerSize = uint8_t(archive[0]) | uint8_t(archive[1]) << 8;
    return archive.mid(headerSize, n);
}

void writeFile(const fs::path& p, const QByteArray& bytes)
{
    QFile f(plat::fromFsPath(p));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray cp932(const char* utf8)
{
    return plat::toCp932(QString::fromUtf8(utf8)).value();
}

constexpr int64_t kTime = 1234567890; // 2009-02-13 23:31:30 UTC

} // namespace

// ---------------------------------------------------------------------------

TEST(LzhCrc16, MatchesKnownValues)
{
    struct Case {
        QByteArray data;
        uint16_t crc;
    } cases[] = {
        {"", 0x0000},
        {"123456789", 0xBB3D},
        {"A", 0x30C0},
        {QByteArray(4, '\0'), 0x0000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plat::lzhCrc16(c.data), c.crc) << c.data.toStdString();
    // Continuing from an earlier value is the same as one pass.
    EXPECT_EQ(plat::lzhCrc16("6789", plat::lzhCrc16("12345")), 0xBB3D);
}

TEST(LzhArchive, EveryDataCaseDecodesWithLibarchiveAndLhasa)
{
    ScratchDir scratch;
    ASSERT_TRUE(scratch.ok());
    int n = 0;
    for (const DataCase& c : dataCases()) {
        const fs::path file = scratch.native(QStringLiteral("case%1.lzh").arg(++n));
        const std::vector<LzhMember> members = {{"DATA.BIN", c.data, kTime}};
        QString error;
        ASSERT_TRUE(plat::writeLzhArchive(file, members, &error)) << c.name << ": " << error.toStdString();
        expectDecodesTo(scratch, file, members, c.name);
    }
}

TEST(LzhArchive, Lh5StreamOfEveryDataCaseDecodes)
{
    // Also the streams the writer would not use because they do not shrink.
    ScratchDir scratch;
    ASSERT_TRUE(scratch.ok());
    int n = 0;
    for (const DataCase& c : dataCases()) {
        if (c.data.isEmpty())
            continue; // nothing to decode: an empty member is always stored
        const fs::path file = scratch.native(QStringLiteral("stream%1.lzh").arg(++n));
        writeFile(file, level0Archive("DATA.BIN", plat::lh5Encode(c.data), c.data));
        // Level 0 carries an MS-DOS date and time; only the contents are compared here.
        const std::vector<ReadMember> read = readWithLibarchive(file);
        ASSERT_EQ(read.size(), 1u) << c.name;
        EXPECT_EQ(difference(read[0].data, c.data), "") << "libarchive, " << c.name;
        if (lhasaProgram().isEmpty())
            GTEST_SKIP() << "no lhasa";
        const auto files = extractWithLhasa(file, scratch.native(QStringLiteral("x%1").arg(n)));
        ASSERT_EQ(files.size(), 1u) << c.name;
        EXPECT_EQ(difference(files.begin()->second.data, c.data), "") << "lhasa, " << c.name;
    }
}

TEST(LzhArchive, AllMembersInOneArchive)
{
    ScratchDir scratch;
    ASSERT_TRUE(scratch.ok());
    std::vector<LzhMember> members;
    int n = 0;
    for (const DataCase& c : dataCases())
        members.push_back({QByteArray("CASE") + QByteArray::number(++n) + ".BIN", c.data, kTime + n});
    const fs::path file = scratch.native(QStringLiteral("all.lzh"));
    ASSERT_TRUE(plat::writeLzhArchive(file, members));
    expectDecodesTo(scratch, file, members, "all cases");
}

TEST(LzhArchive, NamesAndFolders)
{
    // A header of exactly 256 bytes would start with a zero byte, the end mark
    // of an archive: the 217-byte name below makes one.
    const QByteArray longName = QByteArray(213, 'N') + ".D88";
    struct Case {
        QByteArray path;
        const char* why;
    } cases[] = {
        {cp932("ゲーム.D88"), "double-byte name"},
        {cp932("表.D88"), "trail byte 0x5C"},
        {"GAME/DISK1.D88", "in a folder"},
        {cp932("ソフト/表/ディスク1.D88"), "nested folders with 0x5C trail bytes"},
        {cp932("ｹﾞｰﾑ.D88"), "half-width katakana"},
        {longName, "header size with a zero low byte"},
        {"LAST.D88", "after the long one"},
    };
    std::vector<LzhMember> members;
    int n = 0;
    for (const Case& c : cases)
        members.push_back({c.path, d88Image(2, 16, 256, uint32_t(++n)), kTime - 3600 * n});

    ScratchDir scratch;
    ASSERT_TRUE(scratch.ok());
    const fs::path file = scratch.native(QStringLiteral("names.lzh"));
    ASSERT_TRUE(plat::writeLzhArchive(file, members));
    expectDecodesTo(scratch, file, members, "names");

    // Windows tools take the names as CP932 because the members say MS-DOS.
    if (lhasaProgram().isEmpty())
        GTEST_SKIP() << "no lhasa";
    QProcess list;
    list.start(lhasaProgram(), {QStringLiteral("v"), plat::fromFsPath(file)});
    ASSERT_TRUE(list.waitForFinished(60000));
    EXPECT_EQ(list.readAllStandardOutput().count("[MS-DOS]"), qsizetype(members.size()));
}

TEST(LzhArchive, StoresWhatDoesNotShrinkAndPacksTheRest)
{
    struct Case {
        const char* name;
        QByteArray data;
        const char* method;
    } cases[] = {
        {"empty", {}, "-lh0-"},
        {"one byte", "x", "-lh0-"},
        {"random", randomBytes(50000, 9), "-lh0-"},
        {"zeros", QByteArray(50000, '\0'), "-lh5-"},
        {"D88 image", d88Image(10, 16, 256, 9), "-lh5-"},
    };
    ScratchDir scratch;
    ASSERT_TRUE(scratch.ok());
    for (const Case& c : cases) {
        const fs::path file = scratch.native(QStringLiteral("m.lzh"));
        ASSERT_TRUE(plat::writeLzhArchive(file, {{"A.BIN", c.data, kTime}}));
        const QByteArray archive = readAll(file);
        EXPECT_EQ(methodOfFirstMember(archive), QByteArray(c.method)) << c.name;
        if (QByteArray(c.method) == "-lh0-")
            EXPECT_EQ(bodyOfFirstMember(archive, c.data.size()), c.data) << c.name;
        else
            EXPECT_LT(archive.size(), c.data.size() * 6 / 10) << c.name;
    }
}

TEST(LzhArchive, ReportsWritesThatFail)
{
    ScratchDir scratch;
    ASSERT_TRUE(scratch.ok());
    const std::vector<LzhMember> members = {{"DISK.D88", d88Image(40, 16, 256, 3), kTime}};

    QString error;
    EXPECT_FALSE(plat::writeLzhArchive(scratch.native(QStringLiteral("missing/a.lzh")), members, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("a.lzh"))) << error.toStdString();

    // Room for the first header but not for the data.
    error.clear();
    {
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.ok());
        EXPECT_FALSE(plat::writeLzhArchive(scratch.native(QStringLiteral("full.lzh")), members, &error));
    }
    EXPECT_TRUE(error.contains(QStringLiteral("full.lzh"))) << error.toStdString();
    EXPECT_FALSE(scratch.exists(QStringLiteral("full.lzh"))) << "a partly written archive is left behind";
}

TEST(LzhArchive, CompressionComparedWithGzip)
{
    // A 2HD image (77 cylinders, 2 sides, 8 sectors of 1 KiB): about 1.2 MiB.
    const QByteArray image = d88Image(154, 8, 1024, 2024);
    const auto t0 = std::chrono::steady_clock::now();
    const QByteArray packed = plat::lh5Encode(image);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double ratio = double(packed.size()) / double(image.size());

    ::testing::Test::RecordProperty("lh5_bytes", int(packed.size()));
    std::printf("[ lh5      ] %lld -> %lld bytes (%.1f %%), %.1f MB/s\n", (long long)image.size(),
                (long long)packed.size(), 100 * ratio, image.size() / seconds / 1e6);

    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-6"), QStringLiteral("-c")});
    if (gzip.waitForStarted()) {
        gzip.write(image);
        gzip.closeWriteChannel();
        gzip.waitForFinished(60000);
        const qsizetype gz = gzip.readAllStandardOutput().size() - 18; // less the gzip header and trailer
        ::testing::Test::RecordProperty("gzip6_bytes", int(gz));
        std::printf("[ gzip -6  ] %lld bytes (%.1f %%); lh5 / gzip = %.3f\n", (long long)gz,
                    100.0 * double(gz) / double(image.size()), double(packed.size()) / double(gz));
    }

    // Correctness is checked elsewhere; this only guards against a packer
    // that stops finding matches.
    EXPECT_LT(ratio, 0.6);
}
