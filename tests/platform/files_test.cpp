// What is no ordinary file (a named pipe, a socket, a device) is not opened
// by the file reads and writes, nor looked into as a program: a pipe would
// keep the reader waiting for a writer for good.
#include "platform/files.h"
#include "platform/process.h"
#include "support/scratch.h"
#include "support/special_files.h"

#include <gtest/gtest.h>

using namespace plat;
namespace fs = std::filesystem;

TEST(OrdinaryFiles, WhatIsNoOrdinaryFileIsNeitherReadNorWritten)
{
    ScratchDir s;
    ASSERT_TRUE(s.ok());
    for (SpecialFile kind : {SpecialFile::Pipe, SpecialFile::Socket, SpecialFile::Device}) {
        SCOPED_TRACE(specialFileName(kind));
        const fs::path path = s.native(QStringLiteral("SPECIAL.TXT"));
        fs::remove(path);
        ASSERT_TRUE(makeSpecialFile(kind, path));
        const QString win = s.win(QStringLiteral("SPECIAL.TXT"));

        EXPECT_FALSE(isOrdinaryFile(path));
        EXPECT_FALSE(isOrdinaryFile(win));
        std::optional<QByteArray> whole, part;
        bool written = true;
        QString readError, writeError;
        ASSERT_TRUE(endsSoon(path, [&] {
            whole = readFile(win, -1, &readError);
            part = readNativeAt(path, 0, 24);
            written = writeNativeAt(path, 0, "x", &writeError);
        }));
        EXPECT_FALSE(whole);
        EXPECT_FALSE(part);
        EXPECT_FALSE(written);
        EXPECT_TRUE(readError.contains(QLatin1String("not an ordinary file"))) << readError.toStdString();
        EXPECT_TRUE(writeError.contains(QLatin1String("not an ordinary file"))) << writeError.toStdString();

        ProgramKind program = ProgramKind::Native;
        ASSERT_TRUE(endsSoon(path, [&] { program = programKind(path); }));
        EXPECT_EQ(program, ProgramKind::Other);
    }
}

TEST(OrdinaryFiles, FilesAndLinksToThemAreReadAndWritten)
{
    ScratchDir s;
    ASSERT_TRUE(s.ok());
    s.write(QStringLiteral("GAME.TXT"), "title");
    fs::create_symlink(s.native(QStringLiteral("GAME.TXT")), s.native(QStringLiteral("LINK.TXT")));
    for (const char* name : {"GAME.TXT", "LINK.TXT"}) {
        SCOPED_TRACE(name);
        const QString win = s.win(QLatin1String(name));
        EXPECT_TRUE(isOrdinaryFile(win));
        EXPECT_EQ(readFile(win), QByteArray("title"));
        EXPECT_EQ(readNativeAt(s.native(QLatin1String(name)), 1, 3), QByteArray("itl"));
    }
    EXPECT_TRUE(writeNativeAt(s.native(QStringLiteral("LINK.TXT")), 5, "!"));
    EXPECT_EQ(s.read(QStringLiteral("GAME.TXT")), QByteArray("title!"));
    // A write makes a missing file; a directory is neither read nor written.
    EXPECT_TRUE(writeNativeAt(s.native(QStringLiteral("NEW.TXT")), 0, "n"));
    EXPECT_EQ(s.read(QStringLiteral("NEW.TXT")), QByteArray("n"));
    s.mkdir(QStringLiteral("DIR"));
    EXPECT_FALSE(isOrdinaryFile(s.win(QStringLiteral("DIR"))));
    EXPECT_FALSE(readFile(s.win(QStringLiteral("DIR"))));
    EXPECT_FALSE(writeNativeAt(s.native(QStringLiteral("DIR")), 0, "d"));
}

// A positioned write that stops for want of room (a size limit stands for a
// full disk) leaves the file as large as it was. Its bytes past the end are
// written first, so when it stops there the file's own bytes are untouched;
// a write within the file that stops part way says it changed some.
TEST(PositionedWrite, WriteThatStopsLeavesTheFileAsLargeAsItWas)
{
    struct Case {
        const char* name;
        qint64 offset;
        QByteArray bytes;
        rlim_t limit;
        QByteArray after;
        bool heldChanged;
    };
    const QByteArray held = "0123456789";
    const Case cases[] = {
        {"append crossing the limit", 10, "ABCDEFGHIJ", 15, held, false},
        {"append at the limit", 10, "ABCDEFGHIJ", 10, held, false},
        {"past the end, crossing the limit", 14, "ABCDEFGHIJ", 18, held, false},
        {"over the end, crossing the limit past it", 6, "ABCDEFGHIJ", 13, held, false},
        {"over the end, limit within the file", 6, "ABCDEFGHIJ", 8, held, false},
        {"within, stopping part way", 2, "ABCDE", 4, "01AB456789", true},
        {"within, at the limit", 2, "ABCDE", 2, held, false},
    };
    ScratchDir s;
    ASSERT_TRUE(s.ok());
    const fs::path path = s.native(QStringLiteral("LIST.DAT"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.write(QStringLiteral("LIST.DAT"), held);
        QString error;
        bool changed = !c.heldChanged;
        bool written = true;
        {
            FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.ok());
            written = writeNativeAt(path, c.offset, c.bytes, &error, &changed);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(s.read(QStringLiteral("LIST.DAT")).toStdString(), c.after.toStdString());
        EXPECT_EQ(changed, c.heldChanged);
        EXPECT_TRUE(error.startsWith(QLatin1String("write: "))) << error.toStdString();
    }
    // Without a limit the same write goes through whole.
    s.write(QStringLiteral("LIST.DAT"), held);
    bool changed = true;
    EXPECT_TRUE(writeNativeAt(path, 6, "ABCDEFGHIJ", nullptr, &changed));
    EXPECT_EQ(s.read(QStringLiteral("LIST.DAT")), QByteArray("012345ABCDEFGHIJ"));
    EXPECT_FALSE(changed);
}
