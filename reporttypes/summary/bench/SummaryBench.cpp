// The summary page of a sample with 25 overlays of 2,000 points (1,000 adsorption and 1,000
// desorption) whose report list holds BET and both BJH kinds, against the same three kinds'
// DoPlotReport called directly, in the same run. Target: within 1.5 times.
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/SampleReportTypes.h"
#include "reporttypes/summary/CSummaryReportType.h"
#include "reporttypes/summary/SummarySources.h"
#include "reporttypes/isotherm/bench/IsothermBenchSample.h"
#include "reporttypes/mesopore/MesoporeReportTypes.h"
#include "reporttypes/mesopore/bjh/CBJHAdReportType.h"
#include "reporttypes/mesopore/bjh/CBJHDesReportType.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/IGADSample.h"
#include "reporttypes/surface/bet/CBETReportType.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kSumBenchSets = 26;
constexpr int kSumBenchBranch = 1000;

class SumBenchSample : public IGADSample {
public:
    SumBenchSample()
        : summary(std::make_unique<CSummaryReportType>(static_cast<CCoordSubset*>(nullptr))),
          bet(std::make_unique<CBETReportType>(static_cast<CCoordSubset*>(nullptr))),
          bjhAd(std::make_unique<CBJHAdReportType>(static_cast<CCoordSubset*>(nullptr))),
          bjhDes(std::make_unique<CBJHDesReportType>(static_cast<CCoordSubset*>(nullptr))) {
        RegisterMesoporeReportTypes();
        // The program installs these at start-up; the bench reads the BJH kinds the same way.
        SummarySourceHooks& hooks = SummarySources();
        hooks.isExpectedClass = [](const CReportType& kind, std::uint16_t id) {
            return (id == 106 && dynamic_cast<const CBJHAdReportType*>(&kind)) ||
                   (id == 107 && dynamic_cast<const CBJHDesReportType*>(&kind));
        };
        hooks.poreFigures = [](const CReportType& kind, SSummaryPoreFigures& f) {
            const auto* bjh = dynamic_cast<const CBJHBaseReportType*>(&kind);
            if (!bjh) return false;
            f.totalArea = bjh->GetTotalArea();
            f.totalVolume = bjh->GetTotalPoreVolume();
            f.averageSize = bjh->GetAveragePoreSize();
            f.minimumSize = bjh->GetMinimumPoreSize();
            f.maximumSize = bjh->GetMaximumPoreSize();
            return true;
        };
        hooks.poreSizeAtPressure = [](const CReportType& kind, double pressure, const CStr& adsorptive) {
            const auto* bjh = dynamic_cast<const CBJHAdReportType*>(&kind);
            return bjh ? bjh->PoreSizeAtPressure(pressure, adsorptive) : 0.0;
        };
        summary->Reset();
        for (CBJHBaseReportType* bjh : {static_cast<CBJHBaseReportType*>(bjhAd.get()), static_cast<CBJHBaseReportType*>(bjhDes.get())})
            bjh->range.Set(0.0, 1.0, 1);
        for (CReportType* kind : {static_cast<CReportType*>(summary.get()), static_cast<CReportType*>(bet.get()),
                                  static_cast<CReportType*>(bjhAd.get()), static_cast<CReportType*>(bjhDes.get())})
            kinds.Append(kind);
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
        collected->SetSize(2 * kSumBenchBranch);
        // A mesoporous isotherm: a monolayer knee, capillary condensation near 0.7 and a
        // desorption branch closing the loop from above.
        for (int k = 0; k < 2 * kSumBenchBranch; ++k) {
            const bool desorbing = k >= kSumBenchBranch;
            const int step = desorbing ? 2 * kSumBenchBranch - 1 - k : k;
            const double x = 0.01 + 0.98 * step / (kSumBenchBranch - 1);
            const double centre = desorbing ? 0.65 : 0.72;
            const double q = 120.0 * 80.0 * x / (1.0 + 79.0 * x) + 40.0 * x + 150.0 / (1.0 + std::exp(-(x - centre) / 0.03));
            collected->GetRow(static_cast<std::uint16_t>(k)) = CPressureData(x * 760.0, x, q);
        }
    }
    ~SumBenchSample() override {
        kinds.RemoveAll();
        collected.reset();
    }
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
        dataSet.adsorptionCount = kSumBenchBranch;
        dataSet.desorptionCount = kSumBenchBranch;
        dataSet.FillPoints(*collected);
        dataSet.gasName = u"N2";
        dataSet.crossSectionalArea = 0.162;
        dataSet.densityFactor = 0.0015468;
        return 0;
    }

    std::unique_ptr<CSummaryReportType> summary;
    std::unique_ptr<CBETReportType> bet;
    std::unique_ptr<CBJHAdReportType> bjhAd;
    std::unique_ptr<CBJHDesReportType> bjhDes;
    CReportListBase kinds;
    std::unique_ptr<CPressureTable> collected;
};

SumBenchSample& SumBenchSampleInstance() {
    static SumBenchSample sample;
    return sample;
}

GADList& SumBenchList() {
    static GADList list;
    if (list.GetCount() == 0) {
        for (int i = 0; i < kSumBenchSets; ++i) {
            auto dataSet = std::make_unique<GAD>(&SumBenchSampleInstance());
            SumBenchSampleInstance().FillDataSet(*dataSet);
            list.Append(std::move(dataSet));
        }
    }
    return list;
}

void SumBenchPage() {
    CReportModel model(u"bench");
    CReportPageData* page = model.AddPage(u"Summary");
    benchmark::DoNotOptimize(SumBenchSampleInstance().summary->MakeReportPart(0, model, *page, SumBenchList(), nullptr));
}

// The number of the three kinds whose calculation succeeded.
int SumBenchDirect() {
    SumBenchSample& sample = SumBenchSampleInstance();
    GADList& list = SumBenchList();
    int ok = 0;
    for (CReportType* kind : {static_cast<CReportType*>(sample.bet.get()), static_cast<CReportType*>(sample.bjhAd.get()),
                              static_cast<CReportType*>(sample.bjhDes.get())})
        ok += kind->DoPlotReport(list, kind->GetSampleCount(list)) ? 1 : 0;
    return ok;
}

void BM_SummaryPage(benchmark::State& state) {
    for (auto _ : state) SumBenchPage();
}
BENCHMARK(BM_SummaryPage)->Unit(benchmark::kMillisecond);

void BM_SummaryKindsDirect(benchmark::State& state) {
    int ok = 0;
    for (auto _ : state) ok = SumBenchDirect();
    state.counters["succeeded"] = ok;
}
BENCHMARK(BM_SummaryKindsDirect)->Unit(benchmark::kMillisecond);

void BM_SummaryAgainstDirect(benchmark::State& state) { TimeAgainstPlain(state, SumBenchPage, SumBenchDirect); }
BENCHMARK(BM_SummaryAgainstDirect)->Unit(benchmark::kMillisecond);

} // namespace
