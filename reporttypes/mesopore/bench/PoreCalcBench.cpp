// The BJH computation against a plain pass over the same points, in the same run: walks A, B
// and C on 26 data sets of 2,000 desorption points against one plain pass of the Kelvin radius
// r(x) and the film thickness t(x) per point. Target: within 10 times.
#include "conditions/CThicknessFunction.h"
#include "reporttypebase/bench/BenchAgainstPlain.h"
#include "reporttypes/mesopore/bjh/CBJHCalc.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kSets = 26;
constexpr int kBJHPoints = 2000;
constexpr double kKelvin = 9.53;
constexpr double kFactor = 0.0015468;

const CThicknessFunction& Film()
{
    static const CThicknessFunction film(CThicknessFunction::HarkinsJura);
    return film;
}

// Desorption branches of log-normal pore distributions (peaks 40 to 90 Å): pores narrower than
// the Kelvin diameter full, the wider ones holding their film.
const std::vector<SBJHCalcInput>& BJHInputs()
{
    static const std::vector<SBJHCalcInput> inputs = [] {
        std::vector<SBJHCalcInput> all;
        for (int set = 0; set < kSets; ++set) {
            SBJHCalcInput in;
            in.m_thickness = &Film();
            in.m_volumeFactor = kFactor;
            in.m_kelvinConstant = kKelvin;
            in.m_maxDiameter = 3000.0;
            in.m_minDiameter = 17.0;
            in.m_adsorption = false;
            const double peak = 40.0 + 2.0 * set;
            for (int k = 0; k < kBJHPoints; ++k) {
                const double x = 0.995 - 0.985 * k / (kBJHPoints - 1);
                const double t = Film().Thickness(x);
                const double d = 2.0 * (kKelvin / -std::log(x) + t);
                const double full = 0.25 * std::erfc(-std::log(d / peak) / (0.3 * std::sqrt(2.0)));
                const double film = 0.5 * (1.0 - full / 0.5) * (4.0 * t / peak);
                in.m_pressures.push_back(x);
                in.m_quantities.push_back((full + film) / kFactor);
            }
            all.push_back(std::move(in));
        }
        return all;
    }();
    return inputs;
}

// The data sets' inputs for walk 0 (A), 1 (B) and 2 (C), filled once like a report fills them.
const std::vector<SBJHCalcInput>& WalkInputs(int walk)
{
    static const std::vector<SBJHCalcInput> inputs[3] = {
        [] {
            std::vector<SBJHCalcInput> all = BJHInputs();
            for (SBJHCalcInput& in : all) in.m_correction = CBJHCalc::eBJHStandard;
            return all;
        }(),
        [] {
            std::vector<SBJHCalcInput> all = BJHInputs();
            for (SBJHCalcInput& in : all) in.m_correction = CBJHCalc::eBJHMeasuredThinning;
            return all;
        }(),
        [] {
            std::vector<SBJHCalcInput> all = BJHInputs();
            for (SBJHCalcInput& in : all) in.m_bjh = false;
            return all;
        }(),
    };
    return inputs[walk];
}

// As a report run holds them: one computation per data set and walk, kept until the next run.
double RunWalks()
{
    static std::vector<std::shared_ptr<CBJHCalc>> results;
    results.clear();
    double total = 0.0;
    for (int walk = 0; walk < 3; ++walk) {
        for (const SBJHCalcInput& in : WalkInputs(walk)) {
            results.push_back(std::make_shared<CBJHCalc>(in));
            total += results.back()->m_totalVolume;
        }
    }
    return total;
}

// One walk alone: 0 walk A, 1 walk B, 2 walk C.
void BM_BJHOneWalk(benchmark::State& state)
{
    const int walk = static_cast<int>(state.range(0));
    WalkInputs(walk);
    std::vector<std::shared_ptr<CBJHCalc>> results;
    for (auto _ : state) {
        results.clear();
        for (const SBJHCalcInput& in : WalkInputs(walk)) results.push_back(std::make_shared<CBJHCalc>(in));
        benchmark::DoNotOptimize(results.back()->m_totalVolume);
    }
}
BENCHMARK(BM_BJHOneWalk)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

double PlainKelvinPasses()
{
    double total = 0.0;
    for (const SBJHCalcInput& in : BJHInputs())
        for (int walk = 0; walk < 3; ++walk)
            for (double x : in.m_pressures) total += kKelvin / -std::log(x) + Film().Thickness(x);
    return total;
}

void BM_BJHWalks(benchmark::State& state)
{
    for (int walk = 0; walk < 3; ++walk) WalkInputs(walk);
    for (auto _ : state) benchmark::DoNotOptimize(RunWalks());
}
BENCHMARK(BM_BJHWalks)->Unit(benchmark::kMillisecond);

void BM_BJHPlainPass(benchmark::State& state)
{
    BJHInputs();
    for (auto _ : state) benchmark::DoNotOptimize(PlainKelvinPasses());
}
BENCHMARK(BM_BJHPlainPass)->Unit(benchmark::kMillisecond);

void BM_BJHAgainstPlain(benchmark::State& state)
{
    for (int walk = 0; walk < 3; ++walk) WalkInputs(walk);
    TimeAgainstPlain(state, RunWalks, PlainKelvinPasses);
}
BENCHMARK(BM_BJHAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
