// The manufacturer isotherm report: DoPlotReport over 26 data sets of 2,000 points (1,000
// adsorption and 1,000 desorption) and all four graphs with every data set into a report model,
// against the same points copied into the curves' x/y vectors in display units, in the same
// run. Target: within 3 times.
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/bench/IsothermBenchSample.h"
#include "reporttypes/isotherm/CManuIsothermReport.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kManuBenchSets = 26;
constexpr int kManuBenchBranch = 1000;

// The manufacturer kind over the closed loop, all four graphs with every data set.
struct ManuBenchSample : IsothermBenchSample {
    ManuBenchSample() {
        kind.SetCollectErrors(false);
        CollectLoop(kManuBenchBranch);
        kind.ShowGraph = {1, 1, 1, 1};
        kind.PlotAllDataSets = 1;
    }
    CManuIsothermReport& kind = AddKind<CManuIsothermReport>();
};

ManuBenchSample& ManuBenchSampleInstance() {
    static ManuBenchSample sample;
    return sample;
}

GADList& ManuBenchList() { return ManuBenchSampleInstance().DataSets(kManuBenchSets); }

void ManuBenchReport() { RunBenchFullReport(ManuBenchSampleInstance().kind, ManuBenchList(), kManuBenchSets, u"Manufacturer"); }

// The same points, read from the data sets, into the four graphs' adsorption and desorption
// vectors in display units (the second graph's quantities normalised by pressure).
void ManuBenchPlainCopy() {
    const CUnits& rel = DPressureRel::Descriptor().format.units;
    const CUnits& quantity = DVolumeAds::Descriptor().format.units;
    GADList& list = ManuBenchList();
    for (int graph = 0; graph < 4; ++graph) {
        for (int i = 0; i < kManuBenchSets; ++i) {
            const GAD& dataSet = list.GetAt(static_cast<std::uint16_t>(i));
            const CPressureTable& rows = dataSet.points;
            const std::uint16_t ads = dataSet.adsorptionCount;
            for (int branch = 0; branch < 2; ++branch) {
                const std::uint16_t first = branch == 0 ? 0 : static_cast<std::uint16_t>(ads - 1);
                const std::uint16_t end = branch == 0 ? ads : rows.GetCount();
                std::vector<double> xs, ys;
                xs.reserve(end - first);
                ys.reserve(end - first);
                for (std::uint16_t r = first; r < end; ++r) {
                    const CPressureData& row = rows.GetRow(r);
                    double q = row.GetPointValue(GAD::kQuantityColumn);
                    if (graph == 1) q = q * 760.0 / row.GetPointValue(GAD::kAbsoluteColumn);
                    const double x = row.GetPointValue(GAD::kRelativeColumn);
                    xs.push_back(rel.ToDisplay(branch == 0 ? x : 2.000001 - x));
                    ys.push_back(quantity.ToDisplay(q));
                }
                benchmark::DoNotOptimize(xs.data());
                benchmark::DoNotOptimize(ys.data());
            }
        }
    }
}

void BM_ManuIsothermReport(benchmark::State& state) {
    for (auto _ : state) ManuBenchReport();
}
BENCHMARK(BM_ManuIsothermReport)->Unit(benchmark::kMillisecond);

void BM_ManuIsothermPlainCopy(benchmark::State& state) {
    for (auto _ : state) ManuBenchPlainCopy();
}
BENCHMARK(BM_ManuIsothermPlainCopy)->Unit(benchmark::kMillisecond);

void BM_ManuIsothermAgainstPlain(benchmark::State& state) { TimeAgainstPlain(state, ManuBenchReport, ManuBenchPlainCopy); }
BENCHMARK(BM_ManuIsothermAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
