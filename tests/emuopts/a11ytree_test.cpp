// What assistive tools get of the option dialogs and of a settings window
// built on the same control makers: the program shows the windows on a
// private X display with its own session bus and accessibility bus, and the
// test reads their accessibility tree through AT-SPI, as a screen reader
// does (roles and names of option buttons, number boxes and up-down buttons).
//
// The program has two modes: without arguments it is the test; with
// "--show" it is the application that shows the windows (started by the
// test) and runs until its standard input closes.
#include "emuopts_testing.h"

#include "emuopts/frmQuasi88Op2.h"
#include "emuopts/optregistry.h"
#include "settings/frmOpt.h"
#include "support/a11ytree.h"

#include <QApplication>
#include <QTest>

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
    for (const emuopts::OptionDialogEntry& e : emuopts::OptionDialogs()) {
        emuopts::OptionDialog* d = e.create(nullptr);
        windows.emplace_back(d);
        d->ShowOn(emuopts::RecordForMode(d->family(), 0), 0);
    }
    // A sub-dialog with option buttons of its own making.
    frmQuasi88Op2::DipSwitches dipSw = frmQuasi88Op2::kDefaults;
    auto* dip = new frmQuasi88Op2(dipSw);
    windows.emplace_back(dip);
    dip->show();
    auto* options = new frmOpt;
    windows.emplace_back(options);
    options->show();

    const int rc = a11y::ServeUntilInputCloses(app);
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

    // In every window: every number box and every button has a name, and
    // an up-down button the name of the box it steps with ▲ or ▼.
    void everyWindowNamesItsBoxesAndButtons()
    {
        QCOMPARE(int(session_.windows().size()), int(emuopts::OptionDialogs().size()) + 2);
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
