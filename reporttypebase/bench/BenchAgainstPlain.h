// The loop that times a computation against its plain counterpart in turn, within each
// iteration, so that both see the same load.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <type_traits>

// A timed call; what it answers is kept from the optimiser.
template <class Call>
void RunBenchCall(Call& call) {
    if constexpr (std::is_void_v<std::invoke_result_t<Call&>>)
        call();
    else
        benchmark::DoNotOptimize(call());
}

struct SBenchSplit {
    double reportSeconds = 0.0;
    double plainSeconds = 0.0;
};

// Both in turn within each iteration: the ratio of their times under the same load (counter
// "ratio"); the summed times for counters of the bench's own.
template <class Report, class Plain>
SBenchSplit TimeAgainstPlain(benchmark::State& state, Report report, Plain plain) {
    using Clock = std::chrono::steady_clock;
    SBenchSplit split;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        RunBenchCall(report);
        const auto t1 = Clock::now();
        RunBenchCall(plain);
        const auto t2 = Clock::now();
        split.reportSeconds += std::chrono::duration<double>(t1 - t0).count();
        split.plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = split.plainSeconds > 0.0 ? split.reportSeconds / split.plainSeconds : 0.0;
    return split;
}
