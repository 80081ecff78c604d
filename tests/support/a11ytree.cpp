/*
 * Reads a program's accessibility tree through AT-SPI into Node values and decides which input
 * controls a screen reader would announce without a caption. readTree copies role, name, states,
 * labelled-by names and children recursively, releasing the GLib objects and strings it takes.
 * Flatten lays the tree out with each node's innermost named grouping and its parent, and
 * CheckCaptions uses TakesInput and Caption on that list. TreeSession::bringUp starts Xvfb, a
 * session bus and this program with "--show", waits for the "ready" line that
 * ServeUntilInputCloses prints, then polls the desktop for the application with the started
 * process id.
 */
#include "support/a11ytree.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <atspi/atspi.h>

#include <cstdio>

#include <unistd.h>

namespace a11y {

namespace {

// Takes ownership of a string AT-SPI returns: it is copied as UTF-8, with null becoming an empty
// QString, and then freed with g_free, so callers can wrap any returned gchar* directly.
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
    // A null state set leaves showing and editable at their false defaults.
    if (AtspiStateSet* states = atspi_accessible_get_state_set(object)) {
        node.showing = atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
        node.editable = atspi_state_set_contains(states, ATSPI_STATE_EDITABLE);
        g_object_unref(states);
    }
    if (GArray* relations = atspi_accessible_get_relation_set(object, nullptr)) {
        for (guint r = 0; r < relations->len; ++r) {
            AtspiRelation* relation = g_array_index(relations, AtspiRelation*, r);
            // Only labelled-by relations feed labels; each target's name is appended in the order
            // AT-SPI lists them, and Caption takes the first.
            if (atspi_relation_get_relation_type(relation) == ATSPI_RELATION_LABELLED_BY)
                for (gint t = 0; t < atspi_relation_get_n_targets(relation); ++t)
                    if (AtspiAccessible* label = atspi_relation_get_target(relation, t)) {
                        node.labels << takeText(atspi_accessible_get_name(label, nullptr));
                        g_object_unref(label);
                    }
            // Each relation is unreferenced one by one; g_array_free with TRUE then releases only
            // the array's own storage.
            g_object_unref(relation);
        }
        g_array_free(relations, TRUE);
    }
    // Children are read only above depth 40; an object at that depth is kept without its children,
    // so a very deep or cyclic tree still returns.
    const gint count = depth < 40 ? atspi_accessible_get_child_count(object, nullptr) : 0;
    for (gint i = 0; i < count; ++i)
        if (AtspiAccessible* child = atspi_accessible_get_child_at_index(object, i, nullptr)) {
            node.children.push_back(readTree(child, depth + 1));
            g_object_unref(child);
        }
    return node;
}

void flatten(const Node& node, const QString& grouping, const Node* parent, std::vector<Flat>& out)
{
    out.push_back({&node, grouping, parent});
    // The node itself is recorded with the grouping around it; only a grouping or panel with a
    // non-empty name becomes the grouping of its descendants. For example, a panel "Drives" inside
    // a grouping "Options" gives its children "Drives", while an unnamed panel there leaves them
    // at "Options".
    const QString inner = node.role == u"grouping" || node.role == u"panel" ? node.name : grouping;
    for (const Node& c : node.children)
        flatten(c, inner.isEmpty() ? grouping : inner, &node, out);
}

} // namespace

// The entries point into `node`'s tree, so they are valid only while that tree lives and its
// children vectors are not changed.
std::vector<Flat> Flatten(const Node& node)
{
    std::vector<Flat> out;
    flatten(node, QString(), nullptr, out);
    return out;
}

void Dump(const Node& node, int depth)
{
    const QString labels =
        node.labels.isEmpty() ? QString() : QStringLiteral("  (labelled by: %1)").arg(node.labels.join(u" | "));
    std::printf("%s[%s] %s%s%s\n", QByteArray(2 * depth, ' ').constData(), qPrintable(node.role), qPrintable(node.name),
                qPrintable(labels), node.showing ? "" : "  (not showing)");
    for (const Node& c : node.children)
        Dump(c, depth + 1);
}

QString Caption(const Node& control)
{
    if (control.role == u"combo box" && !control.labels.isEmpty())
        return control.labels.first();
    return control.name;
}

bool TakesInput(const Flat& f)
{
    const QString& role = f.node->role;
    // Editable text needs a caption; read-only text counts as a display and is skipped.
    if (role == u"text")
        return f.node->editable;
    // A list counts unless its parent is a combo box; a list with no parent counts too.
    if (role == u"list")
        return !f.parent || f.parent->role != u"combo box";
    // Roles are compared as exact strings, so any role not in this list is not counted as input.
    static const QStringList inputRoles{
        QStringLiteral("combo box"),       QStringLiteral("tree"),           QStringLiteral("tree table"),
        QStringLiteral("table"),           QStringLiteral("check box"),      QStringLiteral("radio button"),
        QStringLiteral("spin button"),     QStringLiteral("slider"),         QStringLiteral("push button"),
        QStringLiteral("toggle button"),   QStringLiteral("page tab"),       QStringLiteral("table column header"),
        QStringLiteral("menu item"),       QStringLiteral("check menu item"), QStringLiteral("radio menu item"),
    };
    return inputRoles.contains(role);
}

CaptionCheck CheckCaptions(const Node& window, const QString& title)
{
    CaptionCheck check;
    for (const Flat& f : Flatten(window)) {
        if (!TakesInput(f))
            continue;
        ++check.controls;
        // A combo box is captioned only through its labels, any other control only through a name
        // that is not all whitespace. Caption is checked as well, so a combo box whose first label
        // is blank is still reported.
        const bool captioned = f.node->role == u"combo box"
                                   ? !f.node->labels.isEmpty()
                                   : !f.node->name.trimmed().isEmpty();
        if (!captioned || Caption(*f.node).trimmed().isEmpty())
            check.uncaptioned << QStringLiteral("[%1] %2in %3")
                                     .arg(f.node->role,
                                          f.node->name.isEmpty() ? QString() : f.node->name + u' ',
                                          f.grouping.isEmpty() ? title : f.grouping);
    }
    return check;
}

int ServeUntilInputCloses(QCoreApplication& app)
{
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app, &input] {
        char buffer[64];
        // Whatever is read is discarded; a read of zero (end of file) or an error means the test
        // closed the write channel.
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            // Out of the loop at once: quit() would first close the windows,
            // which a window may refuse.
            app.exit(0);
        }
    });
    // The line is flushed at once because bringUp waits for exactly "ready\n" on the pipe before
    // it queries AT-SPI.
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    return app.exec();
}

TreeSession::~TreeSession()
{
    // Runs before the members are destroyed, so the application ends while its display and bus
    // still exist. It is killed only if it has not exited within ten seconds of its input closing.
    if (app_.state() == QProcess::Running) {
        app_.closeWriteChannel();
        if (!app_.waitForFinished(10000)) {
            app_.kill();
            app_.waitForFinished(5000);
        }
    }
}

QString TreeSession::bringUp()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    // A missing tool returns a reason, so the test can skip instead of failing.
    if (xvfb.isEmpty() || dbus.isEmpty())
        return QStringLiteral("Xvfb and dbus-daemon are needed for the accessibility tree");
    if (!QFile::exists(QStringLiteral("/usr/share/dbus-1/services/org.a11y.Bus.service")))
        return QStringLiteral("no accessibility bus (at-spi2-core) is installed");
    const std::optional<QByteArray> display = display_.start(xvfb);
    if (!display)
        return QStringLiteral("Xvfb did not start");
    // The bus starts the accessibility bus on demand, for this display.
    qputenv("DISPLAY", *display);
    // An inherited AT_SPI_BUS_ADDRESS is dropped so that the accessibility bus is found through
    // the new session bus.
    qunsetenv("AT_SPI_BUS_ADDRESS");
    const std::optional<QByteArray> address = bus_.start({dbus.toUtf8(), "--session", "--nofork", "--print-address=1"});
    if (!address)
        return QStringLiteral("the session bus did not start");
    // Set in this process so that atspi_init below and the application, whose environment is
    // copied from this process next, both use the new bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", *address);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1"));
    app_.setProcessEnvironment(env);
    app_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--show")});
    // A failure of the application returns an empty text: the test sees it through running() and
    // windows(), not as a reason to skip.
    if (!app_.waitForStarted(10000))
        return QString();
    QElapsedTimer clock;
    clock.start();
    // Waits up to 30 seconds in 500 ms steps for a whole line, stopping early if the process
    // exits; any other first line leaves windows() empty.
    while (!app_.canReadLine() && clock.elapsed() < 30000 && app_.state() == QProcess::Running)
        app_.waitForReadyRead(500);
    if (app_.readLine() != "ready\n")
        return QString();

    // atspi_init returns 0 on first setup and 1 when it is already set up; only larger values are
    // failures.
    if (atspi_init() > 1)
        return QStringLiteral("AT-SPI could not be set up");
    // The application registers with the accessibility bus on its own.
    while (windows_.empty() && clock.elapsed() < 30000) {
        // The same clock keeps running, so start-up and registration share one 30-second budget;
        // the desktop is polled every 200 ms.
        AtspiAccessible* desktop = atspi_get_desktop(0);
        const gint apps = desktop ? atspi_accessible_get_child_count(desktop, nullptr) : 0;
        for (gint i = 0; i < apps && windows_.empty(); ++i) {
            AtspiAccessible* a = atspi_accessible_get_child_at_index(desktop, i, nullptr);
            if (!a)
                continue;
            // The desktop's children are the registered applications; only the one with the
            // started process's id is read, and its top-level objects become the windows.
            if (qint64(atspi_accessible_get_process_id(a, nullptr)) == app_.processId())
                windows_ = readTree(a).children;
            g_object_unref(a);
        }
        if (desktop)
            g_object_unref(desktop);
        if (windows_.empty())
            QThread::msleep(200);
    }
    // Reaching the deadline without finding the application also returns an empty text and leaves
    // windows_ empty.
    return QString();
}

const Node* TreeSession::window(const QString& title) const
{
    // The first window whose name equals the title exactly is returned; the pointer is valid until
    // windows_ changes.
    for (const Node& w : windows_)
        if (w.name == title)
            return &w;
    return nullptr;
}

void TreeSession::dumpWhenAsked() const
{
    if (qEnvironmentVariableIsSet("TESSARO_A11Y_DUMP"))
        for (const Node& w : windows_)
            Dump(w);
}

} // namespace a11y
