// The benchmarks' entry point: the program's heap policy first, so that what they time
// allocates and frees as it does in the program.
#include "platform/sys/HeapPolicy.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    sys::KeepFreedHeapMemory();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
