// What a Horvath-Kawazoe report shows: the parts and their titles, the tabular report's tables
// by parameter mode and model, the columns, the plots with their axes and overlays, the settings
// listing and the validation rows.
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "reporttypes/micropore/tests/HKTestSupport.h"
#include "resources/ids/HKReport.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

namespace {

// Runs a Horvath-Kawazoe kind on one small sample and inspects the report items it puts on a page.
// The fixture turns rows of relative pressure and quantity into a data set, puts that into the
// list and opens a page in a model. Run does the calculation over the list and Part then builds
// one part on the page, so tests that look at results call them in that order. Tables gathers the
// page's tables in the order they were added, and the label helpers look up rows in them by text.
// Titles, settings and validation are checked without a run.
struct HKPartsFixture {
    explicit HKPartsFixture(std::vector<std::pair<double, double>> rows = HKLangmuirRows()) {
        sample.SetRelativeRows(rows);
        list.Append(sample.MakeDataSet());
        page = model.AddPage(u"page");
    }
    CHKReportType& Kind() { return *sample.hk; }
    bool Run() { return Kind().DoPlotReport(list, list.GetCount()); }
    std::vector<CReportTableData*> Tables() const {
        std::vector<CReportTableData*> tables;
        // The order of the page items is kept because the tests pick tables by index; a part built
        // earlier shifts the index of later tables.
        for (auto it = page->ItemsBegin(); it != page->ItemsEnd(); ++it)
            if (auto* t = dynamic_cast<CReportTableData*>(it->get())) tables.push_back(t);
        return tables;
    }
    CReportDataItemBase* Part(int part) { return Kind().MakeReportPart(part, model, *page, list, nullptr); }

    // The data set in the list is created with a pointer to the sample. Members are destroyed in
    // reverse order, so the list must stay declared after the sample to go first.
    HKSample sample;
    GADList list;
    CReportModel model{u"report"};
    // Points into the model above and is set in the constructor body, once the model exists.
    CReportPageData* page = nullptr;
};

// Column 0 holds the labels of a label and value table; the texts come back in row order, so an
// index here is also the row index in column 1.
std::vector<CStr> HKLabels(const CReportTableData& table) {
    std::vector<CStr> labels;
    const auto column = table.GetColumn(0);
    for (std::size_t r = 0; r < column->GetColumnDataSet()->GetCells().size(); ++r) labels.push_back(column->GetCellText(r));
    return labels;
}

std::u16string HKRowValue(const CReportTableData& table, const CStr& label) {
    const std::vector<CStr> labels = HKLabels(table);
    for (std::size_t r = 0; r < labels.size(); ++r)
        if (labels[r] == label) return table.GetColumn(1)->GetCellText(r).Str();
    // A text no cell would hold keeps a missing row apart from a row whose value is empty.
    return u"(no row)";
}

bool HKHasRow(const CReportTableData& table, unsigned id) {
    const std::vector<CStr> labels = HKLabels(table);
    return std::find(labels.begin(), labels.end(), CStr(id)) != labels.end();
}

// Builds an expected heading by putting the argument, such as a unit label, into the placeholder
// of the resource text.
CStr HKFormatted(unsigned id, const CStr& argument) {
    CStr text;
    text.AssignFormat(FormatFromResource(id) % argument);
    return text;
}

TEST(HKPartsTest, CountsAndTitles) {
    struct Case {
        std::array<std::uint16_t, 3> flags;
        bool fail;
        std::int32_t quantity0, quantity1;
        std::vector<CStr> titles;
    };
    // The error part has no text of its own: its title is the report title with a suffix.
    const CStr error = CStr(res::IDS_HK_TITLE) + CStr(res::IDS_HK_ERROR_SUFFIX);
    const CStr table(res::IDS_HK_TABULAR_TITLE), cumulative(res::IDS_HK_PLOT_CUMULATIVE),
        differential(res::IDS_HK_PLOT_DIFFERENTIAL);
    // The flags stand for the tabular report, the first plot and the second plot; quantity 2 is
    // the cumulative plot and 3 the differential. For flags 1, 0, 1 with a failure, the error part
    // comes first, then the table, then the second plot with its quantity 3. With no flag set, a
    // failure still gives one part.
    const Case cases[] = {
        {{1, 0, 1}, false, 2, 3, {table, differential}},
        {{1, 0, 1}, true, 2, 3, {error, table, differential}},
        {{1, 1, 1}, false, 2, 3, {table, cumulative, differential}},
        {{0, 1, 1}, false, 3, 2, {differential, cumulative}},
        {{1, 1, 1}, false, 2, 2, {table, cumulative, cumulative}},  // each part kind once: no number
        {{0, 0, 0}, true, 2, 3, {error}},
    };
    for (const Case& c : cases) {
        HKPartsFixture f;
        f.Kind().m_reportFlags = {c.flags[0], c.flags[1], c.flags[2], 0};
        f.Kind().m_plots[0].Quantity = c.quantity0;
        f.Kind().m_plots[1].Quantity = c.quantity1;
        // The failure mark is set by hand, since the part list depends on it and the flags and
        // needs no calculation.
        f.Kind().m_anyDataSetFailed = c.fail ? 1 : 0;
        ASSERT_EQ(f.Kind().GetPartCount(), c.titles.size());
        for (std::size_t i = 0; i < c.titles.size(); ++i) EXPECT_EQ(f.Kind().GetPartTitle(static_cast<int>(i)), c.titles[i]) << i;
    }
}

TEST(HKPartsTest, OnePointShowsTheSubtitleAndTheNoResultText) {
    // A single point is too little for a result, so the run reports failure, yet the report still
    // has its parts.
    HKPartsFixture f({{0.001, 50.0}});
    EXPECT_FALSE(f.Run());
    // The four parts are the errors, the tabular report and the two plots; the error part takes
    // index 0 and moves the others up by one.
    ASSERT_EQ(f.Kind().GetPartCount(), 4);
    EXPECT_EQ(f.Kind().PartToEnum(0), HK_PART_SUMMARY);
    auto* errors = dynamic_cast<CReportTableData*>(f.Part(0));
    ASSERT_NE(errors, nullptr);
    // The returned item is not needed, because the table it adds is found through the page below.
    f.Part(1);
    const auto tables = f.Tables();
    ASSERT_EQ(tables.size(), 2u);  // the error table and T1
    EXPECT_EQ(tables[1]->GetTitleText(), CStr(res::IDS_HK_TABULAR_TITLE));
    // This part would be the first plot; without a result it is a text item instead of a graph.
    auto* text = dynamic_cast<CReportTextData*>(f.Part(2));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetDisplayText(), CStr(res::IDS_HK_NO_RESULT));
}

TEST(HKPartsTest, TabularRowsByParameterModeAndModel) {
    struct Case {
        EHK_IPSelections ip;
        CHKCalc::EPoreModel model;
        bool correction;
        std::vector<unsigned> present, absent;
    };
    // The lists hold row label ids. In these cases 5900 belongs to the entered parameter alone and
    // 5896 to the loading correction alone, while 5880 and 5884 are missing for the sphere model
    // even though its parameter is calculated.
    const Case cases[] = {
        {HK_IP_CALCULATED, CHKCalc::eHKSlit, false,
         {5871, 5872, 5873, 5875, 5876, 5880, 5892, 5893, 5882, 5884, 5894, 5895, 5901},
         {5896, 5900}},
        {HK_IP_ENTERED, CHKCalc::eHKCylinder, false, {5876, 5882, 5900, 5901}, {5880, 5884, 5892, 5893, 5894, 5895, 5896}},
        {HK_IP_CALCULATED, CHKCalc::eHKSphere, true, {5896, 5892}, {5880, 5884, 5900}},
    };
    for (const Case& c : cases) {
        HKPartsFixture f;
        f.Kind().m_ipSelection = c.ip;
        f.Kind().m_poreModel = c.model;
        f.Kind().m_loadingCorrection = c.correction ? 1 : 0;
        ASSERT_TRUE(f.Run());
        f.Part(0);
        const auto tables = f.Tables();
        // The tabular part adds three tables: the title, the label and value rows at index 1, and
        // the data columns at index 2.
        ASSERT_EQ(tables.size(), 3u);
        for (unsigned id : c.present) EXPECT_TRUE(HKHasRow(*tables[1], id)) << id;
        for (unsigned id : c.absent) EXPECT_FALSE(HKHasRow(*tables[1], id)) << id;
        EXPECT_EQ(tables[2]->GetColumnCount(), 6u);
        EXPECT_EQ(tables[2]->GetColumn(0)->GetColumnDataSet()->GetValues().size(), 24u);
    }
    HKPartsFixture f;
    ASSERT_TRUE(f.Run());
    f.Part(0);
    const auto t2 = f.Tables()[1];
    // The range is written with nine fixed decimals, so that its lower limit of 1e-9 does not show
    // as zero.
    EXPECT_EQ(HKRowValue(*t2, CStr(res::IDS_HK_ROW_RANGE)), u"0.000000001 to 0.180000000");
    EXPECT_EQ(HKRowValue(*t2, CStr(res::IDS_HK_ROW_DENSITY_FACTOR)), u"0.0015468");
}

TEST(HKPartsTest, EmptyColumnsAndTheSmoothedHeader) {
    for (bool smoothed : {false, true}) {
        HKPartsFixture f;
        // Code 0 leaves a column empty. Only the first five can be chosen; the sixth always holds
        // the differential values.
        for (int c = 0; c < 5; ++c) f.Kind().m_columns.SetColumn(c, 0);
        f.Kind().m_smoothDifferential = smoothed ? 1 : 0;
        ASSERT_TRUE(f.Run());
        f.Part(0);
        const CReportTableData& t3 = *f.Tables()[2];
        for (std::size_t c = 0; c < 5; ++c) {
            // An empty column keeps its place without heading or values, so the differential
            // column stays at index 5.
            EXPECT_TRUE(t3.GetColumn(c)->GetTitleText(false).IsEmpty()) << c;
            EXPECT_TRUE(t3.GetColumn(c)->GetColumnDataSet()->GetValues().empty()) << c;
        }
        EXPECT_EQ(t3.GetColumn(5)->GetTitleText(false),
                  HKFormatted(smoothed ? res::IDS_HK_COLUMN_SMOOTHED : res::IDS_HK_COLUMN_DIFFERENTIAL,
                              UT_SmallLength().GetLabel()));
        EXPECT_EQ(t3.GetColumn(5)->GetColumnDataSet()->GetValues().size(), 24u);
    }
}

TEST(HKPartsTest, PlotAxesAndOverlays) {
    HKPartsFixture f;
    HKPlotData& plot = f.Kind().m_plots[0];
    // Automatic scaling must be off, or the limits set below would not decide the axis.
    plot.SetFlag(ePlotAutoScaleX, false);
    // The start, 5, lies above the end, 1. The axis is then marked as reversed and its limits are
    // put in ascending order, min 1 and max 5, in display units.
    plot.limits[0] = CVHPoint(5.0, 0.0);
    plot.limits[1] = CVHPoint(1.0, 1.0);
    plot.SetOverlay(HK_OVL_CUMULATIVE);
    f.Kind().m_plots[1].SetOverlay(HK_OVL_SPHERE_MODEL);
    ASSERT_TRUE(f.Run());
    auto* graph = dynamic_cast<CReportGraphData*>(f.Part(1));
    ASSERT_NE(graph, nullptr);
    const CReportGraphAxis* x = graph->FindAxis(1);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->reversed, 1);
    EXPECT_EQ(x->min, UT_SmallLength().ToDisplay(1.0));
    EXPECT_EQ(x->max, UT_SmallLength().ToDisplay(5.0));
    EXPECT_EQ(graph->FindAxis(2)->reversed, 0);
    // Overlay 2: the first data set's cumulative volumes again, on the second y axis.
    ASSERT_NE(graph->FindAxis(3), nullptr);
    ASSERT_EQ(graph->GetCurves().size(), 2u);
    EXPECT_EQ(graph->GetCurve(1)->GetSlot(CURVE_SLOT_Y).axisId, 3);
    EXPECT_EQ(graph->GetCurve(1)->GetYData()->GetValues(), graph->GetCurve(0)->GetYData()->GetValues());
    EXPECT_EQ(graph->GetCurve(1)->GetTitleText(), CStr(5822u));
    // Two empty curves would also have compared equal above, so this makes sure that there were
    // values to compare.
    EXPECT_FALSE(graph->GetCurve(0)->GetYData()->GetValues().empty());

    // The differential plot with the sphere model of the first data set.
    auto* second = dynamic_cast<CReportGraphData*>(f.Part(2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetTitleItem()->GetDisplayText(), CStr(res::IDS_HK_PLOT_DIFFERENTIAL));
    ASSERT_EQ(second->GetCurves().size(), 2u);
    EXPECT_EQ(second->GetCurve(1)->GetTitleText(), CStr(5826u));
    CNumVector<double> sphereWidths;
    // The run fills the model calculations, and index 2 is the sphere. The overlay must show its
    // widths one for one, converted to display units.
    f.Kind().m_modelCalcs[2]->GetWidths(sphereWidths);
    ASSERT_EQ(second->GetCurve(1)->GetXData()->GetValues().size(), sphereWidths.GetCount());
    EXPECT_EQ(second->GetCurve(1)->GetXData()->GetValues()[0], UT_SmallLength().ToDisplay(sphereWidths[0]));
}

TEST(HKPartsTest, SettingsListing) {
    HKPartsFixture f;
    // 5 is no known plot quantity. The listing must show an internal message for it, and the
    // plot's units become the invalid ones, rather than the listing failing.
    f.Kind().m_plots[1].Quantity = 5;
    // With an entered parameter the listing shows that value and leaves out the polarizability,
    // which is not needed then.
    f.Kind().m_ipSelection = HK_IP_ENTERED;
    f.Kind().AppendOptionsItems(f.page, 0, nullptr, nullptr);
    const auto tables = f.Tables();
    ASSERT_GE(tables.size(), 3u);
    const CReportTableData& main = *tables[0];
    EXPECT_EQ(HKRowValue(main, CStr(res::IDS_HK_SET_MODEL)), CStr(5824u).Str());
    EXPECT_EQ(HKRowValue(main, CStr(res::IDS_HK_SET_ADSORBENT)), u"Carbon-Graphite (Ross/Olivier)");
    EXPECT_EQ(HKRowValue(main, CStr(res::IDS_HK_SET_ADSORBATE)), u"N2");
    EXPECT_TRUE(HKHasRow(main, res::IDS_HK_SET_ENTERED_IP));
    EXPECT_FALSE(HKHasRow(main, res::IDS_HK_SET_POLARIZABILITY));
    const std::vector<CStr> labels = HKLabels(main);
    EXPECT_NE(std::find(labels.begin(), labels.end(), CStr(u"INTERNAL: Unspecified HK plot option.")), labels.end());
    // The columns table, then the plots' axis and overlay tables.
    EXPECT_EQ(tables[1]->GetTitleText(), CStr(res::IDS_HK_SET_TABULAR));
    EXPECT_EQ(HKRowValue(*tables[1], CStr(6421u)), CStr(5862u).Str());
    bool overlayTable = false;
    // The table is searched for by title, since its position depends on how many plot tables come
    // before it.
    for (const CReportTableData* t : tables)
        if (t->GetTitleText() == CStr(res::IDS_HK_SET_CUMULATIVE) + CStr(res::IDS_HK_OPTIONS_SUFFIX)) {
            overlayTable = true;
            EXPECT_EQ(HKRowValue(*t, CStr(res::IDS_HK_SET_OVERLAY)), CStr(5820u).Str());
        }
    EXPECT_TRUE(overlayTable);
    // Addresses are compared because the units are returned by reference, and the same object is
    // meant, not merely an equal one.
    EXPECT_EQ(&CHKReportType::GetPlotUnits(f.Kind().m_plots[1]), &UT_InvalidUnits());
}

TEST(HKPartsTest, ValidationRows) {
    for (bool high : {false, true}) {
        // The two samples differ in their highest relative pressure alone: 0.15 is reported as too
        // high and 0.05 passes.
        HKPartsFixture f(high ? std::vector<std::pair<double, double>>{{0.01, 50.0}, {0.15, 100.0}}
                              : std::vector<std::pair<double, double>>{{0.01, 50.0}, {0.05, 100.0}});
        // True means there is a warning to show, not that the data passed.
        EXPECT_EQ(f.Kind().Validate(f.list), high);
        CLabelValueTable table(f.page, CTableCellText(CStr(), {}), 75, 775);
        f.Kind().HighPressureUsed(f.list, &table);
        EXPECT_EQ(HKRowValue(*table.GetReportItem(), CStr(res::IDS_HK_CHECK_LABEL)),
                  CStr(high ? res::IDS_HK_CHECK_HIGH : res::IDS_HK_CHECK_PASSED).Str());
    }
    // The empty vector is passed explicitly, because leaving it out would bring in the default
    // rows. Without points there is no high pressure to report.
    HKPartsFixture empty(std::vector<std::pair<double, double>>{});
    EXPECT_FALSE(empty.Kind().Validate(empty.list));
}

} // namespace
