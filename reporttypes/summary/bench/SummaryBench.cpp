// The summary page of a sample with 25 overlays of 2,000 points (1,000 adsorption and 1,000
// desorption) whose report list holds BET and both BJH kinds, against the same three kinds'
// DoPlotReport called directly, in the same run. Target: within 1.5 times.
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/SampleReportTypes.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/bench/IsothermBenchSample.h"
#include "reporttypes/mesopore/MesoporeReportTypes.h"
#include "reporttypes/mesopore/bjh/CBJHAdReportType.h"
#include "reporttypes/mesopore/bjh/CBJHDesReportType.h"
#include "reporttypes/summary/CSummaryReportType.h"
#include "reporttypes/summary/SummarySources.h"
#include "reporttypes/surface/bet/CBETReportType.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// The sample itself plus its 25 overlays.
constexpr int kSumBenchSets = 26;
constexpr int kSumBenchBranch = 1000;

// One sample carrying the summary kind and the three kinds it is measured against. The kind
// references below are initialised before the constructor body runs, so the body can already
// configure them.
class SumBenchSample : public IsothermBenchSample {
public:
    SumBenchSample() {
        RegisterMesoporeReportTypes();
        // The program installs these at start-up; the bench reads the BJH kinds the same way.
        SummarySourceHooks& hooks = SummarySources();
        // Id and class must both match: a desorption kind found under 106 is refused. The hooks
        // capture nothing, so they do not depend on this object's lifetime.
        hooks.isExpectedClass = [](const CReportType& kind, std::uint16_t id) {
            return (id == 106 && dynamic_cast<const CBJHAdReportType*>(&kind)) ||
                   (id == 107 && dynamic_cast<const CBJHDesReportType*>(&kind));
        };
        hooks.poreFigures = [](const CReportType& kind, SSummaryPoreFigures& f) {
            // Casting to the shared base lets one hook serve both branches. For another class it
            // returns false and leaves the figures untouched.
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
            // Casts to the adsorption class, not the base, so a desorption kind gives 0, the value
            // that stands for no size.
            const auto* bjh = dynamic_cast<const CBJHAdReportType*>(&kind);
            return bjh ? bjh->PoreSizeAtPressure(pressure, adsorptive) : 0.0;
        };
        summary.Reset();
        // The casts give the braced list a single element type, which the loop needs because the
        // two kinds differ in class.
        for (CBJHBaseReportType* bjh : {static_cast<CBJHBaseReportType*>(&bjhAd), static_cast<CBJHBaseReportType*>(&bjhDes)})
            bjh->range.Set(0.0, 1.0, 1);
        // A mesoporous isotherm: a monolayer knee, capillary condensation near 0.7 and a
        // desorption branch closing the loop from above.
        adsorption = desorption = kSumBenchBranch;
        Collect(2 * kSumBenchBranch, [](int k) {
            const bool desorbing = k >= kSumBenchBranch;
            // Desorption walks the same pressures backwards. k = 999 and k = 1000 both give step
            // 999 and x = 0.99, so the turning point appears in both branches; k = 1999 returns to
            // step 0 and x = 0.01.
            const int step = desorbing ? 2 * kSumBenchBranch - 1 - k : k;
            const double x = 0.01 + 0.98 * step / (kSumBenchBranch - 1);
            // The lower centre keeps the desorption branch above adsorption. At x = 0.7 the last
            // term of q is about 51 on adsorption and about 126 on desorption, while the first two
            // terms are equal.
            const double centre = desorbing ? 0.65 : 0.72;
            const double q = 120.0 * 80.0 * x / (1.0 + 79.0 * x) + 40.0 * x + 150.0 / (1.0 + std::exp(-(x - centre) / 0.03));
            return CPressureData(x * 760.0, x, q);
        });
        carries = [](GAD& dataSet) {
            dataSet.gasName = u"N2";
            dataSet.crossSectionalArea = 0.162;
            dataSet.densityFactor = 0.0015468;
        };
    }

    CSummaryReportType& summary = AddKind<CSummaryReportType>();
    CBETReportType& bet = AddKind<CBETReportType>();
    CBJHAdReportType& bjhAd = AddKind<CBJHAdReportType>();
    CBJHDesReportType& bjhDes = AddKind<CBJHDesReportType>();
};

// Built on first use and then kept, so the page and the direct calls work on the same kinds and
// data.
SumBenchSample& SumBenchSampleInstance() {
    static SumBenchSample sample;
    return sample;
}

GADList& SumBenchList() { return SumBenchSampleInstance().DataSets(kSumBenchSets); }

void SumBenchPage() {
    // A fresh model for each call keeps items from piling up across iterations; building and
    // destroying it is part of the measured time.
    CReportModel model(u"bench");
    CReportPageData* page = model.AddPage(u"Summary");
    benchmark::DoNotOptimize(SumBenchSampleInstance().summary.MakeReportPart(0, model, *page, SumBenchList(), nullptr));
}

// The number of the three kinds whose calculation succeeded.
int SumBenchDirect() {
    SumBenchSample& sample = SumBenchSampleInstance();
    GADList& list = SumBenchList();
    int ok = 0;
    // A kind that fails adds 0 and the loop goes on, so the result runs from 0 to 3 and the later
    // kinds are still calculated.
    for (CReportType* kind : {static_cast<CReportType*>(&sample.bet), static_cast<CReportType*>(&sample.bjhAd),
                              static_cast<CReportType*>(&sample.bjhDes)})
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
    // Reports the count from the last iteration. Below 3, at least one calculation failed, and the
    // time no longer stands for three successful kinds.
    state.counters["succeeded"] = ok;
}
BENCHMARK(BM_SummaryKindsDirect)->Unit(benchmark::kMillisecond);

// The page goes first and the direct calls second, the order in which the target is read: if the
// direct calls take 40 ms, the page may take up to 60 ms.
void BM_SummaryAgainstDirect(benchmark::State& state) { TimeAgainstPlain(state, SumBenchPage, SumBenchDirect); }
BENCHMARK(BM_SummaryAgainstDirect)->Unit(benchmark::kMillisecond);

} // namespace
