// PIVRAN02: its four file slots with their states and texts, the start-up
// refusals, the conversions with their messages, the option blocks the
// dialogs edit, the ROMEO choice, and a conversion that fails.
#include "conv_env.h"
#include "converters/conv16.h"
#include "converters/conv_testing.h"
#include "converters/readonly_dir.h"
#include "converters/windows/pivran02.h"
#include "emuopts/frmJ80Op.h"
#include "emuopts/frmQuasi88Op.h"
#include "store/clsLst.h"
#include "store/variables.h"
#include "support/modal.h"

#include <QCheckBox>

namespace {

// The slot order used by every table in this file: configuration, PC-88/80 list, FM-7 list, X1
// list. kKeys builds the matching control names.
const char* kNames[4] = {"TESSARO.CFG", "TESSARO.LST", "TESSARO.LFM", "TESSARO.LX1"};
const char* kKeys[4] = {"Cfg", "Lst", "Lfm", "Lx1"};

// A 0.15 file of each slot: the factory configuration of 0.15 with a few
// settings, and lists of two titles.
QByteArray file15(int slot)
{
    // Slot 0 is the factory 0.15 configuration with a few fields changed. The byte at 4133 + 100 +
    // 19 becomes 1; romeoChoiceReachesListAndConfiguration relies on it as the X1 record's stored
    // value.
    if (slot == 0) {
        Bytes c(oracle::factoryCfg15());
        c.u8(26, 1).text(75, 128, "C:\\GAME\\PC88").i32(3613, 1130).u8(4133 + 100 + 19, 1);
        return c.b;
    }
    // Title lengths of LST, LFM and LX1 in 0.15. w is a field width, 128 for LST and 50 for the
    // others, which puts the option block at 700 + w: 828 for LST, 750 for the rest.
    const qsizetype len[3] = {1106, 930, 874};
    const qsizetype w = slot == 1 ? 128 : 50;
    const char* names[3] = {"TESSARO.LST", "TESSARO.LFM", "TESSARO.LX1"};
    // A 24-byte header and two titles, so the files are 24 + 2 × length long: 2236, 1884 and 1772
    // bytes.
    QByteArray out = oracle::header(names[slot - 1], "0.15");
    const char* titles[2] = {"ソーサリアン", "ザナドゥ"};
    for (const char* t : titles) {
        Bytes r = oracle::clearedTitle15(len[slot - 1], w);
        r.text(0, 72, t).text(72, 20, "RPG").text(442, 128, "GAME.D88");
        // The option block starts from the 0.15 factory block of its family.
        const qsizetype at = 700 + w;
        const QByteArray f = oracle::factoryCfg15();
        // Each list copies its family's block out of the factory configuration: 278 bytes from
        // 3675 for LST, 180 from 3953 for LFM and 124 from 4133 for LX1.
        if (slot == 1)
            r.copy(at, f, 3675, 278);
        else if (slot == 2)
            r.copy(at, f, 3953, 180);
        else
            r.copy(at, f, 4133, 124);
        out += r.b;
    }
    return out;
}

} // namespace

class Pivran02Test : public QObject {
    Q_OBJECT

    std::unique_ptr<ConvEnv> env;
    std::unique_ptr<pivran02::frmConv> win;

    bool start()
    {
        win = startWindow<pivran02::frmConv>();
        return win != nullptr;
    }
    // Writes a convertible 0.15 file into each of the four slots.
    void writeAll()
    {
        for (int i = 0; i < 4; ++i)
            env->write(QLatin1String(kNames[i]), file15(i));
    }
    QStringList boxes() const { return env->env.ui.texts(); }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<ConvEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup()
    {
        // Drops the window before the environment, whose destructor resets the start-up sources
        // and tears down the scratch directory.
        win.reset();
        env.reset();
    }

    void windowAsDesigned()
    {
        QVERIFY(start());
        // The title names version 0.16, the target shown on every New label below.
        QCOMPARE(win->windowTitle(), QStringLiteral("TESSARO ListConverter Ver 0.16"));
        QCOMPARE(win->objectName(), QStringLiteral("frmConv"));
        const char* captions[4] = {"TESSARO.CFG", "TESSARO.LST　(PC-88/80リスト)", "TESSARO.LFM　(FM-7リスト)",
                                   "TESSARO.LX1　(X1リスト)"};
        const char* buttons[4] = {"CFG Convert", "LST Convert", "LFM Convert", "LX1 Convert"};
        for (int i = 0; i < 4; ++i) {
            const QString key = QLatin1String(kKeys[i]);
            QCOMPARE(control<QGroupBox>(win.get(), QStringLiteral("fra") + key)->title(), QString::fromUtf8(captions[i]));
            QCOMPARE(control<QPushButton>(win.get(), QStringLiteral("cmd") + key + QStringLiteral("Conv"))->text(),
                     QLatin1String(buttons[i]));
            QCOMPARE(labelText(win.get(), QStringLiteral("lbl") + key + QStringLiteral("New")), QStringLiteral("0.16"));
        }
        QCOMPARE(control<QPushButton>(win.get(), QStringLiteral("cmdQuasi88"))->text(), QStringLiteral("QUASI88設定"));
        QCOMPARE(control<QPushButton>(win.get(), QStringLiteral("cmdJ80"))->text(), QStringLiteral("j80設定"));
        QCOMPARE(control<QPushButton>(win.get(), QStringLiteral("cmdXm7Win"))->text(), QStringLiteral("XM7Win追加設定"));
        QCOMPARE(control<QRadioButton>(win.get(), QStringLiteral("optX1RomeoUse(0)"))->text(),
                 QStringLiteral("WinX1: ROMEOを使用しない"));
        QCOMPARE(control<QRadioButton>(win.get(), QStringLiteral("optX1RomeoUse(1)"))->text(),
                 QStringLiteral("WinX1: ROMEOを使用する"));
        QVERIFY(control<QRadioButton>(win.get(), QStringLiteral("optX1RomeoUse(0)"))->isChecked());
        QVERIFY(enabled(win.get(), QStringLiteral("cmdEnd")));
        // The window keeps its size.
        QCOMPARE(win->minimumSize(), win->maximumSize());
    }

    // Seven rows per slot, each named after the file: missing, current, convertible, too old, two
    // cut headers and foreign.
    void slotStates_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<bool>("usable");
        for (int i = 0; i < 4; ++i) {
            const QString n = QLatin1String(kNames[i]);
            const QByteArray name = kNames[i];
            const QString ext = n.right(3);
            QTest::addRow("%s missing", kNames[i]) << i << QByteArray() << false << QStringLiteral("存在せず")
                                                   << n + QStringLiteral("がないためコンバートできません。") << false;
            // A 0.16 header plus one byte reads as current and needs no conversion.
            QTest::addRow("%s current", kNames[i]) << i << oracle::header(name, "0.16") + "x" << true
                                                   << QStringLiteral("0.16") << QStringLiteral("コンバート不要です。")
                                                   << false;
            QTest::addRow("%s convertible", kNames[i]) << i << file15(i) << true << QStringLiteral("0.15")
                                                       << QStringLiteral("コンバートできます。") << true;
            QTest::addRow("%s too old", kNames[i]) << i << oracle::header(name, "0.11") << true << QStringLiteral("0.11")
                                                   << n + QStringLiteral("が古すぎるかBeta版のものです。") << false;
            // A header cut short after " Version ": the version as far as the
            // file holds it.
            QTest::addRow("%s header of 20 bytes", kNames[i])
                << i << oracle::header(name, "0.15").first(20) << true << QString()
                << n + QStringLiteral("が古すぎるかBeta版のものです。") << false;
            // Two more bytes give the label "0.", still too old.
            QTest::addRow("%s header of 22 bytes", kNames[i])
                << i << oracle::header(name, "0.15").first(22) << true << QStringLiteral("0.")
                << n + QStringLiteral("が古すぎるかBeta版のものです。") << false;
            // Thirty bytes of 0x81 hold no TESSARO header. The comment names the file by its last
            // three letters, e.g. "LX1".
            QTest::addRow("%s foreign", kNames[i]) << i << QByteArray(30, '\x81') << true << QStringLiteral("NG!!")
                                                   << QStringLiteral("TESSAROで使用する") + ext
                                                          + QStringLiteral("ではありません。")
                                                   << false;
        }
    }
    void slotStates()
    {
        QFETCH(int, slot);
        QFETCH(QByteArray, file);
        QFETCH(bool, present);
        QFETCH(QString, label);
        QFETCH(QString, comment);
        QFETCH(bool, usable);
        if (present)
            env->write(QLatin1String(kNames[slot]), file);
        QVERIFY(start());
        const QString key = QLatin1String(kKeys[slot]);
        QCOMPARE(labelText(win.get(), QStringLiteral("lbl") + key + QStringLiteral("Old")), label);
        QCOMPARE(labelText(win.get(), QStringLiteral("lbl") + key + QStringLiteral("Comment")), comment);
        QCOMPARE(enabled(win.get(), QStringLiteral("cmd") + key + QStringLiteral("Conv")), usable);
        // Each slot's CanConv flag must be 1 exactly when its button is usable.
        const u8 flags[4] = {win->CanConvCfg, win->CanConvLst, win->CanConvLfm, win->CanConvLx1};
        QCOMPARE(flags[slot], u8(usable ? 1 : 0));
        // Controls that follow a slot beyond its convert button: QUASI88 and j80 with LST, XM7Win
        // with LFM, and the ROMEO options with LX1. The configuration has none.
        const QStringList further[4] = {{}, {QStringLiteral("cmdQuasi88"), QStringLiteral("cmdJ80")},
                                        {QStringLiteral("cmdXm7Win")},
                                        {QStringLiteral("optX1RomeoUse(0)"), QStringLiteral("optX1RomeoUse(1)")}};
        for (const QString& f : further[slot])
            QCOMPARE(enabled(win.get(), f), usable);
        // No slot state, at start-up, raises a message box.
        QVERIFY(boxes().isEmpty());
    }

    // "what" names the start-up source to change, "value" its new text with <s> standing for the
    // scratch root, and "message" the single box expected.
    void startUpRefusals_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        const QString tmp = QStringLiteral("Windowsの環境変数であるTMPがありません");
        const QString temp = QStringLiteral("Windowsの環境変数であるTEMPがありません");
        const QString place = QStringLiteral("PIVRANは Windows・SYSTEM・TEMP・TMPディレクトリの配下\r\n"
                                             "または ネットワークからでは起動できません");
        QTest::newRow("TMP empty") << "tmp" << "" << tmp;
        QTest::newRow("TMP blanks") << "tmp" << "   " << tmp;
        // A TMP that names a directory that does not exist is refused like an empty or blank one.
        QTest::newRow("TMP missing directory") << "tmp" << "<s>\\nowhere" << tmp;
        QTest::newRow("TEMP missing directory") << "temp" << "<s>\\nowhere" << temp;
        QTest::newRow("no Windows directory") << "win" << "" << QStringLiteral("Windowsディレクトリがありません");
        QTest::newRow("no system directory") << "sys" << "" << QStringLiteral("SYSTEMディレクトリがありません");
        QTest::newRow("inside the Windows directory") << "app" << "<s>\\windows\\app" << place;
        QTest::newRow("inside the system directory") << "app" << "<s>\\system\\app" << place;
        // The test is on the text: TMP "app" (relative) is inside the program path.
        QTest::newRow("containing the TMP directory's text") << "tmp" << "app" << place;
        QTest::newRow("a network path") << "app" << "\\\\server\\share\\app" << place;
    }
    void startUpRefusals()
    {
        QFETCH(QString, what);
        QFETCH(QString, value);
        QFETCH(QString, message);
        // The scratch root in Windows form. It is also made the current directory, so relative
        // values resolve inside it.
        const QString s = env->env.scratch.win();
        QVERIFY(plat::setCurrentDir(s));
        value.replace(QStringLiteral("<s>"), s);
        // Program directories under the scratch root are created, so the refusal comes from where
        // they lie and not from their absence.
        if (what == QStringLiteral("app") && value.startsWith(s))
            env->env.scratch.mkdir(value.mid(s.size() + 1).replace(u'\\', u'/'));
        // targets and keys are in the same order, so indexOf picks the source named by "what".
        QString* targets[] = {&env->tmpVar, &env->tempVar, &env->winDir, &env->sysDir, &env->programDir};
        const QStringList keys{QStringLiteral("tmp"), QStringLiteral("temp"), QStringLiteral("win"),
                               QStringLiteral("sys"), QStringLiteral("app")};
        *targets[keys.indexOf(what)] = value;
        // All four files are present, so the start-up gets past its file checks and only the
        // changed source decides.
        writeAll();
        win = std::make_unique<pivran02::frmConv>();
        // Form_Load is called directly instead of through startWindow, because it must return
        // false before any window is shown.
        QVERIFY(!win->Form_Load());
        QCOMPARE(boxes(), QStringList{message});
        QCOMPARE(env->env.ui.boxes[0].title, QStringLiteral("APP Load Error"));
        // The refusal is one exclamation box titled APP Load Error.
        QCOMPARE(env->env.ui.boxes[0].icon(), int(plat::MB_ICONEXCLAMATION));
    }

    void startUpAcceptsATrailingBackslash()
    {
        // A TMP with a trailing backslash is accepted, and TmpDir holds it without the backslash.
        env->tmpVar = env->env.tmp + QStringLiteral("\\");
        QVERIFY(start());
        QCOMPARE(TmpDir, env->env.tmp);
        QVERIFY(boxes().isEmpty());
    }

    void aSecondInstanceIsRefused()
    {
        // The test takes the instance lock on PIVRAN02.LCK in the program directory first, so
        // Form_Load finds it held.
        InstanceLock first;
        QCOMPARE(first.acquire(*plat::toNative(env->env.app + QStringLiteral("\\PIVRAN02.LCK"))),
                 InstanceLock::Acquired);
        writeAll();
        win = std::make_unique<pivran02::frmConv>();
        QVERIFY(!win->Form_Load());
        QCOMPARE(boxes(), QStringList{QStringLiteral("このアプリケーションはすでに開かれています。")});
        QCOMPARE(env->env.ui.boxes[0].title, QStringLiteral("APP Load Error"));
        // A refused start-up leaves the window hidden.
        QVERIFY(!win->isVisible());
    }

    void convertsAllFourFiles()
    {
        writeAll();
        QVERIFY(start());
        for (int i = 0; i < 4; ++i)
            QVERIFY(enabled(win.get(), QStringLiteral("cmd") + QLatin1String(kKeys[i]) + QStringLiteral("Conv")));
        // The option blocks the window holds after start-up, taken before converting. The oracle
        // needs them to build the expected lists.
        const QByteArray opt88 = RecordToBytes(win->ConvOpt88);
        const QByteArray optFM = RecordToBytes(win->ConvOptFM);

        for (int i = 0; i < 4; ++i) {
            env->env.ui.clear();
            press(win.get(), QStringLiteral("cmd") + QLatin1String(kKeys[i]) + QStringLiteral("Conv"));
            QString expected = reportLine(QLatin1String(kNames[i]), QStringLiteral("0.15"), QStringLiteral("0.16"))
                               + QStringLiteral("コンバート完了！！");
            // Only the configuration's message adds the note about new emulator options and
            // cleared settings.
            if (i == 0)
                expected += QStringLiteral("\r\n\r\n新規追加されたQUASI88・j80、\r\n"
                                           "その他のエミュレータの追加オプションについては、\r\n"
                                           "TESSARO起動後に再設定してください。\r\n"
                                           "また、リスト選択の記録、およびフィルタ順序については\r\n"
                                           "クリアされましたので、再設定してください。");
            QCOMPARE(boxes(), QStringList{expected});
            QCOMPARE(env->env.ui.boxes[0].title, QStringLiteral("PIVRAN02"));
            QCOMPARE(env->env.ui.boxes[0].icon(), int(plat::MB_ICONINFORMATION));
            const QString key = QLatin1String(kKeys[i]);
            QCOMPARE(labelText(win.get(), QStringLiteral("lbl") + key + QStringLiteral("Old")), QStringLiteral("0.16"));
            QCOMPARE(labelText(win.get(), QStringLiteral("lbl") + key + QStringLiteral("Comment")),
                     QStringLiteral("コンバート不要です。"));
            // The old file is the backup; no work file is left.
            const QString name = QLatin1String(kNames[i]);
            QCOMPARE(env->read(name + u'.' + ConvEnv::kStamp), file15(i));
            // No .Conv work file is left after a conversion.
            QVERIFY(!env->exists(name + QStringLiteral(".Conv")));
        }
        // false is passed for ROMEO, matching the default option 0.
        QCOMPARE(env->read(QStringLiteral("TESSARO.CFG")), oracle::cfg15to16(file15(0), false));
        for (int k = 0; k < 3; ++k)
            QCOMPARE(env->read(QLatin1String(kNames[k + 1])), oracle::list15to16(k, file15(k + 1), opt88, optFM, false));

        // Only End and the XM7 button remain usable.
        QStringList usable;
        // Collects the names of every enabled push button and radio button on the window.
        for (QWidget* w : win->findChildren<QWidget*>())
            if ((qobject_cast<QPushButton*>(w) || qobject_cast<QRadioButton*>(w)) && w->isEnabled())
                usable << w->objectName();
        usable.sort();
        QCOMPARE(usable, (QStringList{QStringLiteral("cmdEnd"), QStringLiteral("cmdXm7Win")}));
        // CanConvLst still reads 1 after its conversion, although its button is off.
        QCOMPARE(win->CanConvLst, u8(1));
    }

    void theConvertedFilesAreTessarosOwn()
    {
        writeAll();
        QVERIFY(start());
        for (const char* key : kKeys)
            press(win.get(), QStringLiteral("cmd") + QLatin1String(key) + QStringLiteral("Conv"));
        // Kinds 0, 1 and 2 load the LST, LFM and LX1 lists through TESSARO's clsLst.
        for (u8 kind = 0; kind < 3; ++kind) {
            clsLst list;
            QVERIFY(list.InitLst(kind));
            // Each list holds two titles, and the first one's title and image file come through as
            // written.
            QCOMPARE(list.GetLstMaxCnt(), 2);
            QVERIFY(list.NextLoad() == 25);
            QCOMPARE(list.GetTitle(), QStringLiteral("ソーサリアン"));
            QCOMPARE(list.GetJituFile(), QStringLiteral("GAME.D88"));
        }
    }

    void pc88DialogsWorkOnTheConvertersBlock()
    {
        writeAll();
        QVERIFY(start());
        // TESSARO's own QUASI88 and j80 dialogs, over the converter's window,
        // on its block: OK stores into it, Cancel leaves it.
        const QByteArray cfgBefore = RecordToBytes(Cfg.DefEmuOpt88);
        const QByteArray curBefore = RecordToBytes(CurEmuOpt88);
        // The cancelled j80 dialog ticks J80Val[2], so its value from before must still hold
        // afterwards.
        const int noDiskBefore = win->ConvOpt88.J80Val[2];
        bool seen = false;
        whenModal<frmQuasi88Op>(
            [&](frmQuasi88Op* d) {
                // The dialog is parented to the converter's window.
                QCOMPARE(d->parentWidget(), static_cast<QWidget*>(win.get()));
                control<QCheckBox>(d, QStringLiteral("chkQ88_1Op(9)"))->click();
                QTest::mouseClick(control<QPushButton>(d, QStringLiteral("cmdOK")), Qt::LeftButton);
            },
            &seen);
        press(win.get(), QStringLiteral("cmdQuasi88"));
        QVERIFY(seen);
        whenModal<frmJ80Op>(
            [&](frmJ80Op* d) {
                control<QCheckBox>(d, QStringLiteral("chkJ80_1Op(5)"))->click();
                QTest::mouseClick(control<QPushButton>(d, QStringLiteral("cmdOK")), Qt::LeftButton);
            },
            &seen);
        press(win.get(), QStringLiteral("cmdJ80"));
        QVERIFY(seen);
        whenModal<frmJ80Op>(
            [&](frmJ80Op* d) {
                control<QCheckBox>(d, QStringLiteral("chkJ80_1Op(2)"))->click();
                QTest::mouseClick(control<QPushButton>(d, QStringLiteral("cmdCancel")), Qt::LeftButton);
            },
            &seen);
        press(win.get(), QStringLiteral("cmdJ80"));
        QVERIFY(seen);
        QCOMPARE(int(win->ConvOpt88.Q88Val[9]), 1);
        QCOMPARE(int(win->ConvOpt88.J80Val[5]), 1);
        QCOMPARE(int(win->ConvOpt88.J80Val[2]), noDiskBefore);
        QCOMPARE(RecordToBytes(Cfg.DefEmuOpt88), cfgBefore);
        QCOMPARE(RecordToBytes(CurEmuOpt88), curBefore);
        QVERIFY(boxes().isEmpty());
        // This M88 change must not reach the converted list.
        win->ConvOpt88.M88Val[0] = 7; // the conversion takes only QUASI88 and j80 fields

        // The list is converted before the configuration. The configuration must still hold the
        // factory QUASI88 and j80 values, not the edited block.
        press(win.get(), QStringLiteral("cmdLstConv"));
        press(win.get(), QStringLiteral("cmdCfgConv"));
        clsLst list;
        QVERIFY(list.InitLst(0));
        QVERIFY(list.NextLoad() == 25);
        list.GetEmuOpt88();
        QCOMPARE(int(CurEmuOpt88.Q88Val[9]), 1);
        QCOMPARE(int(CurEmuOpt88.J80Val[5]), 1);
        // The M88 value comes from the title's own block, 49, not the 7 set above.
        QCOMPARE(CurEmuOpt88.M88Val[0], 49);
        // The configuration keeps the factory values.
        CfgRec cfg;
        RecordFromBytes(cfg, env->read(QStringLiteral("TESSARO.CFG")));
        CfgRec factory;
        SetFactoryCfg(factory);
        QCOMPARE(cfg.DefEmuOpt88.Q88Val, factory.DefEmuOpt88.Q88Val);
        QCOMPARE(cfg.DefEmuOpt88.J80Val, factory.DefEmuOpt88.J80Val);
        // After the list both buttons are off.
        QVERIFY(!enabled(win.get(), QStringLiteral("cmdQuasi88")));
        QVERIFY(!enabled(win.get(), QStringLiteral("cmdJ80")));
    }

    // x1Convertible says whether a 0.15 LX1 is present; use says whether the ROMEO option is
    // clicked.
    void romeoChoiceReachesListAndConfiguration_data()
    {
        QTest::addColumn<bool>("x1Convertible");
        QTest::addColumn<bool>("use");
        QTest::newRow("use ROMEO") << true << true;
        QTest::newRow("do not use ROMEO") << true << false;
        QTest::newRow("no X1 list to convert") << false << false;
    }
    void romeoChoiceReachesListAndConfiguration()
    {
        QFETCH(bool, x1Convertible);
        QFETCH(bool, use);
        env->write(QStringLiteral("TESSARO.CFG"), file15(0)); // its X1 record says 1
        if (x1Convertible)
            env->write(QStringLiteral("TESSARO.LX1"), file15(3));
        QVERIFY(start());
        auto* romeo = control<QRadioButton>(win.get(), QStringLiteral("optX1RomeoUse(1)"));
        // The ROMEO options are usable only when an X1 list can be converted.
        QCOMPARE(romeo->isEnabled(), x1Convertible);
        if (use)
            QTest::mouseClick(romeo, Qt::LeftButton, {}, QPoint(5, romeo->height() / 2));
        QCOMPARE(romeo->isChecked(), use);
        if (x1Convertible) {
            press(win.get(), QStringLiteral("cmdLx1Conv"));
            // After the X1 conversion, the option is off but keeps its choice.
            QVERIFY(!romeo->isEnabled());
            QCOMPARE(romeo->isChecked(), use);
            clsLst list;
            QVERIFY(list.InitLst(2));
            QVERIFY(list.NextLoad() == 25);
            list.GetEmuOptX1();
            // WinX1Val[19] of the first X1 title follows the choice.
            QCOMPARE(CurEmuOptX1.WinX1Val[19], u8(use));
        }
        press(win.get(), QStringLiteral("cmdCfgConv"));
        CfgRec cfg;
        RecordFromBytes(cfg, env->read(QStringLiteral("TESSARO.CFG")));
        // The configuration takes the choice as well, replacing the stored 1 when ROMEO is not
        // used, even when there is no X1 list to convert.
        QCOMPARE(cfg.DefEmuOptX1.WinX1Val[19], u8(use));
        // The list selection record is cleared to 0.
        QCOMPARE(cfg.LstSelectPos, 0);
    }

    void xm7ExtraSettings()
    {
        env->write(QStringLiteral("TESSARO.LFM"), file15(2));
        QVERIFY(start());
        // The FM block read at start-up holds Xm7Val[41] = 1.
        QCOMPARE(win->ConvOptFM.Xm7Val[41], 1);

        bool seen = false;
        // First opening: 41, 45 and 48 ticked, 45 unusable while 44 is clear.
        whenModal<pivran02::frmXm7WinOp>(
            [](pivran02::frmXm7WinOp* d) {
                QCOMPARE(d->windowTitle(), QStringLiteral("XM7の追加動作設定"));
                QStringList ticked;
                // Collects the ticked indices in the order chkXm7Win_1Op yields them.
                for (const auto& [i, box] : d->chkXm7Win_1Op)
                    if (box->isChecked())
                        ticked << QString::number(i);
                QCOMPARE(ticked, (QStringList{QStringLiteral("41"), QStringLiteral("45"), QStringLiteral("48")}));
                // Box 45 is unusable while box 44 is clear.
                QVERIFY(!d->chkXm7Win_1Op[45]->isEnabled());
                QCOMPARE(d->chkXm7Win_1Op[40]->text(), QStringLiteral("フロッピーアクセス時にウェイトを挿入する(&W)"));
                QCOMPARE(d->cmdCancel->text(), QStringLiteral("ｷｬﾝｾﾙ"));
                // Tick 44 and 38, untick 41; OK stores.
                d->chkXm7Win_1Op[44]->click();
                // Ticking 44 makes 45 usable.
                QVERIFY(d->chkXm7Win_1Op[45]->isEnabled());
                d->chkXm7Win_1Op[38]->click();
                d->chkXm7Win_1Op[41]->click();
                QTest::mouseClick(d->cmdOK, Qt::LeftButton);
            },
            &seen);
        press(win.get(), QStringLiteral("cmdXm7Win"));
        QVERIFY(seen);
        // OK stored all three changes into the window's FM block.
        QCOMPARE(win->ConvOptFM.Xm7Val[38], 1);
        QCOMPARE(win->ConvOptFM.Xm7Val[41], 0);
        QCOMPARE(win->ConvOptFM.Xm7Val[44], 1);

        // Second opening: 45 usable; untick 44 with 45 still ticked; Apply
        // stores at once, the later changes go with Cancel.
        whenModal<pivran02::frmXm7WinOp>(
            [this](pivran02::frmXm7WinOp* d) {
                QVERIFY(d->chkXm7Win_1Op[45]->isEnabled());
                d->chkXm7Win_1Op[44]->click();
                // Unticking 44 makes 45 unusable again but keeps its tick.
                QVERIFY(!d->chkXm7Win_1Op[45]->isEnabled());
                QVERIFY(d->chkXm7Win_1Op[45]->isChecked());
                QTest::mouseClick(d->cmdApply, Qt::LeftButton);
                // Apply stores without closing the dialog.
                QVERIFY(d->isVisible());
                QCOMPARE(win->ConvOptFM.Xm7Val[44], 0);
                QCOMPARE(win->ConvOptFM.Xm7Val[45], 1);
                d->chkXm7Win_1Op[48]->click();
                QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
            },
            &seen);
        press(win.get(), QStringLiteral("cmdXm7Win"));
        QVERIFY(seen);
        // Cancel dropped the click on 48 made after Apply, so the value stays 1.
        QCOMPARE(win->ConvOptFM.Xm7Val[48], 1);

        press(win.get(), QStringLiteral("cmdLfmConv"));
        clsLst list;
        QVERIFY(list.InitLst(1));
        QVERIFY(list.NextLoad() == 25);
        list.GetEmuOptFM();
        QCOMPARE(CurEmuOptFM.Xm7Val[38], 1);
        QCOMPARE(CurEmuOptFM.Xm7Val[41], 0);
        QCOMPARE(CurEmuOptFM.Xm7Val[45], 1);
        QCOMPARE(CurEmuOptFM.Xm7Val[48], 1);
        // An integer of the FM block that the dialog does not show comes through as 1799.
        QCOMPARE(CurEmuOptFM.Xm7Int[0], i16(1799));
        // The button stays usable after the list.
        QVERIFY(enabled(win.get(), QStringLiteral("cmdXm7Win")));
        QVERIFY(!enabled(win.get(), QStringLiteral("cmdLfmConv")));
    }

    void aFailedConversionSaysWhatFailed()
    {
        writeAll();
        QVERIFY(start());
        {
            // ReadOnlyDir makes the program directory read-only until the closing brace.
            // effective() checks that the platform honours it, and the scope ends before the
            // checks so later writes work.
            ReadOnlyDir readOnly(env->env.scratch.native(QStringLiteral("app")), env->env.scratch.native());
            QVERIFY(readOnly.effective());
            press(win.get(), QStringLiteral("cmdLstConv"));
        }
        QCOMPARE(boxes().size(), 1);
        // The message names the work file by its full Windows path.
        QVERIFY2(boxes()[0].startsWith(QStringLiteral("作業ファイル ") + env->env.app
                                       + QStringLiteral("\\TESSARO.LST.Conv を作成できませんでした。")),
                 qPrintable(boxes()[0]));
        QVERIFY(boxes()[0].contains(QStringLiteral("TESSARO.LSTは元のまま残しています。")));
        QVERIFY(!boxes()[0].contains(QStringLiteral("コンバート完了！！")));
        QCOMPARE(env->env.ui.boxes[0].icon(), int(plat::MB_ICONEXCLAMATION));
        QCOMPARE(foreignInMessage(boxes()[0], env->env.app), QString());
        // The list is left as it was.
        QCOMPARE(env->read(QStringLiteral("TESSARO.LST")), file15(1));
        // The slot is as it was: it can be tried again.
        QCOMPARE(labelText(win.get(), QStringLiteral("lblLstOld")), QStringLiteral("0.15"));
        QVERIFY(enabled(win.get(), QStringLiteral("cmdLstConv")));

        // Two conversions in one second: the second backup gets its own name.
        env->env.ui.clear();
        env->write(QStringLiteral("TESSARO.LFM"), file15(2));
        // A file already carries this second's stamp.
        env->write(QStringLiteral("TESSARO.LFM.") + ConvEnv::kStamp, "an earlier backup");
        press(win.get(), QStringLiteral("cmdLfmConv"));
        QVERIFY(boxes()[0].endsWith(QStringLiteral("コンバート完了！！")));
        QCOMPARE(env->read(QStringLiteral("TESSARO.LFM.") + ConvEnv::kStamp), QByteArray("an earlier backup"));
        // The new backup takes the "_2" suffix, and the earlier backup stays untouched.
        QCOMPARE(env->read(QStringLiteral("TESSARO.LFM.") + ConvEnv::kStamp + QStringLiteral("_2")), file15(2));
    }

    // A file that went away after the start: the failure names it in Windows
    // form and in Japanese, and its slot checks it again.
    void aVanishedFileIsCheckedAgain()
    {
        writeAll();
        QVERIFY(start());
        // Deletes the X1 list after the start-up has read it as convertible.
        std::filesystem::remove(env->env.scratch.native(QStringLiteral("app/TESSARO.LX1")));
        press(win.get(), QStringLiteral("cmdLx1Conv"));
        QCOMPARE(boxes().size(), 1);
        // The message says the file could not be read, then that it was not found.
        QVERIFY2(boxes()[0].startsWith(QStringLiteral("TESSARO.LX1を読み込めませんでした。\r\nファイルが見つかりません。")),
                 qPrintable(boxes()[0]));
        QCOMPARE(foreignInMessage(boxes()[0], env->env.app), QString());
        QCOMPARE(labelText(win.get(), QStringLiteral("lblLx1Old")), QStringLiteral("存在せず"));
        QCOMPARE(labelText(win.get(), QStringLiteral("lblLx1Comment")),
                 QStringLiteral("TESSARO.LX1がないためコンバートできません。"));
        QVERIFY(!enabled(win.get(), QStringLiteral("cmdLx1Conv")));
        QVERIFY(!enabled(win.get(), QStringLiteral("optX1RomeoUse(1)")));
        // The flag drops to 0 along with the button.
        QCOMPARE(win->CanConvLx1, u8(0));
        // A file that changed into another version shows that version.
        env->env.ui.clear();
        // Rewrites LFM as a bare 0.16 header. Its button is still enabled from the start-up state.
        env->write(QStringLiteral("TESSARO.LFM"), oracle::header("TESSARO.LFM", "0.16"));
        QVERIFY(enabled(win.get(), QStringLiteral("cmdLfmConv")));
        press(win.get(), QStringLiteral("cmdLfmConv"));
        // Pressing it gives one box, and the slot then shows the file's new version.
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(labelText(win.get(), QStringLiteral("lblLfmOld")), QStringLiteral("0.16"));
        QCOMPARE(labelText(win.get(), QStringLiteral("lblLfmComment")), QStringLiteral("コンバート不要です。"));
        QVERIFY(!enabled(win.get(), QStringLiteral("cmdLfmConv")));
        QVERIFY(!enabled(win.get(), QStringLiteral("cmdXm7Win")));
        // The other slots are untouched.
        QVERIFY(enabled(win.get(), QStringLiteral("cmdLstConv")));
    }

    // A list with a fragment at its end converts its whole titles; a short
    // configuration converts with zeros and blanks for what it lacks. The
    // completion message says so and names the backup that keeps the file.
    void fragmentsAndShortFilesAreConvertedAndNamed()
    {
        // Keeps 4000 bytes; the message reports 257 lacking, so the full record is 4257 bytes.
        const QByteArray shortCfg = file15(0).first(4000);
        // 100 bytes after two whole 930-byte titles, fewer than a title.
        const QByteArray lfm = file15(2) + QByteArray(100, 'x');
        const QByteArray lx1 = file15(3).chopped(1); // one title and 873 bytes
        env->write(QStringLiteral("TESSARO.CFG"), shortCfg);
        env->write(QStringLiteral("TESSARO.LFM"), lfm);
        env->write(QStringLiteral("TESSARO.LX1"), lx1);
        QVERIFY(start());
        // The window's option blocks, which the oracle needs to build the expected lists.
        const QByteArray opt88 = RecordToBytes(win->ConvOpt88);
        const QByteArray optFM = RecordToBytes(win->ConvOptFM);
        const QString stamp = ConvEnv::kStamp;
        // Cases run in this order: LFM, LX1, then the configuration. Each message ends with its
        // note, which names the number of bytes and the backup.
        struct Case {
            const char* key;
            const char* name;
            QString note;
        } cases[] = {
            {"Lfm", "TESSARO.LFM",
             QStringLiteral("TESSARO.LFMの末尾100バイトはタイトル1件分に満たないため、コンバートしていません"
                            "(元のファイルはバックアップ TESSARO.LFM.")
                 + stamp + QStringLiteral(" に残っています)。")},
            {"Lx1", "TESSARO.LX1",
             QStringLiteral("TESSARO.LX1の末尾873バイトはタイトル1件分に満たないため、コンバートしていません"
                            "(元のファイルはバックアップ TESSARO.LX1.")
                 + stamp + QStringLiteral(" に残っています)。")},
            {"Cfg", "TESSARO.CFG",
             QStringLiteral("TESSARO.CFGは設定1件分に257バイト足りないため、足りない部分を0と空白としてコンバートしました"
                            "(元のファイルはバックアップ TESSARO.CFG.")
                 + stamp + QStringLiteral(" に残っています)。")},
        };
        // Each case clears the recorded boxes, so exactly one message is checked per conversion.
        for (const Case& c : cases) {
            env->env.ui.clear();
            QVERIFY(enabled(win.get(), QStringLiteral("cmd") + QLatin1String(c.key) + QStringLiteral("Conv")));
            press(win.get(), QStringLiteral("cmd") + QLatin1String(c.key) + QStringLiteral("Conv"));
            QCOMPARE(boxes().size(), 1);
            const QString text = boxes()[0];
            QVERIFY2(text.startsWith(reportLine(QLatin1String(c.name), QStringLiteral("0.15"), QStringLiteral("0.16"))
                                     + QStringLiteral("コンバート完了！！")),
                     qPrintable(text));
            QVERIFY2(text.endsWith(QStringLiteral("\r\n\r\n") + c.note), qPrintable(text));
            QCOMPARE(env->env.ui.boxes[0].icon(), int(plat::MB_ICONINFORMATION));
            QCOMPARE(foreignInMessage(text, env->env.app), QString());
        }
        QCOMPARE(env->read(QStringLiteral("TESSARO.LFM")), oracle::list15to16(1, lfm, opt88, optFM, false));
        // Two 1887-byte 0.16 FM titles; the 100-byte tail is dropped.
        QCOMPARE(env->read(QStringLiteral("TESSARO.LFM")).size(), 24 + 2 * 1887);
        QCOMPARE(env->read(QStringLiteral("TESSARO.LX1")), oracle::list15to16(2, lx1, opt88, optFM, false));
        // One 1820-byte 0.16 X1 title; the 873-byte tail is dropped.
        QCOMPARE(env->read(QStringLiteral("TESSARO.LX1")).size(), 24 + 1820);
        // The oracle converts the short configuration once completedRecord has supplied its
        // missing part.
        QCOMPARE(env->read(QStringLiteral("TESSARO.CFG")),
                 oracle::cfg15to16(completedRecord<CfgRec15>(shortCfg), false));
        // Nothing is lost: each backup is the old file, whole.
        QCOMPARE(env->read(QStringLiteral("TESSARO.LFM.") + stamp), lfm);
        QCOMPARE(env->read(QStringLiteral("TESSARO.LX1.") + stamp), lx1);
        QCOMPARE(env->read(QStringLiteral("TESSARO.CFG.") + stamp), shortCfg);
    }

    void endClosesTheWindow()
    {
        QVERIFY(start());
        press(win.get(), QStringLiteral("cmdEnd"));
        // End hides the window without any message.
        QVERIFY(!win->isVisible());
        QVERIFY(boxes().isEmpty());
    }
};

QTEST_MAIN(Pivran02Test)
#include "pivran02_test.moc"
