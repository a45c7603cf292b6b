// A stored cell edit in a 2,000-row analysis pressure table (store the text, reload every row,
// validate every row) against writing the same cells' texts straight into the grid, in the same
// run. The analysis editor does the first on every accepted target. The "ratio" counter is the
// figure to watch (target: within 3). Run with QT_QPA_PLATFORM=offscreen.

#include "conditions/CPressureTable.h"
#include "conditions/editors/CPTable.h"
#include "conditions/tests/PointReports.h"
#include "editor/fields/CVHFormDialog.h"
#include "editor/grid/CVHGridField.h"
#include "foundation/CUnitSelection.h"
#include "platform/ui/Application.h"
#include "resources/ids/ConditionsEditors.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

class PTableBenchPage : public CVHFormDialog {
public:
    PTableBenchPage() : CVHFormDialog(nullptr, static_cast<int>(res::IDD_TEST_PTABLE)) {}
};

void BM_PTableStoredEdit(benchmark::State& state) {
    ui::Application::Instance();
    ScopedUnitChoices units;
    PointReportList reports{{103, true}};
    CPressureTable table(reports);
    constexpr int kRows = 2000;
    for (int i = 0; i < kRows; ++i) {
        CPressureData row;
        row.Values.Columns[1] = (i + 1) / double(kRows + 1);
        table.InsertRow(row, static_cast<std::uint16_t>(i));
    }
    PTableBenchPage page;
    auto* grid = new CPTable(&page, res::IDC_PTABLE_GRID, PTableAnalysis, &table, false, false);
    if (!page.ui::Dialog::Create(nullptr) || grid->GetDataRowCount() != kRows) {
        state.SkipWithError("the page did not open");
        return;
    }
    CVHGridField& g = *grid->GetGrid();
    std::vector<std::u16string> texts;
    for (int r = 1; r <= kRows; ++r)
        for (int c = 1; c <= 5; ++c) texts.push_back(g.GetItemText(r, c));
    using Clock = std::chrono::steady_clock;
    Clock::duration storedTime{}, plainTime{};
    int row = 1000;
    for (auto _ : state) {
        const CStr text = grid->GetCellText(row, 4);
        auto t0 = Clock::now();
        grid->StoreCell(row, 4, text);
        benchmark::DoNotOptimize(grid->CheckCell(row, 4));
        auto t1 = Clock::now();
        std::size_t k = 0;
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= 5; ++c) g.SetItemText(r, c, texts[k++]);
        auto t2 = Clock::now();
        storedTime += t1 - t0;
        plainTime += t2 - t1;
        row = row == 1000 ? 1001 : 1000;
    }
    page.DestroyWindow();
    state.counters["ratio"] = double(storedTime.count()) / double(plainTime.count());
    const double n = double(state.iterations()) * 1e6;
    state.counters["stored_ms"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(storedTime).count()) / n;
    state.counters["plain_ms"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(plainTime).count()) / n;
}
BENCHMARK(BM_PTableStoredEdit)->Unit(benchmark::kMillisecond);

} // namespace
