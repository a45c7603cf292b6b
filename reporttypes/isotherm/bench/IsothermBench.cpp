// The isotherm report: DoPlotReport over 26 data sets of 2,000 points (1,000 adsorption and
// 1,000 desorption) and every part into a report model, with overlays on every plot, against
// the same points copied into the five plots' x/y vectors in display units, in the same run.
// Target: within 3 times.
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/bench/IsothermBenchSample.h"
#include "reporttypes/isotherm/CIsothermReportType.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kIsoBenchSets = 26;
constexpr int kIsoBenchBranch = 1000;

// The isotherm kind over the closed loop, with overlays on every plot.
struct IsoBenchSample : IsothermBenchSample {
    IsoBenchSample() {
        kind.SetCollectErrors(false);
        CollectLoop(kIsoBenchBranch);
        for (int plot = 0; plot < 5; ++plot) kind.PlotOfKind(plot).SetFlag(ePlotOverlays, true);
    }
    CIsothermReportType& kind = AddKind<CIsothermReportType>();
};

IsoBenchSample& IsoBenchSampleInstance() {
    static IsoBenchSample sample;
    return sample;
}

GADList& IsoBenchList() { return IsoBenchSampleInstance().DataSets(kIsoBenchSets); }

void IsoBenchFullReport() { RunBenchFullReport(IsoBenchSampleInstance().kind, IsoBenchList(), kIsoBenchSets, u"Isotherm"); }

// The same points, read from the data sets, into the five plots' vectors in display units.
void IsoBenchPlainCopy() {
    const CUnits& rel = DPressureRel::Descriptor().format.units;
    const CUnits& abs = DPressureAbs::Descriptor().format.units;
    const CUnits& quantity = DVolumeAds::Descriptor().format.units;
    GADList& list = IsoBenchList();
    for (int plot = 0; plot < 5; ++plot) {
        for (int i = 0; i < kIsoBenchSets; ++i) {
            const CPressureTable& rows = list.GetAt(static_cast<std::uint16_t>(i)).points;
            std::vector<double> xs, ys;
            xs.reserve(rows.GetCount());
            ys.reserve(rows.GetCount());
            for (std::uint16_t r = 0; r < rows.GetCount(); ++r) {
                const CPressureData& row = rows.GetRow(r);
                const double q = row.GetPointValue(GAD::kQuantityColumn);
                const double x = plot < 2 ? rel.ToDisplay(row.GetPointValue(GAD::kRelativeColumn))
                                          : abs.ToDisplay(row.GetPointValue(GAD::kAbsoluteColumn));
                xs.push_back(plot == 4 ? q / 22414.0 * 28.01 * 100.0 : x);
                ys.push_back(plot == 4 ? x : quantity.ToDisplay(q));
            }
            benchmark::DoNotOptimize(xs.data());
            benchmark::DoNotOptimize(ys.data());
        }
    }
}

void BM_IsothermFullReport(benchmark::State& state) {
    for (auto _ : state) IsoBenchFullReport();
}
BENCHMARK(BM_IsothermFullReport)->Unit(benchmark::kMillisecond);

void BM_IsothermPlainCopy(benchmark::State& state) {
    for (auto _ : state) IsoBenchPlainCopy();
}
BENCHMARK(BM_IsothermPlainCopy)->Unit(benchmark::kMillisecond);

void BM_IsothermAgainstPlain(benchmark::State& state) { TimeAgainstPlain(state, IsoBenchFullReport, IsoBenchPlainCopy); }
BENCHMARK(BM_IsothermAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
