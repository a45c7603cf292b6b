// One range drag of the BJH interactive editor against DoPlotReport alone, same run: the dragged
// ends converted from display units, the kind's window set, DoPlotReport over 26 data sets of
// 2,000 desorption points, and both live graphs refilled. Target: within 1.5 times.
#include "conditions/CPressureTable.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportListBase.h"
#include "reporttypes/mesopore/bjh/CBJHDesReportType.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/IGADSample.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kDragSets = 26;
constexpr int kDragPoints = 2000;
constexpr double kDragKelvin = 9.53;
constexpr double kDragFactor = 0.0015468;

class DragOwner : public CCoordSubset {
public:
    DragOwner() : CCoordSubset(nullptr) {}
    std::uint16_t GetSubsetId() const override { return 338; }
    void Reset() override {}
};

// A desorption branch of a log-normal distribution of cylinders (peak 40 + 2 set Å).
class DragSample : public IGADSample {
public:
    explicit DragSample(int set) : kind(std::make_unique<CBJHDesReportType>(&owner)) {
        kinds.Append(kind.get());
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
        collected->SetSize(kDragPoints);
        static const CThicknessFunction film(CThicknessFunction::HarkinsJura);
        const double peak = 40.0 + 2.0 * set;
        for (int k = 0; k < kDragPoints; ++k) {
            const double x = 0.995 - 0.985 * k / (kDragPoints - 1);
            const double t = film.Thickness(x);
            const double d = 2.0 * (kDragKelvin / -std::log(x) + t);
            const double full = 0.25 * std::erfc(-std::log(d / peak) / (0.3 * std::sqrt(2.0)));
            const double wet = 0.5 * (1.0 - full / 0.5) * (4.0 * t / peak);
            collected->GetRow(static_cast<std::uint16_t>(k)) = CPressureData(x * 760.0, x, (full + wet) / kDragFactor);
        }
    }
    ~DragSample() override { collected.reset(); }
    const CCoordSubset* GetReportOptionsSection() const override { return &owner; }
    const CReportListBase& GetReportKinds() const override { return kinds; }
    bool IsReportSelected(ReportID) const override { return true; }
    CPressureTable* GetCollectedPressureTable() override { return collected.get(); }
    const CPressureTable* GetCollectedPressureTable() const override { return collected.get(); }
    CFileSpec GetSampleFileSpec() const override { return CFileSpec(u"/data/drag.SMP"); }
    CStr GetSampleComment() const override { return {}; }
    const CGasCompressibilityBase* GetGasModel() const override { return nullptr; }
    int FillDataSet(GAD& dataSet) override {
        dataSet.Reset();
        dataSet.desorptionCount = kDragPoints;
        dataSet.FillPoints(*collected);
        dataSet.densityFactor = kDragFactor;
        return 0;
    }

    DragOwner owner;
    std::unique_ptr<CBJHDesReportType> kind;
    CReportListBase kinds;
    std::unique_ptr<CPressureTable> collected;
};

struct DragSetup {
    DragSetup() {
        for (int set = 0; set < kDragSets; ++set) {
            samples.push_back(std::make_unique<DragSample>(set));
            auto dataSet = std::make_unique<GAD>(samples.back().get());
            samples.back()->FillDataSet(*dataSet);
            list.Append(std::move(dataSet));
        }
        Kind().SetCollectErrors(false);
        // As the interactive editor runs it with the report's overlays in use: all 26 data sets.
        Kind().SetInteractive(true);
        Kind().SetUseAllSamples(true);
        Kind().DoPlotReport(list, kDragSets);
        Kind().BuildInteractivePoreGraph(true, 0, upper, list);
        Kind().BuildInteractivePoreGraph(false, 0, lower, list);
    }
    CBJHDesReportType& Kind() { return *samples.front()->kind; }

    std::vector<std::unique_ptr<DragSample>> samples;
    GADList list;
    CReportGraphData upper, lower;
};

DragSetup& DragData() {
    static DragSetup setup;
    return setup;
}

double RunDrag(int step) {
    DragSetup& setup = DragData();
    CBJHDesReportType& kind = setup.Kind();
    const CUnits units = UT_BJHPoreDim().Combine(UT_SmallLength());
    // The dragged ends arrive in display units.
    const double low = units.ToDisplay(17.0 + step % 7), high = units.ToDisplay(3000.0 - 10.0 * (step % 5));
    const auto start = std::chrono::steady_clock::now();
    kind.SetPoreSizeWindow(units.ToInternal(low), units.ToInternal(high));
    kind.DoPlotReport(setup.list, kind.GetSampleCount(setup.list));
    kind.RefreshInteractivePoreGraph(true, setup.upper, setup.list);
    kind.RefreshInteractivePoreGraph(false, setup.lower, setup.list);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double RunPlotReport() {
    DragSetup& setup = DragData();
    const auto start = std::chrono::steady_clock::now();
    setup.Kind().DoPlotReport(setup.list, kDragSets);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both in turn within each iteration; the ratio of their summed times.
void BM_BJHDragAgainstPlotReport(benchmark::State& state) {
    double drag = 0.0, plain = 0.0;
    int step = 0;
    for (auto _ : state) {
        drag += RunDrag(++step);
        plain += RunPlotReport();
    }
    state.counters["ratio"] = plain > 0.0 ? drag / plain : 0.0;
    state.counters["drag_ms"] = 1e3 * drag / static_cast<double>(state.iterations());
    state.counters["plot_report_ms"] = 1e3 * plain / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BJHDragAgainstPlotReport)->Unit(benchmark::kMillisecond);

} // namespace
