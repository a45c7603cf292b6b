// A data set filled from a long cycled isotherm: 50,000 rows in 500 cycles, the cycle index
// built from the turning points and every surface kind's points collected, against one plain
// pass over the same pressures for the same turning points plus a plain copy of the rows.
// Target: within 3 times the plain work.
#include "conditions/BranchTurningPoints.h"
#include "conditions/CPressureTable.h"
#include "reporttypebase/CReportType.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/bench/IsothermBenchSample.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kCycles = 500;
constexpr int kRowsPerCycle = 100;  // 50 up, 50 down
constexpr std::uint16_t kAdsorption = 51;
constexpr std::uint16_t kDesorption = 50;  // the top shared with the adsorption

class BenchKind : public CReportType {
public:
    explicit BenchKind(ReportID id) : CReportType(nullptr, 0), id(id) {}
    std::uint16_t GetSubsetId() const override { return 900; }
    void Reset() override { range.Reset(); }
    CStr GetClassName() const override { return u"BenchKind"; }
    CStr GetReportName() const override { return u"Bench"; }
    std::uint16_t GetPartCount() const override { return 1; }
    std::uint16_t GetOptionsDialogId() const override { return 0; }
    ReportID GetReportId() const override { return id; }
    CStr GetInteractiveCaptionText() const override { return {}; }
    bool UsesPointSelection() const override { return true; }
    CReportTypeBase* Clone(CCoordSubset*) const override { return nullptr; }
    bool Validate(GADList&) override { return false; }
    bool DoPlotReport(GADList&, std::int32_t) override { return true; }
    ReportID id;
};

class BenchSample : public IsothermBenchSample {
public:
    BenchSample() {
        for (ReportID id : {103, 104, 105, 113, 114, 116, 117}) owned.push_back(&Own(std::make_unique<BenchKind>(id)));
        Collect(kCycles * kRowsPerCycle, [](int row) {
            // Up from 0.01 to 0.99 in 50 rows, then down again; every 7th row excluded somewhere.
            const int i = row % kRowsPerCycle, c = row / kRowsPerCycle;
            const int step = i < 50 ? i : 99 - i;
            const double p = 0.01 + 0.02 * step;
            CPressureData r(p * 760.0, p, 100.0 * p + c);
            r.AssignedMask = row % 7 == 0 ? 1u << (row % 5) : 0u;
            return r;
        });
        adsorption = kAdsorption;
        desorption = kDesorption;
    }

    std::vector<BenchKind*> owned;
};

BenchSample& Sample() {
    static BenchSample sample;
    return sample;
}

void FillAndCollect(GAD& gad) {
    Sample().FillDataSet(gad);
    GADPointTable points;
    for (const auto& kind : Sample().owned) {
        gad.CollectPointsForReport(points, 1, kind->GetReportId(), kind->range, GAD_BOTH, true);
        benchmark::DoNotOptimize(points.GetCount());
    }
    benchmark::DoNotOptimize(gad.cycleDesorptionEnds.data());
}

// The same turning points in one pass over the pressures, and one copy of the rows.
void PlainPass(std::vector<std::uint32_t>& ends) {
    const CPressureTable& table = *Sample().collected;
    std::vector<CPressureData> rows(table.begin(), table.end());
    std::vector<double> pressures(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) pressures[r] = rows[r].Values.Columns[1];
    const double tolerance = TurningPointTolerance(pressures.data(), pressures.size());
    ends.clear();
    for (std::size_t m = kAdsorption + kDesorption - 1; m < pressures.size();) {
        STurningPoints turn;
        FindBranchTurningPoints(pressures.data(), pressures.size(), m, true, tolerance, turn);
        ends.push_back(static_cast<std::uint32_t>(turn.bottom));
        if (turn.bottom + 1 >= pressures.size()) break;
        m = turn.bottom + 1;
    }
    benchmark::DoNotOptimize(rows.data());
    benchmark::DoNotOptimize(ends.data());
}

void BM_GADFillAndCollect(benchmark::State& state) {
    GAD gad(&Sample());
    for (auto _ : state) FillAndCollect(gad);
    state.counters["cycles"] = static_cast<double>(gad.GetCycleCount());
}
BENCHMARK(BM_GADFillAndCollect)->Unit(benchmark::kMillisecond);

void BM_PlainTurningPointsAndCopy(benchmark::State& state) {
    std::vector<std::uint32_t> ends;
    for (auto _ : state) PlainPass(ends);
    state.counters["cycles"] = static_cast<double>(ends.size() + 1);
}
BENCHMARK(BM_PlainTurningPointsAndCopy)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration: the ratio of their times, measured under the same load.
void BM_GADAgainstPlain(benchmark::State& state) {
    GAD gad(&Sample());
    std::vector<std::uint32_t> ends;
    TimeAgainstPlain(state, [&] { FillAndCollect(gad); }, [&] { PlainPass(ends); });
}
BENCHMARK(BM_GADAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
