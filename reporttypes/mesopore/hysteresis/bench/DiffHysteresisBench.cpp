// The loop difference of 25 scans of 200 widths and the density map filled from it, against
// copying the same volumes into a plain matrix, timed in turn in each iteration. Target: within
// 5 times.
#include "report/model/CReportGraphData.h"
#include "reporttypebase/bench/IsothermBenchSample.h"
#include "reporttypes/mesopore/hysteresis/CDFTZandroviCalc.h"
#include "reporttypes/mesopore/hysteresis/CDiffHysteresisReport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr std::size_t kHysteresisScans = 25;
constexpr std::size_t kHysteresisWidths = 200;

// Scan s reports grid widths s .. s + 199, so every scan reaches one width further.
std::vector<SDFTScanResult> MakeHysteresisScans() {
    // 225 grid points: the last scan starts at 24 and reaches index 223, so s + j stays in range.
    std::vector<double> grid(kHysteresisScans + kHysteresisWidths);
    // Spaces the widths by a constant ratio from 3.5 at j = 0 to 1000 at the last point. The 1.0
    // makes the division floating-point; in integers the exponent would be 0 until the end.
    for (std::size_t j = 0; j < grid.size(); ++j) grid[j] = 3.5 * std::pow(1000.0 / 3.5, j / (grid.size() - 1.0));
    std::vector<SDFTScanResult> scans(kHysteresisScans);
    for (std::size_t s = 0; s < kHysteresisScans; ++s) {
        SDFTScanResult& scan = scans[s];
        scan.ok = true;
        scan.grid = grid;
        for (std::size_t j = 0; j < kHysteresisWidths; ++j) {
            scan.widths.push_back(grid[s + j]);
            // The phase and the factor both depend on s, so neighbouring scans differ at the
            // widths they share. The sine term is never below 0, so no volume is negative.
            scan.volumes.push_back(1e-3 * (1.0 + std::sin(0.1 * j + 0.3 * s)) * (1.0 + 0.02 * s));
        }
        scan.totalVolume = 0.2 + 0.01 * s;
    }
    return scans;
}

double HysteresisLoopAndMap(const std::vector<SDFTScanResult>& scans, const CDiffHysteresisReport& report) {
    // Built anew on each call, so the timing covers the loop calculation as well as the map.
    const CDFTZandroviCalc loop(scans);
    CReportGraphData graph;
    // Creates the series block, without which FillDensityBlock would return before doing its work.
    report.SetupDensityGraph(graph, CDiffHysteresisReport::eMapDensity);
    FillDensityBlock(graph, loop, CDiffHysteresisReport::eMapDensity);
    return loop.m_maxDensity;
}

double HysteresisPlainCopy(const std::vector<SDFTScanResult>& scans) {
    // Each row is shifted by its scan number, like the rows of the map.
    std::vector<std::vector<double>> matrix(kHysteresisScans, std::vector<double>(kHysteresisScans + kHysteresisWidths, 0.0));
    for (std::size_t s = 0; s < kHysteresisScans; ++s)
        for (std::size_t j = 0; j < kHysteresisWidths; ++j) matrix[s][s + j] = scans[s].volumes[j];
    return matrix.back().back();
}

void BM_DiffHysteresisAgainstPlainCopy(benchmark::State& state) {
    const std::vector<SDFTScanResult> scans = MakeHysteresisScans();
    BenchReportOptions owner;
    // Made once outside the timed calls; it serves only to set up the graph.
    const CDiffHysteresisReport report(&owner);
    const SBenchSplit split = TimeAgainstPlain(state, [&] { return HysteresisLoopAndMap(scans, report); },
                                               [&] { return HysteresisPlainCopy(scans); });
    // Turns summed seconds into microseconds per iteration: 0.002 s over 10 iterations gives 200.
    state.counters["loop_us"] = 1e6 * split.reportSeconds / static_cast<double>(state.iterations());
    state.counters["plain_us"] = 1e6 * split.plainSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DiffHysteresisAgainstPlainCopy)->Unit(benchmark::kMicrosecond);

} // namespace
