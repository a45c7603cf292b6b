// A full Dubinin report (DoPlotReport over 26 data sets of 2,000 points with both methods and
// the exponent search, then every part into a report model, the plots overlaid) against the
// plain work of the same numbers in the same run: for each data set the logarithms of the
// points, the search's line fits through the same candidate exponents, the Radushkevich line,
// the derived values and the distribution. Target: within 3 times. Below it, the interactive
// editor's step against the report alone.
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/bench/IsothermBenchSample.h"
#include "reporttypes/micropore/dubinin/CDubininReportType.h"
#include "reporttypes/micropore/editors/CDubininInteractiveEditor.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kDubininBenchSets = 26;
constexpr int kDubininBenchPoints = 2000;
constexpr double kDubininBenchDensity = 0.0015468;
constexpr double kDubininBenchLow = 1e-6, kDubininBenchHigh = 0.5;

// One sample holding the Dubinin kind over a Dubinin-Astakhov isotherm (W0 0.35, E0 6.5,
// n 2.6, beta 0.33) from relative pressure 1e-6 to 0.3.
class DubininBenchSample : public IsothermBenchSample {
public:
    DubininBenchSample() {
        kind.m_methodFlags = {1, 1, 1};
        kind.m_reportFlags = {1, 1, 1, 0};
        kind.m_radRange = kind.m_astRange = {kDubininBenchLow, kDubininBenchHigh};
        kind.m_isoPlotData.SetFlag(ePlotOverlays, true);
        kind.m_porePlotData.SetFlag(ePlotOverlays, true);
        kind.SetCollectErrors(false);
        Collect(kDubininBenchPoints, [](int r) {
            const double x = 1e-6 * std::pow(0.3 / 1e-6, static_cast<double>(r) / (kDubininBenchPoints - 1));
            const double a = 0.00831441 * 77.35 * std::log(1.0 / x);
            const double q = 0.35 / kDubininBenchDensity * std::exp(-std::pow(a / (0.33 * 6.5), 2.6));
            return CPressureData(x * 760.0, x, q);
        });
    }

    CDubininReportType& kind = AddKind<CDubininReportType>();
};

DubininBenchSample& DubininBenchInstance() {
    static DubininBenchSample sample;
    return sample;
}

GADList& DubininBenchList() {
    return DubininBenchInstance().DataSets(kDubininBenchSets, [](GAD& dataSet) {
        dataSet.crossSectionalArea = 0.162;
        dataSet.densityFactor = kDubininBenchDensity;
        dataSet.analysisTemperature = 77.35;
    });
}

void DubininBenchFullReport() { RunBenchFullReport(DubininBenchInstance().kind, DubininBenchList(), kDubininBenchSets); }

struct SDubininBenchLine {
    double slope = 0.0, intercept = 0.0, r = 0.0;
};

SDubininBenchLine DubininBenchFit(const std::vector<double>& xs, const std::vector<double>& ys) {
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        sx += xs[i];
        sy += ys[i];
        sxx += xs[i] * xs[i];
        syy += ys[i] * ys[i];
        sxy += xs[i] * ys[i];
    }
    const double n = static_cast<double>(xs.size());
    SDubininBenchLine line;
    line.slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    line.intercept = (sy - line.slope * sx) / n;
    const double qxx = sxx - sx * sx / n, qyy = syy - sy * sy / n, qxy = sxy - sx * sy / n;
    line.r = qxx > 0 && qyy > 0 ? qxy / std::sqrt(qxx * qyy) : 0.0;
    return line;
}

// The same numbers without the report.
double DubininBenchPlain() {
    GADList& list = DubininBenchList();
    double result = 0.0;
    for (int set = 0; set < kDubininBenchSets; ++set) {
        const GAD& dataSet = list.GetAt(static_cast<std::uint16_t>(set));
        std::vector<double> ps, qs;
        dataSet.CollectPointColumns(ps, qs, GAD::kRelativeColumn, CDubininReportType::kReportId,
                                    DubininBenchInstance().kind.range, GAD_ADSORPTION);
        std::vector<double> logs, ys, xs;
        for (std::size_t k = 0; k < ps.size(); ++k) {
            if (ps[k] < kDubininBenchLow || ps[k] > kDubininBenchHigh) continue;
            logs.push_back(std::log10(1.0 / ps[k]));
            ys.push_back(std::log10(qs[k]));
        }
        xs.resize(logs.size());
        double bestR = 0.0, bestN = 0.0, step = 0.25, low = 1.0, high = 10.0;
        do {
            for (double n = low; n <= high; n += step) {
                if (n == bestN) continue;
                for (std::size_t j = 0; j < logs.size(); ++j) xs[j] = std::pow(logs[j], n);
                const double r = std::fabs(DubininBenchFit(xs, ys).r);
                if (r > bestR) bestR = r, bestN = n;
            }
            step /= 2.0;
            low = std::max(1.0, bestN - step);
            high = std::min(10.0, bestN + step);
        } while (step > 7.62939454e-6);
        for (std::size_t j = 0; j < logs.size(); ++j) xs[j] = std::pow(logs[j], bestN);
        const SDubininBenchLine da = DubininBenchFit(xs, ys);
        for (std::size_t j = 0; j < logs.size(); ++j) xs[j] = logs[j] * logs[j];
        const SDubininBenchLine dr = DubininBenchFit(xs, ys);
        const double w0 = kDubininBenchDensity * std::pow(10.0, da.intercept);
        const double e0 = 0.01914808623 * 77.35 / std::pow(2.303 * std::fabs(da.slope), 1.0 / bestN) / 0.33;
        const double k = std::pow(8969.0 / e0, bestN), n3 = 3.0 * bestN;
        double sum = 0.0;
        for (std::size_t j = 0; j < qs.size(); ++j) {
            const double v = kDubininBenchDensity * qs[j];
            if (v >= w0) continue;
            const double half = std::pow(-k / std::log(v / w0), 1.0 / n3);
            sum += 0.5 * n3 * w0 * k * std::pow(half, -(n3 + 1.0)) * std::exp(-k * std::pow(half, -n3));
        }
        result = sum + dr.slope;
        benchmark::DoNotOptimize(result);
    }
    return result;
}

void BM_DubininFullReport(benchmark::State& state) {
    for (auto _ : state) DubininBenchFullReport();
    const SDubininResults* r = DubininBenchInstance().kind.GetResults(0);
    state.counters["n"] = r ? r->AstExponent : 0.0;
    state.counters["W0"] = r ? r->AstMicroporeVolume : 0.0;
    state.counters["E0"] = r ? r->AstCharEnergy : 0.0;
}
BENCHMARK(BM_DubininFullReport)->Unit(benchmark::kMillisecond);

void BM_DubininPlain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DubininBenchPlain());
}
BENCHMARK(BM_DubininPlain)->Unit(benchmark::kMillisecond);

void BM_DubininAgainstPlain(benchmark::State& state) { TimeAgainstPlain(state, DubininBenchFullReport, DubininBenchPlain); }
BENCHMARK(BM_DubininAgainstPlain)->Unit(benchmark::kMillisecond);

// One step of the Astakhov interactive editor (a finished drag of the fit range on its graph:
// the range stored, DoPlotReport over the 26 data sets, the graph, the markers and the results
// refilled) against DoPlotReport alone over the same range, in turn within each iteration.
// Target: within 1.5 times.
void BM_DubininInteractiveStepAgainstReport(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    ui::Application::Instance();
    ui::Window parent;
    parent.Create(ui::WindowKind::Generic, u"bench", ui::WS_VISIBLE, {0, 0, 1200, 800}, nullptr, 0);
    CDubininReportType& kind = DubininBenchInstance().kind;
    kind.m_radRange = kind.m_astRange = {kDubininBenchLow, kDubininBenchHigh};
    // The list lives for the program; the editor only shares it.
    std::shared_ptr<GADList> list(&DubininBenchList(), [](GADList*) {});
    double stepSeconds = 0.0, reportSeconds = 0.0;
    {
        CDubininInteractiveEditor editor(&kind, 1, nullptr, list, nullptr, &parent);
        const std::array<std::array<double, 2>, 2> ranges{{{1e-5, 0.2}, {kDubininBenchLow, kDubininBenchHigh}}};
        std::size_t next = 0;
        for (auto _ : state) {
            const std::array<double, 2>& range = ranges[next++ % ranges.size()];
            const double left = kind.TransformedAbscissa(range[1], 1), right = kind.TransformedAbscissa(range[0], 1);
            const auto t0 = Clock::now();
            editor.RangeMoved(0, true, left, right);
            const auto t1 = Clock::now();
            kind.SetFitRange(1, range[0], range[1]);
            kind.DoPlotReport(*list, kDubininBenchSets);
            const auto t2 = Clock::now();
            stepSeconds += std::chrono::duration<double>(t1 - t0).count();
            reportSeconds += std::chrono::duration<double>(t2 - t1).count();
        }
        const SDubininResults* r = kind.GetResults(0);
        state.counters["n"] = r ? r->AstExponent : 0.0;
    }
    parent.DestroyWindow();
    state.counters["ratio"] = reportSeconds > 0.0 ? stepSeconds / reportSeconds : 0.0;
}
BENCHMARK(BM_DubininInteractiveStepAgainstReport)->Unit(benchmark::kMillisecond);

} // namespace
