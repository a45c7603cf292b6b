// Importing a 10,000-point "*.ALS" file into the alpha-s kind and refilling the grid's model
// (both cells of every row formatted as the grid shows them) against a plain std::from_chars
// pass over the same bytes, in the same run. Target: within 3 times.
#include "foundation/AnalysisQuantityTypes.h"
#include "reporttypes/surface/alphas/CAlphaSReportType.h"
#include "reporttypes/surface/alphas/ReferenceCurveFile.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string& ReferenceCurveBenchBytes() {
    static const std::string bytes = [] {
        std::ostringstream text;
        text << "Area=12.5\r\n";
        for (int i = 1; i <= 10000; ++i) text << i * 0.9999e-4 << '\t' << i * 0.0009 << "\r\n";
        return text.str();
    }();
    return bytes;
}

void BM_ReferenceCurveImportAndGridModel(benchmark::State& state) {
    CAlphaSReportType kind(static_cast<CCoordSubset*>(nullptr));
    std::vector<CStr> cells;
    for (auto _ : state) {
        std::istringstream in(ReferenceCurveBenchBytes());
        const SReferenceCurveRead read = ReadReferenceCurveFile(in, kind.m_ReferenceCurve);
        kind.m_ReferenceArea = DSurfaceArea0(read.area);
        cells.clear();
        for (const CVHPoint& p : kind.m_ReferenceCurve) {
            cells.push_back(DPressureAlphaS(p.X()).Format());
            cells.push_back(DAlphaS(p.Y()).Format());
        }
        benchmark::DoNotOptimize(cells.data());
    }
    state.SetItemsProcessed(state.iterations() * kind.m_ReferenceCurve.GetCount());
}
BENCHMARK(BM_ReferenceCurveImportAndGridModel);

// The floor: every number of the same bytes parsed once, nothing kept but a sum.
void BM_ReferenceCurvePlainFromChars(benchmark::State& state) {
    const std::string& bytes = ReferenceCurveBenchBytes();
    for (auto _ : state) {
        double sum = 0.0;
        const char* p = bytes.data() + bytes.find('\n') + 1;
        const char* end = bytes.data() + bytes.size();
        while (p < end) {
            double v = 0.0;
            const auto r = std::from_chars(p, end, v);
            if (r.ec == std::errc()) {
                sum += v;
                p = r.ptr;
            } else {
                ++p;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ReferenceCurvePlainFromChars);

} // namespace
