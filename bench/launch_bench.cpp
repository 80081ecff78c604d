// What a title run costs besides unpacking: a ZIP title of one 2 MiB disk
// image run on M88 (side files and plug-ins switched, configuration backed
// up, written and restored, the emulator started and awaited, the boot
// directory compared and emptied) against unpacking the same archive alone.
// The emulator is a program that ends at once (a copy of `true`, else the
// test stand-in); the fixed pauses of a run (the poll of the emulator's end,
// the pause after it, the keystroke wait) are cut to nothing, since they are
// waits, not work. EmulatorAlone shows what starting and awaiting that
// program costs by itself.

#include "bench/ratio_reporter.h"

#include "launch/arcwrap.h"
#include "launch/launch.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "store/bootdir.h"
#include "store/cfg.h"
#include "store/clsLst.h"
#include "store/dirs.h"
#include "store/filekinds.h"
#include "store/variables.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

QString root;
QString archiveWin;

QString win(const QString& rel) { return plat::toWindows(plat::toFsPath(root + u'/' + rel)); }

void writeFile(const QString& rel, const QByteArray& bytes)
{
    QFile f(root + u'/' + rel);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A 2 MiB D88 disk: one header, then sectors of filler, code-like bytes, text
// and noise, as a real disk holds them.
QByteArray diskImage()
{
    constexpr int kSize = 2 << 20;
    QRandomGenerator rng(7);
    QByteArray img(32, '\0');
    img.replace(0, 4, "GAME");
    for (int k = 0; k < 4; ++k)
        img[0x1C + k] = char(quint32(kSize) >> (8 * k));
    static const char code[] = "\x3E\x21\xCD\xC3\x00\x01\x32\x7E\x23\x10\xFE\xC9\x06\x0E\x11\xED\xB0\xE5\xD5";
    static const char text[] = "THE ADVENTURE BEGINS. YOU ARE IN A DARK ROOM. ";
    while (img.size() < kSize) {
        QByteArray sector(256, '\xE5');
        const quint32 kind = rng.bounded(10);
        if (kind < 3)
            for (char& c : sector)
                c = char(rng.generate());
        else if (kind < 6)
            for (char& c : sector)
                c = code[rng.bounded(int(sizeof code - 1))];
        else if (kind < 7)
            for (int i = 0; i < 256; ++i)
                sector[i] = text[i % (sizeof text - 1)];
        img += sector;
    }
    img.truncate(kSize);
    return img;
}

bool setUp()
{
    for (const char* d : {"app", "tmp", "temp", "windows", "system", "images", "snaps", "saves", "emu", "report", "pack"})
        QDir().mkpath(root + u'/' + QLatin1String(d));
    AppPath = win(QStringLiteral("app"));
    TmpDir = win(QStringLiteral("tmp"));
    TempDir = win(QStringLiteral("temp"));
    WinDir = win(QStringLiteral("windows"));
    SysDir = win(QStringLiteral("system"));
    InitCfg();
    InitTable();
    Cfg.WinSendWait = 0;
    Cfg.DefOpt = 1;
    Cfg.ImageDir88.set(win(QStringLiteral("images")));
    Cfg.SnapDir88.set(win(QStringLiteral("snaps")));
    Cfg.M88SaveDir.set(win(QStringLiteral("saves")));
    Cfg.M88Dir.set(win(QStringLiteral("emu")));
    SetDirectories();
    if (!MakeBootDir())
        return false;

    // The emulator: a program of this system that ends at once.
    const fs::path m88 = plat::toFsPath(root + QStringLiteral("/emu/M88.EXE"));
    std::error_code ec;
    const QString trueProgram = QStandardPaths::findExecutable(QStringLiteral("true"));
    if (!trueProgram.isEmpty()) {
        fs::copy_file(plat::toFsPath(trueProgram), m88, fs::copy_options::overwrite_existing, ec);
    } else {
#ifdef TESSARO_STANDIN
        fs::copy_file(TESSARO_STANDIN, m88, fs::copy_options::overwrite_existing, ec);
        writeFile(QStringLiteral("emu/M88.EXE.script"), "exit 0\n");
#else
        writeFile(QStringLiteral("emu/M88.EXE"), "#!/bin/sh\nexit 0\n");
#endif
    }
    fs::permissions(m88, fs::perms::owner_all, fs::perm_options::add);
    writeFile(QStringLiteral("emu/M88.INI"), "[M88p2 for Windows]\r\nFlags=5\r\n");
    qputenv("TESSARO_STANDIN_REPORT", QFile::encodeName(root + QStringLiteral("/report")));

    writeFile(QStringLiteral("pack/GAME.D88"), diskImage());
    archiveWin = win(QStringLiteral("images/GAME.ZIP"));
    if (ArcByExt(nullptr, archiveWin, win(QStringLiteral("pack")), 0) != 0)
        return false;

    if (!Lst.InitLst(0))
        return false;
    Lst.SetTitle(QStringLiteral("Bench"));
    Lst.SetJituFile(archiveWin);
    Lst.SetStartFileName(QStringLiteral("GAME.D88"));
    Lst.SetArcCheckFlag(1);
    Lst.SetReArcCheckFlag(2);
    const int32_t pos = Lst.GetLstMaxSeekPointer();
    if (!Lst.SetLst(pos) || !Lst.GetLst(pos))
        return false;
    CurHardWare = 0;

    LaunchWaits = {0, 0};
    LaunchHost host;
    host.pump = [] {};
    SetLaunchHost(host);
    return true;
}

void UnpackAlone(benchmark::State& state)
{
    for (auto _ : state) {
        if (MeltByExt(nullptr, archiveWin, BootDir, QString(), 1, 1) != 0) {
            state.SkipWithError("unpack failed");
            break;
        }
        state.PauseTiming();
        ClearBootDir();
        state.ResumeTiming();
    }
}

void TitleRun(benchmark::State& state)
{
    for (auto _ : state) {
        if (RunTitle(0, 2) != TitleRunEnd::Completed) {
            state.SkipWithError("the title run did not complete");
            break;
        }
    }
}

void EmulatorAlone(benchmark::State& state)
{
    const QString program = win(QStringLiteral("emu/M88.EXE"));
    for (auto _ : state) {
        plat::StartResult r = plat::startProgram(program, BootDir);
        if (!r.started || !r.child) {
            state.SkipWithError("the emulator did not start");
            break;
        }
        plat::waitWhileResponsive(*r.child, {}, 0);
    }
}

BENCHMARK(UnpackAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(TitleRun)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(EmulatorAlone)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    root = dir.path();
    plat::RecordingKeySender keys;
    plat::setKeySender(&keys);
    if (!setUp()) {
        std::fprintf(stderr, "cannot set up the title\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatio("TitleRun", "UnpackAlone", 1.5);
    benchmark::Shutdown();
    plat::setKeySender(nullptr);
    return 0;
}
