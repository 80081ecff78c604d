// Titles in archives: choosing a ZIP or LZH archive finds its start file,
// enables the further files and imports the text file packed with it; the
// archive picker lists the images, orders the further files, and leaves the
// boot directory as it found it however it closes.
#include "editor_env.h"

#include "support/folder_archive.h"

using Files = QList<QPair<QString, QByteArray>>;
// Lets FolderMembers travel through QTest data columns and QFETCH, which membersOfOneNameAreNamed
// needs for its member lists.
Q_DECLARE_METATYPE(FolderMembers)

namespace {
// Packed as GAME.txt in CP932 by chooseGameArchive. The genre line uses half-width katakana and a
// full-width colon, yet archivedTitle still expects ADV in the genre box, so the import has to
// accept both forms. The comment runs over two lines, which the box joins with "\n" and the record
// stores with "\r\n".
const QString kGameText = QStringLiteral("TITLE:アーカイブの冒険\r\n"
                                         "ｼﾞｬﾝﾙ：ADV\r\n"
                                         "メーカー:Somewhere Soft\r\n"
                                         "コメント:一行目\r\n"
                                         "二行目\r\n");

// The image extension of each family, in the same order as recordLength and listName: 0 gives D88,
// 1 gives D77, anything else gives 2D.
QString imageExt(int family) { return family == 0 ? QStringLiteral("D88") : family == 1 ? QStringLiteral("D77") : QStringLiteral("2D"); }
} // namespace

// Every test function and every data row gets a fresh EditorEnv from init. cleanup destroys it,
// which closes the editor and clears the hooks before the next row starts.
class LstMakeArchiveTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorEnv> env;

    // Writes the program files for one family and starts the main window. `adjust` runs last, so a
    // test can override any of the defaults set here.
    void startProgram(int family, const std::function<void(CfgRec&)>& adjust = {})
    {
        env->main.writeProgramFiles([&](CfgRec& c) {
            c.HardWare = u8(family);
            c.TxtIn = 1;
            c.ArcSerch = 0;
            // ReArcCheck 2 makes both re-pack boxes start checked, and archivedTitle later finds
            // the value 2 in the record's re-pack byte.
            c.ReArcCheck = 2;
            if (adjust)
                adjust(c);
        });
        // A failed check inside writeProgramFiles only returns from that call. This line stops the
        // test before it starts a program with broken files.
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->main.start());
        // Drops the messages shown while starting, so later ui.texts() comparisons see only what
        // the editor says.
        env->main.env.ui.clear();
    }

    // GAME.<kind> in the image directory with DISK1 and GAME images and
    // GAME.txt; the editor has chosen it through the browse button.
    frmLstMake& chooseGameArchive(int family, const QString& kind)
    {
        const QString ext = imageExt(family);
        // The archive sits in the program directory, which is the image directory. The two images
        // have different bytes (300 of '1' and 300 of '2'), so they are two distinct files.
        const QString archive = env->makeArchive(QStringLiteral("app/GAME.") + kind,
                                                 Files{{QStringLiteral("DISK1.") + ext, QByteArray(300, '1')},
                                                       {QStringLiteral("GAME.") + ext, QByteArray(300, '2')},
                                                       {QStringLiteral("GAME.txt"), cp932(kGameText)}});
        // The editor is opened even if the archive failed, so there is always a reference to
        // return.
        frmLstMake& ed = env->openNew();
        if (archive.isEmpty()) {
            // qFail records the failure but does not stop the caller, so each caller checks
            // QTest::currentTestFailed() after this helper.
            QTest::qFail("archive not made", __FILE__, __LINE__);
            return ed;
        }
        // Queues the answer for the file dialog that the browse button opens. It must be pushed
        // before the click, which consumes it.
        env->main.env.ui.pickResults.push_back(archive);
        ed.cmdJituFile->click();
        return ed;
    }

private Q_SLOTS:
    // Resets the editor hooks and wires the list seams through EditorEnv::setUp for each row.
    void init()
    {
        env = std::make_unique<EditorEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup() { env.reset(); }

    // Covers both archive kinds on PC-8x01, and one kind on each of the other two families.
    void archivedTitle_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("kind");
        QTest::newRow("ZIP, PC-8x01") << 0 << QStringLiteral("ZIP");
        QTest::newRow("LZH, PC-8x01") << 0 << QStringLiteral("LZH");
        QTest::newRow("LZH, FM-7") << 1 << QStringLiteral("LZH");
        QTest::newRow("ZIP, X1") << 2 << QStringLiteral("ZIP");
    }

    void archivedTitle()
    {
        QFETCH(int, family);
        QFETCH(QString, kind);
        startProgram(family);
        const QString ext = imageExt(family);
        frmLstMake& ed = chooseGameArchive(family, kind);
        QVERIFY(!QTest::currentTestFailed());

        // The picked path lies in the image directory, so the box and the stored record (offset
        // 810) hold only the archive name.
        QCOMPARE(ed.txtJituFile->text(), QStringLiteral("GAME.") + kind);
        QVERIFY(ed.chkArcCheck->isChecked());
        QVERIFY(ed.chkReArcCheck[0]->isChecked());
        QVERIFY(ed.chkReArcCheck[1]->isChecked());
        // The start-file button is usable only for an archive;
        // sameNameInAnotherDirectoryIsAnotherFile shows it disabled for a plain image.
        QVERIFY(ed.cmdFileName->isEnabled());
        // The last image of the listing is the start file; a second image
        // makes further files possible.
        QCOMPARE(ed.txtFileName->text(), QStringLiteral("GAME.") + ext);
        QVERIFY(ed.cmdSecondFile->isEnabled());
        QVERIFY(ed.BoxInUse(ed.txtSecondFile));
        // The text file packed beside the image.
        QCOMPARE(ed.txtTitle->text(), QStringLiteral("アーカイブの冒険"));
        QCOMPARE(ed.cbxColFile[0]->currentText(), QStringLiteral("ADV"));
        QCOMPARE(ed.cbxColFile[1]->currentText(), QStringLiteral("Somewhere Soft"));
        QCOMPARE(ed.txtComment->toPlainText(), QStringLiteral("一行目\n二行目"));
        // The browse button read the listing and the text file, but it leaves the boot directory
        // empty.
        QCOMPARE(env->bootFiles(), QStringList());
        QCOMPARE(env->main.env.ui.texts(), QStringList());

        // Further files: every image but the start file.
        QStringList offered, bootWhileOpen;
        bool seen = false;
        // The callback is registered before the click because the click does not return until the
        // modal picker closes. The callback sets `seen`, which shows the picker was actually
        // reached.
        whenModal<frmFileSelect>(
            [&](frmFileSelect* p) {
                offered = itemsOf(p->lstFileL);
                // While the picker is open, the whole archive is unpacked in the boot directory
                // (all three members, see the comparison below).
                bootWhileOpen = env->bootFiles();
                QCOMPARE(p->windowTitle(), QStringLiteral("イメージファイルの選択"));
                // Moves DISK1 to the right-hand list, which holds the chosen further files, and
                // confirms.
                selectItem(p->lstFileL, QStringLiteral("DISK1.") + ext);
                p->cmdRight->click();
                p->cmdOK->click();
            },
            &seen);
        ed.cmdSecondFile->click();
        QVERIFY(seen);
        // The start file GAME is left out of the offer, so only DISK1 remains.
        QCOMPARE(offered, QStringList{QStringLiteral("DISK1.") + ext});
        QCOMPARE(bootWhileOpen, (QStringList{QStringLiteral("DISK1.") + ext, QStringLiteral("GAME.") + ext,
                                             QStringLiteral("GAME.txt")}));
        QCOMPARE(ed.txtSecondFile->text(), QStringLiteral("DISK1.") + ext);
        // Closing the picker with OK empties the boot directory again.
        QCOMPARE(env->bootFiles(), QStringList());

        ed.cmdApply->click();
        QCOMPARE(env->main.env.ui.texts(), QStringList{QStringLiteral("リストを登録しました")});
        const int w = secondWidth(family);
        // The main environment's list already holds three titles (rows 0 to 2), so the new title
        // is appended as record 3.
        const QByteArray rec = env->record(family, 3);
        // Record layout: title 0–99, genre 100–119, maker 120–149, comment 210–709, start file
        // 710–809, archive path 810–1065, further files from 1066 for w bytes, then the two flag
        // bytes.
        QCOMPARE(rec.mid(0, 100), field(QStringLiteral("アーカイブの冒険"), 100));
        QCOMPARE(rec.mid(100, 20), field(QStringLiteral("ADV"), 20));
        QCOMPARE(rec.mid(120, 30), field(QStringLiteral("Somewhere Soft"), 30));
        QCOMPARE(rec.mid(210, 500), field(QStringLiteral("一行目\r\n二行目"), 500));
        QCOMPARE(rec.mid(710, 100), field(QStringLiteral("GAME.") + ext, 100));
        QCOMPARE(rec.mid(810, 256), field(QStringLiteral("GAME.") + kind, 256));
        QCOMPARE(rec.mid(1066, w), field(QStringLiteral("DISK1.") + ext, w));
        // The flag bytes follow the further-files field. With w = 256 (PC-8x01) they sit at 1322
        // and 1323; with w = 100 they sit at 1166 and 1167.
        QCOMPARE(int(rec.at(1066 + w)), 1); // in an archive
        QCOMPARE(int(rec.at(1067 + w)), 2); // re-pack after asking
    }

    // README.DOC is never an image; the rows differ in whether a second image exists besides
    // B.D88.
    void startFilePicker_data()
    {
        QTest::addColumn<QStringList>("images");
        QTest::addColumn<bool>("furtherFiles");
        QTest::newRow("two images") << QStringList{QStringLiteral("A.D88"), QStringLiteral("B.D88")} << true;
        QTest::newRow("one image") << QStringList{QStringLiteral("B.D88")} << false;
    }

    void startFilePicker()
    {
        QFETCH(QStringList, images);
        QFETCH(bool, furtherFiles);
        startProgram(0);
        Files files{{QStringLiteral("README.DOC"), "doc"}};
        for (const QString& i : images)
            files.append({i, QByteArray(10, 'x')});
        const QString archive = env->makeArchive(QStringLiteral("app/SET.ZIP"), files);
        QVERIFY(!archive.isEmpty());
        frmLstMake& ed = env->openNew();
        // A typed title that must survive, because neither the archive nor the directory has a
        // text file to import.
        ed.txtTitle->setText(QStringLiteral("Kept"));
        env->main.env.ui.pickResults.push_back(archive);
        ed.cmdJituFile->click();
        // In both rows the start-file rule lands on B.D88.
        QCOMPARE(ed.txtFileName->text(), QStringLiteral("B.D88"));

        QStringList offered;
        bool seen = false;
        whenModal<frmFileSelect>(
            [&](frmFileSelect* p) {
                offered = itemsOf(p->lstFileL);
                // In start-file mode only one list is shown.
                QVERIFY(!p->lstFileR->isVisible());
                QCOMPARE(p->lblTitle->text(), QStringLiteral("スタートファイルの指定"));
                // OK without a choice keeps the picker open.
                p->cmdOK->click();
                QVERIFY(p->isVisible());
                selectItem(p->lstFileL, images.first());
                p->cmdOK->click();
            },
            &seen);
        ed.cmdFileName->click();
        QVERIFY(seen);
        // The current start file is offered too.
        QCOMPARE(offered, images);
        QCOMPARE(env->main.env.ui.texts(), QStringList{QStringLiteral("ファイルを選択してください")});
        QCOMPARE(ed.txtFileName->text(), images.first());
        // Changing the start file empties the further-files box, even in the row where further
        // files stay possible.
        QCOMPARE(ed.txtSecondFile->text(), QString());
        // Further files only when the archive holds another image.
        QCOMPARE(ed.cmdSecondFile->isEnabled(), furtherFiles);
        QCOMPARE(ed.BoxInUse(ed.txtSecondFile), furtherFiles);
        // No text file anywhere: the boxes keep what they hold.
        QCOMPARE(ed.txtTitle->text(), QStringLiteral("Kept"));
        QCOMPARE(env->bootFiles(), QStringList());
    }

    void manualInsideTheArchive()
    {
        startProgram(0);
        // Three members of different kinds: only the text document may be offered as a manual.
        const QString archive = env->makeArchive(
            QStringLiteral("app/MAN.LZH"),
            Files{{QStringLiteral("MAN.TXT"), "m"}, {QStringLiteral("G.D88"), "g"}, {QStringLiteral("X.EXE"), "x"}});
        QVERIFY(!archive.isEmpty());
        frmLstMake& ed = env->openNew();
        env->main.env.ui.pickResults.push_back(archive);
        ed.cmdJituFile->click();
        // The manual-in-archive switch makes the manual box read-only, so the picker is the only
        // way to fill it.
        ed.chkMeltManFlag->setChecked(true);
        QVERIFY(ed.txtManFile->isReadOnly());

        QStringList offered;
        bool seen = false;
        whenModal<frmFileSelect>(
            [&](frmFileSelect* p) {
                offered = itemsOf(p->lstFileL);
                QCOMPARE(p->lblTitle->text(), QStringLiteral("マニュアルドキュメントの指定"));
                selectItem(p->lstFileL, QStringLiteral("MAN.TXT"));
                p->cmdOK->click();
            },
            &seen);
        ed.cmdManFile->click();
        QVERIFY(seen);
        // The image and the executable are left out of the manual list.
        QCOMPARE(offered, QStringList{QStringLiteral("MAN.TXT")});
        QCOMPARE(ed.txtManFile->text(), QStringLiteral("MAN.TXT"));
        QCOMPARE(env->bootFiles(), QStringList());
    }

    // The manual-in-archive box follows the archive switch, and "取得"
    // wants a start file with an image extension, from the moment the
    // editor opens.
    void dependentControlsFollowTheirMasters_data()
    {
        // "row N" reads a single digit with mid(4, 1), so only rows 0–9 can be named. "new, typed
        // X" sets the path box to X, and "row N, new" clicks the new button after opening row N.
        QTest::addColumn<QString>("how");    // "new", "row N" (stored title), "new, typed X"
        QTest::addColumn<bool>("meltMan");  // chkMeltManFlag enabled
        QTest::addColumn<bool>("getScr");   // cmdGetScr enabled
        QTest::newRow("new title") << "new" << false << false;
        QTest::newRow("new title, plain image") << "new, typed PLAIN.D88" << false << true;
        QTest::newRow("new title, archive") << "new, typed GAME.LZH" << true << true;
        // The box is emptied after holding PLAIN.D88, so this row checks that the controls turn
        // off again.
        QTest::newRow("new title, path emptied again") << "new, typed " << false << false;
        QTest::newRow("stored plain image") << "row 0" << false << true;
        QTest::newRow("stored title without an image extension") << "row 2" << false << false;
        // Clicking new on a stored archive must clear the state inherited from that archive.
        QTest::newRow("new title after a stored archive") << "row 3, new" << false << false;
        QTest::newRow("stored archive") << "row 3" << true << true;
    }

    void dependentControlsFollowTheirMasters()
    {
        QFETCH(QString, how);
        QFETCH(bool, meltMan);
        QFETCH(bool, getScr);
        // The start file of an archive is guessed from its name.
        startProgram(0, [](CfgRec& c) { c.ArcSerch = 1; });
        env->writeApp(QStringLiteral("PLAIN.D88"), "p");
        QVERIFY(!env->makeArchive(QStringLiteral("app/GAME.LZH"), Files{{QStringLiteral("GAME.D88"), "g"}}).isEmpty());
        // A fourth PC-8x01 title: the archive.
        Lst.InitLst(0);
        Lst.SetTitle(QStringLiteral("Archived"));
        Lst.SetJituFile(QStringLiteral("GAME.LZH"));
        Lst.SetStartFileName(QStringLiteral("GAME.D88"));
        Lst.SetArcCheckFlag(1);
        QVERIFY(Lst.SetLst(Lst.GetLstMaxSeekPointer()));
        env->main.win->LoadLstView();

        frmLstMake* ed = nullptr;
        if (how.startsWith(u"row ")) {
            ed = &env->openRow(how.mid(4, 1).toInt());
            if (how.endsWith(u", new"))
                ed->cmdNew->click();
        } else {
            ed = &env->openNew();
            if (how.startsWith(u"new, typed ")) {
                // Setting PLAIN.D88 first makes the final setText a real change even when the
                // final text is empty or repeats something. That way every "typed" row goes
                // through the box's change handling.
                ed->txtJituFile->setText(QStringLiteral("PLAIN.D88"));
                ed->txtJituFile->setText(how.mid(11));
            }
        }
        QCOMPARE(ed->chkMeltManFlag->isEnabled(), meltMan);
        QCOMPARE(ed->cmdGetScr->isEnabled(), getScr);
        // The archive switch is checked exactly when the manual-in-archive switch is enabled, in
        // every row.
        QCOMPARE(ed->chkArcCheck->isChecked(), meltMan);
    }

    // Every mode's caption is shown whole, inside the window.
    void pickerCaptionsAreNotCut_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::newRow("start file") << 0 << QStringLiteral("スタートファイルの指定");
        QTest::newRow("further files") << 1 << QStringLiteral("２番目以降のファイル順序");
        QTest::newRow("filter order") << 2 << QStringLiteral("フィルタオプションの設定");
        QTest::newRow("manual") << 3 << QStringLiteral("マニュアルドキュメントの指定");
    }

    void pickerCaptionsAreNotCut()
    {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        startProgram(0);
        // Sets the picker's mode before construction, and the constructor builds the caption and
        // size from it.
        frmFileSelect::InitFileSelect(u8(mode), 0);
        frmFileSelect picker;
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QLabel* label = picker.lblTitle;
        QVERIFY(label->text().startsWith(caption));
        // The caption may span lines split by "\r\n"; each line's pixel width must fit inside the
        // label's contents.
        for (const QString& line : label->text().split(QStringLiteral("\r\n")))
            QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width(), qPrintable(line));
        QVERIFY(picker.rect().contains(label->geometry()));
        // The modes keep their design widths where the caption fits.
        if (mode == 1)
            QCOMPARE(picker.width(), qRound(6180 * picker.logicalDpiX() / 1440.0));
        QVERIFY(picker.width() >= qRound(2600 * picker.logicalDpiX() / 1440.0));
    }

    void pickerLeavesOnlyWhatItFound_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel") << QStringLiteral("cancel");
        QTest::newRow("window closed") << QStringLiteral("close");
        QTest::newRow("Escape") << QStringLiteral("escape");
    }

    void pickerLeavesOnlyWhatItFound()
    {
        QFETCH(QString, how);
        startProgram(0);
        frmLstMake& ed = chooseGameArchive(0, QStringLiteral("ZIP"));
        QVERIFY(!QTest::currentTestFailed());
        // A further-files value that a dismissed picker must leave unchanged.
        ed.txtSecondFile->setText(QStringLiteral("GAME.D88"));

        QStringList bootWhileOpen;
        bool seen = false;
        whenModal<frmFileSelect>(
            [&](frmFileSelect* p) {
                bootWhileOpen = env->bootFiles();
                selectItem(p->lstFileL, QStringLiteral("DISK1.D88"));
                // A choice is made before leaving, so the test proves that Cancel, close and
                // Escape all discard it.
                p->cmdRight->click();
                if (how == u"cancel")
                    p->cmdCancel->click();
                else if (how == u"close")
                    p->close();
                else
                    QTest::keyClick(p, Qt::Key_Escape);
                QVERIFY(!p->isVisible());
            },
            &seen);
        ed.cmdSecondFile->click();
        QVERIFY(seen);
        // The three members were unpacked while the picker was open, and every way of leaving
        // removes them.
        QCOMPARE(bootWhileOpen.size(), 3);
        QCOMPARE(env->bootFiles(), QStringList());
        QCOMPARE(ed.txtSecondFile->text(), QStringLiteral("GAME.D88"));
        QCOMPARE(ed.txtFileName->text(), QStringLiteral("GAME.D88"));
    }

    void pickerRefusesAnOccupiedBootDirectory()
    {
        startProgram(0);
        frmLstMake& ed = chooseGameArchive(0, QStringLiteral("ZIP"));
        QVERIFY(!QTest::currentTestFailed());
        // A file already in the boot directory, placed before the picker opens.
        env->writeApp(QStringLiteral("TESSBOOT/LEFTOVER.DAT"), "keep me");

        bool seen = false;
        int listed = -1;
        whenModal<frmFileSelect>(
            [&](frmFileSelect* p) {
                listed = p->lstFileL->count();
                p->cmdCancel->click();
            },
            &seen);
        ed.cmdSecondFile->click();
        QVERIFY(seen);
        // The picker opens but lists nothing and reports the bad unpack directory, without
        // deleting the leftover file.
        QCOMPARE(listed, 0);
        QCOMPARE(env->main.env.ui.texts(), QStringList{QStringLiteral("解凍用ディレクトリが不正です")});
        // Nothing of the boot directory is touched.
        QCOMPARE(env->bootFiles(), QStringList{QStringLiteral("LEFTOVER.DAT")});
        QCOMPARE(env->main.env.scratch.read(QStringLiteral("app/TESSBOOT/LEFTOVER.DAT")), QByteArray("keep me"));
        QCOMPARE(ed.txtSecondFile->text(), QString());

        // A leftover file also keeps the browse button from unpacking.
        frmLstMake& again = env->openNew();
        // With the leftover file still present, a fresh editor disables the archive switch from
        // the start.
        QVERIFY(!again.chkArcCheck->isEnabled());
    }

    // Members of one name with different bytes: neither the browse button
    // nor the picker unpacks anything, and both name the members; the same
    // disk twice is one file.
    void membersOfOneNameAreNamed_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<FolderMembers>("members");
        QTest::addColumn<QString>("named"); // "" when nothing clashes
        const FolderMembers disks{{"DISK1/GAME.D88", "one"}, {"DISK2/GAME.D88", "two"}, {"README.TXT", "r"}};
        // Expected line of the clash report: four spaces, the clashing name, a colon, then the
        // member paths with backslashes joined by "、", ending in "\r\n".
        const QString both = QStringLiteral("    GAME.D88: DISK1\\GAME.D88、DISK2\\GAME.D88\r\n");
        QTest::newRow("ZIP") << QStringLiteral("GAME.ZIP") << disks << both;
        QTest::newRow("LZH") << QStringLiteral("GAME.LZH") << disks << both;
        QTest::newRow("CAB") << QStringLiteral("GAME.CAB") << disks << both;
        // GAME.D88 and game.d88 unpack to the same name, so a difference only in letter case still
        // clashes.
        QTest::newRow("ZIP, names in other letters")
            << QStringLiteral("GAME.ZIP") << FolderMembers{{"GAME.D88", "upper"}, {"game.d88", "lower"}}
            << QStringLiteral("    GAME.D88: GAME.D88、game.d88\r\n");
        // Two members with equal bytes under one name count as one file, so nothing is reported.
        QTest::newRow("ZIP, the same disk twice")
            << QStringLiteral("GAME.ZIP") << FolderMembers{{"DISK1/GAME.D88", "same"}, {"DISK2/GAME.D88", "same"}}
            << QString();
    }

    void membersOfOneNameAreNamed()
    {
        QFETCH(QString, archive);
        QFETCH(FolderMembers, members);
        QFETCH(QString, named);
        startProgram(0);
        // Writes the archive from members that carry folder paths, which makeArchive's flat
        // directory cannot express.
        QVERIFY(writeFolderArchive(env->main.env.scratch.native(QStringLiteral("app/") + archive), members));
        const QString path = env->main.env.scratch.win(QStringLiteral("app/") + archive);
        frmLstMake& ed = env->openNew();
        env->main.env.ui.pickResults.push_back(path);
        ed.cmdJituFile->click();
        // The start file is filled only when nothing clashes; after a clash the box stays empty.
        QCOMPARE(ed.txtFileName->text(), named.isEmpty() ? QStringLiteral("GAME.D88") : QString());
        QCOMPARE(env->bootFiles(), QStringList());

        QStringList offered;
        bool seen = false;
        whenModal<frmFileSelect>(
            [&](frmFileSelect* p) {
                offered = itemsOf(p->lstFileL);
                p->cmdCancel->click();
            },
            &seen);
        ed.cmdFileName->click();
        QVERIFY(seen);
        QCOMPARE(env->bootFiles(), QStringList());
        if (named.isEmpty()) {
            QCOMPARE(env->main.env.ui.texts(), QStringList());
            QCOMPARE(offered, QStringList{QStringLiteral("GAME.D88")});
            return;
        }
        const QString why = path
                            + QStringLiteral(" には解凍すると同じ名前になる中身の違うファイルが入っているため、"
                                             "どれを使うか決められません。何も解凍していません。\r\n")
                            + named;
        // The browse button reports the clash first. The picker then reports it again, under a
        // prefix saying the archive could not be unpacked.
        QCOMPARE(env->main.env.ui.texts(),
                 (QStringList{why, QStringLiteral("アーカイブが解凍できませんでした\r\n\r\n") + why}));
        QCOMPARE(offered, QStringList());
    }

    void furtherFilesPerFamily_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<bool>("oneOnly");
        // Each row names how many further files its family may hold.
        QTest::newRow("PC-8x01 takes several, in order") << 0 << false;
        QTest::newRow("FM-7 takes one") << 1 << true;
        QTest::newRow("X1 takes one") << 2 << true;
    }

    void furtherFilesPerFamily()
    {
        QFETCH(int, family);
        QFETCH(bool, oneOnly);
        startProgram(family);
        const QString ext = imageExt(family);
        const QString a = QStringLiteral("DISK1.") + ext, b = QStringLiteral("DISK2.") + ext;
        const QString archive = env->makeArchive(
            QStringLiteral("app/SET.ZIP"),
            Files{{a, "1"}, {b, "2"}, {QStringLiteral("GAME.") + ext, "3"}});
        QVERIFY(!archive.isEmpty());
        frmLstMake& ed = env->openNew();
        env->main.env.ui.pickResults.push_back(archive);
        ed.cmdJituFile->click();

        bool seen = false;
        whenModal<frmFileSelect>(
            [&](frmFileSelect* p) {
                QCOMPARE(itemsOf(p->lstFileL), (QStringList{a, b}));
                QCOMPARE(p->cmdUp->isVisible(), !oneOnly);
                QCOMPARE(p->cmdDown->isVisible(), !oneOnly);
                selectItem(p->lstFileL, a);
                p->cmdRight->click();
                // After one file, a family limited to a single further file refuses more, so the
                // move button turns off.
                QCOMPARE(p->cmdRight->isEnabled(), !oneOnly);
                // A drop from the left list needs room on the right.
                p->DragFromLeft = 1;
                QCOMPARE(p->AcceptsDrop(p->lstFileR, p->lstFileL), !oneOnly);
                p->DragFromLeft = 0;
                if (oneOnly) {
                    selectItem(p->lstFileR, a);
                    // A file moved back is appended to the end of the left list, which gives the
                    // order {b, a}.
                    p->cmdLeft->click();
                    QVERIFY(p->cmdRight->isEnabled());
                    QCOMPARE(itemsOf(p->lstFileL), (QStringList{b, a}));
                    selectItem(p->lstFileL, b);
                    p->cmdRight->click();
                } else {
                    selectItem(p->lstFileL, b);
                    p->cmdRight->click();
                    selectItem(p->lstFileR, b);
                    // Up moves b above a. Down then up puts the list back to {b, a}, which is the
                    // order the box must show.
                    p->cmdUp->click();
                    QCOMPARE(itemsOf(p->lstFileR), (QStringList{b, a}));
                    p->cmdDown->click();
                    p->cmdUp->click();
                }
                p->cmdOK->click();
            },
            &seen);
        ed.cmdSecondFile->click();
        QVERIFY(seen);
        // Further files are joined by single spaces in the right list's order, e.g. "DISK2.D88
        // DISK1.D88" on PC-8x01.
        QCOMPARE(ed.txtSecondFile->text(), oneOnly ? b : b + u' ' + a);
    }

    void furtherFilesLongerThanTheField_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("names");
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<QString>("message");
        // Three 94-byte names plus two spaces make 3 × 94 + 2 = 284 bytes, over the 256 limit. Two
        // 127-byte names with one space make 255 bytes, which fits.
        QTest::newRow("PC-8x01, 284 bytes") << 0 << 3 << 94 << QStringLiteral("２番目以降のイメージ名が長すぎます（256バイトまで）");
        QTest::newRow("PC-8x01, 255 bytes") << 0 << 2 << 127 << QString();
        // X1 allows 100 bytes: one 101-byte name is refused, and one 100-byte name fits.
        QTest::newRow("X1, 101 bytes") << 2 << 1 << 101 << QStringLiteral("２番目以降のイメージ名が長すぎます（100バイトまで）");
        QTest::newRow("X1, 100 bytes") << 2 << 1 << 100 << QString();
    }

    void furtherFilesLongerThanTheField()
    {
        QFETCH(int, family);
        QFETCH(int, names);
        QFETCH(int, nameLength);
        QFETCH(QString, message);
        startProgram(family);
        const QString ext = QStringLiteral(".") + imageExt(family);
        Files files{{QStringLiteral("A") + ext, "start"}};
        QStringList longNames;
        for (int i = 0; i < names; ++i) {
            // Names are ASCII, so characters equal CP932 bytes. For X1 with 101 bytes, that is 98
            // 'b's plus ".2D". Each name uses its own letter ('b', 'c', 'd').
            const QString name = QString(nameLength - int(ext.size()), QChar(u'b' + i)) + ext;
            longNames << name;
            files.append({name, "x"});
        }
        const QString archive = env->makeArchive(QStringLiteral("app/LONG.ZIP"), files);
        QVERIFY(!archive.isEmpty());
        frmLstMake& ed = env->openNew();
        env->main.env.ui.pickResults.push_back(archive);
        ed.cmdJituFile->click();
        // The start file is the short one.
        ed.txtFileName->setText(QStringLiteral("A") + ext);

        bool seen = false;
        bool openAfterOk = false;
        whenModal<frmFileSelect>(
            [&](frmFileSelect* p) {
                for (const QString& n : longNames) {
                    selectItem(p->lstFileL, n);
                    p->cmdRight->click();
                }
                p->cmdOK->click();
                // A name list that is too long makes OK show the message and keep the picker open.
                openAfterOk = p->isVisible();
            },
            &seen);
        ed.cmdSecondFile->click();
        QVERIFY(seen);
        if (message.isEmpty()) {
            QVERIFY(!openAfterOk);
            QCOMPARE(env->main.env.ui.texts(), QStringList());
            QCOMPARE(ed.txtSecondFile->text(), longNames.join(u' '));
        } else {
            QVERIFY(openAfterOk);
            QCOMPARE(env->main.env.ui.texts(), QStringList{message});
            QCOMPARE(ed.txtSecondFile->text(), QString());
        }
        QCOMPARE(env->bootFiles(), QStringList());
    }

    void sameNameInAnotherDirectoryIsAnotherFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("chosenDir");
        QTest::addColumn<QString>("startFile");
        QTest::addColumn<bool>("fieldsKept");
        QTest::newRow("the stored archive again") << QStringLiteral("ZIP") << QStringLiteral("first")
                                                  << QStringLiteral("OLD.D88") << true;
        QTest::newRow("archive of the same name elsewhere")
            << QStringLiteral("ZIP") << QStringLiteral("second") << QStringLiteral("NEW.D88") << false;
        QTest::newRow("the stored image again") << QStringLiteral("D88") << QStringLiteral("first")
                                                << QStringLiteral("GAME.D88") << true;
        QTest::newRow("image of the same name elsewhere")
            << QStringLiteral("D88") << QStringLiteral("second") << QStringLiteral("GAME.D88") << false;
    }

    void sameNameInAnotherDirectoryIsAnotherFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, chosenDir);
        QFETCH(QString, startFile);
        QFETCH(bool, fieldsKept);
        const bool archive = kind == u"ZIP";
        // Only the configuration is written, because the stored title must be in the list before
        // the program starts.
        env->main.writeCfg([](CfgRec& c) { c.HardWare = 0; });
        QString first, second;
        if (archive) {
            // Two archives with the same name but different contents, in separate directories.
            first = env->makeArchive(QStringLiteral("first/GAME.ZIP"), Files{{QStringLiteral("OLD.D88"), "o"}});
            second = env->makeArchive(QStringLiteral("second/GAME.ZIP"), Files{{QStringLiteral("NEW.D88"), "n"}});
        } else {
            env->main.env.scratch.write(QStringLiteral("first/GAME.D88"), "o");
            env->main.env.scratch.write(QStringLiteral("second/GAME.D88"), "n");
            first = env->main.env.scratch.win(QStringLiteral("first/GAME.D88"));
            second = env->main.env.scratch.win(QStringLiteral("second/GAME.D88"));
        }
        QVERIFY(!first.isEmpty() && !second.isEmpty());
        // The stored title names a manual of its own, which a new image or
        // archive clears.
        QVERIFY(Lst.InitLst(0));
        Lst.SetTitle(QStringLiteral("Stored"));
        Lst.SetJituFile(first);
        Lst.SetStartFileName(archive ? QStringLiteral("OLD.D88") : QStringLiteral("GAME.D88"));
        Lst.SetArcCheckFlag(archive ? 1 : 0);
        Lst.SetManFile(QStringLiteral("MANUAL.TXT"));
        QVERIFY(Lst.SetLst(Lst.GetLstMaxSeekPointer()));
        QVERIFY(env->main.start());
        env->main.env.ui.clear();

        frmLstMake& ed = env->openRow(0);
        QCOMPARE(ed.txtJituFile->text(), first);
        QCOMPARE(ed.txtManFile->text(), QStringLiteral("MANUAL.TXT"));
        QCOMPARE(ed.chkArcCheck->isChecked(), archive);
        // The start-file button follows whether the stored title is an archive.
        QCOMPARE(ed.cmdFileName->isEnabled(), archive);

        // Picking the stored full path again keeps the fields. The same name in another directory
        // counts as a new file, which clears the manual and, for an archive, takes the start file
        // from the new archive's contents.
        env->main.env.ui.pickResults.push_back(chosenDir == u"first" ? first : second);
        ed.cmdJituFile->click();
        QCOMPARE(ed.txtJituFile->text(), chosenDir == u"first" ? first : second);
        QCOMPARE(ed.txtFileName->text(), startFile);
        QCOMPARE(ed.txtManFile->text(), fieldsKept ? QStringLiteral("MANUAL.TXT") : QString());
        QCOMPARE(env->bootFiles(), QStringList());
    }

    void startFileGuessedWithoutInspection_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("startFile");
        QTest::newRow("PC-8x01") << 0 << QStringLiteral("GAME.D88");
        QTest::newRow("FM-7") << 1 << QStringLiteral("GAME.D77");
    }

    void startFileGuessedWithoutInspection()
    {
        QFETCH(int, family);
        QFETCH(QString, startFile);
        // With ArcSerch 1 the start file is the archive's name plus the family's extension.
        // GAME.LZH gives GAME.D88 or GAME.D77, even though the archive holds only OTHER.D88.
        startProgram(family, [](CfgRec& c) { c.ArcSerch = 1; });
        const QString archive =
            env->makeArchive(QStringLiteral("app/GAME.LZH"), Files{{QStringLiteral("OTHER.D88"), "o"}});
        QVERIFY(!archive.isEmpty());
        frmLstMake& ed = env->openNew();
        env->main.env.ui.pickResults.push_back(archive);
        ed.cmdJituFile->click();
        QCOMPARE(ed.txtFileName->text(), startFile);
        QVERIFY(ed.chkArcCheck->isChecked());
        // Guessing unpacks nothing, so the boot directory stays empty.
        QCOMPARE(env->bootFiles(), QStringList());
    }
};

QTEST_MAIN(LstMakeArchiveTest)
#include "lstmake_archive_test.moc"
