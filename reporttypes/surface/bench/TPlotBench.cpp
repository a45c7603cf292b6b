// A full t-plot report (DoPlotReport over 26 data sets of 2,000 points with the total area from
// the BET kind, and every part into a report model, the graph overlaid) against the plain work
// of the same numbers: for each data set the BET area and the t-plot kernel on the same points,
// in the same run. Target: within 3 times (the temporary BET copies and their section reads are
// the overhead to keep small).
#include "conditions/CTPlotCalc.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/bench/IsothermBenchSample.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "reporttypes/surface/tplot/CTPlotReportType.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kTPlotBenchSets = 26;
constexpr int kTPlotBenchPoints = 2000;
constexpr double kTPlotBenchDensity = 0.0015468;

// One sample holding the t-plot and BET kinds over a BET-shaped isotherm (Vm 100, C 80) from
// relative pressure 0.01 to 0.9.
class TPlotBenchSample : public IsothermBenchSample {
public:
    TPlotBenchSample() {
        tplot.m_PlotData.SetFlag(ePlotOverlays, true);
        tplot.range.Set(0.0, 1.0, 1);
        tplot.SetCollectErrors(false);
        bet.SetCollectErrors(false);
        Collect(kTPlotBenchPoints, [](int r) {
            const double x = 0.01 + 0.89 * r / (kTPlotBenchPoints - 1);
            const double q = 100.0 * 80.0 * x / ((1.0 - x) * (1.0 - x + 80.0 * x));
            return CPressureData(x * 760.0, x, q);
        });
    }

    CBETReportType& bet = AddKind<CBETReportType>();
    CTPlotReportType& tplot = AddKind<CTPlotReportType>();
};

TPlotBenchSample& TPlotBenchInstance() {
    static TPlotBenchSample sample;
    return sample;
}

GADList& TPlotBenchList() {
    return TPlotBenchInstance().DataSets(kTPlotBenchSets, [](GAD& dataSet) {
        dataSet.crossSectionalArea = 0.162;
        dataSet.densityFactor = kTPlotBenchDensity;
    });
}

void TPlotBenchFullReport() { RunBenchFullReport(TPlotBenchInstance().tplot, TPlotBenchList(), kTPlotBenchSets); }

// The same numbers without the report: the sample's BET kind's area and the kernel on the
// collected points of each data set.
double TPlotBenchPlain() {
    TPlotBenchSample& s = TPlotBenchInstance();
    GADList& list = TPlotBenchList();
    double area = 0.0;
    for (int set = 0; set < kTPlotBenchSets; ++set) {
        const GAD& dataSet = list.GetAt(static_cast<std::uint16_t>(set));
        std::vector<double> xs, ys;
        dataSet.CollectPointColumns(xs, ys, GAD::kRelativeColumn, CTPlotReportType::kReportId, s.tplot.range, GAD_ADSORPTION);
        STPlotInput input;
        input.m_Pressures = CNumVector<double>(static_cast<std::uint32_t>(xs.size()), xs.data());
        input.m_Quantities = CNumVector<double>(static_cast<std::uint32_t>(ys.size()), ys.data());
        input.m_DensityFactor = kTPlotBenchDensity;
        input.m_Thickness = &s.tplot.GetSelectedEquation();
        input.m_ThicknessMin = 3.5;
        input.m_ThicknessMax = 5.0;
        input.m_CorrectionFactor = 1.0;
        input.m_TotalArea = s.bet.ComputeSurfaceArea(dataSet);
        const CTPlotCalc calc(input);
        area = calc.m_MicroporeArea;
        benchmark::DoNotOptimize(area);
    }
    return area;
}

void BM_TPlotFullReport(benchmark::State& state) {
    for (auto _ : state) TPlotBenchFullReport();
    const CTPlotCalc& calc = TPlotBenchInstance().tplot.GetCalc(0);
    state.counters["S_ext"] = calc.m_ExternalArea;
    state.counters["S_total"] = calc.m_TotalArea;
    state.counters["status"] = calc.m_Status;
}
BENCHMARK(BM_TPlotFullReport)->Unit(benchmark::kMillisecond);

void BM_TPlotPlain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TPlotBenchPlain());
}
BENCHMARK(BM_TPlotPlain)->Unit(benchmark::kMillisecond);

void BM_TPlotAgainstPlain(benchmark::State& state) { TimeAgainstPlain(state, TPlotBenchFullReport, TPlotBenchPlain); }
BENCHMARK(BM_TPlotAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
