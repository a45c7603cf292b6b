// The Freundlich and Temkin settings records in every stored version and layout, with the range
// checks that reset them.
#include "reporttypes/surface/tests/FreundlichTemkinTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace {

// Compares Freundlich and Temkin settings with records laid out by hand, byte by byte. FTRead and
// FTWrite carry a kind's record through a string, so a test can check single fields after a read
// or compare whole records as bytes. Two outcomes are kept apart: a value outside its limits
// resets the fields read so far while the read goes on and succeeds, whereas a version that is too
// new or a body cut short fails the read and leaves the kind at its defaults. Several tests move
// fields off their defaults before reading, so that a value left over from before would show.
template <class Kind>
bool FTRead(Kind& kind, const std::string& bytes) {
    std::istringstream in(bytes);
    return kind.ReadFromStream(in);
}

template <class Kind>
std::string FTWrite(const Kind& kind) {
    std::ostringstream out;
    kind.WriteToStream(out);
    return out.str();
}

// The Freundlich v4 body after the version byte, with the given capacity and plot limits.
BETBytes FreundlichV4(double capacity, double xMax, double yMax) {
    BETBytes bytes;
    // Values follow one another without tags, so the order here is the format: the capacity's use
    // flag, the capacity, then the tabular report flag (0) and the Freundlich plot flag (1).
    bytes.Put<std::uint8_t>(4).Put<std::int16_t>(1).Put(capacity).Flags({0, 1});
    FTPlot(bytes, -5.0, -4.0, xMax, yMax);
    bytes.Put<std::int16_t>(1);
    FTPlot(bytes, 0.0, 0.0, 1.0, 1000.0);
    // The three switches come in the order 3610, 3611, 3612. The range closes the record, so
    // reading 500 back as its upper limit also shows that everything before it was consumed at the
    // right length.
    bytes.Flags({0, 1, 1}).Range(10.0, 500.0, 0);
    return bytes;
}

TEST(FreundlichTemkinRecordTest, ResetObjectsWriteTheirCurrentRecords) {
    TestObject owner(338, nullptr);
    CFreundlichReportType freundlich(&owner);
    BETBytes f;
    // Version 4 starts its body straight after the version byte, with no legacy record or layout
    // byte between them.
    f.Put<std::uint8_t>(4).Put<std::int16_t>(0).Put(1.0).Flags({1, 1});
    FTPlot(f, -5.0, -4.0, 3.0, 4.0).Put<std::int16_t>(0);
    FTPlot(f, 0.0, 0.0, 1.0, 1000.0).Flags({1, 0, 0}).Range(0.0, 1000.0, 0);
    EXPECT_EQ(FTWrite(freundlich), f.Str());

    CTemkinReportType temkin(&owner);
    BETBytes t;
    // Temkin has two pairs of flag and value before its report flags; the heat of adsorption is
    // the second pair.
    t.Put<std::uint8_t>(3).Put<std::int16_t>(0).Put(1.0).Put<std::int16_t>(0).Put(1.0).Flags({1, 1});
    FTPlot(t, 0.0, 0.0, 1.0, 1000.0).Put<std::int16_t>(0);
    FTPlot(t, 0.0, 0.0, 1.0, 1000.0).Flags({1, 0, 0}).Range(0.0, 1000.0, 0);
    EXPECT_EQ(FTWrite(temkin), t.Str());

    // A changed record reads back whole.
    freundlich.m_fUseMonolayerCapacity = 1;
    freundlich.m_MonolayerCapacity.Set(2.5);
    freundlich.m_fSwitch3612 = 1;
    freundlich.range.Set(5.0, 50.0, 0);
    CFreundlichReportType copy(&owner);
    ASSERT_TRUE(FTRead(copy, FTWrite(freundlich)));
    // Comparing the written bytes covers every stored field at once, including those not changed
    // above.
    EXPECT_EQ(FTWrite(copy), FTWrite(freundlich));
}

TEST(FreundlichTemkinRecordTest, FreundlichOlderVersionsAndLayouts) {
    TestObject owner(338, nullptr);
    // v2, layout 1: no isotherm-plot fields, no switches, two absolute pressures at the end.
    {
        BETBytes b;
        b.Put<std::uint8_t>(2).LegacyRecord().Put<std::uint8_t>(1).Put<std::int16_t>(1).Put(3.0).Flags({0, 1});
        FTPlot(b, -2.0, -1.0, 2.0, 1.0).Put(15.0).Put(600.0);
        CFreundlichReportType kind(&owner);
        // These two fields are absent from the bytes below version 3 here, so they are set to 1
        // first; only a read that puts back defaults for absent fields brings them to 0.
        kind.m_fIsothermPlot = 1;
        kind.m_fSwitch3611 = 1;
        ASSERT_TRUE(FTRead(kind, b.Str()));
        EXPECT_EQ(kind.m_fUseMonolayerCapacity, 1);
        EXPECT_EQ(kind.m_MonolayerCapacity.Get(), 3.0);
        EXPECT_EQ(kind.m_fTabularReport, 0);
        EXPECT_EQ(kind.m_FreundlichPlotOptions.Maximum().X(), 2.0);
        EXPECT_EQ(kind.m_fIsothermPlot, 0);
        // The default for switch 3610 is 1, unlike the other two, so an absent switch block does
        // not mean three zeros.
        EXPECT_EQ(kind.m_fSwitch3610, 1);
        EXPECT_EQ(kind.m_fSwitch3611, 0);
        EXPECT_EQ(kind.m_fSwitch3612, 0);
        EXPECT_EQ(kind.range.lowerLimit, 15.0);
        EXPECT_EQ(kind.range.upperLimit, 600.0);
        // The two bare pressures carry no mode, so the read has to supply 0, the absolute one.
        EXPECT_EQ(kind.range.mode, 0);
    }
    // v3, layout 3: the old record and the layout byte, then the full body with its range record.
    {
        BETBytes b;
        b.Put<std::uint8_t>(3).LegacyRecord().Put<std::uint8_t>(3).Put<std::int16_t>(0).Put(1.0).Flags({1, 0});
        FTPlot(b, -5.0, -4.0, 3.0, 4.0).Put<std::int16_t>(1);
        FTPlot(b, 0.0, 0.0, 1.0, 500.0).Flags({0, 1, 1}).Range(20.0, 300.0, 0);
        CFreundlichReportType kind(&owner);
        ASSERT_TRUE(FTRead(kind, b.Str()));
        EXPECT_EQ(kind.m_fFreundlichPlot, 0);
        EXPECT_EQ(kind.m_fIsothermPlot, 1);
        EXPECT_EQ(kind.m_IsothermPlotOptions.Maximum().Y(), 500.0);
        EXPECT_EQ(kind.m_fSwitch3610, 0);
        EXPECT_EQ(kind.m_fSwitch3612, 1);
        EXPECT_EQ(kind.range.upperLimit, 300.0);
    }
}

TEST(FreundlichTemkinRecordTest, FreundlichRangeCheckResetsBeforeTheRestIsRead) {
    TestObject owner(338, nullptr);
    // Every ordered comparison with NaN is false, so a check that only asks whether a value is
    // below the minimum or above the maximum would let it through. The NaN cases require a reset.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double capacity, xMax, yMax;
        bool resets;
    } cases[] = {{2000.0, 3.0, 4.0, true}, {1.0, 3.5, 4.0, true}, {1.0, 3.0, 4.0, false},
                 {nan, 3.0, 4.0, true},    {1.0, nan, 4.0, true}, {1.0, 3.0, 4.5, true}};
    for (const Case& c : cases) {
        CFreundlichReportType kind(&owner);
        // The read reports success even when the check resets fields, for example with a capacity
        // of 2000.
        ASSERT_TRUE(FTRead(kind, FreundlichV4(c.capacity, c.xMax, c.yMax).Str())) << c.capacity << " " << c.xMax;
        // Fields before the check return to defaults; those after it are read.
        EXPECT_EQ(kind.m_fUseMonolayerCapacity, c.resets ? 0 : 1) << c.capacity << " " << c.xMax;
        // The stored flag and the default are both 1, so this holds with or without a reset.
        EXPECT_EQ(kind.m_fFreundlichPlot, 1);
        EXPECT_EQ(kind.m_fTabularReport, c.resets ? 1 : 0);
        // The default maximum is 3.0 too: a stored 3.5 or NaN is replaced by it, and an accepted
        // 3.0 stays.
        EXPECT_EQ(kind.m_FreundlichPlotOptions.Maximum().X(), 3.0);
        EXPECT_EQ(kind.m_fIsothermPlot, 1);
        EXPECT_EQ(kind.m_fSwitch3611, 1);
        EXPECT_EQ(kind.range.upperLimit, 500.0);
    }
}

TEST(FreundlichTemkinRecordTest, TemkinOlderVersionsAndLayouts) {
    TestObject owner(338, nullptr);
    // The part shared by Temkin versions 1 to 3. It returns the same buffer so that the caller can
    // append the ending that fits its version and layout.
    auto body = [](BETBytes& b, double heat) -> BETBytes& {
        b.Put<std::int16_t>(1).Put(2.0).Put<std::int16_t>(1).Put(heat).Flags({0, 1});
        return FTPlot(b, -3.0, 0.0, 6.0, 800.0);
    };
    // v1, layout 1: no isotherm fields, default switches, two absolute pressures.
    {
        BETBytes b;
        b.Put<std::uint8_t>(1).LegacyRecord().Put<std::uint8_t>(1);
        body(b, 20.0).Put(12.0).Put(700.0);
        CTemkinReportType kind(&owner);
        kind.m_fIsothermPlot = 1;
        ASSERT_TRUE(FTRead(kind, b.Str()));
        EXPECT_EQ(kind.m_HeatOfAdsorption.Get(), 20.0);
        EXPECT_EQ(kind.m_TemkinPlotOptions.Minimum().X(), -3.0);
        EXPECT_EQ(kind.m_fIsothermPlot, 0);
        EXPECT_EQ(kind.m_fSwitch3610, 1);
        EXPECT_EQ(kind.range.lowerLimit, 12.0);
        EXPECT_EQ(kind.range.upperLimit, 700.0);
        EXPECT_EQ(kind.range.mode, 0);
    }
    // v2 with layouts 1 and 2: the isotherm fields from layout 2, the switches never.
    for (std::uint8_t layout : {1, 2}) {
        BETBytes b;
        b.Put<std::uint8_t>(2).LegacyRecord().Put<std::uint8_t>(layout);
        body(b, 20.0);
        // The flag is appended while the argument is evaluated, hence before FTPlot adds the plot
        // record that must follow it.
        if (layout == 2) FTPlot(b.Put<std::int16_t>(1), 0.0, 0.0, 1.0, 400.0);
        // Version 2 ends in a range record even with layout 1, where version 1 has two bare
        // pressures.
        b.Range(3.0, 30.0, 0);
        CTemkinReportType kind(&owner);
        kind.m_fSwitch3612 = 1;
        ASSERT_TRUE(FTRead(kind, b.Str())) << int(layout);
        EXPECT_EQ(kind.m_fIsothermPlot, layout == 2 ? 1 : 0);
        EXPECT_EQ(kind.m_IsothermPlotOptions.Maximum().Y(), layout == 2 ? 400.0 : 1000.0);
        EXPECT_EQ(kind.m_fSwitch3612, 0);
        EXPECT_EQ(kind.range.upperLimit, 30.0);
    }
    // A heat of 0.0004 (shown 0.000, below its limit 0.001) resets what came before; the rest is
    // read. 0.0005 shows as 0.001 and so stays, as limits are compared as shown.
    for (double heat : {0.0004, 0.0005}) {
        // The threshold only has to lie between the two loop values; it is not the limit being
        // tested.
        const bool resets = heat < 0.00045;
        BETBytes b;
        b.Put<std::uint8_t>(3);
        body(b, heat).Put<std::int16_t>(1);
        FTPlot(b, 0.0, 0.0, 1.0, 1000.0).Flags({0, 0, 1}).Range(1.0, 2.0, 0);
        CTemkinReportType kind(&owner);
        ASSERT_TRUE(FTRead(kind, b.Str()));
        EXPECT_EQ(kind.m_fUseHeatOfAdsorption, resets ? 0 : 1) << heat;
        // The accepted heat stays exactly 0.0005: rounding serves the comparison and does not
        // alter the stored value.
        EXPECT_EQ(kind.m_HeatOfAdsorption.Get(), resets ? 1.0 : heat);
        EXPECT_EQ(kind.m_TemkinPlotOptions.Minimum().X(), resets ? 0.0 : -3.0);
        EXPECT_EQ(kind.m_fIsothermPlot, 1);
        EXPECT_EQ(kind.m_fSwitch3612, 1);
        EXPECT_EQ(kind.range.upperLimit, 2.0);
    }
}

TEST(FreundlichTemkinRecordTest, NewerVersionsAndShortBodiesReset) {
    TestObject owner(338, nullptr);
    CFreundlichReportType defaultsF(&owner);
    CTemkinReportType defaultsT(&owner);
    const std::string full = FreundlichV4(1.0, 3.0, 4.0).Str();
    std::string newer = full;
    // The version is the first byte, and 5 is one above the current Freundlich version.
    newer[0] = 5;
    // The second string loses its end inside the closing range record, after the other fields
    // could be read; the third stops just past the capacity. Both must still end in a full reset.
    for (const std::string& bytes : {newer, full.substr(0, full.size() - 5), full.substr(0, 12)}) {
        CFreundlichReportType kind(&owner);
        kind.m_fIsothermPlot = 1;
        EXPECT_FALSE(FTRead(kind, bytes));
        EXPECT_EQ(FTWrite(kind), FTWrite(defaultsF));
    }
    std::string temkin = FTWrite(defaultsT);
    CTemkinReportType changed(&owner);
    // The default for this flag is 1. With 0 in the bytes, a reader that kept fields from before
    // the failure would write something other than the default record.
    changed.m_fTemkinPlot = 0;
    const std::string changedBytes = FTWrite(changed);
    std::string newerT = changedBytes;
    newerT[0] = 4;
    for (const std::string& bytes : {newerT, changedBytes.substr(0, changedBytes.size() - 3)}) {
        CTemkinReportType kind(&owner);
        kind.m_fIsothermPlot = 1;
        EXPECT_FALSE(FTRead(kind, bytes));
        EXPECT_EQ(FTWrite(kind), temkin);
    }
}

} // namespace
