// PIVRAN01: its two slots, the directory boxes (from the configuration, by
// hand, through the browser), the path options, the conversions, a refused
// file, and files of another size.
#include "conv_env.h"
#include "converters/conv_testing.h"
#include "converters/windows/pivran01.h"
#include "widgets/frmDirSansyo.h"
#include "support/modal.h"

#include <QListWidget>

namespace {

// A 0.12 configuration naming the PC-88 image and screenshot directories.
QByteArray cfg12(const QString& images, const QString& shots)
{
    // Builds a 2074-byte 0.12 configuration with clearedRecord over the listed offset and length
    // ranges. The length matters to the short-file test: cut to 2000 bytes, the record lacks the
    // 74 bytes that its message reports.
    Bytes c = clearedRecord(2074, {{0, 24}, {24, 1280}, {1317, 128}, {1445, 128}, {1602, 128}, {1731, 128},
                                   {1859 + 83, 12}});
    // The first 24 bytes hold the header from oracle::header. The slot's Old label and comment are
    // read from it, and every record offset below counts from the start of the file.
    c.raw(0, 24, oracle::header("TESSARO.CFG", "0.12"));
    // Both directories are stored as CP932 bytes in 128-byte fields, the images at 1317 and the
    // screenshots at 536. After the configuration is converted, the window's boxes must show
    // exactly these texts.
    c.raw(1317, 128, *plat::toCp932(images)).raw(536, 128, *plat::toCp932(shots));
    // Sets single bytes at fixed offsets. oracle::cfg12to15 gets the same bytes, so the expected
    // 0.15 file follows whatever these bytes hold.
    c.u8(1305, 1).u8(1594, 1).u8(1859 + 95 + 5, 12);
    return c.b;
}

// One list title: its name, plus the image and screenshot paths that the path options act on.
struct Title {
    const char* title;
    QString image;
    QString shot;
};

// Builds a 0.12 list: the 24-byte header, then one record per title in the order given. An empty
// vector gives a header-only file.
QByteArray lst12(const std::vector<Title>& titles)
{
    QByteArray out = oracle::header("TESSARO.LST", "0.12");
    for (const Title& t : titles) {
        // Each record starts from oracle::clearedLst12, so every field not set here matches what
        // the oracle assumes when it converts.
        Bytes r = oracle::clearedLst12();
        // Writes the title at 0 (72 bytes), the image path at 382 and the screenshot path at 640,
        // each 128 bytes of CP932. An empty QString leaves the field blank, and the expected
        // results keep it empty.
        r.text(0, 72, t.title).raw(382, 128, *plat::toCp932(t.image)).raw(640, 128, *plat::toCp932(t.shot));
        // Sets start and second file names that no path option touches. The tests read them back
        // to show that the conversion carries over whole records, not only the two paths.
        r.text(332, 50, "START.D88").text(510, 128, "B.D88");
        out += r.b;
    }
    return out;
}

} // namespace

// Each test gets a fresh ConvEnv from init, and cleanup drops the window before the environment.
class Pivran01Test : public QObject {
    Q_OBJECT

    std::unique_ptr<ConvEnv> env;
    // The window under test. It stays null when the start-up refused or the window never appeared.
    std::unique_ptr<pivran01::frmConv> win;

    bool start()
    {
        // startWindow runs Form_Load and then shows the window. The slots read whatever files the
        // test wrote before this call.
        win = startWindow<pivran01::frmConv>();
        return win != nullptr;
    }
    // Returns the texts of the message boxes that the recording UI received since its last clear,
    // in order.
    QStringList boxes() const { return env->env.ui.texts(); }
    void choose(const QString& option)
    {
        auto* b = control<QRadioButton>(win.get(), option);
        // Clicks near the left edge, at half the height, where the radio button draws its
        // indicator. The check below fails at once if the click did not select the option.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
        QVERIFY(b->isChecked());
    }

private Q_SLOTS:
    void init()
    {
        // A new environment for each test, so files, the clock and recorded boxes never carry over
        // from one test to the next.
        env = std::make_unique<ConvEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup()
    {
        // The window goes first. The environment's destructor resets the start-up sources and the
        // clock, and tears down the scratch directory the window was using.
        win.reset();
        env.reset();
    }

    void windowAsDesigned()
    {
        QVERIFY(start());
        // Titles and captions are compared character for character, half-width katakana included,
        // exactly as the window sets them.
        QCOMPARE(win->windowTitle(), QStringLiteral("TESSARO ListConverter Ver0.1"));
        QCOMPARE(control<QGroupBox>(win.get(), QStringLiteral("Frame3"))->title(),
                 QStringLiteral("ｲﾒｰｼﾞ実ファイルパスの変換について"));
        QCOMPARE(control<QGroupBox>(win.get(), QStringLiteral("Frame4"))->title(),
                 QStringLiteral("スクリーンショットパスの変換について"));
        QCOMPARE(control<QPushButton>(win.get(), QStringLiteral("cmdLstConv"))->text(), QStringLiteral("ＬＳＴ Convert"));
        QCOMPARE(control<QRadioButton>(win.get(), QStringLiteral("optJituConv(2)"))->text(),
                 QStringLiteral("すべて絶対パスのもまま"));
        QCOMPARE(control<QRadioButton>(win.get(), QStringLiteral("optScrConv(1)"))->text(),
                 QStringLiteral("ｽｸﾘｰﾝｼｮｯﾄﾃﾞｨﾚｸﾄﾘ内のみ相対パス化"));
        // With nothing chosen yet, option 0 of each group is selected.
        QVERIFY(control<QRadioButton>(win.get(), QStringLiteral("optJituConv(0)"))->isChecked());
        QVERIFY(control<QRadioButton>(win.get(), QStringLiteral("optScrConv(0)"))->isChecked());
        QVERIFY(win->txtJituDir->text().isEmpty() && win->txtScrDir->text().isEmpty());
        // The path controls are always usable; the convert buttons are not.
        for (const char* name : {"optJituConv(1)", "txtJituDir", "cmdJituDir", "optScrConv(2)", "txtScrDir", "cmdScrDir"})
            QVERIFY2(enabled(win.get(), QLatin1String(name)), name);
        // No files were written, so the configuration slot cannot be converted.
        QVERIFY(!enabled(win.get(), QStringLiteral("cmdCfgConv")));
        // The New labels show the target version, 0.15, whatever the files hold.
        QCOMPARE(labelText(win.get(), QStringLiteral("lblCfgNew")), QStringLiteral("0.15"));
        QCOMPARE(labelText(win.get(), QStringLiteral("lblLstNew")), QStringLiteral("0.15"));
    }

    // One row per slot state. "list" picks the LST or CFG slot, "file" is the content to write
    // (empty means no file), and label and comment are the texts expected on the window.
    void slotStates_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("comment");
        QTest::newRow("CFG missing") << false << QByteArray() << "存在せず" << "TESSARO.CFGがないためコンバートできません。";
        QTest::newRow("LST missing") << true << QByteArray() << "存在せず" << "LSTがないためコンバートできません。";
        QTest::newRow("CFG 0.10") << false << oracle::header("TESSARO.CFG", "0.10") << "0.10"
                                  << "TESSARO.CFGが古すぎるかBeta版のものです。";
        QTest::newRow("LST 0.11") << true << oracle::header("TESSARO.LST", "0.11") << "0.11"
                                  << "TESSARO.LSTが古すぎるかBeta版のものです。";
        // The two bytes "MZ" are not a TESSARO header, so the slot reads as foreign. The list row
        // gets the same result from 24 blanks, a file as long as a header but with no header in
        // it.
        QTest::newRow("CFG foreign") << false << QByteArray("MZ") << "NG!!" << "TESSAROで使用するCFGではありません。";
        QTest::newRow("LST foreign") << true << QByteArray(24, ' ') << "NG!!" << "TESSAROで使用するLSTではありません。";
        // Only a 0.12 file is convertible. 0.15 needs nothing, and 0.10 or 0.11 reads as too old
        // or a Beta.
        QTest::newRow("LST 0.15") << true << oracle::header("TESSARO.LST", "0.15") << "0.15" << "コンバート不要です。";
        QTest::newRow("LST 0.12") << true << oracle::header("TESSARO.LST", "0.12") << "0.12" << "コンバートできます。";
    }
    void slotStates()
    {
        QFETCH(bool, list);
        QFETCH(QByteArray, file);
        QFETCH(QString, label);
        QFETCH(QString, comment);
        // The key builds the control names: "Lst" gives lblLstOld, lblLstComment and cmdLstConv.
        const QString key = list ? QStringLiteral("Lst") : QStringLiteral("Cfg");
        if (!file.isEmpty())
            env->write(list ? QStringLiteral("TESSARO.LST") : QStringLiteral("TESSARO.CFG"), file);
        QVERIFY(start());
        QCOMPARE(labelText(win.get(), QStringLiteral("lbl") + key + QStringLiteral("Old")), label);
        QCOMPARE(labelText(win.get(), QStringLiteral("lbl") + key + QStringLiteral("Comment")), comment);
        // The convert button is enabled exactly when the Old label reads 0.12.
        QCOMPARE(enabled(win.get(), QStringLiteral("cmd") + key + QStringLiteral("Conv")), label == QStringLiteral("0.12"));
    }

    void aConfigurationAt015FillsTheBoxes()
    {
        // A factory 0.15 configuration with its two directory fields set as text; the image path
        // has blanks on both sides.
        Bytes c(oracle::factoryCfg15());
        c.text(75, 128, "  C:\\ゲーム\\PC88 ").text(459, 128, "C:\\SCR\\");
        env->write(QStringLiteral("TESSARO.CFG"), c.b);
        QVERIFY(start());
        // The box shows the image path trimmed. The screenshot path keeps its trailing backslash.
        QCOMPARE(win->txtJituDir->text(), QString::fromUtf8("C:\\ゲーム\\PC88"));
        QCOMPARE(win->txtScrDir->text(), QStringLiteral("C:\\SCR\\"));
        // A 0.15 configuration needs no conversion, yet its directories still fill the boxes at
        // start-up.
        QVERIFY(!enabled(win.get(), QStringLiteral("cmdCfgConv")));
    }

    void convertsConfigurationThenList()
    {
        // Real directories inside the program directory, so the paths in the files exist. dir
        // creates them and returns them in Windows form.
        const QString images = env->dir(QStringLiteral("images"));
        const QString shots = env->dir(QStringLiteral("shots"));
        // The image directory is stored with a trailing backslash and the screenshot directory
        // without one, so both forms are covered.
        const QByteArray cfg = cfg12(images + u'\\', shots);
        // The first title has both paths inside the directories. The second has its image in a
        // subdirectory and its screenshot elsewhere. The third has a bare image name and no
        // screenshot.
        const QByteArray lst = lst12({{"ソーサリアン", images + QStringLiteral("\\表.D88"), shots + QStringLiteral("\\SORC.PNG")},
                                      {"イース", images + QStringLiteral("\\RPG\\YS.D88"), QStringLiteral("C:\\ELSE\\YS.PNG")},
                                      {"ザナドゥ", QStringLiteral("XANADU.D88"), QString()}});
        env->write(QStringLiteral("TESSARO.CFG"), cfg);
        env->write(QStringLiteral("TESSARO.LST"), lst);
        QVERIFY(start());
        // A 0.12 configuration does not fill the boxes at start-up.
        QVERIFY(win->txtJituDir->text().isEmpty());

        // What the user typed goes when the configuration is converted.
        QTest::keyClicks(win->txtJituDir, QStringLiteral("C:\\TYPED"));
        // The converted configuration overwrites the typed "C:\TYPED", as the box comparisons
        // below show.
        press(win.get(), QStringLiteral("cmdCfgConv"));
        QCOMPARE(boxes(), QStringList{reportLine(QStringLiteral("TESSARO.CFG"), QStringLiteral("0.12"), QStringLiteral("0.15"))
                                      + QStringLiteral("コンバート完了！！")});
        // Each message box carries the converter's name as its title.
        QCOMPARE(env->env.ui.boxes[0].title, QStringLiteral("PIVRAN01"));
        // The new file equals the oracle's conversion of the old bytes alone, so nothing the user
        // typed went into it.
        QCOMPARE(env->read(QStringLiteral("TESSARO.CFG")), oracle::cfg12to15(cfg));
        // The old file stays whole as the backup, named with the fixed clock's stamp.
        QCOMPARE(env->read(QStringLiteral("TESSARO.CFG.") + ConvEnv::kStamp), cfg);
        // After the conversion, the boxes hold the configuration's directories as stored, the
        // image one with its trailing backslash.
        QCOMPARE(win->txtJituDir->text(), images + u'\\');
        QCOMPARE(win->txtScrDir->text(), shots);
        QVERIFY(!enabled(win.get(), QStringLiteral("cmdCfgConv")));
        QCOMPARE(labelText(win.get(), QStringLiteral("lblCfgOld")), QStringLiteral("0.15"));
        QCOMPARE(labelText(win.get(), QStringLiteral("lblCfgComment")), QStringLiteral("コンバート不要です。"));

        // Images: only those directly in the image directory; screenshots: all.
        choose(QStringLiteral("optJituConv(1)"));
        // Clears the configuration's message, so the next comparison sees only the list's.
        env->env.ui.clear();
        press(win.get(), QStringLiteral("cmdLstConv"));
        QCOMPARE(boxes(), QStringList{reportLine(QStringLiteral("TESSARO.LST"), QStringLiteral("0.12"), QStringLiteral("0.15"))
                                      + QStringLiteral("コンバート完了！！")});
        // The image box lost its trailing backslash.
        QCOMPARE(win->txtJituDir->text(), images);
        const QByteArray imagesRaw = *plat::toCp932(images);
        // Builds the expected list. The oracle passes each path to this callback as CP932 bytes:
        // field 0 is the image path and field 1 the screenshot path.
        const QByteArray expected = oracle::lst12to15(lst, [&](int field, QByteArray p) {
            // With image option 1, only an image lying directly in the image directory loses its
            // directory. The RPG subdirectory path and the bare name stay as they were.
            if (field == 0 && p == imagesRaw + Bytes::cp932("\\表.D88"))
                return Bytes::cp932("表.D88");
            // Screenshot option 0 cuts every non-empty path after its last backslash, so
            // "C:\ELSE\YS.PNG" becomes "YS.PNG". An empty path stays empty.
            if (field == 1 && !p.isEmpty())
                return p.mid(p.lastIndexOf('\\') + 1);
            return p;
        });
        QCOMPARE(env->read(QStringLiteral("TESSARO.LST")), expected);
        // Reads the first converted title back through the 0.15 record layout, starting after the
        // 24-byte header.
        LstRec15 first = ClearedRecord<LstRec15>();
        RecordFromBytes(first, expected.sliced(24));
        QCOMPARE(first.JituFile.str(), QStringLiteral("表.D88"));
        QCOMPARE(first.ScrFile.str(), QStringLiteral("SORC.PNG"));
        QCOMPARE(first.StartFileName.str(), QStringLiteral("START.D88"));
        // After its conversion, the list slot reads as current and its button is off.
        QVERIFY(!enabled(win.get(), QStringLiteral("cmdLstConv")));
        QCOMPARE(labelText(win.get(), QStringLiteral("lblLstOld")), QStringLiteral("0.15"));
    }

    // jitu and scr are option indices. Going by the rows, 0 cuts every path to its file name, 1
    // cuts only paths inside the directory in the box, and 2 keeps paths whole. images and shots
    // are the three paths expected after conversion.
    void pathOptions_data()
    {
        QTest::addColumn<int>("jitu");
        QTest::addColumn<QString>("jituBox");
        QTest::addColumn<int>("scr");
        QTest::addColumn<QString>("scrBox");
        QTest::addColumn<QStringList>("images");
        QTest::addColumn<QStringList>("shots");
        QTest::newRow("all bare, all whole") << 0 << "" << 2 << "C:\\SCR"
                                             << QStringList{"XAK.D88", "YS.D88", "XANADU.D88"}
                                             << QStringList{"C:\\SCR\\XAK.PNG", "c:\\scr\\sub\\YS.PNG", ""};
        // The first image is stored in lower case with blanks around it, yet it still matches
        // "C:\GAME\PC88\" and is cut to XAK.D88. The RPG path lies in a subdirectory and stays
        // whole. The same holds for the screenshots under "C:\SCR\".
        QTest::newRow("image directory, box with backslash")
            << 1 << "C:\\GAME\\PC88\\" << 1 << "C:\\SCR\\" << QStringList{"XAK.D88", "C:\\GAME\\PC88\\RPG\\YS.D88", "XANADU.D88"}
            << QStringList{"C:\\SCR\\XAK.PNG", "c:\\scr\\sub\\YS.PNG", ""};
        // A screenshot box without a trailing backslash works like one with it. Image option 2
        // keeps the lower-case path whole, but without its surrounding blanks.
        QTest::newRow("screenshot directory without backslash")
            << 2 << "" << 1 << "C:\\SCR" << QStringList{"c:\\game\\pc88\\XAK.D88", "C:\\GAME\\PC88\\RPG\\YS.D88", "XANADU.D88"}
            << QStringList{"XAK.PNG", "c:\\scr\\sub\\YS.PNG", ""};
        // A box holding only blanks, or nothing, cuts no path even under option 1.
        QTest::newRow("blank boxes keep every path") << 1 << "  " << 1 << ""
                                                     << QStringList{"c:\\game\\pc88\\XAK.D88", "C:\\GAME\\PC88\\RPG\\YS.D88", "XANADU.D88"}
                                                     << QStringList{"C:\\SCR\\XAK.PNG", "c:\\scr\\sub\\YS.PNG", ""};
    }
    void pathOptions()
    {
        QFETCH(int, jitu);
        QFETCH(QString, jituBox);
        QFETCH(int, scr);
        QFETCH(QString, scrBox);
        QFETCH(QStringList, images);
        QFETCH(QStringList, shots);
        // Three titles that cover case, surrounding blanks, a subdirectory, a bare name and an
        // empty screenshot.
        env->write(QStringLiteral("TESSARO.LST"),
                   lst12({{"A", QStringLiteral(" c:\\game\\pc88\\XAK.D88 "), QStringLiteral("C:\\SCR\\XAK.PNG")},
                          {"B", QStringLiteral("C:\\GAME\\PC88\\RPG\\YS.D88"), QStringLiteral("c:\\scr\\sub\\YS.PNG")},
                          {"C", QStringLiteral("XANADU.D88"), QString()}}));
        QVERIFY(start());
        choose(QStringLiteral("optJituConv(%1)").arg(jitu));
        choose(QStringLiteral("optScrConv(%1)").arg(scr));
        // The texts are set after the options. The conversion reads the boxes as they are when the
        // button is pressed.
        win->txtJituDir->setText(jituBox);
        win->txtScrDir->setText(scrBox);
        press(win.get(), QStringLiteral("cmdLstConv"));
        const QByteArray out = env->read(QStringLiteral("TESSARO.LST"));
        // 24-byte header plus three 1106-byte 0.15 titles: 3342 bytes.
        QCOMPARE(out.size(), 24 + 3 * 1106);
        for (int i = 0; i < 3; ++i) {
            LstRec15 r = ClearedRecord<LstRec15>();
            RecordFromBytes(r, out.sliced(24 + i * 1106));
            QCOMPARE(r.JituFile.str(), images[i]);
            QCOMPARE(r.ScrFile.str(), shots[i]);
            // The second file name comes through unchanged in every record.
            QCOMPARE(r.SecondFile.str(), QStringLiteral("B.D88"));
        }
    }

    void directoryBrowser()
    {
        const QString images = env->dir(QStringLiteral("images"));
        const QString other = env->dir(QStringLiteral("other"));
        QVERIFY(start());
        win->txtJituDir->setText(images);
        // whenModal runs the callback once a frmDirSansyo opens modally and sets seen. The
        // QVERIFY(seen) after the press fails if no browser opened.
        bool seen = false;
        whenModal<frmDirSansyo>(
            [&](frmDirSansyo* browser) {
                // This build has no help button; it opens at the box.
                auto* help = browser->findChild<QWidget*>(QStringLiteral("cmdHelpContext"));
                QVERIFY(help && !help->isVisible());
                auto* path = browser->findChild<QLineEdit*>(QStringLiteral("txtSansyoDir"));
                // The browser opens at the text of the box it was called from.
                QCOMPARE(path->text(), images);
                path->setText(other);
                QTest::mouseClick(browser->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            },
            &seen);
        press(win.get(), QStringLiteral("cmdJituDir"));
        QVERIFY(seen);
        // OK puts the browser's path into the box.
        QCOMPARE(win->txtJituDir->text(), other);

        // Cancel leaves the box as it was.
        win->txtScrDir->setText(QStringLiteral("C:\\KEEP"));
        whenModal<frmDirSansyo>(
            [](frmDirSansyo* browser) {
                browser->findChild<QLineEdit*>(QStringLiteral("txtSansyoDir"))->setText(QStringLiteral("Z:\\"));
                QTest::mouseClick(browser->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
            },
            &seen);
        press(win.get(), QStringLiteral("cmdScrDir"));
        QVERIFY(seen);
        QCOMPARE(win->txtScrDir->text(), QStringLiteral("C:\\KEEP"));
    }

    void refusedFilesStayAsTheyWere()
    {
        Bytes bad(lst12({{"A", QStringLiteral("A.D88"), QString()}}));
        // Sets one byte in the first title, at 24 + 768 + 95 + 5 = 892, to 200. The expected
        // message names it as M88Val(5) = 200, and the converter refuses the file.
        bad.u8(24 + 768 + 95 + 5, 200);
        env->write(QStringLiteral("TESSARO.LST"), bad.b);
        QVERIFY(start());
        press(win.get(), QStringLiteral("cmdLstConv"));
        // Exactly one box appears, the refusal, with no completion text.
        QCOMPARE(boxes().size(), 1);
        QVERIFY2(boxes()[0].startsWith(QStringLiteral("TESSARO.LSTの1件目のタイトル「A」のオプションのM88の値(M88Val(5) = 200)")),
                 qPrintable(boxes()[0]));
        QVERIFY(!boxes()[0].contains(QStringLiteral("コンバート完了！！")));
        QCOMPARE(foreignInMessage(boxes()[0], env->env.app), QString());
        // The list is left byte for byte as written.
        QCOMPARE(env->read(QStringLiteral("TESSARO.LST")), bad.b);
        // Only the lock file and the list remain, so no backup and no work file were made.
        QCOMPARE(env->files(), (QStringList{QStringLiteral("PIVRAN01.LCK"), QStringLiteral("TESSARO.LST")}));
    }

    // A configuration shorter than its record converts with zeros and blanks
    // for the rest; bytes after the last whole title are not converted. The
    // completion message says so and names the backup that keeps the file.
    void fragmentsAndShortFilesAreConvertedAndNamed()
    {
        // Keeps 2000 of the 2074 bytes, so the record lacks 74 bytes.
        const QByteArray shortCfg = cfg12(QStringLiteral("C:\\IMG"), QStringLiteral("C:\\SCR")).first(2000);
        // Three whole titles followed by 40 blanks, fewer than one title's bytes.
        const QByteArray lst = lst12({{"A", QStringLiteral("A.D88"), QString()},
                                      {"B", QStringLiteral("B.D88"), QString()},
                                      {"C", QStringLiteral("C.D88"), QString()}})
                               + QByteArray(40, ' ');
        env->write(QStringLiteral("TESSARO.CFG"), shortCfg);
        env->write(QStringLiteral("TESSARO.LST"), lst);
        QVERIFY(start());
        const QString kept = QStringLiteral("(元のファイルはバックアップ TESSARO.%1.") + ConvEnv::kStamp
                             + QStringLiteral(" に残っています)。");
        // Both conversions run in turn, giving the two messages in this order.
        press(win.get(), QStringLiteral("cmdCfgConv"));
        press(win.get(), QStringLiteral("cmdLstConv"));
        QCOMPARE(boxes(),
                 (QStringList{reportLine(QStringLiteral("TESSARO.CFG"), QStringLiteral("0.12"), QStringLiteral("0.15"))
                                  + QStringLiteral("コンバート完了！！\r\n\r\nTESSARO.CFGは設定1件分に74バイト足りないため、"
                                                   "足りない部分を0と空白としてコンバートしました")
                                  + kept.arg(QStringLiteral("CFG")),
                              reportLine(QStringLiteral("TESSARO.LST"), QStringLiteral("0.12"), QStringLiteral("0.15"))
                                  + QStringLiteral("コンバート完了！！\r\n\r\nTESSARO.LSTの末尾40バイトは"
                                                   "タイトル1件分に満たないため、コンバートしていません")
                                  + kept.arg(QStringLiteral("LST"))}));
        // The expected file is the oracle's conversion of the short file completed by
        // completedRecord, with the missing part supplied as the message describes.
        QCOMPARE(env->read(QStringLiteral("TESSARO.CFG")), oracle::cfg12to15(completedRecord<CfgRec12>(shortCfg)));
        // The directories came with the short configuration.
        QCOMPARE(win->txtJituDir->text(), QStringLiteral("C:\\IMG"));
        const QByteArray converted = env->read(QStringLiteral("TESSARO.LST"));
        // The 40-byte tail is dropped: 24 + 3 × 1106 bytes remain.
        QCOMPARE(converted.size(), 24 + 3 * 1106);
        // Both options are still 0, so every path is cut after its last backslash; a path without
        // one stays as it is.
        QCOMPARE(converted, oracle::lst12to15(lst, [](int, QByteArray p) {
                     const qsizetype cut = p.lastIndexOf('\\');
                     return cut < 0 ? p : p.mid(cut + 1);
                 }));
        // The backups hold the files exactly as written, the short record and the tail included.
        QCOMPARE(env->read(QStringLiteral("TESSARO.CFG.") + ConvEnv::kStamp), shortCfg);
        QCOMPARE(env->read(QStringLiteral("TESSARO.LST.") + ConvEnv::kStamp), lst);
    }
};

QTEST_MAIN(Pivran01Test)
#include "pivran01_test.moc"
