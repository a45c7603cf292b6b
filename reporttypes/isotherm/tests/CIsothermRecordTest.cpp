// The isotherm settings record: defaults, every stored version, the converters of older
// records, the import defaults and the member table.
#include "reporttypes/isotherm/tests/IsothermTestSupport.h"

#include "foundation/NMeta.h"

#include <cstring>

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Each test gets its own kind, built on an owner with subset id 338. The kind keeps its state
// between reads inside one test, so tests seed fields first and then look at which ones a read
// replaces, resets or leaves alone.
class CIsothermRecord : public ::testing::Test {
protected:
    CIsothermRecord() : owner(338, nullptr), kind(&owner) {}

    // The version is the first byte of the stream and the body follows it. Both are joined as a
    // std::string with an explicit length, so zero bytes in the binary body survive.
    bool Read(std::uint8_t version, const std::string& body) {
        std::istringstream in(std::string(1, static_cast<char>(version)) + body);
        return kind.ReadFromStream(in);
    }

    // Declared before the kind, which is constructed with its address; the owner is therefore
    // built first and destroyed last.
    TestObject owner;
    CIsothermReportType kind;
};

// Reset is not a full return to defaults: the area of 12.5 survives it while the six part flags go
// from 0 back to 1.
TEST_F(CIsothermRecord, DefaultsRoundTripAsVersionSevenKeepingAreaAndWeight) {
    EXPECT_EQ(kind.surfaceArea.Get(), 1.0);
    EXPECT_EQ(kind.molecularWeight.Get(), 28.01);
    kind.surfaceArea.Set(12.5);
    kind.partFlags = {0, 0, 0, 0, 0, 0};
    kind.Reset();
    EXPECT_EQ(kind.surfaceArea.Get(), 12.5);
    EXPECT_EQ(kind.partFlags, (std::array<std::int16_t, 6>{1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(kind.tabularOptions, (std::array<std::int16_t, 3>{1, 0, 0}));
    // The area that Reset kept has to go back to 1.0 by hand, or the written bytes would differ
    // from the 1.0 in the golden string.
    kind.surfaceArea.Set(1.0);

    std::ostringstream out;
    ASSERT_TRUE(kind.WriteToStream(out));
    // The stored layout of version 7, in order: version byte, five plots, tabular options, a
    // 16-bit word, area, branch flags, part flags, molecular weight and a last 16-bit word. Any
    // change of order or width fails here, where a plain write and read back would still agree.
    const std::string golden = std::string(1, '\x07') + IsoBytes()
                                                            .DefaultPlot()
                                                            .DefaultPlot()
                                                            .DefaultPlot()
                                                            .DefaultPlot()
                                                            .DefaultPlot()
                                                            .Flags({1, 0, 0})
                                                            .Put<std::int16_t>(0)
                                                            .Put(1.0)
                                                            .Flags({1, 1})
                                                            .Flags({1, 1, 1, 1, 1, 1})
                                                            .Put(28.01)
                                                            .Put<std::int16_t>(0)
                                                            .Str();
    EXPECT_EQ(out.str(), golden);
    // Spoiled on purpose, so that the 28.01 expected below can only come from the bytes.
    kind.molecularWeight.Set(1.0);
    std::istringstream in(golden);
    ASSERT_TRUE(kind.ReadFromStream(in));
    EXPECT_EQ(kind.molecularWeight.Get(), 28.01);
    EXPECT_EQ(kind.readOldVersion, 0);
}

// A version 1 record holds one plot and a scale word. The linear plot takes the stored limits in
// every case; the logarithmic plot takes them only with scale 0 and linear flag 1. That case also
// turns on part 2 in place of part 1, and linear flag 0 leaves both parts off.
TEST_F(CIsothermRecord, VersionOneWithScaleWordZeroBecomesTheLogPlot) {
    const struct {
        std::int16_t scale, linearFlag;
        std::array<std::int16_t, 6> parts;
        double logMaxY;
    } cases[] = {{0, 1, {1, 0, 1, 0, 0, 9}, 500.0}, {1, 1, {1, 1, 0, 0, 0, 9}, 1000.0}, {0, 0, {1, 0, 0, 0, 0, 9}, 1000.0}};
    // One kind serves all three cases, so the 1000 expected after the first case's 500 also shows
    // that a read does not leave the previous logarithmic limits behind.
    for (const auto& c : cases) {
        // A marker value: the version 1 record has no sixth part flag, and the 9 must come through
        // the read unchanged.
        kind.partFlags[5] = 9;
        const std::string body = IsoBytes()
                                     .LegacyRecord()
                                     .Put(c.scale)
                                     .Plot({0, 1, 0, 0, 1}, 0.1, 2, 0.9, 500)
                                     .Flags({1, 0})
                                     .Flags({1, c.linearFlag})
                                     .Str();
        ASSERT_TRUE(Read(1, body)) << c.scale;
        EXPECT_EQ(kind.partFlags, c.parts) << c.scale << " " << c.linearFlag;
        EXPECT_EQ(kind.logPlot.Maximum().Y(), c.logMaxY);
        EXPECT_EQ(kind.linearPlot.Maximum().Y(), 500.0);
        EXPECT_EQ(kind.branchFlags, (std::array<std::int16_t, 2>{1, 0}));
        EXPECT_EQ(kind.readOldVersion, 1);
    }
}

// The first stored plot goes to the linear plot and the second to the logarithmic one, whose
// maximum becomes 20. Only three part flags are stored (six bytes), and parts 3 and 4 come out as
// 0.
TEST_F(CIsothermRecord, VersionTwoReadsTwoPlotsAndSixBytesOfParts) {
    // Neither field is in a version 2 record, yet they are treated differently: the tabular
    // options return to {1, 0, 0}, while the area keeps its 7.0.
    kind.tabularOptions = {0, 1, 1};
    kind.surfaceArea.Set(7.0);
    const std::string body = IsoBytes()
                                 .LegacyRecord()
                                 .Plot({1, 0, 1, 1, 0}, 0, 0, 1, 10)
                                 .Plot({0, 1, 1, 1, 1}, 0, 0, 1, 20)
                                 .Flags({0, 1})
                                 .Flags({1, 1, 0})
                                 .Str();
    ASSERT_TRUE(Read(2, body));
    EXPECT_EQ(kind.partFlags[0], 1);
    EXPECT_EQ(kind.partFlags[2], 0);
    EXPECT_EQ(kind.partFlags[3], 0);
    EXPECT_EQ(kind.partFlags[4], 0);
    EXPECT_EQ(kind.tabularOptions, (std::array<std::int16_t, 3>{1, 0, 0}));
    EXPECT_EQ(kind.logPlot.Maximum().Y(), 20.0);
    EXPECT_EQ(kind.surfaceArea.Get(), 7.0);
    // One byte short: the record is refused and the settings reset.
    EXPECT_FALSE(Read(2, body.substr(0, body.size() - 1)));
    // The full record had stored {0, 1} here, so {1, 1} shows that the refused read reset the
    // settings and did not keep the earlier ones.
    EXPECT_EQ(kind.branchFlags, (std::array<std::int16_t, 2>{1, 1}));
}

// Versions 5 and 6 start with the old record, which must be skipped before the plots; version 7
// starts with the plots at once. Of the three, only version 5 is expected to set readOldVersion.
TEST_F(CIsothermRecord, VersionsFiveAndSixSkipTheOldRecordAndSetReadOldVersion) {
    for (std::uint8_t v : {5, 6, 7}) {
        IsoBytes bytes;
        if (v < 7) bytes.LegacyRecord();
        bytes.DefaultPlot().DefaultPlot().DefaultPlot().DefaultPlot().DefaultPlot();
        // These values differ from the defaults, for example 44.0 against 28.01, so a field that
        // was not read would show on the first pass.
        bytes.Flags({0, 0, 1}).Put<std::int16_t>(2).Put(3.5).Flags({1, 1}).Flags({1, 0, 0, 0, 0, 1});
        bytes.Put(44.0).Put<std::int16_t>(2);
        ASSERT_TRUE(Read(v, bytes.Str())) << int(v);
        EXPECT_EQ(kind.readOldVersion, v < 6 ? 1 : 0);
        EXPECT_EQ(kind.interPlotType, 2);
        EXPECT_EQ(kind.molecularWeight.Get(), 44.0);
        EXPECT_EQ(kind.volumeAdsMode, 2);
    }
    // Versions 1 to 7 are the accepted range; the bytes just outside it, 8 and 0, are refused.
    EXPECT_FALSE(Read(8, std::string(200, '\0')));
    EXPECT_FALSE(Read(0, std::string(200, '\0')));
}

// Three converters, each fed a zeroed block with a few bytes set at fixed offsets. The blocks are
// as short as the test allows, so the offsets used here are part of what is checked.
TEST_F(CIsothermRecord, ConvertersOfOlderRecords) {
    std::vector<std::uint8_t> gas(60, 0);
    gas[25] = 1;
    gas[26] = 1;
    gas[50] = 2;
    gas[51] = 1;
    const float range[4] = {0.0f, 0.0f, 5.0f, 250.0f};
    // Copied with memcpy because offset 34 is not a multiple of four, so the floats are not
    // aligned in the block. The last of them, 250, becomes the linear plot's Y maximum.
    std::memcpy(gas.data() + 34, range, sizeof range);
    kind.linearPlot.flags[ePlotOverlays] = 1;
    ASSERT_TRUE(kind.CreateOldConverter()->ConvertGasdatRecord(gas.data(), gas.size()));
    EXPECT_EQ(kind.branchFlags, (std::array<std::int16_t, 2>{1, 1}));
    EXPECT_EQ(kind.linearPlot.flags, (std::array<std::int16_t, 5>{0, 1, 1, 0, 0}));
    EXPECT_EQ(kind.linearPlot.Maximum().Y(), 250.0);
    EXPECT_EQ(kind.partFlags, (std::array<std::int16_t, 6>{1, 1, 0, 0, 0, 0}));

    // Kind 2: the range reaches both relative plots; a block too short converts nothing.
    std::vector<std::uint8_t> mixture(70, 0);
    mixture[36] = 1;
    mixture[47] = 0;
    mixture[64] = 2;
    const float mixtureRange[4] = {0.1f, 0.5f, 0.0f, 0.0f};
    // The four floats fill bytes 48 to 63, just before byte 64. The second one, 0.5, becomes the X
    // maximum, with automatic X scaling switched off.
    std::memcpy(mixture.data() + 48, mixtureRange, sizeof mixtureRange);
    // Held in a variable, unlike the other converters here, because the error text is read from
    // the same object after its failed call.
    auto converter = kind.CreateOldConverter();
    ASSERT_TRUE(converter->ConvertGasdatmRecord(mixture.data(), mixture.size()));
    EXPECT_EQ(kind.partFlags, (std::array<std::int16_t, 6>{1, 0, 1, 0, 0, 0}));
    EXPECT_EQ(kind.branchFlags, (std::array<std::int16_t, 2>{1, 0}));
    EXPECT_FLOAT_EQ(static_cast<float>(kind.logPlot.Maximum().X()), 0.5f);
    EXPECT_EQ(kind.logPlot.flags[ePlotAutoScaleX], 0);
    EXPECT_EQ(kind.linearPlot.flags[ePlotFlag1], 0);
    // Sixty bytes end before byte 64, which the full block sets, so the conversion fails and
    // leaves an error text.
    EXPECT_FALSE(converter->ConvertGasdatmRecord(mixture.data(), 60));
    EXPECT_FALSE(converter->GetErrorText().IsEmpty());

    // Kind 1: the linear plot from the 16-bit switch at 8464.
    std::vector<std::uint8_t> sample(8466, 0);
    sample[8464] = 1;
    // A mixed pattern to show which flags this converter writes: the first three become {1, 1, 0},
    // the last three keep their {1, 0, 1}.
    kind.partFlags = {0, 0, 1, 1, 0, 1};
    ASSERT_TRUE(kind.CreateOldConverter()->ConvertSampleRecord(sample.data(), sample.size()));
    EXPECT_EQ(kind.partFlags, (std::array<std::int16_t, 6>{1, 1, 0, 1, 0, 1}));
    // The switch takes bytes 8464 and 8465, so 8466 bytes are the least that hold it; 8465 would
    // cut the word in half.
    EXPECT_FALSE(kind.CreateOldConverter()->ConvertSampleRecord(sample.data(), 8465));
}

// Without BET only the tabular part and the two absolute plots are on. With it the two relative
// plots join them and the live graph turns relative; the pressure composition part stays off both
// times.
TEST_F(CIsothermRecord, ImportDefaultsFollowTheBETFlag) {
    kind.ApplyImportDefaults(false);
    EXPECT_EQ(kind.partFlags, (std::array<std::int16_t, 6>{1, 0, 0, 1, 1, 0}));
    EXPECT_EQ(kind.tabularOptions, (std::array<std::int16_t, 3>{0, 0, 0}));
    EXPECT_EQ(kind.interPlotType, CIsothermReportType::eInterAbsolute);
    kind.ApplyImportDefaults(true);
    EXPECT_EQ(kind.partFlags, (std::array<std::int16_t, 6>{1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(kind.interPlotType, CIsothermReportType::eInterRelative);
}

TEST_F(CIsothermRecord, MemberTreeAndLabels) {
    // The descriptor is registered before Describe is asked for the tree.
    RegisterIsothermReportTypeDescriptor();
    const NMeta::STypeValue tree = Describe(kind);
    std::string text;
    // The tree is flattened into one string, objects in square brackets and values in braces with
    // their children after bars, so that one comparison covers order, labels and literals.
    for (const auto& node : tree.Objects) text += "[" + node.Label.ToUtf8() + "]";
    for (const auto& node : tree.Values) {
        text += "{" + node.Label.ToUtf8();
        for (const auto& child : node.Values) text += "|" + child.Label.ToUtf8() + "=" + child.Literal.ToUtf8();
        text += "}";
    }
    EXPECT_EQ(text,
              "[Plot options (Plot, Isotherm)][Plot options (Plot, Logarithmic plot)]"
              "[Plot options (Plot, Linear plot, absolute)][Plot options (Plot, Logarithmic plot, absolute)]"
              "[Plot options (Plot, Pressure composition plot)]"
              "{Plot options (Tabular report)|Elapsed time (min), time of day=Yes|Elapsed time (min), elapsed=No"
              "|Composition=No}{Plot options (Quantity adsorbed)}{Quantity adsorbed per surface area}"
              "{Plot options (Plot)|adsorption=Yes|desorption=Yes}"
              "{Tube type (Isotherm)|Tabular report=Yes|Linear plot=Yes|Logarithmic plot=Yes|Linear plot, absolute=Yes"
              "|Logarithmic plot, absolute=Yes|Pressure composition plot=Yes}"
              "{Molecular weight (Analysis adsorptive)}{Tube type (Use report pressures)}");
    EXPECT_EQ(GetIsothermVolAdsLabel(1), u"Quantity adsorbed per surface area (BET surface area)");
    // The parts are numbered 0 to 5, so 6 is the first number without a label.
    EXPECT_EQ(GetIsothermPartLabel(6), u"(none)");
    EXPECT_EQ(GetIsothermInterPlotLabel(0), u"Po, relative");
}

} // namespace
