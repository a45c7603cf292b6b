/*
 * Checks the binary form of number arrays and matrices: little-endian 32-bit counts followed by
 * the doubles. Values are written to a string stream, compared with the expected bytes or size,
 * and read back. Refused reads are tried on seekable streams, where the remaining length can be
 * found, and on PipeBuf, where it cannot. In both cases the stream must fail and the target keep
 * its old content.
 */
#include "foundation/NumArrayStream.h"

#include "foundation/BinaryStream.h"
#include "foundation/tests/TestBytes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

namespace {

// Builds the leading count with the same WriteLE helper, so a case can claim a size that its data
// does not match.
std::string Header(std::uint32_t a)
{
    std::ostringstream out;
    WriteLE(out, a);
    return out.str();
}

std::string Header(std::uint32_t a, std::uint32_t b)
{
    return Header(a) + Header(b);
}

// A stream that cannot seek: what remains is unknown.
class PipeBuf : public std::streambuf {
public:
    // The base class's default seek functions fail, and at the end of the buffer its default
    // underflow reports end of file. The bytes are moved into the member first, because setg keeps
    // pointers into that string.
    explicit PipeBuf(std::string bytes) : m_bytes(std::move(bytes)) { setg(m_bytes.data(), m_bytes.data(), m_bytes.data() + m_bytes.size()); }

private:
    std::string m_bytes;
};

TEST(NumArrayStreamTest, RoundTripsWithGoldenBytes)
{
    const double values[] = {1.0, -2.5};
    CNumVector<double> v(2, values);
    std::ostringstream out;
    ASSERT_TRUE(WriteDoubleArray(out, v));
    // Four bytes for the count and 2 x 8 for the values make 20.
    EXPECT_EQ(out.str(), Bytes({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 0, 0, 0, 0, 0, 0, 0x04, 0xC0}));
    CNumVector<double> back;
    std::istringstream in(out.str());
    ASSERT_TRUE(ReadDoubleArray(in, back));
    ASSERT_EQ(back.GetCount(), 2u);
    EXPECT_EQ(back[1], -2.5);

    CNumMatrix m(2, 3);
    // Row * 10 + column differs in each cell, so swapped indices would show: cell (1, 2) must be
    // 12.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) m(r, c) = r * 10 + c;
    std::ostringstream mout;
    ASSERT_TRUE(WriteNumMatrix(mout, m));
    EXPECT_EQ(mout.str().size(), 8u + 6 * 8);
    EXPECT_EQ(mout.str().substr(0, 8), Header(2, 3));
    CNumMatrix mback;
    std::istringstream min(mout.str());
    ASSERT_TRUE(ReadNumMatrix(min, mback));
    ASSERT_EQ(mback.GetRowCount(), 2u);
    ASSERT_EQ(mback.GetColumnCount(), 3u);
    EXPECT_EQ(mback(1, 2), 12.0);
}

// Every refused read fails the stream and leaves the array as it was.
TEST(NumArrayStreamTest, RefusesCountsBeyondCapsOrBytes)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool seekable;
    };
    // Three doubles need 24 bytes but only 16 follow. The seekable stream can reveal this from its
    // length, the pipe only when the data runs out.
    const Case arrays[] = {
        {"above the cap", Header(10'000'001), true},
        {"more than remains", Header(3) + std::string(16, '\0'), true},
        {"more than arrives", Header(3) + std::string(16, '\0'), false},
        {"a short count", std::string(3, '\0'), true},
    };
    for (const Case& c : arrays) {
        CNumVector<double> v(1);
        v[0] = 7.0;
        std::istringstream seekable(c.bytes);
        PipeBuf pipe(c.bytes);
        std::istream unseekable(&pipe);
        std::istream& in = c.seekable ? static_cast<std::istream&>(seekable) : unseekable;
        EXPECT_FALSE(ReadDoubleArray(in, v)) << c.what;
        EXPECT_TRUE(in.fail()) << c.what;
        ASSERT_EQ(v.GetCount(), 1u) << c.what;
        EXPECT_EQ(v[0], 7.0) << c.what;
    }
    // 65,536 x 65,536 x 8 is 2^35, which is 0 in 32-bit arithmetic, so a wrapped size would seem
    // to fit the 64 bytes. Rows without columns need no data at all, so a check of the byte count
    // alone cannot refuse them.
    const Case matrices[] = {
        {"rows above the cap", Header(357'913'942, 1), true},
        {"columns above the cap", Header(1, 536'870'912), true},
        {"more than remains", Header(2, 2) + std::string(24, '\0'), true},
        {"more than arrives", Header(2, 2) + std::string(24, '\0'), false},
        {"rows x columns x 8 beyond 32 bits", Header(65'536, 65'536) + std::string(64, '\0'), true},
        {"many rows without columns", Header(357'913'941, 0), true},
        {"many rows without columns, unknown length", Header(357'913'941, 0), false},
    };
    for (const Case& c : matrices) {
        CNumMatrix m(1, 1);
        m(0, 0) = 7.0;
        std::istringstream seekable(c.bytes);
        PipeBuf pipe(c.bytes);
        std::istream unseekable(&pipe);
        std::istream& in = c.seekable ? static_cast<std::istream&>(seekable) : unseekable;
        EXPECT_FALSE(ReadNumMatrix(in, m)) << c.what;
        EXPECT_TRUE(in.fail()) << c.what;
        ASSERT_EQ(m.GetRowCount(), 1u) << c.what;
        EXPECT_EQ(m(0, 0), 7.0) << c.what;
    }
}

TEST(NumArrayStreamTest, ReadsFromStreamsOfUnknownLength)
{
    // Two matrices stand back to back, so the first read must stop after exactly 8 + 16 = 24
    // bytes. The second has no data, yet its row count of 3 must survive.
    const std::string bytes = Header(1, 2) + std::string(16, '\0') + Header(3, 0);
    PipeBuf pipe(bytes);
    std::istream in(&pipe);
    CNumMatrix m;
    ASSERT_TRUE(ReadNumMatrix(in, m));
    EXPECT_EQ(m.GetRowCount(), 1u);
    EXPECT_EQ(m.GetColumnCount(), 2u);
    ASSERT_TRUE(ReadNumMatrix(in, m));
    EXPECT_EQ(m.GetRowCount(), 3u);
    EXPECT_EQ(m.GetColumnCount(), 0u);
}

} // namespace
