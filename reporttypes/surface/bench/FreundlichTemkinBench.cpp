// The full Freundlich and Temkin reports (DoPlotReport over 26 data sets of 2,000 points and
// every part into a report model, both plots overlaid) against a plain log transform and least
// squares of the same points in the same run. Target: each within 10 times the plain work.
#include "report/model/CPlotData.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/IGADSample.h"
#include "reporttypes/surface/freundlich/CFreundlichReportType.h"
#include "reporttypes/surface/temkin/CTemkinReportType.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kFTBenchSets = 26;
constexpr int kFTBenchPoints = 2000;

class FTBenchSample : public IGADSample {
public:
    FTBenchSample()
        : freundlich(std::make_unique<CFreundlichReportType>(static_cast<CCoordSubset*>(nullptr))),
          temkin(std::make_unique<CTemkinReportType>(static_cast<CCoordSubset*>(nullptr))) {
        for (CReportType* kind : {static_cast<CReportType*>(freundlich.get()), static_cast<CReportType*>(temkin.get())})
            kind->SetCollectErrors(false);
        freundlich->m_fIsothermPlot = temkin->m_fIsothermPlot = 1;
        for (CPlotData* plot : {&freundlich->m_FreundlichPlotOptions, &freundlich->m_IsothermPlotOptions,
                                &temkin->m_TemkinPlotOptions, &temkin->m_IsothermPlotOptions})
            plot->SetFlag(ePlotOverlays, true);
        kinds.Append(freundlich.get());
        kinds.Append(temkin.get());
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
        collected->SetSize(kFTBenchPoints);
        for (int k = 0; k < kFTBenchPoints; ++k) {
            // 1 to 999 mmHg, rising; a Freundlich-like isotherm that also has a usable ln fit.
            const double p = 1.0 + 998.0 * k / (kFTBenchPoints - 1);
            pressures.push_back(p);
            quantities.push_back(8.0 * std::pow(p, 0.4));
            collected->GetRow(static_cast<std::uint16_t>(k)) = CPressureData(p, p / 760.0, quantities.back());
        }
    }
    ~FTBenchSample() override { collected.reset(); }
    const CCoordSubset* GetReportOptionsSection() const override { return nullptr; }
    const CReportListBase& GetReportKinds() const override { return kinds; }
    bool IsReportSelected(ReportID) const override { return false; }
    CPressureTable* GetCollectedPressureTable() override { return collected.get(); }
    const CPressureTable* GetCollectedPressureTable() const override { return collected.get(); }
    CFileSpec GetSampleFileSpec() const override { return {}; }
    CStr GetSampleComment() const override { return {}; }
    const CGasCompressibilityBase* GetGasModel() const override { return nullptr; }
    int FillDataSet(GAD& dataSet) override {
        dataSet.Reset();
        dataSet.adsorptionCount = static_cast<std::uint16_t>(collected->GetCount());
        dataSet.FillPoints(*collected);
        dataSet.analysisTemperature = 77.35;
        return 0;
    }

    std::unique_ptr<CFreundlichReportType> freundlich;
    std::unique_ptr<CTemkinReportType> temkin;
    CReportListBase kinds;
    std::unique_ptr<CPressureTable> collected;
    std::vector<double> pressures;
    std::vector<double> quantities;
};

FTBenchSample& FTBenchSampleInstance() {
    static FTBenchSample sample;
    return sample;
}

GADList& FTBenchList() {
    static GADList list;
    if (list.GetCount() == 0) {
        for (int i = 0; i < kFTBenchSets; ++i) {
            auto dataSet = std::make_unique<GAD>(&FTBenchSampleInstance());
            FTBenchSampleInstance().FillDataSet(*dataSet);
            list.Append(std::move(dataSet));
        }
    }
    return list;
}

void FTBenchFullReport(CReportType& kind) {
    GADList& list = FTBenchList();
    CReportModel model(u"bench");
    CReportPageData* page = model.AddPage(u"page");
    kind.DoPlotReport(list, kFTBenchSets);
    CReportDataItemBase* previous = nullptr;
    for (int part = 0; part < kind.GetPartCount(); ++part) previous = kind.MakeReportPart(part, model, *page, list, previous);
    benchmark::DoNotOptimize(previous);
}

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
    using Clock = std::chrono::steady_clock;
    double reportSeconds = 0.0, plainSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        FTBenchFullReport(kind);
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(FTBenchPlainFit(freundlich));
        const auto t2 = Clock::now();
        reportSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = plainSeconds > 0.0 ? reportSeconds / plainSeconds : 0.0;
    state.counters["report_ms"] = state.iterations() > 0 ? reportSeconds * 1e3 / static_cast<double>(state.iterations()) : 0.0;
    state.counters["plain_ms"] = state.iterations() > 0 ? plainSeconds * 1e3 / static_cast<double>(state.iterations()) : 0.0;
}

void BM_FreundlichAgainstPlain(benchmark::State& state) {
    FTBenchAgainstPlain(state, *FTBenchSampleInstance().freundlich, true);
    state.counters["n"] = FTBenchSampleInstance().freundlich->m_ExponentN;
}
BENCHMARK(BM_FreundlichAgainstPlain)->Unit(benchmark::kMillisecond);

void BM_TemkinAgainstPlain(benchmark::State& state) {
    FTBenchAgainstPlain(state, *FTBenchSampleInstance().temkin, false);
    state.counters["K"] = FTBenchSampleInstance().temkin->GetTemkinConstant();
}
BENCHMARK(BM_TemkinAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
