// The Langmuir kind's settings record in every stored version, the converters of older
// instruments' records, and its small answers.
#include "foundation/NMeta.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "reporttypes/surface/SurfaceReportTypes.h"
#include "reporttypes/surface/langmuir/COldLangmuirReportConverter.h"
#include "reporttypes/surface/tests/LangmuirTestSupport.h"
#include "resources/ids/LangmuirReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Lets the expected records embed the table in whatever form it writes itself. These tests
// therefore fix where the table stands in the record, not the layout inside it.
std::string LangmuirTableBytes(const CPressureTable& table) {
    std::ostringstream out;
    table.WriteToStream(out);
    return out.str();
}

// Column 3 holds the absolute pressures that the calculation's report points are given in; column
// 0 matters for tables stored without them.
std::vector<double> LangmuirTableColumn(const CPressureTable& table, std::uint32_t column) {
    std::vector<double> values;
    for (std::uint16_t r = 0; r < table.GetCount(); ++r) values.push_back(table.GetRow(r).GetPointValue(column));
    return values;
}

// Answers just what ReadFromStream answers. Bytes left over in the stream are not looked at, so a
// test that cares about the record's end must cut the record short.
bool LangmuirRead(CLangmuirReportType& kind, const std::string& bytes) {
    std::istringstream in(bytes);
    return kind.ReadFromStream(in);
}

// Ranges are given axis by axis, in the order the stored record has them, whereas CPlotData keeps
// a minimum and a maximum point. ExpectLangmuirPlot does the crossing over.
struct SPlotExpect {
    std::int16_t xAuto, yAuto, overlay;
    double xMin, xMax, yMin, yMax;
};

void ExpectLangmuirPlot(const CPlotData& plot, const SPlotExpect& e, const char* which) {
    EXPECT_EQ(plot.flags[ePlotAutoScaleX], e.xAuto) << which;
    EXPECT_EQ(plot.flags[ePlotAutoScaleY], e.yAuto) << which;
    EXPECT_EQ(plot.flags[ePlotOverlays], e.overlay) << which;
    EXPECT_EQ(plot.Minimum().X(), e.xMin) << which;
    EXPECT_EQ(plot.Maximum().X(), e.xMax) << which;
    EXPECT_EQ(plot.Minimum().Y(), e.yMin) << which;
    EXPECT_EQ(plot.Maximum().Y(), e.yMax) << which;
}

// Both axes scale automatically and overlays are off; the ranges 0 to 1 and 0 to 1000 are still
// stored and must come back.
constexpr SPlotExpect kDefaultPlot{1, 1, 0, 0.0, 1.0, 0.0, 1000.0};

// Serves for a new object, for one read from a default record and for one whose read was refused,
// so all three must end in the same state. The report pressures are the multiples of 38 from 38 to
// 228.
void ExpectLangmuirDefaults(const CLangmuirReportType& kind) {
    EXPECT_EQ(kind.m_ShowTable, 1);
    EXPECT_EQ(kind.m_ShowTransformPlot, 1);
    EXPECT_EQ(kind.m_ShowIsothermPlot, 0);
    ExpectLangmuirPlot(kind.m_TransformPlot, kDefaultPlot, "transform");
    ExpectLangmuirPlot(kind.m_IsothermPlot, kDefaultPlot, "isotherm");
    EXPECT_EQ(LangmuirTableColumn(kind.m_ReportPressures, 3), (std::vector<double>{38, 76, 114, 152, 190, 228}));
    EXPECT_EQ(kind.range.lowerLimit, 0.0);
    EXPECT_EQ(kind.range.upperLimit, 760.0);
    EXPECT_EQ(kind.range.mode, 0);
    EXPECT_EQ(kind.m_LangmuirFrom, 0.0);
    EXPECT_EQ(kind.m_LangmuirTo, 760.0);
}

// The body up to the report pressures in the version-4-and-later layout.
BETBytes LangmuirV4Head(const std::string& table) {
    BETBytes bytes;
    // Each Corner pair is the low and high end of one axis, not a point: 5 to 50 is the transform
    // plot's x range and 0.5 to 9.5 its y range, followed by the isotherm plot's two. The flags
    // differ from the defaults so that a skipped read shows.
    bytes.LegacyRecord()
        .Flags({0, 1, 1, 1, 0, 0, 0, 1, 1, 0})
        .Corner(5, 50)
        .Corner(0.5, 9.5)
        .Corner(10, 700)
        .Corner(1, 300)
        .Raw(table);
    return bytes;
}

TEST(LangmuirRecordTest, ResetObjectWritesTheVersion7Record) {
    TestObject owner(338, nullptr);
    CLangmuirReportType kind(&owner);
    ExpectLangmuirDefaults(kind);
    EXPECT_EQ(kind.m_ReportPressures.GetModeWord(), 1);
    // The record in order: version byte, ten flags, the two ranges of each plot, the report
    // pressures, the pressure range with its mode, the fit window as two doubles and a closing
    // 16-bit value. Changing this order or a width makes stored records unreadable unless the
    // version changes too.
    const std::string golden = BETBytes()
                                   .Put<std::uint8_t>(7)
                                   .Flags({1, 1, 0, 0, 1, 1, 1, 1, 0, 0})
                                   .Corner(0, 1)
                                   .Corner(0, 1000)
                                   .Corner(0, 1)
                                   .Corner(0, 1000)
                                   .Raw(LangmuirTableBytes(kind.m_ReportPressures))
                                   .Range(0, 760, 0)
                                   .Put(0.0)
                                   .Put(760.0)
                                   .Put<std::int16_t>(0)
                                   .Str();
    std::ostringstream out;
    ASSERT_TRUE(kind.WriteToStream(out));
    EXPECT_EQ(out.str(), golden);

    // Read back into an edited object: everything returns.
    CLangmuirReportType other(&owner);
    // The edits make sure that the defaults found afterwards came from the record and were not
    // simply left from construction.
    other.m_ShowIsothermPlot = 1;
    other.m_LangmuirTo = 5.0;
    other.m_ReportPressures.RemoveAll();
    // Reads the hand-built bytes rather than the written ones, so an error made alike in writing
    // and reading cannot cancel out.
    ASSERT_TRUE(LangmuirRead(other, golden));
    ExpectLangmuirDefaults(other);
}

// Settings that a version did not store take fixed values which are not those of a reset object:
// the range becomes 10 to 500 and the window 0 to 1000, where a reset gives 0 to 760 for both.
// Version 1 has no pressure table either and ends with the default pressures.
TEST(LangmuirRecordTest, OlderVersionsFromTheirLayouts) {
    TestObject owner(338, nullptr);
    CLangmuirReportType reference(&owner);
    const std::string table = LangmuirTableBytes(reference.m_ReportPressures);
    struct Case {
        int version;
        std::string body;
        bool plotsKept;
        double lower, upper, from, to;
        std::int16_t useReportPressures;
    };
    const Case cases[] = {
        // Versions 1 to 3: three plot flags, two switches and a dropped value, the transform
        // ranges; the plots come back reset, the range 10 to 500, the window 0 to 1000.
        {1, BETBytes().LegacyRecord().Flags({0, 0, 1, 0, 0, 7}).Corner(5, 50).Corner(1, 2).Str(), false, 10, 500, 0, 1000, 0},
        {3, BETBytes().LegacyRecord().Flags({0, 0, 1, 0, 0, 7}).Corner(5, 50).Corner(1, 2).Raw(table).Str(), false, 10,
         500, 0, 1000, 0},
        {4, LangmuirV4Head(table).Str(), true, 10, 500, 0, 1000, 0},
        // Version 5: the range's mode is forced to 0; the window is a second range record.
        {5, LangmuirV4Head(table).Range(2, 400, 1).Range(30, 300, 1).Put<std::int16_t>(1).Str(), true, 2, 400, 30, 300, 1},
        {6, LangmuirV4Head(table).Range(2, 400, 1).Put(25.0).Put(250.0).Put<std::int16_t>(1).Str(), true, 2, 400, 25, 250, 1},
    };
    for (const Case& c : cases) {
        CLangmuirReportType kind(&owner);
        // The version byte stands in front of the body and decides how the rest is read, so the
        // bodies above are built without it.
        const std::string bytes = BETBytes().Put<std::uint8_t>(static_cast<std::uint8_t>(c.version)).Raw(c.body).Str();
        ASSERT_TRUE(LangmuirRead(kind, bytes)) << c.version;
        if (c.plotsKept) {
            ExpectLangmuirPlot(kind.m_TransformPlot, {0, 1, 1, 5, 50, 0.5, 9.5}, "transform");
            ExpectLangmuirPlot(kind.m_IsothermPlot, {0, 0, 1, 10, 700, 1, 300}, "isotherm");
            // The default is 1, so a 0 shows that the switch was really read. The same holds in
            // the other branch, where the plots are reset but the switches are kept.
            EXPECT_EQ(kind.m_ShowTable, 0) << c.version;
            EXPECT_EQ(kind.m_ShowIsothermPlot, 1) << c.version;
        } else {
            ExpectLangmuirPlot(kind.m_TransformPlot, kDefaultPlot, "transform");
            ExpectLangmuirPlot(kind.m_IsothermPlot, kDefaultPlot, "isotherm");
            EXPECT_EQ(kind.m_ShowTable, 0) << c.version;
            EXPECT_EQ(kind.m_ShowIsothermPlot, 0) << c.version;
        }
        EXPECT_EQ(kind.range.lowerLimit, c.lower) << c.version;
        EXPECT_EQ(kind.range.upperLimit, c.upper) << c.version;
        // Versions 5 and 6 store a mode of 1 above, and it must still come back as 0.
        EXPECT_EQ(kind.range.mode, 0) << c.version;
        EXPECT_EQ(kind.m_LangmuirFrom, c.from) << c.version;
        EXPECT_EQ(kind.m_LangmuirTo, c.to) << c.version;
        EXPECT_EQ(kind.m_UseReportPressures, c.useReportPressures) << c.version;
        EXPECT_EQ(LangmuirTableColumn(kind.m_ReportPressures, 3), (std::vector<double>{38, 76, 114, 152, 190, 228}))
            << c.version;
    }
}

TEST(LangmuirRecordTest, ReportPressuresWithoutAbsoluteColumnTakeColumn0) {
    TestObject owner(338, nullptr);
    CReportListBase none;
    CPressureTable old(none);
    // Removes any rows the constructor put in, so that the stored table holds just the three added
    // below.
    old.RemoveAll();
    for (double p : {50.0, 100.0, 150.0}) {
        CPressureData row;
        // Column 3 is left unset, as in a table that never had absolute pressures. Reading must
        // then copy column 0 over unchanged: 50 stays 50, with no conversion.
        row.GetPointValue(0) = p;
        old.InsertRow(row, old.GetCount());
    }
    CLangmuirReportType kind(&owner);
    const std::string bytes = BETBytes()
                                  .Put<std::uint8_t>(6)
                                  .Raw(LangmuirV4Head(LangmuirTableBytes(old)).Str())
                                  .Range(0, 760, 0)
                                  .Put(0.0)
                                  .Put(760.0)
                                  .Put<std::int16_t>(0)
                                  .Str();
    ASSERT_TRUE(LangmuirRead(kind, bytes));
    EXPECT_EQ(LangmuirTableColumn(kind.m_ReportPressures, 3), (std::vector<double>{50, 100, 150}));
}

// Versions 0 and 8 lie just outside the readable 1 to 7. A refused or truncated record must leave
// a full set of defaults, never a mixture of values read so far and values from before.
TEST(LangmuirRecordTest, RefusedVersionsAndShortBodiesReset) {
    TestObject owner(338, nullptr);
    CLangmuirReportType reference(&owner);
    std::ostringstream out;
    reference.WriteToStream(out);
    const std::string whole = out.str();
    std::vector<std::string> records = {std::string(1, '\0') + whole.substr(1), std::string(1, '\x08') + whole.substr(1)};
    // The cuts fall in different sections: 1 leaves the version byte alone and 9 ends among the
    // flags. The window and the closing value take 8 + 8 + 2 = 18 bytes, so dropping 20 ends
    // inside the pressure range, and dropping 1 splits the last value.
    for (std::size_t cut : {std::size_t{1}, std::size_t{9}, std::size_t{40}, whole.size() - 20, whole.size() - 1})
        records.push_back(whole.substr(0, cut));
    for (const std::string& bytes : records) {
        CLangmuirReportType kind(&owner);
        // Changed beforehand so that a read which merely gives up, without resetting, would be
        // noticed.
        kind.m_ShowTable = 0;
        kind.m_LangmuirTo = 3.0;
        kind.range.mode = 1;
        EXPECT_FALSE(LangmuirRead(kind, bytes)) << bytes.size();
        ExpectLangmuirDefaults(kind);
    }
}

std::vector<std::uint8_t> LangmuirRecordBytes(std::size_t length) { return std::vector<std::uint8_t>(length, 0); }

// Copies the float's bytes as they lie in memory, at an offset that need not be aligned. There is
// no bounds check: offset + 4 must not exceed the record's length.
void PutLangmuirFloat(std::vector<std::uint8_t>& record, std::size_t offset, float value) {
    std::memcpy(record.data() + offset, &value, sizeof value);
}

TEST(LangmuirRecordTest, OldConvertersReadTheirOffsets) {
    TestObject owner(338, nullptr);
    {
        CLangmuirReportType kind(&owner);
        kind.m_ShowTable = 0;
        kind.m_TransformPlot.SetFlag(ePlotOverlays, true);
        kind.m_ShowIsothermPlot = 1;
        // Creating the converter already changes the kind, so the edits above have to come before
        // this line to show what it resets. The converter then writes into the same object, which
        // therefore has to outlive it.
        auto converter = kind.CreateOldConverter();
        // Construction already sets what old records never held.
        EXPECT_EQ(kind.m_ShowIsothermPlot, 0);
        ExpectLangmuirPlot(kind.m_IsothermPlot, {1, 1, 0, 0, 1000, 0, 1000}, "isotherm");
        EXPECT_EQ(kind.m_LangmuirTo, 1000.0);
        auto record = LangmuirRecordBytes(8470);
        // One value at 8468 switches on both the table and the transform plot. A record of 8469
        // bytes still contains this byte but is refused further down; 8470 is long enough.
        record[8468] = 1;
        EXPECT_TRUE(converter->ConvertSampleRecord(record.data(), record.size()));
        EXPECT_EQ(kind.m_ShowTable, 1);
        EXPECT_EQ(kind.m_ShowTransformPlot, 1);
        EXPECT_EQ(kind.m_TransformPlot.flags[ePlotOverlays], 0);
    }
    {
        CLangmuirReportType kind(&owner);
        auto converter = kind.CreateOldConverter();
        auto record = LangmuirRecordBytes(110);
        record[88] = 0;
        record[90] = 1;
        // A range of 0 to 0 stands for automatic scaling, so x comes back automatic. The y range 2
        // to 8 at offsets 100 and 104 is a real one and turns automatic scaling off.
        PutLangmuirFloat(record, 92, 0.0f);
        PutLangmuirFloat(record, 96, 0.0f);
        PutLangmuirFloat(record, 100, 2.0f);
        PutLangmuirFloat(record, 104, 8.0f);
        EXPECT_TRUE(converter->ConvertGasdatmRecord(record.data(), record.size()));
        EXPECT_EQ(kind.m_ShowTable, 0);
        EXPECT_EQ(kind.m_ShowTransformPlot, 1);
        EXPECT_EQ(kind.m_TransformPlot.flags[ePlotAutoScaleX], 1);
        EXPECT_EQ(kind.m_TransformPlot.flags[ePlotAutoScaleY], 0);
        EXPECT_EQ(kind.m_TransformPlot.Minimum().Y(), 2.0);
        EXPECT_EQ(kind.m_TransformPlot.Maximum().Y(), 8.0);
    }
    {
        CLangmuirReportType kind(&owner);
        kind.m_TransformPlot.SetFlag(ePlotOverlays, true);
        auto converter = kind.CreateOldConverter();
        auto record = LangmuirRecordBytes(88);
        // In this layout the two switches are neighbouring bytes, 70 for the table and 71 for the
        // plot, and the x range follows at 72 and 76. The bytes from 80 on stay 0, and the y axis
        // comes back automatic.
        record[70] = 1;
        record[71] = 0;
        PutLangmuirFloat(record, 72, 10.0f);
        PutLangmuirFloat(record, 76, 500.0f);
        EXPECT_TRUE(converter->ConvertGasdatRecord(record.data(), record.size()));
        EXPECT_EQ(kind.m_ShowTable, 1);
        EXPECT_EQ(kind.m_ShowTransformPlot, 0);
        EXPECT_EQ(kind.m_TransformPlot.flags[ePlotAutoScaleX], 0);
        EXPECT_EQ(kind.m_TransformPlot.flags[ePlotAutoScaleY], 1);
        EXPECT_EQ(kind.m_TransformPlot.Maximum().X(), 500.0);
        EXPECT_EQ(kind.m_TransformPlot.flags[ePlotOverlays], 0);
    }
    // A record shorter than an offset: the text of 16101 and nothing converted.
    struct Short {
        std::size_t length;
        int kind;
    };
    // The lengths end at different places: 90 stops just before the plot switch at 90, and 100
    // just before the y range. In both, the table switch at 88 is present and must still not be
    // taken over.
    for (const Short& s : {Short{8469, 0}, Short{90, 1}, Short{100, 1}, Short{71, 2}, Short{80, 2}}) {
        CLangmuirReportType kind(&owner);
        kind.m_ShowTable = 0;
        kind.m_ShowTransformPlot = 0;
        auto converter = kind.CreateOldConverter();
        auto record = LangmuirRecordBytes(s.length);
        // Filled with ones so that a converter which stored the switches before noticing the short
        // length would turn them on, and the checks for 0 below would fail.
        std::fill(record.begin(), record.end(), 1);
        const bool ok = s.kind == 0   ? converter->ConvertSampleRecord(record.data(), record.size())
                        : s.kind == 1 ? converter->ConvertGasdatmRecord(record.data(), record.size())
                                      : converter->ConvertGasdatRecord(record.data(), record.size());
        EXPECT_FALSE(ok) << s.length;
        EXPECT_FALSE(converter->GetErrorText().IsEmpty()) << s.length;
        EXPECT_EQ(kind.m_ShowTable, 0) << s.length;
        EXPECT_EQ(kind.m_ShowTransformPlot, 0) << s.length;
    }
}

TEST(LangmuirRecordTest, IdentityAndSmallOperations) {
    TestObject owner(338, nullptr);
    CLangmuirReportType kind(&owner);
    EXPECT_EQ(kind.GetReportId(), 104);
    EXPECT_EQ(kind.GetSubsetId(), 312);
    EXPECT_EQ(kind.GetOptionsDialogId(), 5113);
    EXPECT_EQ(kind.GetClassName(), CStr(u"LangmuirReportType"));
    EXPECT_EQ(kind.GetReportName(), CStr(5099u));
    EXPECT_TRUE(kind.UsesPointSelection());
    EXPECT_TRUE(kind.HasValidation());
    EXPECT_EQ(kind.GetInteractiveCount(), 1);
    EXPECT_FALSE(kind.CreateOptionsEditor(nullptr));
    // The dialog opens; Cancel answers false.
    ui::test::ModalScript cancel([](const std::string& m) { ADD_FAILURE() << m; });
    cancel.AnswerDialog(ui::IDCANCEL);
    EXPECT_FALSE(kind.RunInteractiveDialog(nullptr, 0));
    // Confirms that the scripted answer was used up. Without this, a dialog that never opened
    // would also give false and pass.
    EXPECT_TRUE(cancel.Done());

    // Overlays count only for a plot that is shown.
    EXPECT_FALSE(kind.OverlaysSamples());
    // The isotherm plot is hidden by default, so this flag alone must not count.
    kind.m_IsothermPlot.SetFlag(ePlotOverlays, true);
    EXPECT_FALSE(kind.OverlaysSamples());
    kind.m_ShowIsothermPlot = 1;
    EXPECT_TRUE(kind.OverlaysSamples());

    const double pressures[] = {120.0, 340.0};
    // The last argument is an index into the pressures: index 1 gives 340, and both the range's
    // upper end and the window's end take it. Index 2 is past the two values, and both fall to 0
    // instead of reading beyond the array.
    kind.SetPressureLimitsFromImport(pressures, 2, 1);
    EXPECT_EQ(kind.range.upperLimit, 340.0);
    EXPECT_EQ(kind.range.mode, 0);
    EXPECT_EQ(kind.m_LangmuirTo, 340.0);
    kind.SetPressureLimitsFromImport(pressures, 2, 2);
    EXPECT_EQ(kind.range.upperLimit, 0.0);
    EXPECT_EQ(kind.m_LangmuirTo, 0.0);

    // The unique_ptr takes over the raw pointer from Clone. Just the copy's type is checked here,
    // not its settings.
    std::unique_ptr<CReportTypeBase> copy(kind.Clone(&owner));
    ASSERT_NE(dynamic_cast<CLangmuirReportType*>(copy.get()), nullptr);
}

// Walks the description depth first through both values and nested objects, so a setting is found
// at whatever depth it stands.
void LangmuirCollectLabels(const NMeta::STypeValue& node, std::vector<CStr>& labels) {
    labels.push_back(node.Label);
    for (const auto& v : node.Values) LangmuirCollectLabels(v, labels);
    for (const auto& o : node.Objects) LangmuirCollectLabels(o, labels);
}

TEST(LangmuirRecordTest, MemberTableListsTheSettings) {
    RegisterSurfaceReportTypes();
    const SMemberEntry& entry = FindTypeDescriptor(typeid(CLangmuirReportType));
    // Asserted before the call, since invoking an empty Label would end the test run rather than
    // report a failure.
    ASSERT_TRUE(entry.Label);
    EXPECT_EQ(entry.Label(), CStr(3404u));
    TestObject owner(338, nullptr);
    CLangmuirReportType kind(&owner);
    std::vector<CStr> labels;
    LangmuirCollectLabels(Describe(kind), labels);
    // Looks for the exact text anywhere in the list, so the order of the settings and further
    // labels do not matter.
    auto has = [&labels](const CStr& label) { return std::find(labels.begin(), labels.end(), label) != labels.end(); };
    EXPECT_TRUE(has(CStr(3569u) + u" (" + CStr(3568u) + u")"));  // the transform plot
    EXPECT_TRUE(has(CStr(3567u)));                               // the table switch
    EXPECT_TRUE(has(CStr(3576u) + u" (" + CStr(3466u) + u")"));  // the report pressures
    EXPECT_TRUE(has(CStr(8769u) + u" (" + CStr(3549u) + u")"));  // the fit window's start
    EXPECT_TRUE(has(CStr(8769u) + u" (" + CStr(3550u) + u")"));  // and its end
}

} // namespace
