// Exporting a large report (20 pages, each a 5,000 x 6 numeric table and a graph of 10,000
// points) to a workbook and to XML, against writing the same numbers as plain delimited text
// through std::to_chars in the same run. The "xls_ratio" and "xml_ratio" counters are the
// figures to watch (targets: the workbook within 3, the XML within 5). Each is set against a
// text written the way the export writes its file: the workbook goes to disk through a new file
// flushed to disk and renamed over the target, so its baseline does the same; the XML export
// renames without the flush, and so does its baseline.

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/ReportStyle.h"
#include "report/model/ReportXlsExport.h"
#include "report/model/ReportXmlExport.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kPages = 20;
constexpr std::size_t kTableRows = 5000;
constexpr int kTableColumns = 6;
constexpr std::size_t kCurvePoints = 10000;

struct SExportBenchData {
    CReportModel model{u"Bench"};
    std::vector<std::vector<double>> tables;  // per page, column after column
    std::vector<std::vector<double>> curves;  // per page, x then y
};

void FillExportBench(SExportBenchData& d) {
    std::mt19937 rng(20261215);
    std::uniform_real_distribution<double> value(0.0, 1000.0);
    for (int p = 0; p < kPages; ++p) {
        CReportPageData* page = d.model.AddPage(CStr(u"Page"));
        CReportTableData* table = page->AddTableItem();
        std::vector<double> all;
        for (int c = 0; c < kTableColumns; ++c) {
            std::vector<double> column(kTableRows);
            for (double& v : column) v = value(rng);
            auto data = CDataSetColumn::Create();
            data->AssignValues(column);
            table->AddColumn(CStr(u"Column"), data);
            all.insert(all.end(), column.begin(), column.end());
        }
        d.tables.push_back(std::move(all));
        CReportGraphData* graph = page->AddGraphItem(nullptr, 75, 775);
        graph->AddAxis(AXIS_BOTTOM, 1, u"x");
        graph->AddAxis(AXIS_LEFT, 2, u"y");
        std::vector<double> x(kCurvePoints), y(kCurvePoints);
        for (std::size_t i = 0; i < kCurvePoints; ++i) {
            x[i] = value(rng);
            y[i] = value(rng);
        }
        auto xd = CDataSetColumn::Create();
        auto yd = CDataSetColumn::Create();
        xd->AssignValues(x);
        yd->AssignValues(y);
        graph->AddCurveWithData(u"curve", xd, 1, yd, 2, nullptr, 0, {});
        std::vector<double> both = x;
        both.insert(both.end(), y.begin(), y.end());
        d.curves.push_back(std::move(both));
    }
}

// The same numbers, one per field, tab-delimited lines, into a new file renamed over `path`;
// `synced` flushes it to disk before the rename.
void WriteDelimitedBaseline(const SExportBenchData& d, const std::filesystem::path& path, bool synced) {
    std::filesystem::path temporary = path;
    temporary += ".new";
    FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return;
    char buffer[64];
    for (int p = 0; p < kPages; ++p) {
        const auto& table = d.tables[static_cast<std::size_t>(p)];
        for (std::size_t r = 0; r < kTableRows; ++r) {
            for (int c = 0; c < kTableColumns; ++c) {
                auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, table[static_cast<std::size_t>(c) * kTableRows + r]);
                *end++ = c + 1 < kTableColumns ? '\t' : '\n';
                std::fwrite(buffer, 1, static_cast<std::size_t>(end - buffer), out);
            }
        }
        const auto& curve = d.curves[static_cast<std::size_t>(p)];
        for (std::size_t i = 0; i < kCurvePoints; ++i) {
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, curve[i]);
            *end++ = '\t';
            auto [end2, ec2] = std::to_chars(end, buffer + sizeof buffer, curve[kCurvePoints + i]);
            *end2++ = '\n';
            std::fwrite(buffer, 1, static_cast<std::size_t>(end2 - buffer), out);
        }
    }
    if (synced) {
        std::fflush(out);
        ::fsync(fileno(out));
    }
    std::fclose(out);
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
}

void BM_ExportsAgainstDelimitedText(benchmark::State& state) {
    ScopedReportStyle style;
    SExportBenchData data;
    FillExportBench(data);
    const auto dir = std::filesystem::temp_directory_path() / "dravelin-export-bench";
    std::filesystem::create_directories(dir);
    const CStr xls = CStr::FromUtf8((dir / "bench.xls").string());
    const CStr xml = CStr::FromUtf8((dir / "bench.xml").string());

    using Clock = std::chrono::steady_clock;
    Clock::duration xlsTime{}, xmlTime{}, baseTime{}, syncedBaseTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(ExportReportModelToXls(data.model, xls));
        const auto t1 = Clock::now();
        WriteDelimitedBaseline(data, dir / "bench.txt", true);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(ExportReportModelToXml(data.model, xml));
        const auto t3 = Clock::now();
        WriteDelimitedBaseline(data, dir / "bench.txt", false);
        const auto t4 = Clock::now();
        xlsTime += t1 - t0;
        syncedBaseTime += t2 - t1;
        xmlTime += t3 - t2;
        baseTime += t4 - t3;
    }
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    const double iterations = static_cast<double>(state.iterations());
    state.counters["xls_s"] = seconds(xlsTime) / iterations;
    state.counters["xml_s"] = seconds(xmlTime) / iterations;
    state.counters["text_s"] = seconds(baseTime) / iterations;
    state.counters["text_synced_s"] = seconds(syncedBaseTime) / iterations;
    state.counters["xls_ratio"] = seconds(xlsTime) / seconds(syncedBaseTime);
    state.counters["xml_ratio"] = seconds(xmlTime) / seconds(baseTime);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ExportsAgainstDelimitedText)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
