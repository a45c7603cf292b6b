// The Horvath-Kawazoe report against the bare calculation, in the same run: 26 data sets of
// 2,000 points each (their own samples, slit pores on carbon, loading correction on), the
// report's DoPlotReport and every part (tabular report, both plots with the data sets overlaid)
// against one CHKCalc of each of the same 26 inputs. Target: within 1.5 times.
#include "conditions/CPressureTable.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reporttypes/micropore/hk/CHKReportType.h"
#include "reporttypebase/IGADSample.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSets = 26;
constexpr int kPoints = 2000;

class HKBenchSection : public CCoordSubset {
public:
    explicit HKBenchSection(CCoordSubset* parent) : CCoordSubset(parent) {}
    std::uint16_t GetSubsetId() const override { return 338; }
    void Reset() override {}
};

// A sample with a Horvath-Kawazoe kind in its options and a Langmuir-shaped micropore branch.
class HKBenchSample : public CCoordSubset, public IGADSample {
public:
    HKBenchSample(int index, double capacity)
        : CCoordSubset(nullptr), options(this), kind(&options),
          file(CStr::FromUtf8("/data/hk" + std::to_string(index) + ".SMP")) {
        kind.m_loadingCorrection = 1;
        kind.m_plots[0].SetOverlay(HK_OVL_SAMPLES);
        kind.m_plots[1].SetOverlay(HK_OVL_SAMPLES);
        kinds.Append(&kind);
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
        collected->SetSize(kPoints + 5);
        for (int k = 0; k < kPoints + 5; ++k) {
            const double x = k < kPoints ? std::exp(std::log(1e-7) + (std::log(0.17) - std::log(1e-7)) * k / (kPoints - 1))
                                         : 0.2 + 0.15 * (k - kPoints);
            collected->GetRow(static_cast<std::uint16_t>(k)) =
                CPressureData(x * 760.0, x, capacity * 2000.0 * x / (1.0 + 2000.0 * x));
        }
    }
    ~HKBenchSample() override { collected.reset(); }

    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
    const CCoordSubset* GetReportOptionsSection() const override { return &options; }
    const CReportListBase& GetReportKinds() const override { return kinds; }
    bool IsReportSelected(ReportID) const override { return true; }
    CPressureTable* GetCollectedPressureTable() override { return collected.get(); }
    const CPressureTable* GetCollectedPressureTable() const override { return collected.get(); }
    CFileSpec GetSampleFileSpec() const override { return CFileSpec(file); }
    CStr GetSampleComment() const override { return CStr(); }
    const CGasCompressibilityBase* GetGasModel() const override { return nullptr; }
    int FillDataSet(GAD& dataSet) override {
        dataSet.Reset();
        dataSet.adsorptionCount = static_cast<std::uint16_t>(collected->GetCount());
        dataSet.desorptionCount = 0;
        dataSet.FillPoints(*collected);
        dataSet.densityFactor = 0.0015468;
        dataSet.analysisTemperature = 77.35;
        dataSet.gasName = u"N2";
        return 0;
    }

    HKBenchSection options;
    CHKReportType kind;
    CStr file;
    CReportListBase kinds;
    std::unique_ptr<CPressureTable> collected;
};

struct HKBenchRun {
    HKBenchRun() {
        for (int i = 0; i < kSets; ++i) samples.push_back(std::make_unique<HKBenchSample>(i, 150.0 + i));
        for (auto& sample : samples) {
            auto dataSet = std::make_unique<GAD>(sample.get());
            sample->FillDataSet(*dataSet);
            list.Append(std::move(dataSet));
        }
        for (int i = 0; i < kSets; ++i) {
            SHKCalcInput input;
            Kind().PrepareInput(input, list.GetAt(static_cast<std::uint16_t>(i)));
            inputs.push_back(std::move(input));
        }
    }
    CHKReportType& Kind() { return samples[0]->kind; }

    // DoPlotReport and every part on fresh pages.
    double Report() {
        CHKReportType& kind = Kind();
        if (!kind.DoPlotReport(list, kSets)) return 0.0;
        CReportModel model(u"bench");
        for (int part = 0; part < kind.GetPartCount(); ++part) {
            CReportPageData* page = model.AddPage(kind.GetPartTitle(part));
            kind.MakeReportPart(part, model, *page, list, nullptr);
        }
        return kind.GetMedianPoreWidth().Get();
    }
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

// Both in turn within each iteration: the ratio of their times under the same load.
void BM_HKReportAgainstBare(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Run();
    double report = 0.0, bare = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(Run().Report());
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(Run().Bare());
        const auto t2 = Clock::now();
        report += std::chrono::duration<double>(t1 - t0).count();
        bare += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = bare > 0.0 ? report / bare : 0.0;
}
BENCHMARK(BM_HKReportAgainstBare)->Unit(benchmark::kMillisecond);

} // namespace
