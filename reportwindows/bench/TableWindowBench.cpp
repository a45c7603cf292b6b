// A 10,000-row, 6-column table window fitted, painted at three scroll positions (top, middle,
// end) and written as text, against the same visible cells drawn with one DrawText each straight
// on a DC of the layer (QPainter beneath) and every cell written by one stream, in the same run. The "ratio"
// counter is the figure to watch (target: within 3).

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportStyle.h"
#include "reportwindows/CReportTableWin.h"

#include "platform/sys/CodePage.h"
#include "platform/ui/Application.h"
#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <vector>

namespace {

constexpr int kBenchRows = 10000;
constexpr int kBenchColumns = 6;

void BM_TableWindow10000Rows(benchmark::State& state) {
    ui::Application::Instance();
    ScopedReportStyle style;
    CReportTableData table;
    table.SetTitle(CStr(u"Isotherm"));
    table.SetRect(MakeItemRect(0, 0, 699, 100), false);
    for (int c = 0; c < kBenchColumns; ++c) {
        std::vector<double> values(kBenchRows);
        for (int r = 0; r < kBenchRows; ++r) values[static_cast<std::size_t>(r)] = r * 0.125 + c;
        auto data = CDataSetColumn::Create();
        data->AddValues(values.data(), values.size());
        auto column = table.AddColumn(CStr(u"Column"), data);
        column->width = 110;
        column->alignment = c % 2 == 0 ? COLUMN_ALIGN_CENTRE : COLUMN_ALIGN_RIGHT;
        column->SetColumnNumberFormat(3);
    }
    ui::Window host;
    host.Create(ui::WindowKind::Generic, u"host", ui::WS_VISIBLE, {0, 0, 900, 700}, nullptr, 0);
    ui::test::ProcessPending();
    ui::Bitmap screen(700, 600);

    using Clock = std::chrono::steady_clock;
    Clock::duration windowTime{}, baseTime{};
    std::size_t written = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            CReportTableWin w;
            w.CreateItemWindow(&table, &host);
            w.FitToContent();
            const int height = w.GetItemRectPixels().Height();
            for (int top : {0, height / 2, height - 600}) {
                w.SetVisibleBand(top, 600, 0, 700);
                ui::DC dc(screen);
                w.PaintTable(dc);
            }
            std::wostringstream out;
            w.WriteText(out);
            written += out.str().size();
        }
        const auto t1 = Clock::now();
        {
            // The cells the window shows (a 600-pixel band at the top, middle and end), each
            // drawn with one DrawText, and every cell written by one stream.
            const auto& columns = table.GetColumns();
            const int lineHeight = ui::DC(screen).GetTextMetrics().height;
            const int rowsShown = 600 / lineHeight + 1;
            for (int first : {0, kBenchRows / 2, kBenchRows - rowsShown}) {
                ui::DC dc(screen);
                for (int r = first; r < first + rowsShown; ++r)
                    for (int c = 0; c < kBenchColumns; ++c) {
                        const int y = (r - first) * lineHeight;
                        ui::Rect cell{c * 105, y, c * 105 + 100, y + lineHeight};
                        dc.DrawText(columns[static_cast<std::size_t>(c)]->GetCellText(static_cast<std::size_t>(r)).Str(),
                                    cell, ui::DT_RIGHT | ui::DT_SINGLELINE | ui::DT_NOPREFIX);
                    }
            }
            std::wostringstream out;
            for (int r = 0; r < kBenchRows; ++r) {
                for (int c = 0; c < kBenchColumns; ++c)
                    out << sys::Utf16ToWide(columns[static_cast<std::size_t>(c)]->GetCellText(static_cast<std::size_t>(r)).Str()) << L"  ";
                out << L"\r\n";
            }
            written += out.str().size();
        }
        const auto t2 = Clock::now();
        windowTime += t1 - t0;
        baseTime += t2 - t1;
    }
    benchmark::DoNotOptimize(written);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["window_ms"] = std::chrono::duration<double, std::milli>(windowTime).count() / iterations;
    state.counters["drawtext_ms"] = std::chrono::duration<double, std::milli>(baseTime).count() / iterations;
    state.counters["ratio"] = std::chrono::duration<double>(windowTime).count() / std::chrono::duration<double>(baseTime).count();
}
BENCHMARK(BM_TableWindow10000Rows)->Unit(benchmark::kMillisecond);

} // namespace
