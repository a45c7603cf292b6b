// A full t-plot report (DoPlotReport over 26 data sets of 2,000 points with the total area from
// the BET kind, and every part into a report model, the graph overlaid) against the plain work
// of the same numbers: for each data set the BET area and the t-plot kernel on the same points,
// in the same run. Target: within 3 times (the temporary BET copies and their section reads are
// the overhead to keep small).
#include "conditions/CTPlotCalc.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/IGADSample.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "reporttypes/surface/tplot/CTPlotReportType.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kTPlotBenchSets = 26;
constexpr int kTPlotBenchPoints = 2000;
constexpr double kTPlotBenchDensity = 0.0015468;

// One sample holding the t-plot and BET kinds over a BET-shaped isotherm (Vm 100, C 80) from
// relative pressure 0.01 to 0.9.
class TPlotBenchSample : public IGADSample {
public:
    TPlotBenchSample()
        : tplot(std::make_unique<CTPlotReportType>(static_cast<CCoordSubset*>(nullptr))),
          bet(std::make_unique<CBETReportType>(static_cast<CCoordSubset*>(nullptr))) {
        tplot->m_PlotData.SetFlag(ePlotOverlays, true);
        tplot->range.Set(0.0, 1.0, 1);
        tplot->SetCollectErrors(false);
        bet->SetCollectErrors(false);
        kinds.Append(bet.get());
        kinds.Append(tplot.get());
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
        collected->SetSize(kTPlotBenchPoints);
        for (int r = 0; r < kTPlotBenchPoints; ++r) {
            const double x = 0.01 + 0.89 * r / (kTPlotBenchPoints - 1);
            const double q = 100.0 * 80.0 * x / ((1.0 - x) * (1.0 - x + 80.0 * x));
            collected->GetRow(static_cast<std::uint16_t>(r)) = CPressureData(x * 760.0, x, q);
        }
    }
    ~TPlotBenchSample() override { collected.reset(); }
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
        return 0;
    }

    std::unique_ptr<CTPlotReportType> tplot;
    std::unique_ptr<CBETReportType> bet;
    CReportListBase kinds;
    std::unique_ptr<CPressureTable> collected;
};

TPlotBenchSample& TPlotBenchInstance() {
    static TPlotBenchSample sample;
    return sample;
}

GADList& TPlotBenchList() {
    static GADList list;
    if (list.GetCount() == 0) {
        for (int i = 0; i < kTPlotBenchSets; ++i) {
            auto dataSet = std::make_unique<GAD>(&TPlotBenchInstance());
            TPlotBenchInstance().FillDataSet(*dataSet);
            dataSet->crossSectionalArea = 0.162;
            dataSet->densityFactor = kTPlotBenchDensity;
            list.Append(std::move(dataSet));
        }
    }
    return list;
}

void TPlotBenchFullReport() {
    CTPlotReportType& kind = *TPlotBenchInstance().tplot;
    GADList& list = TPlotBenchList();
    CReportModel model(u"bench");
    CReportPageData* page = model.AddPage(u"page");
    kind.DoPlotReport(list, kTPlotBenchSets);
    CReportDataItemBase* previous = nullptr;
    for (int part = 0; part < kind.GetPartCount(); ++part) previous = kind.MakeReportPart(part, model, *page, list, previous);
    benchmark::DoNotOptimize(previous);
}

// The same numbers without the report: the sample's BET kind's area and the kernel on the
// collected points of each data set.
double TPlotBenchPlain() {
    TPlotBenchSample& s = TPlotBenchInstance();
    GADList& list = TPlotBenchList();
    double area = 0.0;
    for (int set = 0; set < kTPlotBenchSets; ++set) {
        const GAD& dataSet = list.GetAt(static_cast<std::uint16_t>(set));
        std::vector<double> xs, ys;
        dataSet.CollectPointColumns(xs, ys, GAD::kRelativeColumn, CTPlotReportType::kReportId, s.tplot->range, GAD_ADSORPTION);
        STPlotInput input;
        input.m_Pressures = CNumVector<double>(static_cast<std::uint32_t>(xs.size()), xs.data());
        input.m_Quantities = CNumVector<double>(static_cast<std::uint32_t>(ys.size()), ys.data());
        input.m_DensityFactor = kTPlotBenchDensity;
        input.m_Thickness = &s.tplot->GetSelectedEquation();
        input.m_ThicknessMin = 3.5;
        input.m_ThicknessMax = 5.0;
        input.m_CorrectionFactor = 1.0;
        input.m_TotalArea = s.bet->ComputeSurfaceArea(dataSet);
        const CTPlotCalc calc(input);
        area = calc.m_MicroporeArea;
        benchmark::DoNotOptimize(area);
    }
    return area;
}

void BM_TPlotFullReport(benchmark::State& state) {
    for (auto _ : state) TPlotBenchFullReport();
    const CTPlotCalc& calc = TPlotBenchInstance().tplot->GetCalc(0);
    state.counters["S_ext"] = calc.m_ExternalArea;
    state.counters["S_total"] = calc.m_TotalArea;
    state.counters["status"] = calc.m_Status;
}
BENCHMARK(BM_TPlotFullReport)->Unit(benchmark::kMillisecond);

void BM_TPlotPlain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TPlotBenchPlain());
}
BENCHMARK(BM_TPlotPlain)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration, so the ratio holds under the same load.
void BM_TPlotAgainstPlain(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double fullSeconds = 0.0, plainSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        TPlotBenchFullReport();
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(TPlotBenchPlain());
        const auto t2 = Clock::now();
        fullSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = plainSeconds > 0.0 ? fullSeconds / plainSeconds : 0.0;
}
BENCHMARK(BM_TPlotAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
