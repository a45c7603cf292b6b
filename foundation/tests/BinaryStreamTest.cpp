/*
 * Checks the binary stream helpers at byte level: fixed-width values written and read back,
 * length-checked reads of raw bytes, and an input buffer over memory. The tests share no state.
 * Within each one the stream position carries over from line to line, so the order of the calls
 * matters.
 */
#include "foundation/BinaryStream.h"

#include "foundation/tests/TestBytes.h"

#include <gtest/gtest.h>

#include <sstream>

TEST(BinaryStream, FieldsAreLittleEndianWithTheirWidths) {
    std::ostringstream out;
    WriteLE<std::uint8_t>(out, 0xAB);
    WriteLE<std::int16_t>(out, -2);
    WriteLE<std::uint32_t>(out, 0x01020304);
    WriteLE<std::int64_t>(out, 0x0102030405060708);
    WriteLE(out, 1.0f);
    WriteLE(out, -2.5);
    // Six fields of 1, 2, 4, 8, 4 and 8 bytes, 27 in all. The -2 is 0xFFFE in 16 bits and so
    // appears as FE FF.
    EXPECT_EQ(out.str(), Bytes({0xAB, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01,
                                0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,
                                0x00, 0x00, 0x80, 0x3F,
                                0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0}));

    std::istringstream in(out.str());
    std::uint8_t u8 = 0;
    std::int16_t i16 = 0;
    std::uint32_t u32 = 0;
    std::int64_t i64 = 0;
    float f = 0;
    double d = 0;
    ASSERT_TRUE(ReadLE(in, u8) && ReadLE(in, i16) && ReadLE(in, u32) && ReadLE(in, i64) && ReadLE(in, f) && ReadLE(in, d));
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(u32, 0x01020304u);
    EXPECT_EQ(i64, 0x0102030405060708);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(d, -2.5);
    // All 27 bytes are used up; a failed read must leave its target as it was.
    std::uint16_t none = 7;
    EXPECT_FALSE(ReadLE(in, none));
    EXPECT_EQ(none, 7);
}

TEST(BinaryStream, BoundedReadsCheckWhatRemains) {
    std::istringstream in("abcdef");
    in.get();
    EXPECT_EQ(RemainingBytes(in), 5u);
    std::string out;
    EXPECT_FALSE(ReadBytesBounded(in, 0xFFFFFFFFull, out));  // nothing allocated or consumed
    EXPECT_TRUE(in.fail());
    EXPECT_TRUE(out.empty());
    // tellg returns -1 on a failed stream, so the state is cleared before the position is checked.
    in.clear();
    EXPECT_EQ(in.tellg(), std::streampos(1));
    EXPECT_TRUE(ReadBytesBounded(in, 5, out));
    EXPECT_EQ(out, "bcdef");
    EXPECT_EQ(RemainingBytes(in), 0u);
}

TEST(BinaryStream, MemoryBufferSeeksAndSkipsWithinItsBytes) {
    const std::string bytes = "abcdef";
    CMemoryInBuf buf(bytes.data(), bytes.data() + bytes.size());
    std::istream in(&buf);
    in.get();
    EXPECT_EQ(RemainingBytes(in), 5u);
    EXPECT_EQ(buf.Unread(), "bcdef");
    buf.Skip(2);
    EXPECT_EQ(in.get(), 'd');
    buf.Skip(100); // no further than the end
    EXPECT_EQ(buf.Unread(), "");
    EXPECT_EQ(RemainingBytes(in), 0u);
    in.seekg(-1, std::ios::cur);
    EXPECT_EQ(in.get(), 'f');
    in.seekg(7); // outside: fails and stays
    EXPECT_TRUE(in.fail());
    in.clear();
    // Seven back from the end of six bytes would be position -1; like the seek to 7, it must leave
    // the position at 6.
    in.seekg(-7, std::ios::end);
    EXPECT_TRUE(in.fail());
    in.clear();
    EXPECT_EQ(in.tellg(), std::streampos(6));
}
