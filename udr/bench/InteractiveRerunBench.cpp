// One interactive rerun of the sample's user-defined report (a range drag on the isotherm: the
// slot's range changes, its script reruns, the graph and summary panes are refilled) against
// RunScriptJob of the same script over the same points alone, in the same run. Target: the rerun
// within 1.5 times the job.

#include <benchmark/benchmark.h>

#include "conditions/CPressureTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/TestKit.h"
#include "platform/ui/Window.h"
#include "report/model/CReportListBase.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/IGADSample.h"
#include "udr/CPyManager.h"
#include "udr/CUDRScripts.h"
#include "udr/CUDRSubReport.h"
#include "udr/CUDRType.h"
#include "udr/SampleScript.h"
#include "udr/editors/CUDRInteractiveEditor.h"

#include <cstdlib>
#include <memory>

namespace interactive_rerun_bench {

// Has to stay above 1, because Relative divides by kPoints - 1.
constexpr int kPoints = 2000;
// Makes one graph and one summary, the two output items that both benchmarks check for after each
// run.
constexpr char16_t kScript[] = u"import vht\n"
                               u"p, q = vht.isotherm()[:2]\n"
                               u"vht.graph('Isotherm', xlabel='Relative pressure', ylabel='Quantity').add('points', p, q)\n"
                               u"vht.summary('Range').add('Points', ['Count', 'Largest'], [str(len(p)), repr(float(q.max()))])\n";

// Spreads the rows evenly over the pressure range: row 0 gives 0.0001 and row 1999 gives 0.99.
double Relative(int r) { return 1e-4 + (0.99 - 1e-4) * r / (kPoints - 1); }

// The least a sample has to answer here: its report kinds and pressure table are real objects,
// everything else is null, empty, false or zero.
class BenchSample : public IGADSample {
public:
    BenchSample() {
        kinds.SetOwning(false);
        table = std::make_unique<CPressureTable>(kinds);
    }
    ~BenchSample() override { table.reset(); }
    const CCoordSubset* GetReportOptionsSection() const override { return nullptr; }
    const CReportListBase& GetReportKinds() const override { return kinds; }
    bool IsReportSelected(ReportID) const override { return false; }
    CPressureTable* GetCollectedPressureTable() override { return table.get(); }
    const CPressureTable* GetCollectedPressureTable() const override { return table.get(); }
    CFileSpec GetSampleFileSpec() const override { return {}; }
    CStr GetSampleComment() const override { return {}; }
    const CGasCompressibilityBase* GetGasModel() const override { return nullptr; }
    int FillDataSet(GAD&) override { return 0; }

    // Declared before the table, which is constructed from it, so that it exists first and is
    // destroyed last.
    CReportListBase kinds;
    std::unique_ptr<CPressureTable> table;
};

// Fills one data set with a smooth curve that flattens as pressure rises: at x = 0.5 the pressure
// is 380 and the quantity 60 / 3.5, about 17.1. The data set keeps a pointer to the sample, so the
// sample has to outlive the list; both benchmarks declare it first.
std::shared_ptr<GADList> MakeList(BenchSample& sample) {
    auto list = std::make_shared<GADList>();
    auto dataSet = std::make_unique<GAD>(&sample);
    for (int r = 0; r < kPoints; ++r) {
        const double x = Relative(r);
        CPressureData row(x * 760.0, x, 120.0 * x / (1.0 + 5.0 * x));
        row.Values.Columns[1] = x;
        row.Values.Columns[3] = x * 760.0;
        row.Values.Columns[4] = 120.0 * x / (1.0 + 5.0 * x);
        dataSet->points.AppendRow(std::move(row));
    }
    dataSet->adsorptionCount = kPoints;
    list->Append(std::move(dataSet));
    return list;
}

// The two ranges a drag moves between: most of the points either way.
constexpr double kLow[] = {0.05, 0.06};
// Paired by index with kLow. The first pair spans about 1,817 of the 2,000 points and the second
// about 1,777, so both turns give the script similar work.
constexpr double kHigh[] = {0.95, 0.94};

void BM_InteractiveRerun(benchmark::State& state) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::Application::Instance();
    SetPythonHome(u"/usr/lib/python3/dist-packages/");
    // Replaces the error presenter with one that does nothing while the editor runs, so a script
    // error can't hold up the measurement; the check on the output count reports the failure.
    SetUDRErrorPresenter([](const CStr&) {});
    BenchSample sample;
    auto list = MakeList(sample);
    NGasAds::CUDRType kind(static_cast<CCoordSubset*>(nullptr));
    auto configs = kind.GetConcreteState();
    // The script has to be registered and its slot put in use before the editor is created below
    // on the same kind.
    configs->configs[0]->scriptId = configs->scripts->AddScript(u"bench.py", kScript);
    configs->configs[0]->inUse = 1;
    ui::Window host;
    if (!host.Create(ui::WindowKind::Generic, u"bench", ui::WS_VISIBLE, {0, 0, 1000, 700}, nullptr, 0)) {
        state.SkipWithError("no window");
        return;
    }
    {
        // The inner scope destroys the editor before the presenter is reset and before the host
        // window, list and kind it was given go away.
        NGasAds::CUDRInteractiveEditor editor(&kind, nullptr, 0, list, nullptr, &host);
        // Works off the events left by opening the editor, so they aren't charged to the first
        // timed rerun.
        ui::test::ProcessPending();
        int turn = 0;
        for (auto _ : state) {
            // Alternating between the two pairs means that each call brings a range different from
            // the one before, as a drag does.
            editor.RangeSelectionChanged(CInteractiveReport::kIsothermWindowId, false, kLow[turn], kHigh[turn], nullptr);
            turn = 1 - turn;
            if (configs->subReports[0]->GetCount() != 2) state.SkipWithError("the rerun made no graph and summary");
        }
    }
    SetUDRErrorPresenter({});
}
// Wall time is measured because scripts run on a worker thread, whose work the calling thread's
// CPU time would leave out.
BENCHMARK(BM_InteractiveRerun)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same script over the same points, its job alone.
void BM_SlotScriptJob(benchmark::State& state) {
    SetPythonHome(u"/usr/lib/python3/dist-packages/");
    BenchSample sample;
    auto list = MakeList(sample);
    CPressureRange range;
    range.Set(kLow[0], kHigh[0], 1);
    // An untimed first run, so that starting the interpreter and loading its modules doesn't count
    // against the timed jobs.
    RunScriptJob(nullptr, std::make_shared<NGasAds::CPyScript>(std::make_shared<CUDRSubReport>(), u"", NGasAds::ReferencedReports{},
                                                               range, *list, 1, kScript));
    for (auto _ : state) {
        // A new job with its own empty output list each time, so the count of 2 checked below can
        // only come from this run.
        auto job = std::make_shared<NGasAds::CPyScript>(std::make_shared<CUDRSubReport>(), u"", NGasAds::ReferencedReports{}, range,
                                                        *list, 1, kScript);
        RunScriptJob(nullptr, job);
        if (job->GetOutput()->GetCount() != 2) state.SkipWithError("the script made no graph and summary");
    }
}
BENCHMARK(BM_SlotScriptJob)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace interactive_rerun_bench
