/*
 * Checks the store's fixed file naming against hand-written tables. VersionHeader must join a file
 * name and a version as "<name> Version <version>". kListFiles must give the three list families
 * their file name, backup name and record length in family order 0 to 2, with kLstVersion as the
 * current list version.
 */
#include "store/storefiles.h"

#include <gtest/gtest.h>

namespace {

struct HeaderCase {
    const char* file;
    const char* version;
    const char* header;
};

// The store's own files and former versions the converters check and write.
const HeaderCase kHeaders[] = {
    {"TESSARO.LST", "0.16", "TESSARO.LST Version 0.16"},
    {"TESSARO.LFM", "0.16", "TESSARO.LFM Version 0.16"},
    {"TESSARO.LX1", "0.15", "TESSARO.LX1 Version 0.15"},
    {"TESSARO.CFG", "0.12", "TESSARO.CFG Version 0.12"},
    {"TESSARO.GNR", "0.11", "TESSARO.GNR Version 0.11"},
};

} // namespace

TEST(StoreFiles, VersionHeaderIsTheNameAndTheVersion)
{
    for (const HeaderCase& c : kHeaders) {
        const QByteArray header = VersionHeader(QString::fromLatin1(c.file), QString::fromLatin1(c.version));
        EXPECT_EQ(header, QByteArray(c.header));
        // Every case has an eleven-character name and a four-character version, so 11 + 9 for "
        // Version " + 4 gives 24 bytes; the file name is streamed so a failing case is
        // identifiable.
        EXPECT_EQ(header.size(), 24) << c.file;
    }
    // Without a version: the start every version's header shares.
    EXPECT_EQ(VersionHeader(QStringLiteral("TESSARO.LST"), QString()), QByteArray("TESSARO.LST Version "));
}

TEST(StoreFiles, ListFilesByFamily)
{
    const struct {
        const char* name;
        const char* backup;
        int recordLength;
    } expected[3] = {
        {"TESSARO.LST", "TESSARO.LSB", 2284},
        {"TESSARO.LFM", "TESSARO.LFB", 1887},
        {"TESSARO.LX1", "TESSARO.LXB", 1820},
    };
    // The index doubles as the family number, so this checks the order of kListFiles as well as
    // its contents.
    for (int kind = 0; kind < 3; ++kind) {
        EXPECT_STREQ(kListFiles[kind].name, expected[kind].name);
        EXPECT_STREQ(kListFiles[kind].backup, expected[kind].backup);
        EXPECT_EQ(kListFiles[kind].recordLength, expected[kind].recordLength);
    }
    EXPECT_STREQ(kLstVersion, "0.16");
}
