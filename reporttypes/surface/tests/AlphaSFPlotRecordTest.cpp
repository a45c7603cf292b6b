// The alpha-s and f-plot settings records: the layouts they write (alpha-s 5, f-plot 4), every
// older layout they read, the short and refused records that reset them, and their member
// tables.
#include "foundation/NMeta.h"
#include "reporttypes/surface/SurfaceReportTypes.h"
#include "reporttypes/surface/tests/AlphaSFPlotTestSupport.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

namespace {

// Checks the bytes the two record kinds write and read by comparing whole streams with layouts
// built by hand. The helpers turn an object, a string or a file spec into its own bytes, so nested
// records can be spliced into a larger layout, and AlphaSLoad feeds bytes back through
// ReadFromStream. The old-record builders produce one layout per version number, and the tests
// load these into a kind and look at its fields or write it out again. Equality of written records
// stands for equality of settings, which is how a reset is recognised after a refused load.
std::string AlphaSRecordOf(const CDataContainer& object) {
    std::ostringstream out;
    object.WriteToStream(out);
    return out.str();
}

std::string AlphaSStrOf(const CStr& text) {
    std::ostringstream out;
    text.Write(out);
    return out.str();
}

std::string AlphaSFileOf(const CFileSpec& file) {
    std::ostringstream out;
    file.Write(out);
    return out.str();
}

bool AlphaSLoad(CDataContainer& kind, const std::string& bytes) {
    std::istringstream in(bytes);
    return kind.ReadFromStream(in);
}

// An alpha-s record of version v: the legacy record below 5, the range as two doubles below 3,
// the area from 2 on. `stored` points are written whatever `count` says.
struct SAlphaSOldRecord {
    std::uint8_t version = 5;
    std::uint16_t count = 1;
    // Normally equal to count; setting it lower makes a record that promises more points than it
    // holds.
    int stored = 1;
    double from = 0.3;
    double to = 0.9;
    CStr name{u"silica"};
    double area = 7.5;

    // Puts the fields down in stream order, so the order of these calls is the layout itself. The
    // version decides which pieces appear: version 1 gets the legacy record, two raw doubles and
    // no area, while version 5 gets no legacy record, a range record and the area.
    std::string Bytes() const {
        BETBytes b;
        b.Put(version);
        if (version < 5) b.LegacyRecord();
        b.Put(count);
        for (int k = 0; k < stored; ++k) b.Corner(0.1 * (k + 1), 0.5 * (k + 1));
        b.Put(from).Put(to);
        if (version > 2)
            b.Range(0.05, 0.8, 1);
        else
            b.Put(0.05).Put(0.8);
        // The first flag is the one read into m_fTabularReport. It is 0 here and 1 in a reset
        // object, so a load that skipped it would show.
        b.Flags({0, 1});
        CPlotData plot;
        // The overlays flag is set to make the nested plot record differ from a default one, which
        // lets a test see that it was really read.
        plot.SetFlag(ePlotOverlays, true);
        b.Raw(AlphaSRecordOf(plot)).Raw(AlphaSStrOf(name));
        if (version > 1) b.Put(area);
        return b.Str();
    }
};

TEST(AlphaSRecordTest, ResetObjectWritesTheVersionFiveLayout) {
    AlphaSSample sample;
    CAlphaSReportType& kind = *sample.alphas;
    kind.m_ReferenceName = u"changed";
    // The name is changed beforehand so that Reset has something to undo; the golden record holds
    // an empty name.
    kind.Reset();
    const std::string golden = BETBytes()
                                   .Put<std::uint8_t>(5)
                                   .Put<std::uint16_t>(1)
                                   .Corner(1e-9, 1e-4)
                                   .Put(0.2)
                                   .Put(0.4)
                                   .Range(0.0, 1.0, 1)
                                   .Flags({1, 1})
                                   .Raw(AlphaSRecordOf(CPlotData()))
                                   .Raw(AlphaSStrOf(CStr()))
                                   .Put(0.0)
                                   .Str();
    EXPECT_EQ(AlphaSRecordOf(kind), golden);
    EXPECT_EQ(kind.GetClassName(), CStr(u"AlphaSReportType"));

    // A second kind over the same options has its tabular flag cleared before loading. The golden
    // record carries 1 there, so writing the copy back gives the same bytes only if the load
    // restored it.
    CAlphaSReportType copy(&sample.options);
    copy.m_fTabularReport = 0;
    ASSERT_TRUE(AlphaSLoad(copy, golden));
    EXPECT_EQ(AlphaSRecordOf(copy), golden);
}

TEST(AlphaSRecordTest, OlderVersionsAndTheOldUnsetRange) {
    AlphaSSample sample;
    CAlphaSReportType& kind = *sample.alphas;

    // Version 1: no area, the range from two raw doubles taken as relative pressures.
    SAlphaSOldRecord v1;
    v1.version = 1;
    ASSERT_TRUE(AlphaSLoad(kind, v1.Bytes()));
    // The record object still has area 7.5, but Bytes leaves it out for version 1, so the kind
    // must show 0.
    EXPECT_EQ(kind.m_ReferenceArea.Get(), 0.0);
    EXPECT_EQ(kind.range.lowerLimit, 0.05);
    EXPECT_EQ(kind.range.upperLimit, 0.8);
    EXPECT_EQ(kind.range.mode, 1);
    EXPECT_EQ(kind.m_ReferenceName, CStr(u"silica"));
    EXPECT_EQ(kind.m_fTabularReport, 0);
    EXPECT_TRUE(kind.m_AlphaSPlotOptions.Flag(ePlotOverlays));
    EXPECT_EQ(kind.m_AlphaSFrom.Get(), 0.3);

    // A range of 0 to 1000 beside a one-point curve was never set before version 4.
    struct Case {
        std::uint8_t version;
        std::uint16_t points;
        double from, to;
    };
    // Each case gives the version, the point count and the limits expected after loading a record
    // that stores 0 to 1000. Version 3 with one point comes back as 0.2 to 0.4, but the same range
    // is kept with two points, or from version 4 on.
    const Case cases[] = {{3, 1, 0.2, 0.4}, {4, 1, 0.0, 1000.0}, {5, 1, 0.0, 1000.0}, {3, 2, 0.0, 1000.0}, {2, 1, 0.2, 0.4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << int(c.version) << ", points " << c.points);
        SAlphaSOldRecord r;
        r.version = c.version;
        r.count = c.points;
        // Count and stored points must agree here, or the reader would take the doubles that
        // follow for points.
        r.stored = c.points;
        r.from = 0.0;
        r.to = 1000.0;
        ASSERT_TRUE(AlphaSLoad(kind, r.Bytes()));
        EXPECT_EQ(kind.m_ReferenceCurve.GetCount(), c.points);
        EXPECT_EQ(kind.m_AlphaSFrom.Get(), c.from);
        EXPECT_EQ(kind.m_AlphaSTo.Get(), c.to);
        EXPECT_EQ(kind.m_ReferenceArea.Get(), 7.5);
        EXPECT_EQ(kind.range.upperLimit, 0.8);
    }
}

TEST(AlphaSRecordTest, ShortAndRefusedRecordsLeaveTheDefaults) {
    AlphaSSample sample;
    CAlphaSReportType& kind = *sample.alphas;
    const std::string defaults = AlphaSRecordOf(kind);

    SAlphaSOldRecord five;
    five.count = 5;
    five.stored = 3;  // the stream ends inside the fourth point's place
    std::string bytes = five.Bytes();
    // Version 5 has no legacy record, so the points start after 1 + 2 bytes. Three points of 18
    // bytes and 10 bytes more give 67, which leaves the fourth point incomplete.
    bytes.resize(1 + 2 + 3 * 18 + 10);
    // A name that differs from the default proves the reset: a load that only returned false would
    // leave it in the written record.
    kind.m_ReferenceName = u"before";
    EXPECT_FALSE(AlphaSLoad(kind, bytes));
    EXPECT_EQ(AlphaSRecordOf(kind), defaults);

    // 0 and 6 lie directly outside the accepted versions 1 to 5.
    for (std::uint8_t version : {std::uint8_t{0}, std::uint8_t{6}}) {
        SAlphaSOldRecord r;
        std::string refused = r.Bytes();
        // The version is the first byte of the record. Patching it in an otherwise valid version 5
        // record leaves the version as the only reason for refusal.
        refused[0] = static_cast<char>(version);
        kind.m_ReferenceName = u"before";
        EXPECT_FALSE(AlphaSLoad(kind, refused)) << int(version);
        EXPECT_EQ(AlphaSRecordOf(kind), defaults);
    }
}

// An f-plot record of version v: the legacy record below 4, no name below 2, the range as two
// doubles up to 2.
std::string FPlotOldRecord(std::uint8_t version) {
    BETBytes b;
    b.Put(version);
    if (version < 4) b.LegacyRecord();
    b.Put<std::uint16_t>(2).Put(0.1).Put(20.0).Put(0.6).Put(80.0);
    b.Raw(AlphaSFileOf(CFileSpec(u"/ref/silica {%0%}.SMP")));
    if (version >= 2) b.Raw(AlphaSStrOf(CStr(u"silica")));
    b.Flags({1, 0});
    b.Raw(AlphaSRecordOf(CPlotData()));
    // The two branches hold different limits, 0.9 against 0.7 at the top, so a test can tell which
    // form was read.
    if (version > 2)
        b.Range(0.0, 0.9, 1);
    else
        b.Put(0.02).Put(0.7);
    return b.Str();
}

TEST(FPlotRecordTest, ResetObjectWritesTheVersionFourLayout) {
    AlphaSSample sample;
    CFPlotReportType& kind = *sample.fplot;
    const std::string golden = BETBytes()
                                   .Put<std::uint8_t>(4)
                                   .Put<std::uint16_t>(1)
                                   .Put(0.0)
                                   .Put(0.0)
                                   .Raw(AlphaSFileOf(CFileSpec()))
                                   .Raw(AlphaSStrOf(CStr()))
                                   .Flags({1, 1})
                                   .Raw(AlphaSRecordOf(CPlotData()))
                                   .Range(0.0, 1.0, 1)
                                   .Str();
    EXPECT_EQ(AlphaSRecordOf(kind), golden);
    EXPECT_EQ(kind.GetClassName(), CStr(u"FPlotReportType"));
    // The loaded record differs from the defaults in point count, name and graph flag, so the
    // checks below cannot pass on leftovers of the fresh object.
    ASSERT_TRUE(AlphaSLoad(kind, FPlotOldRecord(4)));
    EXPECT_EQ(kind.m_ReferencePoints.GetCount(), 2u);
    EXPECT_EQ(kind.m_ReferencePoints[1].Y(), 80.0);
    EXPECT_EQ(kind.m_ReferenceName, CStr(u"silica"));
    EXPECT_EQ(kind.m_fGraph, 0);
}

TEST(FPlotRecordTest, OlderVersions) {
    AlphaSSample sample;
    CFPlotReportType& kind = *sample.fplot;
    // Version 1: the name is the reference file's path, the range two doubles with mode 1.
    ASSERT_TRUE(AlphaSLoad(kind, FPlotOldRecord(1)));
    EXPECT_EQ(kind.m_ReferenceName, CStr(u"/ref/silica {%0%}.SMP"));
    EXPECT_EQ(kind.range.lowerLimit, 0.02);
    EXPECT_EQ(kind.range.upperLimit, 0.7);
    EXPECT_EQ(kind.range.mode, 1);
    // Version 3 skips the old record and reads the range record.
    kind.Reset();
    ASSERT_TRUE(AlphaSLoad(kind, FPlotOldRecord(3)));
    EXPECT_EQ(kind.m_ReferenceName, CStr(u"silica"));
    EXPECT_EQ(kind.range.upperLimit, 0.9);
    EXPECT_EQ(kind.m_ReferencePoints[0].X(), 0.1);
    // A short record resets.
    std::string shortRecord = FPlotOldRecord(4);
    // The cut falls in the range record that ends the layout, behind the points and the name. Both
    // must still return to their defaults, so a late failure resets the whole object.
    shortRecord.resize(shortRecord.size() - 5);
    EXPECT_FALSE(AlphaSLoad(kind, shortRecord));
    EXPECT_EQ(kind.m_ReferencePoints.GetCount(), 1u);
    EXPECT_TRUE(kind.m_ReferenceName.IsEmpty());
}

// Takes `room` bytes, then fails every write.
class AlphaSLimitedBuffer : public std::streambuf {
public:
    explicit AlphaSLimitedBuffer(std::size_t room) : room_(room) {}
    std::size_t taken = 0;

protected:
    // No put area is ever set, so the stream passes each character through here. Returning eof
    // makes the ostream go bad, and returning the character reports success.
    int_type overflow(int_type c) override {
        if (taken >= room_ || traits_type::eq_int_type(c, traits_type::eof())) return traits_type::eof();
        ++taken;
        return c;
    }

private:
    std::size_t room_;
};

TEST(FPlotRecordTest, PointsStopOnceTheStreamFails) {
    AlphaSSample sample;
    CFPlotReportType& kind = *sample.fplot;
    // A fresh kind already holds one point, which would otherwise be counted with the 2000.
    kind.m_ReferencePoints.RemoveAll();
    for (int k = 0; k < 2000; ++k) AlphaSSample::AppendPoint(kind.m_ReferencePoints, k * 1e-4, k);
    // With a two-byte count and 16 bytes a point, 40 bytes run out inside the third point, long
    // before the 2000 points are written.
    AlphaSLimitedBuffer buffer(40);
    std::ostream out(&buffer);
    EXPECT_FALSE(kind.WriteBody(out));
    EXPECT_EQ(buffer.taken, 40u);
}

TEST(AlphaSRecordTest, MemberTablesAreRegistered) {
    RegisterSurfaceReportTypes();
    const SMemberEntry& alphas = FindTypeDescriptor(typeid(CAlphaSReportType));
    // An empty Label must end the test here, because the next line calls it.
    ASSERT_TRUE(alphas.Label);
    EXPECT_EQ(alphas.Label(), CStr(3416u));
    const SMemberEntry& fplot = FindTypeDescriptor(typeid(CFPlotReportType));
    ASSERT_TRUE(fplot.Label);
    EXPECT_EQ(fplot.Label(), CStr(3417u));
    AlphaSSample sample;
    const NMeta::STypeValue described = Describe(*sample.alphas);
    EXPECT_FALSE(described.Values.empty());
}

} // namespace
