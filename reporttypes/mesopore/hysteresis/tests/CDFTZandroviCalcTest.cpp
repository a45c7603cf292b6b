// The loop difference of hysteresis scans over plain scan results on one grid: which bins get a
// difference, the status of every refusal, the bin edges, and the pairing of skipped scans.

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportSeriesBlock.h"
#include "reporttypes/dft/tests/DFTReference.h"
#include "reporttypes/mesopore/hysteresis/CDFTZandroviCalc.h"
#include "reporttypes/mesopore/hysteresis/CDiffHysteresisReport.h"
#include "reporttypes/surface/tests/SurfaceTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Feeds hand-made scan results straight into CDFTZandroviCalc, so that no fit or kernel is needed,
// and reads back its bins, status and totals. The calculation pairs each usable scan with the
// usable scan before it, matches their bins by upper edge and turns a rise in volume into a
// difference and a density. The later tests pass a finished calculation on to FillDensityBlock and
// check the map made from its bins. Expected values come from hand arithmetic, from reference
// arrays, or from a second, simpler walk over the same scans built with the free edge functions.
const std::vector<double> kGrid = {10.0, 20.0, 30.0, 40.0, 50.0};

// Widths and volumes run in parallel, and ok is set by hand because a default result counts as a
// failed fit. Volumes may be passed empty when the caller fills them in afterwards.
SDFTScanResult Scan(std::vector<double> widths, std::vector<double> volumes, double total = 1.0) {
    SDFTScanResult scan;
    scan.ok = true;
    scan.widths = std::move(widths);
    scan.volumes = std::move(volumes);
    scan.grid = kGrid;
    scan.totalVolume = total;
    return scan;
}

// Relies on a default-constructed result being treated as a failed fit.
SDFTScanResult Failed() { return SDFTScanResult{}; }

// Scan 1 ends at width 30, so its upper width is 35 against 25 for scan 0. Its bin at width 10
// spans 5 to 15 and rises from 0.1 to 0.15, which gives a density of 0.05 / (10 * 10) = 0.0005.
TEST(CDFTZandroviCalcTest, BinsCompareWithThePreviousScanAtTheSameBin) {
    const CDFTZandroviCalc calc({Scan({10, 20}, {0.1, 0.2}), Scan({10, 20, 30}, {0.15, 0.1, 0.3}, 0.55),
                                 Scan({10, 20, 30, 40}, {0.15, 0.3, 0.3, 0.4}, 1.15)});
    // The checks below index into the lists, so a refused calculation has to stop the test here.
    ASSERT_TRUE(calc.IsDone());
    ASSERT_EQ(calc.GetAllBins().size(), 3u);
    // A fallen volume still has a difference, of zero; hasDifference is false where there is no
    // earlier bin to compare with. Scan 2 compares with scan 1 and not with scan 0: bin 1 goes
    // from 0.1 to 0.3, although scan 0 held 0.2.
    const struct {
        std::size_t scan, bin;
        bool hasDifference;
        double difference, density;
    } cases[] = {
        {0, 0, false, 0.0, 0.0},                     // the first scan has no previous one
        {0, 1, false, 0.0, 0.0},
        {1, 0, true, 0.05, 0.05 / (10.0 * 10.0)},    // upper widths 25 then 35
        {1, 1, true, 0.0, 0.0},                      // the volume fell: no negative difference
        {1, 2, false, 0.0, 0.0},                     // width 30 was not in the previous scan
        {2, 1, true, 0.2, 0.2 / (10.0 * 10.0)},      // 0.1 -> 0.3, upper widths 35 then 45
        {2, 3, false, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scan " << c.scan << " bin " << c.bin);
        const CDFTZandroviCalc::SBin& bin = calc.GetScanBins(c.scan).at(c.bin);
        EXPECT_EQ(bin.HasDifference(), c.hasDifference);
        EXPECT_NEAR(bin.GetDifference(), c.difference, 1e-12);
        EXPECT_NEAR(bin.GetDensity(), c.density, 1e-12);
    }
    // A scan's upper width is the upper edge of its last width: 20 lies halfway below 30 at 25,
    // and 40 gives 45.
    EXPECT_DOUBLE_EQ(calc.GetScanUpper(0), 25.0);
    EXPECT_DOUBLE_EQ(calc.GetScanUpper(2), 45.0);
    EXPECT_DOUBLE_EQ(calc.GetScanBins(2)[0].m_prevScanUpper, 35.0);
    EXPECT_NEAR(calc.GetScanDifference(1), 0.05, 1e-12);
    // Scan 1 adds 0.05 and scan 2 adds 0.2 from its bin at width 20; the bins at 10 and 30 did not
    // change between those two scans.
    EXPECT_NEAR(calc.m_totalDifference, 0.25, 1e-12);
    EXPECT_NEAR(calc.m_maxDifference, 0.2, 1e-12);
    EXPECT_NEAR(calc.m_maxDensity, 0.002, 1e-12);
    // The last scan's volumes add up to the total given with it: 0.15 + 0.3 + 0.3 + 0.4 = 1.15.
    EXPECT_DOUBLE_EQ(calc.m_lastScanVolume, 1.15);
}

// Too few scans give 1, too many failures 2, a failed last scan 3, and upper widths that do not
// rise 4; scans that go through end at 5. Failures are tolerated up to a share: two of five pass
// here and two of four pass in the pairing test, but three of five do not.
TEST(CDFTZandroviCalcTest, StatusOfEveryRefusal) {
    // The last width alone decides a scan's upper width here: 20 gives 25, 30 gives 35, 40 gives
    // 45 and 50 gives 55.
    const auto ok = [](double last) { return Scan({10, last}, {0.1, 0.2}); };
    const struct {
        const char* name;
        std::vector<SDFTScanResult> scans;
        std::int32_t status;
        // Bin lists left behind after the run. With upper widths 25, 45, 35 the third scan is
        // refused after two lists were built; with 25 and 25 the second is refused, because equal
        // is not rising.
        std::size_t lists;
    } cases[] = {
        {"none", {}, 1, 0},
        {"one scan", {ok(20)}, 1, 0},
        {"three of five failed", {ok(20), Failed(), Failed(), Failed(), ok(50)}, 2, 0},
        {"two of five failed", {ok(20), Failed(), ok(30), Failed(), ok(50)}, 5, 3},
        {"the last of two failures is the last scan", {ok(20), Failed(), ok(30), ok(40), Failed()}, 3, 0},
        {"upper widths fall", {ok(20), ok(40), ok(30)}, 4, 2},  // the lists built so far remain
        {"equal upper widths", {ok(20), ok(20)}, 4, 1},
        {"a scan of one width is skipped", {ok(20), Scan({30}, {0.1}), ok(30)}, 5, 2},
    };
    for (const auto& c : cases) {
        const CDFTZandroviCalc calc(c.scans);
        EXPECT_EQ(calc.GetStatus(), c.status) << c.name;
        EXPECT_EQ(calc.GetAllBins().size(), c.lists) << c.name;
    }
    // Status 0 means that no scans were ever given, which differs from status 1 for an empty set
    // of scans.
    EXPECT_EQ(CDFTZandroviCalc().GetStatus(), 0);
    EXPECT_FALSE(CDFTZandroviCalc().IsDone());
}

// An edge lies halfway to the neighbouring grid point, so 30 runs from 25 to 35. At the ends the
// half step to the one neighbour is mirrored: 10 reaches up to 15 and therefore down to 5. A width
// within tolerance takes the edges of its grid point, as 30.02 does, while 30.5 is 1.7 per cent
// off and gets 0 for both.
TEST(CDFTZandroviCalcTest, BinEdgesOnTheGrid) {
    const struct {
        std::vector<double> grid;
        double x, lower, upper;
    } cases[] = {
        {kGrid, 30.0, 25.0, 35.0},           // interior
        {kGrid, 10.0, 5.0, 15.0},            // the first bin mirrored downwards
        {kGrid, 50.0, 45.0, 55.0},           // the last bin mirrored upwards
        {kGrid, 30.02, 25.0, 35.0},          // within 0.1 per cent
        {kGrid, 30.5, 0.0, 0.0},             // off the grid
        {{}, 10.0, 0.0, 0.0},
        {{10.0}, 10.0, 0.0, 0.0},            // one value has no neighbour to halve towards
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(BinLowerEdge(c.grid, c.x), c.lower) << c.x;
        EXPECT_DOUBLE_EQ(BinUpperEdge(c.grid, c.x), c.upper) << c.x;
    }
    // The tolerance is relative: 0.09 on 100 is inside 0.1 per cent and 0.2 is outside.
    EXPECT_TRUE(IsSameWidth(100.0, 100.09));
    EXPECT_FALSE(IsSameWidth(100.0, 100.2));
}

// A failed scan keeps its list out; the lists stay addressed by the scan's own index, and the
// grid comes from the first scan that fitted.
TEST(CDFTZandroviCalcTest, SkippedScansKeepThePairingByScanIndex) {
    const CDFTZandroviCalc calc({Failed(), Scan({10, 20}, {0.1, 0.2}), Failed(), Scan({10, 20, 30}, {0.3, 0.2, 0.1})});
    ASSERT_TRUE(calc.IsDone());
    // The list of all bins is packed and has no entries for failed scans, so its index is not a
    // scan index. GetListScanIndex leads back from the list to the scan.
    ASSERT_EQ(calc.GetAllBins().size(), 2u);
    EXPECT_TRUE(calc.GetScanBins(0).empty());
    EXPECT_TRUE(calc.GetScanBins(2).empty());
    EXPECT_DOUBLE_EQ(calc.GetScanUpper(1), 25.0);
    EXPECT_DOUBLE_EQ(calc.GetScanUpper(3), 35.0);
    // A skipped scan answers with an upper width of 0 and an empty bin list instead of failing.
    EXPECT_DOUBLE_EQ(calc.GetScanUpper(2), 0.0);
    // The bin at 10 rises from 0.1 to 0.3, the bin at 20 stays at 0.2, and the bin at 30 has no
    // partner in scan 1.
    EXPECT_NEAR(calc.GetScanDifference(3), 0.2, 1e-12);  // compared with scan 1, the last included
    EXPECT_EQ(calc.GetListScanIndex(1), 3u);

    // Bins are found by their upper edge among the previous list's bins.
    const CDFTZandroviCalc::BinList& previous = calc.GetScanBins(1);
    // The upper edge is the one field set, since the match goes by it: 25.01 is within 0.1 per
    // cent of 25, the edge of width 20. The result points into the list passed in, so it is
    // compared by address.
    CDFTZandroviCalc::SBin probe;
    probe.m_upperEdge = 25.01;
    EXPECT_EQ(FindBinByUpperEdge(previous, probe), &previous[1]);
    probe.m_upperEdge = 35.0;
    EXPECT_EQ(FindBinByUpperEdge(previous, probe), nullptr);
}

// The density map against numpy's computation of the same bins (tools/dft_reference.py).
TEST(CDFTZandroviCalcTest, DensityMapMatchesTheReference) {
    const std::vector<double> grid(std::begin(dftref::kLoopGrid), std::end(dftref::kLoopGrid));
    std::vector<SDFTScanResult> scans;
    // The reference volumes of all scans lie end to end in one array; offset marks where the
    // current scan's part begins. Each scan covers the first count points of the grid.
    std::size_t offset = 0;
    for (int count : dftref::kLoopCounts) {
        SDFTScanResult scan;
        scan.ok = true;
        scan.grid = grid;
        scan.widths.assign(grid.begin(), grid.begin() + count);
        scan.volumes.assign(dftref::kLoopVolumes + offset, dftref::kLoopVolumes + offset + count);
        offset += static_cast<std::size_t>(count);
        scans.push_back(scan);
    }
    const CDFTZandroviCalc loop(scans);
    ASSERT_TRUE(loop.IsDone());
    TestObject owner(338, nullptr);
    CDiffHysteresisReport report(&owner);
    CReportGraphData graph;
    // The graph is set up before it is filled, and both calls get the same mode.
    report.SetupDensityGraph(graph, CDiffHysteresisReport::eMapDensity);
    FillDensityBlock(graph, loop, CDiffHysteresisReport::eMapDensity);
    const CReportSeriesBlock& block = *graph.GetSeriesBlock();
    const std::vector<double>& edges = block.xData->GetValues();
    ASSERT_EQ(edges.size(), std::size(dftref::kLoopEdges));
    for (std::size_t k = 0; k < edges.size(); ++k) EXPECT_NEAR(edges[k], dftref::kLoopEdges[k], 1e-12 * edges[k]);
    ASSERT_EQ(block.yData.size(), std::size(dftref::kLoopCounts));
    for (std::size_t s = 0; s < block.yData.size(); ++s) {
        EXPECT_NEAR(block.thirdData->GetValues()[s], dftref::kLoopScanUpper[s], 1e-12 * dftref::kLoopScanUpper[s]);
        const std::vector<double>& row = block.yData[s]->GetValues();
        ASSERT_EQ(row.size(), edges.size());
        for (std::size_t k = 0; k < row.size(); ++k) {
            // The reference map is stored row by row, one row for each scan and one column for
            // each edge.
            const double expected = dftref::kLoopDensity[s * edges.size() + k];
            // The tolerance is relative, with a floor so that an expected zero still leaves a tiny
            // positive bound of 1e-24.
            EXPECT_NEAR(row[k], expected, 1e-12 * std::max(expected, 1e-12)) << s << " " << k;
        }
    }
}

// The map's width column holds every bin's upper edge once, ascending, whether the scans list
// their widths in order (lists merged) or not (edges sorted).
TEST(CDFTZandroviCalcTest, DensityMapEdgesAscendOnceEach) {
    const std::vector<double> expected = {15.0, 25.0, 35.0, 45.0};
    TestObject owner(338, nullptr);
    const CDiffHysteresisReport report(&owner);
    // The last width stays at 40 in both orders, so the second scan's upper width of 45 is above
    // the first scan's 35 and the loop is accepted.
    for (const std::vector<double>& second : {std::vector<double>{20, 30, 40}, std::vector<double>{20, 10, 40}}) {
        const CDFTZandroviCalc loop({Scan({10, 20, 30}, {0.1, 0.1, 0.1}), Scan(second, {0.2, 0.2, 0.2})});
        ASSERT_TRUE(loop.IsDone());
        CReportGraphData graph;
        report.SetupDensityGraph(graph, CDiffHysteresisReport::eMapDensity);
        FillDensityBlock(graph, loop, CDiffHysteresisReport::eMapDensity);
        ASSERT_TRUE(graph.GetSeriesBlock() && graph.GetSeriesBlock()->xData);
        EXPECT_EQ(graph.GetSeriesBlock()->xData->GetValues(), expected) << second[1];
    }
}

// The loop and its density map against a plain walk over the same scans built from the free
// edge and matching rules: scans on consecutive grid points (in step, shifted down, with a gap
// between them), scans off the grid points, and a grid whose points lie within 0.1 per cent
// of each other. Every bin, density, total and map value must come out the same to the bit.
TEST(CDFTZandroviCalcTest, LoopAndMapAgreeWithAPlainWalk) {
    // The points 10 and 10.005 are 0.05 per cent apart, closer than the matching tolerance, so one
    // width fits both.
    const std::vector<double> dense = {10.0, 10.005, 20.0, 30.0, 40.0, 50.0};
    const struct {
        const char* name;
        std::vector<double> grid;
        std::vector<std::vector<double>> widths;
    } cases[] = {
        {"in step", kGrid, {{10, 20, 30}, {20, 30, 40}, {30, 40, 50}}},
        {"an odd number of bins met", kGrid, {{10, 20, 30}, {10, 20, 30, 40}, {10, 20, 30, 40, 50}}},
        {"starting lower", kGrid, {{20, 30}, {10, 20, 30, 40}, {10, 20, 30, 40, 50}}},
        {"a gap between scans", kGrid, {{10, 20}, {40, 50}}},
        {"one scan off the points", kGrid, {{10, 20}, {10, 25, 30}, {10, 20, 30, 40}, {20, 30, 40, 50}}},
        {"within 0.1 per cent", kGrid, {{10, 20.01, 30}, {10, 20, 30, 40}}},
        {"a crowded grid", dense, {{10, 10.005, 20}, {10.005, 20, 30}, {20, 30, 40, 50}}},
    };
    TestObject owner(338, nullptr);
    const CDiffHysteresisReport report(&owner);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SDFTScanResult> scans;
        for (std::size_t s = 0; s < c.widths.size(); ++s) {
            SDFTScanResult scan = Scan(c.widths[s], {});
            scan.grid = c.grid;
            // The pattern makes some volumes rise and others fall. In the first case scan 0 gets
            // 0.1, 0.2, 0.3 for widths 10, 20, 30 and scan 1 gets 0.25, 0.1, 0.2 for 20, 30, 40,
            // so bin 20 rises and bin 30 falls.
            for (std::size_t j = 0; j < scan.widths.size(); ++j)
                scan.volumes.push_back(0.1 + 0.05 * static_cast<double>((j * 7 + s * 3) % 5));
            scans.push_back(std::move(scan));
        }
        const CDFTZandroviCalc loop(scans);
        ASSERT_TRUE(loop.IsDone());

        // The plain walk: every width's edges and its previous bin looked up on their own.
        std::vector<std::vector<CDFTZandroviCalc::SBin>> lists;
        double total = 0.0, maxDifference = 0.0, maxDensity = 0.0;
        for (const SDFTScanResult& scan : scans) {
            const double upper = BinUpperEdge(c.grid, scan.widths.back());
            std::vector<CDFTZandroviCalc::SBin> bins;
            for (std::size_t j = 0; j < scan.widths.size(); ++j) {
                CDFTZandroviCalc::SBin bin;
                bin.m_width = scan.widths[j];
                bin.m_volume = scan.volumes[j];
                bin.m_lowerEdge = BinLowerEdge(c.grid, bin.m_width);
                bin.m_upperEdge = BinUpperEdge(c.grid, bin.m_width);
                // A width off the grid has both edges at 0 and so no bin width; 25 in the scan off
                // the points is dropped this way.
                if (bin.GetBinWidth() <= 0.0) continue;
                bin.m_scanUpper = upper;
                if (!lists.empty()) {
                    bin.m_hasPrevScan = true;
                    // The previous list's bins all carry the same scan upper width, so its first
                    // bin will do. This needs a list that is not empty, which holds for all the
                    // cases above.
                    bin.m_prevScanUpper = lists.back().front().m_scanUpper;
                    // Without a match the bin keeps no previous volume and adds nothing; in the
                    // case with a gap no bin matches and the totals stay 0.
                    if (const CDFTZandroviCalc::SBin* match = FindBinByUpperEdge(lists.back(), bin)) {
                        bin.m_hasPrevVolume = true;
                        bin.m_prevVolume = match->m_volume;
                    }
                }
                if (bin.HasDifference()) {
                    total += bin.GetDifference();
                    maxDifference = std::max(maxDifference, bin.GetDifference());
                    maxDensity = std::max(maxDensity, bin.GetDensity());
                }
                bins.push_back(bin);
            }
            lists.push_back(std::move(bins));
        }
        // The comparison is exact, so the walk has to add the differences in the same order as the
        // calculation, scan by scan and bin by bin.
        EXPECT_EQ(loop.m_totalDifference, total);
        EXPECT_EQ(loop.m_maxDifference, maxDifference);
        EXPECT_EQ(loop.m_maxDensity, maxDensity);
        ASSERT_EQ(loop.GetAllBins().size(), lists.size());
        for (std::size_t k = 0; k < lists.size(); ++k) {
            const CDFTZandroviCalc::BinList& got = loop.GetAllBins()[k];
            ASSERT_EQ(got.size(), lists[k].size()) << k;
            ASSERT_EQ(loop.GetListDensities(k).size(), got.size()) << k;
            for (std::size_t b = 0; b < got.size(); ++b) {
                const CDFTZandroviCalc::SBin& want = lists[k][b];
                SCOPED_TRACE(testing::Message() << "list " << k << " bin " << b);
                EXPECT_EQ(got[b].m_width, want.m_width);
                EXPECT_EQ(got[b].m_lowerEdge, want.m_lowerEdge);
                EXPECT_EQ(got[b].m_upperEdge, want.m_upperEdge);
                EXPECT_EQ(got[b].m_scanUpper, want.m_scanUpper);
                EXPECT_EQ(got[b].m_prevScanUpper, want.m_prevScanUpper);
                EXPECT_EQ(got[b].m_hasPrevScan, want.m_hasPrevScan);
                EXPECT_EQ(got[b].m_hasPrevVolume, want.m_hasPrevVolume);
                EXPECT_EQ(got[b].m_prevVolume, want.m_prevVolume);
                // The density list runs parallel to the bins and holds 0 where there is no
                // difference.
                EXPECT_EQ(loop.GetListDensities(k)[b], want.HasDifference() ? want.GetDensity() : 0.0);
            }
        }

        // The map: every upper edge once, ascending; each bin at the first remaining column within
        // 0.1 per cent of its upper edge.
        std::vector<double> edges;
        for (const auto& bins : lists)
            for (const auto& bin : bins) edges.push_back(bin.m_upperEdge);
        std::sort(edges.begin(), edges.end());
        // This removes only neighbours that are exactly equal, which is why the edges are sorted
        // first. Edges that are merely close stay as separate columns.
        edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
        for (const int mode : {CDiffHysteresisReport::eMapDensity, CDiffHysteresisReport::eMapDifference}) {
            CReportGraphData graph;
            report.SetupDensityGraph(graph, mode);
            FillDensityBlock(graph, loop, mode);
            const CReportSeriesBlock& block = *graph.GetSeriesBlock();
            EXPECT_EQ(block.xData->GetValues(), edges);
            ASSERT_EQ(block.yData.size(), lists.size());
            for (std::size_t k = 0; k < lists.size(); ++k) {
                std::vector<double> row;
                // The position only moves forward, when a bin has been placed, so a bin fills one
                // column at most even where two columns lie within its tolerance.
                std::size_t b = 0;
                for (const double x : edges) {
                    const CDFTZandroviCalc::SBin* bin = b < lists[k].size() ? &lists[k][b] : nullptr;
                    if (bin && std::fabs(bin->m_upperEdge - x) < 0.001 * bin->m_upperEdge) {
                        ++b;
                        row.push_back(!bin->HasDifference()                             ? 0.0
                                      : mode == CDiffHysteresisReport::eMapDifference ? bin->GetDifference()
                                                                                      : bin->GetDensity());
                    } else {
                        row.push_back(0.0);
                    }
                }
                EXPECT_EQ(block.yData[k]->GetValues(), row) << "mode " << mode << " list " << k;
                EXPECT_EQ(block.thirdData->GetValues()[k], lists[k].front().m_scanUpper);
            }
        }
    }
}

} // namespace
