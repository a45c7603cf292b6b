// The isotherm report: DoPlotReport over 26 data sets of 2,000 points (1,000 adsorption and
// 1,000 desorption) and every part into a report model, with overlays on every plot, against
// the same points copied into the five plots' x/y vectors in display units, in the same run.
// Target: within 3 times.
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reporttypes/isotherm/CIsothermReportType.h"
#include "reporttypes/surface/base/GAD.h"
#include "reporttypes/surface/base/GADList.h"
#include "reporttypes/surface/base/IGADSample.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kIsoBenchSets = 26;
constexpr int kIsoBenchBranch = 1000;

class IsoBenchSample : public IGADSample {
public:
    IsoBenchSample() : isotherm(std::make_unique<CIsothermReportType>(static_cast<CCoordSubset*>(nullptr))) {
        for (int kind = 0; kind < 5; ++kind) isotherm->PlotOfKind(kind).SetFlag(ePlotOverlays, true);
        isotherm->SetCollectErrors(false);
        kinds.Append(isotherm.get());
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
        collected->SetSize(2 * kIsoBenchBranch);
        for (int k = 0; k < 2 * kIsoBenchBranch; ++k) {
            const int step = k < kIsoBenchBranch ? k : 2 * kIsoBenchBranch - 1 - k;
            const double x = 0.01 + 0.98 * step / (kIsoBenchBranch - 1);
            const double q = 90.0 * 110.0 * x / ((89.0 * x + 1.0) * (1.0 - 0.95 * x)) + (k < kIsoBenchBranch ? 0.0 : 5.0 * x);
            collected->GetRow(static_cast<std::uint16_t>(k)) = CPressureData(x * 760.0, x, q);
        }
    }
    ~IsoBenchSample() override { collected.reset(); }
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
        dataSet.adsorptionCount = kIsoBenchBranch;
        dataSet.desorptionCount = kIsoBenchBranch;
        dataSet.FillPoints(*collected);
        return 0;
    }

    std::unique_ptr<CIsothermReportType> isotherm;
    CReportListBase kinds;
    std::unique_ptr<CPressureTable> collected;
};

IsoBenchSample& IsoBenchSampleInstance() {
    static IsoBenchSample sample;
    return sample;
}

GADList& IsoBenchList() {
    static GADList list;
    if (list.GetCount() == 0) {
        for (int i = 0; i < kIsoBenchSets; ++i) {
            auto dataSet = std::make_unique<GAD>(&IsoBenchSampleInstance());
            IsoBenchSampleInstance().FillDataSet(*dataSet);
            list.Append(std::move(dataSet));
        }
    }
    return list;
}

void IsoBenchFullReport() {
    CIsothermReportType& kind = *IsoBenchSampleInstance().isotherm;
    GADList& list = IsoBenchList();
    CReportModel model(u"bench");
    CReportPageData* page = model.AddPage(u"Isotherm");
    kind.DoPlotReport(list, kIsoBenchSets);
    CReportDataItemBase* previous = nullptr;
    for (int part = 0; part < kind.GetPartCount(); ++part) previous = kind.MakeReportPart(part, model, *page, list, previous);
    benchmark::DoNotOptimize(previous);
}

// The same points, read from the data sets, into the five plots' vectors in display units.
void IsoBenchPlainCopy() {
    const CUnits& rel = DPressureRel::Descriptor().format.units;
    const CUnits& abs = DPressureAbs::Descriptor().format.units;
    const CUnits& quantity = DVolumeAds::Descriptor().format.units;
    GADList& list = IsoBenchList();
    for (int plot = 0; plot < 5; ++plot) {
        for (int i = 0; i < kIsoBenchSets; ++i) {
            const CPressureTable& rows = list.GetAt(static_cast<std::uint16_t>(i)).points;
            std::vector<double> xs, ys;
            xs.reserve(rows.GetCount());
            ys.reserve(rows.GetCount());
            for (std::uint16_t r = 0; r < rows.GetCount(); ++r) {
                const CPressureData& row = rows.GetRow(r);
                const double q = row.GetPointValue(GAD::kQuantityColumn);
                const double x = plot < 2 ? rel.ToDisplay(row.GetPointValue(GAD::kRelativeColumn))
                                          : abs.ToDisplay(row.GetPointValue(GAD::kAbsoluteColumn));
                xs.push_back(plot == 4 ? q / 22414.0 * 28.01 * 100.0 : x);
                ys.push_back(plot == 4 ? x : quantity.ToDisplay(q));
            }
            benchmark::DoNotOptimize(xs.data());
            benchmark::DoNotOptimize(ys.data());
        }
    }
}

void BM_IsothermFullReport(benchmark::State& state) {
    for (auto _ : state) IsoBenchFullReport();
}
BENCHMARK(BM_IsothermFullReport)->Unit(benchmark::kMillisecond);

void BM_IsothermPlainCopy(benchmark::State& state) {
    for (auto _ : state) IsoBenchPlainCopy();
}
BENCHMARK(BM_IsothermPlainCopy)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration: the ratio of their times under the same load.
void BM_IsothermAgainstPlain(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double reportSeconds = 0.0, plainSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        IsoBenchFullReport();
        const auto t1 = Clock::now();
        IsoBenchPlainCopy();
        const auto t2 = Clock::now();
        reportSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = plainSeconds > 0.0 ? reportSeconds / plainSeconds : 0.0;
}
BENCHMARK(BM_IsothermAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
