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
#include "support/xvfb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <atspi/atspi.h>

#include <cstdio>
#include <memory>
#include <vector>

#include <unistd.h>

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

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app, &input] {
        char buffer[64];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            app.quit();
        }
    });
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    const int rc = app.exec();
    windows.clear();
    return rc;
}

} // namespace

// ---- the test: reading the tree ---------------------------------------------------------------

namespace {

// One object of the tree as a screen reader sees it.
struct Node {
    QString role;
    QString name;
    bool showing = false;
    std::vector<Node> children;
};

QString takeText(gchar* text)
{
    const QString s = text ? QString::fromUtf8(text) : QString();
    g_free(text);
    return s;
}

Node readTree(AtspiAccessible* object, int depth = 0)
{
    Node node;
    node.role = takeText(atspi_accessible_get_role_name(object, nullptr));
    node.name = takeText(atspi_accessible_get_name(object, nullptr));
    if (AtspiStateSet* states = atspi_accessible_get_state_set(object)) {
        node.showing = atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
        g_object_unref(states);
    }
    const gint count = depth < 40 ? atspi_accessible_get_child_count(object, nullptr) : 0;
    for (gint i = 0; i < count; ++i)
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(object, i, nullptr)) {
            node.children.push_back(readTree(child, depth + 1));
            g_object_unref(child);
        }
    return node;
}

// Every object under `node` (itself included) with the innermost grouping
// (a titled frame) around it.
struct Flat {
    const Node* node;
    QString grouping;
};
void flatten(const Node& node, const QString& grouping, std::vector<Flat>& out)
{
    out.push_back({&node, grouping});
    const QString inner = node.role == u"grouping" || node.role == u"panel" ? node.name : grouping;
    for (const Node& c : node.children)
        flatten(c, inner.isEmpty() ? grouping : inner, out);
}

void dump(const Node& node, int depth = 0)
{
    std::printf("%s[%s] %s%s\n", QByteArray(2 * depth, ' ').constData(), qPrintable(node.role), qPrintable(node.name),
                node.showing ? "" : "  (not showing)");
    for (const Node& c : node.children)
        dump(c, depth + 1);
}

} // namespace

class A11yTreeTest : public QObject {
    Q_OBJECT

    Xvfb display_;
    LineServer bus_;
    QProcess app_;
    // The windows of the application, by title.
    std::vector<Node> windows_;
    QString skip_;

    const Node* window(const QString& title) const
    {
        for (const Node& w : windows_)
            if (w.name == title)
                return &w;
        return nullptr;
    }

    // Starts the display, the session bus and the application, and reads
    // the application's tree; a text saying what is missing otherwise.
    QString bringUp()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (xvfb.isEmpty() || dbus.isEmpty())
            return QStringLiteral("Xvfb and dbus-daemon are needed for the accessibility tree");
        if (!QFile::exists(QStringLiteral("/usr/share/dbus-1/services/org.a11y.Bus.service")))
            return QStringLiteral("no accessibility bus (at-spi2-core) is installed");
        const std::optional<QByteArray> display = display_.start(xvfb);
        if (!display)
            return QStringLiteral("Xvfb did not start");
        // The bus starts the accessibility bus on demand, for this display.
        qputenv("DISPLAY", *display);
        qunsetenv("AT_SPI_BUS_ADDRESS");
        const std::optional<QByteArray> address = bus_.start({dbus.toUtf8(), "--session", "--nofork", "--print-address=1"});
        if (!address)
            return QStringLiteral("the session bus did not start");
        qputenv("DBUS_SESSION_BUS_ADDRESS", *address);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1"));
        app_.setProcessEnvironment(env);
        app_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--show")});
        if (!app_.waitForStarted(10000))
            return QString();
        QElapsedTimer clock;
        clock.start();
        while (!app_.canReadLine() && clock.elapsed() < 30000 && app_.state() == QProcess::Running)
            app_.waitForReadyRead(500);
        if (app_.readLine() != "ready\n")
            return QString();

        if (atspi_init() > 1)
            return QStringLiteral("AT-SPI could not be set up");
        // The application registers with the accessibility bus on its own.
        while (windows_.empty() && clock.elapsed() < 30000) {
            AtspiAccessible* desktop = atspi_get_desktop(0);
            const gint apps = desktop ? atspi_accessible_get_child_count(desktop, nullptr) : 0;
            for (gint i = 0; i < apps && windows_.empty(); ++i) {
                AtspiAccessible* a = atspi_accessible_get_child_at_index(desktop, i, nullptr);
                if (!a)
                    continue;
                if (qint64(atspi_accessible_get_process_id(a, nullptr)) == app_.processId())
                    windows_ = readTree(a).children;
                g_object_unref(a);
            }
            if (desktop)
                g_object_unref(desktop);
            if (windows_.empty())
                QThread::msleep(200);
        }
        return QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        skip_ = bringUp();
        if (!skip_.isEmpty())
            QSKIP(qPrintable(skip_));
        QVERIFY2(app_.state() == QProcess::Running, "the application did not show its windows");
        QVERIFY2(!windows_.empty(), "the application never appeared on the accessibility bus");
        if (qEnvironmentVariableIsSet("TESSARO_A11Y_DUMP"))
            for (const Node& w : windows_)
                dump(w);
    }

    void cleanupTestCase()
    {
        if (app_.state() == QProcess::Running) {
            app_.closeWriteChannel();
            if (!app_.waitForFinished(10000)) {
                app_.kill();
                app_.waitForFinished(5000);
            }
        }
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
        const Node* w = this->window(window);
        QVERIFY2(w, qPrintable(QStringLiteral("no window %1").arg(window)));
        std::vector<Flat> all;
        flatten(*w, QString(), all);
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
        QCOMPARE(int(windows_.size()), int(emuopts::OptionDialogs().size()) + 2);
        int arrows = 0;
        for (const Node& w : windows_) {
            std::vector<Flat> all;
            flatten(w, QString(), all);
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
