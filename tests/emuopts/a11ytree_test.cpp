// What assistive tools get of the option dialogs, of their sub-dialogs, of
// the j80 ROM settings and of a settings window built on the same control
// makers: the program shows the windows on a private X display with its own
// session bus and accessibility bus, and the test reads their accessibility
// tree through AT-SPI, as a screen reader does: roles and names of option
// buttons, number boxes and up-down buttons, the captions lists, sliders and
// the key map are read with, and in every window a caption for every control
// that takes input.
//
// The program has two modes: without arguments it is the test; with
// "--show" it is the application that shows the windows (started by the
// test) and runs until its standard input closes.
#include "emuopts_testing.h"

#include "emuopts/fm7keys.h"
#include "emuopts/frmQuasi88Op2.h"
#include "emuopts/frmXm7WinOp.h"
#include "emuopts/frmXm7WinOp2.h"
#include "emuopts/optregistry.h"
#include "settings/frmJ80Rom.h"
#include "settings/frmOpt.h"
#include "support/a11ytree.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>

#include <memory>
#include <vector>

namespace {

// ---- the application: the windows, shown until stdin closes ----------------------------------

int showWindows(int argc, char** argv)
{
    QApplication app(argc, argv);
    OptionsEnv env;
    if (!env.setUp())
        return 2;
    SetDirectories();
    std::vector<std::unique_ptr<QWidget>> windows;
    frmXm7WinOp* xm7 = nullptr;
    for (const emuopts::OptionDialogEntry& e : emuopts::OptionDialogs()) {
        emuopts::OptionDialog* d = e.create(nullptr);
        windows.emplace_back(d);
        d->ShowOn(emuopts::RecordForMode(d->family(), 0), 0);
        if (auto* x = qobject_cast<frmXm7WinOp*>(d))
            xm7 = x;
    }
    if (!xm7)
        return 2;
    // The sub-dialogs: the DIP switches, with option buttons of their own
    // making, and the key choice, on the key map's first row.
    frmQuasi88Op2::DipSwitches dipSw = frmQuasi88Op2::kDefaults;
    auto* dip = new frmQuasi88Op2(dipSw);
    windows.emplace_back(dip);
    dip->show();
    const auto* keyMap = xm7->findChild<QTreeWidget*>(QStringLiteral("lsvXm7Win_3Op"));
    if (!keyMap || keyMap->topLevelItemCount() == 0)
        return 2;
    const QTreeWidgetItem* firstKey = keyMap->topLevelItem(0);
    // Owned by the XM7 dialog, which goes after it.
    auto* keyChoice = new frmXm7WinOp2(xm7);
    keyChoice->InitLoad(firstKey->text(frmXm7WinOp::ColCode), firstKey->text(frmXm7WinOp::ColNumber),
                        fm7keys::InitDIKName());
    keyChoice->show();
    auto* roms = new frmJ80Rom;
    windows.emplace_back(roms);
    roms->show();
    auto* options = new frmOpt;
    windows.emplace_back(options);
    options->show();

    const int rc = a11y::ServeUntilInputCloses(app);
    delete keyChoice;
    windows.clear();
    return rc;
}

} // namespace

// ---- the test: reading the tree ---------------------------------------------------------------

using a11y::Flat;
using a11y::Node;

class A11yTreeTest : public QObject {
    Q_OBJECT

    a11y::TreeSession session_;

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

    // Representative controls, found by the name a reader hears, with the
    // role it announces.
    void controlsAreAnnouncedByRoleAndName_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("role");
        struct Case {
            const char* tag;
            const char16_t* window;
            const char16_t* name;
            const char* role;
        };
        static const Case cases[] = {
            // Option buttons of two dialogs, of a sub-dialog with buttons of
            // its own making and of the program options.
            {"j80: sound mode", u"j80 設定", u"軽量版", "radio button"},
            {"j80: power at start", u"j80 設定", u"OFF", "radio button"},
            {"m88: mode", u"M88設定", u"N88-V2(CD)", "radio button"},
            {"dip switches: a pair", u"ディップスイッチ設定", u"ターミナル", "radio button"},
            {"program options", u"TESSARO ｵﾌﾟｼｮﾝ", u"選択なし (Default)", "radio button"},
            // Number boxes by their row's caption, not their frame's: the
            // label in front, the nearest caption (a label after a check
            // box), the check box in front, the check box in front of a
            // borderless frame, the caption line above the row.
            {"j80: label in front", u"j80 設定", u"バッファサイズ (msec)", "text"},
            {"j80: nearest caption", u"j80 設定", u"行数制限数", "text"},
            {"p88sr: switch in front", u"P88SR設定", u"-w　　　ウェイト　（ 速 Off ・ 0 ～ 65535 遅 ）", "text"},
            {"x1r: borderless frame", u"X1R 設定", u"/X　　　1ラスタのサイクル数", "text"},
            {"m88: caption above", u"M88設定", u"増設RAMバンク数", "text"},
            // Up-down buttons by their box.
            {"j80: up", u"j80 設定", u"バッファサイズ (msec) ▲", "push button"},
            {"j80: down", u"j80 設定", u"行数制限数 ▼", "push button"},
            // The settings window's boxes.
            {"program options: box", u"TESSARO ｵﾌﾟｼｮﾝ", u"Column 1名称", "text"},
        };
        for (const Case& c : cases)
            QTest::newRow(c.tag) << QString::fromUtf16(c.window) << QString::fromUtf16(c.name)
                                 << QString::fromLatin1(c.role);
    }
    void controlsAreAnnouncedByRoleAndName()
    {
        QFETCH(QString, window);
        QFETCH(QString, name);
        QFETCH(QString, role);
        const Node* w = session_.window(window);
        QVERIFY2(w, qPrintable(QStringLiteral("no window %1").arg(window)));
        const std::vector<Flat> all = a11y::Flatten(*w);
        // The label in front of a box says the same as the box.
        QStringList roles;
        for (const Flat& f : all)
            if (f.node->name == name && f.node->role != u"label")
                roles << f.node->role;
        QCOMPARE(roles, QStringList{role});
    }

    // Lists, sliders and the key map by the caption a sighted user reads
    // beside them, as a reader announces it (a list's through what labels
    // it): exactly `count` controls of `role` are read so.
    void inputControlsAreReadWithTheirCaptions_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("count");
        struct Case {
            const char* tag;
            const char16_t* window;
            const char16_t* caption;
            const char* role;
            int count;
        };
        static const Case cases[] = {
            // A list by the switch's check box in front of it, on its own
            // and inside a titled frame (not by the frame).
            {"p88sr: list by its switch", u"P88SR設定", u"-f　　　FM音源のI/Oポートを指定する", "combo box", 1},
            {"x1emu: list by its switch in a frame", u"X1EMU 設定", u"/U　　　フレームスキップ", "combo box", 1},
            {"quasi88: list by its check box in a frame", u"QUASI88設定", u"ROMバージョンを強制指定", "combo box", 1},
            // A list by the label in front of it, without a frame and
            // inside a titled frame (not by the frame), in both frames of
            // the same rows.
            {"p88sr: joystick key", u"P88SR設定", u"上", "combo box", 1},
            {"xmil: list labelled by its frame before", u"X millennium 設定", u"CPU Clock", "combo box", 1},
            {"winx1: lists of two frames", u"WinX1 設定", u"Btn1:", "combo box", 2},
            {"xm7: joystick lists of both ports", u"XM7の動作設定", u"↑", "combo box", 2},
            // The label in front, past a colon.
            {"dip switches: baud rate", u"ディップスイッチ設定", u"通信速度［ボー］", "combo box", 1},
            // A list whose frame is its only caption.
            {"x88: list by its frame", u"X80000設定", u"パラレルポート", "combo box", 1},
            {"quasi88: list by its frame", u"QUASI88設定", u"フレームレート", "combo box", 1},
            // The sub-dialog's list by its label.
            {"key choice: list", u"割り当てキーの選択", u"現在のキー", "combo box", 1},
            // Sliders by the label in front, past the value shown beside
            // them and a unit, not by their frame.
            {"em7: slider", u"EM7 for Win32 設定", u"CPU速度", "slider", 1},
            {"em7: timer slider", u"EM7 for Win32 設定", u"メインCPUタイマ", "slider", 1},
            {"quasi88: level slider", u"QUASI88設定", u"ＦＭ音量", "slider", 1},
            {"quasi88: volume slider", u"QUASI88設定", u"音量　［ｄｂ］", "slider", 1},
            {"xmil: slider", u"X millennium 設定", u"OPM Volume", "slider", 1},
            // The key map by its frame.
            {"xm7: key map", u"XM7の動作設定", u"キーボード マップ", "tree", 1},
            // The j80 ROM settings' boxes by their rows.
            {"j80 roms: path", u"j80 ROM情報設定", u"j80 ROMs ファイル", "text", 1},
        };
        for (const Case& c : cases)
            QTest::newRow(c.tag) << QString::fromUtf16(c.window) << QString::fromUtf16(c.caption)
                                 << QString::fromLatin1(c.role) << c.count;
    }
    void inputControlsAreReadWithTheirCaptions()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, role);
        QFETCH(int, count);
        const Node* w = session_.window(window);
        QVERIFY2(w, qPrintable(QStringLiteral("no window %1").arg(window)));
        QStringList announced;
        int found = 0;
        for (const Flat& f : a11y::Flatten(*w)) {
            if (f.node->role != role)
                continue;
            announced << a11y::Caption(*f.node);
            if (a11y::Caption(*f.node) == caption)
                ++found;
        }
        QVERIFY2(found == count, qPrintable(QStringLiteral("%1 [%2] read as \"%3\"; the window's: %4")
                                                .arg(found)
                                                .arg(role, caption, announced.join(QStringLiteral(" | ")))));
    }

    // In every window, every control that takes input is read with a
    // caption: a list by what labels it.
    // Every window shown: the registry's dialogs (one added later too), the
    // two sub-dialogs, the j80 ROM settings and the program options.
    void everyInputControlHasACaption_data()
    {
        QTest::addColumn<QString>("window");
        for (const Node& w : session_.windows())
            QTest::newRow(qPrintable(w.name)) << w.name;
    }
    void everyInputControlHasACaption()
    {
        QFETCH(QString, window);
        const Node* w = session_.window(window);
        QVERIFY2(w, qPrintable(QStringLiteral("no window %1").arg(window)));
        const a11y::CaptionCheck check = a11y::CheckCaptions(*w, window);
        QVERIFY2(check.controls > 0, "no control that takes input");
        QVERIFY2(check.uncaptioned.isEmpty(),
                 qPrintable(QStringLiteral("read without a caption: ") + check.uncaptioned.join(QStringLiteral(", "))));
    }

    // In every window: every number box and every button has a name, and
    // an up-down button the name of the box it steps with ▲ or ▼.
    void everyWindowNamesItsBoxesAndButtons()
    {
        // The registry's dialogs, the two sub-dialogs, the j80 ROM settings
        // and the program options.
        QCOMPARE(int(session_.windows().size()), int(emuopts::OptionDialogs().size()) + 4);
        int arrows = 0;
        for (const Node& w : session_.windows()) {
            const std::vector<Flat> all = a11y::Flatten(w);
            QStringList boxes;
            for (const Flat& f : all)
                if (f.node->role == u"text")
                    boxes << f.node->name;
            for (const Flat& f : all) {
                const QString where = w.name + QStringLiteral(": [") + f.node->role + QStringLiteral("] ") + f.node->name;
                if (f.node->role == u"text")
                    QVERIFY2(!f.node->name.isEmpty(), qPrintable(where + QStringLiteral(" has no name")));
                if (f.node->role != u"push button")
                    continue;
                QVERIFY2(!f.node->name.isEmpty(), qPrintable(where + QStringLiteral(" has no name")));
                if (f.node->name.endsWith(QStringLiteral(" ▲")) || f.node->name.endsWith(QStringLiteral(" ▼"))) {
                    ++arrows;
                    QVERIFY2(boxes.contains(f.node->name.chopped(2)), qPrintable(where + QStringLiteral(" names no box")));
                } else {
                    QVERIFY2(!f.node->name.contains(u'▲') && !f.node->name.contains(u'▼'),
                             qPrintable(where + QStringLiteral(" names no box")));
                }
            }
        }
        QVERIFY(arrows > 0);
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
