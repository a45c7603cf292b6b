// The collected data of 5,000 points and a 5,000 x 5 intensity matrix described through the
// member tables, against writing the same numbers with snprintf("%.14g"), in turn within each
// iteration of the same run. Target: within 5 times the plain writing.
#include "adsorptive/AdsorptiveDescriptors.h"
#include "adsorptive/CCompressibilityDataContainer.h"
#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/CMassSpecList.h"
#include "adsorptive/CPsatVsT.h"
#include "conditions/CGasCollPressTable.h"
#include "conditions/CollFreespaceDescriptors.h"
#include "conditions/GasCollDescriptors.h"
#include "conditions/PressureTableDescriptors.h"
#include "editor/grid/CVHPoint.h"
#include "foundation/NMeta.h"
#include "sample/SampleTubeDescriptors.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CollectedDataDescriptors.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// Times Describe on a filled collected data object against printing its numbers one by one with
// snprintf. DescBenchData registers the descriptors and fills the point table, matrix and masses
// once, and its WritePlain walks those same tables. One static instance serves all three
// benchmarks: two time one side each, and the last runs both back to back and reports the ratio of
// their times.
constexpr std::uint16_t kDescBenchPoints = 5000;
constexpr std::uint32_t kDescBenchColumns = 5;

// A bare parent for the collected data, with nothing to reset.
class DescBenchRoot : public CCoordSubset {
public:
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
};

struct DescBenchData {
    DescBenchData() : data(&root) {
        // Describe works through the registered member tables, so registration belongs here, ahead
        // of any description. The single static instance also means that it runs once.
        RegisterVHPointDescriptor();
        NPsatVsT::RegisterDescriptors();
        RegisterMassSpecDescriptors();
        RegisterAdsorptiveDataMembers();
        RegisterAdsorptiveSubsetMembers();
        RegisterGasAdsAdsorptiveDataMembers();
        RegisterCompressibilityDescriptors();
        RegisterSampleTubeDescriptors();
        RegisterPressureTableDescriptors();
        RegisterCollFreespaceDescriptors();
        RegisterGasCollDescriptors();
        RegisterCollectedDataDescriptors();
        CPressureTable& rows = data.GetPortData().GetPoints();
        rows.ReserveRows(kDescBenchPoints);
        for (std::uint16_t i = 0; i < kDescBenchPoints; ++i) {
            // The added seventh gives the pressures long decimal expansions: the first prints as
            // 0.29285714285714, where a plain 0.15 would need far fewer digits and make the
            // writing look cheaper.
            const double p = 0.15 * (i + 1) + 1.0 / 7.0;
            rows.AppendRow(p, p / 760.0, 3.0 + i * 0.011, 2.0 + i * 0.013, static_cast<std::uint16_t>(i / 3));
        }
        CNumVector<double> masses(kDescBenchColumns);
        CNumMatrix intensities(kDescBenchPoints, kDescBenchColumns);
        for (std::uint32_t c = 0; c < kDescBenchColumns; ++c) masses[c] = 14.0 + 6.0 * c;
        // The values run from about 4.3e-10 in the first cell to 5e-6 in the last, so the matrix
        // exercises very small numbers as well.
        for (std::uint32_t r = 0; r < kDescBenchPoints; ++r)
            for (std::uint32_t c = 0; c < kDescBenchColumns; ++c) intensities(r, c) = 1e-9 * (r + 1) * (c + 3) / 7.0;
        data.SetMassSpecData(masses, intensities);
    }
    // The same numbers the tables write: every point's value columns and minutes, the matrix,
    // the masses.
    std::size_t WritePlain() const {
        // Adds up the lengths that snprintf returns, which gives the caller one result that
        // depends on every write.
        std::size_t total = 0;
        // Large enough for any double in this format: sign, 14 digits, point, exponent and comma
        // come to at most 22 characters.
        char buffer[32];
        const CPressureTable& rows = data.GetPortData().GetPoints();
        for (std::uint16_t i = 0; i < rows.GetRowCount(); ++i) {
            const CPressureData& row = rows.GetRow(i);
            // Writes all eleven value columns of a point, although AppendRow was given only four
            // values and the minutes.
            for (int k = 0; k < 11; ++k) total += std::snprintf(buffer, sizeof buffer, "%.14g", row.GetPointValue(k));
            // The format expects a double, and an integer passed through the variable arguments
            // would not be converted, hence the cast.
            total += std::snprintf(buffer, sizeof buffer, "%.14g", double(row.ElapsedMinutes));
        }
        const CNumMatrix& m = data.GetIntensityMatrix();
        for (std::uint32_t r = 0; r < m.GetRowCount(); ++r)
            for (std::uint32_t c = 0; c < m.GetColumnCount(); ++c) total += std::snprintf(buffer, sizeof buffer, "%.14g,", m(r, c));
        for (std::uint32_t c = 0; c < data.GetMassList().GetCount(); ++c)
            total += std::snprintf(buffer, sizeof buffer, "%.14g,", data.GetMassList()[c]);
        return total;
    }
    DescBenchRoot root;
    CGasAdsCollectedData data;
};

DescBenchData& DescBench() {
    static DescBenchData d;
    return d;
}

void BM_DescribeCollectedData(benchmark::State& state) {
    // Fetched before the loop, so that building the tables and registering the descriptors stay
    // out of the measured time.
    DescBenchData& d = DescBench();
    for (auto _ : state) benchmark::DoNotOptimize(Describe(d.data));
}
// Each warms up first: the first descriptions fill the registry's and the allocator's caches,
// which a short measured run would otherwise count.
BENCHMARK(BM_DescribeCollectedData)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

void BM_PlainSnprintf(benchmark::State& state) {
    DescBenchData& d = DescBench();
    for (auto _ : state) benchmark::DoNotOptimize(d.WritePlain());
}
BENCHMARK(BM_PlainSnprintf)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

// Both in turn within each iteration: the ratio of their times under the same load.
void BM_DescribeAgainstPlain(benchmark::State& state) {
    // Here too the data are built ahead of the timing, so the first iteration doesn't carry their
    // cost.
    DescBenchData& d = DescBench();
    double described = 0.0, plain = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(Describe(d.data));
        // Ends the first span and starts the second, so nothing falls between the two.
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(d.WritePlain());
        const auto t2 = std::chrono::steady_clock::now();
        described += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t2 - t1).count();
    }
    // Divides the summed times instead of averaging the ratios of single iterations: 0.9 s against
    // 0.3 s gives 3. With no measured plain time the counter is 0, which avoids a division by
    // zero.
    state.counters["ratio"] = plain > 0.0 ? described / plain : 0.0;
}
BENCHMARK(BM_DescribeAgainstPlain)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5);

} // namespace
