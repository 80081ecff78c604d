// REVAMPER: the two files' states, the update with its one message, the
// backups and work files that may be TESSARO's own, files refused before
// anything is written, a failure half-way, a second instance.
#include "conv_env.h"
#include "converters/windows/revamper.h"
#include "platform/fileop.h"
#include "store/variables.h"

namespace {

QByteArray cfg(const char* version)
{
    const bool v10 = QByteArray(version) == "0.10";
    Bytes c = clearedRecord(v10 ? 1508 : 1797, {{0, 24}, {24, 1280}, {v10 ? 1317 + 82 : 1593 + 82, 12}});
    c.raw(0, 24, parts::header("TESSARO.CFG", version)).text(536, 128, "C:\\SCR").u8(1305, 1);
    c.u8((v10 ? 1317 : 1593) + 94 + 4, 4);
    return c.b;
}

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
    QByteArray out = parts::header("TESSARO.LST", "0.11");
    for (int i = 0; i < titles; ++i) {
        Bytes r = clearedRecord(936, {{0, 72}, {72, 12}, {84, 20}, {104, 210}, {314, 32}, {346, 128}, {474, 128},
                                      {604, 128}, {732 + 82, 12}});
        r.text(0, 72, "イース");
        out += r.b;
    }
    return out;
}

const QString kUpdate = QStringLiteral("アップデートを行ってください");

} // namespace

class RevamperTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConvEnv> env;
    std::unique_ptr<revamper::frmConv> win;

    bool start()
    {
        win = startWindow<revamper::frmConv>();
        return win != nullptr;
    }
    QStringList boxes() const { return env->env.ui.texts(); }
    QStringList labels(const QString& key) const
    {
        return {labelText(win.get(), QStringLiteral("lbl") + key + QStringLiteral("Old")),
                labelText(win.get(), QStringLiteral("lbl") + key + QStringLiteral("New")),
                labelText(win.get(), QStringLiteral("lbl") + key + QStringLiteral("Comment"))};
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<ConvEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup()
    {
        plat::setFileOpFailureHook({});
        win.reset();
        env.reset();
    }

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
        QTest::newRow("0.12 and 0.11") << parts::header("TESSARO.CFG", "0.12") << lst11(1) << current
                                       << QStringList{"0.11", "0.12", kUpdate} << true;
        QTest::newRow("0.11 and 0.12") << cfg("0.11") << parts::header("TESSARO.LST", "0.12")
                                       << QStringList{"0.11", "0.12", kUpdate} << current << true;
        QTest::newRow("foreign and 0.16") << QByteArray("MZ.....................0.15") << parts::header("TESSARO.LST", "0.16")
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
        QVERIFY(start());
        QCOMPARE(win->windowTitle(), QStringLiteral("TESSARO.CFG・LST Update"));
        QCOMPARE(labels(QStringLiteral("Cfg")), cfgLabels);
        QCOMPARE(labels(QStringLiteral("Lst")), lstLabels);
        QCOMPARE(enabled(win.get(), QStringLiteral("cmdConv")), update);
        QVERIFY(enabled(win.get(), QStringLiteral("cmdEnd")));
        QVERIFY(control<QGroupBox>(win.get(), QStringLiteral("Frame1"))->font().bold());
        QVERIFY(!control<QLabel>(win.get(), QStringLiteral("lblCfgComment"))->font().bold());
        QVERIFY(boxes().isEmpty());
    }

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
        QCOMPARE(env->read(QStringLiteral("TESSARO.CFG")), parts::cfgTo12(cfg("0.10")));
        QCOMPARE(env->read(QStringLiteral("TESSARO.LST")), parts::lstTo12(lst10(2)));
        QCOMPARE(env->read(QStringLiteral("TESSARO_CFG.BAK")), cfg("0.10"));
        QCOMPARE(env->read(QStringLiteral("TESSARO_LST.BAK")), lst10(2));
        QCOMPARE(env->files(), (QStringList{QStringLiteral("REVAMPER.LCK"), QStringLiteral("TESSARO.CFG"),
                                            QStringLiteral("TESSARO.LST"), QStringLiteral("TESSARO_CFG.BAK"),
                                            QStringLiteral("TESSARO_LST.BAK")}));

        // A second run finds nothing to do.
        win.reset();
        env->env.ui.clear();
        QVERIFY(start());
        QVERIFY(!enabled(win.get(), QStringLiteral("cmdConv")));
        QCOMPARE(labels(QStringLiteral("Lst"))[0], QStringLiteral("0.12"));
    }

    void updatesOnlyTheListWhenTheConfigurationIsCurrent()
    {
        const QByteArray cfg12 = Bytes(parts::cfgTo12(cfg("0.11"))).b;
        env->write(QStringLiteral("TESSARO.CFG"), cfg12);
        env->write(QStringLiteral("TESSARO.LST"), lst11(3));
        QVERIFY(start());
        press(win.get(), QStringLiteral("cmdConv"));
        QCOMPARE(boxes(), QStringList{QStringLiteral("TESSARO.LST\r\n      0.11  -->  0.12\r\n\r\nアップデート完了！！")});
        QCOMPARE(env->read(QStringLiteral("TESSARO.CFG")), cfg12);
        QCOMPARE(env->read(QStringLiteral("TESSARO.LST")), parts::lstTo12(lst11(3)));
        QVERIFY(!env->exists(QStringLiteral("TESSARO_CFG.BAK")));
    }

    void tessarosOwnBackupsAreKept()
    {
        env->write(QStringLiteral("TESSARO.CFG"), cfg("0.11"));
        env->write(QStringLiteral("TESSARO.LST"), lst10(1));
        env->write(QStringLiteral("TESSARO.LSB"), "TESSARO's list backup");
        env->write(QStringLiteral("TESSARO_CFG.BAK"), "TESSARO's configuration backup");
        env->write(QStringLiteral("TESSARO.CFB"), "a work file left over");
        QVERIFY(start());
        press(win.get(), QStringLiteral("cmdConv"));
        const QString stamp = ConvEnv::kStamp;
        QCOMPARE(boxes(), QStringList{QStringLiteral("TESSARO.CFG\r\n      0.11  -->  0.12\r\n\r\n")
                                      + QStringLiteral("既にあった TESSARO_CFG.BAK は TESSARO_CFG.BAK.") + stamp
                                      + QStringLiteral(" として残しています。\r\n\r\n")
                                      + QStringLiteral("TESSARO.LST\r\n      0.10  -->  0.12\r\n\r\n")
                                      + QStringLiteral("既にあった TESSARO.LSB は TESSARO.LSB.") + stamp
                                      + QStringLiteral(" として残しています。\r\n\r\nアップデート完了！！")});
        QCOMPARE(env->read(QStringLiteral("TESSARO.LSB.") + stamp), QByteArray("TESSARO's list backup"));
        QCOMPARE(env->read(QStringLiteral("TESSARO_CFG.BAK.") + stamp), QByteArray("TESSARO's configuration backup"));
        QCOMPARE(env->read(QStringLiteral("TESSARO_CFG.BAK")), cfg("0.11"));
        // REVAMPER's own work files do not stay.
        QVERIFY(!env->exists(QStringLiteral("TESSARO.CFB")));
        QVERIFY(!env->exists(QStringLiteral("TESSARO.LSB")));
    }

    void nothingIsWrittenWhenAFileDoesNotFit()
    {
        env->write(QStringLiteral("TESSARO.CFG"), cfg("0.10"));
        env->write(QStringLiteral("TESSARO.LST"), lst10(2) + QByteArray(100, 'x'));
        QVERIFY(start());
        press(win.get(), QStringLiteral("cmdConv"));
        QCOMPARE(boxes().size(), 1);
        QVERIFY2(boxes()[0].startsWith(QStringLiteral("TESSARO.LSTの大きさ(1946バイト)がVersion 0.10の形式")),
                 qPrintable(boxes()[0]));
        QVERIFY(boxes()[0].endsWith(QStringLiteral("どのファイルも変更していません。")));
        QCOMPARE(env->env.ui.boxes[0].icon(), int(plat::MB_ICONEXCLAMATION));
        QCOMPARE(env->read(QStringLiteral("TESSARO.CFG")), cfg("0.10"));
        QCOMPARE(env->files(), (QStringList{QStringLiteral("REVAMPER.LCK"), QStringLiteral("TESSARO.CFG"),
                                            QStringLiteral("TESSARO.LST")}));
        QVERIFY(win->isVisible());
    }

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
        QVERIFY2(text.startsWith(QStringLiteral("バックアップ ") + env->env.app
                                 + QStringLiteral("\\TESSARO_LST.BAK を作成できませんでした。")),
                 qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("TESSARO.LSTは元のまま残しています。")));
        QVERIFY(text.endsWith(QStringLiteral("次のファイルは更新済みです。\r\nTESSARO.CFG\r\n      0.10  -->  0.12\r\n\r\n")));
        QVERIFY(!text.contains(QStringLiteral("アップデート完了！！")));
        QCOMPARE(env->read(QStringLiteral("TESSARO.LST")), lst11(1));
        QCOMPARE(env->read(QStringLiteral("TESSARO.CFG")), parts::cfgTo12(cfg("0.10")));
        // The window stays and tells the files as they are now.
        QVERIFY(win->isVisible());
        QCOMPARE(labels(QStringLiteral("Cfg"))[0], QStringLiteral("0.12"));
        QCOMPARE(labels(QStringLiteral("Lst"))[0], QStringLiteral("0.11"));
        QVERIFY(enabled(win.get(), QStringLiteral("cmdConv")));
    }

    void aProgramDirectoryWithTrailingBackslashes()
    {
        env->programDir = env->env.app + QStringLiteral("\\\\");
        env->write(QStringLiteral("TESSARO.LST"), lst10(1));
        QVERIFY(start());
        QCOMPARE(AppPath, env->env.app);
        QCOMPARE(labels(QStringLiteral("Lst"))[0], QStringLiteral("0.10"));
    }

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
