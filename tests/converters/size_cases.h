// Configurations of another size than their record: each case gives the
// file, the whole old record the conversion must read of it (the cleared
// record's zeros and blanks for what is missing) and the bytes it must count
// as dropped and as missing.
#pragma once

#include "converters/convcommon.h"

#include <gtest/gtest.h>
#include <vector>

struct SizeCase {
    const char* name;
    QByteArray file;
    QByteArray reads;
    qsizetype dropped, missing;
};

// `convert` is the converter, `expected` the independent conversion of a
// whole old record.
template <class Convert, class Expected>
void ExpectSizeCases(const std::vector<SizeCase>& cases, Convert convert, Expected expected)
{
    for (const SizeCase& c : cases) {
        const Converted r = convert(c.file);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error.toStdString();
        EXPECT_EQ(r.bytes, expected(c.reads)) << c.name;
        EXPECT_EQ(r.dropped, c.dropped) << c.name;
        EXPECT_EQ(r.missing, c.missing) << c.name;
        EXPECT_TRUE(r.oneRecord) << c.name;
    }
}
