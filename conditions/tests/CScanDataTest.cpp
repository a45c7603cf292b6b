// The scan points of an analysis, read from a streamed section of a real sample file.

#include "conditions/CScanData.h"

#include "conditions/tests/ConditionsBytes.h"
#include "datafiles/CSeqFileSegment.h"
#include "datafiles/tests/DataObjectFixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Low half first. Going through the unsigned type keeps the split well defined for negative
// numbers: -2 gives the halves 0xFFFE and 0xFFFF.
std::string ScanI32(std::int32_t v) { return U16(static_cast<std::uint32_t>(v) & 0xFFFF) + U16(static_cast<std::uint32_t>(v) >> 16); }
std::string ScanI64(std::int64_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    return ScanI32(static_cast<std::int32_t>(u & 0xFFFFFFFF)) + ScanI32(static_cast<std::int32_t>(u >> 32));
}

// Point k as the instrument writes it, field by field; every value tells its field and point.
std::string ScanPointBytes(int k) {
    // The layout is 13 doubles, two 16-bit flags, two 32-bit integers, one 64-bit time and four
    // doubles: 104 + 4 + 8 + 8 + 32 = 156 bytes in 22 fields.
    std::string s;
    for (int f = 0; f < 13; ++f) s += F64(100.0 * k + f + 0.5);
    // Field 3 starts at byte 3 * 8 = 24, so its eight bytes are overwritten in place and the later
    // offsets do not move.
    s.replace(24, 8, ScanI64(0x7000000000000001LL + k));  // "time": beyond what a double holds exactly
    // The two flags alternate in opposite phase. The second is written as 0x8000, which must read
    // as true although its low byte is zero.
    s += U16(k % 2) + U16(k % 2 == 0 ? 0x8000 : 0);
    // One negative value and one too large for 16 bits, so a lost sign or a dropped upper half
    // would show.
    s += ScanI32(-k) + ScanI32(70000 + k);
    s += ScanI64(0x6000000000000003LL + k);
    // Starts at 18 because fields 13 to 17 were written above; the index keeps matching the
    // position in kScanFields.
    for (int f = 18; f < 22; ++f) s += F64(100.0 * k + f + 0.5);
    return s;
}

class CScanDataTest : public DataObjectTest {
protected:
    // A sample file with a streamed section holding `bytes`; answers its id.
    std::uint16_t WriteSegment(TestObject& sample, const std::string& bytes) {
        auto w = sample.GetSubsetFile()->OpenWriteSegment(&sample, 0);
        EXPECT_TRUE(w->IsUsable());
        // In pieces, as points arrive during an analysis.
        for (std::size_t at = 0; at < bytes.size(); at += 100)
            w->Write(bytes.data() + at, static_cast<std::uint32_t>(std::min<std::size_t>(100, bytes.size() - at)));
        // Checked again after the last piece, so a write that failed on the way does not pass as a
        // short section.
        EXPECT_TRUE(w->IsUsable());
        return w->GetId();
    }
};

// Adds up the field sizes and compares each offset with the sum so far: a gap, an overlap or a
// wrong order fails at the first field concerned.
TEST_F(CScanDataTest, FieldTableCoversThePoint) {
    std::uint32_t at = 0;
    for (const SScanField& f : kScanFields) {
        EXPECT_EQ(f.offset, at) << f.key;
        at += f.bytes;
    }
    EXPECT_EQ(at, kScanPointBytes);
    EXPECT_EQ(kScanFields[3].key, "time");
    EXPECT_EQ(kScanFields[13].key, "active");
    EXPECT_EQ(kScanFields.back().key, "last_Po");
}

TEST_F(CScanDataTest, PointsWrittenToARealFileReadBackFieldByField) {
    const auto p = MakeDocument("scan.SMP", {{300, "sample"}});
    TestObject sample(300, Spec(p), VHI_EXCLUSIVE);
    ASSERT_NE(sample.GetSubsetFile(), nullptr);
    constexpr int kPoints = 5;
    // One leading byte comes before the first point, so point k starts at byte 1 + 156 * k.
    std::string bytes = U8(1);
    for (int k = 0; k < kPoints; ++k) bytes += ScanPointBytes(k);
    const std::uint16_t id = WriteSegment(sample, bytes);

    TestObject child(301, &sample);
    CScanData scan(&child);  // the owner's root holds the file
    scan.m_segmentId = id;
    const auto points = scan.ReadScanPoints();
    ASSERT_EQ(points.size(), static_cast<std::size_t>(kPoints));
    for (int k = 0; k < kPoints; ++k) {
        const ScanPoint& point = points[static_cast<std::size_t>(k)];
        for (std::size_t f = 0; f < kScanFields.size(); ++f) {
            // std::get throws when the variant holds another type, so each branch also checks that
            // the field's kind agrees with the value delivered.
            const ScanFieldValue v = GetScanField(point, f);
            switch (kScanFields[f].kind) {
            case EScanFieldKind::Real:
                EXPECT_EQ(std::get<double>(v), 100.0 * k + static_cast<double>(f) + 0.5) << k << ' ' << kScanFields[f].key;
                break;
            case EScanFieldKind::Time:
                // Compared as integers: the two time fields have different bases, and a detour
                // through double would round them.
                EXPECT_EQ(std::get<std::int64_t>(v), (f == 3 ? 0x7000000000000001LL : 0x6000000000000003LL) + k) << k;
                break;
            case EScanFieldKind::Flag:
                EXPECT_EQ(std::get<bool>(v), f == 13 ? k % 2 == 1 : k % 2 == 0) << k << ' ' << kScanFields[f].key;
                break;
            case EScanFieldKind::Integer:
                EXPECT_EQ(std::get<std::int32_t>(v), f == 15 ? -k : 70000 + k) << k;
                break;
            }
        }
    }
    // Typed values carry their quantity's format.
    EXPECT_EQ(&points[1].press.GetDesc(), &DPressure::Descriptor());
    // Point 1, field 7: 100 + 7 + 0.5.
    EXPECT_EQ(points[1].ambTemp.Get(), 107.5);

    // The way back must give the same 156 bytes. Point 3 is an odd one, so its flags are stored as
    // 1 and 0.
    unsigned char encoded[kScanPointBytes];
    EncodeScanPoint(points[3], encoded);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(encoded), kScanPointBytes), ScanPointBytes(3));
}

TEST_F(CScanDataTest, ShortAndMissingSegments) {
    const auto p = MakeDocument("short.SMP", {{300, "sample"}});
    TestObject sample(300, Spec(p), VHI_EXCLUSIVE);
    const std::uint16_t leadOnly = WriteSegment(sample, U8(1));
    // Two whole points and 100 of the third one's 156 bytes; the incomplete point is to be dropped
    // and the two before it kept.
    const std::uint16_t cut = WriteSegment(sample, U8(1) + ScanPointBytes(0) + ScanPointBytes(1) +
                                                       ScanPointBytes(2).substr(0, 100));
    const std::uint16_t empty = WriteSegment(sample, "");
    struct Case {
        const char* name;
        std::uint16_t id;
        std::size_t points;
    };
    for (const Case& c : {Case{"no segment", 0, 0}, Case{"only the leading byte", leadOnly, 0},
                          Case{"cut in the middle of a point", cut, 2}, Case{"nothing at all", empty, 0},
                          Case{"an id that names no section", 4321, 0}}) {
        CScanData scan(&sample);
        scan.m_segmentId = c.id;
        EXPECT_EQ(scan.ReadScanPoints().size(), c.points) << c.name;
    }
    // Without an owner or its file there is nothing to read.
    CScanData orphan(nullptr);
    // Uses an id that gave two points above, so the empty result comes from the absent owner and
    // not from the id.
    orphan.m_segmentId = cut;
    EXPECT_TRUE(orphan.ReadScanPoints().empty());
    TestObject loose(300, CFileSpec(), 0);
    CScanData fileless(&loose);
    fileless.m_segmentId = cut;
    EXPECT_TRUE(fileless.ReadScanPoints().empty());
}

TEST_F(CScanDataTest, RecordHoldsTheSegmentId) {
    CScanData scan(nullptr);
    scan.m_segmentId = 2003;
    std::ostringstream out;
    ASSERT_TRUE(scan.WriteToStream(out));
    // The record is a leading byte of 1 followed by the 16-bit id.
    EXPECT_EQ(out.str(), U8(1) + U16(2003));
    CScanData back(nullptr);
    std::istringstream in(out.str());
    ASSERT_TRUE(back.ReadFromStream(in));
    EXPECT_EQ(back.m_segmentId, 2003);

    // The same record with a leading 2 must be refused, not read as if it were known.
    std::istringstream newer(U8(2) + U16(2003));
    EXPECT_FALSE(back.ReadFromStream(newer));
    back.Reset();
    EXPECT_EQ(back.m_segmentId, 0);
}

} // namespace
