#include "platform/paths.h"
#include "platform/shortname.h"
#include "support/scratch.h"

#include <gtest/gtest.h>

using namespace plat;
namespace fs = std::filesystem;

TEST(Paths, ResolveDots)
{
    // A null out means resolveDots must return an empty optional. The cases show that the drive
    // letter is upper-cased, that forward slashes, doubled and trailing separators are normalized,
    // and that a UNC path keeps its leading double backslash.
    struct Case {
        const char* in;
        const char* out; // nullptr: climbs above the root
    } cases[] = {
        {"Z:\\a\\.\\b", "Z:\\a\\b"},
        {"Z:\\a\\b\\..\\c", "Z:\\a\\c"},
        {"Z:/a//b/", "Z:\\a\\b"},
        {"z:\\a\\..", "Z:\\"},
        {"Z:\\..\\etc", nullptr},
        {"Z:\\a\\..\\..\\etc", nullptr},
        {"\\\\srv\\share\\x", "\\\\srv\\share\\x"},
    };
    for (const Case& c : cases) {
        const auto r = resolveDots(QString::fromLatin1(c.in));
        if (!c.out)
            EXPECT_FALSE(r) << c.in;
        else
            EXPECT_EQ(r.value_or(QStringLiteral("<none>")), QString::fromLatin1(c.out)) << c.in;
    }
}

TEST(Paths, NativeAndWindowsFormsMeet)
{
    EXPECT_EQ(toWindows("/"), QStringLiteral("Z:\\"));
    EXPECT_EQ(toWindows("/usr/share/"), QStringLiteral("Z:\\usr\\share"));
    EXPECT_EQ(toNative(QStringLiteral("Z:\\")).value(), fs::path("/"));
    EXPECT_EQ(toWindowsIfNative(QStringLiteral("/tmp")), QStringLiteral("Z:\\tmp"));
    // Text that is already in Windows form passes through unchanged, and a UNC path has no native
    // form.
    EXPECT_EQ(toWindowsIfNative(QStringLiteral("C:\\TEMP")), QStringLiteral("C:\\TEMP"));
    EXPECT_FALSE(toNative(QStringLiteral("\\\\server\\share\\x")));
}

TEST(Paths, ComponentsMatchWithoutRegardToCase)
{
    ScratchDir s;
    s.write(QStringLiteral("Games/Title.D88"), "x");
    s.write(QString::fromUtf8("Games/日本語.d88"), "y");
    const QString base = s.win();

    // A component that matches up to case resolves to the spelling on disk, including non-ASCII
    // names.
    EXPECT_EQ(toNative(base + QStringLiteral("\\GAMES\\title.d88")).value(), s.native(QStringLiteral("Games/Title.D88")));
    EXPECT_EQ(toNative(base + QString::fromUtf8("\\games\\日本語.D88")).value(),
              s.native(QString::fromUtf8("Games/日本語.d88")));
    // Trailing blanks and dots of a component are ignored, as Windows does.
    EXPECT_EQ(toNative(base + QStringLiteral("\\Games \\Title.D88.")).value(), s.native(QStringLiteral("Games/Title.D88")));
    // A missing component keeps the name as given.
    EXPECT_EQ(toNative(base + QStringLiteral("\\GAMES\\New.D88")).value(), s.native(QStringLiteral("Games/New.D88")));
}

TEST(Paths, AmbiguousCaseMatchIsNoMatch)
{
    ScratchDir s;
    s.write(QStringLiteral("d/abc"), "1");
    s.write(QStringLiteral("d/ABC"), "2");
    s.write(QStringLiteral("d/Abc"), "3");
    // An exact spelling wins even though "ABC" and "Abc" also match up to case.
    EXPECT_EQ(toNative(s.win(QStringLiteral("d")) + QStringLiteral("\\abc")).value(), s.native(QStringLiteral("d/abc")));
    // "aBC" matches three names only up to case and none exactly, so the name is kept as given
    // rather than one of them being picked.
    EXPECT_EQ(toNative(s.win(QStringLiteral("d")) + QStringLiteral("\\aBC")).value(), s.native(QStringLiteral("d/aBC")));
}

TEST(Paths, OtherDrivesGoThroughTheWinePrefix)
{
    ScratchDir s;
    s.mkdir(QStringLiteral("prefix/drive_c/GAMES"));
    s.mkdir(QStringLiteral("prefix/dosdevices"));
    // This is Wine's layout: dosdevices/c: links to ../drive_c. The result is the canonical path,
    // spelled "GAMES" as on disk, and a drive with no dosdevices entry yields no path.
    fs::create_directory_symlink("../drive_c", s.native(QStringLiteral("prefix/dosdevices/c:")));
    qputenv("WINEPREFIX", fromFsPath(s.native(QStringLiteral("prefix"))).toUtf8());
    EXPECT_EQ(toNative(QStringLiteral("C:\\games")).value(), fs::canonical(s.native(QStringLiteral("prefix/drive_c/GAMES"))));
    EXPECT_FALSE(toNative(QStringLiteral("D:\\games")));
    qunsetenv("WINEPREFIX");
}

TEST(Paths, WildcardsFollowWindowsRules)
{
    // "*.*" matches a name with no dot and "NAME.*" matches "NAME", while "?" needs exactly one
    // character, so "GAME?.D88" does not match "GAME.D88".
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*.*", "NOEXT", true},     {"*", "a.b.c", true},        {"*.D88", "game.d88", true},
        {"*.D88", "game.d88x", false}, {"GAME?.D88", "GAME1.D88", true}, {"GAME?.D88", "GAME.D88", false},
        {"*.SV?", "P.SV0", true},   {"A*B", "AxxB", true},       {"A*B", "AxxBx", false},
        {"NAME.*", "NAME", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wildMatch(QString::fromLatin1(c.pattern), QString::fromLatin1(c.name)), c.match)
            << c.pattern << " " << c.name;
}

TEST(Paths, FindEntriesListsMatchesSortedAndLiteralNamesLiterally)
{
    ScratchDir s;
    s.write(QStringLiteral("d/b.d88"), "");
    s.write(QStringLiteral("d/A.D88"), "");
    s.write(QStringLiteral("d/c.txt"), "");
    s.write(QStringLiteral("d/*"), ""); // a legal Linux name
    s.mkdir(QStringLiteral("d/sub.d88"));
    const QString d = s.win(QStringLiteral("d"));

    // With true the pattern is a wildcard: "*.D88" finds both files and the directory sub.d88,
    // which is flagged isDir, sorted by name, and does not find the file literally named "*".
    const auto all = findEntries(d + QStringLiteral("\\*.D88"), true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, QStringLiteral("A.D88"));
    EXPECT_EQ(all[1].name, QStringLiteral("b.d88"));
    EXPECT_TRUE(all[2].isDir);

    // With false the last component is taken literally, so "*" finds only the file named "*". A
    // missing name and a missing directory both give an empty list.
    const auto literal = findEntries(d + QStringLiteral("\\*"), false);
    ASSERT_EQ(literal.size(), 1u);
    EXPECT_EQ(literal[0].name, QStringLiteral("*"));
    EXPECT_TRUE(findEntries(d + QStringLiteral("\\missing"), false).empty());
    EXPECT_TRUE(findEntries(s.win(QStringLiteral("nodir")) + QStringLiteral("\\*"), true).empty());
}

TEST(Paths, LinksThatLeaveTheirDirectoryAreNoticed)
{
    ScratchDir s;
    s.write(QStringLiteral("outside/secret"), "s");
    s.write(QStringLiteral("boot/real/file"), "f");
    // "out" is an absolute link to a directory beside boot, and "in" is a relative link to
    // boot/real. Paths through "out", and the link itself, leave boot; paths through "in", plain
    // paths and missing paths do not.
    fs::create_directory_symlink(s.native(QStringLiteral("outside")), s.native(QStringLiteral("boot/out")));
    fs::create_directory_symlink("real", s.native(QStringLiteral("boot/in")));
    const QString boot = s.win(QStringLiteral("boot"));
    EXPECT_TRUE(leavesThroughLink(boot + QStringLiteral("\\out\\secret")));
    EXPECT_TRUE(leavesThroughLink(boot + QStringLiteral("\\out")));
    EXPECT_FALSE(leavesThroughLink(boot + QStringLiteral("\\in\\file")));
    EXPECT_FALSE(leavesThroughLink(boot + QStringLiteral("\\real\\file")));
    EXPECT_FALSE(leavesThroughLink(boot + QStringLiteral("\\missing\\x")));
}

TEST(ShortNames, ValidNamesStandAsTheyAre)
{
    // The cases allow up to eight characters with an optional extension of up to three, and refuse
    // blanks, "+", a leading dot and a second dot; "日本語です.D88" is refused although it has only
    // five characters, so length is not counted in characters.
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {
        {"GAME.D88", true}, {"game.d88", true},  {"ABCDEFGH.TXT", true}, {"ABCDEFGHI.TXT", false},
        {"A.TEXT", false},  {"A B.D88", false},  {"A.B.C", false},       {"NOEXT", true},
        {"A+B.D88", false}, {".D88", false},     {"日本語.D88", true},   {"日本語です.D88", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidShortName(QString::fromUtf8(c.name)), c.valid) << c.name;
}

TEST(ShortNames, AliasesOnlyInsideOwnedDirectories)
{
    ScratchDir s;
    s.write(QStringLiteral("boot/My Long Game Disk.d88"), "disk");
    s.write(QStringLiteral("boot/OK.D88"), "ok");
    s.write(QStringLiteral("other/My Long Game Disk.d88"), "disk");
    // The owned directories and the alias table are global, so they are cleared here and again at
    // the end.
    clearOwnedDirectories();
    forgetShortAliases();
    addOwnedDirectory(s.win(QStringLiteral("boot")));

    const QString outside = s.win(QStringLiteral("other")) + QStringLiteral("\\My Long Game Disk.d88");
    // Outside an owned directory a long name comes back unchanged, and a missing file gives an
    // empty string.
    EXPECT_EQ(shortPath(outside), outside);
    EXPECT_EQ(shortPath(s.win(QStringLiteral("other")) + QStringLiteral("\\missing.d88")), QString());

    const QString ok = s.win(QStringLiteral("boot")) + QStringLiteral("\\OK.D88");
    EXPECT_EQ(shortPath(ok), ok);

    const QString longName = s.win(QStringLiteral("boot")) + QStringLiteral("\\My Long Game Disk.d88");
    const QString alias = shortPath(longName);
    // For "My Long Game Disk.d88" the expected alias is upper-cased, has its blank replaced by
    // "_", is cut to six characters "MY_LON" with "~1" appended, and keeps the extension.
    EXPECT_EQ(alias, s.win(QStringLiteral("boot")) + QStringLiteral("\\MY_LON~1.D88"));
    EXPECT_EQ(s.read(QStringLiteral("boot/MY_LON~1.D88")), QByteArray("disk"));
    // The alias is the same file: what the emulator writes through it lands in the long name.
    s.write(QStringLiteral("boot/MY_LON~1.D88"), "changed");
    EXPECT_EQ(s.read(QStringLiteral("boot/My Long Game Disk.d88")), QByteArray("changed"));
    // Asking again gives the same alias, not a second one.
    EXPECT_EQ(shortPath(longName), alias);
    // Asking twice leaves exactly one entry in the alias table.
    EXPECT_EQ(shortAliases().size(), 1u);
    clearOwnedDirectories();
    forgetShortAliases();
}

TEST(Paths, NamesWindowsCanHold)
{
    // Reserved characters, control characters and components ending in a dot or blank are refused,
    // but "." and ".." components, the drive colon, UNC paths and the empty path are held.
    struct Case {
        const char* path;
        bool held;
    } cases[] = {
        {"Z:\\games\\PC-88\\ゲーム", true},
        {"Z:\\", true},
        {"", true},
        {"C:\\a b\\.\\..\\c.d", true},
        {"\\\\server\\share\\x", true},
        {"Z:\\a*b", false},
        {"Z:\\a?b\\c", false},
        {"Z:\\a|b", false},
        {"Z:\\a:b", false},
        {"Z:\\a<b", false},
        {"Z:\\a>b", false},
        {"Z:\\a\"b", false},
        {"Z:\\games.", false},
        {"Z:\\games \\x", false},
        {"Z:\\tab\there", false},
        {"rel\\dir.\\x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hasWindowsNames(QString::fromUtf8(c.path)), c.held) << c.path;
    EXPECT_FALSE(isWindowsName(QString()));
    EXPECT_FALSE(isWindowsName(QStringLiteral("a/b")));
    EXPECT_TRUE(isWindowsName(QStringLiteral(".profile")));
}
