// A full Langmuir report (DoPlotReport over 26 data sets of 2,000 points and every part into a
// report model, both plots overlaid) against a plain least squares of the same window points,
// and against the full BET report of the same isotherms, in the same run. Targets: DoPlotReport
// within 10 times the plain fit; the full report within 1.5 times the BET one (both copy the
// same curves into the report model).
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/bench/IsothermBenchSample.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "reporttypes/surface/langmuir/CLangmuirReportType.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kLangmuirBenchSets = 26;
constexpr int kLangmuirBenchPoints = 2000;
constexpr double kLangmuirBenchSigma = 0.162;
constexpr double kLangmuirBenchFrom = 20.0;
constexpr double kLangmuirBenchTo = 400.0;

// One sample holding both kinds over the same isotherm: the Langmuir model of Vm 120 and b 0.02
// from 1 to 720 mmHg (relative pressure P / 760).
class LangmuirBenchSample : public IsothermBenchSample {
public:
    LangmuirBenchSample() {
        langmuir.m_ShowIsothermPlot = 1;
        langmuir.m_TransformPlot.SetFlag(ePlotOverlays, true);
        langmuir.m_IsothermPlot.SetFlag(ePlotOverlays, true);
        langmuir.SetFitLimits(kLangmuirBenchFrom, kLangmuirBenchTo);
        langmuir.SetCollectErrors(false);
        bet.m_PartSwitches = {1, 1, 1, 1};
        bet.m_GraphFlags = {1, 1, 1, 1, 1, 1};
        bet.SetCollectErrors(false);
        Collect(kLangmuirBenchPoints, [this](int r) {
            const double p = 1.0 + 719.0 * r / (kLangmuirBenchPoints - 1);
            p_.push_back(p);
            q_.push_back(120.0 * 0.02 * p / (1.0 + 0.02 * p));
            return CPressureData(p, p / 760.0, q_.back());
        });
    }

    CBETReportType& bet = AddKind<CBETReportType>();
    CLangmuirReportType& langmuir = AddKind<CLangmuirReportType>();
    std::vector<double> p_, q_;
};

LangmuirBenchSample& LangmuirBenchInstance() {
    static LangmuirBenchSample sample;
    return sample;
}

GADList& LangmuirBenchList() {
    return LangmuirBenchInstance().DataSets(kLangmuirBenchSets,
                                            [](GAD& dataSet) { dataSet.crossSectionalArea = kLangmuirBenchSigma; });
}

template <class Kind>
void LangmuirBenchFullReport(Kind& kind) {
    RunBenchFullReport(kind, LangmuirBenchList(), kLangmuirBenchSets);
}

// The same window points by hand, for every data set: transform, sums, line, area, b.
double LangmuirBenchPlainFit() {
    const LangmuirBenchSample& s = LangmuirBenchInstance();
    double area = 0.0;
    for (int set = 0; set < kLangmuirBenchSets; ++set) {
        double n = 0.0, sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
        for (std::size_t k = 0; k < s.p_.size(); ++k) {
            const double p = s.p_[k];
            if (!(p >= kLangmuirBenchFrom && p <= kLangmuirBenchTo)) continue;
            const double t = p / s.q_[k];
            n += 1.0;
            sx += p;
            sy += t;
            sxx += p * p;
            sxy += p * t;
        }
        const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        const double intercept = (sy - slope * sx) / n;
        area = kLangmuirBenchSigma * 6.02214129e23 / (slope * 2.2414e22);
        benchmark::DoNotOptimize(intercept);
        benchmark::DoNotOptimize(area);
    }
    return area;
}

void BM_LangmuirFullReport(benchmark::State& state) {
    for (auto _ : state) LangmuirBenchFullReport(LangmuirBenchInstance().langmuir);
    state.counters["area"] = LangmuirBenchInstance().langmuir.m_SurfaceArea;
}
BENCHMARK(BM_LangmuirFullReport)->Unit(benchmark::kMillisecond);

void BM_LangmuirDoPlotReportOnly(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(LangmuirBenchInstance().langmuir.DoPlotReport(LangmuirBenchList(), kLangmuirBenchSets));
}
BENCHMARK(BM_LangmuirDoPlotReportOnly)->Unit(benchmark::kMillisecond);

void BM_LangmuirPlainLeastSquares(benchmark::State& state) {
    double area = 0.0;
    for (auto _ : state) area = LangmuirBenchPlainFit();
    state.counters["area"] = area;
}
BENCHMARK(BM_LangmuirPlainLeastSquares)->Unit(benchmark::kMillisecond);

// In turn within each iteration, so the ratios hold under the same load: DoPlotReport against
// the plain fit, the full Langmuir report against the full BET report.
void BM_LangmuirRatios(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double plotSeconds = 0.0, plainSeconds = 0.0, fullSeconds = 0.0, betSeconds = 0.0;
    LangmuirBenchSample& s = LangmuirBenchInstance();
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(s.langmuir.DoPlotReport(LangmuirBenchList(), kLangmuirBenchSets));
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(LangmuirBenchPlainFit());
        const auto t2 = Clock::now();
        LangmuirBenchFullReport(s.langmuir);
        const auto t3 = Clock::now();
        LangmuirBenchFullReport(s.bet);
        const auto t4 = Clock::now();
        plotSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        fullSeconds += std::chrono::duration<double>(t3 - t2).count();
        betSeconds += std::chrono::duration<double>(t4 - t3).count();
    }
    state.counters["plot_vs_plain"] = plainSeconds > 0.0 ? plotSeconds / plainSeconds : 0.0;
    state.counters["full_vs_bet"] = betSeconds > 0.0 ? fullSeconds / betSeconds : 0.0;
    const double perIteration = state.iterations() > 0 ? 1e3 / static_cast<double>(state.iterations()) : 0.0;
    state.counters["plot_ms"] = plotSeconds * perIteration;
    state.counters["plain_ms"] = plainSeconds * perIteration;
    state.counters["full_ms"] = fullSeconds * perIteration;
    state.counters["bet_ms"] = betSeconds * perIteration;
}
BENCHMARK(BM_LangmuirRatios)->Unit(benchmark::kMillisecond);

} // namespace
