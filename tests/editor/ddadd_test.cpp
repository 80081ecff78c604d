// Bulk registration: files dropped on the title list become titles of the
// current family, with the progress window, the summary, the caption count
// and the rows; a cancel puts the list back byte for byte; refused files are
// counted; the boot directory is left empty on every path.
#include "ddadd_env.h"

#include "platform/archiver.h"
#include "support/folder_archive.h"

#include <QSignalSpy>
#include <QTest>

#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

using Files = QList<QPair<QString, QByteArray>>;
// archiveWithMembersOfOneName uses FolderMembers as a data column, and QTest::addColumn and QFETCH
// accept only types registered with the meta-type system.
Q_DECLARE_METATYPE(FolderMembers)

namespace {

// The question shown when a cancel is pressed, and the notice shown once the cancel is confirmed.
// The tests compare them whole and in order.
const QString kYesNoQuestion = QStringLiteral("中断しますか？");
const QString kCancelled = QStringLiteral("D&D登録は中止されました");

// One stored ZIP member, written by hand so that any name can be given.
QByteArray storedZip(const QList<QPair<QByteArray, QByteArray>>& members)
{
    // A bitwise CRC-32 over the member data with the reflected polynomial 0xEDB88320, started from
    // all ones and inverted at the end, as ZIP stores it.
    const auto crc32 = [](const QByteArray& data) {
        quint32 crc = 0xFFFFFFFFu;
        for (const char c : data) {
            crc ^= quint8(c);
            // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
            // polynomial is XORed in only for a set bit.
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    // Appends v as the given number of little-endian bytes, the byte order of every ZIP header
    // field; higher bits beyond that width are dropped.
    const auto le = [](QByteArray& out, quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.append(char((v >> (8 * i)) & 0xFF));
    };
    // out gathers each local header with its data; central gathers the matching directory entries,
    // which go after all of the data.
    QByteArray out, central;
    for (const auto& m : members) {
        // Where this member's local header starts; the central entry must point back to it.
        const quint32 offset = quint32(out.size());
        const quint32 crc = crc32(m.second);
        // Local and central headers share most fields. The central form adds a "made by" version
        // after the signature, and the comment, disk, attribute and offset fields after the extra
        // length.
        const auto header = [&](QByteArray& h, bool isCentral) {
            le(h, isCentral ? 0x02014b50u : 0x04034b50u, 4);
            if (isCentral)
                le(h, 20, 2); // made by
            le(h, 20, 2);     // needed
            le(h, 0, 2);      // flags
            le(h, 0, 2);      // stored
            le(h, 0, 2);      // time
            le(h, 0x21, 2);   // date
            le(h, crc, 4);
            // Compressed and uncompressed sizes are the same, because the data is stored, not
            // compressed.
            le(h, quint32(m.second.size()), 4);
            le(h, quint32(m.second.size()), 4);
            // The name's length in bytes. The bytes go in as given, so parts such as "../" are
            // kept.
            le(h, quint32(m.first.size()), 2);
            le(h, 0, 2); // extra
            if (isCentral) {
                le(h, 0, 2); // comment
                le(h, 0, 2); // disk
                le(h, 0, 2); // internal attributes
                le(h, 0, 4); // external attributes
                le(h, offset, 4);
            }
            h += m.first;
        };
        header(out, false);
        out += m.second;
        header(central, true);
    }
    // The end record needs the start of the central directory, taken before that directory is
    // appended.
    const quint32 centralAt = quint32(out.size());
    out += central;
    // End of the central directory: two zero disk numbers, the entry count for this disk and in
    // total, the directory's size and start, and an empty comment.
    le(out, 0x06054b50u, 4);
    le(out, 0, 2);
    le(out, 0, 2);
    le(out, quint32(members.size()), 2);
    le(out, quint32(members.size()), 2);
    le(out, quint32(central.size()), 4);
    le(out, centralAt, 4);
    le(out, 0, 2);
    return out;
}

// What the progress window showed when a file's work began.
struct Progress {
    // The count, file name and total labels, and the window caption.
    QString count, path, total, caption;
    // Whether the form was shown, whether the main window still took input, whether cancel could
    // be pressed, and whether TESSARO.LSB was on disk at that moment.
    bool visible = false, mainEnabled = true, cancelEnabled = false, backupThere = false;
};

} // namespace

// Each test builds a DDAddEnv in init, which also clears FileStarted. cleanup destroys it, and its
// destructor clears FileStarted and the hooks again.
class DDAddTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DDAddEnv> env;

    ProgramEnv& program() { return env->main.env; }
    ScratchDir& scratch() { return env->main.env.scratch; }
    // A scratch path in the form the program shows and stores it, for comparing with labels and
    // record fields.
    QString win(const QString& rel) { return scratch().win(rel); }

    // With titles, the program files are written, and the tests below then count three existing
    // titles. Without them, only the config is written, plus empty lists for families 0 to 2. The
    // family goes into HardWare, and adjust may change more of the config.
    void startProgram(int family, const std::function<void(CfgRec&)>& adjust = {}, bool withTitles = true)
    {
        if (withTitles) {
            env->main.writeProgramFiles([&](CfgRec& c) {
                c.HardWare = u8(family);
                if (adjust)
                    adjust(c);
            });
        } else {
            env->main.writeCfg([&](CfgRec& c) {
                c.HardWare = u8(family);
                if (adjust)
                    adjust(c);
            });
            for (u8 f = 0; f < 3; ++f)
                env->main.writeList(f, {});
        }
        // A failure inside the writer's own checks must stop the start; QVERIFY here only returns
        // from this helper.
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(env->start());
    }

    // Presses "登録中止" as a user does, when file `number` begins.
    void cancelAt(int number)
    {
        // FileStarted gets the file number counted from 1, as the progress label shows it. The
        // click goes through the button, so its own handling runs inside the registration.
        frmDDAdd::FileStarted = [number](frmDDAdd& form, int i) {
            if (i == number)
                QTest::mouseClick(form.cmdCancel, Qt::LeftButton);
        };
    }

private Q_SLOTS:
    void init()
    {
        env = std::make_unique<DDAddEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup() { env.reset(); }

    void dropRegistersEachKindOfFile_data()
    {
        // Sets ColNonMakeFlag, which decides whether new makers reach the maker list.
        QTest::addColumn<bool>("colNonMake");
        QTest::newRow("new makers go to the maker list") << false;
        QTest::newRow("category lists left alone") << true;
    }

    void dropRegistersEachKindOfFile()
    {
        QFETCH(bool, colNonMake);
        // ArcSerch 0 lets the ZIP be opened; ReArcCheck 2 and DefEmuRun 2 reappear in every new
        // record.
        startProgram(0, [&](CfgRec& c) {
            c.TxtIn = 1;
            c.ScrAutoRead = 1;
            c.ArcSerch = 0;
            c.ReArcCheck = 2;
            c.DefEmuOpt88.DefEmuRun = 2;
            c.ColNonMakeFlag = colNonMake ? 1 : 0;
        });
        // Forty two-byte characters, more than are stored; the record keeps 36 of them.
        const QString longTitle = QString(40, QChar(u'あ'));
        // GAME1 in the image directory with its text file and screenshot;
        // the same image from elsewhere; a ZIP with two images and the text
        // file named after it; a document; a path that is gone.
        env->writeApp(QStringLiteral("GAME1.D88"), QByteArray(600, '1'));
        // The text file beside GAME1 is in CP932 and gives title, genre, maker and a two-line
        // comment, whose lines end up joined by CRLF in the record.
        env->writeApp(QStringLiteral("GAME1.txt"), cp932(QStringLiteral("TITLE:") + longTitle + QStringLiteral("\r\n"
                                                                    "ジャンル:ADV\r\n"
                                                                    "メーカー:New Maker\r\n"
                                                                    "コメント:一行目\r\n"
                                                                    "二行目\r\n")));
        // Screenshots in the image directory: GAME1.png goes with both GAME1 images, and GAME.jpg
        // goes with the archive.
        env->writeApp(QStringLiteral("GAME1.png"), QByteArray("png"));
        env->writeApp(QStringLiteral("GAME.jpg"), QByteArray("jpg"));
        // An image of the same name but other content, outside the image directory and with no
        // text file beside it.
        scratch().write(QStringLiteral("elsewhere/GAME1.D88"), QByteArray(600, '2'));
        // makeArchive returns the path as the program stores it, or an empty string on failure.
        const QString zip = env->makeArchive(QStringLiteral("elsewhere/GAME.ZIP"),
                                             Files{{QStringLiteral("A.D88"), QByteArray(300, 'a')},
                                                   {QStringLiteral("B.D88"), QByteArray(300, 'b')},
                                                   {QStringLiteral("GAME.txt"),
                                                    cp932(QStringLiteral("TITLE:圧縮のゲーム\r\nメーカー:Zip Soft\r\n"))}});
        QVERIFY(!zip.isEmpty());
        scratch().write(QStringLiteral("elsewhere/README.doc"), QByteArray("doc"));
        // Five paths in drop order; README.doc and MISSING.D88 are refused, so the summary counts
        // 3 and 2.
        const QStringList rels{QStringLiteral("app/GAME1.D88"), QStringLiteral("elsewhere/GAME1.D88"),
                               QStringLiteral("elsewhere/GAME.ZIP"), QStringLiteral("elsewhere/README.doc"),
                               QStringLiteral("elsewhere/MISSING.D88")};
        QList<QUrl> urls;
        for (const QString& r : rels)
            urls << env->url(r);
        const QByteArray makersBefore = scratch().read(QStringLiteral("app/TESSARO.MKR"));

        frmMain& w = *env->main.win;
        QList<Progress> seen;
        // Runs as each file begins, keeping one snapshot of the progress window per file, five in
        // all.
        frmDDAdd::FileStarted = [&](frmDDAdd& form, int) {
            seen << Progress{form.lblFileCnt->text(), form.lblFileName->text(), form.lblMaxCnt->text(),
                             form.windowTitle(), form.isVisible(), w.isEnabled(), form.cmdCancel->isEnabled(),
                             env->main.exists(QStringLiteral("TESSARO.LSB"))};
        };
        env->drop(urls);

        // The progress window, file by file.
        QCOMPARE(seen.size(), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(seen[i].count, QString::number(i + 1));
            QCOMPARE(seen[i].path, win(rels[i]));
            QCOMPARE(seen[i].total, QStringLiteral("/ 5 件目を登録中．．．"));
            QCOMPARE(seen[i].caption, QStringLiteral("Ｄ＆Ｄリスト登録"));
            QVERIFY(seen[i].visible);
            // While a drop is worked through, the main window takes no input, cancel can be
            // pressed and the backup is on disk.
            QVERIFY(!seen[i].mainEnabled);
            QVERIFY(seen[i].cancelEnabled);
            QVERIFY(seen[i].backupThere);
        }

        // The summary, and nothing else.
        QCOMPARE(program().ui.texts(), QStringList{ddSummary(3, 2)});
        // The summary is a plain information box with the program's title.
        QCOMPARE(program().ui.boxes[0].icon(), int(plat::MB_ICONINFORMATION));
        QCOMPARE(program().ui.boxes[0].title, QStringLiteral("TESSARO"));

        // The records, field by field.
        QCOMPARE(env->recordCount(0), 6);
        // The current family's default options as bytes, for comparing the tail of each new
        // record.
        const QByteArray defaults = RecordToBytes(Cfg.DefEmuOpt88);
        // Record 3 is the first new one after the three existing titles. It is in the image
        // directory, so the start and image fields hold only the name, and its text file fills
        // title, genre, maker and comment.
        checkDDRecord(env->record(0, 3), 0,
                      {QString(36, QChar(u'あ')), QStringLiteral("ADV"), QStringLiteral("New Maker"),
                       QStringLiteral("一行目\r\n二行目"), QStringLiteral("GAME1.D88"), QStringLiteral("GAME1.D88"),
                       QStringLiteral("GAME1.png"), 0, 0, 2});
        // The same image from elsewhere has no text file beside it, so its title is the file name
        // without extension, and its image field holds the full path.
        checkDDRecord(env->record(0, 4), 0,
                      {QStringLiteral("GAME1"), QString(), QString(), QString(), QStringLiteral("GAME1.D88"),
                       win(QStringLiteral("elsewhere/GAME1.D88")), QStringLiteral("GAME1.png"), 0, 0, 2});
        // The ZIP record takes title and maker from the GAME.txt inside it, B.D88 as its start
        // file, the archive path as its image, and arcCheck 1 with ReArcCheck 2 from the config.
        checkDDRecord(env->record(0, 5), 0,
                      {QStringLiteral("圧縮のゲーム"), QString(), QStringLiteral("Zip Soft"), QString(),
                       QStringLiteral("B.D88"), zip, QStringLiteral("GAME.jpg"), 1, 2, 2});
        // From byte 1837 on, each new record holds the family's default options unchanged.
        for (int n = 3; n < 6; ++n)
            QCOMPARE(env->record(0, n).mid(1581 + 256), defaults);

        // The rows, the caption, the last title selected and shown.
        QCOMPARE(env->main.rowTexts(0).mid(3), (QStringList{QString(36, QChar(u'あ')), QStringLiteral("GAME1"),
                                                            QStringLiteral("圧縮のゲーム")}));
        // Worked: 24 header bytes, plus five records of 2284 bytes ahead of the sixth, plus one,
        // gives 11445, the key expected on the last row.
        const int32_t last = 24 + 5 * 2284 + 1;
        QCOMPARE(env->main.rowKeys().last(), ItemKeyPrefix + QString::number(last));
        // The last registered title ends up selected, and the status line names it with its start
        // file.
        QVERIFY(w.SelectedRow().isValid());
        QCOMPARE(frmMain::ItemKey(w.SelectedRow()), ItemKeyPrefix + QString::number(last));
        QCOMPARE(w.StatusText(), QStringLiteral("選択中．． 圧縮のゲーム (B.D88)"));
        // Six images: the three existing titles and the three registered.
        QCOMPARE(w.windowTitle(), frmMain::WindowTitleText() + QStringLiteral(" ( 6 Images )"));
        QVERIFY(w.isEnabled());

        // New makers are offered to the maker list unless the option says no.
        QCOMPARE(makersBefore, QByteArray()); // made on first use
        // Without the option, New Maker and Zip Soft are appended in the order they were met. With
        // it, the maker file is never made.
        const QByteArray makers = colNonMake ? QByteArray()
                                             : QByteArray("TESSARO.MKR Version 0.11") + field(QStringLiteral("New Maker"), 30)
                                                   + field(QStringLiteral("Zip Soft"), 30);
        QCOMPARE(scratch().read(QStringLiteral("app/TESSARO.MKR")), makers);

        // Nothing stays behind.
        QVERIFY(!env->main.exists(QStringLiteral("TESSARO.LSB")));
        // The backup is removed and the boot directory is empty, and the progress window no longer
        // exists.
        QCOMPARE(env->bootFiles(), QStringList());
        QVERIFY(!frmDDAdd::instance());
    }

    void archiveNotInspected_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("start");
        // The start name is the archive's name with the family's extension in lower case: d77 for
        // family 1, d88 for 0 and 2.
        QTest::newRow("FM-7") << 1 << QStringLiteral("GAME.d77");
        QTest::newRow("PC-8x01") << 0 << QStringLiteral("GAME.d88");
        QTest::newRow("X1") << 2 << QStringLiteral("GAME.d88");
    }

    void archiveNotInspected()
    {
        QFETCH(int, family);
        QFETCH(QString, start);
        startProgram(family, [](CfgRec& c) {
            c.TxtIn = 1;
            c.ArcSerch = 1;
            c.ReArcCheck = 1;
            c.ScrAutoRead = 1;
        });
        const QString zip = env->makeArchive(QStringLiteral("elsewhere/GAME.ZIP"),
                                             Files{{QStringLiteral("X.D77"), QByteArray(300, 'x')}});
        QVERIFY(!zip.isEmpty());
        // A text file beside the archive that must not be used; the title stays GAME.
        scratch().write(QStringLiteral("elsewhere/GAME.txt"), cp932(QStringLiteral("TITLE:読まれない\r\n")));
        env->writeApp(QStringLiteral("GAME.bmp"), QByteArray("bmp"));
        int archiverCalls = 0;
        // Counts every call into the archiver, which must stay at zero with ArcSerch 1.
        SetArcEntryHook([&](plat::ArchiverLib, void*, const QByteArray&, char*, uint32_t) {
            ++archiverCalls;
            return 0;
        });

        env->drop({env->url(QStringLiteral("elsewhere/GAME.ZIP"))});

        QCOMPARE(program().ui.texts(), QStringList{ddSummary(1, 0)});
        QCOMPARE(archiverCalls, 0);
        // DefEmuRun comes from the dropped family's own default options.
        const int defEmuRun = family == 0 ? Cfg.DefEmuOpt88.DefEmuRun
                                          : family == 1 ? Cfg.DefEmuOptFM.DefEmuRun : Cfg.DefEmuOptX1.DefEmuRun;
        checkDDRecord(env->record(family, 3), family,
                      {QStringLiteral("GAME"), QString(), QString(), QString(), start, zip, QStringLiteral("GAME.bmp"),
                       1, 1, defEmuRun});
        // Four images: three existing titles and the one registered.
        QCOMPARE(env->main.win->windowTitle(), frmMain::WindowTitleText() + QStringLiteral(" ( 4 Images )"));
        QCOMPARE(env->bootFiles(), QStringList());
    }

    void cancelRestoresTheList_data()
    {
        QTest::addColumn<bool>("withTitles");
        QTest::newRow("list with titles") << true;
        QTest::newRow("empty list") << false;
    }

    void cancelRestoresTheList()
    {
        QFETCH(bool, withTitles);
        // ArcSerch 0, so TWO.ZIP is opened when its turn comes.
        startProgram(0, [](CfgRec& c) { c.ArcSerch = 0; }, withTitles);
        scratch().write(QStringLiteral("elsewhere/ONE.D88"), QByteArray(100, '1'));
        QVERIFY(!env->makeArchive(QStringLiteral("elsewhere/TWO.ZIP"), Files{{QStringLiteral("TWO.D88"), QByteArray(100, '2')}})
                     .isEmpty());
        scratch().write(QStringLiteral("elsewhere/THREE.D88"), QByteArray(100, '3'));
        scratch().write(QStringLiteral("elsewhere/FOUR.D88"), QByteArray(100, '4'));
        frmMain& w = *env->main.win;
        const QByteArray listBefore = env->listBytes(0);
        const QStringList keysBefore = env->main.rowKeys();
        const QString captionBefore = w.windowTitle();
        // writeProgramFiles leaves three titles; the other row has none.
        const int before = withTitles ? 3 : 0;

        QStringList bootAtThree;
        cancelAt(2);
        // The cancel hook is copied by value, so the wrapper can call it without calling itself.
        const auto click = frmDDAdd::FileStarted;
        frmDDAdd::FileStarted = [&](frmDDAdd& form, int i) {
            // The boot directory is read as file 3 begins. If file 3 never begins, the list stays
            // empty, which matches the expectation too.
            if (i == 3)
                bootAtThree = env->bootFiles();
            click(form, i);
        };
        // Yes to the question confirms the cancel.
        program().ui.answer({plat::IDYES});
        env->drop({env->url(QStringLiteral("elsewhere/ONE.D88")), env->url(QStringLiteral("elsewhere/TWO.ZIP")),
                   env->url(QStringLiteral("elsewhere/THREE.D88")), env->url(QStringLiteral("elsewhere/FOUR.D88"))});

        // The question, then the cancelled notice; no summary follows a confirmed cancel.
        QCOMPARE(program().ui.texts(), (QStringList{kYesNoQuestion, kCancelled}));
        QCOMPARE(program().ui.boxes[0].buttons(), int(plat::MB_YESNO));
        QCOMPARE(program().ui.boxes[0].icon(), int(plat::MB_ICONINFORMATION));
        QCOMPARE(bootAtThree, QStringList()); // the cancel came before the third file
        // File 1 was already appended, yet the list is back byte for byte, and so are the rows and
        // the caption.
        QCOMPARE(env->listBytes(0), listBefore);
        QVERIFY(!env->main.exists(QStringLiteral("TESSARO.LSB")));
        QCOMPARE(env->bootFiles(), QStringList());
        QCOMPARE(env->main.rowKeys(), keysBefore);
        QCOMPARE(w.windowTitle(), captionBefore);
        QVERIFY(w.isEnabled());
        QVERIFY(!frmDDAdd::instance());
        // The list object counts the records the file holds again.
        QCOMPARE(Lst.GetLstMaxCnt(), before);

        // A later drop appends right after them.
        frmDDAdd::FileStarted = {};
        // Clears the recorded boxes, so the summary is the only text of the second drop.
        program().ui.clear();
        env->drop({env->url(QStringLiteral("elsewhere/FOUR.D88"))});
        QCOMPARE(program().ui.texts(), QStringList{ddSummary(1, 0)});
        QCOMPARE(env->recordCount(0), before + 1);
        // The earlier records are untouched, and the new record sits at index before.
        QCOMPARE(env->listBytes(0).left(listBefore.size()), listBefore);
        QCOMPARE(env->record(0, before).mid(0, 100), field(QStringLiteral("FOUR"), 100));
        QCOMPARE(env->main.rowKeys().size(), before + 1);
    }

    void cancelQuestionAnswers_data()
    {
        QTest::addColumn<int>("clickAt");
        QTest::addColumn<QStringList>("messages");
        // Answering No at file 1 goes on: all three files are registered, and the summary follows
        // the question.
        QTest::newRow("No goes on") << 1 << QStringList{kYesNoQuestion, ddSummary(3, 0)};
        // A click during the last file asks nothing.
        QTest::newRow("click during the last file is ignored") << 3 << QStringList{ddSummary(3, 0)};
    }

    void cancelQuestionAnswers()
    {
        QFETCH(int, clickAt);
        QFETCH(QStringList, messages);
        startProgram(1);
        QList<QUrl> urls;
        for (const char* name : {"A.D77", "B.D77", "C.D77"}) {
            scratch().write(QStringLiteral("elsewhere/") + QLatin1String(name), QByteArray(50, 'i'));
            urls << env->url(QStringLiteral("elsewhere/") + QLatin1String(name));
        }
        cancelAt(clickAt);
        program().ui.answer({plat::IDNO});
        env->drop(urls);

        QCOMPARE(program().ui.texts(), messages);
        // Three existing titles plus three registered.
        QCOMPARE(env->recordCount(1), 6);
        QCOMPARE(env->main.rowTexts(0).mid(3), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        // TESSARO.LFB, the backup checked for family 1, is gone as well.
        QVERIFY(!env->main.exists(QStringLiteral("TESSARO.LFB")));
    }

    void backupCannotBeMade_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::newRow("a directory in the backup's place") << QStringLiteral("directory");
        QTest::newRow("no room for the backup") << QStringLiteral("full");
        QTest::newRow("read-only program directory") << QStringLiteral("read-only");
    }

    void backupCannotBeMade()
    {
        QFETCH(QString, obstacle);
        startProgram(0);
        scratch().write(QStringLiteral("elsewhere/ONE.D88"), QByteArray(100, '1'));
        const QByteArray listBefore = env->listBytes(0);
        const QStringList keysBefore = env->main.rowKeys();
        const auto app = scratch().native(QStringLiteral("app"));
        std::unique_ptr<FileSizeLimit> full;
        if (obstacle == QLatin1String("directory")) {
            // A directory in the backup's place, so no backup file can be made there.
            scratch().mkdir(QStringLiteral("app/TESSARO.LSB"));
        } else if (obstacle == QLatin1String("full")) {
            // The copy of the list stops part way.
            full = std::make_unique<FileSizeLimit>(1024);
            QVERIFY(full->ok());
        } else {
            // Root is not stopped by permission bits, so this obstacle would not hold.
            if (geteuid() == 0)
                QSKIP("a read-only directory does not stop root");
            // Without owner write on the program directory, no new file can be made in it.
            std::filesystem::permissions(app, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
        }
        env->drop({env->url(QStringLiteral("elsewhere/ONE.D88"))});
        // The limit is lifted and write permission given back before the checks, so the
        // comparisons and the scratch cleanup are not hindered. Adding the bit where it was never
        // removed changes nothing.
        full.reset();
        std::filesystem::permissions(app, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);

        // One message: nothing was registered, and nobody cancelled.
        QCOMPARE(program().ui.texts(),
                 (QStringList{QStringLiteral("TESSARO.LST のバックアップ TESSARO.LSB を作成できませんでした。\r\n"
                                             "ファイルは登録されません。")}));
        // A warning with an exclamation icon, not the cancel question, since nobody cancelled.
        QCOMPARE(program().ui.boxes[0].icon(), int(plat::MB_ICONEXCLAMATION));
        QCOMPARE(env->listBytes(0), listBefore);
        QCOMPARE(env->main.rowKeys(), keysBefore);
        // The directory stays in place and empty, so nothing was written into it.
        if (obstacle == QLatin1String("directory"))
            QCOMPARE(entriesOf(scratch().native(QStringLiteral("app/TESSARO.LSB"))), QStringList());
        else
            QVERIFY(!env->main.exists(QStringLiteral("TESSARO.LSB")));
        QVERIFY(env->main.win->isEnabled());
    }

    void failedRestoreKeepsTheBackup()
    {
        startProgram(0, [](CfgRec& c) { c.ArcSerch = 0; });
        scratch().write(QStringLiteral("elsewhere/ONE.D88"), QByteArray(100, '1'));
        QVERIFY(!env->makeArchive(QStringLiteral("elsewhere/TWO.ZIP"), Files{{QStringLiteral("TWO.D88"), QByteArray(100, '2')}})
                     .isEmpty());
        scratch().write(QStringLiteral("elsewhere/THREE.D88"), QByteArray(100, '3'));
        const QByteArray listBefore = env->listBytes(0);
        // Putting the list back rewrites all of it, so the list must be larger than the 4 KiB
        // limit for the limit to stop that write.
        QVERIFY(listBefore.size() > 4096);

        // From the second file on no file may grow past 4 KiB: the second
        // title cannot be appended and the list cannot be put back.
        std::unique_ptr<FileSizeLimit> limit;
        // At file 2 the cancel is clicked, and the question is answered Yes. The limit is set only
        // after that click returns.
        frmDDAdd::FileStarted = [&](frmDDAdd& form, int i) {
            if (i == 2) {
                QTest::mouseClick(form.cmdCancel, Qt::LeftButton);
                limit = std::make_unique<FileSizeLimit>(4096);
            }
        };
        program().ui.answer({plat::IDYES});
        env->drop({env->url(QStringLiteral("elsewhere/ONE.D88")), env->url(QStringLiteral("elsewhere/TWO.ZIP")),
                   env->url(QStringLiteral("elsewhere/THREE.D88"))});
        QVERIFY(limit && limit->ok());
        limit.reset();

        // The backup's path in the program's form, joined with a backslash, appears in the message
        // so the user can find the earlier list.
        const QString backup = env->main.env.app + QStringLiteral("\\TESSARO.LSB");
        QCOMPARE(program().ui.texts(),
                 (QStringList{kYesNoQuestion,
                              QStringLiteral("TESSARO.LST を登録前の状態に戻せませんでした。\r\n登録前のリストは ") + backup
                                  + QStringLiteral(" に残っています。"),
                              kCancelled}));
        // The backup still holds the list exactly as it was before the drop.
        QCOMPARE(scratch().read(QStringLiteral("app/TESSARO.LSB")), listBefore);
        // The first title went in; the second could not be written.
        QCOMPARE(env->recordCount(0), 4);
        QCOMPARE(env->bootFiles(), QStringList());
        QVERIFY(env->main.win->isEnabled());
    }

    // A title that cannot be written whole is counted as not registered and
    // leaves nothing of itself in the list.
    void titleThatStopsPartWayIsCounted()
    {
        startProgram(0);
        scratch().write(QStringLiteral("elsewhere/ONE.D88"), QByteArray(100, '1'));
        scratch().write(QStringLiteral("elsewhere/TWO.D88"), QByteArray(100, '2'));
        const QByteArray listBefore = env->listBytes(0);
        // The list's size once one more title has gone in whole.
        const qint64 withOne = listBefore.size() + recordLength(0);
        // From the second file on the list may grow by half a record only.
        std::unique_ptr<FileSizeLimit> limit;
        frmDDAdd::FileStarted = [&](frmDDAdd&, int i) {
            // The limit allows withOne plus half a record, so the second title's write stops half
            // way.
            if (i == 2)
                limit = std::make_unique<FileSizeLimit>(rlim_t(withOne + recordLength(0) / 2));
        };
        env->drop({env->url(QStringLiteral("elsewhere/ONE.D88")), env->url(QStringLiteral("elsewhere/TWO.D88"))});
        QVERIFY(limit && limit->ok());
        limit.reset();

        // The part-written title is counted as not registered.
        QCOMPARE(program().ui.texts(), QStringList{ddSummary(1, 1)});
        const QByteArray list = env->listBytes(0);
        // Exactly withOne bytes: nothing of the partial record is left.
        QCOMPARE(qint64(list.size()), withOne);
        QCOMPARE(list.left(listBefore.size()), listBefore);
        // The registered title's image field holds ONE's path.
        QCOMPARE(env->record(0, 3).mid(810, 256), field(win(QStringLiteral("elsewhere/ONE.D88")), 256));
        QCOMPARE(env->main.rowKeys().size(), 4);
    }

    void refusedFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("named"); // the summary's line for it, when the user can mend it
        // Each named reason follows a blank line and a heading, and is indented by four spaces.
        const QString listed = QStringLiteral("\r\n\r\n登録できなかったファイルと理由:\r\n    ");
        // Directories, FIFOs and devices are refused without a named line, as the user cannot mend
        // them.
        QTest::newRow("directory") << QStringLiteral("directory") << true << QString();
        QTest::newRow("link to a directory") << QStringLiteral("dirlink") << true << QString();
        QTest::newRow("FIFO") << QStringLiteral("fifo") << true << QString();
        QTest::newRow("link to a device") << QStringLiteral("device") << true << QString();
        // Worked: 101 letters plus ".D88" is 105 characters, over the 100-byte start file field.
        QTest::newRow("start file name longer than its field")
            << QStringLiteral("longname") << true
            << listed + QString(101, u'L') + QStringLiteral(".D88: 名前が長すぎます（100バイトまで）");
        // The full path, with a 200-letter folder in it, is over the 256-byte image field; the
        // 64-character name alone fits in 100 bytes.
        QTest::newRow("path longer than the image field")
            << QStringLiteral("longpath") << true
            << listed + QString(60, u'N') + QStringLiteral(".D88: パスが長すぎます（256バイトまで）");
        // Hangul has no CP932 form, so the message names the character and its code point.
        QTest::newRow("name without a CP932 form")
            << QStringLiteral("nocp932") << true
            << listed + QStringLiteral("한글.D88: 「한」(U+D55C) はShift-JISで保存できない文字です");
        // A link to a regular image is registered like the image itself.
        QTest::newRow("link to an image") << QStringLiteral("filelink") << false << QString();
    }

    void refusedFiles()
    {
        QFETCH(QString, kind);
        QFETCH(bool, refused);
        QFETCH(QString, named);
        startProgram(0);
        namespace fs = std::filesystem;
        scratch().write(QStringLiteral("elsewhere/GOOD.D88"), QByteArray(100, 'g'));
        QString rel = QStringLiteral("elsewhere/BAD.D88");
        const fs::path bad = scratch().native(rel);
        if (kind == QLatin1String("directory")) {
            scratch().mkdir(rel);
        } else if (kind == QLatin1String("dirlink")) {
            scratch().mkdir(QStringLiteral("elsewhere/realdir"));
            fs::create_directory_symlink(scratch().native(QStringLiteral("elsewhere/realdir")), bad);
        } else if (kind == QLatin1String("fifo")) {
            QCOMPARE(mkfifo(bad.c_str(), 0600), 0);
        } else if (kind == QLatin1String("device")) {
            // The "device" case: a link to /dev/null.
            fs::create_symlink("/dev/null", bad);
        } else if (kind == QLatin1String("longname")) {
            // In the image directory only the name is stored, so here the name's length is what
            // counts.
            rel = QStringLiteral("app/") + QString(101, u'L') + QStringLiteral(".D88");
            scratch().write(rel, QByteArray(100, 'l'));
        } else if (kind == QLatin1String("longpath")) {
            rel = QStringLiteral("elsewhere/") + QString(200, u'P') + u'/' + QString(60, u'N') + QStringLiteral(".D88");
            scratch().write(rel, QByteArray(100, 'p'));
        } else if (kind == QLatin1String("nocp932")) {
            rel = QStringLiteral("elsewhere/한글.D88");
            scratch().write(rel, QByteArray(100, 'h'));
        } else if (kind == QLatin1String("filelink")) {
            fs::create_symlink(scratch().native(QStringLiteral("elsewhere/GOOD.D88")), bad);
        }
        const QByteArray listBefore = env->listBytes(0);

        // The bad file is dropped first and GOOD second, so the record order shows which one went
        // in.
        env->drop({env->url(rel), env->url(QStringLiteral("elsewhere/GOOD.D88"))});

        QCOMPARE(program().ui.texts(), QStringList{(refused ? ddSummary(1, 1) : ddSummary(2, 0)) + named});
        // Three existing titles plus GOOD when the first file is refused; plus both files
        // otherwise.
        QCOMPARE(env->recordCount(0), refused ? 4 : 5);
        QCOMPARE(env->listBytes(0).left(listBefore.size()), listBefore);
        const QByteArray good = env->record(0, refused ? 3 : 4);
        QCOMPARE(good.mid(810, 256), field(win(QStringLiteral("elsewhere/GOOD.D88")), 256));
        // A link that is registered keeps its own path, not its target's.
        if (!refused)
            QCOMPARE(env->record(0, 3).mid(810, 256), field(win(rel), 256));
    }

    void inspectedArchiveRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("broken archive") << QStringLiteral("broken");
        QTest::newRow("archive without an image") << QStringLiteral("noimage");
        QTest::newRow("member reaching outside") << QStringLiteral("escape");
        QTest::newRow("boot directory in use") << QStringLiteral("bootbusy");
    }

    void inspectedArchiveRefused()
    {
        QFETCH(QString, kind);
        startProgram(0, [](CfgRec& c) { c.ArcSerch = 0; });
        // A nested folder, so that "../" and "../../" from the archive's folder fall into
        // directories that exist.
        const QString rel = QStringLiteral("elsewhere/deep/GAME.ZIP");
        if (kind == QLatin1String("broken")) {
            // Starts with a ZIP local header signature, but nothing valid follows it.
            scratch().write(rel, QByteArray("PK\x03\x04 not really an archive"));
        } else if (kind == QLatin1String("noimage")) {
            QVERIFY(!env->makeArchive(rel, Files{{QStringLiteral("README.txt"), QByteArray("text")}}).isEmpty());
        } else if (kind == QLatin1String("escape")) {
            // From elsewhere/deep these names reach elsewhere and the scratch root; from
            // app/TESSBOOT they reach app and the root. Those are the directories checked at the
            // end.
            scratch().write(rel, storedZip({{"../EVIL.D88", QByteArray(64, 'e')}, {"../../EVIL.D88", QByteArray(64, 'e')}}));
        } else {
            QVERIFY(!env->makeArchive(rel, Files{{QStringLiteral("GAME.D88"), QByteArray(64, 'g')}}).isEmpty());
            // A leftover file in the boot directory stops the archive from being unpacked there.
            scratch().write(QStringLiteral("app/TESSBOOT/LEFT.D88"), QByteArray("left"));
        }
        scratch().write(QStringLiteral("elsewhere/GOOD.D88"), QByteArray(100, 'g'));

        env->drop({env->url(rel), env->url(QStringLiteral("elsewhere/GOOD.D88"))});

        QCOMPARE(program().ui.texts(), QStringList{ddSummary(1, 1)});
        QCOMPARE(env->recordCount(0), 4);
        QCOMPARE(env->record(0, 3).mid(0, 100), field(QStringLiteral("GOOD"), 100));
        // Even when the boot directory held a file before the drop, it is empty afterwards.
        QCOMPARE(env->bootFiles(), QStringList());
        // Nothing was unpacked outside the boot directory.
        for (const QString& dir : {QStringLiteral("app"), QStringLiteral("elsewhere"), QStringLiteral("elsewhere/deep"),
                                   QString()})
            QVERIFY2(!entriesOf(scratch().native(dir)).contains(QStringLiteral("EVIL.D88")), qPrintable(dir));
    }

    void archiveWithMembersOfOneName_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<FolderMembers>("members");
        QTest::addColumn<QString>("named"); // the summary's line for it ("" when it is registered)
        // Members in different folders, with one name and different contents, clash. The message
        // lists each path with backslashes.
        QTest::newRow("ZIP, two disks in folders")
            << QStringLiteral("GAME.ZIP") << FolderMembers{{"DISK1/GAME.D88", "one"}, {"DISK2/GAME.D88", "two"}}
            << QStringLiteral("GAME.ZIP: 同じ名前で中身の違うファイルが入っています（GAME.D88: DISK1\\GAME.D88、DISK2\\GAME.D88）");
        // Names that differ only in letter case clash as well.
        QTest::newRow("LZH, names in other letters")
            << QStringLiteral("GAME.LZH") << FolderMembers{{"GAME.D88", "upper"}, {"game.d88", "lower"}}
            << QStringLiteral("GAME.LZH: 同じ名前で中身の違うファイルが入っています（GAME.D88: GAME.D88、game.d88）");
        // Two clashes in one archive are joined by " ／ ".
        QTest::newRow("CAB, two clashes")
            << QStringLiteral("GAME.CAB")
            << FolderMembers{{"A/GAME.D88", "1"}, {"B/GAME.D88", "2"}, {"README.TXT", "r"}, {"DOC/README.TXT", "d"}}
            << QStringLiteral("GAME.CAB: 同じ名前で中身の違うファイルが入っています（GAME.D88: A\\GAME.D88、B\\GAME.D88 ／ "
                              "README.TXT: README.TXT、DOC\\README.TXT）");
        // Equal contents under one name do not clash, and the archive is registered.
        QTest::newRow("ZIP, the same disk twice") << QStringLiteral("GAME.ZIP")
                                                  << FolderMembers{{"DISK1/GAME.D88", "same"}, {"DISK2/GAME.D88", "same"}}
                                                  << QString();
    }

    void archiveWithMembersOfOneName()
    {
        QFETCH(QString, archive);
        QFETCH(FolderMembers, members);
        QFETCH(QString, named);
        startProgram(0, [](CfgRec& c) { c.ArcSerch = 0; });
        const QString rel = QStringLiteral("elsewhere/") + archive;
        scratch().mkdir(QStringLiteral("elsewhere"));
        // The directory is made first so that writeFolderArchive has a place to write the archive.
        QVERIFY(writeFolderArchive(scratch().native(rel), members));
        scratch().write(QStringLiteral("elsewhere/GOOD.D88"), QByteArray(100, 'g'));

        env->drop({env->url(rel), env->url(QStringLiteral("elsewhere/GOOD.D88"))});

        if (named.isEmpty()) {
            QCOMPARE(program().ui.texts(), QStringList{ddSummary(2, 0)});
            // The archive holding two identical copies registers with GAME.D88 as its start file.
            QCOMPARE(env->record(0, 3).mid(710, 100), field(QStringLiteral("GAME.D88"), 100));
        } else {
            QCOMPARE(program().ui.texts(),
                     QStringList{ddSummary(1, 1) + QStringLiteral("\r\n\r\n登録できなかったファイルと理由:\r\n    ") + named});
            QCOMPARE(env->recordCount(0), 4);
            QCOMPARE(env->record(0, 3).mid(0, 100), field(QStringLiteral("GOOD"), 100));
        }
        QCOMPARE(env->bootFiles(), QStringList());
    }

    void onlyAHandfulOfRefusedFilesAreNamed()
    {
        startProgram(0, [](CfgRec& c) { c.ArcSerch = 0; });
        QList<QUrl> urls;
        scratch().mkdir(QStringLiteral("elsewhere/ADIR.D88"));
        // A directory is refused without a named line.
        urls << env->url(QStringLiteral("elsewhere/ADIR.D88")); // refused, nothing to mend
        scratch().mkdir(QStringLiteral("elsewhere"));
        QVERIFY(writeFolderArchive(scratch().native(QStringLiteral("elsewhere/TWO.ZIP")),
                                   {{"1/TWO.D88", "one"}, {"2/TWO.D88", "two"}}));
        urls << env->url(QStringLiteral("elsewhere/TWO.ZIP"));
        // The named lines are collected in drop order, starting with the ZIP's clash.
        QStringList lines{QStringLiteral("TWO.ZIP: 同じ名前で中身の違うファイルが入っています（TWO.D88: 1\\TWO.D88、2\\TWO.D88）")};
        for (int i = 0; i < 6; ++i) {
            // 100 copies of one letter, A to F, plus ".D88" gives 104 characters, over the
            // 100-byte field.
            const QString name = QString(100, QChar(u'A' + i)) + QStringLiteral(".D88");
            // In the image directory: only the name is stored, and it is too long.
            env->writeApp(name, QByteArray(10, 'x'));
            urls << env->url(QStringLiteral("app/") + name);
            lines << name + QStringLiteral(": 名前が長すぎます（100バイトまで）");
        }
        scratch().write(QStringLiteral("elsewhere/GOOD.D88"), QByteArray(100, 'g'));
        urls << env->url(QStringLiteral("elsewhere/GOOD.D88"));

        env->drop(urls);

        QString listing = QStringLiteral("\r\n\r\n登録できなかったファイルと理由:");
        // Worked: seven lines are named, the ZIP and six long names. The first five are listed,
        // and "…ほか2件" counts the other two.
        for (const QString& line : lines.mid(0, 5))
            listing += QStringLiteral("\r\n    ") + line;
        listing += QStringLiteral("\r\n    …ほか2件");
        // Eight refused: the directory, the ZIP and six long names. Only GOOD is registered.
        QCOMPARE(program().ui.texts(), QStringList{ddSummary(1, 8) + listing});
        QCOMPARE(env->recordCount(0), 4);
    }
};

QTEST_MAIN(DDAddTest)
#include "ddadd_test.moc"
