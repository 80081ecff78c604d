/*
 * Finds and starts programs named by a Windows-style command line. start splits the line with
 * Windows quoting rules and maps the working folder through toNative. resolveProgram then looks up
 * the first word, and programKind classifies the file it finds by its header bytes. Windows
 * programs run through wine from PATH with a Japanese locale put into their environment. Native
 * programs run directly, with Windows absolute arguments rewritten to native form, and DOS and
 * other files are refused with a message. spawn launches the program with posix_spawn, and the pid
 * is then either owned by a ChildProcess polled with waitpid or handed to a detached reaper
 * thread.
 */
#include "platform/process.h"

#include "platform/paths.h"

#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// This is the POSIX environment array; environmentWith copies it, and spawn passes it on when no
// environment is supplied.
extern char** environ;

namespace plat {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Command line splitting

QStringList splitWindowsCommandLine(const QString& line)
{
    QStringList args;
    QString cur;
    bool inArg = false;   // something (maybe an empty quoted part) was seen
    bool inQuotes = false;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = line.at(i);
        // Blanks outside quotes end an argument. A run of blanks makes no empty argument, but ""
        // does, because it sets inArg.
        if (!inQuotes && (c == u' ' || c == u'\t')) {
            if (inArg) {
                args << cur;
                cur.clear();
                inArg = false;
            }
            ++i;
            continue;
        }
        inArg = true;
        // Backslashes are literal unless a quote follows. Before a quote, 2n backslashes give n
        // and the quote toggles quoting, while 2n+1 give n plus a literal quote: a\\"b c" gives
        // a\b c, and a\\\"b gives a\"b.
        if (c == u'\\') {
            qsizetype k = i;
            while (k < n && line.at(k) == u'\\')
                ++k;
            const qsizetype count = k - i;
            if (k < n && line.at(k) == u'"') {
                cur += QString(count / 2, u'\\');
                if (count % 2 == 1) {
                    cur += u'"';
                    i = k + 1;
                } else {
                    i = k; // the quote is handled as a quote
                }
            } else {
                cur += QString(count, u'\\');
                i = k;
            }
            continue;
        }
        if (c == u'"') {
            // Inside quotes, a doubled quote gives one literal quote and stays quoted: "say
            // ""hi""" gives say "hi".
            if (inQuotes && i + 1 < n && line.at(i + 1) == u'"') {
                cur += u'"';
                i += 2;
                continue;
            }
            inQuotes = !inQuotes;
            ++i;
            continue;
        }
        cur += c;
        ++i;
    }
    if (inArg)
        args << cur;
    return args;
}

// ---------------------------------------------------------------------------
// Program kinds and lookup

namespace {

bool hasRunBit(const fs::path& p)
{
    // Checks execute permission with access(), which uses the real user and group ids.
    return ::access(p.c_str(), X_OK) == 0;
}

uint32_t le32(const unsigned char* b)
{
    // Reads a little-endian 32-bit value, as stored in the MZ header.
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

bool isWinAbsolute(QStringView s)
{
    return s.size() >= 3 && s.at(0).unicode() < 0x80 && s.at(0).isLetter() && s.at(1) == u':'
        && (s.at(2) == u'\\' || s.at(2) == u'/');
}

// The extension of the last component, without the dot ("" when none).
QString extensionOf(const QString& name)
{
    // With no separator, slash is -1. Then dot <= slash covers both "no dot" and "dot only in a
    // folder name": "a.b\c" gives "" and "x.exe" gives "exe".
    const qsizetype slash = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= slash)
        return QString();
    return name.mid(dot + 1);
}

} // namespace

ProgramKind programKind(const fs::path& native)
{
    std::error_code ec;
    const auto st = fs::status(native, ec);
    // A failed stat, a missing file and a directory all count as Missing, so resolveProgram moves
    // on to its next candidate.
    if (ec || !fs::exists(st) || fs::is_directory(st))
        return ProgramKind::Missing;
    // A pipe or a device is not opened to look at it.
    if (!fs::is_regular_file(st))
        return ProgramKind::Other;
    std::ifstream in(native, std::ios::binary);
    if (!in)
        return ProgramKind::Other;
    // Up to 64 bytes are read, and got records how many arrived, so short files are judged only on
    // the bytes they have.
    unsigned char head[0x40] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const std::streamsize got = in.gcount();

    // ELF files and "#!" scripts count as native only when they are executable; otherwise they are
    // Other.
    if (got >= 4 && std::memcmp(head, "\x7f" "ELF", 4) == 0)
        return hasRunBit(native) ? ProgramKind::Native : ProgramKind::Other;
    if (got >= 2 && head[0] == '#' && head[1] == '!')
        return hasRunBit(native) ? ProgramKind::Native : ProgramKind::Other;
    if (got >= 2 && head[0] == 'M' && head[1] == 'Z') {
        // An MZ file too short to hold the offset field at 0x3C is taken as DOS.
        if (got < 0x40)
            return ProgramKind::Dos;
        // The dword at 0x3C gives the PE header offset. A "PE\0\0" signature there marks Windows,
        // and anything else, including an offset past the end, marks DOS.
        const uint32_t peOffset = le32(head + 0x3C);
        in.clear();
        in.seekg(std::streamoff(peOffset));
        char sig[4] = {};
        in.read(sig, 4);
        if (in.gcount() == 4 && std::memcmp(sig, "PE\0\0", 4) == 0)
            return ProgramKind::Windows;
        return ProgramKind::Dos;
    }
    // COM files carry no signature, so only the name can mark them as DOS.
    if (fromFsPath(native.extension()).compare(QStringLiteral(".com"), Qt::CaseInsensitive) == 0)
        return ProgramKind::Dos;
    return ProgramKind::Other;
}

ResolvedProgram resolveProgram(const QString& firstArg, const QString& workDirWin)
{
    ResolvedProgram r;
    if (firstArg.isEmpty())
        return r;
    const QString workDir = workDirWin.isEmpty() ? currentDir() : workDirWin;
    // Only the last component is looked at, so "DIR.X\GAME" has no extension and "GAME.EXE" is
    // also tried.
    const bool noExtension = extensionOf(firstArg).isEmpty();

    // Tries a Windows-form path, then (without an extension) the same with ".EXE".
    const auto tryWin = [&](const QString& winPath) {
        QStringList candidates{winPath};
        if (noExtension)
            candidates << winPath + QStringLiteral(".EXE");
        for (const QString& c : candidates) {
            const auto native = toNative(c);
            if (!native)
                continue;
            const ProgramKind kind = programKind(*native);
            // The first candidate that exists wins even when it cannot run: a data file named
            // "GAME" stops the search before "GAME.EXE" is tried.
            if (kind != ProgramKind::Missing) {
                r.kind = kind;
                r.native = *native;
                return true;
            }
        }
        return false;
    };

    // A word with a separator, or with ':' as its second character, is looked up only at that path
    // and never on PATH.
    const bool isPath = firstArg.contains(u'\\') || firstArg.contains(u'/')
        || (firstArg.size() >= 2 && firstArg.at(1) == u':');
    if (isPath) {
        const WinPathParts parts = splitWinPath(firstArg);
        QString full = firstArg;
        if (parts.root.isEmpty() && !parts.unc)
            full = parts.rooted ? workDir.left(2) + firstArg : workDir + u'\\' + firstArg;
        tryWin(full);
        return r;
    }

    // A bare name is tried in the working folder first, with and without ".EXE", and only then on
    // the native PATH. A PATH hit sets fromPath so that start can give wine the Windows form of
    // the path.
    if (tryWin(workDir + u'\\' + firstArg))
        return r;
    const QString onPath = QStandardPaths::findExecutable(firstArg);
    if (!onPath.isEmpty()) {
        r.native = toFsPath(onPath);
        r.kind = programKind(r.native);
        r.fromPath = true;
    }
    return r;
}

QStringList convertPathsForNative(const QStringList& args)
{
    // An argument whose drive cannot be mapped is kept as text. A trailing separator is kept as
    // "/", so a folder argument still reads as a folder.
    const auto convert = [](const QString& winPath) {
        const auto native = toNative(winPath);
        if (!native)
            return winPath;
        QString out = fromFsPath(*native);
        if ((winPath.endsWith(u'\\') || winPath.endsWith(u'/')) && !out.endsWith(u'/'))
            out += u'/';
        return out;
    };
    QStringList out;
    out.reserve(args.size());
    for (const QString& a : args) {
        // Only drive-absolute arguments and "name=" followed by one are converted:
        // "--out=Z:\tmp\a" becomes "--out=/tmp/a", while relative paths and plain options pass
        // unchanged.
        if (isWinAbsolute(a)) {
            out << convert(a);
            continue;
        }
        const qsizetype eq = a.indexOf(u'=');
        if (eq >= 0 && isWinAbsolute(QStringView(a).mid(eq + 1))) {
            out << a.left(eq + 1) + convert(a.mid(eq + 1));
            continue;
        }
        out << a;
    }
    return out;
}

QList<QByteArray> windowsProgramLocale()
{
    // These entries replace LANG and LC_ALL in the environment that start builds for wine.
    return {QByteArrayLiteral("LANG=ja_JP.UTF-8"), QByteArrayLiteral("LC_ALL=ja_JP.UTF-8")};
}

// ---------------------------------------------------------------------------
// Children

namespace {

// Collects a child that nobody waits for once it ends.
void reapInBackground(pid_t pid)
{
    // The detached thread blocks in waitpid, retrying on EINTR, until the child ends, so it does
    // not stay a zombie; the status is discarded.
    std::thread([pid] {
        int st = 0;
        while (::waitpid(pid, &st, 0) == -1 && errno == EINTR) {
        }
    }).detach();
}

} // namespace

ChildProcess::ChildProcess(int64_t pid)
    : pid_(pid)
{
}

ChildProcess::~ChildProcess()
{
    // A child still running when the object goes is handed to the reaper, while one that has
    // already ended is collected by this final poll.
    if (!ended_ && pid_ > 0 && !poll())
        reapInBackground(pid_t(pid_));
}

bool ChildProcess::poll()
{
    if (ended_)
        return true;
    if (pid_ <= 0) {
        // Nothing to wait for: ends at the first check with status 0.
        ended_ = true;
        return true;
    }
    int st = 0;
    pid_t r;
    do {
        // WNOHANG makes this a non-blocking check; 0 means the child is still running.
        r = ::waitpid(pid_t(pid_), &st, WNOHANG);
    } while (r == -1 && errno == EINTR);
    if (r == 0)
        return false;
    ended_ = true;
    if (r == -1) {
        // Collected elsewhere (SIGCHLD ignored): the end is known, the status is not.
        status_ = -1;
    } else if (WIFEXITED(st)) {
        status_ = WEXITSTATUS(st);
    } else if (WIFSIGNALED(st)) {
        signal_ = WTERMSIG(st);
        // This follows the shell convention, so a child killed by signal 9 reports 137.
        status_ = 128 + signal_;
    }
    return true;
}

int waitWhileResponsive(ChildProcess& child, const std::function<void()>& pump, int pollMs)
{
    bool ended;
    do {
        // The poll comes before the sleep and the pump comes after it, so even an already-ended
        // child costs one sleep and one pump call. A negative pollMs is clamped to 0.
        ended = child.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(0, pollMs)));
        if (pump)
            pump();
    } while (!ended);
    return child.exitStatus();
}

// ---------------------------------------------------------------------------
// Starting

namespace {

// This program's environment with `overrides` ("NAME=value") in place of
// the variables of those names.
std::vector<QByteArray> environmentWith(const QList<QByteArray>& overrides)
{
    std::vector<QByteArray> out;
    for (char** e = environ; e && *e; ++e) {
        const QByteArray entry(*e);
        // The name keeps its '=' ("LANG="), so an override "LANG=..." does not also replace
        // "LANGUAGE=...". An entry without '=' gets an empty name and is always kept.
        const QByteArray name = entry.left(entry.indexOf('=') + 1);
        const bool replaced = std::any_of(overrides.begin(), overrides.end(),
                                          [&](const QByteArray& o) { return !name.isEmpty() && o.startsWith(name); });
        if (!replaced)
            out.push_back(entry);
    }
    for (const QByteArray& o : overrides)
        out.push_back(o);
    return out;
}

// Starts `program` with `args` in `dir` (with the environment `env`, this
// program's own when empty); returns the pid or -errno.
int64_t spawn(const QString& program, const QStringList& args, const fs::path& dir, std::vector<QByteArray> env)
{
    // storage owns the bytes that argv points into; argv is built only after every push_back, so
    // no pointer moves, and both must live until posix_spawn returns.
    std::vector<QByteArray> storage;
    storage.reserve(size_t(args.size()) + 1);
    storage.push_back(program.toUtf8());
    for (const QString& a : args)
        storage.push_back(a.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& b : storage)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child changes into dir before it executes, leaving this process's own current directory
    // untouched.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());

    // The child starts with no blocked signals and the usual dispositions,
    // whatever this program's threads have set up.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // These six signals go back to their default handling in the child.
    for (int s : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP})
        sigaddset(&defaults, s);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> envp;
    for (QByteArray& b : env)
        envp.push_back(b.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawn does not search PATH, so program must be a path. It returns an error number
    // rather than setting errno, and that number is negated so a positive result always means a
    // pid.
    const int rc = ::posix_spawn(&pid, storage.front().constData(), &actions, &attr, argv.data(),
                                 env.empty() ? environ : envp.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -int64_t(rc);
    return pid;
}

StartResult start(const QString& commandLine, const QString& workDirWin, bool detached)
{
    StartResult r;
    const QStringList args = splitWindowsCommandLine(commandLine);
    // An empty or all-blank command line gets an error message and nothing is started.
    if (args.isEmpty()) {
        r.error = QStringLiteral("起動するプログラムが指定されていません。");
        return r;
    }
    const QString& first = args.front();

    fs::path dir;
    std::error_code ec;
    // An empty workDirWin means this process's current directory. A Windows folder that toNative
    // cannot map leaves dir empty and is reported as not found.
    if (workDirWin.isEmpty()) {
        dir = fs::current_path(ec);
    } else if (const auto native = toNative(workDirWin)) {
        dir = *native;
    }
    if (dir.empty() || !fs::is_directory(dir, ec)) {
        r.error = QStringLiteral("作業フォルダが見つかりません: %1").arg(workDirWin);
        return r;
    }

    // The original workDirWin is passed, so an empty one makes resolveProgram use currentDir() as
    // well.
    const ResolvedProgram prog = resolveProgram(first, workDirWin);
    r.kind = prog.kind;
    std::vector<QByteArray> env;
    switch (prog.kind) {
    case ProgramKind::Missing:
        r.error = QStringLiteral("起動するプログラムが見つかりません: %1").arg(first);
        return r;
    case ProgramKind::Dos:
        r.error = QStringLiteral("DOSのプログラムはこの環境では起動できません: %1").arg(first);
        return r;
    case ProgramKind::Other:
        r.error = QStringLiteral("このファイルはこの環境では実行できる形式ではありません: %1").arg(first);
        return r;
    case ProgramKind::Windows: {
        const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (wine.isEmpty()) {
            r.error = QStringLiteral("Windowsのプログラムを起動するには wine が必要ですが、PATH に見つかりません: %1")
                          .arg(first);
            return r;
        }
        r.program = wine;
        // Wine receives the command line as built; only a program found on the
        // native PATH gets the Windows form of where it was found.
        r.arguments << (prog.fromPath ? toWindows(prog.native) : first) << args.mid(1);
        // Only Windows programs get an explicit environment; native ones keep env empty and so
        // inherit environ.
        env = environmentWith(windowsProgramLocale());
        break;
    }
    case ProgramKind::Native:
        // The path is made absolute because the child changes into dir before exec, where a
        // relative path would resolve elsewhere.
        r.program = fromFsPath(fs::absolute(prog.native, ec));
        r.arguments = convertPathsForNative(args.mid(1));
        break;
    }

    const int64_t pid = spawn(r.program, r.arguments, dir, std::move(env));
    // spawn returns -errno on failure, so -pid is the error number given to strerror.
    if (pid <= 0) {
        r.error = QStringLiteral("プログラムを起動できませんでした: %1（%2）")
                      .arg(first, QString::fromLocal8Bit(std::strerror(int(-pid))));
        return r;
    }
    r.started = true;
    r.pid = pid;
    // A detached child is collected by the reaper thread; otherwise the returned ChildProcess owns
    // the pid, and the caller polls or waits on it.
    if (detached)
        reapInBackground(pid_t(pid));
    else
        r.child = std::make_unique<ChildProcess>(pid);
    return r;
}

} // namespace

StartResult startProgram(const QString& commandLine, const QString& workDirWin)
{
    // The returned result holds a ChildProcess for the started program.
    return start(commandLine, workDirWin, false);
}

StartResult startDetached(const QString& commandLine, const QString& workDirWin)
{
    // The returned result holds no ChildProcess; the child is reaped in the background.
    return start(commandLine, workDirWin, true);
}

} // namespace plat
