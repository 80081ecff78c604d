// A drag source for the tests: drags files onto whatever window lies at a
// point of the screen and drops them there, speaking the X11 drag-and-drop
// protocol (XDND) as a file manager does. The files travel as text/uri-list.
//
//   xdnd_drag X Y FILE...     (X, Y: root window coordinates)
//
// Exit status: 0 when the target took the drop and said it had finished,
// 1 on a usage or display error, 2 when no window there accepts drops,
// 3 when the target refused the files, 4 when it did not answer in time.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sys/select.h>

namespace {

constexpr long kOurVersion = 5;
constexpr int kAnswerTimeoutMs = 30000;

struct Atoms {
    Atom aware, selection, enter, position, status, leave, drop, finished, actionCopy, uriList, targets, timeProbe;
    explicit Atoms(Display* d)
    {
        const auto a = [d](const char* name) { return XInternAtom(d, name, False); };
        aware = a("XdndAware");
        selection = a("XdndSelection");
        enter = a("XdndEnter");
        position = a("XdndPosition");
        status = a("XdndStatus");
        leave = a("XdndLeave");
        drop = a("XdndDrop");
        finished = a("XdndFinished");
        actionCopy = a("XdndActionCopy");
        uriList = a("text/uri-list");
        targets = a("TARGETS");
        timeProbe = a("_TESSARO_XDND_TIME");
    }
};

// "file://" URL of an absolute path, bytes outside the unreserved set and
// "/" escaped.
std::string fileUrl(const std::string& path)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("-._~/", c)) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// The XdndAware version of a window, 0 when it takes no drops.
long awareVersion(Display* d, const Atoms& at, Window w)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, rest = 0;
    unsigned char* data = nullptr;
    long version = 0;
    if (XGetWindowProperty(d, w, at.aware, 0, 1, False, AnyPropertyType, &type, &format, &count, &rest, &data)
            == Success
        && data && count == 1 && format == 32)
        version = long(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return version;
}

// The window at a root point that takes drops: the outermost one on the way
// down from the root that carries XdndAware, as a file manager looks for it.
Window findTarget(Display* d, const Atoms& at, int x, int y, long& version)
{
    const Window root = DefaultRootWindow(d);
    Window current = root, child = None;
    int cx = 0, cy = 0;
    while (XTranslateCoordinates(d, root, current, x, y, &cx, &cy, &child) && child != None) {
        current = child;
        if ((version = awareVersion(d, at, current)) > 0)
            return current;
    }
    return None;
}

// Waits for the next event, at most until `deadline`; false on time-out.
bool nextEvent(Display* d, XEvent& ev, std::chrono::steady_clock::time_point deadline)
{
    while (!XPending(d)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        const int fd = ConnectionNumber(d);
        fd_set fds;
        FD_ZERO(&fds);
        FD_SET(fd, &fds);
        timeval tv{long(left.count() / 1000), long((left.count() % 1000) * 1000)};
        select(fd + 1, &fds, nullptr, nullptr, &tv);
    }
    XNextEvent(d, &ev);
    return true;
}

void sendMessage(Display* d, Window target, Atom type, long l0, long l1, long l2, long l3, long l4)
{
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.display = d;
    ev.xclient.window = target;
    ev.xclient.message_type = type;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = l0;
    ev.xclient.data.l[1] = l1;
    ev.xclient.data.l[2] = l2;
    ev.xclient.data.l[3] = l3;
    ev.xclient.data.l[4] = l4;
    XSendEvent(d, target, False, NoEventMask, &ev);
    XFlush(d);
}

// Hands the file list to a window that asks for the drag's selection.
void answerSelection(Display* d, const Atoms& at, const XSelectionRequestEvent& req, const std::string& uris)
{
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = d;
    reply.xselection.requestor = req.requestor;
    reply.xselection.selection = req.selection;
    reply.xselection.target = req.target;
    reply.xselection.time = req.time;
    reply.xselection.property = None;
    const Atom property = req.property != None ? req.property : req.target;
    if (req.target == at.uriList) {
        XChangeProperty(d, req.requestor, property, at.uriList, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(uris.data()), int(uris.size()));
        reply.xselection.property = property;
    } else if (req.target == at.targets) {
        const Atom offered[] = {at.targets, at.uriList};
        XChangeProperty(d, req.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(offered), 2);
        reply.xselection.property = property;
    }
    XSendEvent(d, req.requestor, False, NoEventMask, &reply);
    XFlush(d);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s X Y FILE...\n", argv[0]);
        return 1;
    }
    const int x = std::atoi(argv[1]);
    const int y = std::atoi(argv[2]);
    std::string uris;
    for (int i = 3; i < argc; ++i)
        uris += fileUrl(argv[i]) + "\r\n";

    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "no display\n");
        return 1;
    }
    const Atoms at(d);
    const Window root = DefaultRootWindow(d);
    const Window source = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, source, PropertyChangeMask);

    // A server time for the selection: the time stamp of a property change.
    XChangeProperty(d, source, at.timeProbe, XA_STRING, 8, PropModeAppend, nullptr, 0);
    Time now = CurrentTime;
    XEvent ev;
    const auto deadline = [] { return std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerTimeoutMs); };
    for (auto until = deadline(); now == CurrentTime;) {
        if (!nextEvent(d, ev, until))
            return 4;
        if (ev.type == PropertyNotify && ev.xproperty.window == source)
            now = ev.xproperty.time;
    }
    XSetSelectionOwner(d, at.selection, source, now);
    if (XGetSelectionOwner(d, at.selection) != source) {
        std::fprintf(stderr, "cannot own XdndSelection\n");
        return 1;
    }

    long version = 0;
    const Window target = findTarget(d, at, x, y, version);
    if (target == None) {
        std::fprintf(stderr, "no window takes drops at %d,%d\n", x, y);
        return 2;
    }
    version = std::min(version, kOurVersion);
    std::printf("target 0x%lx version %ld\n", target, version);
    sendMessage(d, target, at.enter, long(source), version << 24, long(at.uriList), None, None);

    // The pointer comes in from the left in a few steps, as a hand moves it;
    // each position waits for the target's status.
    bool accepted = false;
    for (int step = 3; step >= 0; --step) {
        const int px = std::max(0, x - step * 8);
        sendMessage(d, target, at.position, long(source), 0, (long(px) << 16) | long(y), long(now), long(at.actionCopy));
        bool answered = false;
        for (auto until = deadline(); !answered;) {
            if (!nextEvent(d, ev, until)) {
                std::fprintf(stderr, "no status from the target\n");
                return 4;
            }
            if (ev.type == ClientMessage && ev.xclient.message_type == at.status) {
                answered = true;
                accepted = (ev.xclient.data.l[1] & 1) != 0;
            } else if (ev.type == SelectionRequest) {
                answerSelection(d, at, ev.xselectionrequest, uris);
            }
        }
    }
    if (!accepted) {
        sendMessage(d, target, at.leave, long(source), 0, 0, 0, 0);
        std::fprintf(stderr, "the target refuses the files\n");
        return 3;
    }

    sendMessage(d, target, at.drop, long(source), 0, long(now), 0, 0);
    std::printf("dropped\n");
    std::fflush(stdout);
    for (auto until = deadline();;) {
        if (!nextEvent(d, ev, until)) {
            std::fprintf(stderr, "no XdndFinished from the target\n");
            return 4;
        }
        if (ev.type == SelectionRequest) {
            answerSelection(d, at, ev.xselectionrequest, uris);
        } else if (ev.type == ClientMessage && ev.xclient.message_type == at.finished) {
            const bool done = version < 5 || (ev.xclient.data.l[1] & 1) != 0;
            std::printf("finished %s\n", done ? "accepted" : "refused");
            XDestroyWindow(d, source);
            XCloseDisplay(d);
            return done ? 0 : 3;
        }
    }
}
