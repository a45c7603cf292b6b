// The collection free-space section's record in every version it reads, and its reset.

#include "conditions/tests/CollFreespaceFixture.h"

#include "conditions/tests/ConditionsBytes.h"

namespace {

// A reset tube record as the section writes it.
std::string CollFsTubeBytes() {
    // The bytes come from the tube's own writer, so these tests fix the section's layout around
    // the tube record and need no change when the tube's layout changes.
    CSampleTubeData tube(nullptr);
    std::ostringstream out;
    tube.WriteToStream(out);
    return out.str();
}

// 18 bytes a point: two doubles and a 16-bit word, in this order.
std::string CollFsPointBytes(double quantity, double pressure, unsigned minutes) {
    return F64(quantity) + F64(pressure) + U16(minutes);
}

// Version byte 1, count, a 0 word, the default point, the points.
std::string CollFsTableBytes(const std::vector<CQuasiHalvekPoint>& points) {
    // The head takes 1 + 2 + 2 + 18 = 23 bytes, so an empty table is 23 bytes long and each point
    // adds 18. The default point carries 760.0, the pressure a reset point has.
    std::string s = U8(1) + U16(static_cast<unsigned>(points.size())) + U16(0) + CollFsPointBytes(0.0, 760.0, 0);
    for (const auto& p : points) s += CollFsPointBytes(p.m_quantity, p.m_pressure, p.m_minutes);
    return s;
}

// The record of version v as the layouts say; the source word when `source` is set.
struct CollFsRecord {
    // The values differ from one another and from the reset ones, so a field read from the wrong
    // place shows up. Type 1 is chosen because records below version 7 turn it into 2 on reading.
    double enteredCold = 11.5, enteredWarm = 12.5, factor = 7.5e-05, measuredCold = 13.5, measuredWarm = 14.5;
    std::vector<CQuasiHalvekPoint> points;
    unsigned type = 1, warmMeasured = 1, coldMeasured = 1, reserved1 = 3, reserved2 = 4, useOwn = 1, spare = 9;
    double blank = 2.25, port = 3.25;
    int source = 1;  // negative: not stored
    double stem = 5.5;

    // Optional fields stand at their place inside the record, not at its end: the factor from
    // version 3 comes before the measured values. The source word depends only on `source` and not
    // on v, so a caller has to ask for it from version 6 on and leave it out for older records.
    std::string Bytes(unsigned v) const {
        std::string s = U8(v) + F64(enteredCold) + F64(enteredWarm);
        if (v >= 3) s += F64(factor);
        s += F64(measuredCold) + F64(measuredWarm) + CollFsTubeBytes() + CollFsTableBytes(points);
        // Seven 16-bit words, 14 bytes, in the order of the record. The spare word is the last, so
        // its value shows whether a reader is still in step.
        for (unsigned w : {type, warmMeasured, coldMeasured, reserved1, reserved2, useOwn, spare}) s += U16(w);
        if (v >= 2) s += F64(blank);
        if (v >= 4) s += F64(port);
        if (source >= 0) s += U16(static_cast<unsigned>(source));
        if (v >= 8) s += F64(stem);
        return s;
    }
};

TEST_F(CGasCollFreespaceTest, ResetSectionWritesItsGolden) {
    Loose l;
    EXPECT_EQ(l.fs.m_type, FreeSpaceEntered);
    // The twelve zero bytes are the six words after the type: both measured flags, both reserved
    // words, the choice of own tube volumes and the spare. Blank, port volume, source and upper
    // stem volume follow.
    const std::string golden = U8(8) + F64(1.0) + F64(1.0) + F64(6.2e-05) + F64(1.0) + F64(1.0) + CollFsTubeBytes() +
                               CollFsTableBytes({}) + U16(2) + std::string(12, '\0') + F64(0.0) + F64(0.0) + U16(0) +
                               F64(0.0);
    EXPECT_EQ(Write(l.fs), golden);

    // With feature 8209 the entered factor is the source.
    UseFeatures({8209});
    Loose entered;
    EXPECT_EQ(entered.fs.m_nonIdealitySource, 1);
}

TEST_F(CGasCollFreespaceTest, TubeAndThreePointTableRoundTrip) {
    Loose l;
    l.fs.m_tube.m_name = u"own tube";
    l.fs.m_tube.m_tubeVolume.Set(2.5);
    l.fs.m_table.SetSize(3);
    l.fs.m_table[0] = {0.5, 100.0, 0};
    l.fs.m_table[1] = {1.5, 200.0, 10};
    l.fs.m_table[2] = {2.5, 300.0, 20};
    l.fs.m_type = FreeSpaceEnteredCorrected;
    l.fs.m_useOwnTubeVolumes = 1;
    l.fs.m_portVolume.Set(0.75);
    l.fs.m_upperStemVolume.Set(4.25);
    l.fs.m_blankCold = 9.5;
    // The tube now has a name and a volume, so its bytes are taken from this tube and not from
    // CollFsTubeBytes, which gives a reset one.
    std::ostringstream tube;
    l.fs.m_tube.WriteToStream(tube);
    // Here the six words after type 3 are split: eight zero bytes for the flags and the reserved
    // words, then 1 for the own tube volumes and 0 for the spare.
    const std::string golden = U8(8) + F64(1.0) + F64(1.0) + F64(6.2e-05) + F64(1.0) + F64(1.0) + tube.str() +
                               CollFsTableBytes({{0.5, 100.0, 0}, {1.5, 200.0, 10}, {2.5, 300.0, 20}}) + U16(3) +
                               std::string(8, '\0') + U16(1) + U16(0) + F64(9.5) + F64(0.75) + U16(0) + F64(4.25);
    EXPECT_EQ(Write(l.fs), golden);

    Loose back;
    ASSERT_TRUE(Read(back.fs, golden));
    EXPECT_EQ(back.fs.m_tube.m_name, u"own tube");
    ASSERT_EQ(back.fs.m_table.GetCount(), 3);
    EXPECT_EQ(back.fs.m_table[2].m_pressure, 300.0);
    EXPECT_EQ(back.fs.m_table[1].m_minutes, 10);
    // Writing the section back must give the same bytes, which covers the fields not checked one
    // by one.
    EXPECT_EQ(Write(back.fs), golden);

    // Reset keeps the number of points and resets each; the tube takes its defaults.
    back.fs.Reset();
    ASSERT_EQ(back.fs.m_table.GetCount(), 3);
    for (const auto& p : back.fs.m_table) {
        EXPECT_EQ(p.m_quantity, 0.0);
        EXPECT_EQ(p.m_pressure, 760.0);
        EXPECT_EQ(p.m_minutes, 0);
    }
    EXPECT_EQ(back.fs.m_tube.m_tubeVolume.Get(), 1.0);
    EXPECT_EQ(back.fs.m_portVolume.Get(), 0.0);
    EXPECT_EQ(back.fs.m_upperStemVolume.Get(), 0.0);
}

// One row for each version, with extra rows where a feature changes the outcome. All rows use the
// same record values, so the differences between rows are those made by the version, the features
// and the stored source.
TEST_F(CGasCollFreespaceTest, OlderVersionsByTable) {
    struct Case {
        const char* name;
        unsigned version;
        int source;  // stored source word, -1 none
        std::vector<std::int32_t> features;
        // expected
        double factor, port, enteredCold, enteredWarm, measuredCold, blank, stem;
        int sourceRead;
        std::uint16_t type;
    };
    // It differs from the record's 7.5e-05 and from the reset value 6.2e-05, so versions 1 and 2
    // are seen to leave the factor as it was.
    const double keep = 9.0e-05;  // the factor before the read
    // Only version 4 takes the port volume out of the free spaces: 11.5 - 3.25 = 8.25. With 8210
    // the port volume is 3.25 - 2.77 = 0.48 and 11.02 remains. Where no source is stored, feature
    // 8209 decides between 1 and 0; in the v7 row the stored 0 wins although the feature is on.
    // Below version 7 the stored type 1 is read as 2.
    const Case cases[] = {
        {"v1: no blank, no factor", 1, -1, {}, keep, 0.0, 11.5, 12.5, 13.5, 0.0, 0.0, 0, 2},
        {"v2: source by 8209", 2, -1, {8209}, keep, 0.0, 11.5, 12.5, 13.5, 2.25, 0.0, 1, 2},
        {"v3: the factor", 3, -1, {}, 7.5e-05, 0.0, 11.5, 12.5, 13.5, 2.25, 0.0, 0, 2},
        {"v4: the port volume out of the free spaces", 4, -1, {}, 7.5e-05, 3.25, 8.25, 9.25, 10.25, 2.25, 0.0, 0, 2},
        {"v4 with 8210: only the excess over 2.77", 4, -1, {8210}, 7.5e-05, 3.25 - 2.77, 11.5 - (3.25 - 2.77),
         12.5 - (3.25 - 2.77), 13.5 - (3.25 - 2.77), 2.25, 0.0, 0, 2},
        {"v5 outside a 7341 file: no source stored", 5, -1, {8209}, 7.5e-05, 3.25, 11.5, 12.5, 13.5, 2.25, 0.0, 1, 2},
        {"v6: the source", 6, 1, {}, 7.5e-05, 3.25, 11.5, 12.5, 13.5, 2.25, 0.0, 1, 2},
        {"v7: type 1 stays", 7, 0, {8209}, 7.5e-05, 3.25, 11.5, 12.5, 13.5, 2.25, 0.0, 0, 1},
        {"v8: the upper stem volume", 8, 1, {}, 7.5e-05, 3.25, 11.5, 12.5, 13.5, 2.25, 5.5, 1, 1},
    };
    for (const Case& c : cases) {
        UseFeatures(c.features);
        CollFsRecord r;
        r.source = c.source;
        Loose l;
        l.fs.m_nonIdeality.Set(keep);
        l.fs.m_upperStemVolume.Set(0.0);
        ASSERT_TRUE(Read(l.fs, r.Bytes(c.version))) << c.name;
        EXPECT_EQ(l.fs.m_nonIdeality.Get(), c.factor) << c.name;
        EXPECT_DOUBLE_EQ(l.fs.m_portVolume.Get(), c.port) << c.name;
        EXPECT_DOUBLE_EQ(l.fs.m_enteredCold.Get(), c.enteredCold) << c.name;
        EXPECT_DOUBLE_EQ(l.fs.m_enteredWarm.Get(), c.enteredWarm) << c.name;
        EXPECT_DOUBLE_EQ(l.fs.m_measuredCold.Get(), c.measuredCold) << c.name;
        EXPECT_EQ(l.fs.m_blankCold, c.blank) << c.name;
        EXPECT_EQ(l.fs.m_upperStemVolume.Get(), c.stem) << c.name;
        EXPECT_EQ(l.fs.m_nonIdealitySource, c.sourceRead) << c.name;
        EXPECT_EQ(l.fs.m_type, c.type) << c.name;
        // The spare follows all the other words, so a 9 here shows that every word before it was
        // read at its place, whatever the version.
        EXPECT_EQ(l.fs.m_spare, 9) << c.name;
        EXPECT_EQ(l.fs.m_useOwnTubeVolumes, 1) << c.name;
    }
}

// An entered value that shows as its default is taken as not entered and stays whole; taking off
// 3.25 would give -2.24999. The measured values are reduced in any case: 13.5 - 3.25 = 10.25.
TEST_F(CGasCollFreespaceTest, Version4KeepsAnEnteredValueShownAsItsDefault) {
    CollFsRecord r;
    r.enteredCold = 1.00001;  // shows as 1.0000, the default
    r.enteredWarm = 1.0;
    Loose l;
    ASSERT_TRUE(Read(l.fs, r.Bytes(4)));
    EXPECT_EQ(l.fs.m_enteredCold.Get(), 1.00001);
    EXPECT_EQ(l.fs.m_enteredWarm.Get(), 1.0);
    EXPECT_DOUBLE_EQ(l.fs.m_measuredCold.Get(), 13.5 - 3.25);
    EXPECT_DOUBLE_EQ(l.fs.m_measuredWarm.Get(), 14.5 - 3.25);
}

TEST_F(CGasCollFreespaceTest, Version5SourceOnlyInFilesOfType7341) {
    CollFsRecord r;
    r.source = 1;
    const auto p = dir / "typed.SMP";
    {
        // The block ends the writer's life before the sample opens the same path exclusively.
        CSubsetFile f(Spec(p), Key(p), 2);
        TestObject o(300, CFileSpec(), 0);
        o.body = "x";
        ASSERT_TRUE(f.WriteSubset(o));
        // This attribute is what makes a version 5 record contain the source word. Without it the
        // reader leaves the word where it is, as the second half of the test shows.
        f.SetAttribute(0, u"7341");
        ASSERT_TRUE(f.WriteAttributes());
    }
    TestObject sample(300, Spec(p), VHI_EXCLUSIVE);
    ASSERT_NE(sample.GetSubsetFile(), nullptr);
    TestObject child(301, &sample);
    CGasCollFreespace fs(&child);  // the attribute of the sample's file, through its root
    ASSERT_TRUE(Read(fs, r.Bytes(5)));
    EXPECT_EQ(fs.m_nonIdealitySource, 1);

    // Elsewhere the word is not there: the same bytes leave two over.
    Loose l;
    // The stream is kept here, and not hidden in Read, because the bytes left in it are counted
    // afterwards.
    std::istringstream in(r.Bytes(5));
    ASSERT_TRUE(l.fs.ReadFromStream(in));
    EXPECT_EQ(l.fs.m_nonIdealitySource, 0);
    EXPECT_EQ(in.rdbuf()->in_avail(), 2);
}

TEST_F(CGasCollFreespaceTest, RefusedOrFailedReadResetsEverything) {
    CollFsRecord r;
    r.points = {{1.0, 2.0, 3}, {4.0, 5.0, 6}};
    const std::string good = r.Bytes(8);
    std::string newer = good;
    newer[0] = 9;
    // A version above 8, a record three bytes short in its last double, one ending 20 bytes after
    // the leading doubles, where the tube record begins, and one ending inside the fourth double.
    // So the failure comes at the version, late, in the middle and early.
    for (const std::string& bytes : {newer, good.substr(0, good.size() - 3), good.substr(0, 61), good.substr(0, 30)}) {
        Loose l;
        // Values other than the defaults, so a section merely left alone by the failed read would
        // not pass the checks.
        l.fs.m_table.SetSize(2);
        l.fs.m_table[1] = {7.0, 8.0, 9};
        l.fs.m_tube.m_tubeVolume.Set(4.0);
        l.fs.m_enteredCold.Set(20.0);
        l.fs.m_type = FreeSpaceFromTube;
        EXPECT_FALSE(Read(l.fs, bytes)) << bytes.size();
        EXPECT_EQ(l.fs.m_type, FreeSpaceEntered);
        EXPECT_EQ(l.fs.m_enteredCold.Get(), 1.0);
        EXPECT_EQ(l.fs.m_tube.m_tubeVolume.Get(), 1.0);
        for (const auto& p : l.fs.m_table) EXPECT_EQ(p.m_pressure, 760.0);
    }
}

// Accepts `limit` bytes, then fails every write.
class CollFsLimitedBuf : public std::stringbuf {
public:
    explicit CollFsLimitedBuf(std::size_t limit) : m_limit(limit) {}

protected:
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        // The inner min keeps the unsigned subtraction from wrapping round should the buffer ever
        // hold more than the limit.
        const auto room = static_cast<std::streamsize>(m_limit - std::min(m_limit, str().size()));
        const std::streamsize take = std::min(room, n);
        std::stringbuf::xsputn(s, take);
        // Returning fewer than n is how a stream buffer reports a failed write; the ostream then
        // sets its bad state, which the section's writer has to notice.
        return take;
    }
    int_type overflow(int_type c) override {
        // The base class may come here to enlarge its buffer while xsputn stores its share. That
        // share never exceeds the room left, so such calls still pass.
        if (str().size() >= m_limit) return traits_type::eof();
        return std::stringbuf::overflow(c);
    }

private:
    std::size_t m_limit;
};

TEST_F(CGasCollFreespaceTest, WriteStopsAtAFailingTubeStream) {
    Loose l;
    const std::string all = Write(l.fs);
    // One version byte and five doubles make 41 bytes; ten more are let through so that the
    // failure falls in the nested record and has to be passed up by the section.
    CollFsLimitedBuf buf(1 + 40 + 10);  // inside the tube record
    std::ostream out(&buf);
    EXPECT_FALSE(l.fs.WriteToStream(out));
    // Nothing may follow the 51 accepted bytes, and those must be the same as in an undisturbed
    // write.
    EXPECT_EQ(buf.str(), all.substr(0, 51));
}

} // namespace
