#include "foundation/TextStreamSearch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(TextStreamSearchTest, FindsKeywordsByTheFirstCharacterRule) {
    struct Case {
        const char* text;
        const char* keyword;
        long long start;
        long long expected;
    };
    const Case cases[] = {
        {"P (mmHg) Q", "mmHg", -1, 7},
        {"P (MMHG) Q", "mmHg", -1, 7},       // capital first letter, rest case-blind
        {"P (Mbar)", "mbar", -1, 7},
        {"P/Po (relative)", "Relative", -1, -1},  // a capital first letter is not lowered
        {"P/Po (RELATIVE)", "Relative", -1, 14},
        {"absolute", "Absolute", -1, -1},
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
        double a = -7, b = -7;
        EXPECT_EQ(ParseTwoNumbers(c.line, a, b), c.ok) << c.line;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(a, c.first) << c.line;
            EXPECT_DOUBLE_EQ(b, c.second) << c.line;
        }
    }
}

} // namespace
