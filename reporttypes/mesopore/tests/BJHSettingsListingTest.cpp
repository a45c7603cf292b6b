// The settings listing of the BJH and Dollimore-Heal kinds as label/value rows.
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "reporttypes/mesopore/tests/BJHTestSupport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<CStr, CStr>>;

// Pairs the first two columns of a table item row by row, stopping at the shorter one. A null
// item, an item that is not a table or a table with one column gives an empty list, so callers can
// pass in whatever they find on the page.
Rows TableRows(const CReportDataItemBase* item) {
    Rows rows;
    const auto* table = dynamic_cast<const CReportTableData*>(item);
    if (!table || table->GetColumnCount() < 2) return rows;
    const auto& labels = table->GetColumn(0)->GetColumnDataSet()->GetCells();
    const auto& values = table->GetColumn(1)->GetColumnDataSet()->GetCells();
    for (std::size_t i = 0; i < labels.size() && i < values.size(); ++i) rows.emplace_back(labels[i].GetText(), values[i].GetText());
    return rows;
}

// The rows an equation lists on a table of its own.
Rows EquationRows(const Equation& equation) {
    CLabelValueTable table(nullptr, CTableCellText(CStr(u"t"), {}), 75, 775);
    equation.AppendSettingsRows(table);
    // The rows hold their own copies of the texts, so the item may go away at the end of this
    // statement.
    return TableRows(table.TakeItem().get());
}

// Builds an expected text from a numbered string by putting the argument in place of its %1%
// marker.
CStr Fmt(unsigned id, const CStr& arg) {
    CStr text(id);
    text.ReplaceAll(CStr(u"%1%"), arg);
    return text;
}

// Runs a kind's options listing on a fresh page. Run returns the last item placed, and Tables
// starts from that item to collect the rows of the whole chain.
struct Listing {
    Listing() : model(u"options"), page(model.AddPage(u"page")) {}
    CReportDataItemBase* Run(CBJHBaseReportType& kind) { return kind.AppendOptionsItems(page, 0, nullptr, nullptr); }
    // Every table on the page from the first, following the placement chain.
    std::vector<Rows> Tables(CReportDataItemBase* last) {
        std::vector<const CReportDataItemBase*> chain;
        // The anchors lead from the last item back to the first, so each one goes in at the front:
        // c, b, a is stored as a, b, c. An item that is not a table still takes a place, as an
        // empty list.
        for (const CReportDataItemBase* item = last; item; item = item->GetAnchor()) chain.insert(chain.begin(), item);
        std::vector<Rows> tables;
        for (const CReportDataItemBase* item : chain) tables.push_back(TableRows(item));
        return tables;
    }
    // Must stay declared before page, because members are initialised in declaration order and
    // page comes from model.AddPage.
    CReportModel model;
    CReportPageData* page;
};

// Lists a reset BJH kind under two pore-dimension choices and compares every label in order, so a
// missing, extra or moved row fails the test.
TEST(BJHSettingsListingTest, ResetBJHObjectListsItsSettings) {
    TestObject owner(338, nullptr);
    BJHPoreDimChoice choice;
    for (std::int32_t id : {29, 31}) {
        choice.Set(id);
        // Read after Set, so the expected labels name the dimension now chosen.
        const CStr dc = GetUnitSelectionBJHPoreDim()->GetChoiceLabel();
        BJHTestKind kind(&owner, 106);
        kind.Reset();
        Listing listing;
        const std::vector<Rows> tables = listing.Tables(listing.Run(kind));
        ASSERT_EQ(tables.size(), 1u) << "no part selected: no further table";
        // Reset selects the Harkins-Jura equation, so the listing has to open with that equation's
        // own rows.
        Rows expected = EquationRows(kind.harkinsJura);
        const CStr no(10349u);
        // An empty value here means that only the label is compared.
        const std::vector<std::pair<CStr, CStr>> rest{
            {Fmt(5360, dc), CStr()},      {Fmt(5361, dc), CStr()},          {CStr(5362u), CStr()},
            {CStr(5531u), no},            {CStr(5532u), CStr(5448u)},       {u" ", u" "},
            {u" ", CStr(5523u)},          {CStr(5524u), Fmt(5525, UT_SmallLength().GetLabel())},
            {u"N2", CStr()},              {u"Ar", CStr()},                  {u" ", u" "},
            {CStr(5270u), no},            {GetOverlayName(2), no},          {GetOverlayName(3), no},
            {GetOverlayName(4), no},      {GetOverlayName(5), no},          {GetOverlayName(6), no},
            {GetOverlayName(7), no},      {u" ", u" "}};
        expected.insert(expected.end(), rest.begin(), rest.end());
        const Rows& got = tables[0];
        ASSERT_EQ(got.size(), expected.size()) << id;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, expected[i].first) << id << " row " << i;
            // Numbers are live quantities; their texts are patterns.
            if (!expected[i].second.IsEmpty()) { EXPECT_EQ(got[i].second, expected[i].second) << id << " row " << i; }
        }
    }
}

// Turns on two report parts of a Dollimore-Heal kind and checks which tables and rows they add.
TEST(BJHSettingsListingTest, MethodPartsAndColumns) {
    TestObject owner(338, nullptr);
    BJHTestKind dh(&owner, 121);
    dh.Reset();
    dh.reportParts[0] = 1;
    dh.reportParts[4] = 1;
    dh.tabularMode = 0;
    // Code 12 in the third column removes its row: the labels expected below go from 6422 straight
    // to 6424.
    dh.columns.SetCode(2, 12);
    Listing listing;
    const std::vector<Rows> tables = listing.Tables(listing.Run(dh));
    // Main, tabular, the plot's axis table and its overlay table.
    ASSERT_EQ(tables.size(), 4u);
    // Row 5362 appears in the BJH listing above but must be absent for this method.
    for (const auto& row : tables[0]) EXPECT_NE(row.first, CStr(5362u));
    bool dhName = false;
    for (const auto& row : tables[0]) dhName |= row.first == CStr(7850u);
    EXPECT_TRUE(dhName);

    const Rows& tabular = tables[1];
    std::vector<CStr> columnLabels;
    for (const auto& row : tabular)
        if (row.first.Str().rfind(u"Column ", 0) == 0) columnLabels.push_back(row.first);
    EXPECT_EQ(columnLabels, (std::vector<CStr>{CStr(6421u), CStr(6422u), CStr(6424u), CStr(6425u), CStr(6426u)}));
    bool fixedHeading = false;
    for (const auto& row : tabular) fixedHeading |= row.first == CStr(5520u);
    EXPECT_TRUE(fixedHeading);

    ASSERT_FALSE(tables[3].empty());
    EXPECT_EQ(tables[3][0], std::make_pair(CStr(6385u), GetOverlayName(0)));
    // Comparing addresses checks that the very same unit object is returned, not just an equal
    // one. Kind 8 has no units of its own here and gives the invalid ones.
    EXPECT_EQ(&BJHPlotYUnits(3), &UT_DifferentialVolume());
    EXPECT_EQ(&BJHPlotYUnits(7), &UT_SurfaceArea());
    EXPECT_EQ(&BJHPlotYUnits(6), &UT_DifferentialArea());
    EXPECT_EQ(&BJHPlotYUnits(4), &UT_Volume());
    EXPECT_EQ(&BJHPlotYUnits(8), &UT_InvalidUnits());
}

} // namespace
