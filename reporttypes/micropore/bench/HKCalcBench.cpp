// The Horvath-Kawazoe computation against a plain pass over the same points, in the same run:
// the cylinder model on 26 data sets of 500 points against a plain bisection of the same pore
// function to the same 0.1 % in pressure. Target: within 3 times.
#include "reporttypes/micropore/hk/CHKCalc.h"

#include "reporttypebase/bench/BenchAgainstPlain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kHKCalcSets = 26;
constexpr int kHKPoints = 500;
constexpr double kHKCalcFactor = 0.0015468;

const std::vector<SHKCalcInput>& HKInputs()
{
    static const std::vector<SHKCalcInput> inputs = [] {
        std::vector<SHKCalcInput> all;
        for (int set = 0; set < kHKCalcSets; ++set) {
            SHKCalcInput in;
            in.m_adsorbate.SetPhysParamValues(3.0, 2.574, 6.71e14, 1.76e-24, 3.6e-29);
            in.m_adsorbent.SetPhysParamValues(3.4, 2.918, 3.845e15, 1.02e-24, 1.35e-28);
            in.m_temperature = 77.35;
            in.m_volumeFactor = kHKCalcFactor;
            in.m_poreModel = CHKCalc::eHKCylinder;
            in.m_computeInteraction = true;
            const double capacity = 150.0 + set;
            for (int k = 0; k < kHKPoints; ++k) {
                const double x = std::exp(std::log(1e-6) + (std::log(0.2) - std::log(1e-6)) * k / (kHKPoints - 1));
                in.m_pressures.push_back(x);
                in.m_quantities.push_back(capacity * 2000.0 * x / (1.0 + 2000.0 * x));
            }
            all.push_back(std::move(in));
        }
        return all;
    }();
    return inputs;
}

double RunHK()
{
    double total = 0.0;
    for (const SHKCalcInput& in : HKInputs()) total += CHKCalc(in).m_medianWidth;
    return total;
}

// The same pore function, bisected between the smallest width and 10,000 Å for every point.
double PlainBisection()
{
    static const CHKCalc model(HKInputs()[0]);
    double total = 0.0;
    for (const SHKCalcInput& in : HKInputs()) {
        for (double x : in.m_pressures) {
            if (x < model.m_minPressure) continue;
            double lo = model.m_minWidth;
            double hi = 1e4;
            double mid = lo;
            for (int i = 0; i < 200; ++i) {
                mid = 0.5 * (lo + hi);
                const double p = std::exp(model.PoreFunction(mid));
                if (std::fabs(p / x - 1.0) <= 0.001) break;
                (p < x ? lo : hi) = mid;
            }
            total += mid;
        }
    }
    return total;
}

void BM_HKCylinder(benchmark::State& state)
{
    HKInputs();
    for (auto _ : state) benchmark::DoNotOptimize(RunHK());
}
BENCHMARK(BM_HKCylinder)->Unit(benchmark::kMillisecond);

void BM_HKPlainBisection(benchmark::State& state)
{
    HKInputs();
    for (auto _ : state) benchmark::DoNotOptimize(PlainBisection());
}
BENCHMARK(BM_HKPlainBisection)->Unit(benchmark::kMillisecond);

void BM_HKAgainstBisection(benchmark::State& state) { TimeAgainstPlain(state, RunHK, PlainBisection); }
BENCHMARK(BM_HKAgainstBisection)->Unit(benchmark::kMillisecond);

} // namespace
