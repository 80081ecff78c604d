/*
 * Tests for the settings reader and writer on CP932 settings files kept in a scratch folder. Each
 * case builds a fresh ScratchDir, writes the sample or a small file into it, and calls iniRead or
 * iniWrite with a Windows-style path from dir.win(). The tests then check the value found, the
 * exact bytes left on disk, and which entries the folder holds. Reads and writes are checked
 * against each other, so a write must read back as the value given.
 */
#include "platform/inifile.h"
#include "platform/text.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// CP932 bytes of a UTF-8 literal.
QByteArray sj(const char* utf8)
{
    // toCp932 gives no value when a character has no CP932 form; the EXPECT flags that, and the
    // test goes on with empty bytes.
    const auto b = plat::toCp932(QString::fromUtf8(utf8));
    EXPECT_TRUE(b.has_value()) << utf8;
    return b.value_or(QByteArray());
}

// A settings file as users leave them: comments, blank lines, a key outside
// any section, odd spacing, Japanese text (表 and 評 carry 0x5C and 0x5D as
// their second byte), LF-only lines, and a second section named like the
// first.
QByteArray sample()
{
    // The whole text passes through sj, so a doubled backslash in the literal becomes a single
    // 0x5C byte and the Japanese text becomes CP932.
    return sj("; TESSARO 設定\r\n"
              "orphan=outside\r\n"
              "\r\n"
              "[General]\r\n"
              "Path = Z:\\ゲーム\\日本語  \r\n"
              "Title=\"表示テスト\"\r\n"
              "Empty=\r\n"
              "\tSpaced Key  =  a = b \r\n"
              "NoEquals line\r\n"
              ";Commented=1\r\n"
              "\r\n"
              "  [ Emulator ]  \n"
              "exe=pc88.exe\n"
              "Quoted='single'\n"
              "Nested=\"'x'\"\n"
              "Blank=\"\"\n"
              "Odd=\"half\n"
              "\n"
              "[評価]\r\n"
              "点=10\r\n"
              "[general]\r\n"
              "Dup=second\r\n");
}


TEST(IniEncoding, SampleHoldsTrailBytesThatLookLikeAscii)
{
    // These trail bytes equal the bytes of a backslash and of ']', so a byte-by-byte parser would
    // cut these characters in two; this check keeps the sample testing that.
    EXPECT_EQ(sj("表"), QByteArray("\x95\x5C"));
    EXPECT_EQ(sj("評"), QByteArray("\x95\x5D"));
}

struct ReadCase {
    const char* section;
    const char* key;
    const char* value; // nullptr: missing
};

TEST(IniRead, FindsValuesByTheFileRules)
{
    ScratchDir dir;
    dir.write("set.ini", sample());
    // Names match ignoring case and surrounding blanks, and values lose their outer blanks. One
    // matching pair of double or single quotes is removed, so Nested keeps its inner quotes and
    // Odd keeps its lone quote. Lines without '=' and lines starting with ';' are not keys, and a
    // key above every section cannot be found, not even with an empty section name.
    const ReadCase cases[] = {
        {"General", "Path", "Z:\\ゲーム\\日本語"},
        {"GENERAL", "path", "Z:\\ゲーム\\日本語"},
        {" general\t", "  PATH ", "Z:\\ゲーム\\日本語"},
        {"General", "Title", "表示テスト"},
        {"General", "Empty", ""},
        {"General", "spaced key", "a = b"},
        {"General", "NoEquals line", nullptr},
        {"General", ";Commented", nullptr},
        {"General", "Dup", nullptr}, // only the first [General] counts
        {"General", "exe", nullptr}, // belongs to the next section
        {"General", "", nullptr},
        {"Emulator", "EXE", "pc88.exe"},
        {"Emulator", "Quoted", "single"},
        {"Emulator", "Nested", "'x'"},
        {"Emulator", "Blank", ""},
        {"Emulator", "Odd", "\"half"},
        {"評価", "点", "10"},
        {"", "orphan", nullptr},
        {"Missing", "exe", nullptr},
    };
    for (const auto& c : cases) {
        // The trace names the section and key, so a failure points to its case.
        SCOPED_TRACE(QStringLiteral("[%1] %2").arg(QString::fromUtf8(c.section), QString::fromUtf8(c.key)).toStdString());
        const auto got = plat::iniRead(dir.win("set.ini"), QString::fromUtf8(c.section), QString::fromUtf8(c.key));
        if (!c.value) {
            // On an unexpected hit the message shows the value that was found.
            EXPECT_FALSE(got.has_value()) << got.value_or(QString()).toStdString();
        } else {
            // ASSERT ends the test before an empty optional would be dereferenced.
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, QString::fromUtf8(c.value));
        }
    }
}

TEST(IniRead, MissingFileHasNoValues)
{
    ScratchDir dir;
    EXPECT_FALSE(plat::iniRead(dir.win("none.ini"), "General", "Path"));
    // A missing folder, like a missing file, gives no value rather than an error.
    EXPECT_FALSE(plat::iniRead(dir.win("no\\such\\dir.ini"), "General", "Path"));
}

struct WriteCase {
    const char* what;
    const char* section;
    const char* key;
    const char* value;
    const char* from; // the part of the sample that changes; nullptr: appended
    const char* to;
};

TEST(IniWrite, ChangesOnlyTheLineConcerned)
{
    // Each replaced line loses its indent and the blanks around '=' but keeps its key's spelling
    // and the file's own line end. A new key goes after the section's last key and before its
    // trailing blank line, and always ends in CRLF, even among LF-only lines. A write to the
    // second [general] lands in the first one, as reads do.
    const WriteCase cases[] = {
        {"replace, name in other case", "general", "PATH", "D:\\新規", "Path = Z:\\ゲーム\\日本語  \r\n",
         "Path=D:\\新規\r\n"},
        {"replace an indented key", "General", "spaced key", "x", "\tSpaced Key  =  a = b \r\n",
         "Spaced Key=x\r\n"},
        {"replace an empty value", "General", "Empty", "1", "Empty=\r\n", "Empty=1\r\n"},
        {"replace in LF-only lines", "Emulator", "exe", "x1.exe", "exe=pc88.exe\n", "exe=x1.exe\n"},
        {"new key before the blank line", "General", "New", "値", ";Commented=1\r\n\r\n",
         ";Commented=1\r\nNew=値\r\n\r\n"},
        {"new key among LF-only lines", "Emulator", "Fm", "7", "Odd=\"half\n\n", "Odd=\"half\nFm=7\r\n\n"},
        {"new key, section name with 0x5D", "評価", "線", "1", "点=10\r\n[general]", "点=10\r\n線=1\r\n[general]"},
        {"key of the second same-named section goes to the first", "GENERAL", "Dup", "x", ";Commented=1\r\n\r\n",
         ";Commented=1\r\nDup=x\r\n\r\n"},
        {"new section", "X1", "Rom", "表\\ソ", nullptr, "[X1]\r\nRom=表\\ソ\r\n"},
        {"names trimmed", " New Sec\t", "  k ", "v", nullptr, "[New Sec]\r\nk=v\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scratch folder per case means every write starts from the untouched sample.
        ScratchDir dir;
        dir.write("set.ini", sample());
        QString error;
        ASSERT_TRUE(plat::iniWrite(dir.win("set.ini"), QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                   QString::fromUtf8(c.value), &error))
            << error.toStdString();
        QByteArray expected = sample();
        if (c.from) {
            // The changed part must occur exactly once in the sample, or the replace would change
            // other places too.
            ASSERT_EQ(expected.count(sj(c.from)), 1);
            expected.replace(sj(c.from), sj(c.to));
        } else {
            // A new section is added at the end of the file.
            expected += sj(c.to);
        }
        EXPECT_EQ(dir.read("set.ini"), expected);
        EXPECT_EQ(plat::iniRead(dir.win("set.ini"), QString::fromUtf8(c.section), QString::fromUtf8(c.key)),
                  QString::fromUtf8(c.value));
        // The folder must hold only the settings file, with no temporary or backup copy left
        // behind.
        EXPECT_EQ(entriesOf(dir.native()), QStringList{"set.ini"});
    }
}

struct ShapeCase {
    const char* what;
    const char* before; // nullptr: no file
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

TEST(IniWrite, HandlesFileEdges)
{
    // A missing or empty file gets a section line first. A last line without a line end gets CRLF
    // before anything is added after it, but a replaced last line stays without one. Lines holding
    // only blanks count as blank. "[A" is no section, so a new [A] is added. The value is written
    // exactly as given.
    const ShapeCase cases[] = {
        {"missing file", nullptr, "A", "k", "v", "[A]\r\nk=v\r\n"},
        {"empty file", "", "A", "k", "v", "[A]\r\nk=v\r\n"},
        {"new key after a last line without line end", "[A]\r\nx=1", "A", "k", "v", "[A]\r\nx=1\r\nk=v\r\n"},
        {"new section after a last line without line end", "[A]\r\nx=1", "B", "k", "v",
         "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
        {"new section after LF lines", "[A]\nx=1\n", "B", "k", "v", "[A]\nx=1\n[B]\r\nk=v\r\n"},
        {"replace a last line without line end", "[A]\r\nx=1", "A", "X", "2", "[A]\r\nx=2"},
        {"section line only", "[A]", "A", "k", "v", "[A]\r\nk=v\r\n"},
        {"section of blank lines", "[A]\r\n\r\n \t\r\n[B]\r\n", "A", "k", "v", "[A]\r\nk=v\r\n\r\n \t\r\n[B]\r\n"},
        {"unclosed bracket is no section", "[A\r\nk=1\r\n", "A", "k", "2", "[A\r\nk=1\r\n[A]\r\nk=2\r\n"},
        {"value kept as given", "[A]\r\n", "A", "k", " \"q\" ", "[A]\r\nk= \"q\" \r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        // With no before text no file is made, which tests the missing-file case.
        if (c.before)
            dir.write("f.ini", c.before);
        QString error;
        EXPECT_TRUE(plat::iniWrite(dir.win("f.ini"), c.section, c.key, c.value, &error)) << error.toStdString();
        EXPECT_EQ(dir.read("f.ini"), QByteArray(c.after));
    }
}

TEST(IniWrite, JapanesePathAndBackslashTrailByteRoundTrip)
{
    ScratchDir dir;
    // 表's second byte is 0x5C, so a folder named with it tests path conversion with that byte.
    dir.mkdir("日本語/表");
    const QString file = dir.win("日本語/表/設定.ini");
    // This value puts characters whose CP932 second byte is 0x5C next to real backslashes, so it
    // must come back unchanged.
    const QString value = QStringLiteral("C:\\表示\\ソフト\\能力.d88");
    ASSERT_TRUE(plat::iniWrite(file, QStringLiteral("機種"), QStringLiteral("ディスク"), value));
    ASSERT_TRUE(plat::iniWrite(file, QStringLiteral("機種"), QStringLiteral("予備"), QStringLiteral("十")));
    // The first write made the file with its section line, and the second key follows the first
    // one.
    EXPECT_EQ(dir.read("日本語/表/設定.ini"),
              sj("[機種]\r\nディスク=C:\\表示\\ソフト\\能力.d88\r\n予備=十\r\n"));
    EXPECT_EQ(plat::iniRead(file, QStringLiteral("機種"), QStringLiteral("ディスク")), value);
    EXPECT_EQ(plat::iniRead(file, QStringLiteral("機種"), QStringLiteral("予備")), QStringLiteral("十"));
}

TEST(IniWrite, RefusesTextsItCannotStore)
{
    const QChar nul(0);
    struct Case {
        const char* what;
        QString section, key, value;
    };
    // Refused are line breaks and NUL anywhere, ']' in a section, '=' in a key, keys that would
    // read back as a section or a comment, empty or blank keys, and characters with no CP932 form.
    const Case cases[] = {
        {"CR in value", "General", "Path", "a\rb"},
        {"LF in value", "General", "Path", "a\nb"},
        {"NUL in value", "General", "Path", QString("a") + nul + "b"},
        {"LF in key", "General", "Pa\nth", "v"},
        {"NUL in key", "General", QString("k") + nul, "v"},
        {"CR in section", "Gen\ral", "Path", "v"},
        {"] in section", "Gen]eral", "Path", "v"},
        {"= in key", "General", "a=b", "v"},
        {"key starts with [", "General", "[x", "v"},
        {"key starts with ; after blanks", "General", "  ;x", "v"},
        {"empty key", "General", "", "v"},
        {"blank key", "General", " \t ", "v"},
        {"Hangul value", "General", "Path", QStringLiteral("한글")},
        {"emoji value", "General", "Path", QStringLiteral("x😀")},
        {"euro sign in key", "General", QStringLiteral("€"), "v"},
        {"Hangul section", QStringLiteral("한"), "Path", "v"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        dir.write("set.ini", sample());
        QString error;
        EXPECT_FALSE(plat::iniWrite(dir.win("set.ini"), c.section, c.key, c.value, &error));
        EXPECT_FALSE(error.isEmpty());
        // Without an error string the write still fails.
        EXPECT_FALSE(plat::iniWrite(dir.win("set.ini"), c.section, c.key, c.value)); // no error wanted
        EXPECT_EQ(dir.read("set.ini"), sample());
        // A refused write to a file that does not exist must not create it.
        EXPECT_FALSE(plat::iniWrite(dir.win("new.ini"), c.section, c.key, c.value));
        EXPECT_EQ(entriesOf(dir.native()), QStringList{"set.ini"});
    }
}

TEST(IniWrite, NeedsAnExistingFolderAndAFile)
{
    ScratchDir dir;
    dir.mkdir("sub");
    QString error;
    EXPECT_FALSE(plat::iniWrite(dir.win("missing\\set.ini"), "A", "k", "v", &error));
    EXPECT_FALSE(error.isEmpty());
    // The missing folder is not made on the way.
    EXPECT_FALSE(dir.exists("missing"));
    error.clear();
    // A path naming a folder is refused, and the folder is left as it was.
    EXPECT_FALSE(plat::iniWrite(dir.win("sub"), "A", "k", "v", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(fs::is_directory(dir.native("sub")));
}

TEST(IniWrite, WritesThroughASymbolicLink)
{
    ScratchDir dir;
    dir.write("real/actual.ini", "[A]\r\nk=1\r\n");
    // The link target is relative, so it resolves from the link's own folder.
    fs::create_symlink("real/actual.ini", dir.native("link.ini"));
    ASSERT_TRUE(plat::iniWrite(dir.win("link.ini"), "A", "k", "2"));
    // The write goes through the link into its target and leaves the link itself in place.
    EXPECT_TRUE(fs::is_symlink(dir.native("link.ini")));
    EXPECT_EQ(dir.read("real/actual.ini"), QByteArray("[A]\r\nk=2\r\n"));
    EXPECT_EQ(entriesOf(dir.native("real")), QStringList{"actual.ini"});
    EXPECT_EQ(entriesOf(dir.native()), (QStringList{"link.ini", "real"}));
}

TEST(IniWrite, KeepsPermissionsAndGivesNewFilesTheUsualOnes)
{
    ScratchDir dir;
    dir.write("set.ini", "[A]\r\nk=1\r\n");
    fs::permissions(dir.native("set.ini"), fs::perms(0640));
    ASSERT_TRUE(plat::iniWrite(dir.win("set.ini"), "A", "k", "2"));
    EXPECT_EQ(fs::status(dir.native("set.ini")).permissions(), fs::perms(0640));

    // umask can only be read by setting it, so it is set and the old mask is put back at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(plat::iniWrite(dir.win("new.ini"), "A", "k", "1"));
    // A new file gets 0666 less the process umask.
    EXPECT_EQ(fs::status(dir.native("new.ini")).permissions(), fs::perms(0666 & ~mask));
}

TEST(IniWrite, FailedWriteLeavesTheOldFileWhole)
{
    ScratchDir dir;
    dir.write("set.ini", sample());
    QString error;
    bool ok = true;
    {
        // The limit is 10 bytes above the current size, so rewriting the file with a 200-character
        // value must stop part way; the braces end the limit before the file is read back.
        FileSizeLimit limit(rlim_t(sample().size() + 10));
        ASSERT_TRUE(limit.ok());
        ok = plat::iniWrite(dir.win("set.ini"), "General", "Big", QString(200, u'x'), &error);
    }

    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(dir.read("set.ini"), sample());
    // No half-written copy is left next to the file.
    EXPECT_EQ(entriesOf(dir.native()), QStringList{"set.ini"});
}

} // namespace
