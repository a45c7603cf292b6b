// PrintOnce of a 50-page report, a 2,000-point graph a page, on the PDF-writing printer (the
// temporary page windows made, paginated and printed, the PDF written), against the same graph
// drawn straight on one printer DC 50 times, a sheet each, in the same run. The "ratio" counter
// is the figure to watch (target: within 2).

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/ReportStyle.h"
#include "reportwindows/CReportDataItemViewBase.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/graph/CReportGraphWin.h"

#include "platform/ui/Application.h"
#include "platform/ui/DC.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/Printer.h"
#include "platform/ui/TestKit.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

namespace {

constexpr int kPrintBenchPages = 50;
constexpr std::size_t kPrintBenchPoints = 2000;

// Names the PDF file of the next jobs.
class PrintBenchModal : public ui::ModalService {
public:
    // Installing hands back the service that was there before, and the destructor puts it back.
    // Scopes must therefore nest: the last one installed has to be the first one destroyed.
    PrintBenchModal() { previous_ = Install(this); }
    ~PrintBenchModal() override { Install(previous_); }
    void SetPath(const std::filesystem::path& path) { path_ = CStr::FromUtf8(path.string()).Str(); }
    int MessageBox(ui::HWND, std::u16string_view, std::u16string_view, unsigned) override { return ui::IDOK; }
    int RunDialog(ui::Dialog&) override { return ui::IDCANCEL; }
    // Answers each file request at once with the stored path, so a job can run without a user. The
    // same path is given again until SetPath changes it.
    bool FileDialog(ui::HWND, ui::FileDialogRequest& request) override {
        request.paths = {path_};
        return true;
    }

private:
    std::u16string path_;
    ui::ModalService* previous_ = nullptr;
};

// Gives the graph one curve of 2,000 points. The seed changes only the frequency of the sine, so
// graphs of different seeds cost about the same but differ in shape: seed 0 draws sin(20x) and
// seed 49 sin(69x), each times cos(7x).
void PrintBenchGraph(CReportGraphData& graph, int seed) {
    graph.SetRect(MakeItemRect(75, 50, 775, 750), false);
    graph.AddAxis(0, 1, CStr(u"x"));
    graph.AddAxis(2, 2, CStr(u"y"));
    std::vector<double> xs(kPrintBenchPoints), ys(kPrintBenchPoints);
    for (std::size_t i = 0; i < kPrintBenchPoints; ++i) {
        // Dividing by the count less one makes x end at exactly 1: the last i is 1999, and 1999 /
        // 1999 = 1.
        xs[i] = static_cast<double>(i) / static_cast<double>(kPrintBenchPoints - 1);
        ys[i] = std::sin(xs[i] * (20 + seed)) * std::cos(xs[i] * 7);
    }
    // The 1 and 2 are the numbers given to the two axes above and tie the curve to them.
    CReportGraphCurve* curve = graph.AddCurve(CStr(u"c"), 1, 2, 0);
    auto xColumn = CDataSetColumn::Create();
    auto yColumn = CDataSetColumn::Create();
    xColumn->AssignValues(xs);
    yColumn->AssignValues(ys);
    curve->SetSlotData(CURVE_SLOT_X, xColumn, 1);
    curve->SetSlotData(CURVE_SLOT_Y, yColumn, 2);
}

// Both sides are timed by hand inside one benchmark iteration, as the library's own time covers
// their sum and could not give a ratio.
void BM_PrintOnce50GraphPages(benchmark::State& state) {
    ui::Application::Instance();
    ScopedReportStyle style;
    ScopedReportItemViewMaker maker(typeid(CReportGraphData), nullptr);
    RegisterGraphItemView();
    ui::test::OnlyPdfPrinter pdfOnly;
    const auto folder = std::filesystem::temp_directory_path() / "dravelin-print-bench";
    std::filesystem::create_directories(folder);
    PrintBenchModal modal;

    auto model = MakeReportModel(CStr(u"Bench"));
    // Page i takes seed i, so the 50 pages hold 50 different curves.
    for (int i = 0; i < kPrintBenchPages; ++i) PrintBenchGraph(*model->AddPage(CStr(u"Page"))->AddGraphItem(nullptr, 75, 775), i);
    ui::Window host;
    host.Create(ui::WindowKind::Generic, u"host", ui::WS_VISIBLE, {0, 0, 900, 700}, nullptr, 0);
    CReportModelView view(model, CFileSpec(), nullptr);
    view.CreateView(&host, {0, 0, 900, 700}, 11001);
    // Lets the work left over from making the windows finish here, so that it does not fall into
    // the first timed print.
    ui::test::ProcessPending();

    // The baseline: one window drawing the same graph into the printable area, a sheet each.
    CReportGraphData baseGraph;
    PrintBenchGraph(baseGraph, 0);
    CReportGraphWin baseWindow;
    // The window works on baseGraph itself until DetachItem after the loop, so the graph is
    // declared first and outlives it.
    baseWindow.AttachItem(&baseGraph);

    using Clock = std::chrono::steady_clock;
    Clock::duration printTime{}, baseTime{};
    for (auto _ : state) {
        modal.SetPath(folder / "report.pdf");
        const auto t0 = Clock::now();
        view.PrintOnce();
        const auto t1 = Clock::now();
        modal.SetPath(folder / "straight.pdf");
        // A fresh time stamp after SetPath keeps the change of file name out of both sums.
        const auto t1b = Clock::now();
        {
            // The job lives in its own block, so that its destructor also runs before t2 is taken
            // and counts towards the baseline.
            ui::PrintJob job;
            ui::DC& dc = job.GetDC();
            const ui::Rect area{0, 0, dc.GetDeviceCaps(ui::HORZRES), dc.GetDeviceCaps(ui::VERTRES)};
            const ui::Rect plot{area.left + 450, area.top + 300, area.right - 450, area.top + 4500};
            job.Begin(0, u"Bench");
            for (int i = 0; i < kPrintBenchPages; ++i) {
                // Begin is followed directly by the first graph, so 50 graphs need 49 new sheets.
                if (i > 0) job.NewSheet();
                // The layout is repeated for each sheet although nothing changes, so the baseline
                // pays for 50 layouts and not for one.
                baseWindow.LayoutFor(dc, plot);
                baseWindow.DrawGraph(dc);
            }
            job.End();
        }
        const auto t2 = Clock::now();
        printTime += t1 - t0;
        baseTime += t2 - t1b;
    }
    baseWindow.DetachItem();
    // The sums cover all iterations, so the times are divided to give a mean, while the ratio
    // needs no division. Sums of 900 ms and 600 ms over 3 iterations give 300, 200 and 1.5.
    const double iterations = static_cast<double>(state.iterations());
    state.counters["print_once_ms"] = std::chrono::duration<double, std::milli>(printTime).count() / iterations;
    state.counters["straight_ms"] = std::chrono::duration<double, std::milli>(baseTime).count() / iterations;
    state.counters["ratio"] = std::chrono::duration<double>(printTime).count() / std::chrono::duration<double>(baseTime).count();
}
// The count is fixed because each iteration prints 100 sheets, 50 a side; left alone, the library
// would choose the number itself.
BENCHMARK(BM_PrintOnce50GraphPages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
