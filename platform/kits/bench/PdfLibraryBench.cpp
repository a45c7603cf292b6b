// 50 A4 pages of text and lines through the PDF-writing library (a canvas a page, replayed into
// the document, saved) against the same drawing on one Qt PDF writer, in the same run. The
// "ratio" counter is the figure to watch (target: within 2).

#include "platform/kits/PdfLibrary.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/DCImpl.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

constexpr int kPdfBenchPages = 50;

void PdfBenchDrawPage(ui::DC& dc, int page) {
    ui::LogFont font;
    font.height = -13;
    font.faceName = u"DejaVu Sans";
    dc.SelectFont(font);
    for (int row = 0; row < 60; ++row) {
        // Rows are 17 apart: the last starts at 60 + 59 * 17 = 1063 and its line lies at 1078,
        // inside the frame that ends at 1090.
        const int y = 60 + row * 17;
        dc.TextOut(75, y, u"Page " + std::u16string(1, static_cast<char16_t>(u'A' + page % 26)) +
                              u"  Relative pressure 0.0123  Quantity adsorbed 45.678 cm3/g STP");
        dc.MoveTo(75, y + 15);
        dc.LineTo(720, y + 15);
    }
    dc.Rectangle({70, 50, 725, 1090});
}

// Each iteration runs both halves back to back, so the benchmark's own time covers their sum; the
// clock readings in between separate them.
void BM_PdfLibrary50Pages(benchmark::State& state) {
    ui::Application::Instance();
    const auto folder = std::filesystem::temp_directory_path() / "dravelin-pdf-bench";
    std::filesystem::create_directories(folder);
    const ui::DeviceCaps caps{96, 96, ui::DT_RASDISPLAY, -1};

    using Clock = std::chrono::steady_clock;
    Clock::duration libraryTime{}, baseTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            // The inner block destroys the library object before t1 is read, so loading, drawing,
            // saving and release all count.
            kits::PdfLibrary pdf(sys::ProgramFolder() + kits::PdfLibraryFileName());
            for (int i = 0; i < kPdfBenchPages; ++i) {
                ui::DC* dc = pdf.GetCanvasDC(793, 1123, caps);
                if (!dc) {
                    state.SkipWithError("the PDF library is not usable");
                    return;
                }
                PdfBenchDrawPage(*dc, i);
                // Loading starts a new document, so only the first page may do it; the others are
                // appended. The canvas is drawn at 96 dpi, where A4 is about 793 by 1123 pixels,
                // and 96.0 keeps that scale.
                if (i == 0) pdf.LoadFromCanvas(96.0, 3);
                else pdf.NewPageFromCanvas(96.0, 3);
            }
            pdf.SaveToFile((folder / "library.pdf").u16string());
        }
        const auto t1 = Clock::now();
        {
            QPdfWriter writer(QString::fromStdString((folder / "straight.pdf").string()));
            // Zero margins and 96 dpi give the drawing the same origin and units as on the
            // library's canvas.
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            writer.setResolution(96);
            auto impl = std::make_unique<ui::DC::Impl>();
            impl->owned = std::make_unique<QPainter>(&writer);
            impl->painter = impl->owned.get();
            impl->caps = caps;
            impl->state.font = impl->painter->font();
            // Declared after the writer, the DC is destroyed first, and the painter it owns ends
            // while its device still exists.
            ui::DC dc(std::move(impl));
            for (int i = 0; i < kPdfBenchPages; ++i) {
                // The painter starts on a first page already there; a call for page 0 too would
                // leave a blank one in front.
                if (i > 0) writer.newPage();
                PdfBenchDrawPage(dc, i);
            }
        }
        const auto t2 = Clock::now();
        libraryTime += t1 - t0;
        baseTime += t2 - t1;
    }
    std::filesystem::remove_all(folder);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["library_ms"] = std::chrono::duration<double, std::milli>(libraryTime).count() / iterations;
    state.counters["straight_ms"] = std::chrono::duration<double, std::milli>(baseTime).count() / iterations;
    // Both sums cover the same iterations, so no division by their count is needed: 300 ms against
    // 200 ms gives 1.5.
    state.counters["ratio"] = std::chrono::duration<double>(libraryTime).count() / std::chrono::duration<double>(baseTime).count();
}
BENCHMARK(BM_PdfLibrary50Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
