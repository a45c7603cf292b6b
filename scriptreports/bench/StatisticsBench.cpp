// The statistics items' tables (every statistic shown) over 26 data sets of 2,000 records, against
// plain loops that take the same sums over the same floats, in the same run.

#include "foundation/BinaryStream.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"
#include "scriptreports/CScrRpt1DStat.h"
#include "scriptreports/CScrRpt2DStat.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kStatSets = 26;
constexpr int kStatRecords = 2000;

// Keeps every value twice, in the tables the items read and in plain vectors, under the same set
// and record numbers, so both benchmarks work on equal input.
struct StatFixture {
    SScrDataSetList sets{1};
    CScrCollectedData data{nullptr};
    std::vector<std::vector<float>> xs, ys;
    std::vector<std::vector<std::uint32_t>> times;

    StatFixture() {
        for (int s = 0; s < kStatSets; ++s) {
            // A set and its table belong together by position: set s describes the values in table
            // s.
            sets.Add(CStr::FromUtf8("Set " + std::to_string(s)))->parameters = {0, 1};
            CScrCollTableData& table = data.GetTable(static_cast<std::size_t>(s));
            xs.emplace_back();
            ys.emplace_back();
            times.emplace_back();
            for (int i = 0; i < kStatRecords; ++i) {
                // Milliseconds, 15 seconds apart: 240 records fill an hour, and the last one lies
                // at 29,985,000, about 8.3 hours.
                const std::uint32_t t = static_cast<std::uint32_t>(i) * 15000u;
                const float x = static_cast<float>(i) * 0.01F + static_cast<float>(s);
                const float y = 3.0F + 1.7F * x + static_cast<float>(std::sin(i * 0.37));
                std::ostringstream out;
                WriteLE(out, t);
                WriteLE(out, x);
                WriteLE(out, y);
                const std::string bytes = out.str();
                // A point is its time and then its values, 12 bytes here; the 2 counts the values
                // without the time.
                table.AddPoint(reinterpret_cast<const unsigned char*>(bytes.data()), 2);
                times.back().push_back(t);
                xs.back().push_back(x);
                ys.back().push_back(y);
            }
        }
    }
};

// Built on the first call and shared, which keeps the set-up out of the timed loops.
StatFixture& StatFixtureInstance() {
    static StatFixture fixture;
    return fixture;
}

void BM_StatisticsTables(benchmark::State& state) {
    StatFixture& f = StatFixtureInstance();
    CScrRpt1DStat one(1);
    one.shown.fill(1);
    one.selection.parameterId = 1;
    // The same hour as the 3,600,000 ms in the plain loops; the two have to change together.
    one.selection.windowMinutes = 60;
    CScrRpt2DStat two(1);
    two.shown.fill(1);
    // Parameter 0 against parameter 1 is the pairing of xs and ys in the plain loops.
    two.selection.xMode = CScr2DComboBoxData::kParameter;
    two.selection.xParameter = 0;
    two.selection.yParameter = 1;
    for (auto _ : state) {
        // A new model in each pass keeps the 52 tables of one pass from piling up on those of the
        // last.
        CReportModel model(CStr(u"Bench"));
        CReportPageData* page = model.AddPage(CStr(u"Page"));
        for (int s = 0; s < kStatSets; ++s) {
            const SScrDataSet* set = f.sets.GetAt(static_cast<std::uint16_t>(s));
            const CScrCollTableData* table = f.data.FindTable(static_cast<std::size_t>(s));
            CLabelValueTable first = one.MakeTable(*page, nullptr);
            one.FillTable(first, set, table);
            CLabelValueTable second = two.MakeTable(*page, nullptr);
            two.FillTable(second, set, table);
        }
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_StatisticsTables)->Unit(benchmark::kMillisecond)->Repetitions(3);

// The same sums over the same floats: moments and window ranges of Y; the line, the X moments,
// the band line and the largest deviations of Y against X.
void BM_StatisticsPlainLoops(benchmark::State& state) {
    StatFixture& f = StatFixtureInstance();
    for (auto _ : state) {
        double total = 0;
        for (int s = 0; s < kStatSets; ++s) {
            const auto& x = f.xs[static_cast<std::size_t>(s)];
            const auto& y = f.ys[static_cast<std::size_t>(s)];
            const auto& t = f.times[static_cast<std::size_t>(s)];
            // The extremes start from the first value. Starting at 0 would give a false minimum,
            // as the values of most sets lie well above it.
            double n = 0, sy = 0, syy = 0, lo = y[0], hi = y[0], best = 0, wlo = y[0], whi = y[0];
            std::uint32_t t0 = t[0];
            for (std::size_t i = 0; i < y.size(); ++i) {
                const double v = y[i];
                n += 1, sy += v, syy += v * v;
                lo = std::min(lo, v), hi = std::max(hi, v);
                // A record less than an hour after t0 widens the window; the next one closes it,
                // keeps its range if it is the largest so far and opens a window at itself. Record
                // 240, at 3,600,000 ms, opens the second window.
                if (t[i] - t0 < 3600000u) wlo = std::min(wlo, v), whi = std::max(whi, v);
                else best = std::max(best, whi - wlo), wlo = whi = v, t0 = t[i];
            }
            double sx = 0, sxx = 0, sxy = 0, xlo = x[0], xhi = x[0];
            for (std::size_t i = 0; i < y.size(); ++i) {
                const double a = x[i], b = y[i];
                sx += a, sxx += a * a, sxy += a * b, xlo = std::min(xlo, a), xhi = std::max(xhi, a);
            }
            // Denominator of the least-squares line. It is zero when all X are equal, which the
            // rising X of the fixture rules out.
            const double d = n * sxx - sx * sx;
            const double slope = (n * sxy - sx * sy) / d, intercept = (sy * sxx - sxy * sx) / d;
            // The band from 10 to 90 percent of the range of Y: for a range of 0 to 10 it runs
            // from 1 to 9.
            const double y10 = lo + 0.1 * (hi - lo), y90 = lo + 0.9 * (hi - lo);
            double bn = 0, bx = 0, bxx = 0, by = 0, bxy = 0, rel = 0, diff = 0;
            // A further pass is needed because the line and the band are known only after the sums
            // above are complete.
            for (std::size_t i = 0; i < y.size(); ++i) {
                const double a = x[i], b = y[i];
                if (y10 <= b && b <= y90) bn += 1, bx += a, bxx += a * a, by += b, bxy += a * b;
                const double p = slope * a + intercept;
                // The deviation is relative to the fitted value, so fitted values of zero or below
                // are left out of the division.
                if (p > 0) rel = std::max(rel, std::fabs(b - p) / p);
                diff = std::max(diff, std::fabs(a - b));
            }
            // The sum has no meaning of its own; it makes every result count, so the compiler
            // can't drop one of the loops.
            total += sy / n + std::sqrt(syy / n) + best + slope + (bn * bxy - bx * by) / (bn * bxx - bx * bx) + rel + diff + xlo + xhi;
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_StatisticsPlainLoops)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace
