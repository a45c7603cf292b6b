// One drag in the BET interactive editor for a sample of 2,000 points with 25 overlays, against
// DoPlotReport alone on the same list in the same run. Target: within 2 times. A drag step ends
// with the windows invalidated: the fit window applied, the kind recomputed, the BET and
// Rouquerol curves refilled, both graphs' views and axes updated and the windows invalidated.
// The painting happens when the system next paints. Each side is measured in two settings, so
// that the drag and its floor always meet the same caches: with each step's pending paint run
// untimed between steps, as in use (the painting of two 3 MB back buffers leaves DoPlotReport's
// data out of the caches: it then takes about three times as long), and back to back, the
// invalidations coalescing and painted once at the end. The painted drag, the 52,000 markers a
// graph holds drawn each step, is measured too, for information.
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/bench/IsothermBenchSample.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "reporttypes/surface/editors/CBETInteractiveEditor.h"
#include "platform/ui/Application.h"
#include "platform/ui/TestKit.h"
#include "platform/ui/Window.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kInteractiveBenchPoints = 2000;
constexpr int kInteractiveBenchOverlays = 25;

// The sample and every overlay: the BET model of C 90 and Vm 110 from 0.01 to 0.95.
class InteractiveBenchSample : public IsothermBenchSample {
public:
    InteractiveBenchSample() {
        bet.SetCollectErrors(false);
        bet.SetUseAllSamples(true);
        bet.m_BETFrom = 0.05;
        bet.m_BETTo = 0.3;
        Collect(kInteractiveBenchPoints, [](int k) {
            const double x = 0.01 + 0.94 * k / (kInteractiveBenchPoints - 1);
            const double q = 90.0 * 110.0 * x / ((89.0 * x + 1.0) * (1.0 - x));
            return CPressureData(x * 760.0, x, q);
        });
    }

    CBETReportType& bet = AddKind<CBETReportType>();
};

struct InteractiveBenchSetup {
    InteractiveBenchSample sample;
    std::shared_ptr<GADList> list = std::make_shared<GADList>();
    ui::Window parent;
    std::unique_ptr<CBETInteractiveEditor> editor;

    InteractiveBenchSetup() {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        ui::Application::Instance();
        for (int i = 0; i <= kInteractiveBenchOverlays; ++i) AppendBenchDataSet(*list, sample).crossSectionalArea = 0.162;
        if (!parent.Create(ui::WindowKind::Generic, u"editor", ui::WS_VISIBLE, {0, 0, 1200, 800}, nullptr, 0)) std::abort();
        editor = std::make_unique<CBETInteractiveEditor>(CBETInteractiveEditor::kTemplateId, &sample.bet, nullptr, list,
                                                         nullptr, &parent);
        if (!editor->Exists()) std::abort();
        editor->MoveWindow({0, 0, 1100, 720});
        ui::test::ProcessPending();
    }
};

InteractiveBenchSetup& InteractiveBench() {
    static InteractiveBenchSetup* setup = new InteractiveBenchSetup;
    return *setup;
}

// Where each drag step's painting happens.
enum class EPainting { UntimedBetweenSteps, OnceAtTheEnd, Timed };

void Drag(benchmark::State& state, EPainting painting) {
    InteractiveBenchSetup& setup = InteractiveBench();
    bool wide = false;
    for (auto _ : state) {
        // Back and forth between two windows, so that each drag changes the fit.
        wide = !wide;
        setup.editor->RangeMoved(2, true, 0.05, wide ? 0.3 : 0.25);
        if (painting == EPainting::Timed) {
            ui::test::ProcessPending();
        } else if (painting == EPainting::UntimedBetweenSteps) {
            state.PauseTiming();
            ui::test::ProcessPending();
            state.ResumeTiming();
        }
    }
    ui::test::ProcessPending();
    benchmark::DoNotOptimize(setup.sample.bet.GetSurfaceArea());
    state.SetItemsProcessed(state.iterations() * (kInteractiveBenchOverlays + 1) * kInteractiveBenchPoints);
}

void BM_BETInteractiveDrag(benchmark::State& state) { Drag(state, EPainting::UntimedBetweenSteps); }
BENCHMARK(BM_BETInteractiveDrag)->Unit(benchmark::kMillisecond);

// The same steps back to back: what the editor adds when nothing else runs between them.
void BM_BETInteractiveDragBackToBack(benchmark::State& state) { Drag(state, EPainting::OnceAtTheEnd); }
BENCHMARK(BM_BETInteractiveDragBackToBack)->Unit(benchmark::kMillisecond);

// The same drag with each step's painting timed as well.
void BM_BETInteractiveDragPainted(benchmark::State& state) { Drag(state, EPainting::Timed); }
BENCHMARK(BM_BETInteractiveDragPainted)->Unit(benchmark::kMillisecond);

// The floor of the back-to-back drag: the kind's computation alone over the same list, back to
// back.
void BM_BETInteractiveDoPlotReportAlone(benchmark::State& state) {
    InteractiveBenchSetup& setup = InteractiveBench();
    CBETReportType& bet = setup.sample.bet;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        bet.SetFitWindow(0.05, wide ? 0.3 : 0.25);
        benchmark::DoNotOptimize(bet.DoPlotReport(*setup.list, bet.GetSampleCount(*setup.list)));
    }
    state.SetItemsProcessed(state.iterations() * (kInteractiveBenchOverlays + 1) * kInteractiveBenchPoints);
}
BENCHMARK(BM_BETInteractiveDoPlotReportAlone)->Unit(benchmark::kMillisecond);

// The floor of the drag as in use: the kind's computation alone over the same list right after
// a step and its painting, which are not timed, so that it meets the caches as the drag step does.
void BM_BETInteractiveDoPlotReportAfterPainting(benchmark::State& state) {
    InteractiveBenchSetup& setup = InteractiveBench();
    CBETReportType& bet = setup.sample.bet;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        state.PauseTiming();
        setup.editor->RangeMoved(2, true, 0.05, wide ? 0.3 : 0.25);
        ui::test::ProcessPending();
        state.ResumeTiming();
        bet.SetFitWindow(0.05, wide ? 0.25 : 0.3);
        benchmark::DoNotOptimize(bet.DoPlotReport(*setup.list, bet.GetSampleCount(*setup.list)));
    }
    state.SetItemsProcessed(state.iterations() * (kInteractiveBenchOverlays + 1) * kInteractiveBenchPoints);
}
BENCHMARK(BM_BETInteractiveDoPlotReportAfterPainting)->Unit(benchmark::kMillisecond);

} // namespace
