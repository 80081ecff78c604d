// Unpacking a ~10 MiB ZIP of disk images with our UnZip entry against bsdtar
// (libarchive's own tool, run as a process), and our LZH writer: its speed and
// its compressed size against gzip -6 of the same files.

#include "bench/ratio_reporter.h"

#include "platform/archiver.h"
#include "platform/lzh.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

// The process environment; runProcess copies it for the child, leaving out any LC_ALL entry.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Each image is 0x2B0 header bytes plus 80 tracks of 16 × (16 + 256) = 4352 bytes, which is
// 348,848 bytes. The 30 images come to 10,465,440 bytes, about 10 MiB.
constexpr int kImages = 30;
constexpr int kTracks = 80;
constexpr int kSectors = 16;
constexpr int kSectorSize = 256;

// Set once in main from the QTemporaryDir, which is removed when main returns.
QString root;         // native path of the scratch directory
QString zipWin;       // the ZIP archive, Windows form
QString outWin;       // the extraction target, Windows form
// Each image as an LZH member, with its CP932 name and its bytes, reused by every LzhWrite run and
// by compareSizes.
std::vector<plat::LzhMember> images;
// The sum of all image sizes; every benchmark reports its throughput against it.
qint64 imageBytes = 0;

// A 2D disk image in D88 form: the header with its track table, then per
// sector a 16-byte ID and 256 bytes that are filler, code-like bytes from a
// small alphabet, text, or noise (compressed data).
QByteArray d88Image(int n)
{
    // Seeding from the image number makes each image differ from the others while staying the same
    // from run to run.
    QRandomGenerator rng(quint32(1000 + n));
    const int trackSize = kSectors * (16 + kSectorSize);
    QByteArray img(0x2B0, '\0');
    const QByteArray title = QStringLiteral("GAME DISK %1").arg(n).toLatin1();
    img.replace(0, title.size(), title);
    // The total image size is stored little-endian at 0x1C. For example, 0x2B0 + 80 × 4352 =
    // 348,848.
    const quint32 total = quint32(0x2B0 + kTracks * trackSize);
    for (int k = 0; k < 4; ++k)
        img[0x1C + k] = char(total >> (8 * k));
    // The track table starts at 0x20 with one 4-byte little-endian offset per track. 80 × 4 bytes
    // ends at 0x160, inside the 0x2B0 header.
    for (int t = 0; t < kTracks; ++t) {
        const quint32 off = quint32(0x2B0 + t * trackSize);
        for (int k = 0; k < 4; ++k)
            img[0x20 + t * 4 + k] = char(off >> (8 * k));
    }
    static const char code[] = "\x3E\x21\xCD\xC3\x00\x01\x32\x7E\x23\x10\xFE\xC9\x06\x0E\x11\xED\xB0\xE5\xD5";
    static const char text[] = "THE ADVENTURE BEGINS. YOU ARE IN A DARK ROOM. ";
    for (int t = 0; t < kTracks; ++t) {
        for (int s = 0; s < kSectors; ++s) {
            QByteArray id(16, '\0');
            id[0] = char(t / 2);
            id[1] = char(t % 2);
            id[2] = char(s + 1);
            id[3] = 1;
            id[4] = char(kSectors);
            // The sector's data length, 256, is stored little-endian, so byte 14 is 0x00 and byte
            // 15 is 0x01.
            id[14] = char(kSectorSize & 0xFF);
            id[15] = char(kSectorSize >> 8);
            img += id;
            QByteArray data(kSectorSize, '\xE5');
            // Kinds 0–2 are noise (30%), 3–5 are code-like bytes (30%) and 6 is text (10%). Kinds
            // 7–9 keep the 0xE5 filler (30%).
            const quint32 kind = rng.bounded(10);
            if (kind < 3) {
                for (char& c : data)
                    c = char(rng.generate());
            } else if (kind < 6) {
                for (char& c : data)
                    c = code[rng.bounded(int(sizeof code - 1))];
            } else if (kind < 7) {
                for (int i = 0; i < kSectorSize; ++i)
                    data[i] = text[(i + t * 7 + s) % (sizeof text - 1)];
            }
            img += data;
        }
    }
    return img;
}

// Runs a program with an argument list, in a UTF-8 locale; its output goes to
// `stdoutFile` when given. True when it exits with 0.
bool runProcess(const std::vector<std::string>& args, const char* stdoutFile = nullptr)
{
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "LC_ALL=", 7) != 0)
            env.push_back(*e);
    // It is static and writable because the child's environment is an array of non-const char
    // pointers that must stay valid through the spawn.
    static char utf8[] = "LC_ALL=C.UTF-8";
    env.push_back(utf8);
    env.push_back(nullptr);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFile)
        posix_spawn_file_actions_addopen(&actions, 1, stdoutFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawnp searches PATH for argv[0]. A nonzero result means no child was started, so
    // there is nothing to wait for.
    const int err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void clearOut()
{
    // The target is removed and recreated, so every extraction starts in an empty directory.
    QDir out(root + QStringLiteral("/out"));
    out.removeRecursively();
    QDir().mkpath(out.path());
}

void setUp()
{
    QDir().mkpath(root + QStringLiteral("/src"));
    for (int n = 0; n < kImages; ++n) {
        const QByteArray img = d88Image(n);
        // Names are Japanese with a two-digit number, for example ゲーム07.D88, so they only survive
        // when the CP932 decoding is right.
        const QString name = QString::fromUtf8("ゲーム%1.D88").arg(n, 2, 10, QLatin1Char('0'));
        QFile f(root + QStringLiteral("/src/") + name);
        if (f.open(QIODevice::WriteOnly))
            f.write(img);
        images.push_back({*plat::toCp932(name), img, 1600000000});
        imageBytes += img.size();
    }
    zipWin = plat::toWindows(plat::toFsPath(root + QStringLiteral("/images.zip")));
    outWin = plat::toWindows(plat::toFsPath(root + QStringLiteral("/out")));
    // All files in src are stored flat (-j), quietly (-q), into images.zip, with each path quoted
    // and converted to CP932.
    const QByteArray line = "-j -q \"" + *plat::toCp932(zipWin) + "\" \""
                            + *plat::toCp932(plat::toWindows(plat::toFsPath(root + QStringLiteral("/src"))) + QStringLiteral("\\*.*")) + "\"";
    char output[1024];
    // On failure, `output` holds the archiver's message.
    if (plat::Zip(nullptr, line.constData(), output, sizeof output) != 0)
        std::fprintf(stderr, "cannot build the ZIP: %s\n", output);
    clearOut();
}

void UnZipEntry(benchmark::State& state)
{
    const QByteArray line = "-x -o --i \"" + *plat::toCp932(zipWin) + "\" \"" + *plat::toCp932(outWin) + "\\\"";
    char output[1024];
    for (auto _ : state) {
        // Emptying the target is kept out of the measured time.
        state.PauseTiming();
        clearOut();
        state.ResumeTiming();
        if (plat::UnZip(nullptr, line.constData(), output, sizeof output) != 0) {
            state.SkipWithError(output);
            break;
        }
    }
    // Reporting the image bytes per iteration turns the time into throughput.
    state.SetBytesProcessed(state.iterations() * imageBytes);
}

void Bsdtar(benchmark::State& state)
{
    // bsdtar is a native program, so it gets native paths rather than the Windows forms.
    const std::string archive = (root + QStringLiteral("/images.zip")).toStdString();
    const std::string out = (root + QStringLiteral("/out")).toStdString();
    for (auto _ : state) {
        state.PauseTiming();
        clearOut();
        state.ResumeTiming();
        // Names decoded as our entry decodes them.
        if (!runProcess({"bsdtar", "--options", "zip:hdrcharset=CP932", "-xf", archive, "-C", out})) {
            state.SkipWithError("bsdtar failed (libarchive-tools installed?)");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * imageBytes);
}

void LzhWrite(benchmark::State& state)
{
    const fs::path path = plat::toFsPath(root + QStringLiteral("/images.lzh"));
    for (auto _ : state) {
        // Each run rewrites the same file from the prepared members, so only encoding and writing
        // are timed.
        if (!plat::writeLzhArchive(path, images)) {
            state.SkipWithError("LZH writer failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * imageBytes);
}

BENCHMARK(UnZipEntry)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(Bsdtar)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
// Unlike the two extractions, LzhWrite keeps the library's default minimum time.
BENCHMARK(LzhWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

// The LZH archive's size against gzip -6 of each image (what a member holds
// without its header).
void compareSizes(double seconds)
{
    const QString lzhPath = root + QStringLiteral("/images.lzh");
    const fs::path lzh = plat::toFsPath(lzhPath);
    // compareSizes writes the archive once more so that its size can be read afterwards.
    if (!plat::writeLzhArchive(lzh, images))
        return;
    const qint64 lzhSize = QFileInfo(lzhPath).size();
    qint64 gzipSize = 0;
    const std::string gz = (root + QStringLiteral("/one.gz")).toStdString();
    for (const QFileInfo& f : QDir(root + QStringLiteral("/src")).entryInfoList(QDir::Files)) {
        // -n keeps the name and time out of each gzip header. Each output overwrites one.gz, and
        // its size is added before the next file.
        if (!runProcess({"gzip", "-6", "-n", "-c", f.filePath().toStdString()}, gz.c_str())) {
            std::printf("gzip failed\n");
            return;
        }
        gzipSize += QFileInfo(QString::fromStdString(gz)).size();
    }
    // Below 1.0, LZH is smaller; the target allows LZH to be up to 15% larger.
    const double ratio = double(lzhSize) / double(gzipSize);
    std::printf("LZH %lld bytes, gzip -6 %lld bytes, of %lld: LZH / gzip = %.3f (target at most 1.15): %s\n",
                static_cast<long long>(lzhSize), static_cast<long long>(gzipSize), static_cast<long long>(imageBytes), ratio,
                ratio <= 1.15 ? "met" : "NOT met");
    // When LzhWrite did not run, seconds is 0. For example, 10,465,440 bytes in 0.5 s prints 20.9
    // MB/s.
    if (seconds > 0)
        std::printf("LZH encoder: %.1f MB/s\n", double(imageBytes) / 1e6 / seconds);
}

// Seconds of one LZH write, from the reporter's run.
class Reporter : public RatioReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_name.function_name == "LzhWrite" && r.run_type == Run::RT_Iteration && r.iterations > 0)
                lzhSeconds = r.real_accumulated_time / double(r.iterations);
        // The base class still records the times and prints the console report.
        RatioReporter::ReportRuns(runs);
    }
    double lzhSeconds = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    root = dir.path();
    // The images and the ZIP must exist before any benchmark runs.
    setUp();
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("%d images, %.1f MiB\n", kImages, double(imageBytes) / (1 << 20));
    // UnZipEntry may take at most 1.2 times as long as bsdtar.
    reporter.printRatio("UnZipEntry", "Bsdtar", 1.2);
    // This comes after the run, because lzhSeconds is only filled while the reporter receives
    // LzhWrite.
    compareSizes(reporter.lzhSeconds);
    benchmark::Shutdown();
    return 0;
}
