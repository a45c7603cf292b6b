// Describing the analysis conditions with a 2,000-row pressure table, as the data export does
// for every sample it hands over, against formatting the same numbers with snprintf "%.14g" in
// the same run. The "ratio" counter is the figure to watch (target: within 5).

#include "adsorptive/CPsatVsT.h"
#include "conditions/AnalysisCondDescriptors.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/PressureTableDescriptors.h"
#include "conditions/tests/PointReports.h"
#include "degas/DegasDescriptors.h"
#include "foundation/NMeta.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// CGasAdsAnalysisCond is built on a pointer to a CCoordSubset, so this supplies a small concrete
// one. It holds no data, which is why Reset has nothing to do.
class Root : public CCoordSubset {
public:
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
};

// Every number the description wrote, read back from its raw texts.
void CollectNumbers(const NMeta::STypeValue& node, std::vector<double>& numbers) {
    // The whole text has to be a number: strtod must consume at least one character and stop at
    // the terminator. "12.5" is collected, "12.5 x" and "abc" are not.
    if (!node.Raw.IsEmpty()) {
        const std::string text = node.Raw.ToUtf8();
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        if (end && *end == '\0' && end != text.c_str()) numbers.push_back(value);
    }
    for (const auto& child : node.Values) CollectNumbers(child, numbers);
    for (const auto& child : node.Objects) CollectNumbers(child, numbers);
}

// The descriptors are registered before the first Describe, and the table is filled before the
// timed loop, so neither counts in the ratio.
void BM_DescribeConditions(benchmark::State& state) {
    RegisterPressureTableDescriptors();
    NPsatVsT::RegisterDescriptors();
    RegisterDegasDescriptors();
    RegisterAnalysisCondDescriptors();
    Root root;
    CGasAdsAnalysisCond conditions(&root);
    conditions.m_pressureTable.RemoveAll();
    for (std::uint16_t i = 0; i < 2000; ++i) {
        // Row 1000, for example, holds 470.0, 0.5, 12.0, 15.0 and 400, with a dose increment of
        // 0.6. The varied fractions give the formatter digits to write.
        CPressureData row(100.0 + i * 0.37, i / 2000.0, 1.0 + i * 0.011, 2.0 + i * 0.013, static_cast<std::uint16_t>(i % 600));
        row.DoseIncrement.Set(0.5 + i * 1e-4);
        conditions.m_pressureTable.InsertRow(row, i);
    }
    // The numbers are gathered once from an untimed description, so the snprintf half formats the
    // values that the description itself wrote.
    std::vector<double> numbers;
    CollectNumbers(Describe(conditions), numbers);
    state.counters["numbers"] = double(numbers.size());

    using Clock = std::chrono::steady_clock;
    Clock::duration describeTime{}, formatTime{};
    char buffer[64];
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // The tree lives until the end of the loop body, after t2, so freeing it falls in neither
        // total.
        auto tree = Describe(conditions);
        benchmark::DoNotOptimize(tree);
        const auto t1 = Clock::now();
        for (double value : numbers) {
            benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.14g", value));
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        describeTime += t1 - t0;
        formatTime += t2 - t1;
    }
    state.counters["ratio"] = double(describeTime.count()) / double(formatTime.count());
    // Dividing a nanosecond total by iterations times 1e6 gives milliseconds per iteration:
    // 200,000,000 ns over 50 iterations is 4 ms.
    const double n = double(state.iterations()) * 1e6;
    state.counters["describe_ms"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(describeTime).count()) / n;
    state.counters["snprintf_ms"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(formatTime).count()) / n;
}
BENCHMARK(BM_DescribeConditions)->Unit(benchmark::kMillisecond);

} // namespace
