// What assistive tools get of the program's windows and of the converters':
// the program shows the main window, the settings, the program options, the
// title editor, the list search, the category editor, the bulk
// registration's progress window, the archive picker and the windows of
// PIVRAN01, PIVRAN02 and REVAMPER on a private X display, and the test reads
// their accessibility tree through AT-SPI as a screen reader does: every
// control that takes input is announced with the caption a sighted user
// reads beside it.
//
// The program has two modes: without arguments it is the test; with
// "--show" it is the application that shows the windows (started by the
// test) and runs until its standard input closes.
#include "app/app_testing.h"
#include "editor/editor_env.h"

#include "converters/frame.h"
#include "converters/windows/pivran01.h"
#include "converters/windows/pivran02.h"
#include "converters/windows/revamper.h"
#include "editor/frmColEditor.h"
#include "editor/frmDDAdd.h"
#include "settings/frmCfg.h"
#include "settings/frmOpt.h"
#include "support/a11ytree.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// ---- the application: the windows, shown until stdin closes ----------------------------------

// The main window's title begins so; the count of titles follows.
const QString kMainTitle = frmMain::WindowTitleText();

int showWindows(int argc, char** argv)
{
    QApplication app(argc, argv);
    EditorEnv env;
    if (!env.setUp())
        return 2;
    // The free columns carry names of the user's choosing, which their
    // captions in the editors show; a "&" in one is a letter of its name.
    env.main.writeProgramFiles([](CfgRec& c) {
        c.FreeColName1.set(QStringLiteral("シリーズ"));
        c.FreeColName2.set(QStringLiteral("R&D"));
    });
    env.main.wire = ConnectWindows;
    if (!env.main.start())
        return 2;
    frmMain* main = env.main.win.get();
    env.main.env.ui.clear();

    std::vector<std::unique_ptr<QWidget>> windows;
    const auto show = [&windows](QWidget* w) {
        windows.emplace_back(w);
        w->show();
    };
    show(new frmCfg(main));
    show(new frmOpt(main));
    // The editor on the first title (its category boxes hold its genre and
    // maker), the title's image an archive of two images, so that the
    // picker of the further files shows both of its lists.
    frmLstMake& editor = env.openRow(0);
    const QString archive = env.makeArchive(QStringLiteral("app/GAME.ZIP"),
                                            {{QStringLiteral("GAME.D88"), QByteArray(300, '1')},
                                             {QStringLiteral("DISK2.D88"), QByteArray(300, '2')}});
    if (archive.isEmpty())
        return 2;
    editor.txtJituFile->setText(archive);
    editor.txtFileName->setText(QStringLiteral("GAME.D88"));
    main->mnuEditSearch->trigger();
    show(new frmColEditor(main));
    auto* dd = new frmDDAdd(main);
    dd->initDDAdd({});
    show(dd);
    frmFileSelect::InitFileSelect(FileSelSecond, 0);
    show(new frmFileSelect(&editor));

    // The converters in the program's directory.
    const ProgramEnv& dirs = env.main.env;
    ConvSources = ConvStartSources{[&dirs] { return dirs.app; }, [&dirs] { return dirs.tmp; },
                                   [&dirs] { return dirs.temp; }, [&dirs] { return dirs.windows; },
                                   [&dirs] { return dirs.system; }};
    auto* to015 = new pivran01::frmConv;
    auto* to016 = new pivran02::frmConv;
    auto* to012 = new revamper::frmConv;
    for (QWidget* w : std::initializer_list<QWidget*>{to015, to016, to012})
        windows.emplace_back(w);
    if (!to015->Form_Load() || !to016->Form_Load() || !to012->Form_Load())
        return 2;
    for (QWidget* w : std::initializer_list<QWidget*>{to015, to016, to012})
        w->show();
    show(new pivran02::frmXm7WinOp(to016->ConvOptFM, to016));

    const int rc = a11y::ServeUntilInputCloses(app);
    // The last made go first: a window goes before the one that owns it.
    while (!windows.empty())
        windows.pop_back();
    ConvSources = ConvStartSources{};
    EmptyAllHooks();
    return rc;
}

} // namespace

// ---- the test: reading the tree ---------------------------------------------------------------

using a11y::Flat;
using a11y::Node;

class A11yTreeTest : public QObject {
    Q_OBJECT

    a11y::TreeSession session_;

    const Node* window(const QString& title) const
    {
        if (title == kMainTitle)
            for (const Node& w : session_.windows())
                if (w.name.startsWith(kMainTitle))
                    return &w;
        return session_.window(title);
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString skip = session_.bringUp();
        if (!skip.isEmpty())
            QSKIP(qPrintable(skip));
        QVERIFY2(session_.running(), "the application did not show its windows");
        QVERIFY2(!session_.windows().empty(), "the application never appeared on the accessibility bus");
        session_.dumpWhenAsked();
    }

    // Controls found by the caption a reader announces with them: exactly
    // `count` of them have `role`, and an editable combo box's edit field is
    // read with the box's caption as well.
    void controlsAreReadWithTheirCaptions_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("editField");
        QTest::addColumn<int>("count");
        struct Case {
            const char* tag;
            const char16_t* window;
            const char16_t* caption;
            const char* role;
            bool editField;
            int count;
        };
        static const Case cases[] = {
            // The main window: the label in front of the image path; the
            // family box by what it chooses, though nothing beside it says
            // so; the family box at the list's corner for the list.
            {"main: image path", nullptr, u"イメージパス", "text", false, 1},
            {"main: family", nullptr, u"機種", "combo box", false, 1},
            {"main: title list", nullptr, u"PC-8x01", "tree", false, 1},
            // The title editor's category boxes by the captions in front of
            // them (the free columns' are the names the user gave), not the
            // frame's; their edit fields alike.
            {"editor: genre", u"アイテム編集", u"ジャンル", "combo box", true, 1},
            {"editor: maker", u"アイテム編集", u"メーカー", "combo box", true, 1},
            {"editor: free column 1", u"アイテム編集", u"シリーズ", "combo box", true, 1},
            {"editor: free column 2 (a name with \"&\")", u"アイテム編集", u"R&D", "combo box", true, 1},
            {"editor: sale date", u"アイテム編集", u"発売時期", "combo box", true, 1},
            // Its other boxes: the label in front, the label above, the
            // caption the family puts above, the frame where nothing is
            // nearer.
            {"editor: title", u"アイテム編集", u"タイトル", "text", false, 1},
            {"editor: comment", u"アイテム編集", u"コメント", "text", false, 1},
            {"editor: image", u"アイテム編集", u"イメージ指定 (ImageDir内 or ﾌﾙﾊﾟｽ)", "text", false, 1},
            {"editor: start file", u"アイテム編集", u"スタートアップイメージ名", "text", false, 1},
            {"editor: further files", u"アイテム編集", u"2番目以降のイメージ名（P88SRでのみ有効）", "text", false, 1},
            {"editor: manual", u"アイテム編集", u"マニュアルファイルの指定", "text", false, 1},
            {"editor: screenshot", u"アイテム編集", u"スクリーンショットの設定", "text", false, 1},
            {"editor: default emulator", u"アイテム編集", u"Default Emulator", "combo box", false, 1},
            // The category editor's boxes by the captions above them.
            {"category editor: genre", u"ｶﾗﾑﾌｧｲﾙ (GNR/MKR/CL1～3) ｴﾃﾞｨﾀ", u"ジャンル　TESSARO.GNR", "combo box", true, 1},
            {"category editor: maker", u"ｶﾗﾑﾌｧｲﾙ (GNR/MKR/CL1～3) ｴﾃﾞｨﾀ", u"メーカー　TESSARO.MKR", "combo box", true, 1},
            {"category editor: free column 1", u"ｶﾗﾑﾌｧｲﾙ (GNR/MKR/CL1～3) ｴﾃﾞｨﾀ", u"シリーズ TESSARO.CL1", "combo box", true, 1},
            {"category editor: free column 2 (a name with \"&\")", u"ｶﾗﾑﾌｧｲﾙ (GNR/MKR/CL1～3) ｴﾃﾞｨﾀ", u"R&D TESSARO.CL2", "combo box", true, 1},
            {"category editor: sale date", u"ｶﾗﾑﾌｧｲﾙ (GNR/MKR/CL1～3) ｴﾃﾞｨﾀ", u"発売時期 TESSARO.SAL", "combo box", true, 1},
            // Combo boxes of the settings by the label in front, on every
            // family's page.
            {"settings: default emulator", u"Emulator基本設定", u"Default起動Emulator", "combo box", false, 3},
            {"program options: filter order", u"TESSARO ｵﾌﾟｼｮﾝ", u"PC88用 イメージ ファイル", "combo box", false, 1},
            {"program options: manual filter", u"TESSARO ｵﾌﾟｼｮﾝ", u"マニュアルドキュメント ファイル", "combo box", false, 1},
            {"search: text", u"リスト検索", u"検索する文字列", "text", false, 1},
            // The archive picker's lists by the captions above them.
            {"picker: members", u"イメージファイルの選択", u"２番目以降のファイル順序\r\n(右側リストへの格納順)", "list", false, 1},
            {"picker: order", u"イメージファイルの選択", u"イメージ受け渡しの順番", "list", false, 1},
            // PIVRAN01's directory boxes by their rows, not their frames.
            {"PIVRAN01: image directory", u"TESSARO ListConverter Ver0.1", u"PC-88のイメージディレクトリ", "text", false, 1},
            {"PIVRAN01: screenshot directory", u"TESSARO ListConverter Ver0.1", u"PC-88のｽｸﾘｰﾝショットﾃﾞｨﾚｸﾄﾘ", "text", false, 1},
        };
        for (const Case& c : cases)
            QTest::newRow(c.tag) << (c.window ? QString::fromUtf16(c.window) : kMainTitle) << QString::fromUtf16(c.caption)
                                 << QString::fromLatin1(c.role) << c.editField << c.count;
    }
    void controlsAreReadWithTheirCaptions()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, role);
        QFETCH(bool, editField);
        QFETCH(int, count);
        const Node* w = this->window(window);
        QVERIFY2(w, qPrintable(QStringLiteral("no window %1").arg(window)));
        // Every control of the role, with what a reader announces.
        QStringList announced;
        std::vector<const Node*> found;
        for (const Flat& f : a11y::Flatten(*w)) {
            if (f.node->role != role)
                continue;
            announced << a11y::Caption(*f.node);
            if (a11y::Caption(*f.node) == caption)
                found.push_back(f.node);
        }
        QVERIFY2(int(found.size()) == count,
                 qPrintable(QStringLiteral("%1 [%2] read as \"%3\"; the window's: %4")
                                .arg(found.size())
                                .arg(role, caption, announced.join(QStringLiteral(" | ")))));
        if (!editField)
            return;
        for (const Node* box : found) {
            QStringList fields;
            for (const Node& c : box->children)
                if (c.role == u"text")
                    fields << c.name;
            QCOMPARE(fields, QStringList{caption});
        }
    }

    // In every window, every control that takes input is read with a
    // caption: a combo box by what labels it. The main window's detail pane is
    // read-only: it shows the chosen title's details, with nothing written
    // beside it (the read-only boxes that have a caption beside them are in
    // the table of cases).
    void everyInputControlHasACaption_data()
    {
        QTest::addColumn<QString>("window");
        const QString windows[] = {
            kMainTitle,
            QStringLiteral("Emulator基本設定"),
            QStringLiteral("TESSARO ｵﾌﾟｼｮﾝ"),
            QStringLiteral("アイテム編集"),
            QStringLiteral("リスト検索"),
            QStringLiteral("ｶﾗﾑﾌｧｲﾙ (GNR/MKR/CL1～3) ｴﾃﾞｨﾀ"),
            QStringLiteral("Ｄ＆Ｄリスト登録"),
            QStringLiteral("イメージファイルの選択"),
            QStringLiteral("TESSARO ListConverter Ver0.1"),
            QStringLiteral("TESSARO ListConverter Ver 0.16"),
            QStringLiteral("XM7の追加動作設定"),
            QStringLiteral("TESSARO.CFG・LST Update"),
        };
        for (const QString& w : windows)
            QTest::newRow(qPrintable(w)) << w;
    }
    void everyInputControlHasACaption()
    {
        QFETCH(QString, window);
        const Node* w = this->window(window);
        QVERIFY2(w, qPrintable(QStringLiteral("no window %1").arg(window)));
        const a11y::CaptionCheck check = a11y::CheckCaptions(*w, window);
        QVERIFY2(check.controls > 0, "no control that takes input");
        QVERIFY2(check.uncaptioned.isEmpty(),
                 qPrintable(QStringLiteral("read without a caption: ") + check.uncaptioned.join(QStringLiteral(", "))));
    }
};

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--show") == 0)
        return showWindows(argc, argv);
    QCoreApplication app(argc, argv);
    A11yTreeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "a11ytree_test.moc"
