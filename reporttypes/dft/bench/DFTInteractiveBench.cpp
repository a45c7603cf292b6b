// The single interactive editor completing its 2 + 15 calculations through the idle queue (the
// first at once, one per idle step, a refresh of every graph after each) against the same 17
// MakeDFTCalc calls, in turn within each iteration. Target: within 1.5 times.
#include "datafiles/CFileSubsystem.h"
#include "datafiles/SInterruptQueue.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/bench/IsothermBenchSample.h"
#include "reporttypes/dft/editors/CDFTInteractiveEditors.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypes/dft/models/DFTModelFileWriter.h"
#include "reporttypes/dft/report/CDFTReportType.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// Static initialization runs this before EditorSetup creates the ui::Application, which is when Qt
// looks at the variable. The 1 replaces a platform already set in the environment, so no display
// is needed.
const bool kEditorOffscreen = [] { return setenv("QT_QPA_PLATFORM", "offscreen", 1) == 0; }();

constexpr std::uint32_t kEditorWidths = 200;
constexpr std::uint32_t kEditorKernelPressures = 400;
constexpr int kEditorPoints = 400;

// Sums the model kernel over the widths, weighted by a bell curve in log10(width) centred on 25
// with a spread of 0.2 decades and a height of 30. The kernel formula has to stay equal to the one
// in EditorSetup: the editor then fits amounts that its own model can reproduce.
double EditorAmount(double p) {
    double q = 0.0;
    for (std::uint32_t j = 0; j < kEditorWidths; ++j) {
        // Geometric spacing: j = 0 gives 3.5 and j = 199 gives 1000. The 1.0 in the divisor keeps
        // the division in floating point.
        const double w = 3.5 * std::pow(1000.0 / 3.5, j / (kEditorWidths - 1.0));
        // The pressure at which a width is half filled: width 20 gives exp(-1) = 0.368, width 3.5
        // gives exp(-5.71) = 0.0033.
        const double pc = std::exp(-20.0 / w);
        const double z = (std::log10(w) - std::log10(25.0)) / 0.2;
        q += (0.05 + 0.95 / (1.0 + std::exp(-(std::log(p) - std::log(pc)) / 0.1))) * 1e-4 * w * 30.0 * std::exp(-0.5 * z * z);
    }
    return q;
}

// An adsorption isotherm whose report options hold the edited pore-size kind.
class EditorSample : public IsothermBenchSample {
public:
    EditorSample() {
        Collect(kEditorPoints, [](int k) {
            // The same spacing and count as the kernel pressures in EditorSetup, so the points
            // fall on the model's own rows, from 1e-6 to 0.99.
            const double x = 1e-6 * std::pow(0.99 / 1e-6, k / (kEditorPoints - 1.0));
            return CPressureData(x * 760.0, x, EditorAmount(x));
        });
        adsorption = kEditorPoints;
        options = &owner;
        selected = true;
        file = u"/data/dft.SMP";
        // Gas and temperature have to agree with the model header written by EditorSetup. CDFTCalc
        // otherwise stops at a gas or temperature mismatch before it solves anything, and the
        // timing would be of nothing.
        carries = [](GAD& dataSet) {
            dataSet.gasName = u"N2";
            dataSet.analysisTemperature = 77.35;
        };
    }

    // Declared before kind, whose initializer passes its address.
    BenchReportOptions owner;
    CDFTPoreSizeReportType& kind = AddKind<CDFTPoreSizeReportType>(&owner);
};

// Built once and shared by both timed sides. The constructor writes the model file, registers the
// model, opens a window, creates the editor over two data sets and runs its first job to the end,
// so the timed runs start from a finished editor.
struct EditorSetup {
    EditorSetup() : files(CStr(u"Bench")), scoped(&files) {
        (void)kEditorOffscreen;
        ui::Application::Instance();
        // The process id keeps two benchmark runs on one machine from writing to the same file.
        path = std::filesystem::temp_directory_path() / ("dravelin-dftinteractive-bench-" + std::to_string(::getpid()) + ".dft");
        CDFTModelSpecBase header;
        header.Set(eDFTPoreSize, eDFTTypeDFT, eDFTSlit, 77.35, u"N2", u"Bench interactive model");
        CNumVector<double> pressures(kEditorKernelPressures), widths(kEditorWidths);
        CNumMatrix kernel(kEditorKernelPressures, kEditorWidths);
        for (std::uint32_t j = 0; j < kEditorWidths; ++j) widths[j] = 3.5 * std::pow(1000.0 / 3.5, j / (kEditorWidths - 1.0));
        for (std::uint32_t i = 0; i < kEditorKernelPressures; ++i)
            pressures[i] = 1e-6 * std::pow(0.99 / 1e-6, i / (kEditorKernelPressures - 1.0));
        for (std::uint32_t i = 0; i < kEditorKernelPressures; ++i)
            for (std::uint32_t j = 0; j < kEditorWidths; ++j) {
                const double pc = std::exp(-20.0 / widths[j]);
                kernel(i, j) = (0.05 + 0.95 / (1.0 + std::exp(-(std::log(pressures[i]) - std::log(pc)) / 0.1))) * 1e-4 * widths[j];
            }
        header.m_modelFile = CStr::FromUtf8(path.string());
        if (!WriteDFTModelFile(header.m_modelFile, 2, header, -1.0, pressures, widths, kernel)) std::abort();
        // The header was filled in memory, not read from the file, so the flag is set by hand.
        // CDFTCalc reports eCalcNoModel for a header without it.
        header.m_headerRead = true;
        auto entry = std::make_unique<CDFTModelSpec>();
        entry->Assign(header);
        CDFTModelList::Instance().push_back(std::move(entry));
        CDFTReportType& kind = sample.kind;
        static_cast<CDFTModelSpecBase&>(kind.m_model).Assign(header);
        kind.range.Set(0.0, 1.0, 1);
        kind.m_regularization.m_index = static_cast<CDFTRegularization::EType>(5);
        list = std::make_shared<GADList>();
        // Two data sets give the two results of the 2 + 15. The smoothing series uses the first
        // one.
        for (int s = 0; s < 2; ++s) AppendBenchDataSet(*list, sample);
        if (!host.Create(ui::WindowKind::Generic, u"bench", ui::WS_VISIBLE, {0, 0, 1200, 800}, nullptr, 0)) std::abort();
        editor = std::make_unique<CDFTSingleInteractiveEditor>(&kind, list, nullptr, &host);
        Complete();
        // A calculation that fails its checks returns early and costs next to nothing, so a wrong
        // count or a failed first result ends the run instead of yielding a meaningless ratio.
        if (kind.GetResultCount() != 2 || kind.GetSmoothingCount() != 15 || !kind.GetCalc(0)->IsOk()) {
            std::fprintf(stderr, "editor run incomplete: %zu results, %zu smoothing, status %d\n", kind.GetResultCount(),
                         kind.GetSmoothingCount(), static_cast<int>(kind.GetCalc(0)->GetStatus()));
            std::abort();
        }
    }
    ~EditorSetup() {
        // The editor goes first because it was given the host window and the report kind. The
        // error_code overload below keeps a failed removal from throwing out of the destructor.
        editor.reset();
        host.DestroyWindow();
        CDFTModelList::Instance().clear();
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    // The editor's job, stepped until it ends.
    void Complete() {
        while (editor->GetCalcJob()) files.GetIdleQueue()->Step();
    }

    // Members are initialized in declaration order, and scoped takes the address of files, so
    // files has to stay ahead of it.
    CFileSubsystem files;
    CScopedFileSubsystem scoped;
    std::filesystem::path path;
    EditorSample sample;
    std::shared_ptr<GADList> list;
    ui::Window host;
    std::unique_ptr<CDFTSingleInteractiveEditor> editor;
};

// The first call builds the setup. Both timed functions call this before they read the clock, so
// the building stays out of their sums.
EditorSetup& EditorData() {
    static EditorSetup setup;
    return setup;
}

// A model change as the sub-editor reports it: both lists cleared, the job restarted and run out.
double RunInteractiveEditor() {
    EditorSetup& setup = EditorData();
    const auto start = std::chrono::steady_clock::now();
    setup.editor->HandleModelSpecEvent(nullptr);
    setup.Complete();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Makes the editor's 17 calculations directly: one per data set, then the first data set once for
// each smoothing preset. Building the input is timed along with the calculation.
double RunPlainCalculations() {
    EditorSetup& setup = EditorData();
    CDFTReportType& kind = setup.sample.kind;
    const auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < 2; ++s) {
        CDFTCalcInput input;
        kind.BuildCalcInput(input, setup.list->GetAt(static_cast<std::uint16_t>(s)));
        benchmark::DoNotOptimize(MakeDFTCalc(input));
    }
    for (std::uint32_t i = 0; i < CDFTReportType::kSmoothingSeriesCount; ++i) {
        CDFTCalcInput input;
        kind.BuildCalcInput(input, setup.list->GetAt(0));
        // Set after BuildCalcInput has filled the input, so that the preset is the value the
        // calculation uses.
        input.m_regParam = kind.m_regularization.GetPresetValue(i);
        benchmark::DoNotOptimize(MakeDFTCalc(input));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The two sides alternate within an iteration, so a slow spell of the machine tends to fall on
// both rather than on one.
void BM_DFTInteractiveAgainstPlainCalculations(benchmark::State& state) {
    double editor = 0.0, plain = 0.0;
    for (auto _ : state) {
        editor += RunInteractiveEditor();
        plain += RunPlainCalculations();
    }
    // A ratio of the summed times, not a mean of ratios: 3.0 s against 2.5 s gives 1.2. The
    // reported benchmark time covers both sides together, so the counters are the figures to read.
    state.counters["ratio"] = plain > 0.0 ? editor / plain : 0.0;
    state.counters["editor_ms"] = 1e3 * editor / static_cast<double>(state.iterations());
    state.counters["calculations_ms"] = 1e3 * plain / static_cast<double>(state.iterations());
}
// The count is fixed because one iteration already holds 34 calculations, 17 on each side.
BENCHMARK(BM_DFTInteractiveAgainstPlainCalculations)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
