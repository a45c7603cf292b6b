// Formatting the cells of a 10,000-row numeric column in a converted unit, as the report windows
// and exporters do for every cell, against snprintf of the same converted values in the same
// run. The "ratio" counter is the figure to watch (target: within 3).

#include "foundation/CUnitSelection.h"
#include "foundation/SNumericFormat.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CTableColumnInfo.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kRows = 10000;

void BM_CellTextAgainstSnprintf(benchmark::State& state) {
    // Pressures stored in mmHg, shown in kPa (× 0.133322), three decimals.
    auto selection = CUnitSelection::Create(u"BenchPressure", {{0, 10076}, {1, 10074}});
    const CUnits units = MakeUnitType("UT_BenchPressure", selection, {{0, 10076, 1.0, 0.0}, {1, 10074, 0.1333223684, 0.0}}, true);
    selection->SetCurrent(1);

    std::mt19937 rng(20261214);
    std::uniform_real_distribution<double> pressure(0.001, 900.0);
    std::vector<double> values(kRows);
    for (double& v : values) v = pressure(rng);
    auto data = CDataSetColumn::Create();
    data->AssignValues(values);
    CTableColumnInfo column(data);
    SNumberStyle style;
    style.width = 9;
    style.decimals = 3;
    column.numericFormat = SNumericFormat(units, style, style);

    using Clock = std::chrono::steady_clock;
    Clock::duration cellTime{}, baseTime{};
    char buffer[64];
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (std::size_t row = 0; row < kRows; ++row) benchmark::DoNotOptimize(column.GetCellText(row));
        auto t1 = Clock::now();
        for (std::size_t row = 0; row < kRows; ++row) {
            const int n = std::snprintf(buffer, sizeof buffer, "%9.3f", units.ToDisplay(values[row]));
            benchmark::DoNotOptimize(n);
            benchmark::DoNotOptimize(buffer);
        }
        auto t2 = Clock::now();
        cellTime += t1 - t0;
        baseTime += t2 - t1;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["cell_us"] = std::chrono::duration<double, std::micro>(cellTime).count() / iterations / kRows;
    state.counters["snprintf_us"] = std::chrono::duration<double, std::micro>(baseTime).count() / iterations / kRows;
    state.counters["ratio"] = std::chrono::duration<double>(cellTime).count() / std::chrono::duration<double>(baseTime).count();
}
BENCHMARK(BM_CellTextAgainstSnprintf)->Unit(benchmark::kMillisecond);

} // namespace
