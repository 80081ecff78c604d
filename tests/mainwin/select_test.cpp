// The selection view: what the window shows for a selected title and without
// one, the screenshot search, and the save-slot labels with the P88SR slot
// choice that the launch reads.
#include "main_env.h"

#include "mainwin/frmMain_tables.h"
#include "store/scrpicture.h"

#include <QImage>
#include <QPlainTextEdit>

namespace {

// A title with every field the selection view reads.
struct Title {
    // Each field feeds one Lst setter in writeTitles; the defaults give a title "GAME" started
    // from GAME.D88, the name the save-state files of the slot tests are built on.
    QString title = QStringLiteral("GAME");
    QString startFile = QStringLiteral("GAME.D88");
    // An empty jitu is written as the start file, so the image file equals the start file unless a
    // test sets one.
    QString jitu;
    QString scr;
    QString man;
    QString genre, maker, col1, col2, sale, comment;
    // Archive and re-archive check flags: the detail rows show arc 1 with a ZIP, LZH or CAB image
    // as a compressed file, reArc 0, 1 and 2 as No, Yes and Check, and arc 2 as a direct image.
    u8 arc = 0, reArc = 0;
};

// The use flag of each emulator, by EmuNo.
u8* useFlag(int emuNo)
{
    // Maps an EmuNo to the Cfg byte marking that emulator in use; the numbers come in groups of
    // ten per family, 1 to 6, 11 to 13 and 21 to 24, which itemsOf relies on, and any other number
    // gives null.
    switch (emuNo) {
    case 1: return &Cfg.P88srUse;
    case 2: return &Cfg.M88Use;
    case 3: return &Cfg.PC88WinUse;
    case 4: return &Cfg.X88kUse;
    case 5: return &Cfg.QUASI88Use;
    case 6: return &Cfg.J80Use;
    case 11: return &Cfg.Xm7DosUse;
    case 12: return &Cfg.Xm7WinUse;
    case 13: return &Cfg.Em7WinUse;
    case 21: return &Cfg.X1rUse;
    case 22: return &Cfg.XmilUse;
    case 23: return &Cfg.X1emuUse;
    case 24: return &Cfg.WinX1Use;
    default: return nullptr;
    }
}

// Every EmuNo useFlag knows, thirteen in all; setUses clears each of them.
const QList<int> kAllEmulators = {1, 2, 3, 4, 5, 6, 11, 12, 13, 21, 22, 23, 24};

// Every use flag 0, then the listed ones `value`.
void setUses(const QList<int>& inUse, int value = 1)
{
    // Clearing first makes the listed set exact, whatever the config or earlier steps left on.
    for (int no : kAllEmulators)
        *useFlag(no) = 0;
    // The value need not be 1: rows that write 2 expect no run control enabled.
    for (int no : inUse)
        *useFlag(no) = u8(value);
}

// Exact RGB match on the label's text colour; redSlot treats a colour that is neither this nor
// black as a failure.
bool isRed(const ClickLabel* l) { return l->textColor().rgb() == qRgb(255, 0, 0); }
bool isBlack(const ClickLabel* l) { return l->textColor().rgb() == qRgb(0, 0, 0); }

} // namespace

// Registers Title so it can be a QTest data column in detailsShowTheTitle.
Q_DECLARE_METATYPE(Title)

class SelectTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainEnv> env;

    // The window started by startWith; valid only after env->start has run.
    frmMain& w() { return *env->win; }

    // Writes a family's list with the given titles.
    void writeTitles(u8 family, const std::vector<Title>& titles)
    {
        // InitLst opens the family's list; each record is then filled through the setters and
        // written with SetLst at the position GetLstMaxSeekPointer reports, one call per title in
        // vector order.
        QVERIFY(Lst.InitLst(family));
        for (const Title& t : titles) {
            Lst.SetTitle(t.title);
            Lst.SetStartFileName(t.startFile);
            Lst.SetJituFile(t.jitu.isEmpty() ? t.startFile : t.jitu);
            Lst.SetScrFile(t.scr);
            Lst.SetManFile(t.man);
            Lst.SetGenre(t.genre);
            Lst.SetMaker(t.maker);
            Lst.SetColumn1(t.col1);
            Lst.SetColumn2(t.col2);
            Lst.SetSaleDate(t.sale);
            Lst.SetComment(t.comment);
            Lst.SetArcCheckFlag(t.arc);
            Lst.SetReArcCheckFlag(t.reArc);
            QVERIFY(Lst.SetLst(Lst.GetLstMaxSeekPointer()));
        }
    }

    // The window started on `family` with the titles in its list; false
    // when that failed (the failure is reported).
    bool startWith(int family, const std::vector<Title>& titles, const std::function<void(CfgRec&)>& adjust = {})
    {
        // QVERIFY inside startWindow only returns from startWindow, so the failure is turned into
        // a bool the caller can QVERIFY.
        startWindow(family, titles, adjust);
        return !QTest::currentTestFailed();
    }

    void startWindow(int family, const std::vector<Title>& titles, const std::function<void(CfgRec&)>& adjust)
    {
        env->writeCfg([&](CfgRec& c) {
            // HardWare is set before the callback runs, so adjust can still change any field,
            // HardWare included.
            c.HardWare = u8(family);
            if (adjust)
                adjust(c);
        });
        // Titles are written after the config and before start, so the window reads them as it
        // opens.
        writeTitles(u8(family), titles);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
        // Checks the running family and that every written title became a list row.
        QCOMPARE(int(CurHardWare), family);
        QCOMPARE(w().ListRowCount(), int(titles.size()));
    }

    // Selects a row and shows its title; false when there is no such row.
    bool selectRow(int row)
    {
        // Same failure-to-bool pattern as startWith.
        selectItem(row);
        return !QTest::currentTestFailed();
    }

    void selectItem(int row)
    {
        const QModelIndex item = w().ListRow(row);
        // ListRow gives an invalid index for a row that does not exist, which fails here.
        QVERIFY(item.isValid());
        w().lstD88->setCurrentIndex(item);
        // SetSelectTitle is called by hand after moving the current index, so each test decides
        // when the selection view is rebuilt from the now-current row.
        w().SetSelectTitle();
    }

    // EmuNos whose run button is enabled.
    QList<int> enabledButtons() const
    {
        // Collects EmuNos in the iteration order of cmdEmuRun; the expected lists are written in
        // ascending order.
        QList<int> on;
        for (const auto& [no, button] : env->win->cmdEmuRun)
            if (button->isEnabled())
                on << no;
        return on;
    }

    // Indexes of the enabled items of a run menu.
    QList<int> enabledItems(bool popup) const
    {
        QList<int> on;
        // Items 1 to 9 of the main or the popup run menu; item 0 is not looked at.
        for (int n = 1; n <= 9; ++n)
            if ((popup ? env->win->mnuPopEmuRunEach : env->win->mnuEmuRunEach)[size_t(n)]->isEnabled())
                on << n;
        return on;
    }

    // Turns EmuNos into menu indexes by removing the family's tens: family 2 with EmuNo 23 gives
    // item 3, family 1 with 11 gives 1, and family 0 leaves numbers as they are.
    static QList<int> itemsOf(int family, const QList<int>& emuNos)
    {
        QList<int> items;
        for (int no : emuNos)
            items << no - family * 10;
        return items;
    }

    // Slots 0 to 9 of one save row, by whether each label is enabled.
    QList<int> enabledSlots(const std::array<ClickLabel*, 10>& labels) const
    {
        QList<int> on;
        for (int i = 0; i < 10; ++i)
            if (labels[size_t(i)]->isEnabled())
                on << i;
        return on;
    }

    // Writes a square picture with sides of side pixels; the screenshot tests tell which file was
    // shown by its size alone, so each file in a row gets its own side.
    void makeImage(const QString& rel, int side)
    {
        // The parent directory is made first, since QImage::save does not create it.
        env->env.scratch.mkdir(QFileInfo(rel).path());
        QImage image(side, side, QImage::Format_RGB32);
        image.fill(QColor(10 * side % 256, 80, 160));
        const QString file = plat::fromFsPath(env->env.scratch.native(rel));
        QVERIFY2(image.save(file), qPrintable(file));
    }

    // T-Tune directory: 0 not set, 1 an empty directory, 2 with its program.
    void makeTTune(int tTune)
    {
        // Mode 0 sets nothing, leaving XmilTDir as the config had it.
        if (tTune == 0)
            return;
        env->env.scratch.mkdir(QStringLiteral("app/xmilt"));
        // Mode 1 makes only the directory; only mode 2 writes XMILLENNIUM.EXE, and the TAP rows
        // expect X millennium enabled only then.
        if (tTune == 2)
            env->env.scratch.write(QStringLiteral("app/xmilt/XMILLENNIUM.EXE"), QByteArray("MZ"));
        // Set in memory after start, so it is read when the title is selected.
        Cfg.XmilTDir.set(env->env.app + QStringLiteral("\\xmilt"));
    }

    // Save directories of P88SR and M88 with the given files ("p88/NAME",
    // "m88/NAME"; a trailing "/" makes a directory).
    void makeSaveFiles(const QStringList& files)
    {
        // Both save directories always exist, even when no file goes into one.
        env->env.scratch.mkdir(QStringLiteral("app/p88"));
        env->env.scratch.mkdir(QStringLiteral("app/m88"));
        for (const QString& f : files) {
            // Names ending in a slash become directories, to show that a directory bearing a state
            // name is not counted.
            if (f.endsWith(u'/'))
                env->env.scratch.mkdir(QStringLiteral("app/") + f);
            else
                env->env.scratch.write(QStringLiteral("app/") + f, QByteArray("state"));
        }
        // The save paths point at the scratch directories; set after start, they take effect at
        // the next selection.
        P88SavePath = env->env.app + QStringLiteral("\\p88");
        M88SavePath = env->env.app + QStringLiteral("\\m88");
    }

    // A real mouse click, so a disabled label does not react to it.
    void clickLabel(ClickLabel* label) { QTest::mouseClick(label, Qt::LeftButton); }

    // The P88SR row as its colours show it: the red slot (-1 for none) and
    // whether the head label is red; fails when more than one slot is red.
    int redSlot()
    {
        // Gives -1 when every label is black, -2 as soon as a second red label is met, -3 when a
        // label is neither colour; an expected slot of 0 to 9 therefore fails on any of these.
        int red = -1;
        for (int i = 0; i < 10; ++i) {
            ClickLabel* l = w().lblP88SaveData[size_t(i)];
            if (isRed(l)) {
                if (red != -1)
                    return -2;
                red = i;
            } else if (!isBlack(l)) {
                return -3;
            }
        }
        return red;
    }

private Q_SLOTS:
    // Only the environment is set up; each test starts the window itself with its own family,
    // titles and config.
    void init()
    {
        env = std::make_unique<MainEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup() { env.reset(); }

    // ---- run controls

    void runControlsFollowTheTitle_data()
    {
        // Columns: family, start file, the EmuNos marked in use, the value written to their flags,
        // the T-Tune mode for makeTTune, and the EmuNos whose run buttons end up enabled.
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("startFile");
        QTest::addColumn<QList<int>>("inUse");
        QTest::addColumn<int>("flagValue");
        QTest::addColumn<int>("tTune");
        QTest::addColumn<QList<int>>("enabled");

        // The EmuNos of each family: PC 1 to 6, FM 11 to 13, X1 21 to 24.
        const QList<int> pc = {1, 2, 3, 4, 5, 6}, fm = {11, 12, 13}, x1 = {21, 22, 23, 24};
        QTest::newRow("PC D88, all in use") << 0 << "GAME.D88" << pc << 1 << 0 << QList<int>{1, 2, 3, 4, 5, 6};
        // The run buttons follow the start file's extension: a T88 tape leaves 1, 2, 4 and 6 of
        // the PC emulators.
        QTest::newRow("PC T88") << 0 << "GAME.T88" << pc << 1 << 0 << QList<int>{1, 2, 4, 6};
        QTest::newRow("PC CMT") << 0 << "GAME.CMT" << pc << 1 << 0 << QList<int>{4, 6};
        // Extensions are matched without regard to case.
        QTest::newRow("PC n80 lower case") << 0 << "game.n80" << pc << 1 << 0 << QList<int>{4};
        QTest::newRow("PC D88, P88SR and QUASI88 only") << 0 << "GAME.D88" << QList<int>{1, 5} << 1 << 0
                                                        << QList<int>{1, 5};
        QTest::newRow("PC D88, use flags 2") << 0 << "GAME.D88" << pc << 2 << 0 << QList<int>{};
        QTest::newRow("PC D88, none in use") << 0 << "GAME.D88" << QList<int>{} << 1 << 0 << QList<int>{};
        // No extension, or another family's extension, enables nothing.
        QTest::newRow("PC without extension") << 0 << "GAME" << pc << 1 << 0 << QList<int>{};
        QTest::newRow("PC image of another family") << 0 << "GAME.D77" << pc << 1 << 0 << QList<int>{};
        QTest::newRow("FM D77") << 1 << "GAME.D77" << fm << 1 << 0 << QList<int>{11, 12};
        QTest::newRow("FM VFD") << 1 << "GAME.VFD" << fm << 1 << 0 << QList<int>{12, 13};
        QTest::newRow("FM VTP") << 1 << "GAME.VTP" << fm << 1 << 0 << QList<int>{13};
        QTest::newRow("FM 2D, XM7 for Win32 off") << 1 << "GAME.2D" << QList<int>{11, 13} << 1 << 0 << QList<int>{11};
        QTest::newRow("X1 2D") << 2 << "GAME.2D" << x1 << 1 << 0 << QList<int>{21, 22, 23, 24};
        QTest::newRow("X1 D88 without T-Tune") << 2 << "GAME.D88" << x1 << 1 << 0 << QList<int>{21, 22, 23, 24};
        // Only the TAP rows depend on T-Tune: X millennium (22) runs a tape only with a T-Tune
        // directory holding its program.
        QTest::newRow("X1 TAP with T-Tune") << 2 << "GAME.TAP" << x1 << 1 << 2 << QList<int>{21, 22, 23};
        QTest::newRow("X1 TAP, T-Tune not set") << 2 << "GAME.TAP" << x1 << 1 << 0 << QList<int>{21, 23};
        QTest::newRow("X1 TAP, T-Tune without program") << 2 << "GAME.tap" << x1 << 1 << 1 << QList<int>{21, 23};
        QTest::newRow("X1 TAP with T-Tune, X millennium off") << 2 << "GAME.TAP" << QList<int>{21, 23, 24} << 1 << 2
                                                              << QList<int>{21, 23};
        // With X millennium the only one in use and T-Tune ready, only 22 is enabled.
        QTest::newRow("X1 TAP with T-Tune, only X millennium") << 2 << "GAME.TAP" << QList<int>{22} << 1 << 2
                                                               << QList<int>{22};
    }

    void runControlsFollowTheTitle()
    {
        QFETCH(int, family);
        QFETCH(QString, startFile);
        QFETCH(QList<int>, inUse);
        QFETCH(int, flagValue);
        QFETCH(int, tTune);
        QFETCH(QList<int>, enabled);
        // A default title except for the start file.
        Title t;
        t.startFile = startFile;
        QVERIFY(startWith(family, {t}));
        // Uses and T-Tune are set after start but before the selection, so what counts is Cfg as
        // the selection reads it.
        setUses(inUse, flagValue);
        makeTTune(tTune);

        QVERIFY(selectRow(0));

        // Buttons and both run menus must agree, the menus by index within the family.
        QCOMPARE(enabledButtons(), enabled);
        QCOMPARE(enabledItems(false), itemsOf(family, enabled));
        QCOMPARE(enabledItems(true), itemsOf(family, enabled));
        // The run menus and delete items stay enabled even when no emulator is, as in the rows
        // that expect none.
        QVERIFY(w().mnuEmuRun->menuAction()->isEnabled());
        QVERIFY(w().mnuPopEmuRun->menuAction()->isEnabled());
        QVERIFY(w().mnuEditDeleteItem->isEnabled());
        QVERIFY(w().mnuPopDeleteItem->isEnabled());
    }

    // A selection that allows less than the one before takes back what the
    // earlier one enabled (the bare-start state has every emulator on).
    void selectingDisablesWhatNoLongerApplies()
    {
        // A tape title with a manual, then a disk title without one.
        Title tape;
        tape.startFile = QStringLiteral("TAPE.CMT");
        tape.man = QStringLiteral("TAPE.TXT");
        Title disk;
        disk.startFile = QStringLiteral("DISK.D88");
        QVERIFY(startWith(0, {tape, disk}));
        setUses({1, 2, 3, 4, 5, 6});
        // With no selection all six PC emulators are enabled, the widest state to narrow from.
        w().SetNoSelectTitle();
        QCOMPARE(enabledButtons(), (QList<int>{1, 2, 3, 4, 5, 6}));

        QVERIFY(selectRow(0));

        // The tape narrows the buttons to 4 and 6 and turns the manual button on.
        QCOMPARE(enabledButtons(), (QList<int>{4, 6}));
        QVERIFY(w().cmdManFile[0]->isEnabled());

        QVERIFY(selectRow(1));

        // The disk restores all six and must turn the manual controls back off rather than leave
        // them as the tape set them.
        QCOMPARE(enabledButtons(), (QList<int>{1, 2, 3, 4, 5, 6}));
        QVERIFY(!w().cmdManFile[0]->isEnabled());
        QVERIFY(!w().mnuEmuRunMan->isEnabled());
    }

    void manualControlsFollowTheManualFile_data()
    {
        // Two rows per family, with and without a manual file.
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("manFile");
        QTest::addColumn<bool>("enabled");
        for (int f = 0; f < 3; ++f) {
            QTest::addRow("family %d, manual", f) << f << QStringLiteral("MANUAL.PDF") << true;
            QTest::addRow("family %d, none", f) << f << QString() << false;
        }
    }

    void manualControlsFollowTheManualFile()
    {
        QFETCH(int, family);
        QFETCH(QString, manFile);
        QFETCH(bool, enabled);
        Title t;
        t.startFile = QStringLiteral("GAME.2D");
        t.man = manFile;
        QVERIFY(startWith(family, {t}));

        QVERIFY(selectRow(0));

        // Only the button of the window's own family follows the manual; the other two stay
        // disabled either way.
        for (int f = 0; f < 3; ++f)
            QCOMPARE(w().cmdManFile[size_t(f)]->isEnabled(), enabled && f == family);
        // The manual menu items, main and popup, follow the manual alone.
        QCOMPARE(w().mnuEmuRunMan->isEnabled(), enabled);
        QCOMPARE(w().mnuPopEmuRunMan->isEnabled(), enabled);
        // Deletion needs only a selected title.
        QVERIFY(w().mnuEditDeleteItem->isEnabled());
        QVERIFY(w().mnuPopDeleteItem->isEnabled());
    }

    // ---- details and status

    void detailsShowTheTitle_data()
    {
        // Columns: the title record and the full text expected in txtSyosai.
        QTest::addColumn<Title>("title");
        QTest::addColumn<QString>("text");

        // Ideographic space and an opening parenthesis between title and start file.
        const QString sp = QStringLiteral("\u3000( ");
        Title bare;
        bare.title = QStringLiteral("ABC");
        bare.startFile = QStringLiteral("ABC.D88");
        // Empty fields give no line at all; only Title, the state line and the Comment head
        // remain.
        QTest::newRow("empty fields, direct image")
            << bare << QStringLiteral("[Title] ABC") + sp + QStringLiteral("ABC.D88 )\n[状 態] イメージファイル直接指定\n\n[Comment]\n");

        // Every field is set: the free columns appear under the names set in the config, the
        // comment's CRLF pairs come out as single line feeds, and the archive kind is the image
        // file's extension.
        Title full = bare;
        full.genre = QStringLiteral("RPG");
        full.maker = QStringLiteral("日本ファルコム");
        full.col1 = QStringLiteral("5inch");
        full.col2 = QStringLiteral("V2");
        full.sale = QStringLiteral("1985/10");
        full.comment = QStringLiteral("line one\r\nline two");
        full.arc = 1;
        full.jitu = QStringLiteral("ABC.ZIP");
        full.reArc = 2;
        // reArc 2 reads Check.
        QTest::newRow("every field, ZIP, Check")
            << full
            << QStringLiteral("[Title] ABC") + sp +
                   QStringLiteral("ABC.D88 )\n[Genre] RPG\n[Maker] 日本ファルコム\n[Media] 5inch\n[Ver] V2\n"
                                  "[SaleDate] 1985/10\n[状 態] 圧縮ファイル(*.ZIP) / 再圧縮:Check\n\n[Comment]\n"
                                  "line one\nline two");

        // A lower-case lzh shows as LZH and reArc 1 reads Yes; only the second free column is set,
        // so only its line appears.
        Title lzh = bare;
        lzh.arc = 1;
        lzh.jitu = QStringLiteral("abc.lzh");
        lzh.reArc = 1;
        lzh.col2 = QStringLiteral("only two");
        QTest::newRow("lower-case LZH, Yes, second column only")
            << lzh << QStringLiteral("[Title] ABC") + sp +
                          QStringLiteral("ABC.D88 )\n[Ver] only two\n[状 態] 圧縮ファイル(*.LZH) / 再圧縮:Yes\n\n[Comment]\n");

        Title cab = bare;
        cab.arc = 1;
        cab.jitu = QStringLiteral("ABC.CAB");
        cab.reArc = 0;
        // reArc 0 reads No.
        QTest::newRow("CAB, No") << cab << QStringLiteral("[Title] ABC") + sp +
                                               QStringLiteral("ABC.D88 )\n[状 態] 圧縮ファイル(*.CAB) / 再圧縮:No\n\n[Comment]\n");

        // arc 1 with an image file that is no known archive reads as an unknown format, and a
        // reArc of 7 reads No.
        Title other = bare;
        other.arc = 1;
        other.jitu = QStringLiteral("ABC.D88");
        other.reArc = 7;
        QTest::newRow("archive flag on another kind")
            << other << QStringLiteral("[Title] ABC") + sp +
                            QStringLiteral("ABC.D88 )\n[状 態] 圧縮ファイル(不明な形式) / 再圧縮:No\n\n[Comment]\n");

        // arc 2 shows as a direct image even though the image file is a ZIP.
        Title flagTwo = bare;
        flagTwo.arc = 2;
        flagTwo.jitu = QStringLiteral("ABC.ZIP");
        QTest::newRow("archive flag 2 is direct")
            << flagTwo << QStringLiteral("[Title] ABC") + sp +
                              QStringLiteral("ABC.D88 )\n[状 態] イメージファイル直接指定\n\n[Comment]\n");
    }

    void detailsShowTheTitle()
    {
        QFETCH(Title, title);
        QFETCH(QString, text);
        // The first free column name has blanks around it while the expected text reads "[Media]",
        // so they are trimmed.
        QVERIFY(startWith(0, {title}, [](CfgRec& c) {
            c.FreeColName1.set(QStringLiteral(" Media "));
            c.FreeColName2.set(QStringLiteral("Ver"));
        }));

        QVERIFY(selectRow(0));

        QCOMPARE(w().txtSyosai->toPlainText(), text);
        // A white base marks a selected title; with no selection the box takes the window colour,
        // as noSelectionEnablesBareStarts checks.
        QCOMPARE(w().txtSyosai->palette().color(QPalette::Base), QColor(255, 255, 255));
    }

    void statusBarTexts_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("startFile");
        QTest::addColumn<QString>("selected");
        // The status text is the title followed by the start file in parentheses, both as stored.
        QTest::newRow("title and start file") << "ABC" << "ABC.D88" << QStringLiteral("選択中．． ABC (ABC.D88)");
        QTest::newRow("full-width title") << "ザ・ブラックオニキス" << "BO.d88"
                                          << QStringLiteral("選択中．． ザ・ブラックオニキス (BO.d88)");
        // An empty start file still gives the parentheses.
        QTest::newRow("no start file") << "ABC" << "" << QStringLiteral("選択中．． ABC ()");
    }

    void statusBarTexts()
    {
        QFETCH(QString, title);
        QFETCH(QString, startFile);
        QFETCH(QString, selected);
        Title t;
        t.title = title;
        t.startFile = startFile;
        QVERIFY(startWith(0, {t}));
        // Before any selection the window shows the unselected text.
        QCOMPARE(w().StatusText(), QStringLiteral("未選択．． "));

        QVERIFY(selectRow(0));

        QCOMPARE(w().StatusText(), selected);

        // The PC family's no-select button returns the status to that text.
        w().cmdNoSelect[0]->click();
        QCOMPARE(w().StatusText(), QStringLiteral("未選択．． "));
    }

    // The row's own record is loaded, not the store's current one.
    void selectionLoadsTheRowsRecord()
    {
        // Only b has a manual, so the manual button shows which record the selection loaded,
        // besides the title Lst reports.
        Title a, b, c;
        a.title = QStringLiteral("First");
        b.title = QStringLiteral("Second");
        b.man = QStringLiteral("SECOND.TXT");
        c.title = QStringLiteral("Third");
        QVERIFY(startWith(0, {a, b, c}));

        QVERIFY(selectRow(1));

        QCOMPARE(Lst.GetTitle(), QStringLiteral("Second"));
        QVERIFY(w().txtSyosai->toPlainText().startsWith(QStringLiteral("[Title] Second")));
        QVERIFY(w().cmdManFile[0]->isEnabled());

        // Moving to c must turn the manual off again, proving the record was reloaded.
        QVERIFY(selectRow(2));

        QCOMPARE(Lst.GetTitle(), QStringLiteral("Third"));
        QVERIFY(!w().cmdManFile[0]->isEnabled());
    }

    // ---- no selection

    void noSelectionEnablesBareStarts_data()
    {
        // Columns: family, EmuNos in use, their flag value, whether the list is empty, and the run
        // buttons expected after the family's no-select button.
        QTest::addColumn<int>("family");
        QTest::addColumn<QList<int>>("inUse");
        QTest::addColumn<int>("flagValue");
        QTest::addColumn<bool>("emptyList");
        QTest::addColumn<QList<int>>("enabled");

        QTest::newRow("PC, P88SR and QUASI88") << 0 << QList<int>{1, 5} << 1 << false << QList<int>{1, 5};
        QTest::newRow("PC, all") << 0 << QList<int>{1, 2, 3, 4, 5, 6} << 1 << false << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("PC, flags 2") << 0 << QList<int>{1, 2, 3, 4, 5, 6} << 2 << false << QList<int>{};
        // An empty list still gets its bare-start buttons.
        QTest::newRow("PC, empty list") << 0 << QList<int>{2, 6} << 1 << true << QList<int>{2, 6};
        QTest::newRow("FM, EM7") << 1 << QList<int>{13} << 1 << false << QList<int>{13};
        // The T-Tune test is for tape titles only.
        QTest::newRow("X1, X millennium, no T-Tune") << 2 << QList<int>{22} << 1 << false << QList<int>{22};
        QTest::newRow("X1, all") << 2 << QList<int>{21, 22, 23, 24} << 1 << false << QList<int>{21, 22, 23, 24};
    }

    void noSelectionEnablesBareStarts()
    {
        QFETCH(int, family);
        QFETCH(QList<int>, inUse);
        QFETCH(int, flagValue);
        QFETCH(bool, emptyList);
        QFETCH(QList<int>, enabled);
        Title t;
        t.startFile = QStringLiteral("GAME.CMT");
        t.man = QStringLiteral("GAME.TXT");
        std::vector<Title> titles;
        if (!emptyList)
            titles = {t, t, t};
        // Every emulator is turned on and, unless the list is empty, a tape row with a manual is
        // selected, so the no-select button has controls to turn off.
        QVERIFY(startWith(family, titles));
        setUses({1, 2, 3, 4, 5, 6, 11, 12, 13, 21, 22, 23, 24});
        if (!emptyList)
            QVERIFY(selectRow(2));
        // The uses under test are set only now; the button reads them as they stand at the click.
        setUses(inUse, flagValue);

        // Each family has its own no-select button, indexed by family.
        w().cmdNoSelect[size_t(family)]->click();

        QCOMPARE(enabledButtons(), enabled);
        QCOMPARE(enabledItems(false), itemsOf(family, enabled));
        QCOMPARE(enabledItems(true), itemsOf(family, enabled));
        QVERIFY(w().mnuEmuRun->menuAction()->isEnabled());
        QVERIFY(w().mnuPopEmuRun->menuAction()->isEnabled());
        // Every manual button is off, whichever family it belongs to.
        for (QPushButton* b : w().cmdManFile)
            QVERIFY(!b->isEnabled());
        QVERIFY(!w().mnuEmuRunMan->isEnabled());
        QVERIFY(!w().mnuPopEmuRunMan->isEnabled());
        QVERIFY(!w().mnuEditDeleteItem->isEnabled());
        QVERIFY(!w().mnuPopDeleteItem->isEnabled());
        // The rows stay, none selected.
        QCOMPARE(w().ListRowCount(), int(titles.size()));
        // The rows stay but the selection is cleared.
        QVERIFY(!w().SelectedRow().isValid());
        QCOMPARE(w().txtSyosai->toPlainText(), QString());
        // The details box is emptied and takes the window colour instead of the white used for a
        // selection.
        QCOMPARE(w().txtSyosai->palette().color(QPalette::Base), w().palette().color(QPalette::Window));
        // The screenshot goes back to the no-screenshot picture.
        QCOMPARE(w().imgScr->picture(), NoScrPicture);
        QCOMPARE(w().StatusText(), QStringLiteral("未選択．． "));
        // The list is read from its start again.
        QCOMPARE(Lst.NextLoad(), emptyList ? 0 : 25);
    }

    void noSelectMenuItemClearsTheSelection()
    {
        QVERIFY(startWith(0, {Title{}}));
        setUses({1});
        QVERIFY(selectRow(0));
        QVERIFY(w().SelectedRow().isValid());

        // The Edit menu item clears the selection as the button does.
        w().mnuEditNoSelect->trigger();

        QVERIFY(!w().SelectedRow().isValid());
        QVERIFY(!w().mnuEditDeleteItem->isEnabled());
        QCOMPARE(w().StatusText(), QStringLiteral("未選択．． "));
    }

    // ---- screenshot

    void screenshotSearch_data()
    {
        // Columns: stored screenshot name, start file, image file, search option,
        // default-screenshot option, a working directory to switch to, the files to make, and the
        // side of the picture expected.
        QTest::addColumn<QString>("scrFile");
        QTest::addColumn<QString>("startFile");
        QTest::addColumn<QString>("jitu");
        QTest::addColumn<bool>("search");
        QTest::addColumn<bool>("defScr");
        QTest::addColumn<QString>("cwd");
        // Picture files to make, "path:side" (side in pixels, unique per file).
        QTest::addColumn<QStringList>("pictures");
        // Side of the picture shown; 0 for the "no screenshot" picture.
        QTest::addColumn<int>("shown");

        // An empty QString marks an unset field or no working directory.
        const QString none;
        // A stored full path is shown as it is, ahead of the GAME.png the search would find.
        QTest::newRow("own file by full path")
            << "<app>\\own\\OWN.png" << "GAME.D88" << none << true << false << none
            << QStringList{"app/own/OWN.png:10", "app/snap/GAME.png:11"} << 10;
        // The stored file exists but is not a picture, so neither the start-file search nor
        // GAME.png applies and the default is shown.
        QTest::newRow("own file that cannot be shown ends the search")
            << "<app>\\own\\OWN.png" << "GAME.D88" << none << true << true << none
            << QStringList{"app/own/OWN.png:gif", "app/snap/GAME.png:11", "app/def/DEF.png:16"} << 16;
        // A bare name is looked for in the screenshot directory.
        QTest::newRow("bare name in the screenshot directory")
            << "SHOT.jpg" << "GAME.D88" << none << false << false << none
            << QStringList{"app/snap/SHOT.jpg:12"} << 12;
        // The working directory comes before the screenshot directory: its picture of side 17 wins
        // over the one of side 12.
        QTest::newRow("bare name in the working directory")
            << "SHOT.png" << "GAME.D88" << none << false << false << "app/cwd"
            << QStringList{"app/cwd/SHOT.png:17", "app/snap/SHOT.png:12"} << 17;
        // When the stored path no longer exists, its file name is tried in the screenshot
        // directory, ahead of the start-file search.
        QTest::newRow("stored path gone, its name in the screenshot directory")
            << "Z:\\gone\\dir\\SHOT.bmp" << "GAME.D88" << none << true << false << none
            << QStringList{"app/snap/SHOT.bmp:13", "app/snap/GAME.png:11"} << 13;
        // Without the search option a missing stored path gives the no-screenshot picture.
        QTest::newRow("stored path gone, without search")
            << "Z:\\gone\\dir\\SHOT.bmp" << "GAME.D88" << none << false << false << none
            << QStringList{"app/snap/SHOT.bmp:13"} << 0;
        QTest::newRow("searched by start file, jpg after png")
            << none << "GAME.D88" << none << true << false << none << QStringList{"app/snap/GAME.jpg:14"} << 14;
        // By start file the extensions are tried as png, then jpg, then bmp.
        QTest::newRow("searched by start file, png first")
            << none << "GAME.D88" << none << true << false << none
            << QStringList{"app/snap/GAME.bmp:15", "app/snap/GAME.jpg:14", "app/snap/GAME.png:11"} << 11;
        QTest::newRow("searched by start file, jpg before bmp")
            << none << "GAME.D88" << none << true << false << none
            << QStringList{"app/snap/GAME.bmp:15", "app/snap/GAME.jpg:14"} << 14;
        QTest::newRow("searched by start file, bmp last")
            << none << "GAME.D88" << none << true << false << none << QStringList{"app/snap/GAME.bmp:15"} << 15;
        QTest::newRow("no search without the option")
            << none << "GAME.D88" << none << false << true << none
            << QStringList{"app/snap/GAME.png:11", "app/def/DEF.png:16"} << 16;
        // An image file present in the image directory gives the base name searched for: DISKS.LZH
        // leads to DISKS.bmp.
        QTest::newRow("searched by image file in the image directory")
            << none << "GAME.D88" << "DISKS.LZH" << true << false << none
            << QStringList{"app/img/DISKS.LZH:data", "app/snap/DISKS.bmp:18"} << 18;
        // If the image file is not in the image directory, its name is not used and nothing is
        // found.
        QTest::newRow("image file missing is not searched by name")
            << none << "GAME.D88" << "DISKS.LZH" << true << false << none
            << QStringList{"app/snap/DISKS.bmp:18"} << 0;
        // Nothing found falls back to DefScrPath only when DefScrFlag is set.
        QTest::newRow("nothing found, default screenshot")
            << none << "GAME.D88" << none << true << true << none << QStringList{"app/def/DEF.png:16"} << 16;
        QTest::newRow("nothing found, no default")
            << none << "GAME.D88" << none << true << false << none << QStringList{"app/def/DEF.png:16"} << 0;
    }

    void screenshotSearch()
    {
        QFETCH(QString, scrFile);
        QFETCH(QString, startFile);
        QFETCH(QString, jitu);
        QFETCH(bool, search);
        QFETCH(bool, defScr);
        QFETCH(QString, cwd);
        QFETCH(QStringList, pictures);
        QFETCH(int, shown);
        // Each entry is split at the colon into a path under the scratch root and what to write
        // there.
        for (const QString& p : pictures) {
            const QString rel = p.section(u':', 0, 0);
            const QString what = p.section(u':', 1);
            // gif writes a short file that is not a picture this test made, data writes plain
            // bytes for an image file that only has to exist, and any other value is a side for
            // makeImage.
            if (what == u"gif")
                env->env.scratch.write(rel, QByteArray("GIF89a\x01\x00\x01\x00", 10));
            else if (what == u"data")
                env->env.scratch.write(rel, QByteArray("archive"));
            else
                makeImage(rel, what.toInt());
        }
        // Both search directories exist even when no file is put in them.
        env->env.scratch.mkdir(QStringLiteral("app/snap"));
        env->env.scratch.mkdir(QStringLiteral("app/img"));
        Title t;
        // The <app> marker becomes the scratch application path, so a full stored path points into
        // this test's files.
        t.scr = QString(scrFile).replace(QStringLiteral("<app>"), env->env.app);
        t.startFile = startFile;
        t.jitu = jitu;
        QVERIFY(startWith(0, {t}));
        // Search paths and options are set in memory after start, so the selection below reads
        // them.
        SnapPath[0] = env->env.app + QStringLiteral("\\snap");
        ImagePath[0] = env->env.app + QStringLiteral("\\img");
        Cfg.ScrSearchRead = search ? 1 : 0;
        Cfg.DefScrFlag = defScr ? 1 : 0;
        Cfg.DefScrPath.set(env->env.app + QStringLiteral("\\def\\DEF.png"));
        // Switched only for the row that tests lookup in the working directory.
        if (!cwd.isEmpty())
            QVERIFY(plat::setCurrentDir(env->env.scratch.win(cwd)));
        QVERIFY(!QTest::currentTestFailed());

        QVERIFY(selectRow(0));

        // The picture is identified by size; 0 expects the exact no-screenshot image.
        const QImage picture = w().imgScr->picture();
        if (shown == 0)
            QCOMPARE(picture, NoScrPicture);
        else
            QCOMPARE(picture.size(), QSize(shown, shown));
    }

    // ---- save slots

    void saveSlotsFollowTheFiles_data()
    {
        // Columns: start file, files to create under the two save directories, whether P88SR and
        // M88 are in use, and the slots each row should show enabled.
        QTest::addColumn<QString>("startFile");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("p88Use");
        QTest::addColumn<bool>("m88Use");
        QTest::addColumn<QList<int>>("p88Slots");
        QTest::addColumn<QList<int>>("m88Slots");

        // P88SR states are named after the start file without its extension plus .SVn; M88 states
        // add _n.S88.
        QTest::newRow("SV3 and SV7") << "GAME.D88" << QStringList{"p88/GAME.SV3", "p88/GAME.SV7"} << true << true
                                     << QList<int>{3, 7} << QList<int>{};
        QTest::newRow("M88 slots 0 and 9") << "GAME.D88" << QStringList{"m88/GAME_0.S88", "m88/GAME_9.S88"} << true
                                           << true << QList<int>{} << QList<int>{0, 9};
        QTest::newRow("both rows") << "GAME.T88" << QStringList{"p88/GAME.SV0", "m88/GAME_4.S88"} << true << true
                                   << QList<int>{0} << QList<int>{4};
        // Names match without regard to case, on both rows.
        QTest::newRow("names in other case") << "Game.d88" << QStringList{"p88/game.sv5", "m88/GAME_2.s88"} << true
                                             << true << QList<int>{5} << QList<int>{2};
        // A row whose emulator is not in use shows no slots, even with files present.
        QTest::newRow("P88SR not in use") << "GAME.D88" << QStringList{"p88/GAME.SV3", "m88/GAME_1.S88"} << false
                                          << true << QList<int>{} << QList<int>{1};
        QTest::newRow("M88 not in use") << "GAME.D88" << QStringList{"p88/GAME.SV3", "m88/GAME_1.S88"} << true
                                        << false << QList<int>{3} << QList<int>{};
        // A name must equal the start file's base, not merely begin like it or come close.
        QTest::newRow("states of another title") << "GAME.D88" << QStringList{"p88/GAMES.SV3", "m88/GAM_1.S88"}
                                                 << true << true << QList<int>{} << QList<int>{};
        // Each row looks only in its own directory, so crossed files count for neither.
        QTest::newRow("each row in its own directory") << "GAME.D88" << QStringList{"m88/GAME.SV3", "p88/GAME_1.S88"}
                                                       << true << true << QList<int>{} << QList<int>{};
        // A directory bearing a state name is skipped, while the real file beside it counts.
        QTest::newRow("a directory is no state") << "GAME.D88" << QStringList{"p88/GAME.SV4/", "p88/GAME.SV6"} << true
                                                 << true << QList<int>{6} << QList<int>{};
        // For a start file without extension, GAME.SV1 does not count but .SV2 does.
        QTest::newRow("start file without extension") << "GAME" << QStringList{"p88/GAME.SV1", "p88/.SV2"} << true
                                                      << true << QList<int>{2} << QList<int>{};
    }

    void saveSlotsFollowTheFiles()
    {
        QFETCH(QString, startFile);
        QFETCH(QStringList, files);
        QFETCH(bool, p88Use);
        QFETCH(bool, m88Use);
        QFETCH(QList<int>, p88Slots);
        QFETCH(QList<int>, m88Slots);
        Title t;
        t.startFile = startFile;
        QVERIFY(startWith(0, {t}));
        // Save files and uses are set after start; the selection below reads them.
        makeSaveFiles(files);
        Cfg.P88srUse = p88Use ? 1 : 0;
        Cfg.M88Use = m88Use ? 1 : 0;

        QVERIFY(selectRow(0));

        QCOMPARE(enabledSlots(w().lblP88SaveData), p88Slots);
        QCOMPARE(enabledSlots(w().lblM88SaveData), m88Slots);
        // A head label is enabled exactly when its row has a state.
        QCOMPARE(w().lblP88Save->isEnabled(), !p88Slots.isEmpty());
        QCOMPARE(w().lblM88Save->isEnabled(), !m88Slots.isEmpty());
        // Red heads: a row with states and, for P88SR, no slot chosen.
        QCOMPARE(isRed(w().lblP88Save), !p88Slots.isEmpty());
        QCOMPARE(isRed(w().lblM88Save), !m88Slots.isEmpty());
        // Selecting chooses no slot, so none is red and ChosenP88srSlot gives -1.
        QCOMPARE(redSlot(), -1);
        QCOMPARE(w().ChosenP88srSlot(), -1);
    }

    // Selecting a title of another family leaves the PC-8x01 rows alone.
    void otherFamiliesLeaveTheSlots()
    {
        Title t;
        t.startFile = QStringLiteral("GAME.D77");
        // An FM title, so the selection goes through family 1.
        QVERIFY(startWith(1, {t}));
        makeSaveFiles({QStringLiteral("p88/GAME.SV1")});
        Cfg.P88srUse = 1;
        // The P88SR row is put in a chosen state by hand: head and slot 4 enabled, then the click
        // handler called directly, which needs no visible window.
        w().lblP88Save->setEnabled(true);
        w().lblP88SaveData[4]->setEnabled(true);
        w().lblP88SaveData_Click(4);

        QVERIFY(selectRow(0));

        // The row keeps that state: slot 4 enabled and red, although the only state file is for
        // slot 1.
        QCOMPARE(enabledSlots(w().lblP88SaveData), QList<int>{4});
        QCOMPARE(redSlot(), 4);
    }

    // Clicks are P88SR slot numbers, head for the P88SR head label, m88: plus a number and m88head
    // for the M88 row; chosen is the slot expected afterwards, -1 for none.
    void choosingASlot_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<int>("chosen");

        QTest::newRow("no click") << QStringList{} << -1;
        QTest::newRow("slot 5") << QStringList{"5"} << 5;
        QTest::newRow("slot 2, then 5") << QStringList{"2", "5"} << 5;
        QTest::newRow("slot 5, then 2") << QStringList{"5", "2"} << 2;
        // Clicking the chosen slot again keeps it.
        QTest::newRow("slot 5 twice") << QStringList{"5", "5"} << 5;
        // The head label drops the choice.
        QTest::newRow("slot 5, then the head") << QStringList{"5", "head"} << -1;
        QTest::newRow("head, then slot 2") << QStringList{"head", "2"} << 2;
        // Slot 3 has no state file and stays disabled, so its click changes nothing.
        QTest::newRow("a slot without state takes no click") << QStringList{"3"} << -1;
        QTest::newRow("slot 2, then one without state") << QStringList{"2", "3"} << 2;
        QTest::newRow("M88 labels choose nothing") << QStringList{"m88:1", "m88head"} << -1;
    }

    void choosingASlot()
    {
        QFETCH(QStringList, clicks);
        QFETCH(int, chosen);
        Title t;
        QVERIFY(startWith(0, {t}));
        // The default title GAME with states in P88SR slots 2 and 5 and M88 slot 1.
        makeSaveFiles({QStringLiteral("p88/GAME.SV2"), QStringLiteral("p88/GAME.SV5"), QStringLiteral("m88/GAME_1.S88")});
        Cfg.P88srUse = 1;
        Cfg.M88Use = 1;
        QVERIFY(selectRow(0));
        // The window shown, so that the labels take real clicks.
        w().show();
        // Waits until the window can take input before any click is sent.
        QVERIFY(QTest::qWaitForWindowExposed(&w()));

        for (const QString& c : clicks) {
            if (c == u"head")
                clickLabel(w().lblP88Save);
            else if (c == u"m88head")
                clickLabel(w().lblM88Save);
            else if (c.startsWith(u"m88:"))
                clickLabel(w().lblM88SaveData[size_t(c.mid(4).toInt())]);
            else
                clickLabel(w().lblP88SaveData[size_t(c.toInt())]);
        }

        // The chosen slot is the only red one; with no choice the head is red, with one it turns
        // black.
        QCOMPARE(redSlot(), chosen);
        QCOMPARE(isRed(w().lblP88Save), chosen == -1);
        QCOMPARE(isBlack(w().lblP88Save), chosen != -1);
        // Choosing changes colours only, never which slots are enabled.
        QCOMPARE(enabledSlots(w().lblP88SaveData), (QList<int>{2, 5}));
        QCOMPARE(w().ChosenP88srSlot(), chosen);
        // The M88 row only shows.
        QVERIFY(isRed(w().lblM88Save));
        // The M88 row keeps its red head and black slot 1 whatever was clicked.
        QVERIFY(isBlack(w().lblM88SaveData[1]));
    }

    void refreshDiscardsTheChoice_data()
    {
        QTest::addColumn<QString>("refresh");
        QTest::addColumn<QList<int>>("slotsAfter");
        // Each refresh kind must drop the choice; slotsAfter is what the rebuilt row shows.
        QTest::newRow("same title again") << "select" << QList<int>{2, 5};
        // A state file written after the choice appears once the view is rebuilt.
        QTest::newRow("after a run that saved slot 8") << "new state" << QList<int>{2, 5, 8};
        QTest::newRow("selection view refresh") << "refresh" << QList<int>{2, 5};
        QTest::newRow("no selection") << "none" << QList<int>{};
        // Changing family to FM and back leaves the P88SR row with no slot enabled.
        QTest::newRow("other family and back") << "family" << QList<int>{};
    }

    void refreshDiscardsTheChoice()
    {
        QFETCH(QString, refresh);
        QFETCH(QList<int>, slotsAfter);
        Title t;
        QVERIFY(startWith(0, {t}));
        makeSaveFiles({QStringLiteral("p88/GAME.SV2"), QStringLiteral("p88/GAME.SV5")});
        Cfg.P88srUse = 1;
        QVERIFY(selectRow(0));
        // The choice is made through the handler; ChosenP88srSlot gives 5 before the refresh.
        w().lblP88SaveData_Click(5);
        QCOMPARE(w().ChosenP88srSlot(), 5);

        if (refresh == u"select") {
            w().SetSelectTitle();
        } else if (refresh == u"new state") {
            env->env.scratch.write(QStringLiteral("app/p88/GAME.SV8"), QByteArray("state"));
            w().SetSelectTitle();
        } else if (refresh == u"refresh") {
            w().RefreshSelectionView();
        } else if (refresh == u"none") {
            w().SetNoSelectTitle();
        } else {
            // Moving the hardware box to index 1 and back to 0 goes through the window's family
            // change twice.
            w().cbxHardWare->setCurrentIndex(1);
            w().cbxHardWare->setCurrentIndex(0);
        }

        // Whatever the refresh, the choice is gone and no slot is red.
        QCOMPARE(w().ChosenP88srSlot(), -1);
        QCOMPARE(redSlot(), -1);
        QCOMPARE(enabledSlots(w().lblP88SaveData), slotsAfter);
        QCOMPARE(w().lblP88Save->isEnabled(), !slotsAfter.isEmpty());
        QCOMPARE(isRed(w().lblP88Save), !slotsAfter.isEmpty());
        // No M88 state file exists in this test, so the M88 head stays disabled.
        QVERIFY(!w().lblM88Save->isEnabled());
    }

    // The chosen slot reaches the launch only while the FMPAN disk is not in
    // use as the PAN box shows it.
    void panBoxDecidesWhetherTheSlotCounts_data()
    {
        // Columns: whether the PAN disk file exists, the FmPanUse stored in the config, whether
        // the test ticks the box, and what ChosenP88srSlot should return with slot 5 chosen.
        QTest::addColumn<bool>("panDisk");
        QTest::addColumn<int>("storedPan");
        QTest::addColumn<bool>("tickPan");
        QTest::addColumn<int>("slot");

        // A ticked box hides the choice from the launch: -1, though slot 5 is still red.
        QTest::newRow("PAN ticked") << true << 0 << true << -1;
        // With the disk present a stored 1 shows the box ticked at start, with the same result.
        QTest::newRow("PAN stored on and shown ticked") << true << 1 << false << -1;
        QTest::newRow("PAN unticked") << true << 0 << false << 5;
        // Without the disk the stored 1 is ignored and the choice counts.
        QTest::newRow("PAN stored on, no disk") << false << 1 << false << 5;
    }

    void panBoxDecidesWhetherTheSlotCounts()
    {
        QFETCH(bool, panDisk);
        QFETCH(int, storedPan);
        QFETCH(bool, tickPan);
        QFETCH(int, slot);
        // The disk file is created before start so the config can name a file that exists.
        if (panDisk)
            env->env.scratch.write(QStringLiteral("app/FMPAN.D88"), QByteArray(16, '\0'));
        // Without its disk no PAN file is set, and the box stays disabled.
        QVERIFY(startWith(0, {Title{}}, [&](CfgRec& c) {
            if (panDisk)
                c.FmPanFile.set(env->env.app + QStringLiteral("\\FMPAN.D88"));
            c.FmPanUse = u8(storedPan);
        }));
        // Ticking happens after start, as a user would do it.
        if (tickPan)
            w().chkPanUse->setChecked(true);
        // Whatever the byte in memory says, the box decides.
        Cfg.FmPanUse = u8(storedPan);
        // Only slot 5 has a state, so it is the one the click can choose.
        makeSaveFiles({QStringLiteral("p88/GAME.SV5")});
        Cfg.P88srUse = 1;
        QVERIFY(selectRow(0));

        w().lblP88SaveData_Click(5);

        // The slot is red in every row; only what ChosenP88srSlot returns depends on the box.
        QCOMPARE(redSlot(), 5);
        QCOMPARE(w().ChosenP88srSlot(), slot);
    }
};

QTEST_MAIN(SelectTest)
#include "select_test.moc"
