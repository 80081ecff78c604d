// REVAMPER: the two files' states, the update with its one message, the
// backups and work files that may be TESSARO's own, files of another size,
// each file converted on its own, a failure half-way, a second instance.
#include "conv_env.h"
#include "converters/conv_testing.h"
#include "converters/windows/revamper.h"
#include "platform/shellfileop.h"
#include "store/variables.h"

namespace {

QByteArray cfg(const char* version)
{
    const bool v10 = QByteArray(version) == "0.10";
    // The record is 1508 bytes for 0.10 and 1797 for 0.11. The third range sits 82 bytes past a
    // per-layout base: 1317 for 0.10 and 1593 for 0.11, which gives 1399 and 1675.
    Bytes c = clearedRecord(v10 ? 1508 : 1797, {{0, 24}, {24, 1280}, {v10 ? 1317 + 82 : 1593 + 82, 12}});
    c.raw(0, 24, oracle::header("TESSARO.CFG", version)).text(536, 128, "C:\\SCR").u8(1305, 1);
    // This uses the same per-layout base as the range above, so the byte lands at 1317+98=1415 for
    // 0.10 and at 1593+98=1691 for 0.11.
    c.u8((v10 ? 1317 : 1593) + 94 + 4, 4);
    return c.b;
}

// A 0.10 list has no header and is just titles back to back, 923 bytes each, so its length is
// always a multiple of 923.
QByteArray lst10(int titles)
{
    QByteArray out;
    for (int i = 0; i < titles; ++i) {
        Bytes r = clearedRecord(923, {{0, 72}, {72, 12}, {84, 20}, {104, 210}, {314, 32}, {346, 128}, {474, 128},
                                      {604, 128}, {732 + 82, 12}});
        r.text(0, 72, " ソーサリアン").text(72, 12, "ADV").text(346, 128, "C:\\GAME\\SORC.D88");
        out += r.b;
    }
    return out;
}

QByteArray lst11(int titles)
{
    QByteArray out = oracle::header("TESSARO.LST", "0.11");
    for (int i = 0; i < titles; ++i) {
        Bytes r = clearedRecord(936, {{0, 72}, {72, 12}, {84, 20}, {104, 210}, {314, 32}, {346, 128}, {474, 128},
                                      {604, 128}, {732 + 82, 12}});
        r.text(0, 72, "イース");
        out += r.b;
    }
    return out;
}

// The third label's text for a file that can be updated; both files use the same text.
const QString kUpdate = QStringLiteral("アップデートを行ってください");

} // namespace

class RevamperTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConvEnv> env;
    // The window under test is destroyed in cleanup before env, so the window is gone before the
    // environment it ran in.
    std::unique_ptr<revamper::frmConv> win;

    // Returns false when startWindow gives no window, so callers wrap it in QVERIFY and the test
    // stops there.
    bool start()
    {
        win = startWindow<revamper::frmConv>();
        return win != nullptr;
    }
    // Texts of the message boxes recorded by env's ui, in the order they were shown.
    QStringList boxes() const { return env->env.ui.texts(); }
    // Returns the texts of lbl<key>Old, lbl<key>New and lbl<key>Comment in that order, matching
    // the three-element lists in states_data.
    QStringList labels(const QString& key) const
    {
        return {labelText(win.get(), QStringLiteral("lbl") + key + QStringLiteral("Old")),
                labelText(win.get(), QStringLiteral("lbl") + key + QStringLiteral("New")),
                labelText(win.get(), QStringLiteral("lbl") + key + QStringLiteral("Comment"))};
    }

private Q_SLOTS:
    // Each test function gets a fresh environment; if setUp fails, the test fails before any file
    // is written.
    void init()
    {
        env = std::make_unique<ConvEnv>();
        QVERIFY(env->setUp());
    }
    // The failure hook is cleared first so that a hook set by aFailureHalfWaySaysWhatIsDone cannot
    // reach the next test.
    void cleanup()
    {
        plat::setFileOpFailureHook({});
        win.reset();
        env.reset();
    }

    // Each row gives the two files, the expected labels for each, and whether cmdConv should be
    // enabled. Update is true whenever at least one file is at 0.10 or 0.11.
    void states_data()
    {
        QTest::addColumn<QByteArray>("cfgFile");
        QTest::addColumn<QByteArray>("lstFile");
        QTest::addColumn<QStringList>("cfgLabels");
        QTest::addColumn<QStringList>("lstLabels");
        QTest::addColumn<bool>("update");
        const QStringList none{"存在せず", "0.12", "CFGがないためアップデートできません"};
        const QStringList noList{"存在せず", "0.12", "LSTがないためアップデートできません"};
        const QStringList current{"0.12", "0.12", "アップデートの必要なし(Updateしません)"};
        const QStringList bad{"不正", "0.12", "ファイルが不正です"};
        QTest::newRow("nothing there") << QByteArray() << QByteArray() << none << noList << false;
        QTest::newRow("both 0.10") << cfg("0.10") << lst10(2) << QStringList{"0.10", "0.12", kUpdate}
                                   << QStringList{"0.10", "0.12", kUpdate} << true;
        // The CFG is a bare 0.12 header and is judged current; the button is still enabled because
        // the list is at 0.11.
        QTest::newRow("0.12 and 0.11") << oracle::header("TESSARO.CFG", "0.12") << lst11(1) << current
                                       << QStringList{"0.11", "0.12", kUpdate} << true;
        QTest::newRow("0.11 and 0.12") << cfg("0.11") << oracle::header("TESSARO.LST", "0.12")
                                       << QStringList{"0.11", "0.12", kUpdate} << current << true;
        // A file that is not a TESSARO header, and a TESSARO header with a version other than
        // 0.10, 0.11 or 0.12, are both shown as "不正", and nothing can be updated.
        QTest::newRow("foreign and 0.16") << QByteArray("MZ.....................0.15") << oracle::header("TESSARO.LST", "0.16")
                                          << bad << bad << false;
    }
    void states()
    {
        QFETCH(QByteArray, cfgFile);
        QFETCH(QByteArray, lstFile);
        QFETCH(QStringList, cfgLabels);
        QFETCH(QStringList, lstLabels);
        QFETCH(bool, update);
        if (!cfgFile.isEmpty())
            env->write(QStringLiteral("TESSARO.CFG"), cfgFile);
        if (!lstFile.isEmpty())
            env->write(QStringLiteral("TESSARO.LST"), lstFile);
        // The files must be in place before start, because the labels reflect what the window read
        // when it opened.
        QVERIFY(start());
        QCOMPARE(win->windowTitle(), QStringLiteral("TESSARO.CFG・LST Update"));
        QCOMPARE(labels(QStringLiteral("Cfg")), cfgLabels);
        QCOMPARE(labels(QStringLiteral("Lst")), lstLabels);
        // cmdEnd is checked separately below, since it is enabled in every row.
        QCOMPARE(enabled(win.get(), QStringLiteral("cmdConv")), update);
        QVERIFY(enabled(win.get(), QStringLiteral("cmdEnd")));
        QVERIFY(control<QGroupBox>(win.get(), QStringLiteral("Frame1"))->font().bold());
        QVERIFY(!control<QLabel>(win.get(), QStringLiteral("lblCfgComment"))->font().bold());
        QVERIFY(boxes().isEmpty());
    }

    // A single message box reports both files, in the order CFG then LST. After success the window
    // hides itself.
    void updatesBothFiles()
    {
        env->write(QStringLiteral("TESSARO.CFG"), cfg("0.10"));
        env->write(QStringLiteral("TESSARO.LST"), lst10(2));
        QVERIFY(start());
        press(win.get(), QStringLiteral("cmdConv"));
        QCOMPARE(boxes(), QStringList{QStringLiteral("TESSARO.CFG\r\n      0.10  -->  0.12\r\n\r\n"
                                                     "TESSARO.LST\r\n      0.10  -->  0.12\r\n\r\n"
                                                     "アップデート完了！！")});
        QCOMPARE(env->env.ui.boxes[0].title, QStringLiteral("REVAMPER"));
        QCOMPARE(env->env.ui.boxes[0].icon(), int(plat::MB_ICONINFORMATION));
        QVERIFY(!win->isVisible());
        // Each converted file must equal the oracle's conversion of the input bytes, and each .BAK
        // must hold the exact original bytes.
        QCOMPARE(env->read(QStringLiteral("TESSARO.CFG")), oracle::cfgTo12(cfg("0.10")));
        QCOMPARE(env->read(QStringLiteral("TESSARO.LST")), oracle::lstTo12(lst10(2)));
        QCOMPARE(env->read(QStringLiteral("TESSARO_CFG.BAK")), cfg("0.10"));
        QCOMPARE(env->read(QStringLiteral("TESSARO_LST.BAK")), lst10(2));
        // The exact listing shows that no work file stays behind. REVAMPER.LCK is still listed
        // because win has not been destroyed yet.
        QCOMPARE(env->files(), (QStringList{QStringLiteral("REVAMPER.LCK"), QStringLiteral("TESSARO.CFG"),
                                            QStringLiteral("TESSARO.LST"), QStringLiteral("TESSARO_CFG.BAK"),
                                            QStringLiteral("TESSARO_LST.BAK")}));

        // A second run finds nothing to do.
        win.reset();
        // win.reset() on the line above comes first, so the second start can take the lock file
        // again; otherwise it would be refused as a second instance.
        env->env.ui.clear();
        QVERIFY(start());
        QVERIFY(!enabled(win.get(), QStringLiteral("cmdConv")));
        QCOMPARE(labels(QStringLiteral("Lst"))[0], QStringLiteral("0.12"));
    }

    // Only the list is out of date, so the message names only TESSARO.LST and no CFG backup is
    // made.
    void updatesOnlyTheListWhenTheConfigurationIsCurrent()
    {
        // The current configuration is produced by the oracle from a 0.11 file, so it is a full
        // 0.12 file rather than a bare header.
        const QByteArray cfg12 = Bytes(oracle::cfgTo12(cfg("0.11"))).b;
        env->write(QStringLiteral("TESSARO.CFG"), cfg12);
        env->write(QStringLiteral("TESSARO.LST"), lst11(3));
        QVERIFY(start());
        press(win.get(), QStringLiteral("cmdConv"));
        QCOMPARE(boxes(), QStringList{QStringLiteral("TESSARO.LST\r\n      0.11  -->  0.12\r\n\r\nアップデート完了！！")});
        QCOMPARE(env->read(QStringLiteral("TESSARO.CFG")), cfg12);
        QCOMPARE(env->read(QStringLiteral("TESSARO.LST")), oracle::lstTo12(lst11(3)));
        QVERIFY(!env->exists(QStringLiteral("TESSARO_CFG.BAK")));
    }

    // TESSARO.LSB and an existing TESSARO_CFG.BAK are treated as TESSARO's own files. They are
    // renamed with the stamp and named in the message, while TESSARO.CFB is removed.
    void tessarosOwnBackupsAreKept()
    {
        env->write(QStringLiteral("TESSARO.CFG"), cfg("0.11"));
        env->write(QStringLiteral("TESSARO.LST"), lst10(1));
        env->write(QStringLiteral("TESSARO.LSB"), "TESSARO's list backup");
        env->write(QStringLiteral("TESSARO_CFG.BAK"), "TESSARO's configuration backup");
        env->write(QStringLiteral("TESSARO.CFB"), "a work file left over");
        QVERIFY(start());
        press(win.get(), QStringLiteral("cmdConv"));
        // ConvEnv fixes the stamp, so the renamed files have names the test can predict.
        const QString stamp = ConvEnv::kStamp;
        QCOMPARE(boxes(), QStringList{QStringLiteral("TESSARO.CFG\r\n      0.11  -->  0.12\r\n\r\n")
                                      + QStringLiteral("既にあった TESSARO_CFG.BAK は TESSARO_CFG.BAK.") + stamp
                                      + QStringLiteral(" として残しています。\r\n\r\n")
                                      + QStringLiteral("TESSARO.LST\r\n      0.10  -->  0.12\r\n\r\n")
                                      + QStringLiteral("既にあった TESSARO.LSB は TESSARO.LSB.") + stamp
                                      + QStringLiteral(" として残しています。\r\n\r\nアップデート完了！！")});
        QCOMPARE(env->read(QStringLiteral("TESSARO.LSB.") + stamp), QByteArray("TESSARO's list backup"));
        QCOMPARE(env->read(QStringLiteral("TESSARO_CFG.BAK.") + stamp), QByteArray("TESSARO's configuration backup"));
        // The freshly written TESSARO_CFG.BAK holds the pre-update configuration, not the old
        // backup.
        QCOMPARE(env->read(QStringLiteral("TESSARO_CFG.BAK")), cfg("0.11"));
        // REVAMPER's own work files do not stay.
        QVERIFY(!env->exists(QStringLiteral("TESSARO.CFB")));
        QVERIFY(!env->exists(QStringLiteral("TESSARO.LSB")));
    }

    // A list with a fragment at its end converts its whole titles; a short
    // configuration converts with zeros and blanks for what it lacks. The
    // message says so and names the backup that keeps the old file.
    void fragmentsAndShortFilesAreConvertedAndNamed_data()
    {
        QTest::addColumn<QByteArray>("cfgFile");
        QTest::addColumn<QByteArray>("lstFile");
        QTest::addColumn<QString>("cfgNote");
        QTest::addColumn<QString>("lstNote");
        const QString lstKept = QStringLiteral("(元のファイルはバックアップ TESSARO_LST.BAK に残っています)。");
        const QString cfgKept = QStringLiteral("(元のファイルはバックアップ TESSARO_CFG.BAK に残っています)。");
        // 2 titles of 923 bytes plus 100 bytes gives 1946. The two titles are converted and the
        // trailing 100 are reported.
        QTest::newRow("0.10 list of 2 x 923 + 100 bytes")
            << cfg("0.10") << lst10(2) + QByteArray(100, 'x') << QString()
            << QStringLiteral("TESSARO.LSTの末尾100バイトはタイトル1件分に満たないため、コンバートしていません") + lstKept;
        // Header plus 2×936 minus 1 leaves one whole title and then 935 bytes, which are reported
        // as the fragment.
        QTest::newRow("0.11 list of one title and 935 bytes")
            << cfg("0.11") << lst11(2).chopped(1) << QString()
            << QStringLiteral("TESSARO.LSTの末尾935バイトはタイトル1件分に満たないため、コンバートしていません") + lstKept;
        // 500 is less than 923, so the whole file is a fragment and no title is converted. With no
        // CFG, only the list is reported.
        QTest::newRow("0.10 list of 500 bytes, no whole title")
            << QByteArray() << lst10(1).first(500) << QString()
            << QStringLiteral("TESSARO.LSTの末尾500バイトはタイトル1件分に満たないため、コンバートしていません") + lstKept;
        // The 0.11 record is 1797 bytes, and 1797−1600=197, which is the shortfall the message
        // reports.
        QTest::newRow("0.11 configuration cut at 1600 bytes")
            << cfg("0.11").first(1600) << lst10(1)
            << QStringLiteral("TESSARO.CFGは設定1件分に197バイト足りないため、足りない部分を0と空白としてコンバートしました")
                   + cfgKept
            << QString();
        // 1508+289=1797, the 0.11 record length, yet the header still says 0.10, so the file is
        // read as 0.10 with 289 extra bytes.
        QTest::newRow("0.10 configuration with 289 bytes more")
            << cfg("0.10") + QByteArray(289, ' ') << QByteArray()
            << QStringLiteral("TESSARO.CFGの末尾289バイトは設定1件分の後ろにあるため、コンバートしていません") + cfgKept
            << QString();
    }
    // The expected message is put together per file present. Each file gets its report line, and
    // its note only when the row gives one, followed by a blank line.
    void fragmentsAndShortFilesAreConvertedAndNamed()
    {
        QFETCH(QByteArray, cfgFile);
        QFETCH(QByteArray, lstFile);
        QFETCH(QString, cfgNote);
        QFETCH(QString, lstNote);
        if (!cfgFile.isEmpty())
            env->write(QStringLiteral("TESSARO.CFG"), cfgFile);
        if (!lstFile.isEmpty())
            env->write(QStringLiteral("TESSARO.LST"), lstFile);
        QVERIFY(start());
        press(win.get(), QStringLiteral("cmdConv"));
        QString expected;
        if (!cfgFile.isEmpty()) {
            expected += reportLine(QStringLiteral("TESSARO.CFG"), QString::fromLatin1(cfgFile.sliced(20, 4)),
                                   QStringLiteral("0.12"));
            if (!cfgNote.isEmpty())
                expected += cfgNote + QStringLiteral("\r\n\r\n");
        }
        if (!lstFile.isEmpty()) {
            expected += reportLine(QStringLiteral("TESSARO.LST"), lstFile.startsWith("TESSARO") ? QStringLiteral("0.11")
                                                                                             : QStringLiteral("0.10"),
                                   QStringLiteral("0.12"));
            if (!lstNote.isEmpty())
                expected += lstNote + QStringLiteral("\r\n\r\n");
        }
        QCOMPARE(boxes(), QStringList{expected + QStringLiteral("アップデート完了！！")});
        QCOMPARE(env->env.ui.boxes[0].icon(), int(plat::MB_ICONINFORMATION));
        if (!cfgFile.isEmpty()) {
            const bool v10 = cfgFile.sliced(20, 4) == "0.10";
            // The expected CFG is the oracle's conversion of the file after completedRecord, so
            // short and long inputs are checked against a single whole record. The backup must
            // still match the file byte for byte.
            const QByteArray whole = v10 ? completedRecord<CfgRec10>(cfgFile) : completedRecord<CfgRec11>(cfgFile);
            QCOMPARE(env->read(QStringLiteral("TESSARO.CFG")), oracle::cfgTo12(whole));
            QCOMPARE(env->read(QStringLiteral("TESSARO_CFG.BAK")), cfgFile);
        }
        if (!lstFile.isEmpty()) {
            // The list oracle gets the file with its fragment, and the backup keeps those bytes as
            // given.
            QCOMPARE(env->read(QStringLiteral("TESSARO.LST")), oracle::lstTo12(lstFile));
            QCOMPARE(env->read(QStringLiteral("TESSARO_LST.BAK")), lstFile);
        }
    }

    // Each file is converted on its own: one that is refused (its header
    // changed after the window opened) stops neither the other file nor the
    // report of what was done.
    void eachFileOnItsOwn_data()
    {
        // True makes the list the file that gets refused; false makes the configuration the
        // refused one.
        QTest::addColumn<bool>("listRefused");
        QTest::newRow("the list refused") << true;
        QTest::newRow("the configuration refused") << false;
    }
    void eachFileOnItsOwn()
    {
        QFETCH(bool, listRefused);
        env->write(QStringLiteral("TESSARO.CFG"), cfg("0.10"));
        env->write(QStringLiteral("TESSARO.LST"), lst11(1));
        QVERIFY(start());
        const QString refused = listRefused ? QStringLiteral("TESSARO.LST") : QStringLiteral("TESSARO.CFG");
        const QString converted = listRefused ? QStringLiteral("TESSARO.CFG") : QStringLiteral("TESSARO.LST");
        // The refused file is overwritten after start, so the window still believes it can be
        // updated when cmdConv is pressed.
        const QByteArray now = oracle::header(refused.toLatin1().constData(), "0.16");
        env->write(refused, now);
        press(win.get(), QStringLiteral("cmdConv"));
        QCOMPARE(boxes().size(), 1);
        const QString text = boxes()[0];
        // The message leads with the refusal and ends with "次のファイルは更新済みです。" followed by the report
        // line of the file that was converted.
        QVERIFY2(text.startsWith(refused + QStringLiteral("はVersion 0.10・0.11のファイルではなくなっています。")),
                 qPrintable(text));
        QVERIFY(text.contains(refused + QStringLiteral("は元のまま残しています。")));
        QVERIFY2(text.endsWith(QStringLiteral("次のファイルは更新済みです。\r\n")
                               + reportLine(converted, listRefused ? QStringLiteral("0.10") : QStringLiteral("0.11"),
                                            QStringLiteral("0.12"))),
                 qPrintable(text));
        // A partial result uses the exclamation icon, where a full success uses the information
        // icon.
        QCOMPARE(env->env.ui.boxes[0].icon(), int(plat::MB_ICONEXCLAMATION));
        QCOMPARE(foreignInMessage(text, env->env.app), QString());
        QCOMPARE(env->read(refused), now);
        if (listRefused)
            QCOMPARE(env->read(QStringLiteral("TESSARO.CFG")), oracle::cfgTo12(cfg("0.10")));
        else
            QCOMPARE(env->read(QStringLiteral("TESSARO.LST")), oracle::lstTo12(lst11(1)));
        // The window stays and tells the files as they are now.
        QVERIFY(win->isVisible());
        // After the attempt the labels are read again. The converted file now shows 0.12 and the
        // refused one "不正", so nothing is left to update and cmdConv is disabled.
        QCOMPARE(labels(QStringLiteral("Cfg"))[0], listRefused ? QStringLiteral("0.12") : QStringLiteral("不正"));
        QCOMPARE(labels(QStringLiteral("Lst"))[0], listRefused ? QStringLiteral("不正") : QStringLiteral("0.12"));
        QVERIFY(!enabled(win.get(), QStringLiteral("cmdConv")));
    }

    // The hook makes only the copy whose source ends in TESSARO.LST fail. The CFG is still
    // converted and the list is left untouched.
    void aFailureHalfWaySaysWhatIsDone()
    {
        env->write(QStringLiteral("TESSARO.CFG"), cfg("0.10"));
        env->write(QStringLiteral("TESSARO.LST"), lst11(1));
        QVERIFY(start());
        // The list's backup cannot be written.
        plat::setFileOpFailureHook([](plat::FileOpKind op, const QString& source) {
            return op == plat::FileOpKind::Copy && source.endsWith(QStringLiteral("TESSARO.LST"));
        });
        press(win.get(), QStringLiteral("cmdConv"));
        QCOMPARE(boxes().size(), 1);
        const QString text = boxes()[0];
        // The message names the backup by its full path under env->env.app.
        QVERIFY2(text.startsWith(QStringLiteral("バックアップ ") + env->env.app
                                 + QStringLiteral("\\TESSARO_LST.BAK を作成できませんでした。")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("TESSARO.LSTは元のまま残しています。")));
        QVERIFY(text.endsWith(QStringLiteral("次のファイルは更新済みです。\r\nTESSARO.CFG\r\n      0.10  -->  0.12\r\n\r\n")));
        QVERIFY(!text.contains(QStringLiteral("アップデート完了！！")));
        QCOMPARE(env->read(QStringLiteral("TESSARO.LST")), lst11(1));
        QCOMPARE(env->read(QStringLiteral("TESSARO.CFG")), oracle::cfgTo12(cfg("0.10")));
        // The window stays and tells the files as they are now.
        QVERIFY(win->isVisible());
        QCOMPARE(labels(QStringLiteral("Cfg"))[0], QStringLiteral("0.12"));
        QCOMPARE(labels(QStringLiteral("Lst"))[0], QStringLiteral("0.11"));
        // The list is still at 0.11, so the button stays enabled for another try.
        QVERIFY(enabled(win.get(), QStringLiteral("cmdConv")));
    }

    // Two trailing backslashes are added to the program directory. AppPath must come out without
    // them, and the list must still be found there.
    void aProgramDirectoryWithTrailingBackslashes()
    {
        env->programDir = env->env.app + QStringLiteral("\\\\");
        env->write(QStringLiteral("TESSARO.LST"), lst10(1));
        QVERIFY(start());
        QCOMPARE(AppPath, env->env.app);
        QCOMPARE(labels(QStringLiteral("Lst"))[0], QStringLiteral("0.10"));
    }

    // A lock already held on REVAMPER.LCK makes Form_Load return false and show the "APP Load
    // Error" box.
    void aSecondInstanceIsRefused()
    {
        InstanceLock first;
        QCOMPARE(first.acquire(*plat::toNative(env->env.app + QStringLiteral("\\REVAMPER.LCK"))), InstanceLock::Acquired);
        env->write(QStringLiteral("TESSARO.LST"), lst10(1));
        win = std::make_unique<revamper::frmConv>();
        QVERIFY(!win->Form_Load());
        QCOMPARE(boxes(), QStringList{QStringLiteral("このアプリケーションはすでに開かれています。")});
        QCOMPARE(env->env.ui.boxes[0].title, QStringLiteral("APP Load Error"));
    }

    // End closes the window, leaves TESSARO.LST as it was, and shows no message.
    void endChangesNothing()
    {
        env->write(QStringLiteral("TESSARO.LST"), lst10(1));
        QVERIFY(start());
        press(win.get(), QStringLiteral("cmdEnd"));
        QVERIFY(!win->isVisible());
        QCOMPARE(env->read(QStringLiteral("TESSARO.LST")), lst10(1));
        QVERIFY(boxes().isEmpty());
    }
};

QTEST_MAIN(RevamperTest)
#include "revamper_test.moc"
