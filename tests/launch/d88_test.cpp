/*
 * Tests the D88 image routines on files in a TESSBOOT directory registered as owned. CountD88Disks
 * walks the 32-byte headers and accepts a file only when 1 to 63 disk sizes with valid protect and
 * media bytes add up exactly to the file length. SplitD88 writes each disk to its own part file
 * under a long or short name, with the unused header bytes zeroed, and then deletes the image. On
 * any failure it removes the parts it wrote and leaves the image as it was. JoinD88 concatenates a
 * part list back into the image and deletes the parts, or changes nothing when it fails.
 * ReplaceStr, used to clean disk names, is tested last.
 */
#include "launch/d88.h"

#include "platform/shortname.h"
#include "support/store_env.h"

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

// "日本語 ディスク" in CP932.
const QByteArray JapaneseName("\x93\xFA\x96\x7B\x8C\xEA\x20\x83\x66\x83\x42\x83\x58\x83\x4E");

// A D88 disk header: the name NUL-padded to 16 bytes, the 10 unused bytes
// filled with something other than zero, write protect, media, and the disk
// size (header included) little-endian.
QByteArray Header(const QByteArray& name, uint32_t size, uint8_t protect = 0x00, uint8_t media = 0x00)
{
    // The header is 16 name bytes, 10 unused, protect, media and a 4-byte size, 32 bytes in all,
    // which is why Disk stores 32 + dataBytes.
    QByteArray h = name.left(16);
    h.append(16 - h.size(), '\0');
    for (int i = 0; i < 10; ++i)
        h.append(char(0xA0 + i));
    h.append(char(protect));
    h.append(char(media));
    for (int i = 0; i < 4; ++i)
        h.append(char((size >> (8 * i)) & 0xFF));
    return h;
}

// A whole disk with `dataBytes` bytes of data after its header.
QByteArray Disk(const QByteArray& name, int dataBytes, uint8_t protect = 0x00, uint8_t media = 0x00, int seed = 0)
{
    QByteArray d = Header(name, uint32_t(32 + dataBytes), protect, media);
    for (int i = 0; i < dataBytes; ++i)
        d.append(char((seed * 37 + i) % 251));
    return d;
}

// A disk as it is in its part file: the unused header bytes zero.
QByteArray Cleared(QByteArray disk)
{
    // Bytes 16 to 25 are the ten unused header bytes.
    for (int i = 16; i < 26; ++i)
        disk[i] = '\0';
    return disk;
}

QStringList Prefixed(const QString& dir, const QStringList& names)
{
    QStringList out;
    for (const QString& n : names)
        out << dir + u'\\' + n;
    return out;
}

QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

class D88 : public StoreEnv {
protected:
    void SetUp() override
    {
        StoreEnv::SetUp();
        // TESSBOOT is created and registered as owned; TearDown clears the registration and the
        // short aliases so the next test starts without them.
        scratch.mkdir(QStringLiteral("app/TESSBOOT"));
        boot = app + QStringLiteral("\\TESSBOOT");
        plat::addOwnedDirectory(boot);
    }
    void TearDown() override
    {
        plat::clearOwnedDirectories();
        plat::forgetShortAliases();
        StoreEnv::TearDown();
    }

    fs::path bootNative() const { return scratch.native(QStringLiteral("app/TESSBOOT")); }
    QStringList bootEntries() const { return entriesOf(bootNative()); }
    void putBoot(const QString& name, const QByteArray& bytes) const
    {
        scratch.write(QStringLiteral("app/TESSBOOT/") + name, bytes);
    }
    QByteArray readBoot(const QString& name) const { return scratch.read(QStringLiteral("app/TESSBOOT/") + name); }
    void emptyBoot() const
    {
        // Removes every entry but keeps the directory itself, so a loop can reuse it from one case
        // to the next.
        for (const fs::directory_entry& e : fs::directory_iterator(bootNative()))
            fs::remove_all(e.path());
    }

    QString boot;
};

} // namespace

TEST_F(D88, CountsOnlyWholeImagesOfOneTo63Disks)
{
    const QByteArray one = Disk("A", 256);
    // The three disks cover protect values 0x00 and 0x10 and media values 0x00, 0x10 and 0x20, all
    // of which must be accepted.
    const QByteArray three = Disk("A", 256, 0x00, 0x00, 1) + Disk("B", 512, 0x10, 0x10, 2) + Disk("C", 128, 0x00, 0x20, 3);
    QByteArray many63;
    for (int i = 0; i < 63; ++i)
        many63 += Disk("M", 16, 0x00, 0x00, i);

    // A size of 31 points into its own header. Here the next "header" starts
    // at byte 31 and its size would make the sum come out at the file
    // length, so only the size check itself can refuse the file.
    const QByteArray overlapping = Header("", 31) + Header("", 32 + 40).mid(1) + QByteArray(40, 'd');

    struct Case {
        const char* what;
        std::optional<QByteArray> file;
        int expected;
    } cases[] = {
        {"single disk", one, 1},
        {"three disks with every write-protect and media value", three, 3},
        {"63 disks", many63, 63},
        {"64 disks", many63 + Disk("M", 16), 0},
        {"one byte of garbage after the last disk", three + 'G', 0},
        {"last disk one byte short", three.chopped(1), 0},
        {"file shorter than a header", one.left(20), 0},
        {"sizes reach past the end", Header("A", 100) + QByteArray(10, 'd'), 0},
        {"write protect 0x01", Disk("A", 256, 0x01), 0},
        {"write protect 0x01 on the second disk", one + Disk("B", 64, 0x01), 0},
        {"media 0x30", Disk("A", 256, 0x00, 0x30), 0},
        {"size 0", Header("A", 0), 0},
        {"size 31, below the header", overlapping, 0},
        {"size 32, a header and nothing else", Header("A", 32), 1},
        {"size 10,000,000", Disk("A", 10'000'000 - 32), 1},
        {"size 10,000,001", Disk("A", 10'000'001 - 32), 0},
        {"empty file", QByteArray(), 0},
        {"missing file", std::nullopt, 0},
    };
    int n = 0;
    // A new name for each case keeps a case from reading an earlier case's file; the missing-file
    // case writes nothing.
    for (const Case& c : cases) {
        const QString name = QStringLiteral("case%1.d88").arg(++n);
        if (c.file)
            putBoot(name, *c.file);
        EXPECT_EQ(CountD88Disks(boot + u'\\' + name), c.expected) << c.what;
    }

    // The path is taken trimmed.
    putBoot(QStringLiteral("THREE.D88"), three);
    // Spaces on both sides of the path are ignored.
    EXPECT_EQ(CountD88Disks(QStringLiteral("  ") + boot + QStringLiteral("\\THREE.D88  ")), 3);
}

TEST_F(D88, LongFormSplitAndJoinRoundTrip)
{
    const QByteArray disks[] = {
        Disk("GAME DISK A", 300, 0x10, 0x00, 1),
        Disk("SYSTEM/1", 700, 0x00, 0x10, 2),
        Disk(JapaneseName, 50, 0x00, 0x20, 3),
    };
    const QByteArray original = disks[0] + disks[1] + disks[2];
    putBoot(QStringLiteral("Adventure.d88"), original);
    const QString image = boot + QStringLiteral("\\Adventure.d88");
    ASSERT_EQ(CountD88Disks(image), 3);

    // Starts with an entry in it, to show that SplitD88 replaces the list instead of appending to
    // it.
    QStringList parts{QStringLiteral("left over")};
    ASSERT_TRUE(SplitD88(image, boot, parts, 0));
    // Long names are the image's base name, #, a two-digit index, _, and the cleaned disk name,
    // with space and slash turned into underscores.
    const QStringList names = {
        QStringLiteral("Adventure#01_GAME_DISK_A.D88"),
        QStringLiteral("Adventure#02_SYSTEM_1.D88"),
        QString::fromUtf16(u"Adventure#03_日本語_ディスク.D88"),
    };
    EXPECT_EQ(parts, Prefixed(boot, names));
    EXPECT_EQ(bootEntries(), Sorted(names)) << "the image is deleted after the split";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(readBoot(names[i]), Cleared(disks[i])) << i;

    // A successful join empties the list. The result equals the cleared disks, not the original
    // file, because the split zeroed the unused bytes.
    ASSERT_TRUE(JoinD88(image, parts));
    EXPECT_TRUE(parts.isEmpty());
    EXPECT_EQ(bootEntries(), QStringList{QStringLiteral("Adventure.d88")}) << "the parts are deleted after the join";
    EXPECT_EQ(readBoot(QStringLiteral("Adventure.d88")), Cleared(disks[0]) + Cleared(disks[1]) + Cleared(disks[2]));
}

// Padding is trimmed. Backslash, ?, * and NUL become _, and braces become parentheses. A full
// 16-byte name is kept whole, an empty name leaves nothing after the underscore, CP932 bytes are
// decoded, and an existing double underscore stays as it is.
TEST_F(D88, LongPartNamesCarryTheCleanedDiskName)
{
    struct Case {
        QByteArray name;
        QString cleaned;
    } cases[] = {
        {"  PADDED  ", QStringLiteral("PADDED")},
        {"A\\B", QStringLiteral("A_B")},
        {"Q?*", QStringLiteral("Q__")},
        {"{V2}", QStringLiteral("(V2)")},
        {QByteArray("AB\0CD", 5), QStringLiteral("AB_CD")},
        {"0123456789ABCDEF", QStringLiteral("0123456789ABCDEF")},
        {"", QString()},
        {"\xBB\xB2\xC4\xDE", QString::fromUtf16(u"ｻｲﾄﾞ")},
        {"x__y", QStringLiteral("x__y")},
    };
    QByteArray file;
    QStringList expected;
    int i = 0;
    for (const Case& c : cases) {
        file += Disk(c.name, 10, 0x00, 0x00, i);
        // arg(++i, 2, 10, '0') pads the index to two digits, giving NAMES#01_ for the first disk.
        expected << QStringLiteral("NAMES#%1_").arg(++i, 2, 10, QChar(u'0')) + c.cleaned + QStringLiteral(".D88");
    }
    putBoot(QStringLiteral("NAMES.D88"), file);

    QStringList parts;
    // With 2 as the last argument the names are still in the long form, as they are with 0.
    ASSERT_TRUE(SplitD88(boot + QStringLiteral("\\NAMES.D88"), boot, parts, 2));
    EXPECT_EQ(parts, Prefixed(boot, expected));
    EXPECT_EQ(bootEntries(), Sorted(expected));
}

// Short names take at most five bytes of the image's short base name and then _0N.D88. A
// double-byte character is never cut in half: アイウエ has ウ at bytes 5 and 6, so only アイ (4 bytes) is
// kept, while ABCDEFGH keeps ABCDE.
TEST_F(D88, ShortFormNamesUseFiveBytesOfTheShortBaseName)
{
    struct Case {
        const char16_t* image;
        const char16_t* base5;
    } cases[] = {
        {u"ABCDEFGH.D88", u"ABCDE"},
        {u"AB.D88", u"AB"},
        // A valid 8.3 name whose fifth byte is the first of a double-byte character.
        {u"アイウエ.D88", u"アイ"},
        // Long names in the boot directory: their aliases are LONGGA~1.D88
        // and ゲーム~1.D88.
        {u"LONGGAMETITLE.D88", u"LONGG"},
        {u"ゲームディスク.d88", u"ゲー"},
    };
    for (const Case& c : cases) {
        const QString imageName = QString::fromUtf16(c.image);
        const QByteArray disks[] = {Disk("A", 100, 0, 0, 1), Disk("B", 200, 0, 0, 2), Disk("C", 300, 0, 0, 3)};
        putBoot(imageName, disks[0] + disks[1] + disks[2]);
        const QString image = boot + u'\\' + imageName;

        QStringList parts;
        // Trailing separators of the directory do not get into the names.
        ASSERT_TRUE(SplitD88(image, boot + QStringLiteral("\\\\"), parts, 1)) << imageName.toStdString();
        QStringList names;
        for (int i = 1; i <= 3; ++i)
            names << QString::fromUtf16(c.base5) + QStringLiteral("_0%1.D88").arg(i);
        EXPECT_EQ(parts, Prefixed(boot, names)) << imageName.toStdString();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(readBoot(names[i]), Cleared(disks[i])) << imageName.toStdString();
        EXPECT_FALSE(bootEntries().contains(imageName)) << imageName.toStdString();
        emptyBoot();
        // Forgets the aliases so each case's long name gets its own ~1 alias.
        plat::forgetShortAliases();
    }
}

TEST_F(D88, SplitTakesUpTo64Disks)
{
    for (int count : {64, 65}) {
        QByteArray file;
        for (int i = 1; i <= count; ++i)
            file += Disk(QByteArray("D") + QByteArray::number(i), 8, 0x00, 0x00, i);
        putBoot(QStringLiteral("MANY.D88"), file);
        const QString image = boot + QStringLiteral("\\MANY.D88");
        // 64 and 65 disks both count as 0, yet SplitD88 takes 64, so the split has its own limit
        // and does not rely on the count.
        EXPECT_EQ(CountD88Disks(image), 0) << count;

        QStringList parts;
        const bool split = SplitD88(image, boot, parts, 0);
        if (count == 64) {
            ASSERT_TRUE(split);
            ASSERT_EQ(parts.size(), 64);
            EXPECT_EQ(parts.first(), boot + QStringLiteral("\\MANY#01_D1.D88"));
            EXPECT_EQ(parts.last(), boot + QStringLiteral("\\MANY#64_D64.D88"));
            EXPECT_EQ(bootEntries().size(), 64);
            ASSERT_TRUE(JoinD88(image, parts));
            EXPECT_EQ(readBoot(QStringLiteral("MANY.D88")).size(), file.size());
        } else {
            EXPECT_FALSE(split);
            // A refused split leaves the image alone and writes no parts.
            EXPECT_TRUE(parts.isEmpty());
            EXPECT_EQ(bootEntries(), QStringList{QStringLiteral("MANY.D88")});
            EXPECT_EQ(readBoot(QStringLiteral("MANY.D88")), file);
        }
        emptyBoot();
    }
}

TEST_F(D88, FailedSplitKeepsTheImageAndTakesBackItsParts)
{
    const QByteArray a = Disk("A", 100, 0, 0, 1);
    const QByteArray b = Disk("B", 9000, 0, 0, 2);
    const QByteArray c = Disk("C", 100, 0, 0, 3);
    struct Case {
        const char* what;
        QByteArray file;
        rlim_t sizeLimit = 0; // a write past this many bytes of a file fails
    } cases[] = {
        {"single disk", a},
        {"garbage byte after the last disk", a + b + c + 'G'},
        {"last disk one byte short", a + b + c.chopped(1)},
        {"second disk of size 31", a + Header("B", 31) + c},
        {"third disk write-protect 0x01", a + b + Disk("C", 100, 0x01)},
        {"writing the second part fails", a + b + c, 4096},
    };
    // After each failure the list must be empty (the left-over entry too), and GAME.D88 must be
    // the only entry, with its bytes unchanged.
    for (const Case& k : cases) {
        putBoot(QStringLiteral("GAME.D88"), k.file);
        QStringList parts{QStringLiteral("left over")};
        bool split = true;
        if (k.sizeLimit) {
            // With a 4096-byte limit, the first part (32 + 100 = 132 bytes) is written, but the
            // second (32 + 9000 = 9032 bytes) fails partway, so the split has to delete the first
            // part again.
            FileSizeLimit limit(k.sizeLimit);
            ASSERT_TRUE(limit.ok());
            split = SplitD88(boot + QStringLiteral("\\GAME.D88"), boot, parts, 0);
        } else {
            split = SplitD88(boot + QStringLiteral("\\GAME.D88"), boot, parts, 0);
        }
        EXPECT_FALSE(split) << k.what;
        EXPECT_TRUE(parts.isEmpty()) << k.what;
        EXPECT_EQ(bootEntries(), QStringList{QStringLiteral("GAME.D88")}) << k.what;
        EXPECT_EQ(readBoot(QStringLiteral("GAME.D88")), k.file) << k.what;
        emptyBoot();
    }
}

TEST_F(D88, SplitStopsAtAnExistingPartName)
{
    const QByteArray file = Disk("GAME DISK A", 100, 0, 0, 1) + Disk("SYSTEM/1", 100, 0, 0, 2) + Disk("C", 100, 0, 0, 3);
    struct Case {
        int shortNames;
        const char* existing;
    } cases[] = {
        {0, "GAME#02_SYSTEM_1.D88"},
        {1, "GAME_03.D88"},
    };
    for (const Case& c : cases) {
        const QString existing = QString::fromLatin1(c.existing);
        putBoot(QStringLiteral("GAME.D88"), file);
        putBoot(existing, "not ours");
        QStringList parts;
        // The existing file is the second part in the long form and the third in the short form,
        // so parts written before it must be removed. The foreign file must not be overwritten or
        // deleted.
        EXPECT_FALSE(SplitD88(boot + QStringLiteral("\\GAME.D88"), boot, parts, c.shortNames)) << c.existing;
        EXPECT_TRUE(parts.isEmpty()) << c.existing;
        EXPECT_EQ(bootEntries(), Sorted({QStringLiteral("GAME.D88"), existing})) << c.existing;
        EXPECT_EQ(readBoot(existing), QByteArray("not ours")) << c.existing;
        EXPECT_EQ(readBoot(QStringLiteral("GAME.D88")), file) << c.existing;
        emptyBoot();
    }
}

TEST_F(D88, SplitRefusesUnsafeOrMissingPlaces)
{
    const QByteArray file = Disk("A", 100, 0, 0, 1) + Disk("B", 100, 0, 0, 2);
    putBoot(QStringLiteral("GAME.D88"), file);
    const QString image = boot + QStringLiteral("\\GAME.D88");
    struct Case {
        const char* what;
        QString image;
        QString directory;
    } cases[] = {
        {"directory inside TMP", image, tmp},
        {"missing directory", image, app + QStringLiteral("\\NOWHERE")},
        {"missing image", boot + QStringLiteral("\\OTHER.D88"), boot},
    };
    for (const Case& c : cases) {
        QStringList parts;
        // A directory inside TMP, a missing directory and a missing image are each refused before
        // anything is written.
        EXPECT_FALSE(SplitD88(c.image, c.directory, parts, 0)) << c.what;
        EXPECT_TRUE(parts.isEmpty()) << c.what;
    }
    EXPECT_EQ(bootEntries(), QStringList{QStringLiteral("GAME.D88")});
    EXPECT_EQ(readBoot(QStringLiteral("GAME.D88")), file);
    // Nothing was written into TMP.
    EXPECT_TRUE(entriesOf(scratch.native(QStringLiteral("tmp"))).isEmpty());
}

TEST_F(D88, FailedJoinLeavesTheDirectoryAsItWas)
{
    const QByteArray p1 = Disk("A", 3000, 0, 0, 1);
    const QByteArray p2 = Disk("B", 3000, 0, 0, 2);
    const QByteArray p3 = Disk("C", 3000, 0, 0, 3);
    struct Case {
        const char* what;
        QList<std::pair<QString, QByteArray>> files;
        QStringList list;
        rlim_t sizeLimit = 0;
    } cases[] = {
        {"the image still exists",
         {{QStringLiteral("GAME.D88"), "old image"}, {QStringLiteral("P1.D88"), p1}, {QStringLiteral("P2.D88"), p2}},
         {QStringLiteral("P1.D88"), QStringLiteral("P2.D88")}},
        {"one part", {{QStringLiteral("P1.D88"), p1}}, {QStringLiteral("P1.D88")}},
        {"no parts", {}, {}},
        {"a part is missing",
         {{QStringLiteral("P1.D88"), p1}, {QStringLiteral("P3.D88"), p3}},
         {QStringLiteral("P1.D88"), QStringLiteral("P2.D88"), QStringLiteral("P3.D88")}},
        {"writing the image fails",
         {{QStringLiteral("P1.D88"), p1}, {QStringLiteral("P2.D88"), p2}},
         {QStringLiteral("P1.D88"), QStringLiteral("P2.D88")},
         4096},
    };
    // The join fails in each case: an image is already there, there are fewer than two parts, a
    // listed part is missing, or writing the image fails.
    for (const Case& c : cases) {
        QStringList names;
        for (const auto& [name, bytes] : c.files) {
            putBoot(name, bytes);
            names << name;
        }
        const QStringList before = Prefixed(boot, c.list);
        QStringList parts = before;
        bool joined = true;
        if (c.sizeLimit) {
            // Each part is 3032 bytes, so under the 4096-byte limit the image fails while the
            // second part is being written, and the partial image must not remain.
            FileSizeLimit limit(c.sizeLimit);
            ASSERT_TRUE(limit.ok());
            joined = JoinD88(boot + QStringLiteral("\\GAME.D88"), parts);
        } else {
            joined = JoinD88(boot + QStringLiteral("\\GAME.D88"), parts);
        }
        EXPECT_FALSE(joined) << c.what;
        // On failure the part list is returned unchanged, and every file keeps its contents.
        EXPECT_EQ(parts, before) << c.what;
        EXPECT_EQ(bootEntries(), Sorted(names)) << c.what;
        for (const auto& [name, bytes] : c.files)
            EXPECT_EQ(readBoot(name), bytes) << c.what << " " << name.toStdString();
        emptyBoot();
    }
}

// Replaces each occurrence once and goes on after the inserted text, so a replacement that
// contains the search text is not replaced again. Without force, an occurrence that already lies
// inside a copy of the replacement is left as it is: the leading aa of aaX is already the
// replacement, and the first a of xaYa is the second character of xa. With force, aaX becomes
// aaaaX. An empty search text leaves the text unchanged.
TEST(ReplaceStr, ReplacesEachOccurrenceOnce)
{
    struct Case {
        const char16_t* text;
        const char16_t* search;
        const char16_t* replacement;
        bool force;
        const char16_t* expected;
    } cases[] = {
        {u"aXa", u"a", u"aa", false, u"aaXaa"},
        {u"aaX", u"a", u"aa", false, u"aaX"},
        {u"aaa", u"a", u"aa", false, u"aaaa"},
        {u"aXa", u"a", u"aa", true, u"aaXaa"},
        {u"aaX", u"a", u"aa", true, u"aaaaX"},
        // The search text at the second character of the replacement.
        {u"xaYa", u"a", u"xa", false, u"xaYxa"},
        {u"a", u"a", u"xa", false, u"xa"},
        {u"abc", u"", u"x", false, u"abc"},
        {u"abc", u"", u"x", true, u"abc"},
        {u"", u"a", u"b", false, u""},
        {u"A\\B\\C", u"\\", u"_", false, u"A_B_C"},
        {u"x//y", u"/", u"_", false, u"x__y"},
        {u"{v}", u"{", u"(", false, u"(v}"},
        {u"a b  c", u" ", u"_", false, u"a_b__c"},
        {u"a-b-c", u"-", u"", false, u"abc"},
        {u"abab", u"ab", u"ab", false, u"abab"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(ReplaceStr(text, QString::fromUtf16(c.search), QString::fromUtf16(c.replacement), c.force),
                  QString::fromUtf16(c.expected))
            << text.toStdString() << " " << QString::fromUtf16(c.search).toStdString() << " force " << c.force;
    }
}
