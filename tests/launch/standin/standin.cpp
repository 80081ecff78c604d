// tessaro_standin: a stand-in for an emulator in the launch tests.
//
// The tests copy it into scratch emulator directories under the emulators'
// program names (P88SR.EXE, M88.EXE, ...). When started it writes a report of
// what it was given and of what it did, then follows a small script.
//
// Report: TESSARO_STANDIN_REPORT names a directory that receives
// "<program name>-<pid>.txt"; unset, "standin-report.txt" in the working
// directory. One line per fact, written as it happens:
//   program <path of this executable>
//   name <file name of this executable>
//   pid <pid>
//   arg <index> <argument>                  (argv[0] included)
//   cwd <working directory>
//   env <name> <value>                      (LANG, LC_ALL and LC_CTYPE, when set)
//   file <name>                              (working directory entries, sorted; "/" after a directory)
//   read <file> <contents>                   (each file of TESSARO_STANDIN_READ, ":"-separated)
//   script <where the script came from>      ("none" when there is none)
//   do <script line>                         (before each script line)
//   ... what the line did (see below)
//   end <code>                               (before the program exits)
// Values are bytes as they are, except "\" -> "\\", and CR, LF, TAB and other
// control characters as "\r", "\n", "\t", "\xHH".
//
// Script: "<program name>.script" beside the executable, else
// "standin-script.txt" beside it, else the text of TESSARO_STANDIN_SCRIPT.
// One command a line; empty lines and lines starting with "#" are skipped.
// File names are relative to the working directory and hold no blanks; a text
// is the rest of the line after one blank and may use \n \r \t \\ \xHH.
//   modify <file> <text>   append the text to an existing file in place -> "modified <file> <new size>"
//   write <file> <text>    create or replace the file                   -> "wrote <file> <size>"
//   replace <file> <text>  write the text to a new file and rename it over <file>
//                          (the old file's inode goes)                  -> "replaced <file> <size>"
//   read <file>            report the contents                           -> "read <file> <contents>"
//   read-arg <n>           report the contents of the file that argument n names
//                          (-1 the last one)                             -> "read <file> <contents>"
//   files                  list the working directory again              -> "file <name>" lines
//   sleep <ms>
//   exit <code>            end with that code (the system keeps code & 255)
//   crash                  abort()
//   window                 open an X window titled "standin" with _NET_WM_PID, take the focus
//                          -> "window <id>", "focus yes|no"
//   close-after <n> [<ms>] log key presses until n keys came (or ms passed, default 30000),
//                          then close the window -> "closed <n>" or "timeout <count>"
// A key press is logged as "key <Ctrl+><Alt+><Shift+><name>" (name: A-Z, 0-9,
// ENTER, TAB, ESC, F1-F12, else the X key name); modifier keys alone are not
// logged. Ctrl+V also reads the clipboard: " clipboard=<text>", or
// " clipboard-none" / " clipboard-timeout". Failures give "error <what> <why>".
// Without a script it exits with 0.

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace fs = std::filesystem;

namespace {

std::string escape(const std::string& bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02X", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    return out;
}

std::string unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char n = text[++i];
        if (n == 'n') out += '\n';
        else if (n == 'r') out += '\r';
        else if (n == 't') out += '\t';
        else if (n == 'x' && i + 2 < text.size() && std::isxdigit((unsigned char)text[i + 1])
                 && std::isxdigit((unsigned char)text[i + 2])) {
            out += char(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else out += n;
    }
    return out;
}

class Report {
public:
    explicit Report(const fs::path& file) : f_(std::fopen(file.c_str(), "wb")) {}
    ~Report()
    {
        if (f_)
            std::fclose(f_);
    }
    void line(const std::string& s)
    {
        if (!f_)
            return;
        std::fputs(s.c_str(), f_);
        std::fputc('\n', f_);
        std::fflush(f_); // a crash leaves what came before
    }
    bool ok() const { return f_ != nullptr; }

private:
    std::FILE* f_;
};

std::optional<std::string> readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void listFiles(Report& r)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(fs::current_path(ec), ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string() + (it->is_directory(ec) ? "/" : ""));
    std::sort(names.begin(), names.end());
    for (const std::string& n : names)
        r.line("file " + escape(n));
}

// --- The window -------------------------------------------------------------

class KeyWindow {
public:
    explicit KeyWindow(Report& r) : r_(r) {}
    ~KeyWindow() { close(); }

    bool open()
    {
        d_ = XOpenDisplay(nullptr);
        if (!d_) {
            r_.line("error window no-display");
            return false;
        }
        const Window root = DefaultRootWindow(d_);
        w_ = XCreateSimpleWindow(d_, root, 0, 0, 320, 200, 0, BlackPixel(d_, DefaultScreen(d_)),
                                 WhitePixel(d_, DefaultScreen(d_)));
        XStoreName(d_, w_, "standin");
        XClassHint cls{const_cast<char*>("standin"), const_cast<char*>("Standin")};
        XSetClassHint(d_, w_, &cls);
        XWMHints hints{};
        hints.flags = InputHint;
        hints.input = True;
        XSetWMHints(d_, w_, &hints);
        const long pid = long(getpid());
        XChangeProperty(d_, w_, XInternAtom(d_, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
        XSelectInput(d_, w_, KeyPressMask | StructureNotifyMask | FocusChangeMask | ExposureMask);
        XMapRaised(d_, w_);
        XEvent e;
        do
            XWindowEvent(d_, w_, StructureNotifyMask, &e);
        while (e.type != MapNotify);
        XSetInputFocus(d_, w_, RevertToParent, CurrentTime);
        XSync(d_, False);
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(d_, &focus, &revert);
        char id[32];
        std::snprintf(id, sizeof id, "0x%lx", w_);
        r_.line(std::string("window ") + id);
        r_.line(focus == w_ ? "focus yes" : "focus no");
        return true;
    }

    // Logs key presses until `n` came or the time is up.
    void closeAfter(int n, int ms)
    {
        if (!d_) {
            r_.line("error close-after no-window");
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (keys_ < n && std::chrono::steady_clock::now() < deadline) {
            while (keys_ < n && XPending(d_)) {
                XEvent e;
                XNextEvent(d_, &e);
                if (e.type == KeyPress && e.xkey.window == w_)
                    keyPress(e.xkey);
            }
            waitForInput(50);
        }
        r_.line(keys_ >= n ? "closed " + std::to_string(keys_) : "timeout " + std::to_string(keys_));
        close();
    }

private:
    void waitForInput(int ms)
    {
        pollfd p{ConnectionNumber(d_), POLLIN, 0};
        ::poll(&p, 1, ms);
    }

    static std::string keyName(KeySym ks)
    {
        if (ks >= XK_a && ks <= XK_z)
            return std::string(1, char('A' + (ks - XK_a)));
        if (ks >= XK_0 && ks <= XK_9)
            return std::string(1, char('0' + (ks - XK_0)));
        if (ks >= XK_F1 && ks <= XK_F12)
            return "F" + std::to_string(ks - XK_F1 + 1);
        switch (ks) {
        case XK_Return: return "ENTER";
        case XK_Tab: return "TAB";
        case XK_Escape: return "ESC";
        default: break;
        }
        const char* s = XKeysymToString(ks);
        return s ? s : "?";
    }

    void keyPress(XKeyEvent& ev)
    {
        const KeySym ks = XLookupKeysym(&ev, 0);
        if (IsModifierKey(ks) || ks == XK_Mode_switch || ks == XK_Num_Lock)
            return;
        std::string line = "key ";
        if (ev.state & ControlMask)
            line += "Ctrl+";
        if (ev.state & Mod1Mask)
            line += "Alt+";
        if (ev.state & ShiftMask)
            line += "Shift+";
        line += keyName(ks);
        if (ks == XK_v && (ev.state & ControlMask))
            line += pasted(ev.time);
        r_.line(line);
        ++keys_;
    }

    // Asks the clipboard owner for its text, as a pasting program does.
    std::string pasted(Time when)
    {
        const Atom clipboard = XInternAtom(d_, "CLIPBOARD", False);
        const Atom utf8 = XInternAtom(d_, "UTF8_STRING", False);
        const Atom into = XInternAtom(d_, "STANDIN_PASTE", False);
        if (XGetSelectionOwner(d_, clipboard) == None)
            return " clipboard-none";
        XConvertSelection(d_, clipboard, utf8, into, w_, when);
        XFlush(d_);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        XEvent e;
        for (;;) {
            if (XCheckTypedWindowEvent(d_, w_, SelectionNotify, &e))
                break;
            if (std::chrono::steady_clock::now() >= deadline)
                return " clipboard-timeout";
            waitForInput(20);
        }
        if (e.xselection.property == None)
            return " clipboard-none";
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::string text;
        if (XGetWindowProperty(d_, w_, into, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count, &after,
                               &data) == Success
            && data) {
            if (format == 8)
                text.assign(reinterpret_cast<char*>(data), count);
            XFree(data);
        }
        return " clipboard=" + escape(text);
    }

    void close()
    {
        if (!d_)
            return;
        XDestroyWindow(d_, w_);
        XCloseDisplay(d_);
        d_ = nullptr;
    }

    Report& r_;
    Display* d_ = nullptr;
    Window w_ = 0;
    int keys_ = 0;
};

// --- The script -------------------------------------------------------------

struct Script {
    std::string source = "none";
    std::vector<std::string> lines;
};

Script findScript(const fs::path& exe)
{
    Script s;
    const fs::path dir = exe.parent_path();
    std::string text;
    for (const fs::path& p : {dir / (exe.filename().string() + ".script"), dir / "standin-script.txt"}) {
        if (auto t = readFile(p)) {
            s.source = p.string();
            text = *t;
            break;
        }
    }
    if (s.source == "none") {
        if (const char* env = std::getenv("TESSARO_STANDIN_SCRIPT")) {
            s.source = "TESSARO_STANDIN_SCRIPT";
            text = env;
        }
    }
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        s.lines.push_back(line);
    }
    return s;
}

// Splits "<word> <rest>"; the rest keeps its blanks after the first one.
std::pair<std::string, std::string> firstWord(const std::string& s)
{
    const auto sp = s.find(' ');
    if (sp == std::string::npos)
        return {s, ""};
    return {s.substr(0, sp), s.substr(sp + 1)};
}

void writeBytes(Report& r, const std::string& file, const std::string& text, bool append)
{
    const int flags = append ? (O_WRONLY | O_APPEND) : (O_WRONLY | O_CREAT | O_TRUNC);
    const int fd = ::open(file.c_str(), flags, 0644);
    const char* what = append ? "modify" : "write";
    if (fd < 0) {
        r.line(std::string("error ") + what + " " + escape(file) + " " + std::strerror(errno));
        return;
    }
    const ssize_t n = ::write(fd, text.data(), text.size());
    const int err = errno;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    ::close(fd);
    if (n != ssize_t(text.size())) {
        r.line(std::string("error ") + what + " " + escape(file) + " " + std::strerror(err));
        return;
    }
    r.line(std::string(append ? "modified " : "wrote ") + escape(file) + " " + std::to_string(size));
}

void replaceBytes(Report& r, const std::string& file, const std::string& text)
{
    const std::string scratch = file + ".standin-new";
    const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        r.line("error replace " + escape(file) + " " + std::strerror(errno));
        return;
    }
    const ssize_t n = ::write(fd, text.data(), text.size());
    ::close(fd);
    if (n != ssize_t(text.size()) || ::rename(scratch.c_str(), file.c_str()) != 0) {
        r.line("error replace " + escape(file) + " " + std::strerror(errno));
        ::unlink(scratch.c_str());
        return;
    }
    r.line("replaced " + escape(file) + " " + std::to_string(text.size()));
}

[[noreturn]] void finish(Report& r, int code)
{
    r.line("end " + std::to_string(code));
    std::exit(code);
}

} // namespace

int main(int argc, char** argv)
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    const std::string name = exe.filename().string();

    fs::path reportFile = "standin-report.txt";
    if (const char* dir = std::getenv("TESSARO_STANDIN_REPORT"); dir && *dir)
        reportFile = fs::path(dir) / (name + "-" + std::to_string(getpid()) + ".txt");
    Report r(reportFile);

    r.line("program " + escape(exe.string()));
    r.line("name " + escape(name));
    r.line("pid " + std::to_string(getpid()));
    for (int i = 0; i < argc; ++i)
        r.line("arg " + std::to_string(i) + " " + escape(argv[i]));
    r.line("cwd " + escape(fs::current_path(ec).string()));
    for (const char* var : {"LANG", "LC_ALL", "LC_CTYPE"})
        if (const char* value = std::getenv(var))
            r.line(std::string("env ") + var + " " + escape(value));
    listFiles(r);
    if (const char* reads = std::getenv("TESSARO_STANDIN_READ")) {
        std::istringstream in(reads);
        std::string file;
        while (std::getline(in, file, ':')) {
            if (file.empty())
                continue;
            if (auto t = readFile(file))
                r.line("read " + escape(file) + " " + escape(*t));
            else
                r.line("error read " + escape(file) + " missing");
        }
    }

    const Script script = findScript(exe);
    r.line("script " + escape(script.source));
    KeyWindow window(r);
    for (const std::string& line : script.lines) {
        if (line.empty() || line[0] == '#')
            continue;
        r.line("do " + escape(line));
        const auto [cmd, rest] = firstWord(line);
        if (cmd == "modify" || cmd == "write") {
            const auto [file, text] = firstWord(rest);
            writeBytes(r, file, unescape(text), cmd == "modify");
        } else if (cmd == "replace") {
            const auto [file, text] = firstWord(rest);
            replaceBytes(r, file, unescape(text));
        } else if (cmd == "read" || cmd == "read-arg") {
            std::string file = rest;
            if (cmd == "read-arg") {
                const int n = std::atoi(rest.c_str());
                const int i = n < 0 ? argc + n : n;
                file = i >= 0 && i < argc ? argv[i] : "";
            }
            if (auto t = readFile(file))
                r.line("read " + escape(file) + " " + escape(*t));
            else
                r.line("error read " + escape(file) + " missing");
        } else if (cmd == "files") {
            listFiles(r);
        } else if (cmd == "sleep") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(rest.c_str())));
        } else if (cmd == "exit") {
            finish(r, std::atoi(rest.c_str()));
        } else if (cmd == "crash") {
            r.line("crash");
            std::abort();
        } else if (cmd == "window") {
            window.open();
        } else if (cmd == "close-after") {
            const auto [count, ms] = firstWord(rest);
            window.closeAfter(std::atoi(count.c_str()), ms.empty() ? 30000 : std::atoi(ms.c_str()));
        } else {
            r.line("error unknown " + escape(line));
        }
    }
    finish(r, 0);
}
