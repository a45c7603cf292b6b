// The Horvath-Kawazoe report against the bare calculation, in the same run: 26 data sets of
// 2,000 points each (their own samples, slit pores on carbon, loading correction on), the
// report's DoPlotReport and every part (tabular report, both plots with the data sets overlaid)
// against one CHKCalc of each of the same 26 inputs. Target: within 1.5 times.
#include "reporttypebase/bench/IsothermBenchSample.h"
#include "reporttypes/micropore/hk/CHKReportType.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSets = 26;
constexpr int kPoints = 2000;

// A sample with a Horvath-Kawazoe kind in its options and a Langmuir-shaped micropore branch.
class HKBenchSample : public CCoordSubset, public IsothermBenchSample {
public:
    HKBenchSample(int index, double capacity) : CCoordSubset(nullptr), section(this), kind(&section) {
        kind.m_loadingCorrection = 1;
        kind.m_plots[0].SetOverlay(HK_OVL_SAMPLES);
        kind.m_plots[1].SetOverlay(HK_OVL_SAMPLES);
        kinds.Append(&kind);
        Collect(kPoints + 5, [capacity](int k) {
            const double x = k < kPoints ? std::exp(std::log(1e-7) + (std::log(0.17) - std::log(1e-7)) * k / (kPoints - 1))
                                         : 0.2 + 0.15 * (k - kPoints);
            return CPressureData(x * 760.0, x, capacity * 2000.0 * x / (1.0 + 2000.0 * x));
        });
        options = &section;
        selected = true;
        file = CStr::FromUtf8("/data/hk" + std::to_string(index) + ".SMP");
        carries = [](GAD& dataSet) {
            dataSet.densityFactor = 0.0015468;
            dataSet.analysisTemperature = 77.35;
            dataSet.gasName = u"N2";
        };
    }

    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}

    BenchReportOptions section;
    CHKReportType kind;
};

struct HKBenchRun {
    HKBenchRun() {
        for (int i = 0; i < kSets; ++i) samples.push_back(std::make_unique<HKBenchSample>(i, 150.0 + i));
        for (auto& sample : samples) AppendBenchDataSet(list, *sample);
        for (int i = 0; i < kSets; ++i) {
            SHKCalcInput input;
            Kind().PrepareInput(input, list.GetAt(static_cast<std::uint16_t>(i)));
            inputs.push_back(std::move(input));
        }
    }
    CHKReportType& Kind() { return samples[0]->kind; }

    // DoPlotReport and every part on fresh pages.
    double Report() { return RunBenchReportPagePerPart(Kind(), list, kSets) ? Kind().GetMedianPoreWidth().Get() : 0.0; }
    double Bare() const {
        double total = 0.0;
        for (const SHKCalcInput& input : inputs) total += CHKCalc(input).m_medianWidth;
        return total;
    }

    std::vector<std::unique_ptr<HKBenchSample>> samples;
    GADList list;
    std::vector<SHKCalcInput> inputs;
};

HKBenchRun& Run() {
    static HKBenchRun run;
    return run;
}

void BM_HKReport(benchmark::State& state) {
    Run();
    for (auto _ : state) benchmark::DoNotOptimize(Run().Report());
}
BENCHMARK(BM_HKReport)->Unit(benchmark::kMillisecond);

void BM_HKBareCalc(benchmark::State& state) {
    Run();
    for (auto _ : state) benchmark::DoNotOptimize(Run().Bare());
}
BENCHMARK(BM_HKBareCalc)->Unit(benchmark::kMillisecond);

void BM_HKReportAgainstBare(benchmark::State& state) {
    Run();
    TimeAgainstPlain(state, [] { return Run().Report(); }, [] { return Run().Bare(); });
}
BENCHMARK(BM_HKReportAgainstBare)->Unit(benchmark::kMillisecond);

} // namespace
