// The BET kind's settings record in every stored version, the converters of older
// instruments' records, and its small answers.
#include "foundation/NMeta.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "reporttypes/surface/SurfaceReportTypes.h"
#include "reporttypes/surface/bet/COldBETReportConverter.h"
#include "reporttypes/surface/tests/BETTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Lets the table write itself, so the expected records below check where the table stands in a
// record, not how its own bytes are laid out.
std::string BETTableBytes(const CPressureTable& table) {
    std::ostringstream out;
    table.WriteToStream(out);
    return out.str();
}

// Point value 1 of a row is the pressure; the tests that build rows write the same index.
std::vector<double> BETTablePressures(const CPressureTable& table) {
    std::vector<double> values;
    for (std::uint16_t r = 0; r < table.GetCount(); ++r) values.push_back(table.GetRow(r).GetPointValue(1));
    return values;
}

// Each call reads from the start of a fresh stream, so nothing is carried over from an earlier
// record.
bool BETRead(CBETReportType& kind, const std::string& bytes) {
    std::istringstream in(bytes);
    return kind.ReadFromStream(in);
}

// The one statement of the defaults, used after construction, after each refused record and for
// the prototype. The doubles are compared exactly: the pressures run from 0.05 in steps of 0.075,
// and a value that differs in its last bit would fail.
void ExpectBETDefaults(const CBETReportType& kind) {
    EXPECT_EQ(kind.m_GraphFlags, (std::array<std::int16_t, 6>{1, 1, 0, 0, 1, 1}));
    EXPECT_EQ(kind.m_PartSwitches, (std::array<std::int16_t, 4>{1, 1, 0, 1}));
    EXPECT_EQ(kind.m_ScaleCorners[1].Y(), 99.999999);
    EXPECT_EQ(kind.m_ScaleCorners[3].Y(), 9999.9999);
    EXPECT_EQ(BETTablePressures(kind.m_ReportPressures), (std::vector<double>{0.05, 0.125, 0.2, 0.275, 0.35}));
    EXPECT_EQ(kind.range.lowerLimit, 0.05);
    EXPECT_EQ(kind.range.upperLimit, 0.3);
    EXPECT_EQ(kind.m_BETFrom, 0.05);
    EXPECT_EQ(kind.m_BETTo, 0.3);
}

TEST(BETRecordTest, ResetObjectWritesTheVersion7Record) {
    TestObject owner(338, nullptr);
    CBETReportType kind(&owner);
    ExpectBETDefaults(kind);
    EXPECT_EQ(kind.m_ReportPressures.GetModeWord(), 0);
    // The record is spelled out field by field, so any change of order or width fails here.
    // Readers choose the layout by the first byte, and records already stored keep theirs, so a
    // new layout needs a new version number. The integer fields name their type because a bare 0
    // would be put as an int, with a different width.
    const std::string golden = BETBytes()
                                   .Put<std::uint8_t>(7)
                                   .Flags({1, 1, 0, 0, 1, 1})
                                   .Flags({1, 1, 0, 1})
                                   .Corner(0, 0)
                                   .Corner(1, 99.999999)
                                   .Corner(0, 0)
                                   .Corner(1, 9999.9999)
                                   .Raw(BETTableBytes(kind.m_ReportPressures))
                                   .Range(0.05, 0.3, 1)
                                   .Put(0.05)
                                   .Put(0.3)
                                   .Put<std::int16_t>(0)
                                   .Str();
    std::ostringstream out;
    ASSERT_TRUE(kind.WriteToStream(out));
    EXPECT_EQ(out.str(), golden);

    // And it reads back whole, the switch included.
    CBETReportType copy(&owner);
    // Both values differ from the defaults a new object starts with, so they can only reach the
    // copy through the record.
    kind.m_UseReportPressures = 1;
    kind.m_BETFrom = 0.1;
    std::ostringstream changed;
    kind.WriteToStream(changed);
    ASSERT_TRUE(BETRead(copy, changed.str()));
    // The switch is the last field, so a right value here also shows that everything before it was
    // read with the right length.
    EXPECT_EQ(copy.m_UseReportPressures, 1);
    EXPECT_EQ(copy.m_BETFrom, 0.1);
    // This value is static and belongs to the class, not to one object. The version 6 case below
    // expects 0 after its record is read.
    EXPECT_EQ(CBETReportType::GetSummaryValue(), 1);
}

TEST(BETRecordTest, OlderVersionsFillWhatTheyDoNotHold) {
    TestObject owner(338, nullptr);
    CBETReportType source(&owner);
    // Three pressures replace the five default ones, so a table taken from a record can be told
    // from one left untouched.
    source.m_ReportPressures.RemoveAll();
    for (double p : {0.1, 0.2, 0.3}) {
        CPressureData row;
        row.GetPointValue(1) = p;
        // Inserting at the current count appends, which keeps the pressures in ascending order.
        source.m_ReportPressures.InsertRow(row, source.m_ReportPressures.GetCount());
    }
    const std::string table = BETTableBytes(source.m_ReportPressures);

    // Version 3: three graph flags and three switches, two corners, the table, nothing more.
    {
        CBETReportType kind(&owner);
        // The switch and the range are set away from their defaults first, to show what reading
        // does with fields this version lacks: the switch stays as it was, the range is replaced.
        kind.m_UseReportPressures = 1;
        kind.range.Set(0.2, 0.4, 1);
        const std::string v3 = BETBytes()
                                   .Put<std::uint8_t>(3)
                                   .LegacyRecord()
                                   .Flags({0, 0, 1})
                                   .Flags({1, 0, 1})
                                   .Corner(0.1, 2)
                                   .Corner(0.5, 30)
                                   .Raw(table)
                                   .Str();
        ASSERT_TRUE(BETRead(kind, v3));
        // The three stored flags fill the first three places and the rest take the defaults 0, 1,
        // 1.
        EXPECT_EQ(kind.m_GraphFlags, (std::array<std::int16_t, 6>{0, 0, 1, 0, 1, 1}));
        // The three stored switches don't map straight across. 1, 0, 1 becomes 1, 0, 0, 1: the
        // third goes to the last place, and the isotherm plot at index 2, which the record doesn't
        // know, is turned off.
        EXPECT_EQ(kind.m_PartSwitches, (std::array<std::int16_t, 4>{1, 0, 0, 1}));
        EXPECT_EQ(kind.m_ScaleCorners[1].X(), 0.5);
        EXPECT_EQ(kind.m_ScaleCorners[2].X(), 0.0);
        EXPECT_EQ(kind.m_ScaleCorners[3].X(), 1.0);
        EXPECT_EQ(kind.m_ScaleCorners[3].Y(), 9999.9999);
        EXPECT_EQ(BETTablePressures(kind.m_ReportPressures), (std::vector<double>{0.1, 0.2, 0.3}));
        // The expected range is that of a newly made CPressureRange, not the 0.05 to 0.3 which the
        // report kind sets for itself.
        CPressureRange defaults;
        EXPECT_EQ(kind.range.lowerLimit, defaults.lowerLimit);
        EXPECT_EQ(kind.range.upperLimit, defaults.upperLimit);
        // The fit window opens to the whole span from 0 to 1 instead of the default 0.05 to 0.3,
        // so a record that never held a window isn't narrowed by one.
        EXPECT_EQ(kind.m_BETFrom, 0.0);
        EXPECT_EQ(kind.m_BETTo, 1.0);
        EXPECT_EQ(kind.m_UseReportPressures, 1);
    }
    // Version 1 has no table: the rows stay as they were.
    {
        CBETReportType kind(&owner);
        const std::string v1 =
            BETBytes().Put<std::uint8_t>(1).LegacyRecord().Flags({1, 1, 0}).Flags({0, 1, 0}).Corner(0, 0).Corner(1, 5).Str();
        ASSERT_TRUE(BETRead(kind, v1));
        EXPECT_EQ(BETTablePressures(kind.m_ReportPressures), (std::vector<double>{0.05, 0.125, 0.2, 0.275, 0.35}));
        EXPECT_EQ(kind.m_PartSwitches[0], 0);
    }
    // Version 5: the fit window is the second range record; the switch follows it.
    {
        CBETReportType kind(&owner);
        // This version already stores all six flags, four switches and four corners, so nothing
        // here is moved or filled in.
        const std::string v5 = BETBytes()
                                   .Put<std::uint8_t>(5)
                                   .LegacyRecord()
                                   .Flags({1, 1, 0, 1, 0, 1})
                                   .Flags({1, 1, 1, 0})
                                   .Corner(0, 0)
                                   .Corner(1, 5)
                                   .Corner(0, 0)
                                   .Corner(1, 500)
                                   .Raw(table)
                                   .Range(0.01, 0.5, 1)
                                   .Range(0.07, 0.25, 1)
                                   .Put<std::int16_t>(1)
                                   .Str();
        ASSERT_TRUE(BETRead(kind, v5));
        EXPECT_EQ(kind.m_GraphFlags[3], 1);
        EXPECT_EQ(kind.m_ScaleCorners[3].Y(), 500.0);
        EXPECT_EQ(kind.range.upperLimit, 0.5);
        // The first range record goes to the range and the second to the two fit limits; swapping
        // them would give 0.01 and 0.5 here.
        EXPECT_EQ(kind.m_BETFrom, 0.07);
        EXPECT_EQ(kind.m_BETTo, 0.25);
        EXPECT_EQ(kind.m_UseReportPressures, 1);
    }
    // Version 6: two doubles, after the legacy record.
    {
        CBETReportType kind(&owner);
        // The fields and their order are those of version 7, except for the legacy record after
        // the version byte. Reading this with the version 7 layout would take legacy bytes for
        // flags.
        const std::string v6 = BETBytes()
                                   .Put<std::uint8_t>(6)
                                   .LegacyRecord()
                                   .Flags({1, 1, 0, 0, 1, 1})
                                   .Flags({1, 1, 0, 0})
                                   .Corner(0, 0)
                                   .Corner(1, 5)
                                   .Corner(0, 0)
                                   .Corner(1, 500)
                                   .Raw(table)
                                   .Range(0.01, 0.5, 1)
                                   .Put(0.08)
                                   .Put(0.28)
                                   .Put<std::int16_t>(0)
                                   .Str();
        ASSERT_TRUE(BETRead(kind, v6));
        EXPECT_EQ(kind.m_BETFrom, 0.08);
        EXPECT_EQ(kind.m_BETTo, 0.28);
        EXPECT_EQ(CBETReportType::GetSummaryValue(), 0);
    }
}

TEST(BETRecordTest, RefusedOrShortRecordsReset) {
    TestObject owner(338, nullptr);
    CBETReportType kind(&owner);
    std::ostringstream whole;
    kind.WriteToStream(whole);
    const std::string v7 = whole.str();
    // Each case fails at a different depth. The record short by one byte breaks off inside the
    // final switch, when every other field has been read, so the reset has to undo a nearly
    // complete read. The zero byte is made with a count and a character because a literal would
    // end at it.
    const std::string cases[] = {
        std::string(1, '\0') + v7.substr(1),  // version 0
        std::string(1, '\x08') + v7.substr(1),  // newer
        v7.substr(0, 10),
        v7.substr(0, v7.size() - 1),
        BETBytes().Put<std::uint8_t>(3).Raw(std::string(100, '\0')).Str(),  // legacy record cut short
    };
    for (const std::string& bytes : cases) {
        // The fields are spoiled before each read, so the defaults found afterwards must come from
        // the failed read itself. The table is emptied too, which means that its rows have to be
        // put back, not just left alone.
        kind.m_PartSwitches = {0, 0, 0, 0};
        kind.m_BETFrom = 0.2;
        kind.m_ReportPressures.RemoveAll();
        EXPECT_FALSE(BETRead(kind, bytes)) << bytes.size();
        ExpectBETDefaults(kind);
    }
}

// Builds a zeroed record with three switch bytes and four floats at the given offsets. The size
// must reach at least limits + 16, as nothing here checks it.
std::vector<std::uint8_t> BETGasRecord(std::size_t size, std::size_t table, std::size_t plot, std::size_t summary,
                                       std::size_t limits, const float (&values)[4]) {
    std::vector<std::uint8_t> record(size, 0);
    record[table] = 1;
    record[plot] = 0;
    record[summary] = 1;
    // The offsets 70 and 54 are not multiples of four, so the floats are copied as bytes, not
    // stored through a float pointer. The array is passed by reference, so sizeof gives 16 and not
    // the size of a pointer.
    std::memcpy(record.data() + limits, values, sizeof values);
    return record;
}

TEST(BETRecordTest, ConvertersOfOlderInstruments) {
    TestObject owner(338, nullptr);
    // The two layouts hold the same fields at different offsets. The four limits come last, so a
    // record ends at limits + 16: 86 bytes for the first layout and 70 for the second.
    struct Case {
        bool gasdatm;
        std::size_t table, plot, summary, limits;
    } const cases[] = {{true, 66, 68, 43, 70}, {false, 52, 53, 33, 54}};
    for (const auto& c : cases) {
        // All four limits 0: both axes automatic, the zero corners stored.
        CBETReportType kind(&owner);
        // A corner other than zero, so the zero found after the conversion must have been written
        // by it.
        kind.m_ScaleCorners[1] = CVHPoint(1, 50);
        // Making the converter already changes the report kind: the fit window opens to 0 to 1
        // before any record is converted.
        auto converter = kind.CreateOldConverter();
        EXPECT_EQ(kind.m_BETFrom, 0.0);
        EXPECT_EQ(kind.m_BETTo, 1.0);
        const float zeros[4] = {0, 0, 0, 0};
        auto record = BETGasRecord(c.limits + 16, c.table, c.plot, c.summary, c.limits, zeros);
        const bool ok = c.gasdatm ? converter->ConvertGasdatmRecord(record.data(), record.size())
                                  : converter->ConvertGasdatRecord(record.data(), record.size());
        ASSERT_TRUE(ok);
        // Table and summary come from the record as the first and last switch, the plot switch
        // goes from its default 1 to 0, and the isotherm plot is off.
        EXPECT_EQ(kind.m_PartSwitches, (std::array<std::int16_t, 4>{1, 0, 0, 1}));
        EXPECT_EQ(kind.m_GraphFlags[0], 1);
        EXPECT_EQ(kind.m_GraphFlags[1], 1);
        EXPECT_EQ(kind.m_ScaleCorners[1].Y(), 0.0);

        // Given limits: fixed axes with the corners; one byte short converts nothing.
        const float limits[4] = {0.05f, 0.35f, 0.0f, 0.5f};
        record = BETGasRecord(c.limits + 16, c.table, c.plot, c.summary, c.limits, limits);
        // The record now asks for the plot while the report kind still has it off, so a short
        // record that was partly applied would show in the checks that follow.
        record[c.plot] = 1;
        // A null record of length zero is refused, and the converter keeps a text that says so.
        converter->ConvertGasdatRecord(nullptr, 0);
        EXPECT_FALSE(converter->GetErrorText().IsEmpty());
        const bool shortOk = c.gasdatm ? converter->ConvertGasdatmRecord(record.data(), record.size() - 1)
                                       : converter->ConvertGasdatRecord(record.data(), record.size() - 1);
        EXPECT_FALSE(shortOk);
        EXPECT_EQ(kind.m_PartSwitches[1], 0);
        EXPECT_EQ(kind.m_ScaleCorners[1].X(), 0.0);
        c.gasdatm ? converter->ConvertGasdatmRecord(record.data(), record.size())
                  : converter->ConvertGasdatRecord(record.data(), record.size());
        EXPECT_EQ(kind.m_PartSwitches[1], 1);
        EXPECT_EQ(kind.m_GraphFlags[0], 0);
        EXPECT_EQ(kind.m_GraphFlags[1], 0);
        // The limits were floats in the record, and 0.35f widened to double is not 0.35, so they
        // are compared with float precision.
        EXPECT_FLOAT_EQ(kind.m_ScaleCorners[1].X(), 0.35f);
        EXPECT_FLOAT_EQ(kind.m_ScaleCorners[1].Y(), 0.5f);
    }
    // The old sample record: only the plot switch at 8466.
    CBETReportType kind(&owner);
    // The opposite of the expected result in all four places, so the conversion has to set every
    // switch, not only the one it reads.
    kind.m_PartSwitches = {0, 0, 1, 0};
    auto converter = kind.CreateOldConverter();
    std::vector<std::uint8_t> record(8468, 0);
    // One byte short: the record reaches offset 8466 but is still refused, and the switches stay
    // as they were.
    EXPECT_FALSE(converter->ConvertSampleRecord(record.data(), 8467));
    EXPECT_EQ(kind.m_PartSwitches[0], 0);
    record[8466] = 1;
    ASSERT_TRUE(converter->ConvertSampleRecord(record.data(), record.size()));
    // Only the second switch comes from the record, whose other bytes are zero; the converter sets
    // the other three to fixed values.
    EXPECT_EQ(kind.m_PartSwitches, (std::array<std::int16_t, 4>{1, 1, 0, 1}));
}

TEST(BETRecordTest, IdentityAndOverlays) {
    TestObject owner(338, nullptr);
    CBETReportType kind(&owner);
    EXPECT_EQ(kind.GetReportId(), 103);
    EXPECT_EQ(kind.GetSubsetId(), 311);
    EXPECT_EQ(kind.GetClassName(), CStr(u"CBETReportType"));
    EXPECT_TRUE(kind.UsesPointSelection());
    EXPECT_FALSE(kind.CreateOptionsEditor(nullptr));
    // The dialog opens; Cancel answers false.
    ui::test::ModalScript cancel([](const std::string& m) { ADD_FAILURE() << m; });
    cancel.AnswerDialog(ui::IDCANCEL);
    EXPECT_FALSE(kind.RunInteractiveDialog(nullptr, 0));
    // Shows that the dialog really was opened and answered; a call that returned false without
    // opening it would pass the check above.
    EXPECT_TRUE(cancel.Done());
    // An overlay counts only together with its own plot. In the last case the isotherm overlay is
    // on and the BET plot is shown, but the isotherm plot is off, so the answer is false.
    struct Case {
        std::int16_t betPlot, betOverlay, isothermPlot, isothermOverlay;
        bool overlays;
    } const cases[] = {{1, 1, 0, 0, true}, {0, 1, 0, 0, false}, {0, 0, 1, 1, true}, {1, 0, 0, 1, false}};
    for (const auto& c : cases) {
        kind.m_PartSwitches[1] = c.betPlot;
        kind.m_GraphFlags[2] = c.betOverlay;
        kind.m_PartSwitches[2] = c.isothermPlot;
        kind.m_GraphFlags[3] = c.isothermOverlay;
        EXPECT_EQ(kind.OverlaysSamples(), c.overlays);
    }
    // Clone returns a plain pointer that the caller owns, so it goes straight into a unique_ptr.
    std::unique_ptr<CReportTypeBase> clone(kind.Clone(&owner));
    EXPECT_NE(dynamic_cast<CBETReportType*>(clone.get()), nullptr);
    kind.MarkSelectedForSummary(true);
    EXPECT_EQ(CBETReportType::GetSelectedValue(), 1);
    // The value is static and would outlive this test, so it is also set back to 0.
    kind.MarkSelectedForSummary(false);
    EXPECT_EQ(CBETReportType::GetSelectedValue(), 0);
}

} // namespace

namespace {

// Flattens the description tree, each node before its values and then its objects. The nesting is
// lost, so the test below can ask whether a label occurs but not where.
void BETCollectLabels(const NMeta::STypeValue& node, std::vector<CStr>& labels) {
    labels.push_back(node.Label);
    for (const auto& v : node.Values) BETCollectLabels(v, labels);
    for (const auto& o : node.Objects) BETCollectLabels(o, labels);
}

// The expected labels are put together from resource numbers, not written out, so the test doesn't
// depend on the wording. Combined labels add a suffix or a second text in brackets.
TEST(BETRecordTest, MemberTableListsTheSettings) {
    RegisterSurfaceReportTypes();
    TestObject owner(338, nullptr);
    CBETReportType kind(&owner);
    const NMeta::STypeValue described = Describe(kind);
    std::vector<CStr> labels;
    BETCollectLabels(described, labels);
    auto has = [&labels](const CStr& label) { return std::find(labels.begin(), labels.end(), label) != labels.end(); };
    EXPECT_TRUE(has(CStr(3561u)));                                   // graph flags
    EXPECT_TRUE(has(CStr(3573u) + u", X (2)"));                      // an element of them
    EXPECT_TRUE(has(CStr(3576u) + u" (" + CStr(3466u) + u")"));      // the report pressures
    EXPECT_TRUE(has(CStr(8769u) + u" (" + CStr(3550u) + u")"));      // the fit window's end
    EXPECT_TRUE(has(CStr(3574u) + u" (2)"));                         // an isotherm corner
}

} // namespace

namespace {

class BETPrototypeTest : public DataObjectTest {};

// The start-up form: the section of the sample template, opened at once with the defaults.
TEST_F(BETPrototypeTest, TemplateSectionOpensAndKeepsTheSettings) {
    CFileSpec spec;
    spec.SetFolderPath(CStr::FromUtf8(dir.string()));
    // A pattern, not the name of one file; the section is expected to open with the defaults all
    // the same.
    spec.SetFileName(u"*.SMP");
    CBETReportType prototype(spec, 2);
    ASSERT_TRUE(prototype.IsOpen());
    ExpectBETDefaults(prototype);
}

} // namespace
