#include "store/clsLst.h"

#include "platform/files.h"
#include "platform/shellfileop.h"
#include "platform/text.h"
#include "store/variables.h"
#include "support/store_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace {

struct Family {
    u8 kind;
    const char* file;
    const char* backup;
    int len;        // record length
    int secondW;    // width of SecondFile
    int optSize;    // option block size
};
const Family kFamilies[] = {
    {0, "TESSARO.LST", "TESSARO.LSB", 2284, 256, 447},
    {1, "TESSARO.LFM", "TESSARO.LFB", 1887, 100, 206},
    {2, "TESSARO.LX1", "TESSARO.LXB", 1820, 100, 139},
};

QByteArray header(const Family& f) { return QByteArray(f.file) + " Version 0.16"; }

void put(QByteArray& rec, int off, const QByteArray& text)
{
    for (int i = 0; i < text.size(); ++i)
        rec[off + i] = text[i];
}

// A record built by hand from the list file's own layout: texts blank-padded,
// flags after the further-files field, the option block last.
QByteArray record(const Family& f, const QByteArray& title, const QByteArray& jitu, u8 arc, u8 defEmu,
                  const QByteArray& genre = "")
{
    const int W = f.secondW;
    QByteArray r(f.len, '\0');
    for (int i = 0; i < 1066 + W; ++i)
        r[i] = ' ';
    for (int i = 1068 + W; i < 1324 + W; ++i)
        r[i] = ' ';
    for (int i = 1325 + W; i < 1581 + W; ++i)
        r[i] = ' ';
    const int opt = 1581 + W;
    if (f.kind == 0)
        for (int i = 91; i < 103; ++i)
            r[opt + i] = ' '; // the joystick key texts
    if (f.kind == 2)
        r[opt + 51] = ' ';
    put(r, 0, title);
    put(r, 100, genre);
    put(r, 810, jitu);
    r[1066 + W] = char(arc);
    r[opt] = char(defEmu);
    return r;
}

class ListStore : public StoreEnv {
protected:
    void writeList(const Family& f, const QByteArray& bytes) { scratch.write(QStringLiteral("app/") + f.file, bytes); }
    QByteArray readList(const Family& f) { return scratch.read(QStringLiteral("app/") + f.file); }

    // Header and three titles.
    QByteArray threeTitles(const Family& f)
    {
        return header(f) + record(f, "First", "A.D88", 0, 1) + record(f, "Second", "B.LZH", 1, 2, "RPG")
               + record(f, "Third", "C.D88", 0, 3);
    }
    void TearDown() override
    {
        plat::setFileOpFailureHook({});
        Lst = clsLst{};
        StoreEnv::TearDown();
    }
};

} // namespace

TEST_F(ListStore, HeaderOnlyList)
{
    for (const Family& f : kFamilies) {
        writeList(f, header(f));
        ASSERT_TRUE(Lst.InitLst(f.kind)) << f.file;
        EXPECT_EQ(Lst.GetLstMaxCnt(), 0);
        EXPECT_EQ(Lst.NextLoad(), 0);
        EXPECT_EQ(Lst.GetLstMaxSeekPointer(), 25);
        EXPECT_EQ(Lst.GetLstLength(), f.len);
        EXPECT_EQ(Lst.GetLstVersion(f.kind), QStringLiteral("0.16"));
    }
    EXPECT_EQ(Lst.GetLstVersion(3), QString());
    EXPECT_FALSE(Lst.InitLst(3));
}

TEST_F(ListStore, ReadsInOrderAndAtPositions)
{
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.file);
        // A partial record at the end is neither counted nor read.
        writeList(f, threeTitles(f) + QByteArray(100, 'x'));
        ASSERT_TRUE(Lst.InitLst(f.kind));
        EXPECT_EQ(Lst.GetLstMaxCnt(), 3);
        EXPECT_EQ(Lst.GetLstMaxSeekPointer(), 25 + 3 * f.len);

        const char* titles[3] = {"First", "Second", "Third"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Lst.GetLstSeekCnt(), i + 1);
            EXPECT_EQ(Lst.NextLoad(), 25 + i * f.len);
            EXPECT_EQ(Lst.GetTitle(), QString::fromLatin1(titles[i]));
            EXPECT_EQ(Lst.GetDefEmuRun(), i + 1);
        }
        EXPECT_EQ(Lst.NextLoad(), 0);
        EXPECT_EQ(Lst.GetTitle(), QString()); // the current title is empty at the end
        EXPECT_EQ(Lst.GetLstSeekCnt(), 4);

        ASSERT_TRUE(Lst.GetLst(25 + f.len));
        EXPECT_EQ(Lst.GetTitle(), QStringLiteral("Second"));
        EXPECT_EQ(Lst.GetGenre(), QStringLiteral("RPG"));
        EXPECT_EQ(Lst.GetJituFile(), QStringLiteral("B.LZH"));
        EXPECT_EQ(Lst.GetArcCheckFlag(), 1);
        EXPECT_EQ(Lst.GetComment(), QString());
        EXPECT_EQ(Lst.GetLstSeekCnt(), 4); // a positioned read does not move the scan

        // Positions that are no record.
        for (int bad : {0, -1, 24, 26, 25 + f.len - 1, 25 + 3 * f.len, 25 + 4 * f.len})
            EXPECT_FALSE(Lst.GetLst(bad)) << bad;
    }
}

// Lists near the 2 GiB that positions can name (sparse files, so cheap):
// positions are worked out without overflow, the last title that fits is
// appended, the one after it is refused and nothing is written for it, and
// titles of a full list can still be read and rewritten.
TEST_F(ListStore, PositionsNearTheLimitOfTheFormat)
{
    constexpr qint64 kLast = std::numeric_limits<int32_t>::max();
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.file);
        // The number of records whose positions fit: 940230 for TESSARO.LST.
        const qint64 fitting = (kLast - 25) / f.len + 1;
        if (f.kind == 0) {
            ASSERT_EQ(fitting, 940230);
        }
        const std::filesystem::path path = scratch.native(QStringLiteral("app/") + f.file);
        writeList(f, header(f) + record(f, "First", "A.D88", 0, 1));
        std::filesystem::resize_file(path, 24 + (fitting - 1) * f.len);
        ASSERT_TRUE(plat::writeNativeAt(path, 24 + (fitting - 2) * f.len, record(f, "Last but one", "Z.D88", 0, 2)));

        ASSERT_TRUE(Lst.InitLst(f.kind));
        EXPECT_EQ(Lst.GetLstMaxCnt(), fitting - 1);
        const int32_t append = Lst.GetLstMaxSeekPointer();
        EXPECT_EQ(qint64(append), (fitting - 1) * f.len + 25);
        EXPECT_FALSE(Lst.ListFull());

        ASSERT_TRUE(Lst.GetLst(int32_t((fitting - 2) * f.len + 25)));
        EXPECT_EQ(Lst.GetTitle(), QStringLiteral("Last but one"));
        Lst.SetTitle(QStringLiteral("Last"));
        ASSERT_TRUE(Lst.SetLst(append));
        EXPECT_EQ(Lst.GetLstMaxCnt(), fitting);
        EXPECT_EQ(std::filesystem::file_size(path), std::uintmax_t(24 + fitting * f.len));
        ASSERT_TRUE(Lst.GetLst(append));
        EXPECT_EQ(Lst.GetTitle(), QStringLiteral("Last"));

        // Full: no append position, and a write past the last one is refused.
        EXPECT_EQ(Lst.GetLstMaxSeekPointer(), 0);
        EXPECT_TRUE(Lst.ListFull());
        EXPECT_TRUE(Lst.FullListReason().startsWith(QLatin1String(f.file)));
        EXPECT_FALSE(Lst.SetLst(Lst.GetLstMaxSeekPointer()));
        EXPECT_EQ(std::filesystem::file_size(path), std::uintmax_t(24 + fitting * f.len));

        // The first title of the full list is read and rewritten in place.
        ASSERT_TRUE(Lst.InitLst(f.kind));
        EXPECT_EQ(Lst.NextLoad(), 25);
        EXPECT_EQ(Lst.GetTitle(), QStringLiteral("First"));
        Lst.SetTitle(QStringLiteral("First, changed"));
        ASSERT_TRUE(Lst.SetLst(25));
        ASSERT_TRUE(Lst.GetLst(25));
        EXPECT_EQ(Lst.GetTitle(), QStringLiteral("First, changed"));
        EXPECT_EQ(Lst.GetLstMaxCnt(), fitting);
        EXPECT_EQ(std::filesystem::file_size(path), std::uintmax_t(24 + fitting * f.len));
        std::filesystem::remove(path);
    }
}

TEST_F(ListStore, WrongHeaderKeepsThePreviousList)
{
    const Family& pc = kFamilies[0];
    const Family& fm = kFamilies[1];
    writeList(pc, threeTitles(pc));
    QByteArray old = threeTitles(fm);
    old.replace(20, 4, "0.15");
    writeList(fm, old);

    ASSERT_TRUE(Lst.InitLst(0));
    ASSERT_EQ(Lst.NextLoad(), 25);
    EXPECT_FALSE(Lst.InitLst(1));
    EXPECT_EQ(Lst.GetLstLength(), pc.len);
    EXPECT_EQ(Lst.NextLoad(), 25 + pc.len);
    EXPECT_EQ(Lst.GetTitle(), QStringLiteral("Second"));
    EXPECT_EQ(readList(fm), old);
}

TEST_F(ListStore, VanishedListIsMadeWithItsHeader)
{
    for (const Family& f : kFamilies) {
        ASSERT_TRUE(Lst.InitLst(f.kind)) << f.file;
        EXPECT_EQ(readList(f), header(f));
        EXPECT_EQ(Lst.GetLstMaxCnt(), 0);
    }
}

// The main window's list reload and the store make a missing list the same
// way: only a missing one, with its header alone; a list already there (even
// a header-only or foreign one) is left as it is.
TEST_F(ListStore, MakeMissingListMakesOnlyAMissingList)
{
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.file);
        EXPECT_EQ(clsLst::ListFileName(f.kind), QString::fromLatin1(f.file));
        EXPECT_EQ(clsLst::ListFile(f.kind), app + u'\\' + QLatin1String(f.file));
        EXPECT_EQ(clsLst::BackupFile(f.kind), app + u'\\' + QLatin1String(f.backup));
        EXPECT_EQ(clsLst::Header(f.kind), header(f));

        ASSERT_TRUE(clsLst::MakeMissingList(f.kind));
        EXPECT_EQ(readList(f), header(f));
        EXPECT_FALSE(clsLst::MakeMissingList(f.kind));
        EXPECT_EQ(readList(f), header(f));

        const QByteArray existing = threeTitles(f);
        writeList(f, existing);
        EXPECT_FALSE(clsLst::MakeMissingList(f.kind));
        EXPECT_EQ(readList(f), existing);
        writeList(f, "foreign");
        EXPECT_FALSE(clsLst::MakeMissingList(f.kind));
        EXPECT_EQ(readList(f), QByteArray("foreign"));
    }
    EXPECT_FALSE(clsLst::MakeMissingList(3));
}

// A list that cannot be made (a directory stands in its place) is an error
// of the store, reported by the write that failed, and nothing is made.
TEST_F(ListStore, MakeMissingListReportsAWriteThatFails)
{
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.file);
        scratch.mkdir(QStringLiteral("app/") + f.file);
        EXPECT_THROW(clsLst::MakeMissingList(f.kind), LstFileError);
        EXPECT_TRUE(std::filesystem::is_directory(scratch.native(QStringLiteral("app/") + f.file)));
        EXPECT_THROW(Lst.InitLst(f.kind), LstFileError);
    }
}

TEST_F(ListStore, OverwritesAppendsAndRefusesOtherPositions)
{
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.file);
        const QByteArray start = threeTitles(f);
        writeList(f, start);
        ASSERT_TRUE(Lst.InitLst(f.kind));

        // Change the second title only.
        ASSERT_TRUE(Lst.GetLst(25 + f.len));
        Lst.SetTitle(QStringLiteral("  Changed  "));
        ASSERT_TRUE(Lst.SetLst(25 + f.len));
        QByteArray expected = start;
        expected.replace(24 + f.len, f.len, record(f, "Changed", "B.LZH", 1, 2, "RPG"));
        // The option block comes from the current title's options.
        if (f.kind == 0)
            expected.replace(24 + f.len + 1581 + f.secondW, f.optSize, RecordToBytes(CurEmuOpt88));
        else if (f.kind == 1)
            expected.replace(24 + f.len + 1581 + f.secondW, f.optSize, RecordToBytes(CurEmuOptFM));
        else
            expected.replace(24 + f.len + 1581 + f.secondW, f.optSize, RecordToBytes(CurEmuOptX1));
        expected[24 + f.len + 1581 + f.secondW] = 2; // the title's own default emulator
        EXPECT_EQ(readList(f), expected);
        EXPECT_EQ(Lst.GetTitle(), QStringLiteral("Changed"));

        // Append a fourth.
        ASSERT_TRUE(Lst.GetLst(25));
        Lst.SetTitle(QStringLiteral("Fourth"));
        Lst.SetDefEmuRun(3);
        const int32_t append = Lst.GetLstMaxSeekPointer();
        EXPECT_EQ(append, 25 + 3 * f.len);
        ASSERT_TRUE(Lst.SetLst(append));
        EXPECT_EQ(Lst.GetLstMaxCnt(), 4);
        const QByteArray now = readList(f);
        ASSERT_EQ(now.size(), 24 + 4 * f.len);
        EXPECT_EQ(now.left(24 + 3 * f.len), expected);
        EXPECT_EQ(now.mid(24 + 3 * f.len, 100).trimmed(), QByteArray("Fourth"));
        EXPECT_EQ(int(now[24 + 3 * f.len + 1581 + f.secondW]), 3);

        // Beyond the append position, inside a record, or before the first.
        for (int bad : {25 + 5 * f.len, 26, 24, 0})
            EXPECT_FALSE(Lst.SetLst(bad)) << bad;
        EXPECT_EQ(readList(f), now);
    }
}

// A write that stops for want of room (a size limit stands for a full
// disk). An append leaves the list byte for byte as it was, also a cut-off
// record after the last whole one, which it would have written over. A
// rewrite of a stored title that stopped part way names that title as the
// file held it (the buffer holds another title's record here); one that
// wrote nothing is a plain error of the list.
TEST_F(ListStore, WriteThatStopsPartWay)
{
    struct Case {
        const char* name;
        int fragment; // bytes of a cut-off record after the three titles
        int record;   // 0-based record written: 3 is the append position
        int limit;    // the size limit, in bytes from the record's start
        bool torn;    // LstRecordTornError naming "Second"
    };
    const Case cases[] = {
        {"append crossing the limit", 0, 3, 1000, false},
        {"append over a fragment, limit past the fragment", 100, 3, 1000, false},
        {"append over a fragment, limit within the fragment", 100, 3, 50, false},
        {"rewrite stopping in its title", 0, 1, 50, true},
        {"rewrite stopping after its title", 0, 1, 1000, true},
        {"rewrite that writes nothing", 0, 1, 0, false},
    };
    for (const Family& f : kFamilies) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.file) + ": " + c.name);
            const QByteArray before = threeTitles(f) + QByteArray(c.fragment, 'x');
            writeList(f, before);
            ASSERT_TRUE(Lst.InitLst(f.kind));
            ASSERT_TRUE(Lst.GetLst(25));
            Lst.SetTitle(QStringLiteral("Renamed"));
            const int32_t position = 25 + c.record * f.len;
            bool failed = false, torn = false;
            {
                FileSizeLimit limit(rlim_t(position - 1 + c.limit));
                ASSERT_TRUE(limit.ok());
                try {
                    Lst.SetLst(position);
                } catch (const LstRecordTornError& e) {
                    failed = torn = true;
                    EXPECT_EQ(e.storedTitle, QStringLiteral("Second"));
                    EXPECT_EQ(e.listFile, QLatin1String(f.file));
                } catch (const LstFileError&) {
                    failed = true;
                }
            }
            EXPECT_TRUE(failed);
            EXPECT_EQ(torn, c.torn);
            const QByteArray after = readList(f);
            EXPECT_EQ(after.size(), before.size());
            if (c.torn) {
                // The new title went in; what stood past the limit is the old record's.
                EXPECT_EQ(after.mid(position - 1, 7), QByteArray("Renamed"));
                EXPECT_TRUE(after.mid(position - 1 + c.limit) == before.mid(position - 1 + c.limit));
            } else {
                EXPECT_TRUE(after == before) << "the list's bytes changed";
            }
            if (c.record == 3) {
                // The next append takes the same place and leaves whole records.
                EXPECT_TRUE(Lst.SetLst(Lst.GetLstMaxSeekPointer()));
                EXPECT_EQ(readList(f).size(), 24 + 4 * f.len);
            }
        }
    }
}

TEST_F(ListStore, DefEmuRunOverridesTheOptionBlock)
{
    const Family& f = kFamilies[0];
    writeList(f, header(f));
    ASSERT_TRUE(Lst.InitLst(0));
    CurEmuOpt88 = EmuOpt88Rec{};
    BlankTextFields(CurEmuOpt88);
    CurEmuOpt88.DefEmuRun = 5;
    CurEmuOpt88.M88Long[0] = 22050;
    Lst.SetDefEmuRun(3);
    ASSERT_TRUE(Lst.SetLst(25));
    const QByteArray file = readList(f);
    const int opt = 24 + 1837;
    EXPECT_EQ(int(file[opt]), 3);
    EXPECT_EQ(file.mid(opt + 1, 446), RecordToBytes(CurEmuOpt88).mid(1));

    ASSERT_TRUE(Lst.GetLst(25));
    Lst.GetEmuOpt88();
    EXPECT_EQ(CurEmuOpt88.DefEmuRun, 3);
    EXPECT_EQ(CurEmuOpt88.M88Long[0], 22050);
}

TEST_F(ListStore, JapaneseTextsRoundTripAndUnstorableOnesAreRefused)
{
    const Family& f = kFamilies[2];
    writeList(f, header(f));
    ASSERT_TRUE(Lst.InitLst(2));
    Lst.SetTitle(QString::fromUtf8("表示テスト"));
    Lst.SetComment(QStringLiteral("line1\r\nline2"));
    Lst.SetSecondFile(QString(60, u'x') + QString::fromUtf8("あ") + QString(60, u'y')); // cut at 100 bytes
    ASSERT_TRUE(Lst.SetLst(25));
    const QByteArray file = readList(f);
    EXPECT_EQ(file.mid(24, 10), *plat::toCp932(QString::fromUtf8("表示テスト")));
    EXPECT_EQ(file.mid(24 + 210, 12), QByteArray("line1\r\nline2"));
    ASSERT_TRUE(Lst.GetLst(25));
    EXPECT_EQ(Lst.GetTitle(), QString::fromUtf8("表示テスト"));
    EXPECT_EQ(Lst.GetSecondFile(), QString(60, u'x') + QString::fromUtf8("あ") + QString(38, u'y'));

    Lst.SetTitle(QString::fromUtf8("café"));
    EXPECT_FALSE(Lst.SetLst(25));
    EXPECT_EQ(readList(f), file);
}

TEST_F(ListStore, ScanSeesWhatWasWrittenMeanwhile)
{
    const Family& f = kFamilies[0];
    writeList(f, threeTitles(f));
    ASSERT_TRUE(Lst.InitLst(0));
    ASSERT_EQ(Lst.NextLoad(), 25);
    clsLst other;
    ASSERT_TRUE(other.InitLst(0));
    ASSERT_TRUE(other.GetLst(25 + f.len));
    other.SetTitle(QStringLiteral("Rewritten"));
    ASSERT_TRUE(other.SetLst(25 + f.len));
    // Lst read ahead before the change; a write through Lst itself drops its read-ahead.
    ASSERT_TRUE(Lst.GetLst(25));
    ASSERT_TRUE(Lst.SetLst(25));
    EXPECT_EQ(Lst.NextLoad(), 25 + f.len);
    EXPECT_EQ(Lst.GetTitle(), QStringLiteral("Rewritten"));
}

TEST_F(ListStore, RemovesRecordsThroughTheBackup)
{
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.file);
        const QByteArray start = threeTitles(f);
        const QByteArray r2 = start.mid(24 + f.len, f.len), r3 = start.mid(24 + 2 * f.len);
        writeList(f, start);
        scratch.write(QStringLiteral("app/") + f.backup, "stale backup");
        ASSERT_TRUE(Lst.InitLst(f.kind));

        ASSERT_TRUE(Lst.RemoveLst(25));
        EXPECT_EQ(readList(f), header(f) + r2 + r3);
        EXPECT_EQ(Lst.GetLstMaxCnt(), 2);
        EXPECT_FALSE(scratch.exists(QStringLiteral("app/") + f.backup));

        // The last record: the file is cut before it.
        ASSERT_TRUE(Lst.RemoveLst(25 + f.len));
        EXPECT_EQ(readList(f), header(f) + r2);
        EXPECT_FALSE(Lst.RemoveLst(25 + f.len)); // no record there any more
        EXPECT_FALSE(Lst.RemoveLst(26));
        EXPECT_EQ(readList(f), header(f) + r2);
    }
}

TEST_F(ListStore, FailedRenameLeavesTheListWhole)
{
    const Family& f = kFamilies[1];
    const QByteArray start = threeTitles(f);
    writeList(f, start);
    ASSERT_TRUE(Lst.InitLst(1));
    plat::setFileOpFailureHook([](plat::FileOpKind op, const QString&) { return op == plat::FileOpKind::Move; });
    EXPECT_FALSE(Lst.RemoveLst(25 + f.len));
    plat::setFileOpFailureHook({});
    EXPECT_EQ(readList(f), start);
    EXPECT_EQ(Lst.GetLstMaxCnt(), 3);
    EXPECT_FALSE(scratch.exists(QStringLiteral("app/") + f.backup));
}

namespace {
// The option block of a title as the list file holds it.
QByteArray optionBlockOf(u8 kind)
{
    switch (kind) {
    case 0: Lst.GetEmuOpt88(); return RecordToBytes(CurEmuOpt88);
    case 1: Lst.GetEmuOptFM(); return RecordToBytes(CurEmuOptFM);
    default: Lst.GetEmuOptX1(); return RecordToBytes(CurEmuOptX1);
    }
}
} // namespace

// A scan takes its records from a read-ahead of whole records; a list longer
// than one read-ahead is read across several. Every record comes out whole:
// position, texts (also as stored bytes), flags, and the option block when
// it is asked for.
TEST_F(ListStore, ScanReadsEveryRecordWholeAcrossReadAheads)
{
    constexpr int kTitles = 1300; // more than two read-aheads of every family
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.file);
        QByteArray file = header(f);
        for (int i = 0; i < kTitles; ++i) {
            QByteArray r = record(f, "  Title " + QByteArray::number(i) + " \x95\x5C", "GAME.ZIP", u8(i % 2),
                                  u8(i % 7), "RPG");
            const int opt = 1581 + f.secondW;
            r[1067 + f.secondW] = char(i % 3); // ReArcCheckFlag
            r[1324 + f.secondW] = char(i % 2); // MeltManFlag
            for (int k = 1; k < f.optSize; ++k)
                r[opt + k] = char((i * 7 + k) & 0x7F);
            file += r;
        }
        writeList(f, file);
        ASSERT_TRUE(Lst.InitLst(f.kind));
        for (int i = 0; i < kTitles; ++i) {
            const int32_t position = 25 + i * f.len;
            ASSERT_EQ(Lst.NextLoad(), position) << i;
            const QByteArray stored = file.mid(position - 1, f.len);
            const QByteArray title = "Title " + QByteArray::number(i) + " \x95\x5C";
            ASSERT_EQ(Lst.GetTitle(), plat::fromCp932(title)) << i;
            ASSERT_EQ(Lst.GetStoredText(clsLst::Title), QByteArrayView(title)) << i;
            ASSERT_EQ(Lst.GetStoredText(clsLst::Genre), QByteArrayView("RPG")) << i;
            ASSERT_EQ(Lst.GetStoredText(clsLst::Maker), QByteArrayView()) << i;
            ASSERT_EQ(Lst.GetJituFile(), QStringLiteral("GAME.ZIP"));
            ASSERT_EQ(Lst.GetArcCheckFlag(), i % 2);
            ASSERT_EQ(Lst.GetReArcCheckFlag(), i % 3);
            ASSERT_EQ(Lst.GetMeltManFlag(), i % 2);
            ASSERT_EQ(Lst.GetDefEmuRun(), i % 7);
            if (i % 97 == 0 || i == kTitles - 1) {
                ASSERT_EQ(optionBlockOf(f.kind), stored.mid(1581 + f.secondW)) << i;
            }
        }
        EXPECT_EQ(Lst.NextLoad(), 0);
        EXPECT_EQ(Lst.GetStoredText(clsLst::Title), QByteArrayView());
    }
}

namespace {
// Code points written one by one: a text known without any decoder.
QString chars(std::initializer_list<char16_t> codes)
{
    QString out;
    for (char16_t c : codes)
        out += QChar(c);
    return out;
}
} // namespace

// The six texts of the title list as a scan hands them out: blanks around
// them removed, the rest decoded as it stands, also where a field is full to
// its last byte or ends on a lead byte.
TEST_F(ListStore, ScanDecodesEveryKindOfStoredText)
{
    struct Text {
        clsLst::TextField field;
        int at;
        QByteArray raw;     // the bytes put at the field's start (blank-padded)
        QByteArray stored;  // what GetStoredText gives
        QString text;       // what the getter gives
    };
    const QByteArray kSo = "\x83\x5C"; // ソ: its trail byte is the backslash value
    const QList<Text> texts = {
        {clsLst::Title, 0, "  Lode Runner " + kSo + "\x95\x5C  \xBB\xDE ", "Lode Runner " + kSo + "\x95\x5C  \xBB\xDE",
         QStringLiteral("Lode Runner ") + chars({0x30BD, 0x8868, u' ', u' ', 0xFF7B, 0xFF9E})},
        {clsLst::Genre, 100, "ABCDEFGHIJKLMNOPQRS\x83", "ABCDEFGHIJKLMNOPQRS\x83",
         QStringLiteral("ABCDEFGHIJKLMNOPQRS") + chars({0x001A})},
        {clsLst::Maker, 120, kSo.repeated(15), kSo.repeated(15), QString(15, QChar(0x30BD))},
        {clsLst::Column1, 150, "", "", QString()},
        {clsLst::Column2, 170, " \x80 \xA0\xFD\xFE\xFF ", "\x80 \xA0\xFD\xFE\xFF",
         chars({0x0080, u' ', 0xF8F0, 0xF8F1, 0xF8F2, 0xF8F3})},
        {clsLst::SaleDate, 190, "1987/ 3 \x81\x40  ", "1987/ 3 \x81\x40", QStringLiteral("1987/ 3 ") + chars({0x3000})},
    };
    const auto getter = [](clsLst::TextField f) {
        switch (f) {
        case clsLst::Title: return Lst.GetTitle();
        case clsLst::Genre: return Lst.GetGenre();
        case clsLst::Maker: return Lst.GetMaker();
        case clsLst::Column1: return Lst.GetColumn1();
        case clsLst::Column2: return Lst.GetColumn2();
        default: return Lst.GetSaleDate();
        }
    };
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.file);
        QByteArray r = record(f, "", "GAME.D88", 0, 1);
        for (const Text& t : texts)
            put(r, t.at, t.raw);
        // A title that ends on a lead byte at the field's last byte.
        QByteArray r2 = record(f, QByteArray(99, 'T') + "\x95", "GAME.D88", 0, 1);
        writeList(f, header(f) + r + r2);
        ASSERT_TRUE(Lst.InitLst(f.kind));
        ASSERT_EQ(Lst.NextLoad(), 25);
        for (const Text& t : texts) {
            EXPECT_EQ(Lst.GetStoredText(t.field), QByteArrayView(t.stored)) << t.at;
            const QString text = getter(t.field);
            EXPECT_EQ(text, t.text) << t.at;
            EXPECT_EQ(text.size(), t.text.size()) << t.at;
        }
        ASSERT_EQ(Lst.NextLoad(), 25 + f.len);
        EXPECT_EQ(Lst.GetTitle(), QString(99, u'T') + chars({0x001A}));
        EXPECT_EQ(Lst.GetGenre(), QString());
        EXPECT_EQ(Lst.NextLoad(), 0);
    }
}

// A scan keeps finding its list when the list's name changes letter case
// between two reads, as a list found case-insensitively is found again.
TEST_F(ListStore, ScanGoesOnWhenTheListIsRenamedInAnotherCase)
{
    constexpr int kTitles = 1000; // several read-aheads
    const Family& f = kFamilies[0];
    QByteArray file = header(f);
    for (int i = 0; i < kTitles; ++i)
        file += record(f, "Title " + QByteArray::number(i), "GAME.ZIP", 0, 1);
    writeList(f, file);
    ASSERT_TRUE(Lst.InitLst(f.kind));
    ASSERT_EQ(Lst.NextLoad(), 25);
    std::filesystem::rename(scratch.native(QStringLiteral("app/TESSARO.LST")), scratch.native(QStringLiteral("app/tessaro.lst")));
    for (int i = 1; i < kTitles; ++i) {
        ASSERT_EQ(Lst.NextLoad(), 25 + i * f.len) << i;
        ASSERT_EQ(Lst.GetTitle(), QStringLiteral("Title %1").arg(i)) << i;
    }
    EXPECT_EQ(Lst.NextLoad(), 0);
    // Gone altogether, the list is an error of the store as before.
    ASSERT_TRUE(Lst.InitLst(f.kind));
    ASSERT_EQ(Lst.NextLoad(), 25);
    std::filesystem::remove(scratch.native(QStringLiteral("app/tessaro.lst")));
    EXPECT_THROW(
        {
            while (Lst.NextLoad() != 0) {
            }
        },
        LstFileError);
}

// What the program does with a title it read in a scan works on that title:
// a rewrite keeps its other fields, a removal of another title keeps it as
// the current one, and a setter changes the text but not the stored bytes.
TEST_F(ListStore, TitleReadInAScanCanBeRewrittenAndOutlivesARemoval)
{
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.file);
        const QByteArray start = threeTitles(f);
        writeList(f, start);
        ASSERT_TRUE(Lst.InitLst(f.kind));
        ASSERT_EQ(Lst.NextLoad(), 25);
        ASSERT_EQ(Lst.NextLoad(), 25 + f.len);
        Lst.SetTitle(QStringLiteral("Renamed"));
        EXPECT_EQ(Lst.GetTitle(), QStringLiteral("Renamed"));
        EXPECT_EQ(Lst.GetStoredText(clsLst::Title), QByteArrayView("Second"));
        // The option block the rewrite takes is the record's own.
        const QByteArray options = optionBlockOf(f.kind);
        EXPECT_EQ(options, start.mid(24 + f.len + 1581 + f.secondW, f.optSize));
        ASSERT_TRUE(Lst.SetLst(25 + f.len));
        const QByteArray now = readList(f);
        QByteArray expected = start;
        expected.replace(24 + f.len, 100, QByteArray("Renamed").leftJustified(100, ' '));
        EXPECT_EQ(now, expected);

        ASSERT_TRUE(Lst.InitLst(f.kind));
        ASSERT_EQ(Lst.NextLoad(), 25);
        ASSERT_EQ(Lst.NextLoad(), 25 + f.len);
        ASSERT_TRUE(Lst.RemoveLst(25 + 2 * f.len));
        EXPECT_EQ(Lst.GetTitle(), QStringLiteral("Renamed"));
        EXPECT_EQ(Lst.GetGenre(), QStringLiteral("RPG"));
        EXPECT_EQ(Lst.GetJituFile(), QStringLiteral("B.LZH"));
        EXPECT_EQ(optionBlockOf(f.kind), options);
    }
}
