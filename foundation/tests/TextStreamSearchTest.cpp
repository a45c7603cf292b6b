/*
 * Checks the text search, the two-number line parser and the number-pair reader against tables of
 * literal inputs, each fed through an in-memory stream or a plain string. The search reports the
 * offset just past its match and leaves the stream there, so repeated calls walk through the
 * occurrences. The pair reader goes on line by line until a count, an end offset or the end of the
 * text stops it. Where it leaves the stream is part of what is tested.
 */
#include "foundation/TextStreamSearch.h"

#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(TextStreamSearchTest, FindsKeywordsWhateverTheCaseOfTheirLetters) {
    struct Case {
        const char* text;
        const char* keyword;
        // With -1 a new stream is searched from its beginning. With 1, "kPa kPa" is entered after
        // the first k, so only the second occurrence matches, ending at 7.
        long long start;
        // The offset just past the match, or -1 for none: in "P (mmHg) Q" the keyword fills
        // offsets 3 to 6, so 7 is expected.
        long long expected;
    };
    const Case cases[] = {
        {"P (mmHg) Q", "mmHg", -1, 7},
        {"P (MMHG) Q", "mmHg", -1, 7},       // capital first letter, rest case-blind
        {"P (Mbar)", "mbar", -1, 7},
        {"P/Po (relative)", "Relative", -1, 14},  // a capital first letter is found small too
        {"P/Po (RELATIVE)", "Relative", -1, 14},
        {"absolute", "Absolute", -1, 8},
        {"xaBSOLUTE", "Absolute", -1, 9},
        {"xABSOLUTE", "Absolute", -1, 9},
        {"kPa kPa", "kPa", 1, 7},             // from a start: the second occurrence
        {"kPa", "kPa", 3, -1},
        {"", "kPa", -1, -1},
        {"ab", "abc", -1, -1},
        {"cm\xB3/g", "cm\xB3/g", -1, 5},      // Windows-1252 superscript three
        {"cm\xC2\xB3/g", "cm\xB3/g", -1, -1},
        {"text", "", -1, -1},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        EXPECT_EQ(FindTextInStream(in, c.keyword, c.start), c.expected) << c.text << " / " << c.keyword;
        // A miss has to read to the end of the text, yet the stream must come back usable, with no
        // end-of-file or fail state left set.
        EXPECT_TRUE(in.good()) << c.text;
    }
}

TEST(TextStreamSearchTest, LeavesTheStreamAfterTheMatchAndFindsAcrossBlocks) {
    std::istringstream in("Pressure mmHg rest");
    ASSERT_EQ(FindTextInStream(in, "mmhg"), 13);
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, " rest");
    // From the current position: only later occurrences.
    std::istringstream twice("kPa and kPa");
    EXPECT_EQ(FindTextInStream(twice, "kpa"), 3);
    EXPECT_EQ(FindTextInStream(twice, "kpa"), 11);
    EXPECT_EQ(FindTextInStream(twice, "kpa"), -1);
    EXPECT_TRUE(twice.good());
    // A keyword straddling the search's 64 KiB blocks, and one at the very end.
    for (std::size_t before : {65536u - 2u, 65536u, 200000u}) {
        // With 65534 bytes in front, two letters of the keyword fall before the 65536 boundary and
        // six after it; with 65536 it starts exactly on the boundary.
        std::istringstream big(std::string(before, 'x') + "Absolute");
        EXPECT_EQ(FindTextInStream(big, "Absolute"), static_cast<long long>(before + 8)) << before;
    }
}

TEST(TextStreamSearchTest, ParsesTheFirstTwoNumbers) {
    struct Case {
        const char* line;
        bool ok;
        double first;
        double second;
    };
    const Case cases[] = {
        {"0.1 12.5", true, 0.1, 12.5},
        {"0.1,12.5,7", true, 0.1, 12.5},
        {"\t 1e-3\t\t+2.5E2\r", true, 1e-3, 250.0},
        {"  -1 , -2", true, -1.0, -2.0},
        {"1.5", false, 0, 0},
        {"", false, 0, 0},
        {"P/Po Quantity", false, 0, 0},
        {"1.0 abc", false, 0, 0},
        {"1;2 3", true, 1.0, 3.0},          // a token reads as far as it is a number
        {"inf 1", false, 0, 0},
        {"nan 1", false, 0, 0},
        {"1,,,2", true, 1.0, 2.0},
    };
    for (const Case& c : cases) {
        // No row expects -7, so an output that was never written shows up. After a refused line
        // the outputs are not checked.
        double a = -7, b = -7;
        EXPECT_EQ(ParseTwoNumbers(c.line, a, b), c.ok) << c.line;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(a, c.first) << c.line;
            EXPECT_DOUBLE_EQ(b, c.second) << c.line;
        }
    }
}

} // namespace

TEST(TextStreamSearchTest, ReadsNumberPairsByTable) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t maxCount;
        // Offset at which reading stops, -1 for no limit. With 5, the line starting at 4 is still
        // read because it begins before the limit, and the stream ends at 8. If that line holds no
        // pair, the stream goes back to its start, 4.
        long long end;
        std::vector<double> xs, ys;
        long long after;  // the stream position afterwards; -1 when the stream failed or ended
    } cases[] = {
        {"comma-blank and tab", "1.5, 2\n3\t4.25\n", 10, -1, {1.5, 3}, {2, 4.25}, -1},
        {"single numbers skipped", "7\n1 2\nx\n3 4\n", 10, -1, {1, 3}, {2, 4}, -1},
        {"a comma is no decimal mark", "1,5\n", 10, -1, {1}, {5}, -1},
        {"maxCount 0", "1 2\n", 0, -1, {}, {}, 0},
        {"maxCount reached", "1 2\n3 4\n5 6\n", 2, -1, {1, 3}, {2, 4}, 8},
        {"line past end kept", "1 2\n3 4\n5 6\n", 10, 5, {1, 3}, {2, 4}, 8},
        {"past end without a pair", "1 2\nabc\n5 6\n", 10, 5, {1}, {2}, 4},
        {"long line ends reading", "1 2\n" + std::string(1000, '9') + " 1\n3 4\n", 10, -1, {1}, {2}, -1},
    };
    // The user's locale never makes a comma a decimal mark.
    std::locale previous;
    // The named locale throws where it is not installed; the rows then run under the locale
    // already in force. It is set before the streams are built because a stream takes the global
    // locale at construction.
    try {
        previous = std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error&) {
    }
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        std::vector<double> xs, ys;
        EXPECT_TRUE(ReadNumberPairs(in, xs, ys, c.maxCount, c.end)) << c.what;
        EXPECT_EQ(xs, c.xs) << c.what;
        EXPECT_EQ(ys, c.ys) << c.what;
        if (c.after >= 0) {
            EXPECT_EQ(static_cast<long long>(in.tellg()), c.after) << c.what;
        } else {
            EXPECT_FALSE(in.good()) << c.what;
        }
    }
    // A default-constructed locale is a copy of the global one, so this restores the right state
    // whether or not the switch succeeded.
    std::locale::global(previous);

    std::istringstream in("1 2\n");
    std::vector<double> xs, ys;
    // -1 is the only negative end offset used as "no limit"; -2 is refused.
    EXPECT_FALSE(ReadNumberPairs(in, xs, ys, 10, -2));
    double value = 0;
    EXPECT_TRUE(ParseNumberToken("  2.5e1abc", value));
    EXPECT_EQ(value, 25.0);
    EXPECT_FALSE(ParseNumberToken("abc", value));
}
