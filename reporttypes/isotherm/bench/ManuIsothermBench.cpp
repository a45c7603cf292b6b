// The manufacturer isotherm report: DoPlotReport over 26 data sets of 2,000 points (1,000
// adsorption and 1,000 desorption) and all four graphs with every data set into a report model,
// against the same points copied into the curves' x/y vectors in display units, in the same
// run. Target: within 3 times.
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reporttypes/isotherm/CManuIsothermReport.h"
#include "reporttypes/surface/base/GAD.h"
#include "reporttypes/surface/base/GADList.h"
#include "reporttypes/surface/base/IGADSample.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kManuBenchSets = 26;
constexpr int kManuBenchBranch = 1000;

class ManuBenchSample : public IGADSample {
public:
    ManuBenchSample() : manu(std::make_unique<CManuIsothermReport>(static_cast<CCoordSubset*>(nullptr))) {
        manu->ShowGraph = {1, 1, 1, 1};
        manu->PlotAllDataSets = 1;
        manu->SetCollectErrors(false);
        kinds.Append(manu.get());
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
        collected->SetSize(2 * kManuBenchBranch);
        for (int k = 0; k < 2 * kManuBenchBranch; ++k) {
            const int step = k < kManuBenchBranch ? k : 2 * kManuBenchBranch - 1 - k;
            const double x = 0.01 + 0.98 * step / (kManuBenchBranch - 1);
            const double q = 90.0 * 110.0 * x / ((89.0 * x + 1.0) * (1.0 - 0.95 * x)) + (k < kManuBenchBranch ? 0.0 : 5.0 * x);
            collected->GetRow(static_cast<std::uint16_t>(k)) = CPressureData(x * 760.0, x, q);
        }
    }
    ~ManuBenchSample() override { collected.reset(); }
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
        dataSet.adsorptionCount = kManuBenchBranch;
        dataSet.desorptionCount = kManuBenchBranch;
        dataSet.FillPoints(*collected);
        return 0;
    }

    std::unique_ptr<CManuIsothermReport> manu;
    CReportListBase kinds;
    std::unique_ptr<CPressureTable> collected;
};

ManuBenchSample& ManuBenchSampleInstance() {
    static ManuBenchSample sample;
    return sample;
}

GADList& ManuBenchList() {
    static GADList list;
    if (list.GetCount() == 0) {
        for (int i = 0; i < kManuBenchSets; ++i) {
            auto dataSet = std::make_unique<GAD>(&ManuBenchSampleInstance());
            ManuBenchSampleInstance().FillDataSet(*dataSet);
            list.Append(std::move(dataSet));
        }
    }
    return list;
}

void ManuBenchReport() {
    CManuIsothermReport& kind = *ManuBenchSampleInstance().manu;
    GADList& list = ManuBenchList();
    CReportModel model(u"bench");
    CReportPageData* page = model.AddPage(u"Manufacturer");
    kind.DoPlotReport(list, kManuBenchSets);
    CReportDataItemBase* previous = nullptr;
    for (int part = 0; part < kind.GetPartCount(); ++part) previous = kind.MakeReportPart(part, model, *page, list, previous);
    benchmark::DoNotOptimize(previous);
}

// The same points, read from the data sets, into the four graphs' adsorption and desorption
// vectors in display units (the second graph's quantities normalised by pressure).
void ManuBenchPlainCopy() {
    const CUnits& rel = DPressureRel::Descriptor().format.units;
    const CUnits& quantity = DVolumeAds::Descriptor().format.units;
    GADList& list = ManuBenchList();
    for (int graph = 0; graph < 4; ++graph) {
        for (int i = 0; i < kManuBenchSets; ++i) {
            const GAD& dataSet = list.GetAt(static_cast<std::uint16_t>(i));
            const CPressureTable& rows = dataSet.points;
            const std::uint16_t ads = dataSet.adsorptionCount;
            for (int branch = 0; branch < 2; ++branch) {
                const std::uint16_t first = branch == 0 ? 0 : static_cast<std::uint16_t>(ads - 1);
                const std::uint16_t end = branch == 0 ? ads : rows.GetCount();
                std::vector<double> xs, ys;
                xs.reserve(end - first);
                ys.reserve(end - first);
                for (std::uint16_t r = first; r < end; ++r) {
                    const CPressureData& row = rows.GetRow(r);
                    double q = row.GetPointValue(GAD::kQuantityColumn);
                    if (graph == 1) q = q * 760.0 / row.GetPointValue(GAD::kAbsoluteColumn);
                    const double x = row.GetPointValue(GAD::kRelativeColumn);
                    xs.push_back(rel.ToDisplay(branch == 0 ? x : 2.000001 - x));
                    ys.push_back(quantity.ToDisplay(q));
                }
                benchmark::DoNotOptimize(xs.data());
                benchmark::DoNotOptimize(ys.data());
            }
        }
    }
}

void BM_ManuIsothermReport(benchmark::State& state) {
    for (auto _ : state) ManuBenchReport();
}
BENCHMARK(BM_ManuIsothermReport)->Unit(benchmark::kMillisecond);

void BM_ManuIsothermPlainCopy(benchmark::State& state) {
    for (auto _ : state) ManuBenchPlainCopy();
}
BENCHMARK(BM_ManuIsothermPlainCopy)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration: the ratio of their times under the same load.
void BM_ManuIsothermAgainstPlain(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double reportSeconds = 0.0, plainSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ManuBenchReport();
        const auto t1 = Clock::now();
        ManuBenchPlainCopy();
        const auto t2 = Clock::now();
        reportSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = plainSeconds > 0.0 ? reportSeconds / plainSeconds : 0.0;
}
BENCHMARK(BM_ManuIsothermAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
