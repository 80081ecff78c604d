// The whole upgrade chain as a user runs it: files of version 0.10, 0.11 or
// 0.12 go through REVAMPER, PIVRAN01 and PIVRAN02 in one program directory;
// after every step the files are compared byte for byte with what the
// independent byte-by-byte conversions make of them, and at the end
// TESSARO's own store reads
// the configuration and the titles.
#include "conv_env.h"
#include "converters/windows/pivran01.h"
#include "converters/windows/pivran02.h"
#include "converters/windows/revamper.h"
#include "store/cfg.h"
#include "store/clsLst.h"
#include "store/variables.h"

namespace {

// Offsets of the PC-88 option block of each old version.
struct Opt88Layout {
    // Offsets relative to the start of the option block, used by writeOpt; joy is where six
    // two-character keys go.
    int sw, arg, joy, m88, flags, pc8, pc8vol, x88;
};
// 0.10 and 0.11 share the first four offsets; any other version gets the 0.12 layout, shifted by
// one because writeOpt puts the DefEmuRun byte at offset 0 for 0.12.
Opt88Layout opt88Layout(int version)
{
    switch (version) {
    case 10:
        return {0, 38, 82, 94, 117, 166, 174, 178};
    case 11:
        return {0, 38, 82, 94, 119, 179, 187, 191};
    default:
        return {1, 39, 83, 95, 120, 190, 198, 202};
    }
}

// sw17, sw29 and sw31 go to switch slots 17, 29 and 31, volume to m88 + 5.
struct OptValues {
    int sw17, sw29, sw31, volume;
};

// Writes the option block of a title or of the configuration at `at`.
void writeOpt(Bytes& b, qsizetype at, int version, const OptValues& v, int defEmuRun)
{
    const Opt88Layout l = opt88Layout(version);
    if (version == 12)
        b.u8(at, defEmuRun);
    // Switch slot 0 is set to 1 in every block.
    b.u8(at + l.sw + 0, 1).u8(at + l.sw + 17, v.sw17).u8(at + l.sw + 29, v.sw29).u8(at + l.sw + 31, v.sw31);
    // The args are 4-byte values at element 0, 2 and 9; the end of the test expects them back as
    // P88srByte[0] = 3, P88srLong[0] = 1000 and P88srLong[5] = 70000.
    b.i32(at + l.arg + 0, 3).i32(at + l.arg + 4 * 2, 1000).i32(at + l.arg + 4 * 9, 70000);
    // Six two-character keys fill the 12-byte text field that clearedRecord blanks at joy; the
    // fifth, "50", is checked as P88srJoyKey[4] after the chain.
    const char* joy[6] = {"10", "02", "04", "06", "50", "52"};
    for (int i = 0; i < 6; ++i)
        b.raw(at + l.joy + 2 * i, 2, joy[i]);
    b.u8(at + l.m88 + 4, 4).u8(at + l.m88 + 5, v.volume).u8(at + l.flags, 1).u8(at + l.pc8, 2);
    b.i16(at + l.pc8vol, 512).i16(at + l.pc8vol + 2, 256).u8(at + l.x88, 3);
}

struct Dirs {
    QString images, games, scr, pat, m88, m88save, fmpan;
};

// Paths go into records as CP932 bytes; TESSARO must read them back as the same QString, as the
// Cfg checks at the end compare.
QByteArray raw(const QString& s) { return *plat::toCp932(s); }

// Worked: version 11 gives size 1797 and option block 1593, so the joy blank lies at 1593 + 82 =
// 1675, the field records_test lists for CfgRec11.
QByteArray cfgFile(int version, const Dirs& d)
{
    const qsizetype size = version == 10 ? 1508 : version == 11 ? 1797 : 2074;
    const qsizetype optAt = version == 10 ? 1317 : version == 11 ? 1593 : 1859;
    Bytes c = clearedRecord(size, {{0, 24}, {24, 1280}, {optAt + opt88Layout(version).joy, 12}});
    // 0.11 and 0.12 records gain text fields at 1317 and 1445, and 0.12 two more at 1602 and 1731,
    // all blanked like the others.
    if (version >= 11)
        c.blank(1317, 128).blank(1445, 128);
    if (version == 12)
        c.blank(1602, 128).blank(1731, 128);
    // Gives "0.10", "0.11" or "0.12" for the header.
    const QByteArray v = "0." + QByteArray::number(version);
    c.raw(0, 24, oracle::header("TESSARO.CFG", v.constData()));
    c.raw(24, 128, "C:\\OLD").raw(280, 128, raw(d.m88save)).raw(408, 128, raw(d.pat));
    // The leading space before the screenshot directory must not survive: PIVRAN01 shows d.scr and
    // TESSARO reads SnapDir88 as d.scr.
    c.raw(536, 128, " " + raw(d.scr)).raw(664, 128, raw(d.fmpan)).raw(920, 128, raw(d.m88));
    // M88 in use, keep P88SR's and PC88Win's own settings, boot with FMPAN,
    // screenshot pane, and the two old flags.
    c.u8(1305, 1).u8(1308, 1).u8(1310, 1).u8(1312, 1).u8(1313, 1).u8(1315, 1).u8(1316, 1);
    // The image directory exists only from 0.11 on, so after a 0.10 chain ImageDir88 is expected
    // empty.
    if (version >= 11)
        c.raw(1317, 128, raw(d.images)).raw(1445, 128, "C:\\OLD11").i32(1574, 5).u8(1578, 9);
    if (version == 12)
        c.u8(1594, 1).u8(1595, 1).u8(1600, 1).raw(1602, 128, "C:\\OLD12");
    // sw17 = 2, sw29 = 0, sw31 = 5, volume 12; DefEmuRun 2 is written only for 0.12, and the end
    // expects it back only there.
    writeOpt(c, optAt, version, {2, 0, 5, 12}, 2);
    return c.b;
}

struct TitleValues {
    const char* title;
    QString jitu, scr;
    int arc, rearc;
    OptValues opt;
};

// Three titles: one with a leading space and a file name whose CP932 bytes include a backslash as
// second byte, one image outside the screenshot directory, and one bare name with no screenshot.
QByteArray lstFile(int version, const Dirs& d)
{
    const TitleValues titles[3] = {
        {" ソーサリアン", d.games + QStringLiteral("\\表.D88"), d.scr + QStringLiteral("\\SORC.PNG"), 0, 0, {2, 0, 5, 12}},
        {"イース", d.images + QStringLiteral("\\YS.D88"), QStringLiteral("C:\\ELSE\\YS.PNG"), 1, 2, {0, 3, 0, 28}},
        {"ザナドゥ", QStringLiteral("XANADU.D88"), QString(), 0, 1, {3, 0, 0, 98}},
    };
    // A 0.10 list has no header and starts straight with its first record; 0.11 and 0.12 start
    // with the 24-byte header.
    QByteArray out = version == 10 ? QByteArray() : oracle::header("TESSARO.LST", version == 11 ? "0.11" : "0.12");
    for (const TitleValues& t : titles) {
        if (version == 12) {
            // 0.12 titles keep their option block at 768 and carry DefEmuRun 2.
            Bytes r = oracle::clearedLst12();
            r.text(0, 72, t.title).text(72, 20, "RPG").text(92, 30, "日本ファルコム").text(122, 210, "一行目\r\n二行目");
            r.raw(382, 128, raw(t.jitu)).raw(640, 128, raw(t.scr)).u8(638, t.arc).u8(639, t.rearc);
            writeOpt(r, 768, 12, t.opt, 2);
            out += r.b;
        } else {
            // 0.10 and 0.11 records share every offset and differ only in size, 923 or 936; the
            // DefEmuRun of 0 is ignored by writeOpt for them.
            const qsizetype optAt = 732;
            Bytes r = clearedRecord(version == 10 ? 923 : 936, {{0, 72}, {72, 12}, {84, 20}, {104, 210}, {314, 32},
                                                               {346, 128}, {474, 128}, {604, 128}, {optAt + 82, 12}});
            r.text(0, 72, t.title).text(72, 12, "RPG").text(84, 20, "日本ファルコム").text(104, 210, "一行目\r\n二行目");
            r.raw(346, 128, raw(t.jitu)).raw(604, 128, raw(t.scr)).u8(602, t.arc).u8(603, t.rearc);
            writeOpt(r, optAt, version, t.opt, 0);
            out += r.b;
        }
    }
    return out;
}

} // namespace

// Each data row gets a fresh ConvEnv from init; cleanup also resets the global Lst so one row's
// loaded list cannot leak into the next.
class ChainTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ConvEnv> env;

    // Clears the recorded UI before starting the window, so lastBox sees only this window's
    // messages.
    template <class W>
    std::unique_ptr<W> open()
    {
        env->env.ui.clear();
        return startWindow<W>();
    }
    // Empty when no message box was shown, so the endsWith checks fail rather than crash.
    QString lastBox() const { return env->env.ui.boxes.empty() ? QString() : env->env.ui.boxes.back().text; }

private Q_SLOTS:
    // QVERIFY ends the row when the environment cannot be set up.
    void init()
    {
        env = std::make_unique<ConvEnv>();
        QVERIFY(env->setUp());
    }
    void cleanup()
    {
        Lst = clsLst();
        env.reset();
    }

    void upgradesToWhatTessaroReads_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("from 0.10") << 10;
        QTest::newRow("from 0.11") << 11;
        QTest::newRow("from 0.12") << 12;
    }
    void upgradesToWhatTessaroReads()
    {
        QFETCH(int, version);
        // The non-ASCII directory name makes every path under it pass through CP932; the FMPAN
        // file lies in the program directory itself.
        Dirs d{env->dir(QStringLiteral("images")), env->dir(QStringLiteral("ゲーム")), env->dir(QStringLiteral("scr")),
               env->dir(QStringLiteral("pat")), env->dir(QStringLiteral("m88")), env->dir(QStringLiteral("m88save")),
               env->env.app + QStringLiteral("\\FMPAN.D88")};
        env->write(QStringLiteral("m88/M88.EXE"), "MZ");
        env->write(QStringLiteral("FMPAN.D88"), QByteArray(688, '\0'));
        QByteArray cfg = cfgFile(version, d);
        QByteArray lst = lstFile(version, d);
        env->write(QStringLiteral("TESSARO.CFG"), cfg);
        env->write(QStringLiteral("TESSARO.LST"), lst);

        // 0.12 files are already what PIVRAN01 reads, so only 0.10 and 0.11 go through REVAMPER
        // first.
        if (version < 12) {
            auto revamper = open<revamper::frmConv>();
            QVERIFY(revamper);
            press(revamper.get(), QStringLiteral("cmdConv"));
            QVERIFY2(lastBox().endsWith(QStringLiteral("アップデート完了！！")), qPrintable(lastBox()));
            QCOMPARE(env->read(QStringLiteral("TESSARO.CFG")), oracle::cfgTo12(cfg));
            QCOMPARE(env->read(QStringLiteral("TESSARO.LST")), oracle::lstTo12(lst));
            // Each step's output becomes the input both of the next converter and of the next
            // oracle conversion.
            cfg = env->read(QStringLiteral("TESSARO.CFG"));
            lst = env->read(QStringLiteral("TESSARO.LST"));
        }

        {
            // The configuration is converted before the list, as a user would do in this window.
            auto pivran01 = open<pivran01::frmConv>();
            QVERIFY(pivran01);
            press(pivran01.get(), QStringLiteral("cmdCfgConv"));
            QVERIFY2(lastBox().endsWith(QStringLiteral("コンバート完了！！")), qPrintable(lastBox()));
            QCOMPARE(env->read(QStringLiteral("TESSARO.CFG")), oracle::cfg12to15(cfg));
            // Screenshots lying directly in the screenshot directory become bare names.
            QCOMPARE(pivran01->txtScrDir->text(), d.scr);
            // The second screenshot option makes screenshots lying directly in the screenshot
            // directory become bare names.
            auto* scrOption = control<QRadioButton>(pivran01.get(), QStringLiteral("optScrConv(1)"));
            QTest::mouseClick(scrOption, Qt::LeftButton, {}, QPoint(5, scrOption->height() / 2));
            press(pivran01.get(), QStringLiteral("cmdLstConv"));
            QVERIFY2(lastBox().endsWith(QStringLiteral("コンバート完了！！")), qPrintable(lastBox()));
            const QByteArray scrDir = raw(d.scr);
            // Field 0 is always cut to the name after its last backslash; other fields only when
            // the part before it equals the screenshot directory. Worked: scr\SORC.PNG gives
            // SORC.PNG, while C:\ELSE\YS.PNG stays whole and XANADU.D88, with no backslash, comes
            // back unchanged.
            QCOMPARE(env->read(QStringLiteral("TESSARO.LST")), oracle::lst12to15(lst, [&](int field, QByteArray p) {
                         // The last backslash that is no second byte of ソ or 表.
                         const qsizetype cut = plat::cp932LastIndexOf(p, '\\');
                         if (field == 0 || (cut >= 0 && p.first(cut) == scrDir))
                             return cut < 0 ? p : p.mid(cut + 1);
                         return p;
                     }));
            cfg = env->read(QStringLiteral("TESSARO.CFG"));
            lst = env->read(QStringLiteral("TESSARO.LST"));
        }

        {
            auto pivran02 = open<pivran02::frmConv>();
            QVERIFY(pivran02);
            // No LFM file lies in the directory, so that slot shows the missing label.
            QCOMPARE(labelText(pivran02.get(), QStringLiteral("lblLfmOld")), QStringLiteral("存在せず"));
            press(pivran02.get(), QStringLiteral("cmdCfgConv"));
            // contains rather than endsWith: the message after the configuration conversion need
            // not end with the completion text.
            QVERIFY2(lastBox().contains(QStringLiteral("コンバート完了！！")), qPrintable(lastBox()));
            press(pivran02.get(), QStringLiteral("cmdLstConv"));
            QVERIFY2(lastBox().endsWith(QStringLiteral("コンバート完了！！")), qPrintable(lastBox()));
            QCOMPARE(env->read(QStringLiteral("TESSARO.CFG")), oracle::cfg15to16(cfg, false));
            // The oracle takes the window's own ConvOpt88 and ConvOptFM records, so it fills
            // titles with the same option blocks the converter holds.
            QCOMPARE(env->read(QStringLiteral("TESSARO.LST")),
                     oracle::list15to16(0, lst, RecordToBytes(pivran02->ConvOpt88), RecordToBytes(pivran02->ConvOptFM),
                                       false));
        }

        // TESSARO starts on the result.
        env->env.ui.clear();
        // TESSARO's loader must accept the converted file without showing any message.
        LoadCfg();
        QCOMPARE(env->env.ui.texts(), QStringList());
        QCOMPARE(CfgValidFlag, u8(1));
        QCOMPARE(Cfg.Version.str(), QStringLiteral("TESSARO.CFG Version 0.16"));
        QCOMPARE(Cfg.M88Use, u8(1));
        QCOMPARE(Cfg.P88srCfgChk, u8(1));
        QCOMPARE(Cfg.Pc8CfgChk, u8(1));
        QCOMPARE(Cfg.FmPanUse, u8(1));
        QCOMPARE(Cfg.ScrComView, u8(1));
        QCOMPARE(Cfg.SnapDir88.str(), d.scr);
        QCOMPARE(Cfg.PatSaveDir88.str(), d.pat);
        QCOMPARE(Cfg.M88Dir.str(), d.m88);
        QCOMPARE(Cfg.FmPanFile.str(), d.fmpan);
        // Only 0.11 and 0.12 configurations held an image directory.
        QCOMPARE(Cfg.ImageDir88.str(), version >= 11 ? d.images : QString());
        QCOMPARE(Cfg.DblClickProc, u8(version == 12 ? 1 : 0));
        QCOMPARE(Cfg.ScrAutoRead, u8(version == 12 ? 1 : 0));
        // The free column name, send wait and list position are values the old files never held,
        // so they come from the conversion.
        QCOMPARE(Cfg.FreeColName1.str(), QStringLiteral("Free Col1"));
        QCOMPARE(Cfg.WinSendWait, i16(750));
        QCOMPARE(Cfg.LstSelectPos, 0);
        const EmuOpt88Rec& def = Cfg.DefEmuOpt88;
        QCOMPARE(def.DefEmuRun, u8(version == 12 ? 2 : 0));
        QCOMPARE(def.P88srSw[17], u8(1));
        QCOMPARE(def.P88srByte[2], u8(2));
        QCOMPARE(def.P88srSw[29], u8(0));
        QCOMPARE(def.P88srByte[5], u8(1));
        QCOMPARE(def.P88srByte[6], u8(5));
        QCOMPARE(def.P88srByte[0], u8(3));
        QCOMPARE(def.P88srLong[0], 1000);
        QCOMPARE(def.P88srLong[5], 70000);
        QCOMPARE(def.M88Val[4], u8(3));
        QCOMPARE(def.M88Val[5], u8(40));
        // REVAMPER sets M88 flag 1; a 0.12 file keeps its own.
        QCOMPARE(def.M88Flags[1], u8(version < 12 ? 1 : 0));
        QCOMPARE(def.P88srJoyKey[4].raw(), QByteArray("50"));
        QCOMPARE(def.Q88Dip[6], u8(2));

        // Resets the global list before loading, so nothing of an earlier load remains.
        Lst = clsLst();
        QVERIFY(Lst.InitLst(0));
        QCOMPARE(Lst.GetLstMaxCnt(), 3);
        struct Expected {
            QString title, jitu, scr;
            u8 arc, rearc, sw17, arg17, volume;
        } expected[3] = {
            {QStringLiteral("ソーサリアン"), QStringLiteral("表.D88"), QStringLiteral("SORC.PNG"), 0, 0, 1, 2, 40},
            {QStringLiteral("イース"), QStringLiteral("YS.D88"), QStringLiteral("C:\\ELSE\\YS.PNG"), 1, 2, 0, 0, 80},
            {QStringLiteral("ザナドゥ"), QStringLiteral("XANADU.D88"), QString(), 0, 1, 1, 0, 255},
        };
        for (const Expected& e : expected) {
            // NextLoad returns a positive value for each of the three titles and 0 after the last,
            // as checked below the loop.
            QVERIFY(Lst.NextLoad() > 0);
            QCOMPARE(Lst.GetTitle(), e.title);
            QCOMPARE(Lst.GetGenre(), QStringLiteral("RPG"));
            QCOMPARE(Lst.GetMaker(), QStringLiteral("日本ファルコム"));
            QCOMPARE(Lst.GetComment(), QStringLiteral("一行目\r\n二行目"));
            QCOMPARE(Lst.GetJituFile(), e.jitu);
            QCOMPARE(Lst.GetScrFile(), e.scr);
            QCOMPARE(Lst.GetSaleDate(), QString());
            QCOMPARE(Lst.GetManFile(), QString());
            QCOMPARE(Lst.GetArcCheckFlag(), e.arc);
            QCOMPARE(Lst.GetReArcCheckFlag(), e.rearc);
            QCOMPARE(Lst.GetDefEmuRun(), u8(version == 12 ? 2 : 0));
            // Fills the global CurEmuOpt88 that the following checks read.
            Lst.GetEmuOpt88();
            QCOMPARE(CurEmuOpt88.P88srSw[17], e.sw17);
            QCOMPARE(CurEmuOpt88.P88srByte[2], e.arg17);
            QCOMPARE(CurEmuOpt88.M88Val[5], e.volume);
            QCOMPARE(CurEmuOpt88.M88Val[4], u8(3));
            // 0.15 and 0.16 factory values where the old versions had nothing.
            QCOMPARE(CurEmuOpt88.X88Val[14], u8(1));
            QCOMPARE(CurEmuOpt88.M88Val[21], u8(8));
            QCOMPARE(CurEmuOpt88.Q88Sng[2], 55.4f);
        }
        QCOMPARE(Lst.NextLoad(), 0);
    }
};

QTEST_MAIN(ChainTest)
#include "chain_test.moc"
