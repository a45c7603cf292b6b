// Value-pair rows keep both numbers in one cell with the templates' exact texts; the range of
// every kind is described as a nested record; old records are read within their length.
#include "reporttypebase/ReportTextHelpers.h"

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "reporttypebase/COldReportConverter.h"
#include "reporttypes/surface/SurfaceReportTypes.h"
#include "reporttypes/surface/tests/SurfaceTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Column 0 holds the labels and column 1 the values. This returns the stored cell, template and
// numbers, not the text it displays.
const CTableCellText& TextValueCell(const CLabelValueTable& table, std::size_t row) {
    return table.GetReportItem()->GetColumn(1)->GetColumnDataSet()->GetCells()[row];
}

// The four calls below fill rows 0 to 3 in order, and the template array uses the same order.
TEST(ReportTextHelpersTest, ValuePairTemplatesKeepBothValues) {
    CLabelValueTable table(nullptr, CTableCellText(), 75, 775);
    const DPressureAbs low(10.0);
    const DPressureAbs high(20.0);
    FormatPressureRangeText(table, u"range", low, high, nullptr);
    FormatPressureRangeText(table, u"range", low, high, u"P/Po");
    FormatPlusMinusText(table, u"slope", low, high, nullptr);
    FormatPlusMinusTextById(table, 5201, low, high, u"cm³/g");
    // A null unit leaves a placeholder for the first value's own unit; a given unit such as P/Po
    // is written into the template as plain text.
    const char16_t* templates[] = {u"{%0-v%} to {%1-v%} {%0-u%}", u"{%0-v%} to {%1-v%} P/Po", u"{%0-v%} ± {%1-v%} {%0-u%}",
                                   u"{%0-v%} ± {%1-v%} cm³/g"};
    for (std::size_t row = 0; row < 4; ++row) {
        EXPECT_EQ(TextValueCell(table, row).GetText().Str(), templates[row]) << row;
        ASSERT_EQ(TextValueCell(table, row).GetValues().size(), 2u);
        EXPECT_EQ(TextValueCell(table, row).GetValues()[1].Get(), 20.0);
    }
    // Row 3 was labelled by id, so its label must equal the text made from 5201.
    EXPECT_EQ(table.GetReportItem()->GetColumn(0)->GetCellText(3).Str(), CStr(5201u).Str());

    // Shown: the first value's unit once, after the second value; "±" with a blank each side.
    const auto values = table.GetReportItem()->GetColumn(1);
    const std::u16string range = values->GetCellText(0).Str();
    const std::u16string unit = low.GetUnitLabel().Str();
    // With an empty unit the comparisons below could not show that the unit was appended.
    ASSERT_FALSE(unit.empty());
    EXPECT_EQ(range, low.Format().Str() + u" to " + high.Format().Str() + u" " + unit);
    EXPECT_EQ(values->GetCellText(1).Str(), low.Format().Str() + u" to " + high.Format().Str() + u" P/Po");
    EXPECT_EQ(values->GetCellText(2).Str(), low.Format().Str() + u" ± " + high.Format().Str() + u" " + unit);
}

// The page tabs of a report read as words, never as two titles run together.
TEST(ReportTextHelpersTest, PartTitlesKeepKindAndPartApart) {
    // The first two rows differ in the joint: one kind joins with a blank, the other with a dash.
    // Kind 0 yields the part's title alone.
    struct Case {
        unsigned kind, part;
        const char16_t* expected;
    } cases[] = {{6065, 3071, u"BET Tabular Report"},
                 {7211, 3071, u"Freundlich Report - Tabular Report"},
                 {7241, 8265, u"Temkin - Isotherm Plot"},
                 {0, 3071, u"Tabular Report"}};
    for (const Case& c : cases) EXPECT_EQ(KindPartTitle(c.kind, c.part).Str(), std::u16string(c.expected)) << c.kind;
}

TEST(ReportTextHelpersTest, EveryKindDescribesItsRangeAsANestedRecord) {
    RegisterSurfaceReportTypes();
    TestKind kind(nullptr, 103);
    kind.range.Set(0.05, 0.3, 1);
    const NMeta::STypeValue tree = DescribeObject(static_cast<const CReportType*>(&kind), typeid(CReportType));
    // The range must arrive as one nested object rather than as loose values of the kind.
    ASSERT_EQ(tree.Objects.size(), 1u);
    const NMeta::STypeValue& range = tree.Objects[0];
    // The label is built from two texts, the second in parentheses.
    EXPECT_EQ(range.Label.Str(), (CStr(3566u) + u" (" + CStr(3514u) + u")").Str());
    ASSERT_EQ(range.Values.size(), 3u);
    // The limits come back as raw number text, while the third argument of Set, 1, comes back as
    // the words of text 10348.
    EXPECT_EQ(range.Values[0].Raw.Str(), u"0.05");
    EXPECT_EQ(range.Values[1].Raw.Str(), u"0.3");
    EXPECT_EQ(range.Values[2].Literal.Str(), CStr(10348u).Str());

    // No object: one child of the label alone.
    const SMemberEntry entry = BuildReportMemberDescriptor(&CReportType::range, MakeFixedTextSource(u"range"));
    // The first item of the context is the object pointer; null here asks the describer for the
    // label without reading a range.
    NMeta::STypeValue node;
    entry.Describer({nullptr, entry.Label, nullptr}, node);
    ASSERT_EQ(node.Objects.size(), 1u);
    EXPECT_EQ(node.Objects[0].Label.Str(), u"range");
    EXPECT_TRUE(node.Objects[0].Raw.IsEmpty());
    EXPECT_TRUE(node.Objects[0].Literal.IsEmpty());
    EXPECT_TRUE(node.Objects[0].Values.empty());
}

// Reads a 16-bit switch at 8466 of the sample record, as the BET converter does.
class SwitchConverter : public COldReportConverter {
public:
    // Two bytes are read at 8466, so the shortest usable record has 8468. Clearing the error first
    // keeps a text from an earlier short record out of a successful result.
    bool ConvertSampleRecord(const std::uint8_t* record, std::size_t length) override {
        ClearError();
        const auto value = ReadUInt16(record, length, 8466);
        if (!value) return SkipShortRecord(length, 8466);
        converted = *value;
        return true;
    }
    // A float at 70 ends at 74. A short record and a value other than zero both give false.
    bool ConvertGasdatmRecord(const std::uint8_t* record, std::size_t length) override {
        const auto x = ReadFloat(record, length, 70);
        return x && *x == 0.0f;
    }
    bool ConvertGasdatRecord(const std::uint8_t*, std::size_t) override { return false; }
    std::uint16_t converted = 0;
};

TEST(ReportTextHelpersTest, OldRecordsAreReadWithinTheirLength) {
    SwitchConverter converter;
    std::vector<std::uint8_t> record(8468, 0);
    // The low byte comes first, so 0x34 followed by 0x12 reads as 0x1234.
    record[8466] = 0x34;
    record[8467] = 0x12;
    EXPECT_TRUE(converter.ConvertSampleRecord(record.data(), record.size()));
    EXPECT_EQ(converter.converted, 0x1234);
    EXPECT_TRUE(converter.GetErrorText().IsEmpty());
    // One byte short, or no record at all: skipped with a text, nothing read.
    for (std::size_t length : {std::size_t{8467}, std::size_t{0}}) {
        // Resetting the field makes a stray write visible, since the successful read above left
        // 0x1234 in it. Length 8467 holds just the first of the two bytes.
        converter.converted = 0;
        EXPECT_FALSE(converter.ConvertSampleRecord(length ? record.data() : nullptr, length));
        EXPECT_EQ(converter.converted, 0);
        EXPECT_NE(converter.GetErrorText().Str().find(u"8466"), std::u16string::npos);
    }
    // 70 + 4 = 74 bytes are just enough for the zeroed float; 73 cut off its last byte.
    EXPECT_TRUE(converter.ConvertGasdatmRecord(record.data(), 74));
    EXPECT_FALSE(converter.ConvertGasdatmRecord(record.data(), 73));
}

} // namespace
