// NNLS on problems the size of the program's fits. tools/nnls_benchmark.py runs this and times
// scipy.optimize.nnls on the same problems in the same run, and reports the ratios.
#include "foundation/CNumNNLS.h"

#include "foundation/tests/NnlsProblems.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// The settings of the pore-size (kernel) fits.
void BM_NnlsKernel(benchmark::State& state)
{
    CNumMatrix a;
    CNumVector<double> b;
    nnlsproblems::MakeKernelProblem(static_cast<std::uint32_t>(state.range(0)),
                                    static_cast<std::uint32_t>(state.range(1)), a, b);
    double largest = 0.0;
    for (double v : b) largest = std::max(largest, v);
    std::int32_t result = 0;
    for (auto _ : state) {
        CNumNNLS nnls(a, b);
        nnls.Tolerance = 1e-7;
        nnls.StartMode = 1;
        nnls.SelectThreshold = 1e-5 * largest;
        nnls.MaxIterations = 100;
        nnls.Run();
        benchmark::DoNotOptimize(nnls.GetSolution().data());
        result = nnls.GetResult();
    }
    state.counters["result"] = result;
}
BENCHMARK(BM_NnlsKernel)->Args({200, 100})->Args({400, 300})->Unit(benchmark::kMillisecond);

// Default settings on a dense random problem: many variables enter one by one.
void BM_NnlsRandom(benchmark::State& state)
{
    CNumMatrix a;
    CNumVector<double> b;
    nnlsproblems::MakeRandomProblem(static_cast<std::uint32_t>(state.range(0)),
                                    static_cast<std::uint32_t>(state.range(1)), 11, a, b);
    std::int32_t result = 0;
    for (auto _ : state) {
        CNumNNLS nnls(a, b);
        nnls.MaxIterations = 10 * static_cast<std::uint32_t>(state.range(1));
        nnls.Run();
        benchmark::DoNotOptimize(nnls.GetSolution().data());
        result = nnls.GetResult();
    }
    state.counters["result"] = result;
}
BENCHMARK(BM_NnlsRandom)->Args({200, 100})->Args({400, 300})->Unit(benchmark::kMillisecond);

} // namespace
