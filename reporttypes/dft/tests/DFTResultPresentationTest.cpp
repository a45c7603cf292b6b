// What a DFT report shows of its calculations: header rows and summaries, the result tables, the
// fit graphs and the result graph with its overlays, over real fits of a synthetic kernel and
// over a failed calculation (empty vectors) or an empty calculation list.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CUnitSelection.h"
#include "foundation/CUnitsContext.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CBaseReportList.h"
#include "report/model/CColumnTable.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportColor.h"
#include "report/model/SReportResults.h"
#include "reporttypes/dft/report/CDFTPoreResultTable.h"
#include "reporttypes/dft/report/CDFTResultGraph.h"
#include "reporttypes/dft/tests/DFTReportTestSupport.h"
#include "resources/ids/DFTReport.h"
#include "sample/CReportOptionsSubset.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::vector<std::pair<double, double>> Rows() {
    std::vector<std::pair<double, double>> rows;
    for (double p : {0.01, 0.02, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9})
        rows.emplace_back(p, 100.0 * p / (0.05 + p) + 20.0 * p);
    return rows;
}

// Shared setup for both report kinds. The constructor writes a kernel file and selects its model
// in the report but does not install it; Run decides that, so the same data can give a finished or
// a failed fit.
template <class Kind>
class Presentation : public ::testing::Test {
protected:
    Presentation() {
        data.SetRows(Rows(), 12);
        std::vector<double> p, w = {5.0, 8.0, 12.0, 20.0, 35.0, 60.0};
        // Ten pressures in equal ratios from 0.02 to 0.02 * 40 = 0.8, which keeps the kernel
        // inside the measured range of 0.01 to 0.9.
        for (int i = 0; i < 10; ++i) p.push_back(0.02 * std::pow(40.0, i / 9.0));
        std::vector<std::vector<double>> k(p.size(), std::vector<double>(w.size()));
        // Rows are pressures, columns are grid values. The saturating term reaches half its limit
        // at exp(-20 / w), about 0.018 for w = 5 and 0.72 for w = 60, so the columns differ in
        // shape and not just by the 0.01 * j offset.
        for (std::size_t i = 0; i < p.size(); ++i)
            for (std::size_t j = 0; j < w.size(); ++j) k[i][j] = p[i] / (p[i] + std::exp(-20.0 / w[j])) * 0.5 + 0.01 * j;
        // Category 1 turns the same six numbers into an energy grid instead of a pore width grid,
        // so one kernel serves both report kinds.
        header.Set(data.kind->GetCategory() == 1 ? eDFTSurfaceEnergy : eDFTPoreSize, eDFTTypeDFT, eDFTSlit, 77.0, u"N2",
                   u"Run model");
        header.m_modelFile = folder.File("run.dft");
        // GoogleTest's ASSERT macros cannot be used in a constructor, hence EXPECT here.
        EXPECT_TRUE(WriteDFTModelFile(header.m_modelFile, 2, header, -1.0, DFTVector(p), DFTVector(w), DFTMatrix(k)));
        header.m_headerRead = true;
        // The cast assigns the base part of the report's model only. From here on the report names
        // a model that has not been added to the installed ones.
        static_cast<CDFTModelSpecBase&>(data.kind->m_model).Assign(header);
    }
    // A finished fit of `count` data sets (the model installed), or a failed one.
    void Run(std::size_t count, bool installed = true) {
        // Skipping this step leaves the selected model uninstalled: DoPlotReport still returns
        // true, but calculation 0 exists and is not OK. The void return type is what allows the
        // ASSERT macros in this helper.
        if (installed) models.Add(header);
        data.Fill(list, count);
        ASSERT_TRUE(data.kind->DoPlotReport(list, static_cast<std::int32_t>(count)));
        ASSERT_EQ(data.kind->GetCalc(0)->IsOk(), installed);
    }

    // Members are destroyed in reverse order, so the folder holding the kernel file is removed
    // last, after the report and the installed models are gone.
    DFTTempFolder folder;
    ScopedDFTModels models;
    ScopedUnitChoices units;
    CDFTModelSpecBase header;
    DFTSample<Kind> data;
    GADList list;
    CReportPageData page{u"p"};
};

using DFTPoreSizePresentation = Presentation<CDFTPoreSizeReportType>;
using DFTEnergyPresentation = Presentation<CDFTSurfaceEnergyReportType>;

// Filters the page's items by dynamic_cast and keeps their page order. The returned pointers do
// not own the items; the page does.
template <class Item>
std::vector<Item*> Items(const CReportPageData& page) {
    std::vector<Item*> found;
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it)
        if (auto* item = dynamic_cast<Item*>(it->get())) found.push_back(item);
    return found;
}

// Gives the stored text of the cells, before placeholders are expanded. A number carried by a cell
// is not in this text and has to be read through GetValues.
std::vector<CStr> Texts(const CReportTableData& table, std::size_t column) {
    std::vector<CStr> texts;
    for (const CTableCellText& cell : table.GetColumn(column)->GetColumnDataSet()->GetCells()) texts.push_back(cell.GetText());
    return texts;
}

// Reads the numeric data of a column, which is empty for a column that was given a place in the
// table but no quantity to show.
std::vector<double> Numbers(const CReportTableData& table, std::size_t column) {
    return table.GetColumn(column)->GetColumnDataSet()->GetValues();
}

// Copying into a standard vector lets EXPECT_EQ compare size and elements at once, without any
// tolerance.
std::vector<double> Vector(const CNumVector<double>& v) { return std::vector<double>(v.begin(), v.end()); }

// A slot without data and a slot with an empty data set both give an empty vector, so checks for
// an empty curve accept either.
std::vector<double> Column(const CReportGraphCurve& curve, int slot) {
    const auto& data = curve.GetSlot(slot).data;
    return data ? data->GetValues() : std::vector<double>();
}

// Returns the first result graph with this type; the cast skips tables and fit graphs in the same
// list. It throws when nothing matches, because a function returning a reference can neither
// return null nor use ASSERT.
CDFTResultGraph& GraphOfType(CDFTReportType& kind, int type) {
    CBaseReportList& entries = kind.GetSubReports();
    for (std::uint16_t i = 0; i < entries.GetCount(); ++i)
        if (auto* graph = dynamic_cast<CDFTResultGraph*>(entries.GetAt(i)); graph && graph->m_graphType == type) return *graph;
    throw std::runtime_error("no graph of that type");
}

TEST_F(DFTPoreSizePresentation, HeaderRowsDescribeModelBranchSmoothingAndFit) {
    using namespace res;
    // First a failed calculation (an empty list), then a finished fit: the same rows.
    for (const bool installed : {false, true}) {
        // The failed case has to come first: Run installs the model and leaves a calculation
        // behind, after which the list is no longer empty.
        SCOPED_TRACE(installed);
        if (installed) Run(1);
        // With no calculations the result can still be dereferenced, and its fit deviation is read
        // below like that of a real fit.
        const auto calc = data.kind->GetCalc(0);
        CLabelValueTable table(&page, CTableCellText(), 75, 775);
        data.kind->AddHeaderRows(table, calc);
        const CReportTableData& item = *table.GetReportItem();
        const auto texts = Texts(item, 1);
        ASSERT_EQ(texts.size(), 5u);  // model, identifier, branch, smoothing, deviation (no second sample)
        EXPECT_EQ(texts[1], u"Model file identifier: " + data.kind->m_model.m_identifier);
        EXPECT_EQ(texts[2], CStr(IDS_DFT_ROW_BRANCH) + CStr(u" ") + CStr(IDS_DFT_BRANCH_ADSORPTION));
        EXPECT_EQ(texts[4], CStr(IDS_DFT_FIT_DEVIATION));
        // The deviation travels as a value inside the cell, so it is compared exactly and
        // independently of how many digits the report would print.
        EXPECT_EQ(item.GetColumn(1)->GetColumnDataSet()->GetCells()[4].GetValues()[0].Get(), calc->GetFitDeviation());
        // The label column stays blank because each row carries its whole wording in the second
        // column.
        for (const CStr& label : Texts(item, 0)) EXPECT_TRUE(label.IsEmpty());
        // The page outlives the loop pass, so it is emptied for the next table.
        page.ClearItems();
    }
}

TEST_F(DFTEnergyPresentation, HeaderRowsLeaveOutTheBranch) {
    Run(1);
    CLabelValueTable table(&page, CTableCellText(), 75, 775);
    data.kind->AddHeaderRows(table, data.kind->GetCalc(0));
    const auto texts = Texts(*table.GetReportItem(), 1);
    // One row fewer than the five of a pore size report: the branch row is missing.
    ASSERT_EQ(texts.size(), 4u);
}

TEST_F(DFTPoreSizePresentation, PoreSummaryRowsFollowTheFitsRange) {
    for (const bool installed : {true, false}) {
        SCOPED_TRACE(installed);
        if (installed) Run(1);
        // The failed case uses a calculation made from default input, since by the second pass the
        // report itself holds a finished fit.
        const auto calc = installed ? data.kind->GetCalc(0) : MakeDFTCalc(CDFTCalcInput());
        CColumnTable table(&page, CTableCellText(), 5, 75, 775);
        data.kind->AddPoreSummaryRows(table, calc);
        const CReportTableData& item = *table.GetReportItem();
        // Two rows are fixed, and a row is added for volume below the range and another for volume
        // above it. A fit with volume below only has 2 + 1 = 3 rows.
        const std::size_t rows = 2 + (calc->HasBelow() ? 1 : 0) + (calc->HasAbove() ? 1 : 0);
        ASSERT_EQ(Texts(item, 1).size(), rows);
        // The area row comes last whatever optional rows precede it, so back() finds it in both
        // passes.
        EXPECT_EQ(Texts(item, 1).back(), CStr(u">="));
        const auto& widths = item.GetColumn(2)->GetColumnDataSet()->GetCells();
        const auto& values = item.GetColumn(4)->GetColumnDataSet()->GetCells();
        const double total = values.back().GetValues()[0].Get();
        EXPECT_EQ(total, calc->GetTotalArea());
        // Pore volumes are per gram, as the graphs say.
        const CStr volume = GetDefaultPlaceholderContext()->ExpandNumericPlaceholders(values[calc->HasBelow() ? 1 : 0]);
        // The row for volume below the range, if present, pushes the next volume row from index 0
        // to 1. The unit appears in the text only after the placeholders are expanded.
        EXPECT_NE(volume.Str().find(u"cm\u00b3/g"), std::u16string::npos) << volume.ToUtf8();
        if (installed) {
            CNumVector<double> w;
            calc->GetWidths(w);
            // The area counts pores from the smallest width of the grid upwards, which is why its
            // limit is the first width.
            EXPECT_EQ(widths.back().GetValues()[0].Get(), w[0]);
            EXPECT_GT(total, 0.0);
        } else {
            // A failed fit: empty width texts and zero totals.
            for (const CTableCellText& cell : widths) EXPECT_TRUE(cell.GetText().IsEmpty());
            EXPECT_EQ(total, 0.0);
        }
        page.ClearItems();
    }
}

TEST_F(DFTPoreSizePresentation, ResultCurvesByGraphType) {
    Run(1);
    const auto calc = data.kind->GetCalc(0);
    GetUnitSelectionLength()->SetCurrent(0);  // nm: widths shown a tenth, per-width values ten times
    CNumVector<double> w, y;
    calc->GetWidths(w);
    CReportGraphData graph;
    CReportGraphCurve* curve = graph.AddCurve(u"c", 1, 2, 0);
    // These types have no result curve: 8 lies between the valid types, the others outside 2 to
    // 10. Filling must leave the curve without points.
    for (int type : {0, 1, 8, 11}) {
        CDFTReportType::FillResultCurve(*curve, calc, type);
        EXPECT_TRUE(Column(*curve, CURVE_SLOT_X).empty()) << type;
    }
    CDFTReportType::FillResultCurve(*curve, calc, CDFTResultGraph::eGraphCumulativeVolume);
    calc->GetCumulativeVolume(y);
    // A fatal check, because the next lines index into the columns.
    ASSERT_EQ(Column(*curve, CURVE_SLOT_X).size(), w.GetCount());
    EXPECT_DOUBLE_EQ(Column(*curve, CURVE_SLOT_X)[1], w[1] * 0.1);
    EXPECT_DOUBLE_EQ(Column(*curve, CURVE_SLOT_Y)[1], y[1]);
    CDFTReportType::FillResultCurve(*curve, calc, CDFTResultGraph::eGraphVolumePerWidth);
    calc->GetVolumePerWidth(y);
    EXPECT_NEAR(Column(*curve, CURVE_SLOT_Y)[2], y[2] * 10.0, 1e-12 * std::fabs(y[2]));
    // A failed calculation gives an empty curve.
    CDFTReportType::FillResultCurve(*curve, MakeDFTCalc(CDFTCalcInput()), CDFTResultGraph::eGraphCumulativeVolume);
    EXPECT_TRUE(Column(*curve, CURVE_SLOT_X).empty());
}

TEST_F(DFTEnergyPresentation, AreaPerWidthOfASurfaceEnergyFitIsNotConverted) {
    Run(1);
    // Nanometres are chosen so that a conversion by mistake would show up as a factor of ten. An
    // energy grid has no length in it, so the values must come through unchanged.
    GetUnitSelectionLength()->SetCurrent(0);
    const auto calc = data.kind->GetCalc(0);
    CNumVector<double> y;
    calc->GetAreaPerWidth(y);
    CReportGraphData graph;
    CReportGraphCurve* curve = graph.AddCurve(u"c", 1, 2, 0);
    CDFTReportType::FillResultCurve(*curve, calc, CDFTResultGraph::eGraphAreaPerWidth);
    EXPECT_EQ(Column(*curve, CURVE_SLOT_Y), Vector(y));
}

TEST_F(DFTPoreSizePresentation, UsedPointColumnMarksTheSecondRange) {
    GADPointTable points;
    points.SetSize(5);
    // The first and fourth pressures lie exactly on the limits of the range set below, and the
    // last lies outside it.
    const double pressures[5] = {1e-9, 0.1, 0.5, 1.0, 1.2};
    for (std::uint16_t i = 0; i < 5; ++i) points.GetAt(i) = CVHPoint(pressures[i], 10.0 * i);
    // The flags stop after the third point: the rest count as not excluded.
    data.kind->SetSecondPoints(points, {0, 1, 0});
    data.kind->SetSecondRange(1e-9, 1.0);
    CReportGraphData graph;
    CReportGraphCurve* curve = graph.AddCurve(u"c", 1, 2, 0);
    data.kind->FillSecondPointsUsedCurve(*curve);
    EXPECT_EQ(Column(*curve, CURVE_SLOT_X).size(), 5u);
    // Both limits are inclusive. 1e-9 is used, 0.1 is excluded by its flag, 0.5 is used, 1.0 is
    // used without having a flag, and 1.2 is out of range. The unused points stay on the curve
    // with marker 0.
    EXPECT_EQ(Column(*curve, CURVE_SLOT_MARKERS), (std::vector<double>{1.0, 0.0, 1.0, 1.0, 0.0}));
}

TEST_F(DFTPoreSizePresentation, DistributionSeriesOnlyForComputedDataSets) {
    Run(1);
    SReportResults results(u"r");
    // The value already present shows whether a call appends to the series or replaces it.
    results.first = {7.0};
    // Only data set 0 was calculated, so index 1 must leave both the label and the numbers
    // untouched.
    data.kind->AddScriptResults(results, 1);
    EXPECT_TRUE(results.label.IsEmpty());
    EXPECT_EQ(results.first, std::vector<double>{7.0});
    data.kind->AddScriptResults(results, 0);
    EXPECT_EQ(results.label, CStr(u"incremental distribution"));
    CNumVector<double> w;
    data.kind->GetCalc(0)->GetWidths(w);
    // One point per width is appended after the 7.0 that was there.
    EXPECT_EQ(results.first.size(), 1 + w.GetCount());
}

TEST_F(DFTPoreSizePresentation, SummaryPartDescribesDataSetZeroComputedOrNot) {
    // Not computed: the heading and the reason, no figures of a fit that did not run.
    auto* table = dynamic_cast<CReportTableData*>(data.kind->MakeSummaryPart(page, list, nullptr));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetTitleText(), CStr(res::IDS_DFT_PORE_SIZE_HEADING));
    ASSERT_EQ(table->GetColumnCount(), 2u);
    ASSERT_EQ(Texts(*table, 1).size(), 1u);
    // The reason names the model by its identifier, which tells the reader which model the report
    // was asked for.
    EXPECT_NE(Texts(*table, 1)[0].ToUtf8().find(header.m_identifier.ToUtf8()), std::string::npos) << Texts(*table, 1)[0].ToUtf8();
    // Computed: volume and area rows in the five columns.
    Run(1);
    table = dynamic_cast<CReportTableData*>(data.kind->MakeSummaryPart(page, list, nullptr));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetTitleText(), CStr(res::IDS_DFT_PORE_SIZE_HEADING));
    ASSERT_EQ(table->GetColumnCount(), 5u);
    // Exactly two rows means that this fit has no volume below or above its range; otherwise there
    // would be three or four.
    EXPECT_EQ(Texts(*table, 0).size(), 2u);
}

// The pore table's columns: the default set, none, a quantity twice, a value outside the list.
TEST_F(DFTPoreSizePresentation, PoreColumnTable) {
    Run(1);
    const auto calc = data.kind->GetCalc(0);
    CNumVector<double> w, inc, perWidth;
    calc->GetWidths(w);
    calc->GetIncrementalVolume(inc);
    // Slot 0 means no column, and the other slots keep their order in the table. A number that is
    // not a known quantity, such as 12 or 65535, still takes a column, but one with no heading and
    // no values.
    const struct {
        std::array<int, 6> slots;
        std::vector<CStr> headings;
    } cases[] = {
        {{1, 3, 2, 7, 6, 0},
         {u"Pore Width (\u00c5)", u"Cumulative pore volume (cm\u00b3/g)", u"Incremental pore volume (cm\u00b3/g)",
          CStr(5297u) + u" (m\u00b2/g)", CStr(5296u) + u" (m\u00b2/g)"}},
        {{0, 0, 0, 0, 0, 0}, {}},
        {{2, 0, 2, 0, 0, 0}, {u"Incremental pore volume (cm\u00b3/g)", u"Incremental pore volume (cm\u00b3/g)"}},
        {{12, 4, 0, 0, 0, 65535}, {u"", u"dV/dD pore volume (Width) (" + UT_DifferentialVolume().GetLabel() + u")", u""}},
    };
    for (const auto& c : cases) {
        CDFTPoreResultTable sub;
        for (int s = 0; s < 6; ++s) sub.GetColumns().SetColumn(s, c.slots[static_cast<std::size_t>(s)]);
        // The table is created with the number of columns the choice asks for, so counting and
        // filling have to agree on which slots are skipped. The last case gives 3.
        CColumnTable table(&page, CTableCellText(CStr(res::IDS_DFT_PORE_TABLE), {}), static_cast<std::uint16_t>(sub.CountColumns()),
                           75, 775);
        sub.FillPoreColumnTable(table, calc);
        const CReportTableData& item = *table.GetReportItem();
        EXPECT_EQ(item.GetTitleText(), CStr(res::IDS_DFT_PORE_TABLE));
        // Fatal, since the loop below indexes the columns by the expected headings.
        ASSERT_EQ(item.GetColumnCount(), c.headings.size());
        for (std::size_t k = 0; k < c.headings.size(); ++k) {
            EXPECT_EQ(item.GetColumn(k)->title.GetText(), c.headings[k]) << k;
            EXPECT_EQ(item.GetColumn(k)->alignment, COLUMN_ALIGN_RIGHT);
            EXPECT_EQ(Numbers(item, k).size(), c.headings[k].IsEmpty() ? 0u : w.GetCount()) << k;
        }
    }
    // Per-width values at the grid's ends: one-sided intervals.
    CDFTPoreResultTable sub;
    sub.GetColumns().SetColumn(0, NPoreCols::ePCVolumePerWidth);
    CColumnTable table(&page, CTableCellText(), 1, 75, 775);
    sub.FillPoreColumnTable(table, calc);
    const auto values = Numbers(*table.GetReportItem(), 0);
    const std::uint32_t n = w.GetCount();
    EXPECT_DOUBLE_EQ(values.front(), inc[0] / (w[1] - w[0]));
    EXPECT_DOUBLE_EQ(values.back(), inc[n - 1] / (w[n - 1] - w[n - 2]));
    // An inner point divides by half the distance between its two neighbours, an end point by the
    // distance to its only neighbour. For widths 5, 8, 12 the second divisor is (12 - 5) / 2 = 3.5
    // and the first is 8 - 5 = 3.
    EXPECT_DOUBLE_EQ(values[1], inc[1] / ((w[2] - w[0]) / 2.0));
}

TEST_F(DFTPoreSizePresentation, ResultTablesOfAnEmptyListShowHeadingsOnly) {
    data.kind->ClearCalculations();
    CBaseReportList& entries = data.kind->GetSubReports();
    // Entry 0 is the distribution table and entry 1 the isotherm table; the tests below fetch them
    // by the same positions.
    for (std::uint16_t i : {0, 1}) {
        auto* sub = dynamic_cast<CDFTSubReport*>(entries.GetAt(i));
        CReportDataItemBase* last = sub->AddToReport(*data.kind, list, {}, page, 0, nullptr);
        auto* table = dynamic_cast<CReportTableData*>(last);
        ASSERT_NE(table, nullptr);
        EXPECT_FALSE(table->GetTitleText().IsEmpty());
        for (std::size_t c = 0; c < table->GetColumnCount(); ++c) EXPECT_EQ(Numbers(*table, c).size(), 0u);
    }
}

TEST_F(DFTPoreSizePresentation, IsothermTableComparesMeasuredAndFitted) {
    Run(1);
    auto* sub = dynamic_cast<CDFTSubReport*>(data.kind->GetSubReports().GetAt(1));
    // The list of calculations passed in is empty, yet the table is filled: its numbers come from
    // the report's own calculation for data set 0.
    auto* table = dynamic_cast<CReportTableData*>(sub->AddToReport(*data.kind, list, {}, page, 0, nullptr));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetColumnCount(), 5u);
    const auto calc = data.kind->GetCalc(0);
    EXPECT_EQ(Numbers(*table, 0), Vector(calc->GetFitPressures()));
    EXPECT_EQ(table->GetColumn(0)->title.GetText(), u"Relative pressure (" + DPressureRel::Descriptor().format.GetUnitLabel() + u")");
    EXPECT_EQ(table->GetColumn(4)->title.GetText(), CStr(res::IDS_DFT_HEAD_RELATIVE));
    const auto residuals = Numbers(*table, 3);
    // The residual is measured minus calculated, so it is positive where the fit lies below the
    // data.
    for (std::size_t i = 0; i < residuals.size(); ++i)
        EXPECT_DOUBLE_EQ(residuals[i], calc->GetFitMeasured()[i] - calc->GetFitCalculated()[i]);
}

TEST_F(DFTEnergyPresentation, SurfaceEnergyTableHasNoUnitSuffixes) {
    Run(1);
    auto* sub = dynamic_cast<CDFTSubReport*>(data.kind->GetSubReports().GetAt(0));
    auto* table = dynamic_cast<CReportTableData*>(sub->AddToReport(*data.kind, list, {}, page, 0, nullptr));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetColumnCount(), 3u);
    // The headings are the bare resource strings, unlike the pore table, where a unit follows in
    // brackets.
    const unsigned ids[3] = {res::IDS_DFT_HEAD_ENERGY, res::IDS_DFT_HEAD_CUM_AREA, res::IDS_DFT_HEAD_INC_AREA};
    for (std::size_t c = 0; c < 3; ++c) EXPECT_EQ(table->GetColumn(c)->title.GetText(), CStr(ids[c]));
    EXPECT_EQ(Items<CReportTableData>(page).size(), 3u);  // header, summary, distribution
}

TEST_F(DFTPoreSizePresentation, GoodnessOfFitGraphs) {
    Run(1);
    CBaseReportList& entries = data.kind->GetSubReports();
    // Entries 10 and 11 are the same class and differ in the pressure axis: the first is
    // logarithmic (linear is 0), the second linear.
    auto* logGraph = dynamic_cast<CDFTGoodnessOfFitGraph*>(entries.GetAt(10));
    auto* linGraph = dynamic_cast<CDFTGoodnessOfFitGraph*>(entries.GetAt(11));
    auto* first = dynamic_cast<CReportGraphData*>(logGraph->AddToReport(*data.kind, list, {}, page, 0, nullptr));
    // The first graph is handed over as the preceding item. The second ends at 630 instead of 650.
    auto* second = dynamic_cast<CReportGraphData*>(linGraph->AddToReport(*data.kind, list, {}, page, 0, first));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GetRect().bottom, 650);
    EXPECT_EQ(second->GetRect().bottom, 630);
    EXPECT_EQ(first->FindAxis(1)->linear, 0);
    EXPECT_EQ(second->FindAxis(1)->linear, 1);
    ASSERT_EQ(first->GetCurves().size(), 2u);  // measured points and fitted isotherm
    const auto calc = data.kind->GetCalc(0);
    // The measured curve uses the pressures of the data, whereas the fitted curve uses the points
    // of the fit, so the two may differ in length.
    EXPECT_EQ(Column(*first->GetCurve(0), CURVE_SLOT_X), Vector(calc->GetDataPressures()));
    EXPECT_EQ(Column(*first->GetCurve(1), CURVE_SLOT_Y), Vector(calc->GetFitCalculated()));
    EXPECT_EQ(first->GetCurve(0)->lineColor, MakeReportColor(255, 0, 0));
}

TEST_F(DFTPoreSizePresentation, GoodnessOfFitBothBranches) {
    auto* graph = dynamic_cast<CDFTGoodnessOfFitGraph*>(data.kind->GetSubReports().GetAt(10));
    // No fit is run here: the measured points come from the filled list, and the graph is built
    // without a finished calculation.
    data.kind->m_branch = CDFTReportType::eBranchBoth;
    // Without desorption points: the adsorption points in the report's range unchanged.
    data.Fill(list, 1);
    auto* item = dynamic_cast<CReportGraphData*>(graph->AddToReport(*data.kind, list, {}, page, 0, nullptr));
    // Curve 0 holds the desorption points and curve 1 the adsorption points. Curve 0 is present
    // even when it has nothing to show.
    ASSERT_EQ(item->GetCurves().size(), 3u);
    EXPECT_TRUE(Column(*item->GetCurve(0), CURVE_SLOT_X).empty());
    EXPECT_EQ(Column(*item->GetCurve(1), CURVE_SLOT_X).size(), 12u);
    // With three desorption points down to 0.6: adsorption points above 0.6 are left out.
    auto rows = Rows();
    for (double p : {0.85, 0.7, 0.6}) rows.emplace_back(p, 90.0);
    // The 12 marks where adsorption ends, so the three rows appended after it count as desorption.
    data.SetRows(rows, 12);
    GADList again;
    data.Fill(again, 1);
    item = dynamic_cast<CReportGraphData*>(graph->AddToReport(*data.kind, again, {}, page, 0, nullptr));
    EXPECT_EQ(Column(*item->GetCurve(0), CURVE_SLOT_X).size(), 3u);
    // The limit is inclusive: 0.6 stays, while 0.7, 0.8 and 0.9 are dropped, leaving 12 - 3 = 9.
    EXPECT_EQ(Column(*item->GetCurve(1), CURVE_SLOT_X).size(), 9u);
}

TEST(DFTGoodnessVsSmoothing, FourteenPointsKeepAscendingSmoothing) {
    CDFTGoodnessVsSmoothing sub(nullptr);
    // Builds one calculation per smoothing value with everything else left at its default, so the
    // order of the points is all that varies.
    const auto series = [](std::vector<double> values) {
        DFTCalcList calcs;
        for (double v : values) {
            CDFTCalcInput input;
            input.m_regParam = v;
            calcs.push_back(MakeDFTCalc(input));
        }
        return calcs;
    };
    CReportGraphData graph;
    sub.SetUpGraph(graph);
    ASSERT_EQ(graph.GetCurves().size(), 2u);
    // Fifteen fits, one of them unsmoothed: the last point moves before the first larger x.
    std::vector<double> values{0.0};
    // Thirteen values from 10^-5.5 to 10^0.5 in half decades. The 2e-4 added last belongs between
    // 1e-4 and 10^-3.5, about 3.2e-4.
    for (int i = 1; i < 14; ++i) values.push_back(std::pow(10.0, -6 + 0.5 * i));
    values.push_back(2e-4);
    sub.UpdateGraph(graph, series(values));
    std::vector<double> xs = Column(*graph.GetCurve(0), CURVE_SLOT_X);
    // The unsmoothed fit has no point on the graph, so 15 fits give 14 points.
    ASSERT_EQ(xs.size(), 14u);
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
    // Both curves must be reordered together, or a value would be drawn at the smoothing of
    // another fit.
    EXPECT_EQ(Column(*graph.GetCurve(1), CURVE_SLOT_X), xs);
    // Already in order: kept.
    values.back() = 100.0;
    sub.UpdateGraph(graph, series(values));
    EXPECT_EQ(Column(*graph.GetCurve(0), CURVE_SLOT_X).back(), 100.0);
    // The subtitle counts at most 15.
    values.push_back(1e3);
    sub.UpdateGraph(graph, series(values));
    EXPECT_EQ(graph.GetSubtitleItem()->GetTextCell().GetText(), CStr(u"Smoothing series: 15 of 15 fits"));
}

TEST_F(DFTPoreSizePresentation, DefaultVolumeGraphAndItsOverlays) {
    Run(3);
    CDFTResultGraph& graph = GraphOfType(*data.kind, CDFTResultGraph::eGraphCumulativeVolume);
    // Rebuilds the graph on an empty page so that changed options take effect. Pointers from an
    // earlier call must not be used afterwards, which is why item is reassigned each time.
    auto add = [&] {
        page.ClearItems();
        return dynamic_cast<CReportGraphData*>(graph.AddToReport(*data.kind, list, {data.kind->GetCalc(0), data.kind->GetCalc(1),
                                                                                    data.kind->GetCalc(2)},
                                                                 page, 0, nullptr));
    };
    CReportGraphData* item = add();
    // By default the other data sets are overlaid on the first, giving one curve per data set on a
    // logarithmic width axis.
    ASSERT_EQ(item->GetCurves().size(), 3u);
    EXPECT_EQ(item->FindAxis(1)->linear, 0);
    EXPECT_EQ(item->FindAxis(1)->autoMin, 1);
    EXPECT_EQ(item->FindAxis(2)->autoMax, 1);
    for (std::uint16_t i = 0; i < 3; ++i) {
        EXPECT_EQ(item->GetCurve(i)->GetTitleText(), list.GetAt(i).GetDataSetLabel());
        EXPECT_EQ(item->GetCurve(i)->markerShape, GetMarkerIndex(i));
        EXPECT_EQ(item->GetCurve(i)->drawMode, CURVE_LINE_AND_MARKERS);
    }
    graph.m_plotType = CDFTResultGraph::ePlotBars;
    item = add();
    EXPECT_EQ(item->GetCurve(0)->drawMode, CURVE_BARS);
    // Bars apply to the first curve; overlaid data sets keep lines and markers.
    EXPECT_EQ(item->GetCurve(1)->drawMode, CURVE_LINE_AND_MARKERS);
    graph.m_overlay = CDFTResultGraph::eGraphNone;
    item = add();
    ASSERT_EQ(item->GetCurves().size(), 1u);
    // A curve standing alone is titled by a fixed resource string, not by its data set label.
    EXPECT_EQ(item->GetCurve(0)->GetTitleText(), CStr(7569u));
    // A second quantity on its own axis.
    graph.m_overlay = CDFTResultGraph::eGraphVolumePerWidth;
    item = add();
    ASSERT_EQ(item->GetCurves().size(), 2u);
    ASSERT_NE(item->FindAxis(3), nullptr);
    // The overlay has different units from the main curve, so its Y column is tied to axis 3 while
    // axis 2 keeps the main quantity.
    EXPECT_EQ(item->GetCurve(1)->GetSlot(CURVE_SLOT_Y).axisId, 3);
    EXPECT_EQ(item->FindAxis(3)->title.GetText(), graph.GetYAxisTitle(CDFTResultGraph::eGraphVolumePerWidth));
}

TEST_F(DFTPoreSizePresentation, FixedYRangeIsShownInThePoreVolumeUnit) {
    Run(1);
    CDFTResultGraph& graph = GraphOfType(*data.kind, CDFTResultGraph::eGraphAreaPerWidth);
    // The range below counts only with automatic scaling off; the axis must then report autoMin as
    // 0.
    graph.m_yAxisOptions.autoScale = 0;
    graph.m_yAxisOptions.minimum.Set(0.5);
    graph.m_yAxisOptions.maximum.Set(2.0);
    const CUnits& volume = DDFTPoreVolume::Descriptor().format.units;
    auto* item = dynamic_cast<CReportGraphData*>(graph.AddToReport(*data.kind, list, {}, page, 0, nullptr));
    EXPECT_EQ(item->FindAxis(2)->autoMin, 0);
    // The options hold the limits in internal units, so the axis is compared with the converted
    // values and not with 0.5 and 2.0 themselves.
    EXPECT_DOUBLE_EQ(item->FindAxis(2)->min, volume.ToDisplay(0.5));
    EXPECT_DOUBLE_EQ(item->FindAxis(2)->max, volume.ToDisplay(2.0));
}

// Imported distributions of the owner's report options: on the volume graphs only, never past
// the list.
TEST(DFTResultGraphImported, OverlayOnTheVolumeGraphs) {
    TestObject root(300, nullptr);
    CReportListBase registry;
    CReportOptionsSubset options(&root, registry);
    CDFTPoreSizeReportType kind(&options);
    for (const char16_t* name : {u"Imported A", u"Imported B"}) {
        CImportedPoreDataSet set;
        set.m_name = name;
        // Three boundaries enclose two values, here in descending order: 0.1 belongs to 300 to 100
        // and 0.2 to 100 to 30.
        set.m_boundaries = DFTVector({300.0, 100.0, 30.0});
        set.m_values = DFTVector({0.1, 0.2});
        ASSERT_TRUE(options.GetImportedPoreData().Add(set));
    }
    GADList list;
    CReportPageData page(u"p");
    for (int type = 2; type <= 10; ++type) {
        // Type 8 has no result curve, as the test of curves by graph type shows.
        if (type == 8) continue;
        CDFTResultGraph& graph = GraphOfType(kind, type);
        graph.m_overlay = CDFTResultGraph::eGraphImported;
        auto* item = dynamic_cast<CReportGraphData*>(graph.AddToReport(kind, list, {}, page, 0, nullptr));
        const bool volume = type == 5 || type == 6 || type == 7 || type == 10;
        // The main curve is there even without a calculation, so a volume graph has 1 + 2 curves
        // and the others just 1.
        ASSERT_EQ(item->GetCurves().size(), volume ? 3u : 1u) << type;
        if (volume) {
            EXPECT_EQ(item->GetCurve(1)->GetTitleText(), CStr(u"Imported A"));
            EXPECT_FALSE(Column(*item->GetCurve(2), CURVE_SLOT_X).empty());
        }
    }
}
}  // namespace
