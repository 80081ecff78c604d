/*
 * Sends keystrokes to a process's window through the XTest extension. send opens its own display
 * connection and counts Xlib errors instead of letting them end the program. It checks every key
 * against the keyboard map, then polls the window tree for a viewable window whose _NET_WM_PID is
 * the process or one of its descendants. It gives that window the focus when needed, then presses
 * each stroke with its modifiers, checking the focus again before each one.
 */
#include "platform/x11keys.h"

#include <QCoreApplication>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

// Xlib last: its macros (None, Bool, Status, ...) clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

namespace plat {

QString noDisplayMessage()
{
    return QStringLiteral("キー入力を送るにはX11のディスプレイが必要です（DISPLAY が設定されていないか、接続できません）。");
}

QString processEndedMessage()
{
    return QStringLiteral("キー入力を送る前にエミュレータが終了しました。");
}

namespace {

using Clock = std::chrono::steady_clock;

// Xlib reports errors (a window that went away meanwhile) to a process-wide
// handler whose default ends the program. While we talk to the server they
// are only counted.
int g_xErrors = 0;
int countError(Display*, XErrorEvent*)
{
    ++g_xErrors;
    return 0;
}

class ErrorTrap {
public:
    // Installs countError for as long as the object lives, then restores the earlier handler; a
    // copy would restore it twice.
    ErrorTrap() : previous_(XSetErrorHandler(countError)) {}
    ~ErrorTrap() { XSetErrorHandler(previous_); }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

private:
    int (*previous_)(Display*, XErrorEvent*);
};

class Connection {
public:
    Connection() : d_(XOpenDisplay(nullptr)) {}
    ~Connection()
    {
        if (d_)
            XCloseDisplay(d_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Display* get() const { return d_; }

private:
    Display* d_;
};

// The parent of a process, from /proc; 0 when unknown.
long parentOf(long pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    // The command name in parentheses may itself hold spaces or ')', so the search is for the last
    // ')'. In "42 (a b) S 7 ...", stol reads 7; a missing or unparsable field gives 0.
    const auto close = stat.rfind(')');
    if (close == std::string::npos)
        return 0;
    // ") S ppid ..."
    std::size_t pos = stat.find(' ', close + 2);
    if (pos == std::string::npos)
        return 0;
    try {
        return std::stol(stat.substr(pos + 1));
    } catch (...) {
        return 0;
    }
}

bool isSameOrDescendant(long pid, long ancestor)
{
    // Walks up at most 64 parents and stops at pid 1, or at 0 from an unreadable /proc entry. With
    // ancestor 500 and pid 520 whose parent is 500, the second step returns true.
    for (int depth = 0; depth < 64 && pid > 1; ++depth) {
        if (pid == ancestor)
            return true;
        pid = parentOf(pid);
    }
    return pid == ancestor;
}

long windowPid(Display* d, Window w, Atom netWmPid)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    // Asks for one 32-bit item; Xlib gives format-32 data to clients as an array of long, hence
    // the cast. Any other type, format or count leaves the pid at 0.
    if (XGetWindowProperty(d, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success
        && data) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

std::vector<Window> childrenTopFirst(Display* d, Window w)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned n = 0;
    std::vector<Window> out;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return out;
    for (unsigned i = n; i > 0; --i) // stacking order is bottom first
        out.push_back(children[i - 1]);
    if (children)
        XFree(children);
    return out;
}

Window parentWindow(Display* d, Window w)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &n))
        return 0;
    if (children)
        XFree(children);
    return parent;
}

// The viewable windows of the process, top-most first. A window manager puts
// client windows into frames, so the search goes a few levels down.
void collectWindows(Display* d, Window w, int depth, long pid, Atom netWmPid, std::vector<Window>& out)
{
    // A window with a pid is a client window. It is kept only when it can draw (InputOutput) and
    // belongs to the process tree. Windows without a pid are frames or containers, searched while
    // depth is below 4.
    for (Window child : childrenTopFirst(d, w)) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, child, &a) || a.map_state != IsViewable)
            continue;
        const long owner = windowPid(d, child, netWmPid);
        if (owner > 0) {
            if (a.c_class == InputOutput && isSameOrDescendant(owner, pid))
                out.push_back(child);
            continue; // a client window: its children belong to it
        }
        if (depth < 4)
            collectWindows(d, child, depth + 1, pid, netWmPid, out);
    }
}

// True when the keyboard focus is on `target` or inside it.
bool hasFocus(Display* d, Window target)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    const Window root = DefaultRootWindow(d);
    // None, PointerRoot and the root window mean no client holds the focus. The walk up is capped
    // at 32 steps and also ends when parentWindow fails and returns 0.
    for (int i = 0; i < 32 && focus != None && focus != PointerRoot && focus != root; ++i) {
        if (focus == target)
            return true;
        focus = parentWindow(d, focus);
    }
    return false;
}

bool wmSupports(Display* d, Atom what)
{
    const Atom supported = XInternAtom(d, "_NET_SUPPORTED", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(d, DefaultRootWindow(d), supported, 0, 4096, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success
        && data) {
        const auto* atoms = reinterpret_cast<Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == what;
        XFree(data);
    }
    return found;
}

void requestFocus(Display* d, Window w)
{
    const Atom active = XInternAtom(d, "_NET_ACTIVE_WINDOW", False);
    // The activation request goes out only when _NET_SUPPORTED lists it. The raise and
    // XSetInputFocus follow either way, and XSync makes any error from them reach the trap before
    // returning.
    if (wmSupports(d, active)) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = active;
        e.xclient.format = 32;
        e.xclient.data.l[0] = 2; // the request comes from a tool acting for the user
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    }
    XRaiseWindow(d, w);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XSync(d, False);
}

KeySym keySymOf(Key key)
{
    const auto code = uint16_t(key);
    // Letters map to lowercase keysyms, so 'C' becomes XK_a + 2, that is XK_c.
    if (code >= 'A' && code <= 'Z')
        return XK_a + (code - 'A');
    if (code >= '0' && code <= '9')
        return XK_0 + (code - '0');
    switch (key) {
    case Key::Enter: return XK_Return;
    case Key::Tab: return XK_Tab;
    case Key::Esc: return XK_Escape;
    default: break;
    }
    if (key >= Key::F1 && key <= Key::F12)
        return XK_F1 + (uint16_t(key) - uint16_t(Key::F1));
    return NoSymbol;
}

KeyCode keyCodeOf(Display* d, KeySym primary, KeySym fallback = NoSymbol)
{
    KeyCode c = XKeysymToKeycode(d, primary);
    // The fallback is tried only when the first keysym has no keycode; for example, Control_R is
    // used when the map lacks Control_L.
    if (!c && fallback != NoSymbol)
        c = XKeysymToKeycode(d, fallback);
    return c;
}

} // namespace

X11KeySender::X11KeySender()
    : X11KeySender(Options{})
{
}

X11KeySender::X11KeySender(Options options)
    : options_(std::move(options))
{
    if (!options_.pump)
        options_.pump = [] {
            if (QCoreApplication::instance())
                QCoreApplication::processEvents();
        };
}

bool X11KeySender::send(const std::vector<KeyStroke>& strokes, int64_t pid, const StillRunning& running)
{
    error_.clear();
    const auto fail = [this](const QString& why) {
        error_ = why;
        return false;
    };
    // Pumps at least once even for 0 ms and sleeps in 10 ms steps, so a pause may run up to one
    // step past its length; a 30 ms gap gives about three pumps.
    const auto pause = [this](int ms) {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        do {
            options_.pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (Clock::now() < until);
    };

    if (strokes.empty())
        return true;
    Connection conn;
    Display* d = conn.get();
    if (!d)
        return fail(noDisplayMessage());
    // Set only after the display opened. Because it is declared after conn, it restores the
    // earlier handler before the connection closes.
    ErrorTrap trap;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &event, &error, &major, &minor))
        return fail(QStringLiteral("X サーバーに XTest 拡張がないため、キー入力を送れません。"));

    // Every key must exist in the keyboard map before anything is pressed.
    const KeyCode ctrl = keyCodeOf(d, XK_Control_L, XK_Control_R);
    const KeyCode alt = keyCodeOf(d, XK_Alt_L, XK_Meta_L);
    std::vector<KeyCode> codes;
    for (const KeyStroke& s : strokes) {
        const KeyCode c = keyCodeOf(d, keySymOf(s.key));
        // A missing keycode, or a needed modifier without one, fails the whole call here before
        // any key is pressed, so no sequence is ever sent in part.
        if (!c || ((s.mods & ModCtrl) && !ctrl) || ((s.mods & ModAlt) && !alt))
            return fail(QStringLiteral("キー %1 はこのキーボード配列では送れません。").arg(keyStrokeName(s)));
        codes.push_back(c);
    }

    // The window: a just started program may take a while to show it.
    const Atom netWmPid = XInternAtom(d, "_NET_WM_PID", False);
    const auto windowDeadline = Clock::now() + std::chrono::milliseconds(options_.windowWaitMs);
    std::vector<Window> windows;
    const auto ended = [&] { return running && !running(); };
    for (;;) {
        windows.clear();
        collectWindows(d, DefaultRootWindow(d), 0, long(pid), netWmPid, windows);
        // The search runs before the deadline test, so there is always at least one search, even
        // with windowWaitMs 0. Between searches it pauses 50 ms.
        if (!windows.empty() || Clock::now() >= windowDeadline)
            break;
        if (ended())
            return fail(processEndedMessage());
        pause(50);
    }
    if (windows.empty())
        return fail(QStringLiteral("キー入力を送るエミュレータのウィンドウが見つかりません（プロセス %1）。").arg(pid));

    // The top-most window is the fallback; a window that already holds the focus is taken instead,
    // which avoids a focus request.
    Window target = windows.front();
    for (Window w : windows)
        if (hasFocus(d, w))
            target = w;
    if (!hasFocus(d, target)) {
        requestFocus(d, target);
        const auto focusDeadline = Clock::now() + std::chrono::milliseconds(options_.focusWaitMs);
        // Running out of focusWaitMs is not a failure here; the focus test before the first stroke
        // reports it.
        while (!hasFocus(d, target) && Clock::now() < focusDeadline) {
            if (ended())
                return fail(processEndedMessage());
            pause(20);
        }
    }

    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (!hasFocus(d, target))
            return fail(QStringLiteral("エミュレータのウィンドウに入力フォーカスがないため、キー入力を送れません。"));
        const KeyStroke& s = strokes[i];
        // Ctrl goes down before Alt and comes up after it: Ctrl+Alt+F gives Ctrl down, Alt down, F
        // down, F up, Alt up, Ctrl up. XSync pushes each stroke to the server before the keyGapMs
        // pause.
        if (s.mods & ModCtrl)
            XTestFakeKeyEvent(d, ctrl, True, CurrentTime);
        if (s.mods & ModAlt)
            XTestFakeKeyEvent(d, alt, True, CurrentTime);
        XTestFakeKeyEvent(d, codes[i], True, CurrentTime);
        XTestFakeKeyEvent(d, codes[i], False, CurrentTime);
        if (s.mods & ModAlt)
            XTestFakeKeyEvent(d, alt, False, CurrentTime);
        if (s.mods & ModCtrl)
            XTestFakeKeyEvent(d, ctrl, False, CurrentTime);
        XSync(d, False);
        pause(options_.keyGapMs);
    }
    return true;
}

} // namespace plat
