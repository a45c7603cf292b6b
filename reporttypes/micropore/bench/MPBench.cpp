// The MP-method report against the plain computation, in the same run: 26 data sets of 2,000
// points each (their own samples, Harkins-Jura thickness), the report's DoPlotReport and every
// part (tabular report and the four plots with the data sets overlaid) against plain loops over
// the same arrays: thickness, upper envelope by steepest chords, the 0.2 A grid, the smoothed
// quantity on it and the accumulation of the distributions. Target: within 2 times.
#include "foundation/CCurveSmoother.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/bench/IsothermBenchSample.h"
#include "reporttypes/micropore/mp/CMPMethodReportType.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMPBenchSets = 26;
constexpr int kMPBenchPoints = 2000;
constexpr double kMPBenchFactor = 0.0015468;

// The slope in t is scale * (50 * exp(-t / 3) + 15): it starts at 65 * scale and falls towards 15
// * scale without reaching it. The curve therefore rises throughout and bends only downwards,
// which leaves practically every point on the upper envelope.
double MPBenchQuantity(double t, double scale) { return scale * (150.0 * (1.0 - std::exp(-t / 3.0)) + 15.0 * t); }

// A sample with an MP kind in its options and a micropore isotherm, concave in the thickness.
class MPBenchSample : public CCoordSubset, public IsothermBenchSample {
public:
    // The member order matters: section is declared before kind, so it is constructed by the time
    // kind is handed its address.
    MPBenchSample(int index, double scale) : CCoordSubset(nullptr), section(this), kind(&section) {
        kind.m_reportFlags = {1, 1, 1, 1, 1, 0};
        for (MPPlotData& plot : kind.m_plotData) plot.SetOverlay(MP_OVL_SAMPLES);
        kinds.Append(&kind);
        Collect(kMPBenchPoints, [this, scale](int k) {
            // Pressures are evenly spaced in the logarithm: k = 0 gives 1e-5 and k = 1999 gives
            // 0.8. Dividing by the point count less one is what puts the last point on the upper
            // end.
            const double x = std::exp(std::log(1e-5) + (std::log(0.8) - std::log(1e-5)) * k / (kMPBenchPoints - 1));
            xs.push_back(x);
            // The thickness comes from the kind's own curve, and both columns are kept so that the
            // plain loops work on the same numbers as the report.
            qs.push_back(MPBenchQuantity(kind.GetThicknessCurve().Thickness(x), scale));
            return CPressureData(x * 760.0, x, qs.back());
        });
        options = &section;
        selected = true;
        file = CStr::FromUtf8("/data/mp" + std::to_string(index) + ".SMP");
        carries = [](GAD& dataSet) {
            dataSet.densityFactor = kMPBenchFactor;
            dataSet.analysisTemperature = 77.35;
            dataSet.gasName = u"N2";
        };
    }

    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}

    BenchReportOptions section;
    CMPMethodReportType kind;
    std::vector<double> xs, qs;
};

// The plain work of one data set: total pore volume.
double MPPlain(const std::vector<double>& pressures, const std::vector<double>& quantities, const CThicknessFunction& curve) {
    const std::size_t n = pressures.size();
    // Index 0 is the origin and point k sits at k + 1, so the envelope starts from zero thickness
    // and zero quantity.
    std::vector<double> T(n + 1, 0.0), V(n + 1, 0.0);
    for (std::size_t k = 0; k < n; ++k) {
        T[k + 1] = curve.Thickness(pressures[k]);
        V[k + 1] = quantities[k];
    }
    std::vector<double> envT, envV;
    // From corner c the steepest chord to a later point picks the next corner, the nearer one on a
    // tie. Each step moves forward, so the loop ends at the last point or when no chord rises.
    // With nearly every point a corner, 2,000 points cost about two million chords.
    for (std::size_t c = 0; c < n;) {
        double best = 0.0;
        std::size_t next = 0;
        for (std::size_t j = c + 1; j <= n; ++j) {
            // Points that are no thicker than the corner are passed over, which also keeps the
            // division below from meeting a zero.
            if (!(T[j] > T[c])) continue;
            const double slope = (V[j] - V[c]) / (T[j] - T[c]);
            if (slope > best) {
                best = slope;
                next = j;
            }
        }
        if (next == 0) break;
        envT.push_back(T[next]);
        envV.push_back(V[next]);
        c = next;
    }
    if (envT.size() < 2) return 0.0;
    const double g1 = envT.front(), last = envT.back();
    std::vector<double> G{0.0, g1};
    // The grid goes on at the first multiple of 0.2 above g1: 0.5 gives 0.6, and 0.4 gives 0.6 as
    // well. The 1e-9 keeps a quotient such as 1.9999999999 from producing g1 a second time and
    // with it an interval of almost no width. The upper bound lets the grid run one step past the
    // last corner.
    for (double g = 0.2 * (std::floor(g1 / 0.2 + 1e-9) + 1.0); g < last + 0.2; g += 0.2) G.push_back(g);
    CCurveSmoother smoother;
    smoother.Build(envT.data(), envV.data(), static_cast<std::uint32_t>(envT.size()), 0, false, false, 2500);
    std::vector<double> Q(G.size(), 0.0);
    Q[1] = envV.front();
    // The last grid point may lie beyond the envelope, so the smoother is asked for the value at
    // the last corner instead.
    for (std::size_t k = 2; k < G.size(); ++k) Q[k] = smoother.Evaluate(std::min(G[k], last));
    double previous = 0.0, volume = 0.0;
    for (std::size_t i = 0; i + 1 < G.size(); ++i) {
        const double slope = (Q[i + 1] - Q[i]) * kMPBenchFactor * 1e4 / (G[i + 1] - G[i]);
        // The drop in slope from one interval to the next, times the interval's mean thickness, is
        // the volume added. A drop from 800 to 700 over 0.6 to 0.8 adds 100 * 1e-4 * 0.7 = 0.007.
        // The first interval has no predecessor and only sets the slope; the 1e4 above and the
        // 1e-4 here cancel.
        if (i > 0) volume += (previous - slope) * 1e-4 * (G[i] + G[i + 1]) * 0.5;
        previous = slope;
    }
    return volume;
}

struct MPBenchRun {
    MPBenchRun() {
        for (int i = 0; i < kMPBenchSets; ++i) samples.push_back(std::make_unique<MPBenchSample>(i, 1.0 + 0.01 * i));
        for (auto& sample : samples) {
            AppendBenchDataSet(list, *sample);
            pressures.push_back(sample->xs);
            quantities.push_back(sample->qs);
        }
    }
    // The first sample's kind reports on all the data sets, and its thickness curve also serves
    // every plain pass.
    CMPMethodReportType& Kind() { return samples[0]->kind; }

    double Report() { return RunBenchReportPagePerPart(Kind(), list, kMPBenchSets) ? Kind().GetTotalVolume().Get() : 0.0; }
    double Plain() {
        double total = 0.0;
        for (std::size_t i = 0; i < pressures.size(); ++i) total += MPPlain(pressures[i], quantities[i], Kind().GetThicknessCurve());
        return total;
    }

    std::vector<std::unique_ptr<MPBenchSample>> samples;
    GADList list;
    std::vector<std::vector<double>> pressures, quantities;
};

MPBenchRun& MPBenchState() {
    static MPBenchRun run;
    return run;
}

void BM_MPReport(benchmark::State& state) {
    // The first call builds the samples and the list; making it ahead of the loop keeps that work
    // out of the timing.
    MPBenchState();
    for (auto _ : state) benchmark::DoNotOptimize(MPBenchState().Report());
}
BENCHMARK(BM_MPReport)->Unit(benchmark::kMillisecond);

void BM_MPPlain(benchmark::State& state) {
    MPBenchState();
    for (auto _ : state) benchmark::DoNotOptimize(MPBenchState().Plain());
}
BENCHMARK(BM_MPPlain)->Unit(benchmark::kMillisecond);

void BM_MPReportAgainstPlain(benchmark::State& state) {
    MPBenchState();
    TimeAgainstPlain(state, [] { return MPBenchState().Report(); }, [] { return MPBenchState().Plain(); });
}
BENCHMARK(BM_MPReportAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
