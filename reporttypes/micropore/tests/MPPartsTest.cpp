// What an MP-method report shows: the tabular report (interval rows, totals, columns, the
// too-few-intervals and unknown-column texts), the plots with their axes, draw modes and four
// overlay kinds, the error part and the settings listing.
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "reporttypes/micropore/tests/MPReferenceData.inc"
#include "reporttypes/micropore/tests/MPTestSupport.h"
#include "resources/ids/MPReport.h"
#include "sample/CReportOptionsSubset.h"

#include <boost/format.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

// Pairs the pressures with the Harkins quantities, so the rows suit the curve that the parts tests
// leave at its default.
std::vector<std::pair<double, double>> MPReferenceRows() {
    std::vector<std::pair<double, double>> rows;
    for (std::size_t k = 0; k < std::size(mpref::kPressures); ++k)
        rows.emplace_back(mpref::kPressures[k], mpref::kHarkinsQuantities[k]);
    return rows;
}

// A sample whose report options also hold imported pore distributions.
class MPImportingSample : public MPSample {
public:
    explicit MPImportingSample(CStr file) : MPSample(std::move(file)), imported(this, registry) {}
    // Overridden so that a report asking this sample for its options section gets the imported
    // distributions.
    const CCoordSubset* GetReportOptionsSection() const override { return &imported; }
    // Must stay above imported: members are constructed in the order of declaration, and imported
    // is handed this registry in the constructor.
    CReportListBase registry;
    CReportOptionsSubset imported;
};

// Puts samples, their data sets and one report page together. It is a plain struct built inside
// each test, so a test can choose its own isotherm or use two independent reports side by side.
// The constructor adds the first sample, whose report is the one that runs; later calls to Add
// supply further data sets.
struct MPPartsFixture {
    explicit MPPartsFixture(const std::vector<std::pair<double, double>>& rows = MPReferenceRows()) {
        Add(rows, u"/data/carbon.SMP");
    }
    void Add(const std::vector<std::pair<double, double>>& rows, CStr file) {
        samples.push_back(std::make_unique<MPImportingSample>(std::move(file)));
        samples.back()->SetRelativeRows(rows);
        list.Append(samples.back()->MakeDataSet());
    }
    CMPMethodReportType& Kind() { return *samples[0]->mp; }
    // Passes the full count, so samples have to be added before this call to take part in the run.
    bool Run() { return Kind().DoPlotReport(list, list.GetCount()); }
    // Makes one part by its index among the enabled parts, not by its kind. With a previous item
    // the new part can be placed relative to it.
    CReportDataItemBase* Part(int part, CReportDataItemBase* previous = nullptr) {
        return Kind().MakeReportPart(part, model, *page, list, previous);
    }
    // Gives null when the part turns out to be a table or a text, which tests check before using
    // the plot.
    CReportGraphData* Plot(int part) { return dynamic_cast<CReportGraphData*>(Part(part)); }
    // Collects the tables in page order from all parts made so far. Fixed positions such as
    // tables[2] hold only when nothing else has been put on the page before.
    std::vector<CReportTableData*> Tables() const {
        std::vector<CReportTableData*> tables;
        for (auto it = page->ItemsBegin(); it != page->ItemsEnd(); ++it)
            if (auto* t = dynamic_cast<CReportTableData*>(it->get())) tables.push_back(t);
        return tables;
    }

    MPSummaryReset summary;
    std::vector<std::unique_ptr<MPImportingSample>> samples;
    GADList list;
    CReportModel model{u"report"};
    // Initialised from model, so it must be declared after it.
    CReportPageData* page = model.AddPage(u"page");
};

std::vector<CStr> MPColumnTexts(const CReportTableData& table, std::size_t column) {
    std::vector<CStr> texts;
    const auto info = table.GetColumn(column);
    // The count comes from the text cells. Number columns keep their data as values instead, so
    // this helper is meant for text columns.
    for (std::size_t r = 0; r < info->GetColumnDataSet()->GetCells().size(); ++r) texts.push_back(info->GetCellText(r));
    return texts;
}

std::u16string MPRowValue(const CReportTableData& table, const CStr& label) {
    const std::vector<CStr> labels = MPColumnTexts(table, 0);
    for (std::size_t r = 0; r < labels.size(); ++r)
        if (labels[r] == label) return table.GetColumn(1)->GetCellText(r).Str();
    // A label that is missing gives this text, so the comparison in the test fails with a readable
    // message.
    return u"(no row)";
}

CStr MPFormatted(unsigned id, const CStr& argument) {
    CStr text;
    text.AssignFormat(FormatFromResource(id) % argument);
    return text;
}

CStr MPInterval(double lower, double upper) {
    char buffer[64];
    // The upper bound is padded to seven characters and the lower one is not: 0 and 3.5 give
    // "0.000 -   3.500", with two spaces of padding after the one in the format.
    std::snprintf(buffer, sizeof buffer, "%0.3f - %7.3f", lower, upper);
    return CStr::FromUtf8(buffer);
}

TEST(MPPartsTest, TabularReportOfTheFirstDataSet) {
    MPPartsFixture f;
    // Columns count from 0, so this empties the fourth of six, and index 5 below is the last one.
    f.Kind().m_columns.SetColumn(3, MP_COL_NONE);
    f.Kind().m_columns.SetColumn(5, MP_COL_AREA_DISTRIBUTION);
    ASSERT_TRUE(f.Run());
    const SMPResults& r = *f.Kind().GetResults(0);
    const std::size_t m = r.IntervalCount;
    // With a single interval the part shows only its heading and a text, so the three tables
    // checked below need at least two.
    ASSERT_GE(m, 2u);
    f.Part(0);
    const auto tables = f.Tables();
    // The order on the page is the heading, then a two-column table, then the interval table.
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0]->GetTitleText(), CStr(u"Tabular Report"));
    const std::vector<CStr> equation = MPColumnTexts(*tables[0], 1);
    ASSERT_EQ(equation.size(), 1u);
    EXPECT_FALSE(equation[0].IsEmpty());
    EXPECT_EQ(tables[1]->GetColumnCount(), 2u);

    // Range, average, incremental volume, dV/dr and dA/dr: column 3 (none) is left out.
    const CReportTableData& t = *tables[2];
    ASSERT_EQ(t.GetColumnCount(), 5u);
    const int contents[] = {MP_COL_RADIUS_RANGE, MP_COL_AVERAGE_RADIUS, MP_COL_INCREMENTAL_VOLUME,
                            MP_COL_VOLUME_DISTRIBUTION, MP_COL_AREA_DISTRIBUTION};
    for (std::size_t c = 0; c < 5; ++c) {
        EXPECT_EQ(t.GetColumn(c)->GetTitleText(false), CMPMethodReportType::GetColumnHeader(contents[c])) << c;
        EXPECT_EQ(t.GetColumn(c)->alignment, COLUMN_ALIGN_RIGHT);
        const auto& data = *t.GetColumn(c)->GetColumnDataSet();
        // The range column holds formatted texts, the others hold numbers, so the row count is
        // read from different places.
        EXPECT_EQ(c == 0 ? data.GetCells().size() : data.GetValues().size(), m) << c;
    }
    EXPECT_EQ(t.GetColumn(0)->GetTitleText(false), MPFormatted(6014, UT_SmallLength().GetLabel()));
    const CUnits& length = UT_SmallLength();
    const std::vector<CStr> ranges = MPColumnTexts(t, 0);
    // The first interval starts at 0. Each later one starts at the radius where the one before it
    // ended.
    EXPECT_EQ(ranges[0], MPInterval(0.0, length.ToDisplay(r.Radius[0])));
    EXPECT_EQ(ranges[m - 1], MPInterval(length.ToDisplay(r.Radius[m - 2]), length.ToDisplay(r.Radius[m - 1])));
    const auto values = [&t](std::size_t c, std::size_t row) { return t.GetColumn(c)->GetCellValue(row); };
    // Takes the second, the middle and the last row. Index 1 exists because m is at least 2.
    for (std::size_t l : {std::size_t{1}, m / 2, m - 1}) {
        EXPECT_DOUBLE_EQ(values(1, l), length.ToDisplay(r.AverageRadius[l])) << l;
        // Volumes are shown as stored, while the two distributions are per unit of length and so
        // go through the inverse length conversion.
        EXPECT_DOUBLE_EQ(values(2, l), r.IncrementalVolume[l]) << l;
        EXPECT_DOUBLE_EQ(values(3, l), UT_SmallLength_Inv().ToDisplay(r.VolumeDistribution[l])) << l;
        EXPECT_DOUBLE_EQ(values(4, l), UT_SmallLength_Inv().ToDisplay(r.AreaDistribution[l])) << l;
    }
}

TEST(MPPartsTest, IntervalRowsShowBothBoundsInTheirFields) {
    // The first envelope point at a thickness of 3.5 A under the default Harkins-Jura constants.
    std::vector<std::pair<double, double>> rows;
    // Works backwards from wanted thicknesses: solving t = sqrt(13.99 / (0.034 - log10 x)) for x
    // puts the first point at 3.5 A with a pressure of about 0.078. The quantity over t is 100 -
    // 3t, which falls steadily, so the points bend downwards as an envelope needs.
    for (double t : {3.5, 4.0, 5.0, 6.0, 7.0, 8.0})
        rows.emplace_back(std::pow(10.0, 0.034 - 13.99 / (t * t)), 100.0 * t - 3.0 * t * t);
    MPPartsFixture f(rows);
    ASSERT_TRUE(f.Run());
    f.Part(0);
    const std::vector<CStr> ranges = MPColumnTexts(*f.Tables()[2], 0);
    ASSERT_GE(ranges.size(), 3u);
    // The expected texts are written out so that the padding itself is checked. The bounds are the
    // grid: 0, the first thickness 3.5, then the multiples of 0.2 from 3.6 on.
    EXPECT_EQ(ranges[0], CStr(u"0.000 -   3.500"));
    EXPECT_EQ(ranges[1], CStr(u"3.500 -   3.600"));
    EXPECT_EQ(ranges[2], CStr(u"3.600 -   3.800"));
}

TEST(MPPartsTest, TooFewIntervalsAndUnknownColumnsShowTextsInstead) {
    // One interval: the table part keeps its heading and says so; a plot part is a text item.
    MPPartsFixture f({{0.1, 30.0}, {0.1000001, 30.0000001}});
    f.Kind().m_reportFlags = {1, 1, 0, 0, 0, 0};
    ASSERT_TRUE(f.Run());
    // The data set did not fail. It has a result, only with too few intervals to tabulate or plot.
    ASSERT_NE(f.Kind().GetResults(0), nullptr);
    ASSERT_EQ(f.Kind().GetResults(0)->IntervalCount, 1);
    CReportDataItemBase* heading = f.Part(0);
    // One table means that the totals and the interval rows were both left out.
    ASSERT_EQ(f.Tables().size(), 1u);
    EXPECT_EQ(MPColumnTexts(*f.Tables()[0], 1).back(), CStr(5966u));
    auto* text = dynamic_cast<CReportTextData*>(f.Part(1, heading));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetDisplayText(), CStr(5966u));
    EXPECT_EQ(text->GetRect().left, 220);
    EXPECT_EQ(text->GetRect().right, 775);
    EXPECT_EQ(text->GetHeight(), 26);
    // With a previous item the text hangs from it at a fixed gap. Without one, as in the next
    // call, it is placed freely.
    EXPECT_EQ(text->GetAnchor(), heading);
    EXPECT_EQ(text->GetVerticalGap(), 6);
    auto* free = dynamic_cast<CReportTextData*>(f.Part(1));
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->GetVerticalAttach(), ITEM_ATTACH_FREE);

    // A stored column content past the enumeration: the heading says the columns failed.
    MPPartsFixture g;
    // Written straight into the array, as a value read from a stored report would arrive, without
    // going through SetColumn.
    g.Kind().m_columns.columns[4] = 12;
    ASSERT_TRUE(g.Run());
    g.Part(0);
    ASSERT_EQ(g.Tables().size(), 1u);
    EXPECT_EQ(MPColumnTexts(*g.Tables()[0], 1).back(), CStr(u"1080-  Internal: Cannot generate one or more columns for M-P."));
}

TEST(MPPartsTest, ErrorPartAndMissingData) {
    MPPartsFixture f;
    f.Add({{0.1, 30.0}}, u"/data/single.SMP");
    // The third flag is the second plot. With the second data set failed, the parts are the error
    // table, the tabular report and that plot, which is why the plot is found at index 2.
    f.Kind().m_reportFlags = {1, 0, 1, 0, 0, 0};
    ASSERT_TRUE(f.Run());
    ASSERT_EQ(f.Kind().GetPartCount(), 3);
    auto* errors = dynamic_cast<CReportTableData*>(f.Part(0));
    ASSERT_NE(errors, nullptr);
    EXPECT_NE(dynamic_cast<CReportGraphData*>(f.Part(2)), nullptr);
    // Past the enabled parts: the error table again.
    EXPECT_NE(dynamic_cast<CReportTableData*>(f.Part(7)), nullptr);

    // No data set: the no-sample-data error and nothing added.
    GADList empty;
    const std::size_t before = f.Tables().size();
    const std::size_t texts = f.Kind().GetErrorTexts().size();
    // With nothing to show, the previous item is handed back unchanged, so a caller that chains
    // parts can go on from it.
    EXPECT_EQ(f.Kind().MakeReportPart(1, f.model, *f.page, empty, errors), errors);
    EXPECT_EQ(f.Tables().size(), before);
    // The failure leaves its trace only among the error texts. The page keeps the tables it had.
    EXPECT_GT(f.Kind().GetErrorTexts().size(), texts);
}

TEST(MPPartsTest, PlotAxesAndDrawModes) {
    MPPartsFixture f;
    // Without the tabular report and without failures, part 0 is the first plot and part 1 the
    // second, which takes its settings from m_plotData[1].
    f.Kind().m_reportFlags = {0, 1, 1, 0, 0, 0};
    MPPlotData& plot = f.Kind().m_plotData[1];  // dV/dr
    // Automatic scaling has to be off on both axes for the limits below to be used.
    plot.SetFlag(ePlotAutoScaleX, false);
    plot.SetFlag(ePlotAutoScaleY, false);
    // Each entry holds an x and a y value, and the pair gives the start and end of both axes. Here
    // x runs from 20 to 4 and y from 0.5 to 0.1, so both are given high to low.
    plot.limits[0] = CVHPoint(20.0, 0.5);
    plot.limits[1] = CVHPoint(4.0, 0.1);
    ASSERT_TRUE(f.Run());
    const SMPResults& r = *f.Kind().GetResults(0);

    CReportGraphData* cumulative = f.Plot(0);
    ASSERT_NE(cumulative, nullptr);
    EXPECT_EQ(cumulative->GetTitleItem()->GetDisplayText(), CMPMethodReportType::MakePartTitle(1));
    EXPECT_EQ(cumulative->GetGraphMode(), 2);
    EXPECT_EQ(cumulative->FindAxis(1)->title.GetText(), MPFormatted(6016, UT_SmallLength().GetLabel()));
    EXPECT_EQ(cumulative->FindAxis(2)->title.GetText(), CMPMethodReportType::GetYAxisTitle(0));
    ASSERT_EQ(cumulative->GetCurves().size(), 1u);
    const CReportGraphCurve& main = *cumulative->GetCurve(0);
    EXPECT_EQ(main.GetTitleText(), f.list.GetAt(0).GetDataSetLabel());
    EXPECT_EQ(main.drawMode, CURVE_LINE_AND_MARKERS);
    const auto& ys = main.GetYData()->GetValues();
    // There is one curve point for each interval, not one for each grid entry.
    ASSERT_EQ(ys.size(), r.IntervalCount);
    EXPECT_EQ(ys.back(), r.CumulativeVolume[r.IntervalCount - 1]);
    EXPECT_EQ(main.GetXData()->GetValues()[0], UT_SmallLength().ToDisplay(r.Radius[0]));

    // Manual limits: x given high to low is reversed over the same interval; y is taken as given.
    CReportGraphData* differential = f.Plot(1);
    ASSERT_NE(differential, nullptr);
    const CReportGraphAxis& x = *differential->FindAxis(1);
    // The two axes treat such limits differently: x gets min 4, max 20 and the reversed mark,
    // while y keeps min 0.5 and max 0.1 with no mark.
    EXPECT_EQ(x.reversed, 1);
    EXPECT_EQ(x.min, UT_SmallLength().ToDisplay(4.0));
    EXPECT_EQ(x.max, UT_SmallLength().ToDisplay(20.0));
    const CReportGraphAxis& y = *differential->FindAxis(2);
    EXPECT_EQ(y.reversed, 0);
    EXPECT_EQ(y.min, UT_SmallLength_Inv().ToDisplay(0.5));
    EXPECT_EQ(y.max, UT_SmallLength_Inv().ToDisplay(0.1));
    EXPECT_EQ(differential->GetCurve(0)->GetYData()->GetValues()[1], UT_SmallLength_Inv().ToDisplay(r.VolumeDistribution[1]));

    struct Mode {
        bool lines, markers;
        std::int32_t drawMode;
        bool visible;
    };
    const Mode modes[] = {{true, false, CURVE_LINE, true}, {false, true, CURVE_MARKERS, true}, {false, false, -1, false}};
    // The flags change after the run without a new calculation: the plot takes them up when the
    // part is made, so each pass builds a fresh one.
    for (const Mode& mode : modes) {
        f.Kind().m_plotData[0].SetFlag(ePlotFlag0, mode.lines);
        f.Kind().m_plotData[0].SetFlag(ePlotFlag1, mode.markers);
        const CReportGraphCurve& curve = *f.Plot(0)->GetCurve(0);
        // With neither lines nor markers the curve is hidden, and its draw mode is not compared.
        // The value -1 marks that row.
        if (mode.drawMode >= 0) { EXPECT_EQ(curve.drawMode, mode.drawMode); }
        EXPECT_EQ(curve.visible != 0, mode.visible);
    }
}

TEST(MPPartsTest, TheFourOverlayKinds) {
    MPPartsFixture f;
    // This failure puts the error part at index 0, so the first plot is part 1 and m_plotData[k]
    // is found at part k + 1.
    f.Add({{0.1, 30.0}}, u"/data/single.SMP");  // fails: too few points
    f.Add(MPReferenceRows(), u"/data/second.SMP");
    CImportedPoreDataSet set;
    set.m_name = u"imported A";
    const double boundaries[] = {40.0, 20.0, 10.0}, volumes[] = {0.01, 0.02};
    // Three boundaries enclose two volumes. A distribution needs one more boundary than it has
    // values, and the resulting curve has two points.
    set.m_boundaries = CNumVector<double>(3, boundaries);
    set.m_values = CNumVector<double>(2, volumes);
    ASSERT_TRUE(f.samples[0]->imported.GetImportedPoreData().Add(set));
    f.Kind().m_reportFlags = {0, 1, 1, 1, 1, 0};
    f.Kind().m_plotData[0].SetOverlay(MP_OVL_SAMPLES);
    f.Kind().m_plotData[1].SetOverlay(MP_OVL_CUMULATIVE_VOLUME);  // dV/dr with cumulative volume
    f.Kind().m_plotData[2].SetOverlay(MP_OVL_IMPORTED);           // cumulative area: no imported curves
    // The fourth plot is switched to the volume distribution so that the same imported overlay is
    // tried once over an area plot and once over a volume plot.
    f.Kind().m_plotData[3].Quantity = MP_OVL_VOLUME_DISTRIBUTION;
    f.Kind().m_plotData[3].SetOverlay(MP_OVL_IMPORTED);
    ASSERT_TRUE(f.Run());
    // Confirms the shift by one caused by the error part before the plots are fetched by index.
    ASSERT_EQ(f.Kind().GetPartKind(1), 1);

    // Other samples: the failed one is an empty curve whose title says so.
    CReportGraphData* samples = f.Plot(1);
    ASSERT_NE(samples, nullptr);
    // The failed data set keeps its place among the curves, so the curve index still matches the
    // data set index.
    ASSERT_EQ(samples->GetCurves().size(), 3u);
    EXPECT_EQ(samples->GetCurve(1)->GetTitleText(), CStr(5421u) + f.list.GetAt(1).GetDataSetLabel());
    EXPECT_TRUE(samples->GetCurve(1)->GetYData()->GetValues().empty());
    EXPECT_EQ(samples->GetCurve(2)->GetTitleText(), f.list.GetAt(2).GetDataSetLabel());
    // The second sample has the same rows as the first, so its curve must repeat the main one
    // exactly.
    EXPECT_EQ(samples->GetCurve(2)->GetYData()->GetValues(), samples->GetCurve(0)->GetYData()->GetValues());

    // Another quantity on the second axis.
    CReportGraphData* quantity = f.Plot(2);
    ASSERT_NE(quantity, nullptr);
    ASSERT_NE(quantity->FindAxis(3), nullptr);
    EXPECT_EQ(quantity->FindAxis(3)->title.GetText(), CMPMethodReportType::GetYAxisTitle(0));
    ASSERT_EQ(quantity->GetCurves().size(), 2u);
    const CReportGraphCurve& second = *quantity->GetCurve(1);
    // The overlay curve is tied to the second y axis, so cumulative volume is not drawn on the
    // scale of the distribution.
    EXPECT_EQ(second.GetSlot(CURVE_SLOT_Y).axisId, 3);
    EXPECT_EQ(second.GetTitleText(), CMPMethodReportType::MakePartTitle(1));
    EXPECT_EQ(second.drawMode, CURVE_LINE_AND_MARKERS);
    // Builds the first plot once more to compare with its main curve: the overlay must show the
    // same cumulative volumes as the plot of that quantity.
    EXPECT_EQ(second.GetYData()->GetValues(), f.Plot(1)->GetCurve(0)->GetYData()->GetValues());

    // Imported distributions only over volume plots.
    CReportGraphData* area = f.Plot(3);
    ASSERT_NE(area, nullptr);
    // The overlay setting is ignored here without an error. The plot keeps its single curve,
    // titled with the data set's label.
    EXPECT_EQ(area->GetCurves().size(), 1u);
    EXPECT_EQ(area->GetCurve(0)->GetTitleText(), f.list.GetAt(0).GetDataSetLabel());
    CReportGraphData* imported = f.Plot(4);
    ASSERT_NE(imported, nullptr);
    ASSERT_EQ(imported->GetCurves().size(), 2u);
    // With imported curves beside it the main curve is titled by its quantity, since all curves
    // belong to the same sample.
    EXPECT_EQ(imported->GetCurve(0)->GetTitleText(), CMPMethodReportType::MakePartTitle(2));
    EXPECT_EQ(imported->GetCurve(1)->GetTitleText(), CStr(u"imported A"));
    EXPECT_EQ(imported->GetCurve(1)->GetYData()->GetValues().size(), 2u);

    // No overlay.
    f.Kind().m_plotData[0].SetOverlay(MP_OVL_NONE);
    EXPECT_EQ(f.Plot(1)->GetCurves().size(), 1u);
}

TEST(MPPartsTest, SettingsListing) {
    MPPartsFixture f;
    CMPMethodReportType& kind = f.Kind();
    kind.m_reportFlags = {1, 0, 1, 0, 0, 0};
    kind.m_columns.SetColumn(4, MP_COL_CUMULATIVE_AREA);
    kind.m_plotData[1].SetOverlay(MP_OVL_SAMPLES);
    // Called without a run, since the listing shows settings only and needs no results.
    kind.AppendOptionsItems(f.page, 0, nullptr, nullptr);
    const auto tables = f.Tables();
    ASSERT_GE(tables.size(), 4u);
    const CReportTableData& main = *tables[0];
    EXPECT_EQ(main.GetTitleText(), CStr(5951u));
    // The rows mirror the report flags: 10348 stands for a part that is switched on and 10349 for
    // one that is off, matching {1, 0, 1, 0, ...}.
    EXPECT_EQ(MPRowValue(main, CStr(5960u)), CStr(10348u).Str());
    EXPECT_EQ(MPRowValue(main, CStr(5982u)), CStr(10349u).Str());
    EXPECT_EQ(MPRowValue(main, CStr(5983u)), CStr(10348u).Str());
    EXPECT_EQ(MPRowValue(main, CStr(5985u)), CStr(10349u).Str());

    const CReportTableData& columns = *tables[1];
    EXPECT_EQ(columns.GetTitleText(), CStr(5960u));
    // Each pair is a row label and the column content expected beside it. The change to index 4
    // appears in the fifth row, 6425, and the other rows show the defaults.
    const std::pair<unsigned, unsigned> rows[] = {{6421, 5977}, {6422, 5967}, {6423, 5971}, {6424, 5972}, {6425, 5975}, {6426, 5974}};
    for (const auto& [label, value] : rows) EXPECT_EQ(MPRowValue(columns, CStr(label)), CStr(value).Str()) << label;

    // The overlay table is looked up by its title, because its position on the page depends on
    // which other settings are listed before it.
    bool overlay = false;
    for (const CReportTableData* t : tables)
        if (t->GetTitleText() == CStr(5983u) + CStr(3073u)) {
            overlay = true;
            EXPECT_EQ(MPRowValue(*t, CStr(6385u)), CStr(5981u).Str());
        }
    EXPECT_TRUE(overlay);
    // An overlay number outside the known kinds gives a text that names the place.
    EXPECT_EQ(CMPMethodReportType::GetOverlayName(7), CStr(u"(Internal Error in MP::GetOverlayName)"));
    // Units are compared by address, as the accessors hand out shared objects. The imported kind
    // has no units of its own and gets the invalid ones.
    EXPECT_EQ(&CMPMethodReportType::GetQuantityUnits(MP_OVL_IMPORTED), &UT_InvalidUnits());
    EXPECT_EQ(&CMPMethodReportType::GetQuantityUnits(MP_OVL_AREA_DISTRIBUTION), &UT_DifferentialArea());
}

} // namespace
