// Every part of a pore-size report (pore and isotherm tables, eight result graphs overlaying
// every data set, two fit graphs) over 26 finished calculations of 200 widths, against copying
// the same vectors into as many table and curve columns, in the same run. Target: within 3x.
#include "report/model/CColumnTable.h"
#include "report/model/CBaseReportList.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CTableColumnInfo.h"
#include "reporttypes/dft/models/DFTModelFileWriter.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "reporttypes/dft/report/CDFTResultGraph.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/bench/IsothermBenchSample.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace {

constexpr std::uint32_t kReportWidths = 200;
constexpr std::uint32_t kReportPressures = 400;
constexpr std::size_t kReportDataSets = 26;

// Holds one model file and 26 finished calculations made from it. All solving happens in the
// constructor, and both benchmarks fetch the object before their loops, so neither time includes a
// solve.
struct BenchReport {
    std::filesystem::path path;
    DFTCalcList calcs;
    BenchReportOptions owner;
    // Takes the address of owner, which therefore has to be declared first.
    CDFTPoreSizeReportType kind{&owner};
    // The constructor appends nothing here. It is passed to AddToReport beside calcs, which holds
    // the 26 results.
    GADList list;

    BenchReport() {
        path = std::filesystem::temp_directory_path() / ("dravelin-dftreport-bench-" + std::to_string(::getpid()) + ".dft");
        CDFTModelSpecBase header;
        header.Set(eDFTPoreSize, eDFTTypeDFT, eDFTSlit, 77.35, u"N2", u"Bench report model");
        CNumVector<double> pressures(kReportPressures), widths(kReportWidths);
        CNumMatrix kernel(kReportPressures, kReportWidths);
        for (std::uint32_t j = 0; j < kReportWidths; ++j) widths[j] = 3.5 * std::pow(1000.0 / 3.5, j / (kReportWidths - 1.0));
        for (std::uint32_t i = 0; i < kReportPressures; ++i) pressures[i] = 1e-6 * std::pow(0.99 / 1e-6, i / (kReportPressures - 1.0));
        for (std::uint32_t i = 0; i < kReportPressures; ++i)
            for (std::uint32_t j = 0; j < kReportWidths; ++j) {
                // Each width fills around its own pressure, exp(-20 / width), so the columns
                // differ in shape and a distribution can be told from the amounts.
                const double pc = std::exp(-20.0 / widths[j]);
                kernel(i, j) = (0.05 + 0.95 / (1.0 + std::exp(-(std::log(pressures[i]) - std::log(pc)) / 0.1))) * 1e-4 * widths[j];
            }
        const CStr file = CStr::FromUtf8(path.string());
        if (!WriteDFTModelFile(file, 2, header, -1.0, pressures, widths, kernel)) std::abort();
        for (std::size_t s = 0; s < kReportDataSets; ++s) {
            CDFTCalcInput input;
            // Moves the peak by 3 for each data set, from 20 for the first to 95 for the last, so
            // the overlaid curves are not copies of one another.
            const double centre = 20.0 + 3.0 * static_cast<double>(s);
            for (std::uint32_t i = 0; i < kReportPressures; ++i) {
                double q = 0.0;
                for (std::uint32_t j = 0; j < kReportWidths; ++j) {
                    const double z = (std::log10(widths[j]) - std::log10(centre)) / 0.2;
                    // Kernel times distribution, summed over the widths. The amounts come from the
                    // same kernel the calculation will fit, at the kernel's own pressures, so a
                    // non-negative solution exists.
                    q += kernel(i, j) * 30.0 * std::exp(-0.5 * z * z);
                }
                input.m_pressures1.push_back(pressures[i]);
                input.m_amounts1.push_back(q);
            }
            // The whole header is assigned first, then the file name and the flag. The shared
            // header has neither set, so the opposite order would wipe both and the calculation
            // would end in eCalcNoModel.
            input.m_model1 = header;
            input.m_model1.m_modelFile = file;
            input.m_model1.m_headerRead = true;
            // Gas and temperature repeat the header's values, which CDFTCalc compares before it
            // solves.
            input.m_gas1 = u"N2";
            input.m_temperature1 = 77.35;
            // A value other than 0 adds the smoothing rows to the system, and the flag below asks
            // for their logarithmic weights.
            input.m_regParam = 0.01;
            input.m_logSmoothingFlag = true;
            calcs.push_back(MakeDFTCalc(input));
            // A refused calculation leaves its distribution vectors empty, which would make both
            // the report and the copying look cheap.
            if (!calcs.back()->IsOk()) std::abort();
        }
    }
    ~BenchReport() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

const BenchReport& Report() {
    static BenchReport report;
    return report;
}

// Adds every pore-size sub-report to a fresh page, the way a whole report is put together. The
// object behind Report() is not itself const, so casting const away to reach the sub-report list
// is well defined.
void BM_DFTReportAllParts(benchmark::State& state) {
    auto& report = const_cast<BenchReport&>(Report());
    CBaseReportList& entries = report.kind.GetSubReports();
    for (auto _ : state) {
        // A new page for each iteration, so items do not pile up from one to the next.
        CReportPageData page(u"bench");
        CReportDataItemBase* last = nullptr;
        // Each part receives the item the part before it returned, starting with null, so the
        // order of the entries matters. Entries that are not a CDFTSubReport are skipped and leave
        // last as it was.
        for (std::uint16_t i = 0; i < entries.GetCount(); ++i)
            if (auto* sub = dynamic_cast<CDFTSubReport*>(entries.GetAt(i)))
                last = sub->AddToReport(report.kind, report.list, report.calcs, page, 0, last);
        benchmark::DoNotOptimize(page.GetItemCount());
    }
}
BENCHMARK(BM_DFTReportAllParts)->Unit(benchmark::kMillisecond);

// The same numbers moved without formats, units or styles: the pore and isotherm tables'
// columns of the first calculation, and eight graphs of 26 curves plus the two fit graphs.
void BM_CopyVectorsIntoColumns(benchmark::State& state) {
    const BenchReport& report = Report();
    for (auto _ : state) {
        CReportPageData page(u"bench");
        const CDFTCalc& first = *report.calcs.front();
        // One vector for each of the five columns of the pore table, in the order the columns are
        // filled below.
        CNumVector<double> values[5];
        first.GetWidths(values[0]);
        first.GetCumulativeVolume(values[1]);
        first.GetIncrementalVolume(values[2]);
        first.GetCumulativeArea(values[3]);
        first.GetIncrementalArea(values[4]);
        CColumnTable pores(&page, CTableCellText(), 5, 75, 775);
        for (std::uint16_t c = 0; c < 5; ++c) pores.GetColumn(c)->data->AddValues(values[c].begin(), values[c].GetCount());
        // Pointers to the calculation's own vectors, valid because the report object is static.
        const CNumVector<double>* fit[3] = {&first.GetFitPressures(), &first.GetFitMeasured(), &first.GetFitCalculated()};
        // Five columns are filled from three vectors: c % 3 runs 0, 1, 2, 0, 1, so pressures and
        // measured amounts are copied twice and calculated amounts once.
        CColumnTable isotherm(&page, CTableCellText(), 5, 75, 775);
        for (std::uint16_t c = 0; c < 5; ++c)
            isotherm.GetColumn(c)->data->AddValues(fit[c % 3]->begin(), fit[c % 3]->GetCount());
        // Eight graphs of 26 curves make 208 curves. All of them plot cumulative volume over
        // width; what counts here is how many values are moved, not which quantity they show.
        for (int g = 0; g < 8; ++g) {
            CReportGraphData* graph = page.AddGraphItem(nullptr, 75, 775);
            for (const auto& calc : report.calcs) {
                // Fetched anew for every curve of every graph, so the copying out of the
                // calculation is repeated 208 times as well.
                CNumVector<double> x, y;
                calc->GetWidths(x);
                calc->GetCumulativeVolume(y);
                CReportGraphCurve* curve = graph->AddCurve(u"c", 1, 2, 0);
                curve->SetPoints(std::vector<double>(x.begin(), x.end()), std::vector<double>(y.begin(), y.end()));
            }
        }
        // Each fit graph has two curves over the fitted pressures: fit[1] holds the measured
        // amounts and fit[2] the calculated ones.
        for (int g = 0; g < 2; ++g) {
            CReportGraphData* graph = page.AddGraphItem(nullptr, 75, 775);
            for (int c = 0; c < 2; ++c) {
                CReportGraphCurve* curve = graph->AddCurve(u"c", 1, 2, 0);
                curve->SetPoints(std::vector<double>(fit[0]->begin(), fit[0]->end()),
                                 std::vector<double>(fit[1 + c]->begin(), fit[1 + c]->end()));
            }
        }
        benchmark::DoNotOptimize(page.GetItemCount());
    }
}
// No ratio is computed here. The target is checked by dividing the time of BM_DFTReportAllParts by
// this one.
BENCHMARK(BM_CopyVectorsIntoColumns)->Unit(benchmark::kMillisecond);

} // namespace
