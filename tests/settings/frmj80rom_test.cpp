// frmJ80Rom: loading from Cfg, the browse buttons, the default load
// addresses, the checks of a store with their messages, and OK, "更新" and
// Cancel.
#include "settings/frmJ80Rom.h"
#include "settings/settingshooks.h"
#include "settings_testing.h"

#include "app/app_testing.h"
#include "mainwin/frmMain.h"

#include "store/cfg.h"
#include "store/dirs.h"
#include "store/filedlg.h"
#include "store/filekinds.h"
#include "store/variables.h"
#include "support/program_env.h"

#include <map>
#include <memory>

namespace {

// The seven path boxes, one for each row of the dialog. aFreshConfigurationOpensEmpty checks that
// each starts empty and is capped at 128 characters.
const QStringList kPathBoxes = {"txtJ80RomsFile", "txtJ80Rom4File", "txtJ80FontFile", "txtJ80DiskFile",
                                "txtJ80CrtFile",  "txtJ80KeyFile",  "txtJ80PenDir"};
// The CRT, KEY and PEN rows have no address box, so only four rows appear here.
const QStringList kAddressBoxes = {"txtJ80RomsAddress", "txtJ80Rom4Address", "txtJ80FontAddress", "txtJ80DiskAddress"};

} // namespace

// QtTest calls init before each test function and each data row, and cleanup after it. Each case
// therefore gets a fresh env, and its dialog is destroyed before that env is ended.
class FrmJ80RomTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramEnv> env;
    // Kept in a unique_ptr so that cleanup can destroy the dialog before EndSettingsTest runs.
    // open() replaces any earlier dialog.
    std::unique_ptr<frmJ80Rom> dialog;

    // An existing file in the scratch directory, by its Windows-form path.
    QString file(const QString& rel) const
    {
        // The content only has to make the file exist. The dialog's boxes take the Windows form of
        // the path, so that form is what gets returned.
        env->scratch.write(rel, "rom");
        return env->scratch.win(rel);
    }
    QString dir(const QString& rel) const
    {
        // The directory is created first, so that existence checks on the returned path succeed.
        env->scratch.mkdir(rel);
        return env->scratch.win(rel);
    }
    frmJ80Rom* open()
    {
        dialog = std::make_unique<frmJ80Rom>();
        dialog->show();
        // Cleared after show(), so the picks and message boxes that the tests count and compare
        // come only from their own actions.
        env->ui.clear();
        return dialog.get();
    }
    // Reads a box by object name from the dialog opened last.
    QString text(const QString& name) const { return ctl<QLineEdit>(dialog.get(), name)->text(); }
    // What the boxes would store when every row is valid.
    void fillValid(frmJ80Rom* d)
    {
        // Each address is set after its file, because setting a file box can rewrite its address.
        // ROM4 and DISK are left to their file names: N80_12.ROM gives 6000 and DISK.ROM empties
        // the DISK address, which is what the all-valid store expects.
        setText(d, QStringLiteral("txtJ80RomsFile"), file(QStringLiteral("j80/PC88.ROM")));
        setText(d, QStringLiteral("txtJ80RomsAddress"), QStringLiteral("16000"));
        setText(d, QStringLiteral("txtJ80Rom4File"), file(QStringLiteral("j80/N80_12.ROM")));
        setText(d, QStringLiteral("txtJ80FontFile"), file(QStringLiteral("j80/FONT.FON")));
        setText(d, QStringLiteral("txtJ80FontAddress"), QStringLiteral("0"));
        setText(d, QStringLiteral("txtJ80DiskFile"), file(QStringLiteral("j80/DISK.ROM")));
        setText(d, QStringLiteral("txtJ80CrtFile"), file(QStringLiteral("j80/CRT.DAT")));
        setText(d, QStringLiteral("txtJ80KeyFile"), file(QStringLiteral("j80/KEY.DAT")));
        setText(d, QStringLiteral("txtJ80PenDir"), dir(QStringLiteral("j80/pen")));
    }

private Q_SLOTS:
    // Runs once, before the first test function.
    void initTestCase() { InitTable(); }

    void init() { env = StartSettingsTest(); }

    void cleanup()
    {
        // The dialog goes first, so nothing it holds outlives the env that EndSettingsTest ends.
        dialog.reset();
        EndSettingsTest(env);
    }

    // --- loading ------------------------------------------------------------------

    void aFreshConfigurationOpensEmpty()
    {
        frmJ80Rom* d = open();
        QCOMPARE(d->windowTitle(), QStringLiteral("j80 ROM情報設定"));
        // With a fresh Cfg, all eleven boxes, paths and addresses alike, load empty.
        for (const QString& name : kPathBoxes + kAddressBoxes)
            QCOMPARE(text(name), QString());
        // Only the path boxes are checked for the 128-character cap.
        for (const QString& name : kPathBoxes)
            QCOMPARE(ctl<QLineEdit>(d, name)->maxLength(), 128);
    }

    void tabGoesRowByRowThenToTheButtons()
    {
        frmJ80Rom* d = open();
        QStringList order;
        QWidget* w = ctl<QPushButton>(d, QStringLiteral("cmdJ80RomsFile"));
        // The focus chain is circular, so the walk is bounded by the 22 expected names and also
        // stops if the chain ends.
        for (int i = 0; i < 22 && w; w = w->nextInFocusChain()) {
            // Only widgets reachable by Tab that have an object name and belong to this dialog are
            // counted.
            if (!(w->focusPolicy() & Qt::TabFocus) || w->objectName().isEmpty() || w->window() != d)
                continue;
            order << w->objectName();
            ++i;
        }
        // Each row goes browse button, path box, then address box where there is one. After the
        // rows come OK, Cancel, Apply and the help button.
        QCOMPARE(order, (QStringList{"cmdJ80RomsFile", "txtJ80RomsFile", "txtJ80RomsAddress", "cmdJ80Rom4File",
                                     "txtJ80Rom4File", "txtJ80Rom4Address", "cmdJ80FontFile", "txtJ80FontFile",
                                     "txtJ80FontAddress", "cmdJ80DiskFile", "txtJ80DiskFile", "txtJ80DiskAddress",
                                     "cmdJ80CrtFile", "txtJ80CrtFile", "cmdJ80KeyFile", "txtJ80KeyFile",
                                     "cmdJ80PenDir", "txtJ80PenDir", "cmdOK", "cmdCancel", "cmdApply",
                                     "cmdHelpContext"}));
    }

    void storedAddressesWinOverTheDefaults()
    {
        Cfg.J80RomsFile.set(file(QStringLiteral("j80/PC88.ROM")));
        Cfg.J80RomsAddress.set(QStringLiteral("1234"));
        Cfg.J80Rom4File.set(file(QStringLiteral("j80/n80_12.rom")));
        Cfg.J80DiskFile.set(file(QStringLiteral("j80/pc88.rom")));
        // This path names nothing, yet it is loaded as stored: loading checks no existence.
        Cfg.J80CrtFile.set(QStringLiteral("Z:\\gone\\CRT.DAT"));
        open();
        QCOMPARE(text(QStringLiteral("txtJ80RomsFile")), Cfg.J80RomsFile.str());
        QCOMPARE(text(QStringLiteral("txtJ80RomsAddress")), QStringLiteral("1234"));
        // n80_12.rom and pc88.rom would give defaults when browsed or typed, but loading leaves an
        // unstored address empty. Defaults come only from edits.
        QCOMPARE(text(QStringLiteral("txtJ80Rom4Address")), QString());
        QCOMPARE(text(QStringLiteral("txtJ80DiskAddress")), QString());
        QCOMPARE(text(QStringLiteral("txtJ80CrtFile")), QStringLiteral("Z:\\gone\\CRT.DAT"));
    }

    // --- browsing and the default addresses -------------------------------------------

    void browsingSetsTheDefaultAddress_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("picked"); // a file made in the scratch directory; "" cancels
        QTest::addColumn<QString>("shown");  // the address box afterwards
        const QString rom = QStringLiteral("txtJ80RomsAddress"), rom4 = QStringLiteral("txtJ80Rom4Address"),
                      font = QStringLiteral("txtJ80FontAddress"), disk = QStringLiteral("txtJ80DiskAddress");
        // Defaults follow the file name, ignoring case and directory. PC88.ROM gives 16000 for
        // ROMs, 8000 for ROM4 and 14000 for DISK, and the five N80 names give 6000 for ROM4.
        QTest::newRow("ROMs: pc88.rom") << "cmdJ80RomsFile" << rom << "a/pc88.rom" << "16000";
        QTest::newRow("ROMs: PC88.ROM elsewhere") << "cmdJ80RomsFile" << rom << "b/c/PC88.ROM" << "16000";
        QTest::newRow("ROM4: Pc88.Rom") << "cmdJ80Rom4File" << rom4 << "a/Pc88.Rom" << "8000";
        for (const char* name : {"8801-N80.ROM", "N_12.ROM", "n_14.rom", "N80_10.ROM", "n80_12.rom"})
            QTest::newRow(qPrintable(QStringLiteral("ROM4: ") + QLatin1String(name)))
                << "cmdJ80Rom4File" << rom4 << QStringLiteral("a/") + QLatin1String(name) << "6000";
        QTest::newRow("DISK: PC88.ROM") << "cmdJ80DiskFile" << disk << "a/PC88.ROM" << "14000";
        // The FONT row has no default, so any pick empties its address.
        QTest::newRow("FONT: PC88.ROM empties") << "cmdJ80FontFile" << font << "a/PC88.ROM" << "";
        QTest::newRow("ROMs: N80_10.ROM empties") << "cmdJ80RomsFile" << rom << "a/N80_10.ROM" << "";
        QTest::newRow("DISK: N80_12.ROM empties") << "cmdJ80DiskFile" << disk << "a/N80_12.ROM" << "";
        // The whole name must match. The .BAK suffix makes it a non-matching name, so the address
        // is emptied.
        QTest::newRow("ROM4: PC88.ROM.BAK empties") << "cmdJ80Rom4File" << rom4 << "a/PC88.ROM.BAK" << "";
        // A cancelled pick empties the path box, per the check of the box below, but leaves the
        // typed address alone.
        QTest::newRow("ROMs: cancelled, the address stays") << "cmdJ80RomsFile" << rom << "" << "ABCD";
    }
    void browsingSetsTheDefaultAddress()
    {
        QFETCH(QString, button);
        QFETCH(QString, address);
        QFETCH(QString, picked);
        QFETCH(QString, shown);
        // The surrounding blanks are stored on purpose: the picker must receive the trimmed
        // directory.
        Cfg.J80Dir.set(QStringLiteral(" Z:\\EMU\\J80 "));
        frmJ80Rom* d = open();
        // Each browse button fills the box of the same name, with cmd swapped for txt.
        const QString box = QString(button).replace(QStringLiteral("cmd"), QStringLiteral("txt"));
        // Seeds the box and its address so that the pick visibly replaces or keeps them.
        setText(d, box, QStringLiteral("Z:\\before\\X.ROM"));
        setText(d, address, QStringLiteral("ABCD"));
        // Queues one answer for the fake picker, with nullopt standing for Cancel. file() creates
        // the picked file first, since a default applies only to a file that exists.
        env->ui.pickResults.push_back(picked.isEmpty() ? std::nullopt : std::optional<QString>(file(picked)));

        click(d, button);

        // One click opens exactly one picker.
        QCOMPARE(env->ui.picks.size(), size_t(1));
        QCOMPARE(env->ui.picks[0].initialDir, QStringLiteral("Z:\\EMU\\J80"));
        QCOMPARE(text(box), picked.isEmpty() ? QString() : env->scratch.win(picked));
        QCOMPARE(text(address), shown);
        // Browsing changes only the boxes. Cfg changes on OK or Apply.
        QVERIFY(Cfg.J80RomsFile.str().isEmpty()); // nothing stored yet
    }

    void typingAPathThatNamesNoFileLeavesTheAddress()
    {
        frmJ80Rom* d = open();
        setText(d, QStringLiteral("txtJ80Rom4Address"), QStringLiteral("7777"));
        // keyClicks types one character at a time, and none of the partial texts names an existing
        // file, so the address is untouched throughout.
        QTest::keyClicks(ctl<QLineEdit>(d, QStringLiteral("txtJ80Rom4File")), QStringLiteral("Z:\\nowhere\\PC88.ROM"));
        QCOMPARE(text(QStringLiteral("txtJ80Rom4Address")), QStringLiteral("7777"));
        // Typing the name of an existing PC88.ROM sets it.
        ctl<QLineEdit>(d, QStringLiteral("txtJ80Rom4File"))->clear();
        // Once the typed text names an existing PC88.ROM, the ROM4 default of 8000 applies, just
        // as with browsing.
        QTest::keyClicks(ctl<QLineEdit>(d, QStringLiteral("txtJ80Rom4File")), file(QStringLiteral("x/PC88.ROM")));
        QCOMPARE(text(QStringLiteral("txtJ80Rom4Address")), QStringLiteral("8000"));
    }

    void browseButtonsOfferTheirFiles_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("result"); // what the box shows for a picked j80/pen/PEN.DAT
        const QString full = QStringLiteral("j80/pen/PEN.DAT");
        QTest::newRow("ROMs") << "cmdJ80RomsFile" << "j80 ROM File (*.ROM)" << full;
        QTest::newRow("ROM4") << "cmdJ80Rom4File" << "j80 ROM File (*.ROM)" << full;
        QTest::newRow("FONT") << "cmdJ80FontFile" << "j80 FONT File (*.FON)" << full;
        QTest::newRow("DISK") << "cmdJ80DiskFile" << "j80 ROM File (*.ROM)" << full;
        QTest::newRow("CRT") << "cmdJ80CrtFile" << "j80 CRT/KEY/PEN File (*.*)" << full;
        QTest::newRow("KEY") << "cmdJ80KeyFile" << "j80 CRT/KEY/PEN File (*.*)" << full;
        // For PEN the picker still picks a file, and the box receives that file's directory.
        QTest::newRow("PEN: the picked file's directory") << "cmdJ80PenDir" << "j80 CRT/KEY/PEN File (*.*)"
                                                          << "j80/pen";
    }
    void browseButtonsOfferTheirFiles()
    {
        QFETCH(QString, button);
        QFETCH(QString, filter);
        QFETCH(QString, result);
        frmJ80Rom* d = open();
        // The same answer is queued for every button, so only the filter and the resulting box
        // text differ between rows.
        env->ui.pickResults.push_back(file(QStringLiteral("j80/pen/PEN.DAT")));
        click(d, button);
        QCOMPARE(env->ui.picks.size(), size_t(1));
        // All seven buttons share this title and offer a single filter.
        QCOMPARE(env->ui.picks[0].title, QStringLiteral("ファイルを選択して下さい。"));
        QCOMPARE(env->ui.picks[0].filters.size(), size_t(1));
        QCOMPARE(env->ui.picks[0].filters[0].description, filter);
        // The box is again found by swapping cmd for txt in the button name.
        QCOMPARE(text(QString(button).replace(QStringLiteral("cmd"), QStringLiteral("txt"))), env->scratch.win(result));
    }

    // --- storing ------------------------------------------------------------------

    void storeChecksEveryRowFirst_data()
    {
        // Each row changes one thing in a dialog that would otherwise store.
        QTest::addColumn<QString>("box");
        // @ creates the file and uses its path. # uses the path without creating anything. Any
        // other value is set as typed.
        QTest::addColumn<QString>("value"); // "@rel": an existing file there; "#rel": a path that names nothing
        QTest::addColumn<QString>("message"); // "" when everything is stored
        // No box is changed, so fillValid's values must store.
        QTest::newRow("all valid") << "" << "" << "";
        // A box of blanks counts as empty.
        QTest::newRow("ROMs empty") << "txtJ80RomsFile" << "  " << "ROMsファイルは省略できません。";
        QTest::newRow("ROMs names nothing") << "txtJ80RomsFile" << "#j80/NONE.ROM" << "ROMsファイルが存在しません。";
        // This file does exist, in the scratch windows directory, yet it is still refused with the
        // does-not-exist message.
        QTest::newRow("ROMs in the Windows directory") << "txtJ80RomsFile" << "@windows/PC88.ROM"
                                                       << "ROMsファイルが存在しません。";
        // A UNC path is refused with the same message.
        QTest::newRow("ROMs on a network share") << "txtJ80RomsFile" << "\\\\server\\j80\\PC88.ROM"
                                                 << "ROMsファイルが存在しません。";
        // ROM4 may be empty, but a path that names nothing is still refused.
        QTest::newRow("ROM4 names nothing, ROMs valid") << "txtJ80Rom4File" << "#j80/NONE.ROM"
                                                        << "ROM4ファイルが存在しません。";
        QTest::newRow("FONT empty") << "txtJ80FontFile" << "" << "FONTファイルは省略できません。";
        QTest::newRow("FONT names nothing") << "txtJ80FontFile" << "#j80/NONE.FON" << "FONTファイルが存在しません。";
        QTest::newRow("DISK names nothing") << "txtJ80DiskFile" << "#j80/NONE.ROM" << "DISKファイルが存在しません。";
        QTest::newRow("CRT empty") << "txtJ80CrtFile" << "" << "CRTファイルは省略できません。";
        // A directory where a file is expected counts as missing.
        QTest::newRow("CRT is a directory") << "txtJ80CrtFile" << "#j80/pen" << "CRTファイルが存在しません。";
        QTest::newRow("KEY empty") << "txtJ80KeyFile" << "" << "KEYファイルは省略できません。";
        QTest::newRow("KEY names nothing") << "txtJ80KeyFile" << "#j80/NONE.DAT" << "KEYファイルが存在しません。";
        // PEN may be empty, but a directory that does not exist is refused.
        QTest::newRow("PEN names nothing") << "txtJ80PenDir" << "#j80/nopen" << "PENディレクトリが存在しません。";
        // Blanks inside an address are refused. Blanks around it are trimmed instead, as
        // whatIsStoredIsShown checks.
        QTest::newRow("ROMs address with a blank") << "txtJ80RomsAddress" << "16 000"
                                                   << "ROMsファイルの先頭アドレスに空白・TAB・改行は使えません。";
        QTest::newRow("ROM4 address with a TAB") << "txtJ80Rom4Address" << "60\t00"
                                                 << "ROM4ファイルの先頭アドレスに空白・TAB・改行は使えません。";
        QTest::newRow("DISK address with a line break") << "txtJ80DiskAddress" << "14\n000"
                                                        << "DISKファイルの先頭アドレスに空白・TAB・改行は使えません。";
    }
    void storeChecksEveryRowFirst()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        QFETCH(QString, message);
        // Made before open, so the #j80/pen row names a real directory.
        dir(QStringLiteral("j80/pen"));
        Cfg.J80RomsFile.set(QStringLiteral("Z:\\OLD\\ROMS.ROM"));
        Cfg.J80RomsAddress.set(QStringLiteral("1"));
        // The whole record is snapshotted after seeding the old ROMs values, so any partial store
        // would show up as a byte difference.
        const QByteArray before = RecordToBytes(Cfg);
        frmJ80Rom* d = open();
        fillValid(d);
        if (!box.isEmpty()) {
            QString v = value;
            // Decodes the value markers described in the value column.
            if (v.startsWith(u'@'))
                v = file(v.mid(1));
            else if (v.startsWith(u'#'))
                v = env->scratch.win(v.mid(1));
            setText(d, box, v);
        }

        // OK runs every check first, then stores and closes.
        click(d, QStringLiteral("cmdOK"));

        if (message.isEmpty()) {
            // A successful store shows no message at all.
            QCOMPARE(env->ui.texts(), QStringList{});
            QVERIFY(!d->isVisible());
            QCOMPARE(Cfg.J80RomsFile.str(), env->scratch.win(QStringLiteral("j80/PC88.ROM")));
            QCOMPARE(Cfg.J80RomsAddress.str(), QStringLiteral("16000"));
            QCOMPARE(Cfg.J80Rom4File.str(), env->scratch.win(QStringLiteral("j80/N80_12.ROM")));
            // This value was never typed: it is the default derived from the file N80_12.ROM.
            QCOMPARE(Cfg.J80Rom4Address.str(), QStringLiteral("6000"));
            QCOMPARE(Cfg.J80FontAddress.str(), QStringLiteral("0"));
            // DISK.ROM is no default name, so the DISK address was emptied and stored empty.
            QCOMPARE(Cfg.J80DiskAddress.str(), QString());
            QCOMPARE(Cfg.J80CrtFile.str(), env->scratch.win(QStringLiteral("j80/CRT.DAT")));
            QCOMPARE(Cfg.J80KeyFile.str(), env->scratch.win(QStringLiteral("j80/KEY.DAT")));
            QCOMPARE(Cfg.J80PenDir.str(), env->scratch.win(QStringLiteral("j80/pen")));
            return;
        }
        QCOMPARE(env->ui.texts(), QStringList{message});
        // Every refusal uses an exclamation box with only an OK button and this title.
        QCOMPARE(env->ui.boxes[0].icon(), int(plat::MB_ICONEXCLAMATION));
        QCOMPARE(env->ui.boxes[0].buttons(), int(plat::MB_OK));
        QCOMPARE(env->ui.boxes[0].title, QStringLiteral("TESSARO"));
        QVERIFY(d->isVisible());
        // Nothing is stored, not even the rows before the refused one.
        QCOMPARE(RecordToBytes(Cfg), before);
        // Cancel keeps that.
        click(d, QStringLiteral("cmdCancel"));
        QVERIFY(!d->isVisible());
        QCOMPARE(RecordToBytes(Cfg), before);
    }

    // The checks run in row order and stop at the first refusal, so each Apply reports one
    // message. With only CRT filled, ROMs fails first. Then FONT fails, since ROM4 is optional.
    // Then KEY fails, since DISK is optional and CRT is set.
    void theFirstRefusedRowIsTheOneReported()
    {
        frmJ80Rom* d = open();
        setText(d, QStringLiteral("txtJ80CrtFile"), file(QStringLiteral("j80/CRT.DAT")));
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(env->ui.texts(), QStringList{QStringLiteral("ROMsファイルは省略できません。")});
        setText(d, QStringLiteral("txtJ80RomsFile"), file(QStringLiteral("j80/R.ROM")));
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(env->ui.texts().last(), QStringLiteral("FONTファイルは省略できません。"));
        setText(d, QStringLiteral("txtJ80FontFile"), file(QStringLiteral("j80/F.FON")));
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(env->ui.texts().last(), QStringLiteral("KEYファイルは省略できません。"));
        // Three Applies give exactly three messages: none is repeated and none is added.
        QCOMPARE(env->ui.texts().size(), 3);
        QVERIFY(d->isVisible());
    }

    void whatIsStoredIsShown_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // in Cfg and in the box afterwards; "<file>" the valid path
        // Addresses are cut to eight characters: 123456789 becomes 12345678.
        QTest::newRow("nine characters are cut to eight") << "txtJ80RomsAddress" << "123456789" << "12345678";
        QTest::newRow("blanks around an address go") << "txtJ80FontAddress" << "  C000 " << "C000";
        // No hexadecimal check is made, so any characters without whitespace are stored.
        QTest::newRow("an address that is not hexadecimal stays") << "txtJ80DiskAddress" << "xyz!" << "xyz!";
        // The cut comes before the trim and the whitespace check. The first eight characters are
        // "1234567 ", which trims to 1234567. If the trim came first, the inner blank would be
        // refused.
        QTest::newRow("blanks after the eighth character are cut away") << "txtJ80Rom4Address" << "1234567  9"
                                                                         << "1234567";
        QTest::newRow("blanks around a path go") << "txtJ80KeyFile" << "  <file>  " << "<file>";
    }
    void whatIsStoredIsShown()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        frmJ80Rom* d = open();
        fillValid(d);
        const QString key = text(QStringLiteral("txtJ80KeyFile"));
        typed.replace(QStringLiteral("<file>"), key);
        stored.replace(QStringLiteral("<file>"), key);
        setText(d, box, typed);
        click(d, QStringLiteral("cmdApply"));
        QCOMPARE(env->ui.texts(), QStringList{});
        // After Apply the box shows the trimmed and cut value that was stored.
        QCOMPARE(text(box), stored);
        // Maps each box named in the data to the Cfg field it stores. at() throws for a box with
        // no entry.
        const std::map<QString, QString> fields = {
            {"txtJ80RomsAddress", Cfg.J80RomsAddress.str()}, {"txtJ80Rom4Address", Cfg.J80Rom4Address.str()},
            {"txtJ80FontAddress", Cfg.J80FontAddress.str()}, {"txtJ80DiskAddress", Cfg.J80DiskAddress.str()},
            {"txtJ80KeyFile", Cfg.J80KeyFile.str()},
        };
        QCOMPARE(fields.at(box), stored);
    }

    void anEmptyOptionalRowEmptiesItsAddress()
    {
        Cfg.J80Rom4File.set(QStringLiteral("Z:\\OLD\\ROM4.ROM"));
        Cfg.J80Rom4Address.set(QStringLiteral("8000"));
        frmJ80Rom* d = open();
        fillValid(d);
        // With the ROM4 path emptied, the 8000 typed next must not survive the store.
        setText(d, QStringLiteral("txtJ80Rom4File"), QString());
        setText(d, QStringLiteral("txtJ80Rom4Address"), QStringLiteral("8000"));
        // Blanks alone make the optional PEN directory empty.
        setText(d, QStringLiteral("txtJ80PenDir"), QStringLiteral("   "));
        click(d, QStringLiteral("cmdOK"));
        QCOMPARE(env->ui.texts(), QStringList{});
        QCOMPARE(Cfg.J80Rom4File.str(), QString());
        // An empty optional file stores an empty address, whatever the address box held.
        QCOMPARE(Cfg.J80Rom4Address.str(), QString());
        QCOMPARE(Cfg.J80PenDir.str(), QString());
        QCOMPARE(text(QStringLiteral("txtJ80Rom4File")), QString());
        QCOMPARE(text(QStringLiteral("txtJ80Rom4Address")), QString());
        QCOMPARE(text(QStringLiteral("txtJ80PenDir")), QString());
    }

    void applyStoresAndStaysOpenCancelKeepsIt()
    {
        frmJ80Rom* d = open();
        fillValid(d);
        click(d, QStringLiteral("cmdApply"));
        QVERIFY(d->isVisible());
        // Apply stores while the dialog stays open.
        const QByteArray first = RecordToBytes(Cfg);
        QCOMPARE(Cfg.J80FontFile.str(), env->scratch.win(QStringLiteral("j80/FONT.FON")));
        click(d, QStringLiteral("cmdApply"));
        // Applying the same boxes again changes no byte of the record.
        QCOMPARE(RecordToBytes(Cfg), first);
        // Later edits are not stored by Cancel; what Apply stored stays.
        setText(d, QStringLiteral("txtJ80RomsAddress"), QStringLiteral("9999"));
        click(d, QStringLiteral("cmdCancel"));
        QVERIFY(!d->isVisible());
        QCOMPARE(RecordToBytes(Cfg), first);
        QCOMPARE(env->ui.texts(), QStringList{});
        // Opened again, it shows what Cfg holds.
        d->show();
        // 16000 is what Apply stored. The 9999 typed before Cancel was dropped.
        QCOMPARE(text(QStringLiteral("txtJ80RomsAddress")), QStringLiteral("16000"));
    }

    void theSettingsDialogOpensIt()
    {
        // The program wires frmCfg's j80 button to this dialog over it.
        frmMain mainWindow;
        // Connects the windows' hooks, so that SettingsHooks.openJ80RomDialog reaches this dialog.
        ConnectWindows(mainWindow);
        // The guard empties all hooks on every exit. A failing QVERIFY returns early, and without
        // the guard the hooks would stay wired for later tests.
        struct Unwire {
            ~Unwire() { EmptyAllHooks(); }
        } unwire;
        Cfg.J80Use = 1;
        bool seen = false;
        // The callback fills the dialog and presses OK from inside the modal run. seen must be
        // true afterwards, proving that the callback ran.
        whenModal<frmJ80Rom>(
            [&](frmJ80Rom* j80) {
                QVERIFY(j80->isModal());
                fillValid(j80);
                click(j80, QStringLiteral("cmdOK"));
            },
            &seen);
        // Opens the dialog through the same hook that the settings dialog's j80 button uses.
        SettingsHooks.openJ80RomDialog();
        QVERIFY(seen);
        // A KEY file stored from fillValid shows that OK in the modal dialog stored into Cfg.
        QCOMPARE(Cfg.J80KeyFile.str(), env->scratch.win(QStringLiteral("j80/KEY.DAT")));
    }
};

// Supplies main(), which runs every private slot of FrmJ80RomTest in order.
QTEST_MAIN(FrmJ80RomTest)
#include "frmj80rom_test.moc"
