// Every report and overlay turns a whole isotherm's pressures into relative pressures. With Po
// from a saturation-pressure tube on ten-point lists each point costs two conversions through
// the fitted curves; the baseline, measured in the same run, is one ten-point curve fit. The
// target: a point costs at most four fits.

#include "conditions/AdsorbedAmount.h"
#include "conditions/CPoFromPsat.h"

#include "adsorptive/CPsatVsT.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::uint32_t kPoints = 2000;

// Ten points of a vapour curve from 63 K to 90 K (mmHg).
CPsatVsT TenPoints(double scale)
{
    CPsatVsT points;
    for (int i = 0; i < 10; ++i) {
        const double t = 63.0 + 3.0 * i;
        points.Add(scale * std::exp(15.6 - 700.0 / t), t);
    }
    return points;
}

void BM_FitPsatCurveTenPoints(benchmark::State& state)
{
    const CPsatVsT points = TenPoints(1.0);
    SPsatCurve curve;
    for (auto _ : state) {
        const bool ok = FitPsatCurve(points.GetPoints(), curve);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(curve.C[0]);
    }
}
BENCHMARK(BM_FitPsatCurveTenPoints);

// An isotherm of kPoints points over a 20-hour analysis with tube readings every 10 minutes.
struct SIsotherm {
    CPsatVsT tube = TenPoints(1.0);
    CPsatVsT analysis = TenPoints(1.4);
    CNumVector<double> readings{121};
    CNumVector<std::uint32_t> readingTimes{121};
    CNumVector<double> pressures{kPoints};
    CNumVector<std::uint32_t> times{kPoints};

    SIsotherm()
    {
        for (std::uint32_t i = 0; i < readings.GetCount(); ++i) {
            readings[i] = 700.0 + 15.0 * std::sin(i * 0.1);  // around 77 K
            readingTimes[i] = i * 600000u;
        }
        for (std::uint32_t i = 0; i < kPoints; ++i) {
            pressures[i] = 0.5 + 0.35 * i;
            times[i] = i * 36000u;
        }
    }
};

void BM_ToRelativePressuresPsatTube(benchmark::State& state)
{
    const SIsotherm iso;
    const CPoFromPsat po(iso.readings, iso.readingTimes, &iso.tube, &iso.analysis, 295.0);
    CNumVector<double> out;
    for (auto _ : state) {
        if (!ToRelativePressures(out, iso.pressures, iso.times, po)) std::abort();
        benchmark::DoNotOptimize(out[kPoints - 1]);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kPoints);
}
BENCHMARK(BM_ToRelativePressuresPsatTube)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration, so that a busy machine slows both alike: the counter
// "fits_per_point" is a point's cost in ten-point fits (the target is at most 4).
void BM_PointCostInFits(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const SIsotherm iso;
    const CPoFromPsat po(iso.readings, iso.readingTimes, &iso.tube, &iso.analysis, 295.0);
    CNumVector<double> out;
    SPsatCurve curve;
    Clock::duration conversions{}, fits{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (!ToRelativePressures(out, iso.pressures, iso.times, po)) std::abort();
        benchmark::DoNotOptimize(out[kPoints - 1]);
        const auto t1 = Clock::now();
        for (std::uint32_t i = 0; i < kPoints; ++i) {
            const bool ok = FitPsatCurve(iso.tube.GetPoints(), curve);
            benchmark::DoNotOptimize(ok);
            benchmark::DoNotOptimize(curve.C[0]);
        }
        fits += Clock::now() - t1;
        conversions += t1 - t0;
    }
    state.counters["fits_per_point"] =
        std::chrono::duration<double>(conversions).count() / std::chrono::duration<double>(fits).count();
}
BENCHMARK(BM_PointCostInFits)->Unit(benchmark::kMillisecond);

} // namespace
