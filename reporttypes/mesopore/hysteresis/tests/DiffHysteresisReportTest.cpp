// The difference-hysteresis report over a sample with scanning curves and a synthetic kernel:
// its record, the composite isotherm of each scan, the refusals, the part kinds, the density
// and difference columns, the scan curves and the settings rows.

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportSeriesBlock.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "reporttypes/mesopore/hysteresis/CDiffHysteresisReport.h"
#include "reporttypes/mesopore/hysteresis/tests/DiffHysteresisTestSupport.h"
#include "resources/ids/DiffHysteresis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace dhtest;

// Runs the report over a sample with three scanning curves and a synthetic kernel, and follows the
// data from the stored record to the finished parts. DoPlotReport builds one composite isotherm
// for each scan, fits it and passes the fits to the loop calculation; the map, the scan curves and
// the summary then read that result, so it has to run before them. A failed run leaves its reason
// in the error texts, which the next run starts afresh. The record tests need no sample and work
// on the report object alone.
class DiffHysteresisTest : public ::testing::Test, public DiffHysteresisSample {};

// Writes each flag as a 16-bit word, the form the record stores it in.
std::string Flags(std::initializer_list<int> flags) {
    DFTBytes b;
    for (int f : flags) b.Put<std::uint16_t>(static_cast<std::uint16_t>(f));
    return b.Str();
}

TEST(DiffHysteresisRecordTest, ResetBytesAndRoundTrip) {
    TestObject owner(338, nullptr);
    CDiffHysteresisReport report(&owner);
    const std::string tail = DFTWrite(CDFTRegularization()) + DFTWrite(CDFTModelSpec());
    // The record is a version byte of 1, the four part flags, the smoothing and then the model
    // choice. A new report has all four parts switched on.
    EXPECT_EQ(DFTWrite(report), std::string(1, '\x01') + Flags({1, 1, 1, 1}) + tail);

    report.m_showSummary = false;
    report.m_showDifferenceGraph = false;
    report.m_model.m_identifier = u"Kernel A";
    CDiffHysteresisReport read(&owner);
    ASSERT_TRUE(DFTRead(read, DFTWrite(report)));
    EXPECT_FALSE(read.m_showSummary);
    EXPECT_TRUE(read.m_showDensityGraph);
    EXPECT_FALSE(read.m_showDifferenceGraph);
    EXPECT_EQ(read.m_model.m_identifier, CStr(u"Kernel A"));

    // Any non-zero word is set; another version or a short body resets the record.
    ASSERT_TRUE(DFTRead(read, std::string(1, '\x01') + Flags({7, 0, 2, 0}) + tail));
    // The words 7, 0, 2, 0 read as on, off, on, off.
    EXPECT_TRUE(read.m_showSummary);
    EXPECT_FALSE(read.m_showDensityGraph);
    // The first record has an unknown version and the second ends after two of its four flags.
    // Both hold zeros, so flags that are on afterwards come from the reset and not from a partial
    // read.
    for (const std::string& bad : {std::string(1, '\x02') + Flags({0, 0, 0, 0}) + tail, std::string(1, '\x01') + Flags({0, 0})}) {
        // Set to a non-empty text so that an empty one afterwards shows that the model choice was
        // reset too.
        read.m_model.m_identifier = u"x";
        EXPECT_FALSE(DFTRead(read, bad));
        EXPECT_TRUE(read.m_showSummary && read.m_showScanGraph);
        EXPECT_TRUE(read.m_model.m_identifier.IsEmpty());
    }
}

TEST(DiffHysteresisRecordTest, PartKindsFollowTheFlags) {
    TestObject owner(338, nullptr);
    CDiffHysteresisReport report(&owner);
    // A part index counts the parts switched on, not the flags. With all four on, index 2 is the
    // difference graph; with the first three off, index 0 is the scan graph.
    EXPECT_EQ(report.GetPartCount(), 4);
    EXPECT_EQ(report.GetPartTitle(2), CStr(res::IDS_DH_PART_DIFFERENCE));
    report.m_showSummary = report.m_showDensityGraph = report.m_showDifferenceGraph = false;
    EXPECT_EQ(report.GetPartCount(), 1);
    EXPECT_EQ(report.GetPartKind(0), CDiffHysteresisReport::ePartScans);
    EXPECT_EQ(report.GetPartTitle(0), CStr(res::IDS_DH_PART_SCANS));
    // An index past the end falls back to the summary kind, but its title is empty.
    EXPECT_EQ(report.GetPartKind(1), CDiffHysteresisReport::ePartSummary);  // past the parts
    EXPECT_TRUE(report.GetPartTitle(1).IsEmpty());
}

TEST_F(DiffHysteresisTest, CompositeIsothermsOfEachScan) {
    Scans();
    GADList list;
    data.Fill(list);
    ASSERT_EQ(list.GetAt(0).GetScanCount(), 3u);
    // The first eight pressures, 0.01 to 0.25, are the same for all three scans. After them each
    // isotherm goes on rising to the pressure where its own scan turned: 0.45, 0.65 and 0.85.
    const struct {
        std::uint32_t scan;
        std::vector<double> pressures;
    } cases[] = {
        {0, {0.01, 0.02, 0.04, 0.07, 0.1, 0.15, 0.2, 0.25, 0.28, 0.34, 0.38, 0.42, 0.45}},
        {1, {0.01, 0.02, 0.04, 0.07, 0.1, 0.15, 0.2, 0.25, 0.3, 0.31, 0.4, 0.5, 0.6, 0.65}},
        {2, {0.01, 0.02, 0.04, 0.07, 0.1, 0.15, 0.2, 0.25, 0.3, 0.32, 0.4, 0.5, 0.6, 0.7, 0.8, 0.85}},
    };
    for (const auto& c : cases) {
        CDFTCalcInput input;
        data.kind->BuildScanInput(input, list.GetAt(0), c.scan);
        // The sizes have to agree before the loop below indexes both lists.
        ASSERT_EQ(input.m_pressures1.size(), c.pressures.size()) << c.scan;
        for (std::size_t i = 0; i < c.pressures.size(); ++i) EXPECT_NEAR(input.m_pressures1[i], c.pressures[i], 1e-12) << c.scan;
        EXPECT_EQ(input.m_amounts1.size(), input.m_pressures1.size());
        EXPECT_NEAR(input.m_amounts1.back(), Amount(c.pressures.back()), 1e-9) << c.scan;  // the turning point
        EXPECT_EQ(input.m_model1.m_identifier, CStr(u"Scan model"));
        EXPECT_EQ(input.m_gas1, CStr(u"N2"));
    }
}

TEST_F(DiffHysteresisTest, RefusalsNameTheirReason) {
    GADList none;
    // An empty list is refused with the same reason as a sample that has no scans.
    EXPECT_FALSE(data.kind->DoPlotReport(none, 0));
    EXPECT_EQ(Count(res::IDS_DH_NO_SCANS), 1);

    // A sample without scanning curves.
    data.sample.SetRows({{0.1, 1.0}, {0.5, 2.0}, {0.9, 3.0}, {0.5, 2.5}, {0.1, 1.5}});
    // Three and three over five rows: the point at 0.9 is the end of one branch and the start of
    // the other.
    data.sample.adsorptionCount = 3;
    data.sample.desorptionCount = 3;
    GADList plain;
    data.Fill(plain);
    EXPECT_FALSE(data.kind->DoPlotReport(plain, 1));
    // Each run's error table holds that run's reason only.
    EXPECT_EQ(Count(res::IDS_DH_NO_SCANS), 1);
    // The first run left one text as well, so a count of one shows that the texts do not pile up
    // from run to run.
    EXPECT_EQ(data.kind->GetErrorTexts().size(), 1u);

    // Every scan fit fails without an installed model: the parts show the error table.
    Scans();
    // The model list is shared by the whole process. Emptying it makes all three fits fail, while
    // the sample and its scans stay valid.
    CDFTModelList::Instance().clear();
    GADList list;
    data.Fill(list);
    EXPECT_FALSE(data.kind->DoPlotReport(list, 1));
    EXPECT_EQ(Count(res::IDS_DH_CALC_FAILED), 1);
    EXPECT_EQ(Count(res::IDS_DH_NO_SCANS), 0);
    // The failed fits are kept, one for each scan; it is the loop calculation that refuses them,
    // because too many have failed.
    EXPECT_EQ(data.kind->GetScanCalcs().size(), 3u);
    EXPECT_EQ(data.kind->GetLoopCalc().GetStatus(), CDFTZandroviCalc::eTooManyFailed);
    CReportModel model(u"m");
    CReportPageData page(u"p");
    // Part 1 is a graph after a good run. After a failed one the same call adds the error table,
    // as a single item, in its place.
    CReportDataItemBase* item = data.kind->MakeReportPart(1, model, page, list, nullptr);
    EXPECT_NE(dynamic_cast<CReportTableData*>(item), nullptr);
    EXPECT_EQ(page.GetItemCount(), 1u);

    // With the model back the run succeeds and shows no failure of the run before.
    models.Add(header);
    EXPECT_TRUE(data.kind->DoPlotReport(list, 1));
    EXPECT_TRUE(data.kind->GetErrorTexts().empty());
}

TEST_F(DiffHysteresisTest, DensityAndDifferenceColumns) {
    Scans();
    GADList list;
    data.Fill(list);
    ASSERT_TRUE(data.kind->DoPlotReport(list, 1));
    const CDFTZandroviCalc& loop = data.kind->GetLoopCalc();
    ASSERT_TRUE(loop.IsDone()) << loop.GetStatus();
    ASSERT_EQ(loop.GetAllBins().size(), 3u);
    // The loop calculation accepts only scans whose upper widths rise, and the kernel fits of this
    // sample have to deliver that.
    EXPECT_LT(loop.GetScanUpper(0), loop.GetScanUpper(1));
    EXPECT_LT(loop.GetScanUpper(1), loop.GetScanUpper(2));
    EXPECT_GT(loop.m_totalDifference, 0.0);

    for (int mode : {CDiffHysteresisReport::eMapDensity, CDiffHysteresisReport::eMapDifference}) {
        SCOPED_TRACE(mode);
        CReportGraphData graph;
        data.kind->SetupDensityGraph(graph, mode);
        data.kind->FillDensityData(graph, mode);
        const CReportSeriesBlock* block = graph.GetSeriesBlock();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->xAxisId, 1);
        EXPECT_EQ(block->yAxisId, 2);
        EXPECT_EQ(block->thirdAxisId, 3);
        // The axis of the values themselves is hidden, as the map shows them against the width on
        // axis 1 and the scan's upper width on axis 3.
        EXPECT_EQ(graph.FindAxis(2)->visible, 0);
        const std::vector<double>& xs = block->xData->GetValues();
        EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
        EXPECT_EQ(std::adjacent_find(xs.begin(), xs.end()), xs.end());
        // The columns are the union of all bins' upper edges. Equal counts mean that the earlier,
        // narrower scans brought no edge that the last one lacks.
        EXPECT_EQ(xs.size(), loop.GetAllBins().back().size());  // the last scan reaches widest
        ASSERT_EQ(block->yData.size(), 3u);
        EXPECT_EQ(block->thirdData->GetValues(),
                  (std::vector<double>{loop.GetScanUpper(0), loop.GetScanUpper(1), loop.GetScanUpper(2)}));
        const std::vector<double>& first = block->yData[0]->GetValues();
        // The first scan has nothing before it, so its row is there but holds zeros throughout.
        EXPECT_EQ(first, std::vector<double>(xs.size(), 0.0));
        // Each value is its bin's, placed at the bin's upper edge.
        double total = 0.0;
        for (std::size_t list = 0; list < 3; ++list)
            for (const auto& bin : loop.GetAllBins()[list]) {
                // An exact search is enough because the columns hold the bins' own upper edges.
                const auto at = std::find(xs.begin(), xs.end(), bin.m_upperEdge) - xs.begin();
                // Mode 1 is the density map. A bin without a difference gives 0 either way, so the
                // first row needs no case of its own.
                const double expected = mode == 1 ? bin.GetDensity() : bin.GetDifference();
                EXPECT_DOUBLE_EQ(block->yData[list]->GetValues()[static_cast<std::size_t>(at)], expected);
                // The differences are summed in both modes, so the total can be checked against
                // the loop in the density pass too.
                total += bin.GetDifference();
            }
        EXPECT_NEAR(total, loop.m_totalDifference, 1e-12);
        EXPECT_NE(graph.GetSubtitleItem(), nullptr);
    }
}

TEST_F(DiffHysteresisTest, ScanCurvesForAllAndForOneScan) {
    Scans();
    GADList list;
    data.Fill(list);
    ASSERT_TRUE(data.kind->DoPlotReport(list, 1));
    // Scan -1 asks for all scans and adds no density curve. Scan 0 gives its own curve and its
    // density, and scan 2 gives its own, that of scan 1 and its density.
    const struct {
        int scan;
        std::size_t curves;
        bool density;
    } cases[] = {{-1, 3, false}, {0, 2, true}, {2, 3, true}};  // a scan, the one before it, its density
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scan);
        CReportGraphData graph;
        data.kind->SetupScanGraph(graph);
        data.kind->AddScanCurves(graph, c.scan);
        ASSERT_EQ(graph.GetCurves().size(), c.curves);
        const CReportGraphCurve& last = *graph.GetCurves().back();
        // The density has its own axis, 4, since its values are on another scale than the volumes
        // on axis 2.
        EXPECT_EQ(last.GetSlot(CURVE_SLOT_Y).axisId, c.density ? 4 : 2);
        if (c.density) {
            // The axis ends at the largest density of the whole loop, not of the chosen scan, so
            // the scale stays the same from scan to scan.
            EXPECT_EQ(graph.FindAxis(4)->max, data.kind->GetLoopCalc().m_maxDensity);
            // Only bins with a difference, each at its bin's middle.
            std::size_t withDifference = 0;
            // For scan 0 this counts nothing, and its density curve is expected to be empty.
            for (const auto& bin : data.kind->GetLoopCalc().GetScanBins(static_cast<std::size_t>(c.scan)))
                withDifference += bin.HasDifference() ? 1 : 0;
            EXPECT_EQ(last.GetXData()->GetValues().size(), withDifference);
        }
    }
}

TEST_F(DiffHysteresisTest, PartsAndSettingsRows) {
    Scans();
    GADList list;
    data.Fill(list);
    ASSERT_TRUE(data.kind->DoPlotReport(list, 1));
    CReportModel model(u"m");
    CReportPageData page(u"p");
    // The summary puts two items on the page and returns the second, so the cast below finds the
    // sentences and not the totals.
    CReportDataItemBase* item = data.kind->MakeReportPart(0, model, page, list, nullptr);
    EXPECT_EQ(page.GetItemCount(), 2u);  // the totals and the model sentences
    auto* sentences = dynamic_cast<CReportTableData*>(item);
    ASSERT_NE(sentences, nullptr);
    EXPECT_EQ(sentences->GetColumn(1)->GetColumnDataSet()->GetCells().size(), 4u);
    EXPECT_NE(dynamic_cast<CReportGraphData*>(data.kind->MakeReportPart(3, model, page, list, item)), nullptr);

    CReportPageData settings(u"s");
    data.kind->AppendOptionsItems(&settings, 0, nullptr, nullptr);
    // The settings table is the first item that the call puts on the empty page.
    const auto* table = dynamic_cast<const CReportTableData*>(settings.ItemsBegin()->get());
    ASSERT_NE(table, nullptr);
    std::vector<CStr> labels;
    // The labels are compared as a list, which fixes the order of the rows as well as their
    // number.
    for (const CTableCellText& cell : table->GetColumn(0)->GetColumnDataSet()->GetCells()) labels.push_back(cell.GetText());
    EXPECT_EQ(labels, (std::vector<CStr>{CStr(res::IDS_DH_ROW_GEOMETRY), CStr(res::IDS_DH_ROW_MODEL),
                                         CStr(res::IDS_DH_ROW_SMOOTHING)}));
}

} // namespace
