// The scene of a launch test: a program directory with its boot directory,
// image, screenshot, PAT and save directories, emulator directories that
// hold the stand-in emulator under the emulators' program names, a recording
// main window (LaunchHost), a recording key sender and a recording UI.
#pragma once

#include "launch/arcwrap.h"
#include "launch/cfgtext.h"
#include "launch/launch.h"
#include "platform/shellfileop.h"
#include "platform/keys.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "store/bootdir.h"
#include "store/cfg.h"
#include "store/clsLst.h"
#include "store/dirs.h"
#include "store/filekinds.h"
#include "store/variables.h"
#include "support/standin_report.h"
#include "support/store_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QMap>
#include <QThread>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>

namespace fs = std::filesystem;

// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(QStringLiteral(", ")).toStdString() << ']'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << b.toHex(' ').toStdString(); }

using Tree = std::map<QString, QByteArray>; // relative path -> bytes ("<dir>" for a directory)

// The host the pipeline talks to in place of the main window.
struct RecordingHost {
    QStringList events;
    bool enabled = true;
    int slot = -1;
    std::function<void()> onMinimize;

    LaunchHost host()
    {
        LaunchHost h;
        h.setStatusText = [this](const QString& t) { events << QStringLiteral("status ") + t; };
        h.minimize = [this] {
            events << QStringLiteral("minimize");
            if (onMinimize)
                onMinimize();
        };
        h.restore = [this] { events << QStringLiteral("restore"); };
        h.setEnabled = [this](bool on) {
            enabled = on;
            events << (on ? QStringLiteral("enable") : QStringLiteral("disable"));
        };
        h.p88srSaveSlot = [this] { return slot; };
        h.refreshSelection = [this] { events << QStringLiteral("refresh"); };
        h.pump = [] {};
        return h;
    }
};

class RunEnv : public StoreEnv {
protected:
    void SetUp() override
    {
        StoreEnv::SetUp();
        InitCfg();
        InitTable();
        Cfg.WinSendWait = 0;
        LaunchWaits = {5, 0};
        for (const char* d : {"images", "snaps", "pat", "saves", "report", "pack", "check", "emu"})
            scratch.mkdir(QString::fromLatin1(d));
        setDir(Cfg.ImageDir88, "images");
        setDir(Cfg.ImageDirFM, "images");
        setDir(Cfg.ImageDirX1, "images");
        setDir(Cfg.SnapDir88, "snaps");
        setDir(Cfg.SnapDirFM, "snaps");
        setDir(Cfg.SnapDirX1, "snaps");
        setDir(Cfg.PatSaveDir88, "pat");
        setDir(Cfg.P88SaveDir, "saves");
        setDir(Cfg.M88SaveDir, "saves");
        SetDirectories();
        ASSERT_TRUE(MakeBootDir());
        plat::setKeySender(&keys);
        SetLaunchHost(window.host());
        qputenv("TESSARO_STANDIN_REPORT", QFile::encodeName(plat::fromFsPath(scratch.native("report"))));
    }

    void TearDown() override
    {
        qunsetenv("TESSARO_STANDIN_REPORT");
        qunsetenv("TESSARO_STANDIN_READ");
        plat::setKeySender(nullptr);
        SetLaunchHost({});
        SetArcEntryHook({});
        plat::setFileOpFailureHook({});
        LaunchWaits = {};
        Lst = clsLst();
        StoreEnv::TearDown();
    }

    void setDir(PathText& field, const char* rel) { ASSERT_TRUE(field.set(scratch.win(QString::fromLatin1(rel)))); }

    // The stand-in under an emulator's program name in emu/<rel>, with an
    // optional script; the directory goes into `field`.
    void installEmu(PathText& field, const QString& rel, const QString& program, const QString& script = {})
    {
        const QString dir = QStringLiteral("emu/") + rel;
        scratch.mkdir(dir);
        installStandin(dir + u'/' + program);
        if (!script.isEmpty())
            scratch.write(dir + u'/' + program + QStringLiteral(".script"), script.toUtf8());
        ASSERT_TRUE(field.set(scratch.win(dir)));
    }

    void installStandin(const QString& rel)
    {
        std::error_code ec;
        fs::copy_file(TESSARO_STANDIN, scratch.native(rel), fs::copy_options::overwrite_existing, ec);
        ASSERT_FALSE(ec) << ec.message();
        fs::permissions(scratch.native(rel), fs::perms::owner_all, fs::perm_options::add, ec);
    }

    // Every file below a scratch directory with its bytes.
    Tree tree(const QString& rel) const
    {
        Tree out;
        const fs::path root = scratch.native(rel);
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
            const QString name = plat::fromFsPath(fs::relative(it->path(), root));
            out[name] = it->is_directory() ? QByteArray("<dir>") : scratch.read(rel + u'/' + name);
        }
        return out;
    }

    // The reports of every stand-in that ran, in no particular order.
    std::vector<StandinReport> reports() const
    {
        std::vector<StandinReport> out;
        for (const QString& name : entriesOf(scratch.native("report")))
            out.push_back(parseReport(scratch.read(QStringLiteral("report/") + name)));
        return out;
    }

    // The one report of a run; fails the test when there is not exactly one.
    StandinReport onlyReport() const
    {
        const auto all = reports();
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? StandinReport{} : all.front();
    }

    // Waits for the report of a program that nobody waits for.
    std::vector<StandinReport> reportsAfter(int ms, size_t count) const
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            const auto all = reports();
            if (all.size() >= count && std::all_of(all.begin(), all.end(), [](const StandinReport& r) {
                    // A report the stand-in has only begun to write has no line yet.
                    return !r.lines.isEmpty() && r.lines.last().startsWith(QStringLiteral("end "));
                }))
                return all;
            QThread::msleep(20);
        }
        return reports();
    }

    // A title of `family` in the list, made the current record of Lst.
    void addTitle(u8 family, const QString& jituFile, const QString& startFile, u8 arcFlag = 0, u8 reArc = 0,
                  const QString& secondFile = {})
    {
        ASSERT_TRUE(Lst.InitLst(family));
        Lst.SetTitle(QStringLiteral("Title"));
        Lst.SetJituFile(jituFile);
        Lst.SetStartFileName(startFile);
        Lst.SetSecondFile(secondFile);
        Lst.SetArcCheckFlag(arcFlag);
        Lst.SetReArcCheckFlag(reArc);
        const int32_t pos = Lst.GetLstMaxSeekPointer();
        ASSERT_TRUE(Lst.SetLst(pos));
        ASSERT_TRUE(Lst.GetLst(pos));
        CurHardWare = family;
    }

    // An archive of `files` (name -> bytes) at images/<name>, written by our
    // own archivers.
    QString makeArchive(const QString& name, const std::map<QString, QByteArray>& files)
    {
        const QString dir = QStringLiteral("pack/") + name;
        scratch.mkdir(dir);
        for (const auto& [file, bytes] : files)
            scratch.write(dir + u'/' + file, bytes);
        const QString archive = scratch.win(QStringLiteral("images/") + name);
        EXPECT_EQ(ArcByExt(nullptr, archive, scratch.win(dir), 0), 0);
        return archive;
    }

    // The members of an archive, unpacked into a fresh directory.
    Tree unpack(const QString& archive)
    {
        const QString dir = QStringLiteral("check/") + QString::number(++unpacks_);
        scratch.mkdir(dir);
        EXPECT_EQ(MeltByExt(nullptr, archive, scratch.win(dir), QString(), 1, 0), 0);
        return tree(dir);
    }

    QStringList bootFiles() const { return entriesOf(scratch.native("app/TESSBOOT")); }

    // The message texts shown so far, joined.
    QString shown() const { return ui.texts().join(QStringLiteral("\n---\n")); }

    plat::RecordingKeySender keys;
    RecordingHost window;

private:
    int unpacks_ = 0;
};

// One D88 disk: a 32-byte header (name, size) and `payload` bytes of `fill`.
inline QByteArray d88Disk(const char* name, int payload, char fill)
{
    QByteArray header(32, '\0');
    header.replace(0, int(qstrlen(name)), name);
    const quint32 size = quint32(32 + payload);
    for (int i = 0; i < 4; ++i)
        header[0x1C + i] = char((size >> (8 * i)) & 0xFF);
    return header + QByteArray(payload, fill);
}

// The bytes of a configuration text as the pipeline writes it: the
// builder's text and one CR LF, in code page 932.
inline QByteArray configBytes(const BuiltText& t)
{
    EXPECT_TRUE(t.ok()) << t.error.toStdString();
    return plat::toCp932(t.text + QStringLiteral("\r\n")).value_or(QByteArray());
}
