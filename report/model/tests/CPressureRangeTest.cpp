// The pressure range record: its stored forms, the version rules and the range test.
#include "report/model/CPressureRange.h"

#include "foundation/NMeta.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

namespace {

std::string RangeDoubles(double a, double b) {
    std::string bytes(16, '\0');
    std::memcpy(bytes.data(), &a, 8);
    std::memcpy(bytes.data() + 8, &b, 8);
    return bytes;
}

TEST(CPressureRangeTest, DefaultRecordIsVersionTwoLowerUpperMode) {
    CPressureRange range;
    std::ostringstream out;
    ASSERT_TRUE(range.WriteToStream(out));
    // The length is given because the text is full of zero bytes, and a plain C string would end
    // at the first. The 19 bytes are the version, the two limits 0.0 and 1.0 at eight bytes each,
    // and the two-byte mode 1.
    const std::string golden("\x02"
                             "\0\0\0\0\0\0\0\0"
                             "\0\0\0\0\0\0\xF0\x3F"
                             "\x01\0",
                             19);
    EXPECT_EQ(out.str(), golden);

    // All three members start away from the defaults, so the checks below prove that each was
    // read.
    CPressureRange back(5.0, 6.0, 0);
    std::istringstream in(golden);
    EXPECT_TRUE(back.ReadFromStream(in));
    EXPECT_EQ(back.GetLowerLimit(), 0.0);
    EXPECT_EQ(back.GetUpperLimit(), 1.0);
    EXPECT_EQ(back.GetMode(), 1);
}

TEST(CPressureRangeTest, VersionOneTellsAbsoluteRangesByTheirUpperLimit) {
    // A version 1 record gets its mode from the upper limit: up to and including 1.5 gives mode 1,
    // anything above gives 0.
    const struct {
        double upper;
        std::int16_t mode;
    } cases[] = {{1.5, 1}, {1.5000001, 0}, {760.0, 0}};
    for (const auto& c : cases) {
        // The four bytes after the limits hold 7 and 9. Neither turns up as the mode, but they
        // belong to the record, as the next test shows by cutting them short.
        std::istringstream in(std::string("\x01", 1) + RangeDoubles(0.05, c.upper) + std::string("\x07\0\x09\0", 4));
        CPressureRange range;
        EXPECT_TRUE(range.ReadFromStream(in)) << c.upper;
        EXPECT_EQ(range.GetUpperLimit(), c.upper);
        EXPECT_EQ(range.GetMode(), c.mode) << c.upper;
    }
}

TEST(CPressureRangeTest, NewerVersionsAndShortRecordsLeaveTheDefaults) {
    // In turn: a complete record of version 3, version 2 without its mode, version 1 with one of
    // its four closing bytes, and version 0.
    const std::string records[] = {
        std::string("\x03", 1) + RangeDoubles(0.2, 0.3) + std::string("\0\0", 2),
        std::string("\x02", 1) + RangeDoubles(0.2, 0.3),  // no mode
        std::string("\x01", 1) + RangeDoubles(0.2, 0.3) + std::string("\0", 1),
        std::string("\x00", 1),
    };
    for (const auto& bytes : records) {
        // The range starts with the very limits stored in the records, so ending at 0 to 1 in mode
        // 1 shows that a failed read puts the defaults back and keeps nothing half read.
        CPressureRange range(0.2, 0.3, 0);
        std::istringstream in(bytes);
        EXPECT_FALSE(range.ReadFromStream(in)) << int(bytes[0]);
        EXPECT_EQ(range.GetLowerLimit(), 0.0);
        EXPECT_EQ(range.GetUpperLimit(), 1.0);
        EXPECT_EQ(range.GetMode(), 1);
    }
}

TEST(CPressureRangeTest, ContainsTakesTheLimitsInEitherOrderBothIncluded) {
    EXPECT_TRUE(CPressureRange(0.05, 0.35, 1).Contains(0.35));
    // Reversed limits describe the same range: 0.35 and 0.05 both belong to it and 0.36 does not.
    // Callers need not sort them first.
    EXPECT_TRUE(CPressureRange(0.35, 0.05, 1).Contains(0.35));
    EXPECT_TRUE(CPressureRange(0.35, 0.05, 1).Contains(0.05));
    EXPECT_TRUE(CPressureRange().Contains(0.0));
    EXPECT_FALSE(CPressureRange(0.35, 0.05, 1).Contains(0.36));
    CPressureRange range;
    range.Set(1.0, 2.0, 0);
    // Mode 0 is what makes a range absolute, and CopyFrom carries it along with the limits.
    EXPECT_TRUE(range.IsAbsolute());
    CPressureRange copy;
    copy.CopyFrom(range);
    EXPECT_EQ(copy.GetUpperLimit(), 2.0);
    EXPECT_EQ(copy.GetMode(), 0);
}

TEST(CPressureRangeTest, MembersAreDescribedInOrder) {
    RegisterPressureRangeDescriptors();
    // The record is a temporary that is gone after this statement, so the tree has to hold its own
    // values.
    const NMeta::STypeValue tree = Describe(CPressureRange(0.05, 0.3, 0));
    ASSERT_EQ(tree.Values.size(), 3u);
    EXPECT_EQ(tree.Values[0].Raw.Str(), u"0.05");
    // Both limits share the label 3514 and are told apart by the text in brackets, 3541 for the
    // lower and 3542 for the upper.
    EXPECT_EQ(tree.Values[0].Label.Str(), (CStr(3514u) + u" (" + CStr(3541u) + u")").Str());
    EXPECT_EQ(tree.Values[1].Raw.Str(), u"0.3");
    EXPECT_EQ(tree.Values[1].Label.Str(), (CStr(3514u) + u" (" + CStr(3542u) + u")").Str());
    EXPECT_EQ(tree.Values[2].Raw.Str(), u"0");
    EXPECT_EQ(tree.Values[2].Literal.Str(), CStr(10349u).Str());
    EXPECT_EQ(tree.Values[2].Label.Str(), CStr(3543u).Str());
}

} // namespace
