// frmCfg while it is open: the use switches and their groups, the mirrored
// switches, the path watchers, the pickers and buttons, the normalisation of
// the directory boxes and the page switching.
#include "settings/frmCfg.h"
#include "settings/frmCfg_tables.h"
#include "widgets/frmDirSansyo.h"
#include "settings/settingshooks.h"
#include "settings_testing.h"

#include "launch/p88srcfg.h"
#include "store/cfg.h"
#include "store/dirs.h"
#include "store/filekinds.h"
#include "store/variables.h"
#include "support/program_env.h"

#include <QTabBar>

#include <algorithm>
#include <map>
#include <string_view>
#include <memory>

// A Qt Test fixture for the open frmCfg dialog: each test sets Cfg or scratch files first, calls
// open() so the dialog starts from them, then drives widgets by object name through the helpers of
// settings_testing.h. init gives each test a fresh environment, empty hooks and a default
// configuration; cleanup undoes this in reverse order, dropping the dialog before the hooks and
// environment it was opened with.
class FrmCfgControlsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramEnv> env;
    // Owned here so a dialog lives until cleanup or until the next open(); tests that call open()
    // in a loop rely on each call replacing the previous dialog.
    std::unique_ptr<frmCfg> dialog;

    // Creates the directory under the scratch area and returns scratch.win for it, the path form
    // the tests type into the dialog's boxes and store in Cfg.
    QString dir(const QString& rel) const
    {
        env->scratch.mkdir(rel);
        return env->scratch.win(rel);
    }
    // Writes a two-byte file holding "MZ" and returns its path; these tests only use the file
    // being present under the right name, not what it holds.
    QString file(const QString& rel) const
    {
        env->scratch.write(rel, "MZ");
        return env->scratch.win(rel);
    }
    // Opens the dialog on the configuration Cfg holds now.
    frmCfg* open()
    {
        // The dialog reads Cfg and the scratch files when it is built, so anything a test wants
        // shown must be set before this call. The assignment destroys any dialog an earlier open()
        // made once the new one exists.
        dialog = std::make_unique<frmCfg>();
        // Shown as a user would see it, so key presses, modal browsers and visibility checks act
        // on an open window.
        dialog->show();
        return dialog.get();
    }
    // The default-emulator combo box of one family: 0, 1 and 2 are the PC-8x01, FM-7 and X1 pages
    // in the tables below. Index 0 is the entry chosen when no emulator is picked yet.
    QComboBox* defEmu(int family) const
    {
        return ctl<QComboBox>(dialog.get(), QStringLiteral("cbxDefEmuRun(%1)").arg(family));
    }
    // QWidget::isEnabled is false also when an ancestor is disabled, so a control inside a
    // disabled frame counts as disabled here even if its own flag is set.
    bool enabled(const QString& name) const { return ctl<QWidget>(dialog.get(), name)->isEnabled(); }

private Q_SLOTS:
    // Runs once for the whole run, before any dialog is built.
    void initTestCase() { InitTable(); }

    // A fresh scratch environment for every test, so files made by one test never switch on
    // controls in another. QVERIFY stops the test if setUp fails.
    void init()
    {
        env = std::make_unique<ProgramEnv>();
        QVERIFY(env->setUp());
        // Hooks are cleared before and after each test because tests install lambdas that capture
        // their own locals by reference; a leftover one would refer to a finished test's stack.
        SettingsHooks = SettingsHookSet{};
        // Defaults first, then the directories derived from them; tests change Cfg only after
        // both.
        InitCfg();
        SetDirectories();
    }

    void cleanup()
    {
        dialog.reset();
        SettingsHooks = SettingsHookSet{};
        env->tearDown();
        env.reset();
    }

    // Each row names a use switch, the frame and directory box it enables, its family and the item
    // it picks in that family's default combo box, the controls that are enabled together with it
    // and those that stay disabled even when it is on. For example, M88 is family 0, item 2, and
    // brings five followers.
    void useSwitchEnablesItsGroupAndPicksTheDefault_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("followers");
        QTest::addColumn<QStringList>("neverEnabled");
        QTest::newRow("P88SR") << "chkP88srUse" << "fraP88srUse" << "txtP88srDir" << 0 << 1
                               << QStringList{"cmdP88srDir", "cmdP88SaveDir", "cmdP88srOp"} << QStringList{};
        QTest::newRow("M88") << "chkM88Use" << "fraM88Use" << "txtM88Dir" << 0 << 2
                             << QStringList{"cmdM88Dir", "cmdM88SaveDir", "cmdM88Op", "chkM88CfgChk", "chkM88AllScr"}
                             << QStringList{};
        QTest::newRow("PC88Win") << "chkPC88WinUse" << "fraPC88WinUse" << "txtPC88WinDir" << 0 << 3
                                 << QStringList{"cmdPC88WinDir", "cmdPC8Op", "chkPc8CfgChk"}
                                 << QStringList{"chkPc8AllScr"};
        QTest::newRow("X88000") << "chkX88kUse" << "fraX88kUse" << "txtX88kDir" << 0 << 4
                                << QStringList{"cmdX88kDir", "cmdX88Op", "chkX88CfgChk", "chkX88AllScr"}
                                << QStringList{};
        QTest::newRow("QUASI88") << "chkQUASI88Use" << "fraQUASI88Use" << "txtQUASI88Dir" << 0 << 5
                                 << QStringList{"cmdQUASI88Dir", "cmdQUASI88SaveDir", "cmdQ88Op", "chkQ88CompatRomUse",
                                                "chkQ88CfgChk", "chkQ88AllScr"}
                                 << QStringList{};
        QTest::newRow("j80") << "chkJ80Use" << "fraJ80Use" << "txtJ80Dir" << 0 << 6
                             << QStringList{"cmdJ80Dir", "cmdJ80File", "cmdJ80Op"}
                             << QStringList{"chkJ80CfgChk", "chkJ80AllScr"};
        QTest::newRow("XM7 for DOS") << "chkXm7DosUse" << "fraXm7DosUse" << "txtXm7DosDir" << 1 << 1
                                     << QStringList{"cmdXm7DosDir"}
                                     << QStringList{"cmdXm7DosSaveDir", "txtXm7DosSaveDir", "cmdXm7DosOp", "txtXm7DosOp"};
        QTest::newRow("XM7 for Win32") << "chkXm7WinUse" << "fraXm7WinUse" << "txtXm7WinDir" << 1 << 2
                                       << QStringList{"cmdXm7WinDir", "cmdXm7WinOp", "chkXm7WinCfgChk", "chkXm7WinAllScr"}
                                       << QStringList{"cmdXm7WinSaveDir", "txtXm7WinSaveDir"};
        QTest::newRow("EM7") << "chkEm7WinUse" << "fraEm7WinUse" << "txtEm7WinDir" << 1 << 3
                             << QStringList{"cmdEm7WinDir", "cmdEm7WinOp", "chkEm7WinCfgChk"}
                             << QStringList{"chkEm7WinAllScr"};
        QTest::newRow("X1R") << "chkX1rUse" << "fraX1rUse" << "txtX1rDir" << 2 << 1
                             << QStringList{"cmdX1rDir", "cmdX1rOp"} << QStringList{};
        QTest::newRow("X millennium") << "chkXmilUse" << "fraXmilUse" << "txtXmilDir" << 2 << 2
                                      << QStringList{"cmdXmilDir", "cmdXmilTDir", "cmdXmilOp", "chkXmilCfgChk",
                                                     "chkXmilAllScr"}
                                      << QStringList{"cmdXmilSaveDir", "txtXmilSaveDir", "chkXmilTUse"};
        QTest::newRow("X1EMU") << "chkX1emuUse" << "fraX1emuUse" << "txtX1emuDir" << 2 << 3
                               << QStringList{"cmdX1emuDir", "cmdX1emuOp"} << QStringList{};
        QTest::newRow("WinX1") << "chkWinX1Use" << "fraWinX1Use" << "txtWinX1Dir" << 2 << 4
                               << QStringList{"cmdWinX1Dir", "cmdWinX1Op", "chkWinX1CfgChk", "chkWinX1AllScr"}
                               << QStringList{"cmdWinX1SaveDir", "txtWinX1SaveDir"};
    }
    // Traces one switch from off to on and back. The default emulator is chosen by the first tick
    // and is not taken back by unticking.
    void useSwitchEnablesItsGroupAndPicksTheDefault()
    {
        QFETCH(QString, use);
        QFETCH(QString, frame);
        QFETCH(QString, box);
        QFETCH(int, family);
        QFETCH(int, item);
        QFETCH(QStringList, followers);
        QFETCH(QStringList, neverEnabled);
        frmCfg* d = open();

        // A fresh configuration uses no emulator, so the frame, its box and all followers start
        // disabled and every family shows item 0.
        QVERIFY(!enabled(frame));
        QVERIFY(!enabled(box));
        for (const QString& name : followers)
            QVERIFY2(!enabled(name), qPrintable(name));
        QCOMPARE(defEmu(family)->currentIndex(), 0);

        // Ticking makes this the first emulator used in its family, which is what sets the default
        // combo box.
        tick(d, use);
        QVERIFY(enabled(frame));
        QVERIFY(enabled(box));
        // An enabled directory box is also repainted with a white base, not just made editable.
        QCOMPARE(ctl<QLineEdit>(d, box)->palette().color(QPalette::Base), QColor(Qt::white));
        for (const QString& name : followers)
            QVERIFY2(enabled(name), qPrintable(name));
        for (const QString& name : neverEnabled)
            QVERIFY2(!enabled(name), qPrintable(name));
        // For example, the M88 row expects index 2 here, the item its data row gives.
        QCOMPARE(defEmu(family)->currentIndex(), item);

        // Switched off it stays the family's default emulator.
        tick(d, use, false);
        QVERIFY(!enabled(frame));
        QVERIFY(!enabled(box));
        for (const QString& name : followers)
            QVERIFY2(!enabled(name), qPrintable(name));
        // Unticking does not reset the combo box to item 0.
        QCOMPARE(defEmu(family)->currentIndex(), item);
        // The other families' choices are untouched.
        for (int f = 0; f < 3; ++f)
            if (f != family)
                QCOMPARE(defEmu(f)->currentIndex(), 0);
    }

    // Every check box of the groups has a byte of its own: loaded, a byte
    // ticks its box alone; stored, each box writes its byte. (The T-Tune and
    // ika builds are there, so their switches keep what the file says.)
    void everyGroupCheckBoxShowsAndStoresItsOwnByte()
    {
        // Both optional builds exist so their switches are enabled and can show what Cfg says
        // instead of being cleared when the dialog checks their directories.
        file(QStringLiteral("tune/Xmillennium.exe"));
        file(QStringLiteral("winx1/WinX1_ika.exe"));
        // Every group check box from the tables of all families, gathered as pointers so they can
        // be compared by identity below.
        std::vector<const cfgui::GroupCheck*> checks;
        for (const cfgui::EmuGroup& g : cfgui::EmuGroups())
            for (const cfgui::GroupCheck& c : g.checks)
                checks.push_back(&c);
        QVERIFY(!checks.empty());
        // Each box must have a field pointer, and no two boxes may point at the same byte of
        // CfgRec, otherwise the one-box-per-byte checks below could not tell them apart.
        for (const cfgui::GroupCheck* c : checks) {
            QVERIFY2(c->field, c->name);
            for (const cfgui::GroupCheck* other : checks)
                QVERIFY2(other == c || other->field != c->field,
                         qPrintable(QStringLiteral("%1 and %2 show one byte").arg(c->name, other->name)));
        }
        // Rebuilds the configuration from defaults, points the T-Tune and WinX1 directories at the
        // scratch builds, and, if asked, sets exactly one box's byte to 1 through its
        // pointer-to-member.
        const auto prepare = [this](const cfgui::GroupCheck* on) {
            InitCfg();
            SetDirectories();
            Cfg.XmilTDir.set(env->scratch.win(QStringLiteral("tune")));
            Cfg.WinX1Dir.set(env->scratch.win(QStringLiteral("winx1")));
            if (on)
                Cfg.*on->field = 1;
        };
        for (const cfgui::GroupCheck* c : checks) {
            // With only c's byte set, open() replaces the previous dialog, and every box must show
            // ticked exactly when it is c.
            prepare(c);
            frmCfg* d = open();
            for (const cfgui::GroupCheck* box : checks)
                QVERIFY2(ticked(d, QString::fromLatin1(box->name)) == (box == c),
                         qPrintable(QStringLiteral("%1 set alone: %2 shows %3")
                                        .arg(c->name, box->name)
                                        .arg(ticked(d, QString::fromLatin1(box->name)))));
            // Stored back from the box alone: untick it where it can be.
            prepare(nullptr);
            // The expected result of storing: the same preparation with no byte set. It is taken
            // before prepare(c) restores c's byte, while the dialog opened on c stays open.
            const CfgRec cleared = Cfg;
            prepare(c);
            // Unticking in the dialog and applying must write 0 into c's byte and leave the whole
            // record equal to the cleared snapshot, so no other byte may change as a side effect
            // of this box.
            ctl<QCheckBox>(d, QString::fromLatin1(c->name))->setChecked(false);
            click(d, QStringLiteral("cmdApply"));
            QVERIFY2(Cfg.*c->field == 0, c->name);
            QVERIFY2(Cfg == cleared, qPrintable(QStringLiteral("storing %1 changed another byte").arg(c->name)));
        }
    }

    // With every use switch on and every file in place that a switch of the
    // pages waits for, what is still disabled is what AlwaysDisabled lists.
    void alwaysDisabledListsWhatNothingEnables()
    {
        // Both optional builds and the PAN disk exist, so every switch that waits for a file can
        // be enabled once its box names it.
        file(QStringLiteral("tune/Xmillennium.exe"));
        file(QStringLiteral("winx1/WinX1_ika.exe"));
        const QString pan = file(QStringLiteral("pan/FMPAN.D88"));
        frmCfg* d = open();
        // Typed after open() so the dialog's path watchers see the change and enable the T-Tune,
        // ika and FMPAN switches.
        setText(d, QStringLiteral("txtXmilTDir"), env->scratch.win(QStringLiteral("tune")));
        setText(d, QStringLiteral("txtWinX1Dir"), env->scratch.win(QStringLiteral("winx1")));
        setText(d, QStringLiteral("txtFmPanFile"), pan);
        // Every family switch ticked; after this the only disabled controls should be those
        // nothing in the dialog can enable.
        for (const cfgui::EmuGroup& g : cfgui::EmuGroups())
            tick(d, QString::fromLatin1(g.use));
        // Collects the named disabled widgets on all three hardware pages; widgets without an
        // object name are skipped since AlwaysDisabled lists names.
        QStringList disabled;
        for (int page = 0; page < 3; ++page)
            for (QWidget* w : ctl<QWidget>(d, QStringLiteral("fraHardWare(%1)").arg(page))->findChildren<QWidget*>())
                if (!w->objectName().isEmpty() && !w->isEnabled())
                    disabled << w->objectName();
        QStringList listed;
        for (const char* name : cfgui::AlwaysDisabled())
            listed << QString::fromLatin1(name);
        // Compared both ways, so the list fails both when a new control is left disabled and when
        // a listed one has become enabled.
        QStringList unlisted, enabledAfterAll;
        for (const QString& name : disabled)
            if (!listed.contains(name))
                unlisted << name;
        for (const QString& name : listed)
            if (!disabled.contains(name))
                enabledAfterAll << name;
        QVERIFY2(unlisted.isEmpty(), qPrintable(QStringLiteral("disabled but not listed: ") + unlisted.join(u' ')));
        QVERIFY2(enabledAfterAll.isEmpty(),
                 qPrintable(QStringLiteral("listed but enabled: ") + enabledAfterAll.join(u' ')));
    }

    // Only the first switch used in a family picks its default: M88 then QUASI88 keeps M88, and
    // XM7 for Win32 then EM7 keeps XM7 for Win32.
    void laterSwitchKeepsTheChosenDefault()
    {
        frmCfg* d = open();
        tick(d, QStringLiteral("chkM88Use"));
        tick(d, QStringLiteral("chkQUASI88Use"));
        QCOMPARE(defEmu(0)->currentText(), QStringLiteral("M88"));
        tick(d, QStringLiteral("chkXm7WinUse"));
        tick(d, QStringLiteral("chkEm7WinUse"));
        QCOMPARE(defEmu(1)->currentText(), QStringLiteral("XM7 for Win32"));
    }

    // The stored number is shown as it is when it fits the list (5 stays 5), 0 stays 0 even with
    // M88 in use, and 9, past the list, falls back to 0.
    void storedDefaultEmulatorWinsOverTheSwitches_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("QUASI88 stored, M88 used") << 5 << 5;
        QTest::newRow("none stored, M88 used") << 0 << 0;
        QTest::newRow("number beyond the list") << 9 << 0;
    }
    // M88Use is set before open(), so the test checks that loading a configuration does not apply
    // the first-tick default choice.
    void storedDefaultEmulatorWinsOverTheSwitches()
    {
        QFETCH(int, stored);
        QFETCH(int, shown);
        Cfg.M88Use = 1;
        Cfg.DefEmuOpt88.DefEmuRun = u8(stored);
        open();
        QCOMPARE(defEmu(0)->currentIndex(), shown);
    }

    // The same default-option and parallel switches exist on all three pages; each page's row must
    // drive the copies on the other two.
    void defaultOptionAndParAreOneSettingOnAllPages_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("PC-8x01") << 0;
        QTest::newRow("FM-7") << 1;
        QTest::newRow("X1") << 2;
    }
    void defaultOptionAndParAreOneSettingOnAllPages()
    {
        QFETCH(int, page);
        const QString pan = file(QStringLiteral("pan/FMPAN.D88"));
        frmCfg* d = open();
        // True only when the box with this base name shows the same state on pages 0, 1 and 2.
        const auto all = [d](const char* base, bool on) {
            for (int i = 0; i < 3; ++i)
                if (ticked(d, QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(i)) != on)
                    return false;
            return true;
        };

        tick(d, QStringLiteral("chkDefOpt(%1)").arg(page));
        QVERIFY(all("chkDefOpt", true));
        tick(d, QStringLiteral("chkDefOpt(%1)").arg(page), false);
        QVERIFY(all("chkDefOpt", false));

        // The PAN file is named first, since without it the FMPAN switch stays disabled (see
        // fmPanWithoutItsFileCannotBeTicked).
        setText(d, QStringLiteral("txtFmPanFile"), pan);
        tick(d, QStringLiteral("chkFmPanUse"));
        QVERIFY(ticked(d, QStringLiteral("chkFmPanUse")));
        // Parallel and FMPAN exclude each other: ticking the parallel switch on any page ticks it
        // on all pages and clears FMPAN, and ticking FMPAN again clears it on all pages.
        tick(d, QStringLiteral("chkParUse(%1)").arg(page));
        QVERIFY(all("chkParUse", true));
        QVERIFY(!ticked(d, QStringLiteral("chkFmPanUse")));

        tick(d, QStringLiteral("chkFmPanUse"));
        QVERIFY(ticked(d, QStringLiteral("chkFmPanUse")));
        QVERIFY(all("chkParUse", false));
    }

    // Each entry is "kind:name": file creates a file, dir a directory, none creates nothing, all
    // under pan/. Only a file named FMPAN.D88, in either case, makes the switch usable.
    void fmPanSwitchFollowsItsFile_data()
    {
        QTest::addColumn<QString>("entry"); // what the box names
        QTest::addColumn<bool>("usable");
        QTest::newRow("FMPAN.D88") << "file:FMPAN.D88" << true;
        QTest::newRow("fmpan.d88 in lower case") << "file:fmpan.d88" << true;
        QTest::newRow("another disk") << "file:GAME.D88" << false;
        QTest::newRow("directory named FMPAN.D88") << "dir:FMPAN.D88" << false;
        QTest::newRow("missing file") << "none:FMPAN.D88" << false;
        QTest::newRow("empty box") << "" << false;
    }
    void fmPanSwitchFollowsItsFile()
    {
        QFETCH(QString, entry);
        QFETCH(bool, usable);
        // A valid PAN disk elsewhere, so the switch can be ticked before the box is changed to the
        // row's path.
        const QString good = file(QStringLiteral("ok/FMPAN.D88"));
        QString path;
        // The empty row leaves path empty; otherwise the path is built even for none, so the box
        // names a place that does not exist.
        if (!entry.isEmpty()) {
            const QString kind = entry.section(u':', 0, 0);
            const QString rel = QStringLiteral("pan/") + entry.section(u':', 1);
            if (kind == u"file")
                file(rel);
            else if (kind == u"dir")
                dir(rel);
            path = env->scratch.win(rel);
        }
        frmCfg* d = open();
        auto* pan = ctl<QCheckBox>(d, QStringLiteral("chkFmPanUse"));
        setText(d, QStringLiteral("txtFmPanFile"), good);
        tick(d, QStringLiteral("chkFmPanUse"));
        QVERIFY(pan->isChecked());

        // Every change of the box clears the switch.
        setText(d, QStringLiteral("txtFmPanFile"), path);
        QVERIFY(!pan->isChecked());
        // Enabled follows whether the new path names a usable PAN disk; only then can it be ticked
        // again.
        QCOMPARE(pan->isEnabled(), usable);
        if (usable) {
            tick(d, QStringLiteral("chkFmPanUse"));
            QVERIFY(pan->isChecked());
        }
    }

    // With no PAN file named, the FMPAN switch refuses a tick without any message box.
    void fmPanWithoutItsFileCannotBeTicked()
    {
        frmCfg* d = open();
        tick(d, QStringLiteral("chkParUse(1)"));
        tick(d, QStringLiteral("chkFmPanUse"));
        auto* pan = ctl<QCheckBox>(d, QStringLiteral("chkFmPanUse"));
        QVERIFY(!pan->isChecked());
        QVERIFY(!pan->isEnabled());
        // After the refused tick, the parallel switch that was ticked on page 1 is not shown
        // ticked on page 0 either.
        QVERIFY(!ticked(d, QStringLiteral("chkParUse(0)")));
        QVERIFY(env->ui.boxes.empty());
    }

    void ikaSwitchNeedsTheIkaBuild_data()
    {
        // Both rows store WinX1 and ika as used; whether the dialog keeps ika on depends only on
        // WinX1_ika.exe being in the directory.
        QTest::addColumn<bool>("ikaThere");
        QTest::newRow("WinX1_ika.exe present") << true;
        QTest::newRow("WinX1_ika.exe missing") << false;
    }
    void ikaSwitchNeedsTheIkaBuild()
    {
        QFETCH(bool, ikaThere);
        file(QStringLiteral("winx1/winx1.exe"));
        if (ikaThere)
            file(QStringLiteral("winx1/WinX1_ika.exe"));
        Cfg.WinX1Use = 1;
        Cfg.WinX1IkaUse = 1;
        Cfg.WinX1Dir.set(env->scratch.win(QStringLiteral("winx1")));
        frmCfg* d = open();
        auto* ika = ctl<QCheckBox>(d, QStringLiteral("chkWinX1IkaUse"));
        // Loaded with no ika build, the switch is shown both unticked and disabled, although Cfg
        // said 1.
        QCOMPARE(ika->isChecked(), ikaThere);
        QCOMPARE(ika->isEnabled(), ikaThere);

        // Any change of the WinX1 directory clears it, even to the same place.
        setText(d, QStringLiteral("txtWinX1Dir"), env->scratch.win(QStringLiteral("winx1")) + u' ');
        QVERIFY(!ika->isChecked());
        QCOMPARE(ika->isEnabled(), ikaThere);
    }

    // Without a configured WinX1 directory the ika switch starts enabled, since nothing has been
    // checked; ticking it makes the dialog look, find no build, untick and disable it, and show no
    // message box.
    void ikaTickedWithoutItsBuildIsRefused()
    {
        frmCfg* d = open(); // the empty WinX1 directory has not been looked at yet
        tick(d, QStringLiteral("chkWinX1Use"));
        auto* ika = ctl<QCheckBox>(d, QStringLiteral("chkWinX1IkaUse"));
        QVERIFY(ika->isEnabled());
        tick(d, QStringLiteral("chkWinX1IkaUse"));
        QVERIFY(!ika->isChecked());
        QVERIFY(!ika->isEnabled());
        QVERIFY(env->ui.boxes.empty());
    }

    // The T-Tune switch needs a directory holding Xmillennium.exe: an empty box and a directory
    // without the program both leave it disabled.
    void tTuneSwitchNeedsTheTTuneBuild_data()
    {
        QTest::addColumn<QString>("tDir");
        QTest::addColumn<bool>("usable");
        QTest::newRow("empty T-Tune directory") << "" << false;
        QTest::newRow("directory without Xmillennium.exe") << "bare" << false;
        QTest::newRow("directory with Xmillennium.exe") << "tune" << true;
    }
    void tTuneSwitchNeedsTheTTuneBuild()
    {
        QFETCH(QString, tDir);
        QFETCH(bool, usable);
        dir(QStringLiteral("bare"));
        file(QStringLiteral("tune/Xmillennium.exe"));
        frmCfg* d = open();
        // The empty row sets an empty box instead of the scratch root, so "no directory" is
        // tested.
        setText(d, QStringLiteral("txtXmilTDir"), tDir.isEmpty() ? QString() : env->scratch.win(tDir));
        tick(d, QStringLiteral("chkXmilUse"));
        auto* tune = ctl<QCheckBox>(d, QStringLiteral("chkXmilTUse"));
        QCOMPARE(tune->isEnabled(), usable);
        if (usable) {
            tick(d, QStringLiteral("chkXmilTUse"));
            // Changing the T-Tune directory clears it.
            setText(d, QStringLiteral("txtXmilTDir"), env->scratch.win(tDir) + u'\\');
            QVERIFY(!tune->isChecked());
            QVERIFY(tune->isEnabled());
        }
        // Unticking X millennium disables the T-Tune switch in every row, whatever its directory.
        tick(d, QStringLiteral("chkXmilUse"), false);
        QVERIFY(!tune->isEnabled());
    }

    // offered is the one filter description the picker must show; picked is the path the scripted
    // picker returns, or empty for a cancelled pick; result is what the box must hold afterwards.
    // Program pickers keep the directory of the picked file, e.g. Z:\emu\m88\M88.EXE gives
    // Z:\emu\m88, while the FMPAN picker keeps the full path.
    void pickersFillTheirBox_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("result");
        const QString m88 = QStringLiteral("Z:\\emu\\m88\\M88.EXE");
        QTest::newRow("M88 program gives its directory")
            << "chkM88Use" << "cmdM88Dir" << "txtM88Dir" << "M88 (M88.EXE)" << m88 << "Z:\\emu\\m88";
        QTest::newRow("cancelled picker empties the box")
            << "chkM88Use" << "cmdM88Dir" << "txtM88Dir" << "M88 (M88.EXE)" << "" << "";
        QTest::newRow("T-Tune build")
            << "chkXmilUse" << "cmdXmilTDir" << "txtXmilTDir"
            << "X millennium and T-Tune/ika-Tune(Xmillennium.exe)" << "Z:\\t\\Xmillennium.exe" << "Z:\\t";
        QTest::newRow("j80 archive") << "chkJ80Use" << "cmdJ80Dir" << "txtJ80Dir" << "j80 (j80.jar)"
                                     << "Z:\\j\\j80.jar" << "Z:\\j";
        QTest::newRow("WinX1 program") << "chkWinX1Use" << "cmdWinX1Dir" << "txtWinX1Dir" << "WinX1 (winx1.exe)"
                                       << "Z:\\w\\winx1.exe" << "Z:\\w";
        QTest::newRow("FMPAN.D88 gives the full path") << "" << "cmdFmPanFile" << "txtFmPanFile"
                                                       << "PAN Set for PC8801 (FMPAN.D88)" << "Z:\\p\\FMPAN.D88"
                                                       << "Z:\\p\\FMPAN.D88";
    }
    void pickersFillTheirBox()
    {
        QFETCH(QString, use);
        QFETCH(QString, button);
        QFETCH(QString, box);
        QFETCH(QString, offered);
        QFETCH(QString, picked);
        QFETCH(QString, result);
        frmCfg* d = open();
        if (!use.isEmpty())
            tick(d, use);
        // A text that no row expects, so every row proves the box was overwritten, a cancelled
        // pick included.
        setText(d, box, QStringLiteral("Z:\\before"));
        // The scripted picker answers from pickResults; nullopt stands for the user cancelling.
        if (picked.isEmpty())
            env->ui.pickResults.push_back(std::nullopt);
        else
            env->ui.pickResults.push_back(picked);
        click(d, button);

        // Exactly one picker opened, offering exactly one filter.
        QCOMPARE(env->ui.picks.size(), size_t(1));
        QCOMPARE(env->ui.picks[0].filters.size(), size_t(1));
        QCOMPARE(env->ui.picks[0].filters[0].description, offered);
        QCOMPARE(ctl<QLineEdit>(d, box)->text(), result);
    }

    // A family directory's button, and every save directory's that its use
    // switch enables.
    void directoryButtonOpensTheBrowserAtTheBox_data()
    {
        // The rows come from the tables: every save-directory row whose button is among its
        // switch's followers, plus the FM-7 image directory, which needs no switch.
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::newRow("FM-7 image directory") << "" << "cmdImageDir(1)" << "txtImageDir(1)";
        for (const cfgui::EmuGroup& g : cfgui::EmuGroups())
            for (const cfgui::GroupRow& row : g.rows)
                if (row.holds == cfgui::RowBox::SaveDir && cfgui::UseFollowers(g).contains(QLatin1String(row.button)))
                    QTest::newRow(row.box) << QString::fromLatin1(g.use) << QString::fromLatin1(row.button)
                                           << QString::fromLatin1(row.box);
    }
    // The browser must open on the path already in the box, and the directory chosen in it must
    // come back into the same box.
    void directoryButtonOpensTheBrowserAtTheBox()
    {
        QFETCH(QString, use);
        QFETCH(QString, button);
        QFETCH(QString, box);
        // Two distinct existing directories, so the test can tell the starting path from the
        // chosen one.
        const QString start = dir(QStringLiteral("images/pc88"));
        const QString chosen = dir(QStringLiteral("images/fm7"));
        frmCfg* d = open();
        if (!use.isEmpty())
            tick(d, use);
        setText(d, box, start);
        QString shownAt;
        bool seen = false;
        // Handles the modal browser when it appears: records the path it shows, types the chosen
        // directory and confirms with OK. seen tells whether the handler ran at all.
        whenModal<frmDirSansyo>(
            [&](frmDirSansyo* b) {
                shownAt = ctl<QLineEdit>(b, QStringLiteral("txtSansyoDir"))->text();
                setText(b, QStringLiteral("txtSansyoDir"), chosen);
                click(b, QStringLiteral("cmdOK"));
            },
            &seen);
        click(d, button);
        QVERIFY(seen);
        QCOMPARE(shownAt, start);
        QCOMPARE(ctl<QLineEdit>(d, box)->text(), chosen);
    }

    // Help pressed inside the browser must ask for help once, with the browser as owner and
    // context 0, not the settings dialog's topic.
    void browsersHelpButtonAsksForTheBrowsersTopic()
    {
        std::vector<std::pair<QString, int>> asked;
        // Records each help request's owner by object name, or an empty name for no owner.
        SettingsHooks.showHelp = [&](QWidget* owner, int context) {
            asked.push_back({owner ? owner->objectName() : QString(), context});
        };
        frmCfg* d = open();
        bool seen = false;
        whenModal<frmDirSansyo>([&](frmDirSansyo* b) { click(b, QStringLiteral("cmdHelpContext")); }, &seen);
        click(d, QStringLiteral("cmdImageDir(1)"));
        QVERIFY(seen);
        const std::vector<std::pair<QString, int>> browserTopic{{QStringLiteral("frmDirSansyo"), 0}};
        QCOMPARE(asked, browserTopic);
    }

    // The emulator number is ten times the family plus the item from the first table: M88 is
    // family 0, item 2, giving 2; X millennium is family 2, item 2, giving 22. XM7 for DOS is
    // missing because its option button is never enabled.
    void optionButtonsOpenTheDefaultRecordsDialog_data()
    {
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("emuNo");
        QTest::newRow("P88SR") << "chkP88srUse" << "cmdP88srOp" << 1;
        QTest::newRow("M88") << "chkM88Use" << "cmdM88Op" << 2;
        QTest::newRow("PC88Win") << "chkPC88WinUse" << "cmdPC8Op" << 3;
        QTest::newRow("X88000") << "chkX88kUse" << "cmdX88Op" << 4;
        QTest::newRow("QUASI88") << "chkQUASI88Use" << "cmdQ88Op" << 5;
        QTest::newRow("j80") << "chkJ80Use" << "cmdJ80Op" << 6;
        QTest::newRow("XM7 for Win32") << "chkXm7WinUse" << "cmdXm7WinOp" << 12;
        QTest::newRow("EM7") << "chkEm7WinUse" << "cmdEm7WinOp" << 13;
        QTest::newRow("X1R") << "chkX1rUse" << "cmdX1rOp" << 21;
        QTest::newRow("X millennium") << "chkXmilUse" << "cmdXmilOp" << 22;
        QTest::newRow("X1EMU") << "chkX1emuUse" << "cmdX1emuOp" << 23;
        QTest::newRow("WinX1") << "chkWinX1Use" << "cmdWinX1Op" << 24;
    }
    // The hook records which default record the dialog asks to edit.
    void optionButtonsOpenTheDefaultRecordsDialog()
    {
        QFETCH(QString, use);
        QFETCH(QString, button);
        QFETCH(int, emuNo);
        std::vector<int> opened;
        SettingsHooks.openOptionDialog = [&](int n, QWidget*, const OptionPreview&) { opened.push_back(n); };
        frmCfg* d = open();
        // The click while the switch is off must not reach the hook.
        click(d, button); // disabled while the emulator is not used
        QVERIFY(opened.empty());
        tick(d, use);
        click(d, button);
        QCOMPARE(opened, std::vector<int>{emuNo});
    }

    // The hook stands in for the option dialog by changing one switch of the default record; the
    // preview box must then be rebuilt from the changed record by MakeP88srCfg.
    void p88srPreviewFollowsTheDefaultRecord()
    {
        SettingsHooks.openOptionDialog = [](int, QWidget*, const OptionPreview&) { Cfg.DefEmuOpt88.P88srSw[4] = 1; };
        frmCfg* d = open();
        auto* preview = ctl<QLineEdit>(d, QStringLiteral("txtP88srOp"));
        const QString before = preview->text();
        QCOMPARE(before, MakeP88srCfg(Cfg.DefEmuOpt88).text);
        tick(d, QStringLiteral("chkP88srUse"));
        click(d, QStringLiteral("cmdP88srOp"));
        QVERIFY(preview->text() != before);
        QCOMPARE(preview->text(), MakeP88srCfg(Cfg.DefEmuOpt88).text);
    }

    // The option dialogs edit Cfg directly, so Cancel must restore both the default record and the
    // j80 ROM file to what was saved before the dialog opened.
    void cancelDropsWhatTheOptionDialogsChanged()
    {
        // Saves the starting configuration, the state Cancel has to bring back.
        QVERIFY(SaveCfg());
        const EmuOpt88Rec stored = Cfg.DefEmuOpt88;
        SettingsHooks.openOptionDialog = [](int, QWidget*, const OptionPreview&) { Cfg.DefEmuOpt88.M88Val[0] = 77; };
        bool j80Rom = false;
        SettingsHooks.openJ80RomDialog = [&] {
            j80Rom = true;
            Cfg.J80RomsFile.set(QStringLiteral("Z:\\roms\\PC88.ROM"));
        };
        frmCfg* d = open();
        tick(d, QStringLiteral("chkM88Use"));
        tick(d, QStringLiteral("chkJ80Use"));
        click(d, QStringLiteral("cmdM88Op"));
        click(d, QStringLiteral("cmdJ80File"));
        QVERIFY(j80Rom);
        // Before Cancel the option dialog's change is visible in Cfg, so the check after Cancel
        // proves it was undone and not merely never written.
        QCOMPARE(int(Cfg.DefEmuOpt88.M88Val[0]), 77);
        click(d, QStringLiteral("cmdCancel"));
        QVERIFY(Cfg.DefEmuOpt88 == stored);
        QCOMPARE(Cfg.J80RomsFile.str(), QString());
    }

    void trimDirPath_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("runtime"); // which run-time path, "" for none
        QTest::addColumn<QString>("path");    // its value; "<app>" for the program directory
        QTest::newRow("trailing backslashes") << "txtImageDir(0)" << "D:\\GAMES\\\\" << "D:\\GAMES" << "ImagePath0"
                                              << "D:\\GAMES";
        QTest::newRow("blanks around") << "txtSnapDir(2)" << "  D:\\GAMES\\  " << "D:\\GAMES" << "SnapPath2"
                                       << "D:\\GAMES";
        QTest::newRow("drive root") << "txtPatSaveDir(1)" << "C:\\" << "C:" << "PatSavePath1" << "C:";
        QTest::newRow("blank box") << "txtManDir(0)" << "   " << "   " << "ManPath0" << "<app>";
        QTest::newRow("backslashes only") << "txtImageDir(2)" << "\\\\" << "" << "ImagePath2" << "";
        QTest::newRow("save directory") << "txtP88SaveDir" << " D:\\SAVE\\ " << "D:\\SAVE" << "P88SavePath"
                                        << "D:\\SAVE";
        QTest::newRow("QUASI88 save directory, blank")
            << "txtQUASI88SaveDir" << "" << "" << "QUASI88SavePath" << "<app>";
        QTest::newRow("WinX1 save directory as loaded")
            << "txtWinX1SaveDir" << "D:\\WX1\\" << "D:\\WX1" << "WinX1SavePath" << "D:\\WX1";
        QTest::newRow("program directory") << "txtM88Dir" << "D:\\EMU\\" << "D:\\EMU" << "" << "";
        QTest::newRow("program directory ending in a blank")
            << "txtM88Dir" << "D:\\EMU\\ " << "D:\\EMU\\ " << "" << "";
        QTest::newRow("program directory keeps a leading blank")
            << "txtX1rDir" << " D:\\X1R\\\\" << " D:\\X1R" << "" << "";
        QTest::newRow("T-Tune directory") << "txtXmilTDir" << "D:\\T\\" << "D:\\T" << "" << "";
        QTest::newRow("FMPAN.D88 left as typed")
            << "txtFmPanFile" << " D:\\PAN\\FMPAN.D88 " << " D:\\PAN\\FMPAN.D88 " << "" << "";
    }
    void trimDirPath()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, runtime);
        QFETCH(QString, path);
        // Maps each runtime column to the global it names, so rows can say which global to check.
        const std::map<QString, QString*> paths = {
            {"ImagePath0", &ImagePath[0]},   {"ImagePath2", &ImagePath[2]},       {"SnapPath2", &SnapPath[2]},
            {"PatSavePath1", &PatSavePath[1]}, {"ManPath0", &ManPath[0]},          {"P88SavePath", &P88SavePath},
            {"QUASI88SavePath", &QUASI88SavePath}, {"WinX1SavePath", &WinX1SavePath},
        };
        frmCfg* d = open();
        setText(d, box, typed);
        // Filled with a marker first, so the check below proves TrimDirPath wrote the global.
        if (!runtime.isEmpty())
            *paths.at(runtime) = QStringLiteral("stale");
        // Each row is valid input, so the trim succeeds and shows no message box.
        QVERIFY(d->TrimDirPath());
        QCOMPARE(ctl<QLineEdit>(d, box)->text(), kept);
        if (!runtime.isEmpty())
            QCOMPARE(*paths.at(runtime), path == u"<app>" ? AppPath : path);
        QVERIFY(env->ui.boxes.empty());
    }

    // Changing the T-Tune box clears its switch (see tTuneSwitchNeedsTheTTuneBuild), yet the trim
    // on Apply removes the trailing backslash without clearing it: the switch is stored as 1 with
    // the trimmed directory.
    void trimmingTheTTuneDirectoryKeepsItsSwitch()
    {
        file(QStringLiteral("xmil/Xmillennium.exe"));
        file(QStringLiteral("tune/Xmillennium.exe"));
        frmCfg* d = open();
        tick(d, QStringLiteral("chkXmilUse"));
        setText(d, QStringLiteral("txtXmilDir"), env->scratch.win(QStringLiteral("xmil")));
        setText(d, QStringLiteral("txtXmilTDir"), env->scratch.win(QStringLiteral("tune")) + u'\\');
        tick(d, QStringLiteral("chkXmilTUse"));
        click(d, QStringLiteral("cmdApply"));
        // Apply shows exactly one message, the one announcing the save, and no error.
        QCOMPARE(env->ui.texts(), QStringList{QStringLiteral("設定を保存しました")});
        QCOMPARE(Cfg.XmilTDir.str(), env->scratch.win(QStringLiteral("tune")));
        QCOMPARE(int(Cfg.XmilTUse), 1);
    }

    // Only Ctrl+Tab advances the page, wrapping from X1 (2) to PC-8x01 (0); with Shift or without
    // Ctrl the page stays.
    void ctrlTabGoesToTheNextPage_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        QTest::newRow("PC-8x01 to FM-7") << 0 << int(Qt::ControlModifier) << 1;
        QTest::newRow("X1 wraps to PC-8x01") << 2 << int(Qt::ControlModifier) << 0;
        QTest::newRow("Ctrl+Shift+Tab does nothing") << 1 << int(Qt::ControlModifier | Qt::ShiftModifier) << 1;
        QTest::newRow("Tab alone does nothing") << 1 << int(Qt::NoModifier) << 1;
    }
    void ctrlTabGoesToTheNextPage()
    {
        QFETCH(int, from);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        // CurHardWare is set before open(), so the dialog starts on that page.
        CurHardWare = u8(from);
        frmCfg* d = open();
        auto* tabs = ctl<QTabBar>(d, QStringLiteral("tbsHardWare"));
        QCOMPARE(tabs->currentIndex(), from);
        // The key is sent to a line edit on the starting page, where focus would be when the user
        // presses it.
        QLineEdit* focus = ctl<QLineEdit>(d, QStringLiteral("txtImageDir(%1)").arg(from));
        QTest::keyClick(focus, Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(tabs->currentIndex(), to);
        // Exactly one hardware frame is visible, the one for the current tab.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(ctl<QWidget>(d, QStringLiteral("fraHardWare(%1)").arg(i))->isVisibleTo(d), i == to);
    }

    void helpButtonAsksForTheDialogsTopic()
    {
        std::vector<int> contexts;
        // The settings dialog itself is the owner, and the topic asked for is context 0.
        SettingsHooks.showHelp = [&](QWidget* owner, int context) {
            QCOMPARE(owner, static_cast<QWidget*>(dialog.get()));
            contexts.push_back(context);
        };
        click(open(), QStringLiteral("cmdHelpContext"));
        QCOMPARE(contexts, std::vector<int>{0});
    }
};

// Creates the application object and runs every private slot above as a test, with init and
// cleanup around each.
QTEST_MAIN(FrmCfgControlsTest)
#include "frmcfg_controls_test.moc"
