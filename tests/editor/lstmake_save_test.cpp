// The title editor's check and save: a new title stored with Apply, stored
// again at the same place, the record's bytes, the main list's row, the
// category files; the checks in their order; Cancel and a failed write
// leaving the list as it was.
#include "editor_env.h"

#include "store/colfile.h"

#include <filesystem>
#include <limits>

// Each test starts the program with three titles in each family's list, on the family it needs,
// then works through the title editor's buttons. Afterwards it compares the list file's bytes, the
// rows of the main window and the message boxes shown.
class LstMakeSaveTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditorEnv> env;

    // A program whose family `family` is shown, with three titles per family.
    void startProgram(int family, const std::function<void(CfgRec&)>& adjust = {})
    {
        // Unlike the option tests, the adjustment goes into the files before start, so start-up
        // reads it.
        env->main.writeProgramFiles([&](CfgRec& c) {
            c.HardWare = u8(family);
            if (adjust)
                adjust(c);
        });
        // Stops here if writeProgramFiles already failed a check, since a failed QVERIFY returns
        // only from that helper.
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->main.start());
        env->main.env.ui.clear();
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<EditorEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup() { env.reset(); }

    void newTitleAppliedTwiceIsOneRecord_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("image");
        QTest::addColumn<int>("defEmu");
        // Each family gets a different default emulator, so the editor's preselection and byte 0
        // of the stored block can be told apart from a shared value.
        QTest::newRow("PC-8x01") << 0 << QStringLiteral("GAME.D88") << 2;
        QTest::newRow("FM-7") << 1 << QStringLiteral("GAME.D77") << 3;
        QTest::newRow("X1") << 2 << QStringLiteral("GAME.2D") << 4;
    }

    void newTitleAppliedTwiceIsOneRecord()
    {
        QFETCH(int, family);
        QFETCH(QString, image);
        QFETCH(int, defEmu);
        // Family defaults with a marker at the end of each option record.
        startProgram(family, [&](CfgRec& c) {
            c.DefEmuOpt88.DefEmuRun = u8(defEmu);
            c.DefEmuOpt88.J80Int[2] = 4321;
            c.DefEmuOptFM.DefEmuRun = u8(defEmu);
            c.DefEmuOptFM.Em7Int[2] = 1234;
            c.DefEmuOptX1.DefEmuRun = u8(defEmu);
            c.DefEmuOptX1.WinX1Val[23] = 55;
        });
        // The image must exist, or the start-file box stays empty and the save's third check stops
        // it.
        env->writeApp(image, QByteArray(64, 'd'));
        const int len = recordLength(family);
        const int w = secondWidth(family);
        const QByteArray before = env->listBytes(family);
        // The list file is a 24-byte header followed by fixed-length records, three of them from
        // the fixture.
        QCOMPARE(before.size(), 24 + 3 * len);

        frmLstMake& ed = env->openNew();
        // A new title starts on the family's default emulator, taken from the family defaults
        // written above.
        QCOMPARE(ed.cbxDefEmuRun->currentIndex(), defEmu);
        ed.txtTitle->setText(QStringLiteral("ゲーム Title"));
        ed.cbxColFile[0]->setEditText(QStringLiteral("SLG"));
        ed.cbxColFile[1]->setEditText(QStringLiteral("新メーカー"));
        ed.cbxColFile[2]->setEditText(QStringLiteral("col one"));
        ed.cbxColFile[3]->setEditText(QStringLiteral("col two"));
        ed.cbxColFile[4]->setEditText(QStringLiteral("1985"));
        ed.txtComment->setPlainText(QStringLiteral("一行目\n2nd line"));
        ed.txtJituFile->setText(image);
        // A bare file name that exists gives the start-file box the same name.
        QCOMPARE(ed.txtFileName->text(), image);

        // The first Apply appends one record and leaves the header and the three old records byte
        // for byte.
        ed.cmdApply->click();
        QCOMPARE(env->main.env.ui.texts(), QStringList{QStringLiteral("リストを登録しました")});
        QCOMPARE(env->listBytes(family).size(), 24 + 4 * len);
        QCOMPARE(env->listBytes(family).left(24 + 3 * len), before);

        // The second Apply rewrites the same record.
        ed.txtTitle->setText(QStringLiteral("ゲーム Title 2"));
        // With the title now stored, Apply rewrites the same record in place: the size stays one
        // record larger and a different message is shown.
        ed.cmdApply->click();
        QCOMPARE(env->main.env.ui.texts(),
                 (QStringList{QStringLiteral("リストを登録しました"), QStringLiteral("リストを更新しました")}));
        const QByteArray list = env->listBytes(family);
        QCOMPARE(list.size(), 24 + 4 * len);
        QCOMPARE(list.left(24 + 3 * len), before);

        const QByteArray rec = env->record(family, 3);
        // Every text is padded by field() to its fixed width: the title 100 bytes at 0, then the
        // genre 20, maker 30, two free columns 20 each, and the sale date 20 up to 210.
        QCOMPARE(rec.mid(0, 100), field(QStringLiteral("ゲーム Title 2"), 100));
        QCOMPARE(rec.mid(100, 20), field(QStringLiteral("SLG"), 20));
        QCOMPARE(rec.mid(120, 30), field(QStringLiteral("新メーカー"), 30));
        QCOMPARE(rec.mid(150, 20), field(QStringLiteral("col one"), 20));
        QCOMPARE(rec.mid(170, 20), field(QStringLiteral("col two"), 20));
        QCOMPARE(rec.mid(190, 20), field(QStringLiteral("1985"), 20));
        // The comment is stored with Windows line breaks, so the typed \n becomes \r\n within the
        // 500-byte field at 210.
        QCOMPARE(rec.mid(210, 500), field(QStringLiteral("一行目\r\n2nd line"), 500));
        // The image name takes 100 bytes at 710 and 256 at 810; the second-image field after it is
        // w bytes wide, so every later offset adds w.
        QCOMPARE(rec.mid(710, 100), field(image, 100));
        QCOMPARE(rec.mid(810, 256), field(image, 256));
        QCOMPARE(rec.mid(1066, w), field(QString(), w));
        QCOMPARE(int(rec.at(1066 + w)), 0);     // ArcCheckFlag
        QCOMPARE(int(rec.at(1067 + w)), 0);     // ReArcCheckFlag
        QCOMPARE(rec.mid(1068 + w, 256), field(QString(), 256));
        QCOMPARE(int(rec.at(1324 + w)), 0);     // MeltManFlag
        QCOMPARE(rec.mid(1325 + w, 256), field(QString(), 256));
        // The option block: the family's default record, its default
        // emulator in byte 0.
        const QByteArray options = rec.mid(1581 + w);
        QCOMPARE(int(options.at(0)), defEmu);
        // The whole block equals the family's default record as RecordToBytes writes it.
        const QByteArray defaults = family == 0   ? RecordToBytes(Cfg.DefEmuOpt88)
                                    : family == 1 ? RecordToBytes(Cfg.DefEmuOptFM)
                                                  : RecordToBytes(Cfg.DefEmuOptX1);
        QCOMPARE(options, defaults);
        // The markers are the little-endian bytes of the values set above: 4321 is 0x10E1, 1234 is
        // 0x04D2 and 55 is 0x37. The block ending in them shows that the default record was copied
        // through its last field.
        const QByteArray marker = family == 0 ? QByteArray("\xE1\x10", 2)   // 4321
                                  : family == 1 ? QByteArray("\xD2\x04", 2) // 1234
                                                : QByteArray("\x37", 1);     // 55
        QVERIFY(options.endsWith(marker));

        // One new row, selected, with the new count in the caption.
        frmMain& win = *env->main.win;
        // Row keys are "K" plus the record's 1-based byte position: the first record starts after
        // the 24-byte header, so its key is K25, and the new fourth record's is K(24 + 3*len + 1).
        const int32_t position = 24 + 3 * len + 1;
        QCOMPARE(env->main.rowKeys(), (QStringList{QStringLiteral("K25"), QStringLiteral("K%1").arg(25 + len),
                                                   QStringLiteral("K%1").arg(25 + 2 * len),
                                                   QStringLiteral("K%1").arg(position)}));
        // rowTexts(c) lists column c over the rows; the last row holds the new title, and column 2
        // holds its maker.
        QCOMPARE(env->main.rowTexts(0).last(), QStringLiteral("ゲーム Title 2"));
        QCOMPARE(env->main.rowTexts(2).last(), QStringLiteral("新メーカー"));
        QVERIFY(win.SelectedRow() == win.ListRow(3));
        QVERIFY(win.windowTitle().endsWith(QStringLiteral(" ( 4 Images )")));
        // New is enabled once the title is stored, unlike after a failed first write.
        QVERIFY(ed.cmdNew->isEnabled());
    }

    void categoryTextsReachTheirFiles_data()
    {
        QTest::addColumn<int>("colNonMake");
        QTest::addColumn<bool>("added");
        QTest::newRow("new texts are added") << 0 << true;
        QTest::newRow("ColNonMakeFlag keeps the files") << 1 << false;
    }

    void categoryTextsReachTheirFiles()
    {
        QFETCH(int, colNonMake);
        QFETCH(bool, added);
        // ColNonMakeFlag is 0 or 1 per data row, and the row's expected result says whether the
        // maker file takes the new maker.
        startProgram(0, [&](CfgRec& c) { c.ColNonMakeFlag = u8(colNonMake); });
        env->writeApp(QStringLiteral("GAME.D88"), "d");
        frmLstMake& ed = env->openNew();
        const QByteArray genreBefore = env->main.env.scratch.read(QStringLiteral("app/TESSARO.GNR"));
        const QByteArray makerBefore = env->main.env.scratch.read(QStringLiteral("app/TESSARO.MKR"));
        QVERIFY(!genreBefore.isEmpty());
        const int makerItems = ed.cbxColFile[1]->count();

        ed.txtTitle->setText(QStringLiteral("T"));
        // RPG is a factory genre; the maker is new.
        ed.cbxColFile[0]->setEditText(QStringLiteral("RPG"));
        ed.cbxColFile[1]->setEditText(QStringLiteral("  Brand New  "));
        ed.txtJituFile->setText(QStringLiteral("GAME.D88"));
        ed.cmdApply->click();
        QCOMPARE(env->main.env.ui.texts(), QStringList{QStringLiteral("リストを登録しました")});

        // RPG is already in the genre file, so that file stays the same in both rows.
        QCOMPARE(env->main.env.scratch.read(QStringLiteral("app/TESSARO.GNR")), genreBefore);
        const QByteArray makerAfter = env->main.env.scratch.read(QStringLiteral("app/TESSARO.MKR"));
        if (added) {
            // The maker is stored trimmed, "Brand New" in a 30-byte field appended to the file,
            // and the box's list gains it as its last item.
            QCOMPARE(makerAfter, makerBefore + field(QStringLiteral("Brand New"), 30));
            QCOMPARE(ed.cbxColFile[1]->count(), makerItems + 1);
            QCOMPARE(ed.cbxColFile[1]->itemText(makerItems), QStringLiteral("Brand New"));
        } else {
            QCOMPARE(makerAfter, makerBefore);
            QCOMPARE(ed.cbxColFile[1]->count(), makerItems);
        }
        // The box still shows what was typed.
        QCOMPARE(ed.cbxColFile[1]->currentText(), QStringLiteral("  Brand New  "));
    }

    // The title is stored even when a category file cannot take its new
    // text; the user is told which file missed which text.
    void failedCategoryWriteIsReported_data()
    {
        QTest::addColumn<bool>("makerIsADirectory");
        QTest::newRow("maker file cannot be made") << true;
        QTest::newRow("maker file cannot grow") << false;
    }

    void failedCategoryWriteIsReported()
    {
        QFETCH(bool, makerIsADirectory);
        startProgram(0);
        env->writeApp(QStringLiteral("GAME.D88"), "d");
        // A maker file larger than the title list will be after the save, so
        // that a size limit lets the list grow and stops the maker file.
        QByteArray makers = QByteArray("TESSARO.MKR Version 0.11");
        // 400 makers of 30 bytes after the 24-byte header give a file of 24 + 400*30 = 12024
        // bytes.
        for (int i = 0; i < 400; ++i)
            makers += QByteArray("M").append(QByteArray::number(i)).leftJustified(30, ' ');
        env->writeApp(QStringLiteral("TESSARO.MKR"), makers);
        frmLstMake& ed = env->openNew();
        const QByteArray genreBefore = env->main.env.scratch.read(QStringLiteral("app/TESSARO.GNR"));
        // The maker file is replaced by a directory of the same name after the editor has read the
        // list, so only the later write fails.
        if (makerIsADirectory) {
            std::filesystem::remove(env->main.env.scratch.native(QStringLiteral("app/TESSARO.MKR")));
            env->main.env.scratch.mkdir(QStringLiteral("app/TESSARO.MKR"));
        }
        const QByteArray before = env->listBytes(0);
        ed.txtTitle->setText(QStringLiteral("T"));
        ed.cbxColFile[0]->setEditText(QStringLiteral("NEWGENRE"));
        ed.cbxColFile[1]->setEditText(QStringLiteral("New Maker"));
        ed.txtJituFile->setText(QStringLiteral("GAME.D88"));
        {
            // The limit lasts only for the OK click inside this block. It lets the list reach
            // exactly one record more.
            std::unique_ptr<FileSizeLimit> limit;
            if (!makerIsADirectory) {
                // The genre file grows under this limit while the maker file cannot, as the checks
                // below show.
                limit = std::make_unique<FileSizeLimit>(rlim_t(before.size() + recordLength(0)));
                QVERIFY(limit->ok());
            }
            ed.cmdOK->click();
        }

        // The save is reported first. A second box then names each category file that missed its
        // text, with the text in brackets.
        QCOMPARE(env->main.env.ui.texts(),
                 (QStringList{QStringLiteral("リストを登録しました"),
                              QStringLiteral("次の一覧ファイルに書き込めませんでした。タイトルは保存されています。\r\n\r\n"
                                             "TESSARO.MKR（New Maker）")}));
        QCOMPARE(env->main.env.ui.boxes[1].icon(), int(plat::MB_ICONEXCLAMATION));
        // The title and the genre that could be written are stored.
        QCOMPARE(env->listBytes(0).size(), before.size() + recordLength(0));
        QCOMPARE(env->record(0, 3).mid(120, 30), field(QStringLiteral("New Maker"), 30));
        QCOMPARE(env->main.env.scratch.read(QStringLiteral("app/TESSARO.GNR")),
                 genreBefore + field(QStringLiteral("NEWGENRE"), 20));
        QCOMPARE(env->main.rowKeys().size(), 4);
    }

    void checksInTheirOrder_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("image");
        QTest::addColumn<bool>("manInArchive");
        QTest::addColumn<QString>("manual");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("message"); // "" = stored

        const QString ok = QStringLiteral("GAME.D88");
        const QString missing = QStringLiteral("NOSUCH.D88");
        // 501 half-width characters, one byte over the comment limit, so each earlier row also
        // breaks the comment rule.
        const QString tooLong = QString(501, u'a');
        // Every row breaks its own rule and all the later ones: only the
        // first broken rule speaks.
        QTest::newRow("1 no title") << QStringLiteral("   ") << QString() << true << QString() << tooLong
                                    << QStringLiteral("ソフトのタイトルを入力してください！");
        // The rows from here on carry a title, so each fails one check further down the order.
        QTest::newRow("2 no image") << QStringLiteral("T") << QStringLiteral("  ") << true << QString() << tooLong
                                    << QStringLiteral("対象イメージを指定してください！");
        // The image named here does not exist, so the start file stays empty.
        QTest::newRow("3 no start file") << QStringLiteral("T") << missing << true << QString() << tooLong
                                         << QStringLiteral("スタートファイル名を指定してください！");
        // The manual-in-archive box is ticked with no manual name.
        QTest::newRow("4 manual in archive unnamed")
            << QStringLiteral("T") << ok << true << QString() << tooLong
            << QStringLiteral("圧縮ファイル内のマニュアルドキュメントファイルを指定して下さい。");
        // From here the box is unticked, and a manual of a kind that is not a document is refused
        // before the comment is counted.
        QTest::newRow("5 manual of no document kind")
            << QStringLiteral("T") << ok << false << QStringLiteral("MANUAL.EXE") << tooLong
            << QStringLiteral("マニュアルドキュメントファイル指定が間違っています。");
        const QString commentMessage = QStringLiteral("コメントは500バイト(半角500字、全角250字、改行2バイト含む)までです！");
        QTest::newRow("6 comment of 501 bytes") << QStringLiteral("T") << ok << false << QStringLiteral("MANUAL.TXT")
                                                << tooLong << commentMessage;
        // At 2 bytes per full-width character, 251 of them make 502 bytes.
        QTest::newRow("6 comment of 251 full-width characters")
            << QStringLiteral("T") << ok << false << QString() << QString(251, u'あ') << commentMessage;
        // 249*2 + 2 for the line break + 1 makes 501 bytes.
        QTest::newRow("6 line breaks count two bytes")
            << QStringLiteral("T") << ok << false << QString() << QString(249, u'あ') + u'\n' + u'a' << commentMessage;
        // Exactly 500 bytes is accepted, and so is a PDF manual.
        QTest::newRow("comment of 500 bytes") << QStringLiteral("T") << ok << false << QStringLiteral("man.pdf")
                                              << QString(500, u'a') << QString();
        // 250 full-width characters make exactly 500 bytes.
        QTest::newRow("comment of 250 full-width characters")
            << QStringLiteral("T") << ok << false << QString() << QString(250, u'あ') << QString();
        // Counted untrimmed this would be 3 + 498 + 2 + 3 = 506 bytes; without the blanks around
        // it, it stays within 500.
        QTest::newRow("blanks around the comment are not counted")
            << QStringLiteral("T") << ok << false << QString() << QStringLiteral("   ") + QString(249, u'あ') + u'\n' + QStringLiteral("   ")
            << QString();
    }

    void checksInTheirOrder()
    {
        QFETCH(QString, title);
        QFETCH(QString, image);
        QFETCH(bool, manInArchive);
        QFETCH(QString, manual);
        QFETCH(QString, comment);
        QFETCH(QString, message);
        startProgram(0);
        env->writeApp(QStringLiteral("GAME.D88"), "d");
        const QByteArray before = env->listBytes(0);

        frmLstMake& ed = env->openNew();
        ed.txtTitle->setText(title);
        ed.txtJituFile->setText(image);
        ed.chkMeltManFlag->setChecked(manInArchive);
        ed.txtManFile->setText(manual);
        ed.txtComment->setPlainText(comment);
        ed.cmdOK->click();

        const auto& boxes = env->main.env.ui.boxes;
        // Each row shows exactly one box, either the failed check or the save.
        QCOMPARE(int(boxes.size()), 1);
        if (message.isEmpty()) {
            QCOMPARE(boxes[0].text, QStringLiteral("リストを登録しました"));
            QCOMPARE(env->listBytes(0).size(), before.size() + recordLength(0));
            // A successful OK closes the editor.
            QVERIFY(!ed.isVisible());
        } else {
            QCOMPARE(boxes[0].text, message);
            QCOMPARE(boxes[0].icon(), int(plat::MB_ICONEXCLAMATION));
            QCOMPARE(boxes[0].buttons(), int(plat::MB_OK));
            // A failed check leaves CheckErrFlag at 1, writes nothing and adds no row.
            QCOMPARE(ed.CheckErrFlag, u8(1));
            QCOMPARE(env->listBytes(0), before);
            QCOMPARE(env->main.rowKeys().size(), 3);
            // OK does not close the dialog after a failed check.
            QVERIFY(ed.isVisible());
        }
    }

    void unstorableCharacterNamesItAndItsField_data()
    {
        QTest::addColumn<QString>("field"); // objectName of the control
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Each message names the field, the first character Shift-JIS cannot hold, and its code
        // point.
        const QString tail = QStringLiteral(" はShift-JISで保存できない文字です");
        // A character outside the BMP is named whole, with its full code point and not its
        // surrogates.
        QTest::newRow("title, outside the BMP") << "txtTitle" << QStringLiteral("A\U0001F600B")
                                                << QStringLiteral("タイトル：「\U0001F600」(U+1F600)") + tail;
        QTest::newRow("comment") << "txtComment" << QStringLiteral("x\uD55C")
                                 << QStringLiteral("コメント：「\uD55C」(U+D55C)") + tail;
        QTest::newRow("genre") << "cbxColFile(0)" << QStringLiteral("\u00E9t\u00E9")
                               << QStringLiteral("ジャンル：「\u00E9」(U+00E9)") + tail;
        // A free column is named by its configured name from Cfg, with the trailing blanks of
        // "Publisher  " dropped.
        QTest::newRow("free column 1 by its name") << "cbxColFile(2)" << QStringLiteral("\U00020BB7")
                                                   << QStringLiteral("Publisher：「\U00020BB7」(U+20BB7)") + tail;
        // The "&" in the name appears as it is in the message.
        QTest::newRow("free column 2 by its name, which holds a \"&\"")
            << "cbxColFile(3)" << QStringLiteral("\u00E9") << QStringLiteral("R&D：「\u00E9」(U+00E9)") + tail;
        QTest::newRow("sale date") << "cbxColFile(4)" << QStringLiteral("1985\u20AC")
                                   << QStringLiteral("発売時期：「\u20AC」(U+20AC)") + tail;
        QTest::newRow("manual") << "txtManFile" << QStringLiteral("man\U0001F4D6.txt")
                                << QStringLiteral("マニュアルファイル：「\U0001F4D6」(U+1F4D6)") + tail;
    }

    void unstorableCharacterNamesItAndItsField()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // Both free-column names are set before start, so the editor and its messages read them.
        startProgram(0, [](CfgRec& c) {
            c.FreeColName1.set(QStringLiteral("Publisher  "));
            c.FreeColName2.set(QStringLiteral("R&D"));
        });
        env->writeApp(QStringLiteral("GAME.D88"), "d");
        const QByteArray before = env->listBytes(0);
        frmLstMake& ed = env->openNew();
        ed.txtTitle->setText(QStringLiteral("T"));
        ed.txtJituFile->setText(QStringLiteral("GAME.D88"));
        // Fields are found by objectName. The comment box is neither a line edit nor a combo box,
        // so it is reached directly.
        if (auto* line = ed.findChild<QLineEdit*>(field))
            line->setText(text);
        else if (auto* box = ed.findChild<QComboBox*>(field))
            box->setEditText(text);
        else if (field == u"txtComment")
            ed.txtComment->setPlainText(text);
        else
            QFAIL("no such field");

        ed.cmdOK->click();

        // Only the one warning appears, and the list file keeps every byte.
        QCOMPARE(env->main.env.ui.texts(), QStringList{message});
        QCOMPARE(env->main.env.ui.boxes[0].icon(), int(plat::MB_ICONEXCLAMATION));
        QCOMPARE(env->listBytes(0), before);
        QVERIFY(ed.isVisible());
    }

    void cancelLeavesTheListAsItWas_data()
    {
        QTest::addColumn<int>("titles");
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("three titles, Cancel") << 3 << false;
        QTest::newRow("one title, Cancel") << 1 << false;
        QTest::newRow("one title, window closed") << 1 << true;
    }

    void cancelLeavesTheListAsItWas()
    {
        QFETCH(int, titles);
        QFETCH(bool, closeBox);
        // The config and the list are written separately, so the list can hold one or three
        // titles. With TxtIn = 1, setting the image below reads the title from its text file.
        env->main.writeCfg([](CfgRec& c) {
            c.HardWare = 0;
            c.TxtIn = 1;
        });
        auto entries = titlesOf(0);
        entries.resize(size_t(titles));
        env->main.writeList(0, entries);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->main.start());
        // M88 in use (start-up would want its directory; the editor needs
        // the flag only).
        Cfg.M88Use = 1;
        // An image whose text file names another title.
        env->writeApp(QStringLiteral("OTHER.D88"), "d");
        env->writeApp(QStringLiteral("OTHER.txt"), cp932(QStringLiteral("TITLE:Imported\r\n")));
        EditorHooks.openOptionDialog = [](int, u8) { CurEmuOpt88.M88Val[0] = 42; };
        const QByteArray before = env->listBytes(0);

        // The last row is opened, so the record it shows is also the list's last one, as with a
        // single title.
        frmLstMake& ed = env->openRow(titles - 1);
        // EditFlag is 1 for a stored title.
        QCOMPARE(ed.EditFlag, u8(1));
        QCOMPARE(ed.txtTitle->text(), entries.back().title);
        // The import writes into the list's current record.
        ed.txtJituFile->setText(QStringLiteral("OTHER.D88"));
        // The import changes the list's current record, not only the editor's boxes.
        QCOMPARE(Lst.GetTitle(), QStringLiteral("Imported"));
        QCOMPARE(ed.txtTitle->text(), QStringLiteral("Imported"));
        // The option dialog's change goes into the current option record.
        ed.cmdEmuOp[1]->click();
        QCOMPARE(CurEmuOpt88.M88Val[0], u8(42));

        // Closing the window is expected to act the same as Cancel.
        if (closeBox)
            ed.close();
        else
            ed.cmdCancel->click();
        QVERIFY(!ed.isVisible());
        // Nothing was written and no box was shown.
        QCOMPARE(env->listBytes(0), before);
        QCOMPARE(env->main.env.ui.texts(), QStringList());
        // The current record is the stored title again, also when the list
        // holds a single title.
        QCOMPARE(Lst.GetTitle(), entries.back().title);
        QCOMPARE(Lst.GetJituFile(), entries.back().startFile);
    }

    // An append that cannot be written whole leaves the list as it was.
    void failedWriteStoresNothingAndSaysSo_data()
    {
        QTest::addColumn<int>("room"); // bytes the list may grow by
        QTest::newRow("nothing written") << 0;
        QTest::newRow("stopped part way") << 1000;
    }

    // Writes are stopped by a file-size limit at the list's size plus room.
    void failedWriteStoresNothingAndSaysSo()
    {
        QFETCH(int, room);
        startProgram(0);
        env->writeApp(QStringLiteral("GAME.D88"), "d");
        const QByteArray before = env->listBytes(0);
        frmLstMake& ed = env->openNew();
        ed.txtTitle->setText(QStringLiteral("T"));
        ed.txtJituFile->setText(QStringLiteral("GAME.D88"));
        {
            FileSizeLimit limit(rlim_t(before.size() + room));
            QVERIFY(limit.ok());
            ed.cmdOK->click();
        }
        QCOMPARE(env->main.env.ui.texts(),
                 QStringList{QStringLiteral("リストに登録できませんでした。\r\nアイテムは登録されていません。")});
        QCOMPARE(env->main.env.ui.boxes[0].icon(), int(plat::MB_ICONEXCLAMATION));
        // Even the part-way case ends with the list at its old size and bytes.
        QCOMPARE(env->listBytes(0).size(), before.size());
        QCOMPARE(env->listBytes(0), before);
        QCOMPARE(env->main.rowKeys().size(), 3);
        // EditFlag stays 0, so the title still counts as new and a later save appends again; New
        // stays disabled.
        QCOMPARE(ed.EditFlag, u8(0));
        QVERIFY(ed.isVisible());
        QVERIFY(!ed.cmdNew->isEnabled());
    }

    // A stored title whose rewrite stopped part way is named: its record may
    // be part new, part old. A rewrite that wrote nothing changed nothing.
    void failedRewriteSaysWhatItLeft_data()
    {
        QTest::addColumn<int>("room"); // bytes of the record that may be written
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing written")
            << 0 << QStringLiteral("リストを更新できませんでした。\r\nアイテムは変更されていません。");
        QTest::newRow("stopped part way")
            << 1000
            << QStringLiteral("リストを更新できませんでした。\r\nTESSARO.LFM の「Golf」は途中までしか書き込まれておらず、"
                              "壊れているかもしれません。\r\nディスクの空きを確かめてから、もう一度保存してください。");
    }

    void failedRewriteSaysWhatItLeft()
    {
        QFETCH(int, room);
        QFETCH(QString, message);
        // In the FM-7 fixture the second title is Golf.
        startProgram(1);
        const QByteArray before = env->listBytes(1);
        frmLstMake& ed = env->openRow(1);
        QCOMPARE(ed.txtTitle->text(), QStringLiteral("Golf"));
        ed.txtTitle->setText(QStringLiteral("Golf II"));
        // The file offset of the second record, the one rewritten.
        const int start = 24 + recordLength(1);
        {
            // The list is already three records long, so the limit lets the rewrite write only its
            // first room bytes.
            FileSizeLimit limit(rlim_t(start + room));
            QVERIFY(limit.ok());
            ed.cmdOK->click();
        }
        QCOMPARE(env->main.env.ui.texts(), QStringList{message});
        QCOMPARE(env->main.env.ui.boxes[0].icon(), int(plat::MB_ICONEXCLAMATION));
        const QByteArray after = env->listBytes(1);
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.left(start), before.left(start));
        // The new title went in, the rest of the record is the old one's.
        QCOMPARE(after.mid(start, 100), room == 0 ? before.mid(start, 100) : field(QStringLiteral("Golf II"), 100));
        // Bytes past the limit are the old record's.
        QCOMPARE(after.mid(start + room), before.mid(start + room));
        QVERIFY(ed.isVisible());
        // Saved again once there is room, the title is whole.
        ed.cmdOK->click();
        QCOMPARE(env->main.env.ui.texts().last(), QStringLiteral("リストを更新しました"));
        QCOMPARE(env->record(1, 1).mid(0, 100), field(QStringLiteral("Golf II"), 100));
    }

    // A list whose next title would begin past the last position a title
    // can be named by takes no new title: the editor says why, and nothing
    // is written (a sparse file makes the 2 GiB list cheap).
    void aFullListTakesNoNewTitle()
    {
        startProgram(0);
        env->writeApp(QStringLiteral("GAME.D88"), "d");
        const qint64 len = recordLength(0);
        // This is the number of records whose 1-based start, 25 + k*len, fits in int32. For a
        // record length of 2000: (2147483647 - 25)/2000 = 1073741, plus 1 makes 1073742. The next
        // record would start at 25 + 1073742*2000 = 2147484025, past the maximum.
        const qint64 fitting = (std::numeric_limits<int32_t>::max() - 25) / len + 1;
        const std::filesystem::path list = env->main.env.scratch.native(QStringLiteral("app/TESSARO.LST"));
        // resize_file extends the list with a hole, holding the three fixture records plus empty
        // ones up to that count.
        std::filesystem::resize_file(list, 24 + fitting * len);
        frmLstMake& ed = env->openNew();
        ed.txtTitle->setText(QStringLiteral("T"));
        ed.txtJituFile->setText(QStringLiteral("GAME.D88"));
        ed.cmdOK->click();
        QCOMPARE(env->main.env.ui.texts(),
                 QStringList{QStringLiteral("TESSARO.LST にはこれ以上タイトルを登録できません（ファイルの大きさが上限の2GBに"
                                            "達しています）。\r\nアイテムは登録されていません。")});
        QCOMPARE(env->main.env.ui.boxes[0].icon(), int(plat::MB_ICONEXCLAMATION));
        // The size is unchanged, so no byte was appended.
        QCOMPARE(qint64(std::filesystem::file_size(list)), 24 + fitting * len);
        QCOMPARE(env->main.rowKeys().size(), 3);
        QVERIFY(ed.isVisible());
        // The 2 GiB file is removed before the next test's setup.
        std::filesystem::remove(list);
    }

    void storedTitleChangedInItsPlace()
    {
        startProgram(1);
        const QByteArray before = env->listBytes(1);
        frmLstMake& ed = env->openRow(1);
        // LstSeekPointer is the record's 1-based position: the second record starts at 24 + len,
        // so it is 25 + len.
        QCOMPARE(ed.LstSeekPointer, 25 + recordLength(1));
        QCOMPARE(ed.txtTitle->text(), QStringLiteral("Golf"));
        QCOMPARE(ed.txtFileName->text(), QStringLiteral("GOLF.t77"));
        ed.txtTitle->setText(QStringLiteral("Golf II"));
        ed.cmdOK->click();
        QCOMPARE(env->main.env.ui.texts(), QStringList{QStringLiteral("リストを更新しました")});
        const QByteArray after = env->listBytes(1);
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.mid(24 + recordLength(1), 100), field(QStringLiteral("Golf II"), 100));
        // Nothing else of the file changed.
        QByteArray expected = before;
        // Only the title field differs from the old file.
        expected.replace(24 + recordLength(1), 100, field(QStringLiteral("Golf II"), 100));
        QCOMPARE(after, expected);
        QCOMPARE(env->main.rowTexts(0), (QStringList{QStringLiteral("フォックス"), QStringLiteral("Golf II"),
                                                     QStringLiteral("Hotel")}));
        // The row keeps the icon of the image's extension, T77.
        QCOMPARE(env->main.rowIcons()[1], QStringLiteral("T77"));
        // The changed row stays selected.
        QVERIFY(env->main.win->SelectedRow() == env->main.win->ListRow(1));
    }

    void typedImagePaths_data()
    {
        QTest::addColumn<QString>("typed"); // "<app>" stands for the program directory
        QTest::addColumn<QString>("startFile");
        // A bare name is looked up in the image directory and shown as the file is named there, in
        // capitals.
        QTest::newRow("bare name in the image directory") << QStringLiteral("game.d88") << QStringLiteral("GAME.D88");
        QTest::newRow("full path") << QStringLiteral("<app>\\GAME.D88") << QStringLiteral("GAME.D88");
        QTest::newRow("no such file") << QStringLiteral("<app>\\NONE.D88") << QString();
        // Wildcards, relative paths and a bare directory give no start file, even where they would
        // match GAME.D88.
        QTest::newRow("wildcard") << QStringLiteral("<app>\\G*.D88") << QString();
        QTest::newRow("question mark") << QStringLiteral("GAME.D8?") << QString();
        QTest::newRow("relative path") << QStringLiteral("..\\app\\GAME.D88") << QString();
        QTest::newRow("directory only") << QStringLiteral("<app>\\") << QString();
        // GAME.TXT exists but is not taken as an image.
        QTest::newRow("not an image") << QStringLiteral("GAME.TXT") << QString();
    }

    void typedImagePaths()
    {
        QFETCH(QString, typed);
        QFETCH(QString, startFile);
        startProgram(0);
        env->writeApp(QStringLiteral("GAME.D88"), "d");
        env->writeApp(QStringLiteral("GAME.TXT"), "t");
        frmLstMake& ed = env->openNew();
        typed.replace(QStringLiteral("<app>"), env->main.env.app);
        ed.txtJituFile->setText(typed);
        QCOMPARE(ed.txtFileName->text(), startFile);
        // The start-file box counts as in use exactly when a start file was found.
        QCOMPARE(ed.BoxInUse(ed.txtFileName), !startFile.isEmpty());
        // No typed path ticks the archive box.
        QVERIFY(!ed.chkArcCheck->isChecked());
    }
};

QTEST_MAIN(LstMakeSaveTest)
#include "lstmake_save_test.moc"
