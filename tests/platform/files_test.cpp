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
