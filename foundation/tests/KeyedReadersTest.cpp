#include "foundation/KeyedReaders.h"

#include "foundation/CStr.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(KeyedReadersTest, ReadsKeyedLinesInOrder)
{
    std::istringstream in("Critical_Temp \t 126.2  kelvin\r\nmolweight 28\r\n  DENSITY\t0.808\n");
    int status = 0;
    double t = 0.0, density = 0.0;
    std::int32_t weight = 0;
    ReadKeyedDouble(in, CStr(u"CRITICAL_TEMP"), t, status);
    ReadKeyedInt(in, CStr(u"MolWeight"), weight, status);
    ReadKeyedDouble(in, CStr(u"density"), density, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(t, 126.2);
    EXPECT_EQ(weight, 28);
    EXPECT_EQ(density, 0.808);
}

TEST(KeyedReadersTest, StatusCodes)
{
    // A different key sets 3, and from then on nothing is read.
    std::istringstream in("alpha 1\nbeta 2\n");
    int status = 0;
    std::int32_t v = -1;
    ReadKeyedInt(in, CStr(u"beta"), v, status);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(v, -1);
    ReadKeyedInt(in, CStr(u"beta"), v, status);
    EXPECT_EQ(status, 3);

    // A value that is not a number fails the stream: 6.
    std::istringstream bad("alpha x\n");
    status = 0;
    ReadKeyedInt(bad, CStr(u"alpha"), v, status);
    EXPECT_EQ(status, 6);

    // A stream that has already failed: 6; the end of the text: a missing key, 3.
    std::istringstream failed("alpha 1\n");
    failed.setstate(std::ios::failbit);
    status = 1;
    ReadKeyedInt(failed, CStr(u"alpha"), v, status);
    EXPECT_EQ(status, 6);
    std::istringstream ended("");
    status = 0;
    ReadKeyedInt(ended, CStr(u"alpha"), v, status);
    EXPECT_EQ(status, 3);

    // Only 63 characters of a word are compared.
    const std::string longKey(70, 'k');
    std::istringstream longWord(longKey + " 5\n");
    status = 0;
    ReadKeyedInt(longWord, CStr::FromUtf8(longKey), v, status);
    EXPECT_EQ(status, 3);
}

} // namespace
