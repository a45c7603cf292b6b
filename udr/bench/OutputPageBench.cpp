// Turning a script's result into report items: a graph of 9 curves × 2,000 points and a table of
// 8 columns × 8,000 cells through BuildOutputPage, against the same values copied straight into
// the report model's columns. Target: within 3x of the copy.

#include <benchmark/benchmark.h>

#include "report/model/CColumnTable.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReport.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "udr/CPyManager.h"
#include "udr/CUDRSubReport.h"
#include "udr/UDROutputPage.h"

#include <string>

namespace {

// Supplies the report that BuildOutputPage takes as an argument, with one part and no options.
class BenchReport : public CReport {
public:
    CStr GetClassName() const override { return u"Bench"; }
    CStr GetReportName() const override { return u"Bench"; }
    std::uint16_t HasOptions() const override { return 0; }
    std::uint16_t GetPartCount() const override { return 1; }
};

// Nine curves over the same x values from 0 to 0.9995, each raised by its index so that no two
// coincide: the last point of curve 8 is at 9.999.
std::shared_ptr<SUDRGraph> MakeGraph() {
    auto graph = std::make_shared<SUDRGraph>();
    graph->title = u"Isotherms";
    graph->xLabel = u"p/p0";
    graph->yLabel = u"Quantity";
    for (int c = 0; c < 9; ++c) {
        SUDRCurve& curve = graph->curves.emplace_back();
        curve.name = CStr::FromUtf8("curve " + std::to_string(c));
        for (int i = 0; i < 2000; ++i) curve.points.emplace_back(i * 0.0005, c + i * 0.001);
    }
    return graph;
}

// Each column holds 8,002 entries: its title, the entry "r", then 8,000 numbers as text. Row 3 of
// column 2 is 2.75, written "2.750000". BM_CopyIntoModel relies on this layout.
std::shared_ptr<SUDRTable> MakeTable() {
    auto table = std::make_shared<SUDRTable>();
    table->title = u"Results";
    SUDRTableData& data = table->tables.emplace_back();
    data.name = u"values";
    for (int c = 0; c < 8; ++c) {
        std::vector<CStr>& column = data.columns.emplace_back();
        column.push_back(CStr::FromUtf8("column " + std::to_string(c)));
        column.push_back(u"r");
        for (int i = 0; i < 8000; ++i) column.push_back(CStr::FromUtf8(std::to_string(i * 0.25 + c)));
    }
    return table;
}

// Both records are built before the loop, so only turning them into report items is timed.
void BM_BuildOutputPage(benchmark::State& state) {
    SetPythonHome(u"/usr/lib/python3/dist-packages/");
    OutputItemRef graph, table;
    graph.graph = MakeGraph();
    table.table = MakeTable();
    BenchReport report;
    {
        // The report style's fonts load once per process, as in the program.
        CReportModel model(CStr(u"warm-up"));
        BuildOutputPage(report, table, model, *model.AddPage(u"p"), nullptr);
    }
    for (auto _ : state) {
        // A new model for every iteration keeps pages from piling up. Its construction and
        // destruction are part of the time, as they are in BM_CopyIntoModel, so the two stay
        // comparable.
        CReportModel model(CStr(u"M"));
        CReportPageData* page = model.AddPage(u"p");
        // The item returned for the graph is passed on to the table's call, so the two are built
        // as successive results on one page.
        CReportDataItemBase* last = BuildOutputPage(report, graph, model, *page, nullptr);
        benchmark::DoNotOptimize(BuildOutputPage(report, table, model, *page, last));
    }
}

// The floor: the same values copied into a graph's curves and a table's columns.
void BM_CopyIntoModel(benchmark::State& state) {
    const auto graphRecord = MakeGraph();
    const auto tableRecord = MakeTable();
    for (auto _ : state) {
        CReportModel model(CStr(u"M"));
        CReportPageData* page = model.AddPage(u"p");
        CReportGraphData* graph = page->AddGraphItem(nullptr, 75, 775);
        for (const SUDRCurve& c : graphRecord->curves) {
            CReportGraphCurve* curve = graph->AddCurve(c.name, 1, 2, 0);
            // The record keeps points as pairs while the model's curve takes separate x and y
            // arrays, so splitting them is part of the least work any conversion has to do.
            std::vector<double> x, y;
            for (const auto& [px, py] : c.points) {
                x.push_back(px);
                y.push_back(py);
            }
            curve->SetPoints(x, y);
        }
        const SUDRTableData& data = tableRecord->tables[0];
        // The column count is fixed at 8 to match MakeTable and has to change with it.
        CColumnTable table(page, CTableCellText(data.name, {}), 8, 75, 775);
        for (std::size_t c = 0; c < data.columns.size(); ++c) {
            table.SetColumnTitle(static_cast<std::uint16_t>(c), data.columns[c][0]);
            // Leaves out the title and the "r" entry: 8,002 - 2 gives 8,000 rows. The subtraction
            // is unsigned and would wrap for a column of fewer than two entries, which MakeTable
            // doesn't produce.
            table.ReserveRows(data.columns[c].size() - 2);
            for (std::size_t k = 2; k < data.columns[c].size(); ++k)
                table.AddColumnText(static_cast<std::uint16_t>(c), data.columns[c][k]);
        }
        // Using the finished item keeps the compiler from treating the copy's result as unused.
        benchmark::DoNotOptimize(table.GetReportItem());
    }
}

BENCHMARK(BM_BuildOutputPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyIntoModel)->Unit(benchmark::kMillisecond);

} // namespace
