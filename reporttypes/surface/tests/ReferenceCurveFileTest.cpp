/*
 * Runs reference curve text through ReadReferenceCurveFile and WriteReferenceCurveFile using
 * in-memory string streams, so no file on disk is needed. Tables of SAlsCase pair an input with
 * the area, points and limited flag the reader must give back. Separate tests cover the cap on
 * points and the writer, whose output is compared byte for byte and then read back.
 */
#include "reporttypes/surface/alphas/ReferenceCurveFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One input text and what reading it must yield; name only labels a failure through SCOPED_TRACE.
struct SAlsCase {
    const char* name;
    std::string text;
    double area;
    std::vector<CVHPoint> points;
    // Expected true when a title directly follows the area line, which leaves no points; a title
    // after the first point is skipped and leaves it false.
    bool limited;
};

// Quantities cycle through 1 to 999 (i = 998 gives 999, i = 999 gives 1), because the reader drops
// a quantity of 1000. The pressure repeats on every line, so equal pressures must all be kept.
std::string AlsLines(std::size_t n) {
    std::string text = "Area=20\r\n";
    for (std::size_t i = 1; i <= n; ++i) text += "1e-5\t" + std::to_string(i % 999 + 1) + "\r\n";
    return text;
}

TEST(ReferenceCurveFileTest, ReadsAreaAndPointsByTable) {
    // The first pair's 7 characters and 993 blanks make 1000, so "0.3 0.7" lies beyond the cut and
    // must not show up as a point.
    const std::string longLine = "0.2 0.6" + std::string(993, ' ') + "0.3 0.7\n0.4 0.8\n";
    const std::vector<SAlsCase> cases = {
        {"blank and comma", "Area=12.5\n0.05 0.42\n0.1,0.55\n", 12.5, {{0.05, 0.42}, {0.1, 0.55}}, false},
        {"CRLF", "Area=12.5\r\n0.05\t0.42\r\n0.1\t0.55\r\n", 12.5, {{0.05, 0.42}, {0.1, 0.55}}, false},
        {"no area line", "0.05 0.42\n0.1 0.55", 0.0, {{0.05, 0.42}, {0.1, 0.55}}, false},
        {"unparsable area", "Area=many\n0.05 0.42\n", 0.0, {{0.05, 0.42}}, false},
        {"title first", "Area=3\nP/P0 alpha-s\n0.05 0.42\n", 3.0, {}, true},
        {"title later", "Area=3\n0.05 0.42\nP/P0 alpha-s\n0.1 0.55\n", 3.0, {{0.05, 0.42}, {0.1, 0.55}}, false},
        {"out of range skipped", "Area=3\n0.05 0.42\n1.0 0.5\n0.1 0\n0.2 1000\n0.3 nan\n0.4 0.9\n", 3.0,
         {{0.05, 0.42}, {0.4, 0.9}}, false},
        {"empty file", "", 0.0, {}, false},
        {"area only without line end", "Area=7", 7.0, {}, false},
        // A point line of 1000 characters is taken by its first 999, and the reading ends there.
        {"long line", "Area=1\n0.1 0.5\n" + longLine, 1.0, {{0.1, 0.5}, {0.2, 0.6}}, false},
        {"long first line", std::string(1000, 'A') + "\n0.1 0.5\n", 0.0, {}, false},
    };
    for (const SAlsCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.text);
        GADPointTable curve;
        // A leftover point shows that reading replaces the table's contents, even for the empty
        // file, where the count must drop to 0.
        curve.SetSize(1);
        curve[0] = CVHPoint(0.5, 0.5);
        const SReferenceCurveRead read = ReadReferenceCurveFile(in, curve);
        EXPECT_DOUBLE_EQ(read.area, c.area);
        EXPECT_EQ(read.limited, c.limited);
        // Must stop the test on a mismatch, since the loop below indexes c.points by the curve's
        // count.
        ASSERT_EQ(curve.GetCount(), c.points.size());
        for (std::uint16_t i = 0; i < curve.GetCount(); ++i) {
            EXPECT_DOUBLE_EQ(curve[i].X(), c.points[i].X());
            EXPECT_DOUBLE_EQ(curve[i].Y(), c.points[i].Y());
        }
    }
}

TEST(ReferenceCurveFileTest, AreasThatAreNotUsableReadAsZeroAndPlusSignsParse) {
    const std::vector<SAlsCase> cases = {
        {"NaN area", "Area=nan\n0.05 0.42\n", 0.0, {{0.05, 0.42}}, false},
        {"infinite area", "Area=inf\n0.05 0.42\n", 0.0, {{0.05, 0.42}}, false},
        {"huge area", "Area=1e999\n0.05 0.42\n", 0.0, {{0.05, 0.42}}, false},
        {"negative area", "Area=-12.5\n0.05 0.42\n", 0.0, {{0.05, 0.42}}, false},
        {"plus signs", "Area=+12.5\n+0.05 +0.42\n0.1,+.55\n", 12.5, {{0.05, 0.42}, {0.1, 0.55}}, false},
        {"signs that are no number", "Area=+-3\n0.05 0.42\n+-0.1 0.5\n++0.2 0.5\n+ 0.5\n", 0.0, {{0.05, 0.42}}, false},
    };
    for (const SAlsCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.text);
        GADPointTable curve;
        const SReferenceCurveRead read = ReadReferenceCurveFile(in, curve);
        EXPECT_EQ(read.area, c.area);
        // Negative zero compares equal to 0.0, so the check above would let it through.
        EXPECT_FALSE(std::signbit(read.area));
        EXPECT_EQ(read.limited, c.limited);
        ASSERT_EQ(curve.GetCount(), c.points.size());
        for (std::uint16_t i = 0; i < curve.GetCount(); ++i) {
            EXPECT_DOUBLE_EQ(curve[i].X(), c.points[i].X());
            EXPECT_DOUBLE_EQ(curve[i].Y(), c.points[i].Y());
        }
    }
}

TEST(ReferenceCurveFileTest, StopsAtTenThousandPoints) {
    std::istringstream in(AlsLines(12000));
    GADPointTable curve;
    const SReferenceCurveRead read = ReadReferenceCurveFile(in, curve);
    EXPECT_TRUE(read.limited);
    EXPECT_EQ(curve.GetCount(), kReferenceCurveMaxPoints);
    // Index 9999 holds line i = 10000: 10000 % 999 is 10, plus 1 gives 11. This shows the first
    // points are kept, in order.
    EXPECT_DOUBLE_EQ(curve[9999].Y(), 10000 % 999 + 1);
}

TEST(ReferenceCurveFileTest, WritesFixedBytesInAnyLocaleAndReadsThemBack) {
    GADPointTable floor;
    floor.SetSize(1);
    floor[0] = CVHPoint(1e-9, 1e-4);
    const std::string golden = "Area=0\r\n1e-09\t0.0001\r\n";
    std::ostringstream out;
    ASSERT_TRUE(WriteReferenceCurveFile(out, 0.0, floor));
    EXPECT_EQ(out.str(), golden);

    GADPointTable curve;
    curve.SetSize(3);
    curve[0] = CVHPoint(0.05, 0.42);
    curve[1] = CVHPoint(0.123456789, 1.5);
    curve[2] = CVHPoint(0.9, 2.75);
    std::ostringstream written;
    ASSERT_TRUE(WriteReferenceCurveFile(written, 12.5, curve));
    std::istringstream in(written.str());
    GADPointTable back;
    const SReferenceCurveRead read = ReadReferenceCurveFile(in, back);
    EXPECT_DOUBLE_EQ(read.area, 12.5);
    EXPECT_FALSE(read.limited);
    ASSERT_EQ(back.GetCount(), 3);
    // The writer keeps six significant digits, so 0.123456789 comes back rounded.
    EXPECT_DOUBLE_EQ(back[1].X(), 0.123457);
    EXPECT_DOUBLE_EQ(back[2].Y(), 2.75);

    std::locale german;
    try {
        // The constructor throws when the system lacks this locale; the checks above have already
        // run by then.
        german = std::locale("de_DE.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "de_DE.UTF-8 is not generated";
    }
    // Set globally as well as on the stream, so that a decimal comma from either source would
    // show, such as "0,0001".
    const std::locale before = std::locale::global(german);
    std::ostringstream germanOut;
    germanOut.imbue(german);
    const bool ok = WriteReferenceCurveFile(germanOut, 0.0, floor);
    // Restored before the assertion, which returns on failure and would otherwise leave later
    // tests under the German locale.
    std::locale::global(before);
    ASSERT_TRUE(ok);
    EXPECT_EQ(germanOut.str(), golden);
}

} // namespace
