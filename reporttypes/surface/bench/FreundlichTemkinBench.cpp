// The full Freundlich and Temkin reports (DoPlotReport over 26 data sets of 2,000 points and
// every part into a report model, both plots overlaid) against a plain log transform and least
// squares of the same points in the same run. Target: each within 10 times the plain work.
#include "report/model/CPlotData.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/bench/IsothermBenchSample.h"
#include "reporttypes/surface/freundlich/CFreundlichReportType.h"
#include "reporttypes/surface/temkin/CTemkinReportType.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kFTBenchSets = 26;
constexpr int kFTBenchPoints = 2000;

class FTBenchSample : public IsothermBenchSample {
public:
    FTBenchSample() {
        for (CReportType* kind : {static_cast<CReportType*>(&freundlich), static_cast<CReportType*>(&temkin)})
            kind->SetCollectErrors(false);
        freundlich.m_fIsothermPlot = temkin.m_fIsothermPlot = 1;
        for (CPlotData* plot : {&freundlich.m_FreundlichPlotOptions, &freundlich.m_IsothermPlotOptions,
                                &temkin.m_TemkinPlotOptions, &temkin.m_IsothermPlotOptions})
            plot->SetFlag(ePlotOverlays, true);
        Collect(kFTBenchPoints, [this](int k) {
            // 1 to 999 mmHg, rising; a Freundlich-like isotherm that also has a usable ln fit.
            const double p = 1.0 + 998.0 * k / (kFTBenchPoints - 1);
            pressures.push_back(p);
            quantities.push_back(8.0 * std::pow(p, 0.4));
            return CPressureData(p, p / 760.0, quantities.back());
        });
        carries = [](GAD& dataSet) { dataSet.analysisTemperature = 77.35; };
    }

    CFreundlichReportType& freundlich = AddKind<CFreundlichReportType>();
    CTemkinReportType& temkin = AddKind<CTemkinReportType>();
    std::vector<double> pressures;
    std::vector<double> quantities;
};

FTBenchSample& FTBenchSampleInstance() {
    static FTBenchSample sample;
    return sample;
}

GADList& FTBenchList() { return FTBenchSampleInstance().DataSets(kFTBenchSets); }

void FTBenchFullReport(CReportType& kind) { RunBenchFullReport(kind, FTBenchList(), kFTBenchSets); }

// Slope and intercept of y against x over every point of every data set; `logX`/`logY` pick the
// transforms (log10 both for Freundlich, ln P for Temkin).
double FTBenchPlainFit(bool freundlich) {
    const FTBenchSample& sample = FTBenchSampleInstance();
    double last = 0.0;
    for (int set = 0; set < kFTBenchSets; ++set) {
        double n = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
        for (std::size_t k = 0; k < sample.pressures.size(); ++k) {
            const double x = freundlich ? std::log10(sample.pressures[k]) : std::log(sample.pressures[k]);
            const double y = freundlich ? std::log10(sample.quantities[k]) : sample.quantities[k];
            n += 1.0;
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
        }
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        const double intercept = (sy - slope * sx) / n;
        last = freundlich ? 1.0 / slope : std::exp(intercept / slope);
        benchmark::DoNotOptimize(last);
    }
    return last;
}

void FTBenchAgainstPlain(benchmark::State& state, CReportType& kind, bool freundlich) {
    const SBenchSplit split =
        TimeAgainstPlain(state, [&kind] { FTBenchFullReport(kind); }, [freundlich] { return FTBenchPlainFit(freundlich); });
    state.counters["report_ms"] =
        state.iterations() > 0 ? split.reportSeconds * 1e3 / static_cast<double>(state.iterations()) : 0.0;
    state.counters["plain_ms"] = state.iterations() > 0 ? split.plainSeconds * 1e3 / static_cast<double>(state.iterations()) : 0.0;
}

void BM_FreundlichAgainstPlain(benchmark::State& state) {
    FTBenchAgainstPlain(state, FTBenchSampleInstance().freundlich, true);
    state.counters["n"] = FTBenchSampleInstance().freundlich.m_ExponentN;
}
BENCHMARK(BM_FreundlichAgainstPlain)->Unit(benchmark::kMillisecond);

void BM_TemkinAgainstPlain(benchmark::State& state) {
    FTBenchAgainstPlain(state, FTBenchSampleInstance().temkin, false);
    state.counters["K"] = FTBenchSampleInstance().temkin.GetTemkinConstant();
}
BENCHMARK(BM_TemkinAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
