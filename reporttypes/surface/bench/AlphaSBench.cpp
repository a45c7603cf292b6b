// A full alpha-s report (DoPlotReport over 26 data sets of 2,000 points with a 5,000-point
// reference curve, and every part into a report model, the plot overlaid) against a plain pass
// over the same points: linear interpolation into the reference curve as numpy.interp does it,
// then a least squares over the alpha-s range, in the same run. Target: within 5 times (the
// smoother's knot decimation keeps the reference's cost flat).
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/bench/IsothermBenchSample.h"
#include "reporttypes/surface/alphas/CAlphaSReportType.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kAlphaSBenchSets = 26;
constexpr int kAlphaSBenchPoints = 2000;
constexpr int kAlphaSBenchReference = 5000;

double AlphaSBenchIsotherm(double x, double vm, double c) { return vm * c * x / ((1.0 - x) * (1.0 - x + c * x)); }

// One sample holding the alpha-s kind over a BET-shaped isotherm from 0.01 to 0.9, its
// reference curve the same shape at C 20 normalised at 0.4.
class AlphaSBenchSample : public IsothermBenchSample {
public:
    AlphaSBenchSample() {
        alphas.m_AlphaSPlotOptions.SetFlag(ePlotOverlays, true);
        alphas.SetCollectErrors(false);
        alphas.m_ReferenceArea = DSurfaceArea0(10.0);
        alphas.SetAlphaSRange(0.6, 1.2);
        alphas.m_ReferenceCurve.RemoveAll();
        alphas.m_ReferenceCurve.SetSize(kAlphaSBenchReference);
        const double at04 = AlphaSBenchIsotherm(0.4, 1.0, 20.0);
        for (int k = 0; k < kAlphaSBenchReference; ++k) {
            const double x = 0.005 + 0.9 * k / (kAlphaSBenchReference - 1);
            alphas.m_ReferenceCurve[static_cast<std::uint16_t>(k)] = CVHPoint(x, AlphaSBenchIsotherm(x, 1.0, 20.0) / at04);
        }
        Collect(kAlphaSBenchPoints, [](int r) {
            const double x = 0.01 + 0.89 * r / (kAlphaSBenchPoints - 1);
            return CPressureData(x * 760.0, x, AlphaSBenchIsotherm(x, 100.0, 80.0));
        });
    }

    CAlphaSReportType& alphas = AddKind<CAlphaSReportType>();
};

AlphaSBenchSample& AlphaSBenchInstance() {
    static AlphaSBenchSample sample;
    return sample;
}

GADList& AlphaSBenchList() {
    return AlphaSBenchInstance().DataSets(kAlphaSBenchSets, [](GAD& dataSet) { dataSet.densityFactor = 0.0015468; });
}

void AlphaSBenchFullReport() { RunBenchFullReport(AlphaSBenchInstance().alphas, AlphaSBenchList(), kAlphaSBenchSets); }

// The same points without the report: numpy.interp-style linear interpolation into the
// reference curve and a least squares over the range.
double AlphaSBenchPlain() {
    AlphaSBenchSample& s = AlphaSBenchInstance();
    GADList& list = AlphaSBenchList();
    const GADPointTable& curve = s.alphas.m_ReferenceCurve;
    std::vector<double> rx, ry;
    for (const CVHPoint& p : curve) {
        rx.push_back(p.X());
        ry.push_back(p.Y());
    }
    const double from = s.alphas.m_AlphaSFrom.Get();
    const double to = s.alphas.m_AlphaSTo.Get();
    double slope = 0.0;
    for (int set = 0; set < kAlphaSBenchSets; ++set) {
        const GAD& dataSet = list.GetAt(static_cast<std::uint16_t>(set));
        std::vector<double> xs, ys;
        dataSet.CollectPointColumns(xs, ys, GAD::kRelativeColumn, CAlphaSReportType::kReportId, s.alphas.range,
                                    GAD_ADSORPTION);
        double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const double p = xs[i];
            if (p < rx.front() || p > rx.back()) continue;
            const auto hi = std::upper_bound(rx.begin(), rx.end(), p);
            const std::size_t j = hi == rx.end() ? rx.size() - 1 : static_cast<std::size_t>(hi - rx.begin());
            const std::size_t k = j == 0 ? 0 : j - 1;
            const double a = j == k ? ry[k] : ry[k] + (ry[j] - ry[k]) * (p - rx[k]) / (rx[j] - rx[k]);
            if (a < from || a > to) continue;
            n += 1;
            sx += a;
            sy += ys[i];
            sxx += a * a;
            sxy += a * ys[i];
        }
        slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        benchmark::DoNotOptimize(slope);
    }
    return slope;
}

void BM_AlphaSFullReport(benchmark::State& state) {
    for (auto _ : state) AlphaSBenchFullReport();
    const SLinearRegression& fit = AlphaSBenchInstance().alphas.GetFit();
    state.counters["slope"] = fit.slope;
    state.counters["valid"] = fit.valid;
}
BENCHMARK(BM_AlphaSFullReport)->Unit(benchmark::kMillisecond);

void BM_AlphaSPlain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(AlphaSBenchPlain());
    state.counters["slope"] = AlphaSBenchPlain();
}
BENCHMARK(BM_AlphaSPlain)->Unit(benchmark::kMillisecond);

void BM_AlphaSAgainstPlain(benchmark::State& state) { TimeAgainstPlain(state, AlphaSBenchFullReport, AlphaSBenchPlain); }
BENCHMARK(BM_AlphaSAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
