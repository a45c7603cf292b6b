// A data report with a table, a graph and a histogram, and a summary report of 26 sub-reports
// (one variable each: the mean of one data set), over 26 data sets of 2,000 records, against
// plain loops that copy the same values into vectors and take the same sums once per variable,
// in the same run.

#include "foundation/BinaryStream.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"
#include "scriptreports/CScrRptData.h"
#include "scriptreports/CScrRptGraph.h"
#include "scriptreports/CScrRptHistogram.h"
#include "scriptreports/CScrRptSummary.h"
#include "scriptreports/CScrRptTable.h"
#include "scriptreports/RegisterScheduleReports.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSummarySets = 26;
constexpr int kSummaryRecords = 2000;
const SScrParameterRow kSummaryRows[] = {{8600, 10121, 8, 2, 0, {}}, {8601, 10074, 8, 3, 0, {}}};

// Data sets, their records and the two reports, set up once. The reports name their sets, so the
// names given in the loop below tie them together.
struct SummaryFixture {
    SScrDataSetList sets{1};
    CScrCollectedData data{nullptr};
    CScrRptData report{1};
    CScrRptSummary summary{1};

    SummaryFixture() {
        RegisterScheduleReports();
        // The rows go in only while the registry is empty, so one filled earlier doesn't get them
        // twice.
        if (GetScriptStepRegistry(1).parameters.empty()) GetScriptStepRegistry(1).AddStepParameters(kSummaryRows);
        for (int s = 0; s < kSummarySets; ++s) {
            const CStr name = CStr::FromUtf8("Set " + std::to_string(s));
            sets.Add(name)->parameters = {0, 1};
            CScrCollTableData& table = data.GetTable(static_cast<std::size_t>(s));
            for (int i = 0; i < kSummaryRecords; ++i) {
                std::ostringstream out;
                WriteLE(out, static_cast<std::uint32_t>(i) * 15000u);
                WriteLE(out, static_cast<float>(i) * 0.01F + static_cast<float>(s));
                // Value 1 swings by 1 around 3 + s, so the mean differs from set to set.
                WriteLE(out, static_cast<float>(3.0 + std::sin(i * 0.37) + s));
                const std::string bytes = out.str();
                table.AddPoint(reinterpret_cast<const unsigned char*>(bytes.data()), 2);
            }
            auto variable = summary.MakeVariable(&sets);
            // The formula of the sub-report below refers to the variable by this name: "v3 * 2"
            // needs the variable v3.
            variable->name = CStr::FromUtf8("v" + std::to_string(s));
            // The variable finds its data by the name of the set, so it has to be the text passed
            // to sets.Add.
            variable->dataSetName = name;
            variable->selection1D.parameterId = 1;
            summary.Variables().push_back(std::move(variable));
            auto sub = summary.MakeSubReport(&sets);
            sub->title = CStr::FromUtf8("Result " + std::to_string(s));
            sub->formula = CStr::FromUtf8("v" + std::to_string(s) + " * 2");
            summary.SubReports().push_back(std::move(sub));
        }
        report.SetDataSetName(CStr(u"Set 0"));
        auto table = std::make_unique<CScrRptTable>(1);
        // Kind and parameter belong together by index: elapsed time, then parameters 0 and 1. The
        // plain loops copy the same three columns as t, a and b.
        table->columnKind = {CScrRptTable::kElapsedTime, CScrRptTable::kParameter, CScrRptTable::kParameter, 0, 0, 0, 0, 0};
        table->columnParameter = {0, 0, 1, 0, 0, 0, 0, 0};
        auto graph = std::make_unique<CScrRptGraph>(1);
        // Slot 1 plots parameter 0 and slot 2 parameter 1; with slot 0 as the horizontal axis, the
        // flags below leave two curves.
        graph->parameter = {0, 0, 1, 1, 1, 1, 1};
        graph->used = {1, 1, 1, 0, 0, 0, 0};
        auto histogram = std::make_unique<CScrRptHistogram>(1);
        histogram->parameter[0] = 1;
        // Value 1 of set 0 runs from 2 to 4, so these bounds take in all 2,000 records.
        histogram->lower = 0, histogram->upper = 10;
        // The items are handed over here, so their fields have to be set before this point.
        report.InsertItem(std::move(table), 0);
        report.InsertItem(std::move(graph), 1);
        report.InsertItem(std::move(histogram), 2);
    }
};

// The first call pays for building the fixture, before either benchmark starts its timed loop.
SummaryFixture& SummaryFixtureInstance() {
    static SummaryFixture fixture;
    return fixture;
}

void BM_DataAndSummaryReports(benchmark::State& state) {
    SummaryFixture& f = SummaryFixtureInstance();
    for (auto _ : state) {
        // Each pass builds both pages into a model of its own, so no pass carries the items of the
        // one before.
        CReportModel model(CStr(u"Bench"));
        CReportPageData* data = model.AddPage(CStr(u"Data"));
        f.report.Build(*data, model, nullptr, &f.sets, &f.data, nullptr);
        CReportPageData* summary = model.AddPage(CStr(u"Summary"));
        f.summary.Build(*summary, model, nullptr, &f.sets, &f.data, nullptr);
        benchmark::DoNotOptimize(summary);
    }
}
BENCHMARK(BM_DataAndSummaryReports)->Unit(benchmark::kMillisecond)->Repetitions(3);

// The same values copied into vectors (the table's three columns, the graph's two curves, the
// histogram's bins) and the mean of each variable's set taken once.
void BM_DataAndSummaryPlainLoops(benchmark::State& state) {
    SummaryFixture& f = SummaryFixtureInstance();
    for (auto _ : state) {
        // FindTable answers a pointer to const, while ForEachPoint is called on a non-const table.
        // The fixture has filled table 0, so the pointer isn't null.
        CScrCollTableData& first = *const_cast<CScrCollTableData*>(f.data.FindTable(0));
        std::vector<double> t, a, b, bins(128, 0.0);
        first.ForEachPoint([&](const SScrPointView& p) {
            // Milliseconds to minutes: the second record, at 15,000, becomes 0.25.
            t.push_back(p.Time() / 60000.0);
            a.push_back(p.Value(0));
            b.push_back(p.Value(1));
            const double v = p.Value(1);
            // The upper bound is left out, which keeps the index at 127 or below; a value of 10
            // would give 128, one past the end. A value of 3 falls into bin 38.
            if (v >= 0 && v < 10) bins[static_cast<std::size_t>(128 * v / 10)] += 1;
        });
        // A second copy, because the table and the graph are each charged with values of their
        // own.
        std::vector<double> ct(t), ca(a), cb(b);
        double total = 0;
        for (int s = 0; s < kSummarySets; ++s) {
            CScrCollTableData& table = *const_cast<CScrCollTableData*>(f.data.FindTable(static_cast<std::size_t>(s)));
            // Filled anew for each variable, as the summary takes its mean once per variable.
            std::vector<double> values;
            table.ForEachPoint([&](const SScrPointView& p) { values.push_back(p.Value(1)); });
            double sum = 0;
            for (double v : values) sum += v;
            // The factor 2 is the one in the sub-reports' formulas.
            total += 2 * sum / static_cast<double>(values.size());
        }
        // The total, the copies and the bins are all marked as used, or the compiler could remove
        // the loops that fill them.
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(ct.data());
        benchmark::DoNotOptimize(bins.data());
    }
}
BENCHMARK(BM_DataAndSummaryPlainLoops)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace
