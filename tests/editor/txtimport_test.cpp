// The title information import: the width conversion table, the key lines
// and the comment block of a text file beside an image, and what the import
// leaves in the list's current record.
#include "editor/txtimport.h"

#include "platform/text.h"
#include "store/clsLst.h"
#include "store/variables.h"
#include "support/program_env.h"
#include "support/special_files.h"

#include <QTest>

namespace {
// Long rows join a QStringLiteral prefix, a built QString and this constant, so each such row's
// text ends in CR LF like the others.
const QString kCrLf = QStringLiteral("\r\n");
}

// Each test starts from a fresh ProgramEnv and a freshly initialised global list Lst, so that a
// test's title, comment or option never reaches the next one.
class TxtImportTest : public QObject {
    Q_OBJECT

    ProgramEnv env;

    // Writes GAME.txt beside the image GAME.D88 (which need not exist) and
    // imports it.
    bool importText(const QString& text)
    {
        // The text is written in CP932. If it cannot be converted, value_or writes an empty file
        // instead, so every row's text must stay within CP932.
        env.scratch.write(QStringLiteral("img/GAME.txt"), plat::toCp932(text).value_or(QByteArray()));
        // The text sits beside an image named GAME.D88 with the same base name, so the import
        // finds GAME.txt. The result is ImportTxtInfo's own return value.
        return ImportTxtInfo(env.scratch.win(QStringLiteral("img/GAME.D88")));
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(env.setUp());
        // InitLst(0) gives the list a current record, which every Set and Get call in the tests
        // acts on.
        QVERIFY(Lst.InitLst(0));
    }
    void cleanup()
    {
        // Assigning a default clsLst empties the global list before the environment goes, so no
        // record outlives its test.
        Lst = clsLst();
        env.tearDown();
    }

    // Each row gives a half-width input and the full-width result expected. A half-width kana
    // followed by a voiced mark becomes one character, as in ｶﾞ to ガ, two characters to one.
    void toFullWidth_data()
    {
        QTest::addColumn<QString>("half");
        QTest::addColumn<QString>("full");
        QTest::newRow("letters and digits") << QStringLiteral("Title09az") << QStringLiteral("Ｔｉｔｌｅ０９ａｚ");
        QTest::newRow("symbols") << QStringLiteral("!#$%&()*+,-./:;<=>?@[]^_{|}") << QStringLiteral("！＃＄％＆（）＊＋，－．／：；＜＝＞？＠［］＾＿｛｜｝");
        QTest::newRow("space") << QStringLiteral("A B") << QStringLiteral("Ａ　Ｂ");
        // The backslash becomes ￥ and the tilde ￣. The reverse table in toHalfWidth_data accepts
        // these and the other full forms alike.
        QTest::newRow("quotes, yen and overline") << QStringLiteral("\"'\\~`") << QStringLiteral("”’￥￣｀");
        QTest::newRow("katakana") << QStringLiteral("ﾀｲﾄﾙ") << QStringLiteral("タイトル");
        QTest::newRow("small kana and long vowel") << QStringLiteral("ｧｨｩｪｫｬｭｮｯｰｦﾝ") << QStringLiteral("ァィゥェォャュョッーヲン");
        QTest::newRow("punctuation") << QStringLiteral("｡｢｣､･") << QStringLiteral("。「」、・");
        QTest::newRow("voiced marks composed") << QStringLiteral("ｶﾞｷﾞｸﾞｹﾞｺﾞｻﾞｼﾞｽﾞｾﾞｿﾞﾀﾞﾁﾞﾂﾞﾃﾞﾄﾞ")
                                               << QStringLiteral("ガギグゲゴザジズゼゾダヂヅデド");
        QTest::newRow("ha row voiced and semi-voiced") << QStringLiteral("ﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ")
                                                       << QStringLiteral("バビブベボパピプペポ");
        QTest::newRow("vu") << QStringLiteral("ｳﾞｧ") << QStringLiteral("ヴァ");
        // ﾞ after ｱ and ﾟﾞ after ﾅ have no composed form, so they become the standalone full-width
        // marks ゛ and ゜ rather than being dropped.
        QTest::newRow("mark without a voiced form stays a mark") << QStringLiteral("ｱﾞﾅﾟﾞ")
                                                                 << QStringLiteral("ア゛ナ゜゛");
        QTest::newRow("kanji and hiragana stay") << QStringLiteral("漢字ひらがな") << QStringLiteral("漢字ひらがな");
    }

    void toFullWidth()
    {
        QFETCH(QString, half);
        QFETCH(QString, full);
        QCOMPARE(ToFullWidth(half), full);
    }

    // Narrowing is many-to-one: ＼ and ￥ both become a backslash, and ～ and ￣ both become a tilde.
    // Widening a backslash gives ￥ again, so the round trip from ＼ is not the identity.
    void toHalfWidth_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("half");
        QTest::newRow("letters, digits, space") << QStringLiteral("ＡＢＣ　１２３") << QStringLiteral("ABC 123");
        // ガ splits into the two characters ｶﾞ, so ガンダム, four characters, narrows to six.
        QTest::newRow("voiced katakana split") << QStringLiteral("ガンダム") << QStringLiteral("ｶﾞﾝﾀﾞﾑ");
        QTest::newRow("semi-voiced") << QStringLiteral("パピプペポ") << QStringLiteral("ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ");
        QTest::newRow("vu and long vowel") << QStringLiteral("ヴォー") << QStringLiteral("ｳﾞｫｰ");
        QTest::newRow("either full form of a symbol") << QStringLiteral("＼￥～￣＂”") << QStringLiteral("\\\\~~\"\"");
        QTest::newRow("hiragana and kanji stay") << QStringLiteral("がっこう学校") << QStringLiteral("がっこう学校");
        QTest::newRow("katakana without half form stays") << QStringLiteral("ヵヶヮ") << QStringLiteral("ヵヶヮ");
    }

    void toHalfWidth()
    {
        QFETCH(QString, full);
        QFETCH(QString, half);
        QCOMPARE(ToHalfWidth(full), half);
    }

    // conv is stored in Cfg.TxtInConv. An empty expected field means the import must clear the old
    // value that import() seeds.
    void import_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("conv");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("genre");
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QString>("comment");

        QTest::newRow("half-width key and colon")
            << QStringLiteral("TITLE:Space Hero\r\n") << 0 << QStringLiteral("Space Hero") << QString() << QString()
            << QString();
        QTest::newRow("half-width katakana key, full-width colon")
            << QStringLiteral("ﾀｲﾄﾙ：Space Hero\r\n") << 0 << QStringLiteral("Space Hero") << QString() << QString()
            << QString();
        QTest::newRow("lower case and longer keys")
            << QStringLiteral("Game title : A\r\nソフトのジャンル：SLG\r\n開発元:Studio\r\n") << 0 << QStringLiteral("A")
            << QStringLiteral("SLG") << QStringLiteral("Studio") << QString();
        QTest::newRow("first line of a field wins")
            << QStringLiteral("TITLE:First\r\nTITLE:Second\r\nGENRE:ACT\r\n種類:RPG\r\n") << 0
            << QStringLiteral("First") << QStringLiteral("ACT") << QString() << QString();
        // A key ends in a colon; a colon as the second character does not make a key line. So
        // "A:still comment" stays in the comment, and MAKER then ends the comment.
        QTest::newRow("colon as second character is no key")
            << QStringLiteral("COMMENT:line one\r\nA:still comment\r\nMAKER:M\r\n") << 0 << QString() << QString()
            << QStringLiteral("M") << QStringLiteral("line one\r\nA:still comment\r\n");
        // The unknown key URL ends the comment, and "three" after it belongs to no field at all.
        QTest::newRow("unknown key ends the comment")
            << QStringLiteral("備考:one\r\ntwo\r\nURL:http://x\r\nthree\r\n") << 0 << QString() << QString() << QString()
            << QStringLiteral("one\r\ntwo\r\n");
        QTest::newRow("empty lines before a key line stay")
            << QStringLiteral("コメント:one\r\n\r\n\r\nTITLE:T\r\n") << 0 << QStringLiteral("T") << QString() << QString()
            << QStringLiteral("one\r\n\r\n\r\n");
        // Each comment line is trimmed, so "  one  " becomes "one". The trailing empty lines go,
        // and the final line keeps no CR LF.
        QTest::newRow("empty lines at the end go")
            << QStringLiteral("コメント:  one  \r\n  two\r\n\r\n\r\n") << 0 << QString() << QString() << QString()
            << QStringLiteral("one\r\ntwo");
        // Lines that end in LF alone are stored with CR LF between them.
        QTest::newRow("lines ending in LF alone")
            << QStringLiteral("TITLE:T\nCOMMENT:c1\nc2\n") << 0 << QStringLiteral("T") << QString() << QString()
            << QStringLiteral("c1\r\nc2");
        // With the option on, 60 カ are too long for the title field and become the half-width ｶ
        // (U+FF76). The 40 in the next row fit and stay full width.
        QTest::newRow("long title narrowed")
            << QStringLiteral("TITLE:") + QString(60, u'カ') + kCrLf << 1 << QString(60, u'\uFF76') << QString()
            << QString() << QString();
        QTest::newRow("title within the field kept")
            << QStringLiteral("TITLE:") + QString(40, u'カ') + kCrLf << 1 << QString(40, u'カ') << QString()
            << QString() << QString();
        QTest::newRow("no narrowing without the option")
            << QStringLiteral("TITLE:") + QString(60, u'カ') + kCrLf << 0 << QString(60, u'カ') << QString()
            << QString() << QString();
        // Each of the 16 ガ narrows to ｶﾞ, so the expected maker is 32 characters long, built by
        // replacing every ｶ with ｶﾞ.
        QTest::newRow("long maker narrowed with voiced marks")
            << QStringLiteral("MAKER:") + QString(16, u'ガ') + kCrLf << 1 << QString() << QString()
            << QString(16, u'\uFF76').replace(QStringLiteral("\uFF76"), QStringLiteral("\uFF76\uFF9E")) << QString();
    }

    void import()
    {
        QFETCH(QString, text);
        QFETCH(int, conv);
        QFETCH(QString, title);
        QFETCH(QString, genre);
        QFETCH(QString, maker);
        QFETCH(QString, comment);
        Cfg.TxtInConv = u8(conv);
        // Old values in all four fields show that the import overwrites them or clears them.
        Lst.SetTitle(QStringLiteral("old title"));
        Lst.SetGenre(QStringLiteral("old genre"));
        Lst.SetMaker(QStringLiteral("old maker"));
        Lst.SetComment(QStringLiteral("old comment"));
        Lst.SetStartFileName(QStringLiteral("KEEP.D88"));

        QVERIFY(importText(text));
        QCOMPARE(Lst.GetTitle(), title);
        QCOMPARE(Lst.GetGenre(), genre);
        QCOMPARE(Lst.GetMaker(), maker);
        QCOMPARE(Lst.GetComment(), comment);
        // The start file name is not part of the text and must survive the import.
        QCOMPARE(Lst.GetStartFileName(), QStringLiteral("KEEP.D88"));
    }

    void noTextFileClearsTheFields()
    {
        Lst.SetTitle(QStringLiteral("old"));
        Lst.SetComment(QStringLiteral("old"));
        Lst.SetJituFile(QStringLiteral("KEEP.LZH"));
        // Without a GAME.txt beside the image, the import returns false yet still clears the
        // fields it would fill. The archive name JituFile is left alone.
        QVERIFY(!ImportTxtInfo(env.scratch.win(QStringLiteral("img/NONE.D88"))));
        QCOMPARE(Lst.GetTitle(), QString());
        QCOMPARE(Lst.GetComment(), QString());
        QCOMPARE(Lst.GetJituFile(), QStringLiteral("KEEP.LZH"));
    }

    void textFileOfAnArchive()
    {
        // The text has no line end at all, yet its single key line is still read; an .LZH archive
        // finds PACK.txt beside it.
        env.scratch.write(QStringLiteral("arc/PACK.txt"), plat::toCp932(QStringLiteral("タイトル:Packed")).value());
        QVERIFY(ImportTxtInfo(env.scratch.win(QStringLiteral("arc/PACK.LZH"))));
        QCOMPARE(Lst.GetTitle(), QStringLiteral("Packed"));
    }

    void readsAtMost64KiB()
    {
        // A title line within the first 64 KiB is read, one after it is not.
        QByteArray filler;
        // Each filler line is 80 bytes, so the loop stops at exactly 70 × 1024 = 71680 bytes after
        // 896 lines. GENRE lies at offset 0, inside 65536; TITLE starts at 11 + 71680, past it.
        while (filler.size() < 70 * 1024)
            filler += QByteArray(78, 'x') + "\r\n";
        env.scratch.write(QStringLiteral("img/GAME.txt"), "GENRE:ACT\r\n" + filler + "TITLE:Too far\r\n");
        QVERIFY(ImportTxtInfo(env.scratch.win(QStringLiteral("img/GAME.D88"))));
        QCOMPARE(Lst.GetGenre(), QStringLiteral("ACT"));
        QCOMPARE(Lst.GetTitle(), QString());
    }

    // A named pipe (or a device) as the text beside an image is no text to
    // import: the import ends at once, as for a text that is not there.
    void aPipeBesideTheImageIsNotRead()
    {
        for (SpecialFile kind : {SpecialFile::Pipe, SpecialFile::Device}) {
            const std::filesystem::path txt = env.scratch.native(QStringLiteral("img/GAME.txt"));
            std::filesystem::create_directories(txt.parent_path());
            // The same path serves both kinds, so the special file from the pipe round goes before
            // the device is made.
            std::filesystem::remove(txt);
            QVERIFY(makeSpecialFile(kind, txt));
            Lst.SetTitle(QStringLiteral("old"));
            // Starting from true, a false result proves that the call itself returned false.
            bool imported = true;
            // Opening a FIFO for reading blocks until a writer appears, so endsSoon bounds the
            // call. A failure message names the kind of file.
            QVERIFY2(endsSoon(txt, [&] { imported = ImportTxtInfo(env.scratch.win(QStringLiteral("img/GAME.D88"))); }),
                     specialFileName(kind));
            QVERIFY(!imported);
            // As with a missing text, the old title is cleared.
            QCOMPARE(Lst.GetTitle(), QString());
        }
    }
};

// QTEST_MAIN supplies main, which runs every private slot in turn, with init and cleanup around
// each test.
QTEST_MAIN(TxtImportTest)
#include "txtimport_test.moc"
