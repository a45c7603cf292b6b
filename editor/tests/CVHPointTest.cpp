/*
 * Pins down the byte layout of a CVHPoint in a stream, what a short read leaves behind, and access
 * to the coordinates by index, difference and description tree.
 */
#include "editor/grid/CVHPoint.h"

#include "foundation/NMeta.h"

#include <gtest/gtest.h>

#include <bit>
#include <sstream>

namespace {

// Puts the least significant byte first whatever the host's byte order: 1.5 is 0x3FF8000000000000,
// giving six zero bytes, then F8 and 3F.
std::string F64(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    std::string s;
    for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    return s;
}

TEST(CVHPoint, StreamFormAndShortReads) {
    const CVHPoint point(1.5, -2.25);
    std::ostringstream out;
    ASSERT_TRUE(point.Write(out));
    const std::string golden = std::string("\x02\x00", 2) + F64(1.5) + F64(-2.25);
    EXPECT_EQ(out.str(), golden);

    CVHPoint back;
    std::istringstream in(std::string("\x7F\x13", 2) + golden.substr(2));  // any leading value
    ASSERT_TRUE(back.Read(in));
    EXPECT_EQ(back.X(), 1.5);
    EXPECT_EQ(back.Y(), -2.25);

    // A whole record has 2 + 8 + 8 = 18 bytes. With 17 the first coordinate is complete, yet both
    // end up 0.
    std::istringstream shortIn(golden.substr(0, 17));
    EXPECT_FALSE(back.Read(shortIn));
    EXPECT_EQ(back.X(), 0.0);
    EXPECT_EQ(back.Y(), 0.0);
}

TEST(CVHPoint, CoordinatesByIndexDifferenceAndDescription) {
    CVHPoint p(3.0, 4.0);
    // Even indexes give X and odd ones Y, negative ones included.
    EXPECT_EQ(p.At(2), 3.0);
    EXPECT_EQ(p.At(5), 4.0);
    EXPECT_EQ(p.At(-1), 4.0);
    p.At(0) = 7.0;
    const CVHPoint d = p.Difference(CVHPoint(1.0, 1.0));
    EXPECT_EQ(d.X(), 6.0);
    EXPECT_EQ(d.Y(), 3.0);
    CVHPoint q;
    q.Assign(p);
    EXPECT_EQ(q.X(), 7.0);

    RegisterVHPointDescriptor();
    const auto tree = Describe(p);
    ASSERT_EQ(tree.Values.size(), 1u);
    EXPECT_EQ(tree.Values[0].Label, CStr(3565u));
    ASSERT_EQ(tree.Values[0].Values.size(), 2u);
    EXPECT_EQ(tree.Values[0].Values[0].Raw, u"7");
    EXPECT_EQ(tree.Values[0].Values[1].Raw, u"4");
}

} // namespace
