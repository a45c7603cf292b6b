// The Dubinin settings on a stream: the version 5 body of the defaults, the older versions with
// both forms of the obsolete header, refused versions, the converter of older instruments'
// records, the fit-range checks, the pressure mapping and the program-wide summary words.
#include "reporttypes/micropore/dubinin/COldDubininReportConverter.h"
#include "foundation/NMeta.h"
#include "reporttypes/mesopore/MesoporeReportTypes.h"
#include "reporttypes/micropore/MicroporeReportTypes.h"
#include "reporttypes/micropore/tests/DubininTestSupport.h"
#include "reporttypes/surface/SurfaceReportTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Byte records, hand-built field by field, go into a Dubinin kind, and the tests compare the
// settings that come out or the bytes the kind writes back. Comparing two written records checks
// every stored field at once, so several tests keep the bytes of an untouched kind as their
// yardstick. Records of older instruments are fixed-offset byte arrays and take another path,
// through the converter, into the same settings. The summary words are shared by the whole
// program, so tests that check them hold a DubininSummaryWords object that clears them before and
// after. The member table test must register the type descriptors before it describes a kind.
BJHBytes& DubininDefaultAds(BJHBytes& bytes) {
    return bytes.AdsEntries({{u"N2", 0.33, 0.0}, {u"Ar", 0.267, 0.0}, {u"CO2", 0.461, 0.0}});
}

TEST(DubininRecordTest, DefaultsWriteTheVersionFiveBody) {
    DubininSummaryWords words;
    DubininSample sample;
    CDubininReportType& kind = *sample.dubinin;
    BJHBytes expected;
    // The version byte comes first, then three method flags, four report flags and the exponent
    // 2.0.
    expected.Put<std::uint8_t>(5).U16({1, 0, 1}).U16({1, 0, 0, 0}).Put(2.0);
    // Each plot record carries its own version byte in front: 1 for the pore plot here, 2 for the
    // isotherm plot after it.
    DubininPlotBody(expected.Put<std::uint8_t>(1));
    DubininPlotBody(expected.Put<std::uint8_t>(2));
    // The Radushkevich range comes before the Astakhov range. The 16-bit word after them has no
    // setting checked against it, but it must be present or the columns would be read two bytes
    // early.
    expected.Put(0.0001).Put(0.05).Put(0.0001).Put(0.05).Put<std::uint16_t>(0).Columns({2, 1, 3, 4, 5, 6});
    DubininDefaultAds(expected).Range(0.0, 1.0, 1);
    EXPECT_EQ(WriteKind(kind), expected.Str());

    kind.m_reportFlags[DUB_REPORT_SUMMARY] = 1;
    kind.m_radRange = {0.001, 0.2};
    kind.m_astRange = {0.002, 0.1};
    kind.m_exponent[0] = 3.25;
    const std::string written = WriteKind(kind);
    // The second kind starts from defaults, so its bytes can match only if the changed flag,
    // ranges and exponent were all carried by the record.
    DubininSample other;
    ASSERT_TRUE(ReadKind(*other.dubinin, written));
    EXPECT_EQ(WriteKind(*other.dubinin), written);
    // One summary flag in the settings stands for two entries among the program-wide words, and
    // both must be on.
    EXPECT_EQ(LegacySummaryFlags::GetSummaryOption(CDubininReportType::kSummaryEntryFirst), 1);
    EXPECT_EQ(LegacySummaryFlags::GetSummaryOption(CDubininReportType::kSummaryEntrySecond), 1);
}

TEST(DubininRecordTest, OlderVersionsReadTheirLayout) {
    DubininSummaryWords words;
    struct Case {
        std::uint8_t version;
        bool taggedHeader;
        std::uint8_t isoVersion;  // 0: none (version 1)
        std::array<double, 2> rad, ast;
        bool rangeRead;
    };
    // 7 and 8 match no stored or default range, so finding them afterwards proves that a version 1
    // record leaves the ranges alone.
    const std::array<double, 2> before{7.0, 8.0};
    // The expected ranges follow the layout. Version 1 has none. Version 2 takes 0.001 to 0.04
    // from behind an isotherm plot of version 1, but gets 0.0001 to 0.05 when that plot is of
    // version 2 and carries no range. Version 3 stores one pair, 0.002 to 0.03, which serves both
    // methods, and version 4 adds 0.003 to 0.02 for Astakhov alone.
    const Case cases[] = {
        {1, false, 0, before, before, false},
        {1, true, 0, before, before, false},
        {2, false, 1, {0.001, 0.04}, {0.001, 0.04}, false},
        {2, true, 2, {0.0001, 0.05}, {0.0001, 0.05}, false},
        {3, false, 2, {0.002, 0.03}, {0.002, 0.03}, true},
        {4, true, 2, {0.002, 0.03}, {0.003, 0.02}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << int(c.version) << (c.taggedHeader ? " tagged" : " narrow"));
        BJHBytes bytes;
        bytes.Put(c.version);
        // Nothing from either header form is checked directly. A reader that skipped the wrong
        // number of bytes would fail on the flags and the exponent that follow.
        if (c.taggedHeader)
            bytes.Text(u"Dubinin").Text(u"").Raw(std::string(8, '\x5a'));
        else
            bytes.LegacyRecord();
        bytes.U16({0, 1, 0}).U16({1, 1, 1, 1}).Put(3.5);
        // Version 1 has 16 more bytes before the pore plot. They are filled with 0x11 so that a
        // reader failing to skip them would take 0x11 as the plot's version.
        if (c.version == 1) bytes.Raw(std::string(16, '\x11'));
        DubininPlotBody(bytes.Put<std::uint8_t>(1), {0, 1, 0, 1, 1}, 5.0, 0.0, 20.0, 0.1);
        // The two doubles behind the plot are the fit range of this layout, and it goes to both
        // methods.
        if (c.isoVersion == 1) DubininPlotBody(bytes.Put<std::uint8_t>(1)).Put(0.001).Put(0.04);
        if (c.isoVersion == 2) DubininPlotBody(bytes.Put<std::uint8_t>(2));
        if (c.version >= 3) bytes.Put(0.002).Put(0.03);
        if (c.version >= 4) bytes.Put(0.003).Put(0.02);
        // 0xBEEF is a value no setting should show; the columns after it must still come out as 6,
        // 7, 1, 0, 0, 0.
        bytes.Put<std::uint16_t>(0xBEEF).Columns({6, 7, 1, 0, 0, 0}).AdsEntries({{u"CO2", 0.5, 0.0}});
        if (c.rangeRead) bytes.Range(0.1, 0.9, 1);

        DubininSample sample;
        CDubininReportType& kind = *sample.dubinin;
        // The kind is given values that differ from the defaults, so that a field the record lacks
        // shows whether it was kept or reset.
        kind.m_radRange = before;
        kind.m_astRange = before;
        kind.m_isoPlotData.SetFlag(ePlotOverlays, true);
        kind.range.Set(0.3, 0.4, 0);
        ASSERT_TRUE(ReadKind(kind, bytes.Str()));
        EXPECT_EQ(kind.m_methodFlags, (std::array<std::uint16_t, 3>{0, 1, 0}));
        EXPECT_EQ(kind.m_reportFlags, (std::array<std::uint16_t, 4>{1, 1, 1, 1}));
        EXPECT_EQ(kind.m_exponent[0], 3.5);
        EXPECT_FALSE(kind.m_porePlotData.Flag(ePlotFlag0));
        EXPECT_EQ(kind.m_porePlotData.Maximum().X(), 20.0);
        EXPECT_FALSE(kind.m_isoPlotData.Flag(ePlotOverlays));  // reset (v1) or read
        EXPECT_EQ(kind.m_radRange, c.rad);
        EXPECT_EQ(kind.m_astRange, c.ast);
        EXPECT_EQ(kind.m_columns.columns, (std::array<std::uint16_t, 6>{6, 7, 1, 0, 0, 0}));
        // The record says CO2 and the lookup says co2, so finding 0.5 also shows that names match
        // without regard to case.
        EXPECT_EQ(kind.m_adsParameters.FindByName(u"co2").GetValue(0), 0.5);
        // Before version 3 the record has no such limits, and the kind must fall back to 0 and 1
        // rather than keep the 0.3 and 0.4 set above.
        EXPECT_EQ(kind.range.GetLowerLimit(), c.rangeRead ? 0.1 : 0.0);
        EXPECT_EQ(kind.range.GetUpperLimit(), c.rangeRead ? 0.9 : 1.0);
        EXPECT_EQ(LegacySummaryFlags::GetSummaryOption(CDubininReportType::kSummaryEntryFirst), 1);
        // Without clearing here, the word set by one pass would satisfy the check of the next.
        DubininSummaryWords::Clear();
    }
}

TEST(DubininRecordTest, RefusedAndShortRecordsResetTheSettings) {
    DubininSample sample;
    CDubininReportType& kind = *sample.dubinin;
    const std::string good = WriteKind(kind);
    // The four inputs are version 0, version 6 (one above the current 5), a valid record cut short
    // by three bytes, and version 1 followed by zeros instead of a proper body.
    for (const std::string& bytes : {std::string(1, '\0') + good.substr(1), std::string(1, '\6') + good.substr(1),
                                     good.substr(0, good.size() - 3), std::string(1, '\1') + std::string(100, '\0')}) {
        // The settings are changed before each attempt, otherwise an untouched kind would pass for
        // one that was reset.
        kind.m_methodFlags = {0, 1, 0};
        kind.m_columns.columns.fill(7);
        EXPECT_FALSE(ReadKind(kind, bytes));
        // A failed read must leave the full defaults, not the old settings and not the part read
        // before the failure.
        EXPECT_EQ(WriteKind(kind), good);
    }
}

// A damaged record's coefficient or exponent that is not a number: the coefficient reads as
// not entered (the run then says so), the exponent as its default; the rest stays as stored.
TEST(DubininRecordTest, NonFiniteStoredCoefficientsAreReset) {
    DubininSample sample;
    CDubininReportType& stored = *sample.dubinin;
    // N2 gets a bad first value and Ar a bad second one, to show that the two numbers of an entry
    // are reset separately.
    stored.m_adsParameters.SetEntry(CStr(u"N2"), std::nan(""), 0.0);
    stored.m_adsParameters.SetEntry(CStr(u"Ar"), 0.267, std::numeric_limits<double>::infinity());
    stored.m_exponent[DUB_DOUBLE_EXPONENT] = std::numeric_limits<double>::infinity();
    stored.m_radRange = {0.001, 0.2};
    const std::string bytes = WriteKind(stored);
    DubininSample other;
    CDubininReportType& kind = *other.dubinin;
    ASSERT_TRUE(ReadKind(kind, bytes));
    // The result is 0, not the default 0.33, since a silently restored default would hide the
    // damage.
    EXPECT_EQ(kind.m_adsParameters.FindByName(CStr(u"N2")).m_value, 0.0);
    EXPECT_EQ(kind.m_adsParameters.FindByName(CStr(u"Ar")).m_value, 0.267);
    EXPECT_EQ(kind.m_adsParameters.FindByName(CStr(u"Ar")).m_value2, 0.0);
    EXPECT_EQ(kind.m_adsParameters.FindByName(CStr(u"CO2")).m_value, 0.461);
    EXPECT_EQ(kind.m_exponent[DUB_DOUBLE_EXPONENT], 2.0);
    // The range and the CO2 entry come through unchanged, so one bad number does not cause the
    // whole record to be dropped.
    EXPECT_EQ(kind.m_radRange[1], 0.2);
}

// An old record of `length` bytes: summary, reciprocal coefficient, methods, exponent search,
// exponent, tabular switch, columns, transformed plots, then the pore plot record.
std::vector<std::uint8_t> DubininOldRecord(std::uint8_t method, float reciprocal, std::size_t length = 289) {
    // The length must be at least 288, because the last assignment below writes byte 287.
    std::vector<std::uint8_t> record(length, 0);
    // Floats go in byte by byte, lowest byte first, so the record is the same on any host, and
    // offsets such as 275 need no alignment.
    auto putFloat = [&](std::size_t offset, float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    };
    record[43] = 1;
    putFloat(232, reciprocal);
    record[236] = method;
    record[237] = 0xFF;
    putFloat(238, 2.2f);
    record[242] = 0;
    const std::uint8_t columns[6] = {1, 2, 5, 7, 0, 3};
    std::memcpy(&record[243], columns, 6);
    record[249] = 1;
    record[269] = 1;
    putFloat(271, 4.0f);
    putFloat(275, 40.0f);
    record[287] = 2;  // the first series only
    return record;
}

TEST(DubininRecordTest, OldRecordsConvert) {
    struct Case {
        std::uint8_t method;
        std::uint16_t astakhov, radushkevich;
    };
    // Method 0 selects Astakhov, 1 Radushkevich and 2 both; the unknown value 5 selects neither
    // and is still accepted.
    for (const Case& c : {Case{0, 1, 0}, Case{1, 0, 1}, Case{2, 1, 1}, Case{5, 0, 0}}) {
        DubininSample sample;
        CDubininReportType& kind = *sample.dubinin;
        kind.m_radRange = {0.01, 0.02};
        const auto record = DubininOldRecord(c.method, 0.5f);
        COldDubininReportConverter converter(kind);
        ASSERT_TRUE(converter.Convert(record.data(), record.size(), u"n2"));
        EXPECT_EQ(kind.m_methodFlags[DUB_FLAG_ASTAKHOV], c.astakhov);
        EXPECT_EQ(kind.m_methodFlags[DUB_FLAG_RADUSHKEVICH], c.radushkevich);
        EXPECT_EQ(kind.m_methodFlags[DUB_FLAG_FIT_EXPONENT], 0xFFFF);  // signed byte widened
        // 2.2f widened to double is not the double 2.2, so the expected value takes the same route
        // through float.
        EXPECT_EQ(kind.m_exponent[0], static_cast<double>(2.2f));
        EXPECT_EQ(kind.m_reportFlags, (std::array<std::uint16_t, 4>{0, 1, 1, 1}));
        EXPECT_EQ(kind.m_columns.columns, (std::array<std::uint16_t, 6>{1, 2, 5, 7, 0, 3}));
        // The record stores the reciprocal: 0.5 becomes 1 / 0.5 = 2.0. The gas was passed as n2,
        // yet the existing N2 entry receives it.
        EXPECT_EQ(kind.m_adsParameters.FindByName(u"N2").GetValue(0), 2.0);
        EXPECT_TRUE(kind.m_porePlotData.Flag(ePlotFlag0));
        EXPECT_FALSE(kind.m_porePlotData.Flag(ePlotFlag1));
        EXPECT_FALSE(kind.m_porePlotData.Flag(ePlotAutoScaleX));
        EXPECT_EQ(kind.m_porePlotData.Maximum().X(), 40.0);
        EXPECT_EQ(kind.m_radRange, (std::array<double, 2>{0.01, 0.02}));  // the record has no range
    }
    // The sample's own record goes to the gas of the sample that owns the kind.
    DubininSample sample;
    const auto record = DubininOldRecord(1, 0.25f);
    // No gas name is passed here; the reciprocal 0.25 must end up as 4.0 under N2.
    ASSERT_TRUE(sample.dubinin->CreateOldConverter()->ConvertSampleRecord(record.data(), record.size()));
    EXPECT_EQ(sample.dubinin->m_adsParameters.FindByName(u"N2").GetValue(0), 4.0);
    // The same bytes are refused as a gasdat record, although they convert as a sample record.
    EXPECT_FALSE(sample.dubinin->CreateOldConverter()->ConvertGasdatRecord(record.data(), record.size()));
}

TEST(DubininRecordTest, OldRecordsWithoutACoefficientOrTooShortChangeNothingTheyCannot) {
    // None of these has a usable inverse: 1 / 0 is infinite, 1 / infinity is 0, and NaN stays NaN.
    // The conversion still succeeds and N2 keeps its default 0.33.
    for (float reciprocal : {0.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        DubininSample sample;
        const auto record = DubininOldRecord(2, reciprocal);
        COldDubininReportConverter converter(*sample.dubinin);
        EXPECT_TRUE(converter.Convert(record.data(), record.size(), u"N2"));
        EXPECT_EQ(sample.dubinin->m_adsParameters.FindByName(u"N2").GetValue(0), 0.33);
        // Method 2 asks for both methods, so the remaining settings are taken over even without a
        // coefficient.
        EXPECT_EQ(sample.dubinin->m_methodFlags[DUB_FLAG_RADUSHKEVICH], 1);
    }
    DubininSample sample;
    const std::string before = WriteKind(*sample.dubinin);
    // 288 bytes is one short of the full 289.
    const auto shortRecord = DubininOldRecord(2, 0.5f, 288);
    COldDubininReportConverter converter(*sample.dubinin);
    EXPECT_FALSE(converter.Convert(shortRecord.data(), shortRecord.size(), u"N2"));
    EXPECT_FALSE(converter.GetErrorText().IsEmpty());
    EXPECT_FALSE(converter.Convert(nullptr, 0, u"N2"));
    // The length is checked before anything is stored, so a refused record leaves no
    // half-converted settings.
    EXPECT_EQ(WriteKind(*sample.dubinin), before);
}

TEST(DubininRecordTest, RangeChecksAndPressureMapping) {
    DubininSample sample;
    CDubininReportType& kind = *sample.dubinin;
    struct Case {
        std::array<double, 2> rad, ast;
        bool narrow;
    };
    // One narrow range is enough for the answer true. An upper limit 50 times the lower (0.05 over
    // 0.001) is too narrow, while 100 times (0.01 over 0.0001) is enough. With a lower limit of 0,
    // where no ratio exists, 0.05 counts as narrow and 200 does not.
    for (const Case& c : {Case{{0.0001, 0.05}, {0.0001, 0.05}, false}, Case{{0.001, 0.05}, {0.0001, 0.05}, true},
                          Case{{0.0001, 0.05}, {0.001, 0.05}, true}, Case{{0.0, 0.05}, {-1.0, 0.05}, true},
                          Case{{0.0, 200.0}, {0.0001, 0.01}, false}}) {
        kind.m_radRange = c.rad;
        kind.m_astRange = c.ast;
        EXPECT_EQ(kind.RangesTooNarrow(), c.narrow);
        GADList list;
        // Validate answers true when there is something to report, so it agrees with the narrow
        // flag, even for an empty list.
        EXPECT_EQ(kind.Validate(list), c.narrow);
    }
    // Index 1 is the Astakhov range and 0 the Radushkevich range; setting both before checking
    // shows that neither call touches the other's pair.
    kind.SetFitRange(1, 0.002, 0.2);
    kind.SetFitRange(0, 0.003, 0.3);
    EXPECT_EQ(kind.m_astRange, (std::array<double, 2>{0.002, 0.2}));
    EXPECT_EQ(kind.m_radRange, (std::array<double, 2>{0.003, 0.3}));

    // The abscissa is the squared decimal logarithm of the inverse relative pressure: log10(1 /
    // 0.01) = 2, squared 4. A pressure of 0 has no logarithm, so 1e-9 takes its place and gives 9
    // squared, 81.
    EXPECT_DOUBLE_EQ(kind.TransformedAbscissa(0.01, 0), 4.0);
    EXPECT_DOUBLE_EQ(kind.RelativePressureOfAbscissa(4.0, 0), 0.01);
    EXPECT_DOUBLE_EQ(kind.TransformedAbscissa(0.0, 0), 81.0);  // raised to 1e-9
    // Without results the Astakhov mapping squares too; a failed search's exponent 0 as well.
    EXPECT_DOUBLE_EQ(kind.TransformedAbscissa(0.01, 1), 4.0);
    kind.m_results[0] = std::make_unique<SDubininResults>(3);
    kind.m_results[0]->AstExponent = 0.0;
    EXPECT_DOUBLE_EQ(kind.TransformedAbscissa(0.01, 1), 4.0);
    EXPECT_DOUBLE_EQ(kind.RelativePressureOfAbscissa(4.0, 1), 0.01);
    // With a fitted exponent of 3 the same pressure gives 2 cubed, 8, and the inverse takes the
    // cube root of 8 to get back to 0.01.
    kind.m_results[0]->AstExponent = 3.0;
    EXPECT_DOUBLE_EQ(kind.TransformedAbscissa(0.01, 1), 8.0);
    EXPECT_DOUBLE_EQ(kind.RelativePressureOfAbscissa(8.0, 1), 0.01);
}

TEST(DubininRecordTest, SelectionSetsBothWordsAndTheKindAnswersItsIdentity) {
    DubininSummaryWords words;
    DubininSample sample;
    CDubininReportType& kind = *sample.dubinin;
    kind.MarkSelectedForSummary(true);
    EXPECT_EQ(LegacySummaryFlags::GetSelected(CDubininReportType::kSummaryEntryFirst), 1);
    EXPECT_EQ(LegacySummaryFlags::GetSelected(CDubininReportType::kSummaryEntrySecond), 1);
    kind.MarkSelectedForSummary(false);
    EXPECT_EQ(LegacySummaryFlags::GetSelected(CDubininReportType::kSummaryEntrySecond), 0);
    EXPECT_EQ(kind.GetClassName().Str(), u"DubininReportType");
    EXPECT_EQ(kind.GetSubsetId(), 319);
    EXPECT_EQ(kind.GetReportId(), 109);
    EXPECT_EQ(kind.GetOptionsDialogId(), 5165);
    EXPECT_EQ(kind.GetInteractiveCount(), 2);
    EXPECT_EQ(kind.GetInteractiveCaption(0).Str(), CStr(6195u).Str());
    EXPECT_EQ(kind.GetInteractiveCaption(1).Str(), CStr(6198u).Str());
    EXPECT_TRUE(kind.GetInteractiveCaption(2).IsEmpty());
    EXPECT_FALSE(kind.OverlaysSamples());
    // Samples are overlaid only while the pore plot is reported, its overlay flag is set and the
    // Astakhov method is on. The last is on by default, so clearing it below turns the answer back
    // to false.
    kind.m_reportFlags[DUB_REPORT_PORE_PLOT] = 1;
    kind.m_porePlotData.SetFlag(ePlotOverlays, true);
    EXPECT_TRUE(kind.OverlaysSamples());
    kind.m_methodFlags[DUB_FLAG_ASTAKHOV] = 0;
    EXPECT_FALSE(kind.OverlaysSamples());
    // Clone returns a base pointer that the caller owns; the cast checks that the copy is still a
    // Dubinin kind.
    std::unique_ptr<CReportTypeBase> copy(kind.Clone(&sample.options));
    EXPECT_NE(dynamic_cast<CDubininReportType*>(copy.get()), nullptr);

    std::vector<CStr> choices;
    kind.m_columns.GetColumnChoices(choices);
    ASSERT_EQ(choices.size(), 8u);
    EXPECT_EQ(choices[0].Str(), CStr(5635u).Str());
    EXPECT_NE(choices[5].Str().find(UT_InvRelativePressure().GetLabel().Str()), std::u16string::npos);
}

// Flattens the described tree into "label=value" strings, a node first, then its values and
// objects, so a test can search for a setting without knowing how deep it sits.
void DubininCollectLabels(const NMeta::STypeValue& node, std::vector<std::u16string>& labels) {
    labels.push_back(node.Label.Str() + u"=" + node.Literal.Str());
    for (const auto& v : node.Values) DubininCollectLabels(v, labels);
    for (const auto& o : node.Objects) DubininCollectLabels(o, labels);
}

TEST(DubininRecordTest, MemberTableListsTheSettings) {
    RegisterSurfaceReportTypes();
    RegisterPlotDataDescriptor();
    // The adsorptive-parameter block's member tables.
    RegisterMesoporeReportTypes();
    RegisterMicroporeReportTypes();
    const SMemberEntry& entry = FindTypeDescriptor(typeid(CDubininReportType));
    ASSERT_TRUE(entry.Label);
    EXPECT_EQ(entry.Label(), CStr(5626u));
    DubininSample sample;
    // The sixth column is set to code 7, the pore width, so that its label can be looked for as a
    // value, behind the equals sign.
    sample.dubinin->m_columns.columns[5] = 7;
    std::vector<std::u16string> labels;
    DubininCollectLabels(Describe(*sample.dubinin), labels);
    auto has = [&labels](const CStr& part) {
        return std::any_of(labels.begin(), labels.end(),
                           [&part](const std::u16string& label) { return label.find(part.Str()) != std::u16string::npos; });
    };
    EXPECT_TRUE(has(DUBFlagLabel(DUB_FLAG_FIT_EXPONENT)));
    EXPECT_TRUE(has(DUBReportLabel(DUB_REPORT_PORE_PLOT)));
    EXPECT_TRUE(has(CStr(3514u) + u" (" + CStr(3550u) + u", " + CStr(8789u) + u")"));
    EXPECT_TRUE(has(CStr(3569u) + u" (" + CStr(3580u) + u", " + CStr(3579u) + u")"));
    EXPECT_TRUE(has(CStr(u"=") + DUBColumnLabel(DUB_COL_PORE_WIDTH)));  // the sixth column's value
    EXPECT_TRUE(has(CStr(3468u)));
    EXPECT_TRUE(has(CStr(3566u) + u" (" + CStr(3514u) + u")"));
    // The eight column choices have codes 0 to 7; 8 lies just past them and must still yield a
    // text.
    EXPECT_EQ(DUBColumnLabel(8).Str(), CStr(3433u).Str());
}

} // namespace
