// One range drag of the BJH interactive editor against DoPlotReport alone, same run: the dragged
// ends converted from display units, the kind's window set, DoPlotReport over 26 data sets of
// 2,000 desorption points, and both live graphs refilled. Target: within 1.5 times.
#include "foundation/UnitCatalogue.h"
#include "report/model/CReportGraphData.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/bench/IsothermBenchSample.h"
#include "reporttypes/mesopore/bjh/CBJHDesReportType.h"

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

// A desorption branch of a log-normal distribution of cylinders (peak 40 + 2 set Å).
class DragSample : public IsothermBenchSample {
public:
    explicit DragSample(int set) {
        static const CThicknessFunction film(CThicknessFunction::HarkinsJura);
        const double peak = 40.0 + 2.0 * set;
        Collect(kDragPoints, [peak](int k) {
            const double x = 0.995 - 0.985 * k / (kDragPoints - 1);
            const double t = film.Thickness(x);
            const double d = 2.0 * (kDragKelvin / -std::log(x) + t);
            const double full = 0.25 * std::erfc(-std::log(d / peak) / (0.3 * std::sqrt(2.0)));
            const double wet = 0.5 * (1.0 - full / 0.5) * (4.0 * t / peak);
            return CPressureData(x * 760.0, x, (full + wet) / kDragFactor);
        });
        adsorption = 0;
        desorption = kDragPoints;
        options = &owner;
        selected = true;
        file = u"/data/drag.SMP";
        carries = [](GAD& dataSet) { dataSet.densityFactor = kDragFactor; };
    }

    BenchReportOptions owner;
    CBJHDesReportType& kind = AddKind<CBJHDesReportType>(&owner);
};

struct DragSetup {
    DragSetup() {
        for (int set = 0; set < kDragSets; ++set) {
            samples.push_back(std::make_unique<DragSample>(set));
            AppendBenchDataSet(list, *samples.back());
        }
        Kind().SetCollectErrors(false);
        // As the interactive editor runs it with the report's overlays in use: all 26 data sets.
        Kind().SetInteractive(true);
        Kind().SetUseAllSamples(true);
        Kind().DoPlotReport(list, kDragSets);
        Kind().BuildInteractivePoreGraph(true, 0, upper, list);
        Kind().BuildInteractivePoreGraph(false, 0, lower, list);
    }
    CBJHDesReportType& Kind() { return samples.front()->kind; }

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
