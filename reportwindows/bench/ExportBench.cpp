// ExportToFile of a 50-page report (a header, a 200-row table and a 2,000-point graph a page)
// to a "*.TXT" file, against the same text written through one UTF-16 stream, and to a "*.PDF"
// file, against the same sheets painted straight on one Qt PDF writer (the PDF-writing
// printer), each in the same run. The "ratio" counters are the figures to watch (target: within 3);
// the text half also gives them in thread CPU time ("cpu_ratio"), steadier on a loaded machine.

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/ReportStyle.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportPageWin.h"
#include "reportwindows/ReportItemViews.h"
#include "reportwindows/ReportTextFiles.h"
#include "reportwindows/graph/CReportGraphWin.h"

#include "platform/ui/Application.h"
#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/Printer.h"
#include "platform/ui/TestKit.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

// This thread's CPU time (user and system), in milliseconds.
double ExportBenchCpuMs() {
    // The clock counts just the calling thread, so work an export handed to another thread would
    // show in the wall time but not here.
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Every page gets the same content, so the whole report holds 50 tables of 200 rows by 4 columns
// and 50 curves of 2,000 points, 100,000 graph points in all.
std::shared_ptr<CReportModel> ExportBenchModel() {
    auto model = MakeReportModel(CStr(u"Bench"));
    for (int p = 0; p < 50; ++p) {
        CReportPageData* page = model->AddPage(CStr(u"Page"));
        page->AddHeaderItem()->SetRect(MakeItemRect(0, 0, 799, 99), false);
        CReportTableData* table = page->AddTableItem();
        table->SetRect(MakeItemRect(75, 110, 775, 400), false);
        for (int c = 0; c < 4; ++c) {
            auto column = CDataSetColumn::Create();
            std::vector<double> values(200);
            // Column c holds the square roots times c + 1, so the columns differ: row 3 reads 2 in
            // the first column and 4 in the second.
            for (int r = 0; r < 200; ++r) values[static_cast<std::size_t>(r)] = std::sqrt(r + 1.0) * (c + 1);
            column->AssignValues(values);
            table->AddColumn(CStr(u"Column"), column);
        }
        // The graph is made from the page's table and takes the same left and right edges, 75 and
        // 775.
        CReportGraphData* graph = page->AddGraphItem(table, 75, 775);
        graph->AddAxis(0, 1, CStr(u"Relative pressure"));
        graph->AddAxis(2, 2, CStr(u"Quantity"));
        auto x = CDataSetColumn::Create(), y = CDataSetColumn::Create();
        std::vector<double> xs(2000), ys(2000);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            // x runs from 0 to 0.9995, so y climbs from 40 to just under 100.
            xs[i] = static_cast<double>(i) / 2000.0;
            ys[i] = 40.0 + 60.0 * xs[i] * xs[i];
        }
        x->AssignValues(xs);
        y->AssignValues(ys);
        // The 1 and 2 passed with x and y are the numbers the two axes were added with above.
        graph->AddCurveWithData(CStr(u"Adsorption"), x, 1, y, 2, nullptr, 0, {});
    }
    return model;
}

void BM_ExportText50Pages(benchmark::State& state) {
    ui::Application::Instance();
    ScopedReportStyle style;
    // Both calls come before the view is created, so that the makers are in place when it needs
    // windows for the items, graphs included.
    RegisterReportItemViews();
    RegisterGraphItemView();
    auto model = ExportBenchModel();
    ui::Window host;
    host.Create(ui::WindowKind::Generic, u"host", ui::WS_VISIBLE, {0, 0, 900, 700}, nullptr, 0);
    CReportModelView view(model, CFileSpec(), nullptr);
    view.CreateView(&host, {0, 0, 900, 700}, 11002);
    // Works off what creating the windows left pending, so it does not fall into the first timed
    // pass.
    ui::test::ProcessPending();
    const auto dir = std::filesystem::temp_directory_path();
    const std::string viewPath = (dir / "dravelin-export-bench.TXT").string();
    // A name of its own keeps the baseline from replacing the export's file.
    const std::string basePath = (dir / "dravelin-export-bench-base.TXT").string();

    // The baseline's text: what the export writes, made once.
    view.ExportToFile(CFileSpec(CStr::FromUtf8(viewPath)));
    // Stays empty if the exported file cannot be opened, and the baseline then has nothing to
    // write.
    std::wstring text;
    {
        std::ostringstream bytes;
        std::FILE* f = std::fopen(viewPath.c_str(), "rb");
        char buffer[65536];
        std::size_t n = 0;
        while (f && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.write(buffer, static_cast<std::streamsize>(n));
        if (f) std::fclose(f);
        const std::string all = bytes.str();
        // Joins byte pairs low byte first, so 41 00 becomes 0x0041; an odd byte at the end is
        // dropped.
        for (std::size_t i = 0; i + 1 < all.size(); i += 2)
            text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(all[i]) | (static_cast<unsigned char>(all[i + 1]) << 8)));
    }

    using Clock = std::chrono::steady_clock;
    // The two halves are timed by hand because the library's own figure covers the whole loop
    // body, export and baseline together.
    Clock::duration viewTime{}, baseTime{};
    double viewCpu = 0, baseCpu = 0;
    for (auto _ : state) {
        // The CPU clock is read before t0 and after t1, which keeps both readings out of the
        // export's wall time.
        const double c0 = ExportBenchCpuMs();
        const auto t0 = Clock::now();
        view.ExportToFile(CFileSpec(CStr::FromUtf8(viewPath)));
        const auto t1 = Clock::now();
        const double c1 = ExportBenchCpuMs();
        {
            // The text already ends its lines with CR LF, and this encoding adds no second CR
            // after one, so the baseline writes the line ends as it read them. The buffer is
            // declared before the stream that points to it and so outlives it.
            CWideFileBuf buffer(basePath, CWideFileBuf::EEncoding::Utf16LeCrLf);
            std::wostream out(&buffer);
            out << text;
            // Needed for a fair comparison: the file is written here, and a buffer destroyed
            // unclosed would write nothing.
            buffer.Close();
        }
        const auto t2 = Clock::now();
        const double c2 = ExportBenchCpuMs();
        viewTime += t1 - t0;
        baseTime += t2 - t1;
        viewCpu += c1 - c0;
        baseCpu += c2 - c1;
    }
    // The sums are divided by the number of passes, so the millisecond counters are means for one
    // export of the whole report.
    const double iterations = static_cast<double>(state.iterations());
    state.counters["export_ms"] = std::chrono::duration<double, std::milli>(viewTime).count() / iterations;
    state.counters["stream_ms"] = std::chrono::duration<double, std::milli>(baseTime).count() / iterations;
    // A ratio of the summed times, not a mean of ratios: 1,200 ms against 600 ms gives 2 however
    // the passes varied.
    state.counters["ratio"] = std::chrono::duration<double>(viewTime).count() / std::chrono::duration<double>(baseTime).count();
    state.counters["export_cpu_ms"] = viewCpu / iterations;
    state.counters["stream_cpu_ms"] = baseCpu / iterations;
    // A baseline too short to register on the CPU clock gives 0 instead of a division by zero.
    state.counters["cpu_ratio"] = baseCpu > 0 ? viewCpu / baseCpu : 0.0;
    std::filesystem::remove(viewPath);
    std::filesystem::remove(basePath);
}
// The pass count is fixed, so the library does not pick one from the time the loop body takes.
BENCHMARK(BM_ExportText50Pages)->Unit(benchmark::kMillisecond)->Iterations(20);

// Names the PDF file of the baseline's print job.
class ExportBenchPdfModal : public ui::ModalService {
public:
    // Installs itself for as long as it lives and remembers the service it displaced, which the
    // destructor puts back. Objects of this kind must therefore end in the reverse order of their
    // making.
    explicit ExportBenchPdfModal(std::u16string path) : path_(std::move(path)) { previous_ = Install(this); }
    ~ExportBenchPdfModal() override { Install(previous_); }
    // Message boxes and dialogs are answered at once, with OK and Cancel, so that no prompt holds
    // up a timed pass.
    int MessageBox(ui::HWND, std::u16string_view, std::u16string_view, unsigned) override { return ui::IDOK; }
    int RunDialog(ui::Dialog&) override { return ui::IDCANCEL; }
    bool FileDialog(ui::HWND, ui::FileDialogRequest& request) override {
        // Answers as if the user had picked the one path given to the constructor.
        request.paths = {path_};
        return true;
    }

private:
    std::u16string path_;
    ui::ModalService* previous_ = nullptr;
};

void BM_ExportPdf50Pages(benchmark::State& state) {
    ui::Application::Instance();
    ScopedReportStyle style;
    RegisterReportItemViews();
    RegisterGraphItemView();
    ui::test::OnlyPdfPrinter pdfOnly;
    auto model = ExportBenchModel();
    ui::Window host;
    host.Create(ui::WindowKind::Generic, u"host", ui::WS_VISIBLE, {0, 0, 900, 700}, nullptr, 0);
    CReportModelView view(model, CFileSpec(), nullptr);
    view.CreateView(&host, {0, 0, 900, 700}, 11003);
    ui::test::ProcessPending();
    const auto dir = std::filesystem::temp_directory_path();
    const std::string viewPath = (dir / "dravelin-export-bench.PDF").string();
    const std::string basePath = (dir / "dravelin-export-bench-base.pdf").string();
    // Lives until the function ends, so each pass's print job gets the same path and replaces the
    // file of the pass before.
    ExportBenchPdfModal modal(CStr::FromUtf8(basePath).Str());

    using Clock = std::chrono::steady_clock;
    Clock::duration viewTime{}, baseTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        view.ExportToFile(CFileSpec(CStr::FromUtf8(viewPath)));
        const auto t1 = Clock::now();
        // The baseline: the same pages laid out on one PDF writer and painted straight on it.
        {
            ui::PrintJob job;
            // The context is used before the job begins, since laying out the pages needs its
            // resolution and sheet size.
            ui::DC& dc = job.GetDC();
            const ui::Rect area{0, 0, dc.GetDeviceCaps(ui::HORZRES), dc.GetDeviceCaps(ui::VERTRES)};
            // The windows are kept until the job has ended, because the sheets are painted by them
            // after all pages have been laid out.
            std::vector<std::unique_ptr<CReportPageWin>> windows;
            int sheets = 0;
            for (auto page = model->PagesBegin(); page != model->PagesEnd(); ++page) {
                auto window = std::make_unique<CReportPageWin>(2);
                window->Attach(page->get());
                window->CreatePageWindow(CStr(u"Bench"), {0, 0, 0, 0}, &view);
                // Hidden, as the window serves just to lay out and paint its page; creating and
                // destroying it counts towards the baseline's time.
                window->ShowWindow(ui::SW_HIDE);
                window->Update(0);
                window->PreparePrint(dc, area);
                // All pages are paginated before any is painted, because PrintSheet is given the
                // total number of sheets.
                sheets += window->Paginate(dc);
                windows.push_back(std::move(window));
            }
            job.Begin(0, u"Bench");
            // i counts within one page window and sheet across the job: with windows of 2 and 3
            // sheets, the second window's first sheet is i 0, sheet 2 of 5.
            int sheet = 0;
            for (auto& window : windows)
                for (int i = 0; i < window->GetSheetCount(); ++i, ++sheet) {
                    // Called between sheets, so 5 sheets make 4 calls.
                    if (sheet > 0) job.NewSheet();
                    window->PrintSheet(dc, i, sheet, sheets);
                }
            job.End();
            for (auto& window : windows) window->DestroyWindow();
        }
        // Read after the block has closed, so the baseline's time includes ending the job and
        // destroying its objects.
        const auto t2 = Clock::now();
        viewTime += t1 - t0;
        baseTime += t2 - t1;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["export_ms"] = std::chrono::duration<double, std::milli>(viewTime).count() / iterations;
    state.counters["straight_ms"] = std::chrono::duration<double, std::milli>(baseTime).count() / iterations;
    state.counters["ratio"] = std::chrono::duration<double>(viewTime).count() / std::chrono::duration<double>(baseTime).count();
    std::filesystem::remove(viewPath);
    std::filesystem::remove(basePath);
}
// Two passes, as each one produces the 50-page PDF twice.
BENCHMARK(BM_ExportPdf50Pages)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
