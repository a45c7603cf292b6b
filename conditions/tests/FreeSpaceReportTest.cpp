// The conditions' free-space settings in the report: rows by type and features.

#include "conditions/CGasAdsFreespace.h"

#include "datafiles/tests/DataObjectFixture.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class FreeSpaceReportTest : public DataObjectTest {
protected:
    // Each call registers a new set under a new name, fsreport1, then fsreport2, so no option from
    // an earlier case carries over. Listed ids get the value 1; the others are simply absent from
    // the set.
    void UseFeatures(const std::vector<std::int32_t>& on) {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : on) set->options[id] = 1;
        const CStr name = CStr::FromUtf8("fsreport" + std::to_string(++m_sets));
        RegisterSubsetOptions(name, set);
        SelectFeatureSet(name);
    }
    int m_sets = 0;
};

using FsRow = std::pair<CStr, CStr>;

// Reads the first two columns as label and value. A table with fewer columns gives no rows, and
// the row count comes from the first column alone.
std::vector<FsRow> FsReportRows(const CReportTableData& table) {
    std::vector<FsRow> rows;
    const auto& columns = table.GetColumns();
    if (columns.size() < 2) return rows;
    for (std::size_t r = 0; r < columns[0]->GetColumnDataSet()->GetRowCount(); ++r)
        rows.emplace_back(columns[0]->GetCellText(r), columns[1]->GetCellText(r));
    return rows;
}

FsRow FsLabelRow(unsigned id) { return {CStr(id), CStr()}; }
// Uses the field's own formatting, so the expected text follows the unit in force.
FsRow FsValueRow(unsigned id, const TFormattedNumeric<double>& q) { return {CStr(id), q.FormatWithUnit()}; }
FsRow FsYesNoRow(unsigned id, bool flag) { return {CStr(id), CStr(flag ? 10348u : 10349u)}; }

TEST_F(FreeSpaceReportTest, RowsByTypeAndFeatures) {
    struct Case {
        std::uint16_t type;
        std::vector<std::int32_t> features;
        std::int16_t outgas;
    };
    // Type 0 shows the range: outgas 1 without features gives five rows, outgas 0 drops the
    // duration row, and feature 1031 leaves only the heading.
    const Case cases[] = {
        {0, {}, 1},     {0, {}, 0},     {0, {1031}, 1}, {1, {}, 0},     {1, {1031, 8208}, 0},
        {2, {}, 0},     {2, {8208}, 0}, {2, {1031}, 0}, {2, {1031, 8208}, 0},
        {3, {}, 0},     {4, {}, 0},     {5, {8208}, 0}, {6, {}, 0},     {7, {1031}, 0}, {8, {}, 0},
    };
    for (const Case& c : cases) {
        UseFeatures(c.features);
        TestObject sample(300, CFileSpec(), 0);
        CGasAdsFreespace fs(&sample);
        fs.m_type = static_cast<EnumFreeSpaceType>(c.type);
        fs.m_outgasTest = c.outgas;
        fs.m_measure = 0;
        // The values all differ, so a row that reads the wrong field, such as 17.25 in place of
        // 18.5, fails the comparison.
        fs.m_evacuationTime.Set(2.5);
        fs.m_outgasDuration.Set(240.0);
        fs.m_warm.Set(17.25);
        fs.m_cold.Set(-3.5);
        fs.m_secondEvacuationTime.Set(1.25);
        fs.m_secondWarm.Set(18.5);
        fs.m_secondCold.Set(44.75);
        const bool corrected = std::find(c.features.begin(), c.features.end(), 1031) != c.features.end();
        const bool system = std::find(c.features.begin(), c.features.end(), 8208) != c.features.end();

        std::vector<FsRow> expected;
        switch (c.type) {
        case 0:
            expected = {FsLabelRow(6687)};
            if (!corrected) {
                expected.insert(expected.end(), {FsYesNoRow(6695, false), FsValueRow(6671, fs.m_evacuationTime), FsYesNoRow(6696, c.outgas != 0)});
                if (c.outgas) expected.push_back(FsValueRow(6697, fs.m_outgasDuration));
            }
            break;
        case 1:
            // Type 1 reports the second set of times and volumes, and its rows are the same with
            // and without the features.
            expected = {FsLabelRow(8249), FsValueRow(6671, fs.m_secondEvacuationTime), FsValueRow(8250, fs.m_secondWarm), FsValueRow(8251, fs.m_secondCold)};
            break;
        case 2:
            expected = {FsLabelRow(6692)};
            // Feature 1031 removes the first value row, while 8208 only changes the label ids.
            // With both on, the heading and row 6721 remain.
            if (!corrected) expected.push_back(FsValueRow(system ? 6720 : 6693, fs.m_warm));
            expected.push_back(FsValueRow(system ? 6721 : 6694, fs.m_cold));
            break;
        case 3: expected = {FsLabelRow(6690)}; break;
        case 4:
        case 5: expected = {FsLabelRow(6691)}; break;
        case 6: expected = {FsLabelRow(6700)}; break;
        case 7: expected = {FsLabelRow(6701)}; break;
        // Type 8 ends here with no expected rows, yet the table itself must still be added with
        // its title.
        default: break;
        }

        // A new page for each case keeps the item count at exactly one.
        CReportPageData page(u"p");
        auto* item = fs.AppendReport(&page, nullptr, true);
        ASSERT_NE(item, nullptr) << c.type;
        ASSERT_EQ(page.GetItemCount(), 1u);
        const auto& table = static_cast<const CReportTableData&>(*item);
        EXPECT_EQ(table.GetTitleText(), CStr(6730u)) << c.type;
        EXPECT_EQ(FsReportRows(table), expected) << "type " << c.type << " features " << c.features.size();
    }
}

TEST_F(FreeSpaceReportTest, HiddenLabelsAndNoPage) {
    TestObject sample(300, CFileSpec(), 0);
    CGasAdsFreespace fs(&sample);
    fs.m_type = FreeSpaceEnteredCorrected;
    CReportPageData page(u"p");
    auto* first = fs.AppendReport(&page, nullptr, true);
    // Passing the first item in must add a second table to the page, not reuse the first.
    auto* second = fs.AppendReport(&page, first, false);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(page.GetItemCount(), 2u);
    // Hidden labels show message 10347, the value stays.
    EXPECT_EQ(FsReportRows(static_cast<const CReportTableData&>(*second)).at(0).first, CStr(10347u));
    // Without a page nothing can be added, so the item passed in comes back unchanged.
    EXPECT_EQ(fs.AppendReport(nullptr, first, true), first);
}

} // namespace
