// The conversion road: work file, time-stamped backup that never overwrites
// an older one, replacement, and every failure on the way leaving the old
// file whole with a message that says what failed.
#include "converters/frame.h"
#include "converters/convertfile.h"
#include "platform/paths.h"
#include "platform/shellfileop.h"
#include "conv_testing.h"
#include "readonly_dir.h"
#include "support/store_env.h"

namespace {

// The new content is longer than the old, so a mix-up of the two contents also shows as a size
// difference.
const QByteArray kOld = "OLD FILE CONTENTS";
const QByteArray kNew = "NEW FILE CONTENTS, LONGER";

// This converter accepts only kOld byte for byte and reports "0.15" as the old version. Anything
// else is refused with a Japanese reason, which the road's error must begin with.
Converted upgrade(QByteArrayView old)
{
    if (old != kOld)
        return Converted::refused(QStringLiteral("変換できない中身です。"));
    return Converted{kNew, QString(), QStringLiteral("0.15")};
}

// A fixed clock. The stamp is the year, month, day, hour, minute and second as digits, so at(5)
// and at(9) differ only in the last two digits.
QDateTime at(int second)
{
    return QDateTime(QDate(2024, 1, 2), QTime(3, 4, second));
}

class RoadTest : public StoreEnv {
protected:
    // Each test starts with kOld as the list file in the program directory.
    void SetUp() override
    {
        StoreEnv::SetUp();
        scratch.write(QStringLiteral("app/TESSARO.LST"), kOld);
    }
    // The failure hook is cleared so that one test's failing operations do not reach the next.
    void TearDown() override
    {
        plat::setFileOpFailureHook({});
        StoreEnv::TearDown();
    }
    // The work file is the target name plus ".Conv" in the same directory. The last two fields
    // stay false and empty, as opposed to the plan with files in the way.
    RoadPlan plan(const QString& name = QStringLiteral("TESSARO.LST")) const
    {
        const QString file = app + u'\\' + name;
        return RoadPlan{file, file + QStringLiteral(".Conv"), false, QString()};
    }
    QStringList appFiles() const { return entriesOf(scratch.native(QStringLiteral("app"))); }
    // The old file is as it was and nothing else is left.
    void expectUntouched(const RoadResult& r, const QString& says)
    {
        // A failed road must give the converter's or the step's reason, and must say that the old
        // file was kept.
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.error.contains(says)) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("TESSARO.LSTは元のまま残しています。"))) << r.error.toStdString();
        EXPECT_EQ(scratch.read(QStringLiteral("app/TESSARO.LST")), kOld);
        // No work file, backup or other leftover may remain next to the old file.
        EXPECT_EQ(appFiles(), QStringList{QStringLiteral("TESSARO.LST")});
        EXPECT_EQ(foreignInMessage(r.error, app).toStdString(), "");
    }
};

TEST_F(RoadTest, ConvertsKeepsABackupAndRemovesTheWorkFile)
{
    const RoadResult r = RunConversionRoad(plan(), upgrade, [] { return at(5); });
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.oldVersion, QStringLiteral("0.15"));
    // The backup name is the file name plus the clock's stamp, so at(5) gives the suffix
    // 20240102030405.
    EXPECT_EQ(r.backup, app + QStringLiteral("\\TESSARO.LST.20240102030405"));
    EXPECT_TRUE(r.warning.isEmpty());
    EXPECT_EQ(scratch.read(QStringLiteral("app/TESSARO.LST")), kNew);
    EXPECT_EQ(scratch.read(QStringLiteral("app/TESSARO.LST.20240102030405")), kOld);
    EXPECT_EQ(appFiles(), (QStringList{QStringLiteral("TESSARO.LST"), QStringLiteral("TESSARO.LST.20240102030405")}));
}

TEST_F(RoadTest, ALeftOverWorkFileIsReplaced)
{
    // A leftover work file from an earlier run is overwritten, not taken as a reason to stop, and
    // it is gone afterwards.
    scratch.write(QStringLiteral("app/TESSARO.LST.Conv"), "half a conversion");
    const RoadResult r = RunConversionRoad(plan(), upgrade, [] { return at(5); });
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(scratch.read(QStringLiteral("app/TESSARO.LST")), kNew);
    EXPECT_FALSE(scratch.exists(QStringLiteral("app/TESSARO.LST.Conv")));
}

TEST_F(RoadTest, BackupsOfOneSecondNeverOverwriteEachOther)
{
    // The same clock is used for every call, so the stamps collide. The second backup of one file
    // gets "_2", while a different file name needs no suffix.
    const auto clock = [] { return at(5); };
    ASSERT_TRUE(RunConversionRoad(plan(), upgrade, clock).ok);
    // The same file once more (put back as it was), and another file.
    scratch.write(QStringLiteral("app/TESSARO.LST"), kOld);
    scratch.write(QStringLiteral("app/TESSARO.LFM"), kOld);
    const RoadResult second = RunConversionRoad(plan(), upgrade, clock);
    const RoadResult other = RunConversionRoad(plan(QStringLiteral("TESSARO.LFM")), upgrade, clock);
    ASSERT_TRUE(second.ok && other.ok);
    EXPECT_EQ(second.backup, app + QStringLiteral("\\TESSARO.LST.20240102030405_2"));
    EXPECT_EQ(other.backup, app + QStringLiteral("\\TESSARO.LFM.20240102030405"));
    for (const char* b : {"TESSARO.LST.20240102030405", "TESSARO.LST.20240102030405_2", "TESSARO.LFM.20240102030405"})
        EXPECT_EQ(scratch.read(QStringLiteral("app/") + QLatin1String(b)), kOld) << b;

    // The next free name also skips a directory of that name.
    scratch.mkdir(QStringLiteral("app/X.20240102030405"));
    // A directory holding the stamped name counts as taken, just like a file.
    EXPECT_EQ(FreeStampedName(app + QStringLiteral("\\X"), at(5)), app + QStringLiteral("\\X.20240102030405_2"));
}

TEST_F(RoadTest, ABackupThatCannotBeWrittenStopsTheRoad)
{
    // Every copy fails, so the backup cannot be made. The message must name the backup path it
    // tried.
    plat::setFileOpFailureHook([](plat::FileOpKind op, const QString&) { return op == plat::FileOpKind::Copy; });
    const RoadResult r = RunConversionRoad(plan(), upgrade, [] { return at(5); });
    expectUntouched(r, QStringLiteral("バックアップ ") + app + QStringLiteral("\\TESSARO.LST.20240102030405 を作成できませんでした。"));
}

TEST_F(RoadTest, AReadOnlyProgramDirectoryStopsTheRoad)
{
    RoadResult r;
    {
        // The scope ends before the checks so the directory is writable again. If it cannot be
        // made read-only, the test stops.
        ReadOnlyDir readOnly(scratch.native(QStringLiteral("app")), scratch.native());
        ASSERT_TRUE(readOnly.effective());
        r = RunConversionRoad(plan(), upgrade, [] { return at(5); });
    }
    expectUntouched(r, QStringLiteral("作業ファイル ") + app + QStringLiteral("\\TESSARO.LST.Conv を作成できませんでした。"));
}

TEST_F(RoadTest, AWorkFileThatCannotBeWrittenWholeStopsTheRoad)
{
    RoadResult r;
    {
        // With an 8-byte file size limit, the 25-byte new content cannot be written in full. The
        // limit is lifted when the scope ends, before the checks.
        FileSizeLimit limit(8);
        ASSERT_TRUE(limit.ok());
        r = RunConversionRoad(plan(), upgrade, [] { return at(5); });
    }
    expectUntouched(r, QStringLiteral("作業ファイル"));
}

TEST_F(RoadTest, AWorkFileInTheWayThatIsNoFile)
{
    // The work-file name is taken by a non-empty directory. The road must fail without removing
    // what is inside.
    scratch.mkdir(QStringLiteral("app/TESSARO.LST.Conv/inside"));
    const RoadResult r = RunConversionRoad(plan(), upgrade, [] { return at(5); });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("作業ファイル"))) << r.error.toStdString();
    EXPECT_EQ(scratch.read(QStringLiteral("app/TESSARO.LST")), kOld);
    EXPECT_TRUE(scratch.exists(QStringLiteral("app/TESSARO.LST.Conv/inside")));
}

TEST_F(RoadTest, NothingIsWrittenForAFileThatIsRefusedOrMissing)
{
    // Content that the converter refuses leaves no backup and no work file, and the converter's
    // reason comes first in the error.
    scratch.write(QStringLiteral("app/TESSARO.LST"), kOld + "garbage");
    RoadResult r = RunConversionRoad(plan(), upgrade, [] { return at(5); });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("変換できない中身です。"))) << r.error.toStdString();
    EXPECT_EQ(appFiles(), QStringList{QStringLiteral("TESSARO.LST")});

    // A missing source file fails at reading, before anything is written.
    r = RunConversionRoad(plan(QStringLiteral("TESSARO.LX1")), upgrade, [] { return at(5); });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("TESSARO.LX1を読み込めませんでした。"))) << r.error.toStdString();
    EXPECT_EQ(appFiles(), QStringList{QStringLiteral("TESSARO.LST")});
}

// Why a file could not be read or written, for the user: in Japanese, the
// file named in Windows form by the message around it.
TEST_F(RoadTest, FailuresSayWhyInTheUsersWords)
{
    // There are three read failures: CFG with no permissions, LFM as a directory and LX1 absent.
    // Each has its own Japanese reason after a CRLF.
    scratch.write(QStringLiteral("app/TESSARO.CFG"), kOld);
    scratch.mkdir(QStringLiteral("app/TESSARO.LFM"));
    ::chmod(scratch.native(QStringLiteral("app/TESSARO.CFG")).c_str(), 0);
    struct Case {
        const char* file;
        const char* says;
    } cases[] = {
        {"TESSARO.LX1", "TESSARO.LX1を読み込めませんでした。\r\nファイルが見つかりません。"},
        {"TESSARO.LFM", "TESSARO.LFMを読み込めませんでした。\r\n同じ名前のフォルダがあります。"},
        {"TESSARO.CFG", "TESSARO.CFGを読み込めませんでした。\r\nファイルを読み込む権限がありません。"},
    };
    ReadOnlyDir asOther(scratch.native(QStringLiteral("app")), scratch.native());
    for (const Case& c : cases) {
        const RoadResult r = RunConversionRoad(plan(QLatin1String(c.file)), upgrade, [] { return at(5); });
        EXPECT_FALSE(r.ok) << c.file;
        EXPECT_TRUE(r.error.startsWith(QString::fromUtf8(c.says))) << r.error.toStdString();
        EXPECT_EQ(foreignInMessage(r.error, app).toStdString(), "") << c.file;
    }
    // A drive that does not exist.
    const RoadResult r = RunConversionRoad(RoadPlan{QStringLiteral("Q:\\TESSARO.LST"), QStringLiteral("Q:\\TESSARO.LST.Conv"),
                                                    false, QString()},
                                           upgrade, [] { return at(5); });
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("TESSARO.LSTを読み込めませんでした。\r\nそのドライブまたは場所がありません。")))
        << r.error.toStdString();
    EXPECT_EQ(foreignInMessage(r.error, app).toStdString(), "");
}

// REVAMPER's files: a work file and a backup that may be TESSARO's own.
TEST_F(RoadTest, FilesInTheWayAreKeptUnderAStampedName)
{
    scratch.write(QStringLiteral("app/TESSARO.LSB"), "TESSARO's list backup");
    scratch.write(QStringLiteral("app/TESSARO_LST.BAK"), "an older backup");
    // The work file and the backup name both point at files that already exist. The road moves
    // them aside under the at(9) stamp instead of overwriting them.
    const RoadPlan p{app + QStringLiteral("\\TESSARO.LST"), app + QStringLiteral("\\TESSARO.LSB"), true,
                     app + QStringLiteral("\\TESSARO_LST.BAK")};
    const RoadResult r = RunConversionRoad(p, upgrade, [] { return at(9); });
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(scratch.read(QStringLiteral("app/TESSARO.LST")), kNew);
    EXPECT_EQ(scratch.read(QStringLiteral("app/TESSARO_LST.BAK")), kOld);
    EXPECT_EQ(scratch.read(QStringLiteral("app/TESSARO.LSB.20240102030409")), "TESSARO's list backup");
    EXPECT_EQ(scratch.read(QStringLiteral("app/TESSARO_LST.BAK.20240102030409")), "an older backup");
    EXPECT_FALSE(scratch.exists(QStringLiteral("app/TESSARO.LSB")));
    // Each file moved aside adds one CRLF-led line that names its old name and its stamped name.
    ASSERT_EQ(r.keptAside.size(), 2);
    EXPECT_EQ(KeptAsideText(r), QStringLiteral("\r\n既にあった TESSARO.LSB は TESSARO.LSB.20240102030409 として残しています。"
                                               "\r\n既にあった TESSARO_LST.BAK は TESSARO_LST.BAK.20240102030409 として残しています。"));
}

TEST_F(RoadTest, AFileInTheWayThatCannotBeMovedStopsTheRoad)
{
    scratch.write(QStringLiteral("app/TESSARO.LSB"), "TESSARO's list backup");
    // When every move fails, the file in the way cannot be put aside. The road stops with the old
    // list and that file unchanged.
    plat::setFileOpFailureHook([](plat::FileOpKind op, const QString&) { return op == plat::FileOpKind::Move; });
    const RoadPlan p{app + QStringLiteral("\\TESSARO.LST"), app + QStringLiteral("\\TESSARO.LSB"), true,
                     app + QStringLiteral("\\TESSARO_LST.BAK")};
    const RoadResult r = RunConversionRoad(p, upgrade, [] { return at(9); });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("TESSARO.LSB を退避できませんでした。"))) << r.error.toStdString();
    EXPECT_EQ(scratch.read(QStringLiteral("app/TESSARO.LST")), kOld);
    EXPECT_EQ(scratch.read(QStringLiteral("app/TESSARO.LSB")), "TESSARO's list backup");
}

// The guarded file operation refuses a source of fewer than seven characters.
TEST_F(RoadTest, TheGuardedOperationWantsSevenCharacters)
{
    // The sources are relative names, resolved against the program directory made current here.
    // "ab.txt" has six characters and "abc.txt" has seven.
    ASSERT_TRUE(plat::setCurrentDir(app));
    scratch.write(QStringLiteral("app/ab.txt"), "six");
    scratch.write(QStringLiteral("app/abc.txt"), "seven");
    EXPECT_FALSE(ShFileOpConv(QStringLiteral("ab.txt"), app + QStringLiteral("\\copy6.txt"), FO_COPY, 0));
    EXPECT_FALSE(scratch.exists(QStringLiteral("app/copy6.txt")));
    EXPECT_TRUE(ShFileOpConv(QStringLiteral("abc.txt"), app + QStringLiteral("\\copy7.txt"), FO_COPY, 0));
    EXPECT_EQ(scratch.read(QStringLiteral("app/copy7.txt")), "seven");
    // A path inside the TMP directory is never touched.
    scratch.write(QStringLiteral("tmp/inside.txt"), "x");
    // The path check and the operation both refuse a path in the TMP directory, and the file
    // stays.
    EXPECT_FALSE(IsSafePathConv(tmp + QStringLiteral("\\inside.txt"), PathFile, 0));
    EXPECT_FALSE(ShFileOpConv(tmp + QStringLiteral("\\inside.txt"), QString(), FO_DELETE, 0));
    EXPECT_TRUE(scratch.exists(QStringLiteral("tmp/inside.txt")));
}

} // namespace
