// Importing the largest gas property file the reader's limits allow (200 temperatures, 700
// pressure rows, as an export writes them), against only parsing its numbers with
// std::from_chars from memory in the same run. The adsorptive editor waits on the import.
#include "adsorptive/CGasCompressibilityTable.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr std::uint32_t kTemperatures = 200;
constexpr std::uint32_t kRows = 700;

// Removed when the program ends.
struct ScratchFile {
    std::filesystem::path path;
    ~ScratchFile()
    {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

const std::filesystem::path& LargestFile()
{
    static const ScratchFile file{[] {
        CGasCompressibilityTable t;
        t.pressures.Resize(kRows + 1);
        t.temperatures.Resize(kTemperatures);
        for (std::uint32_t j = 0; j < kTemperatures; ++j) t.temperatures[j] = 60.0 + 1.2345678901 * j;
        for (std::uint32_t i = 0; i <= kRows; ++i) t.pressures[i] = i * 11.111111111111;
        t.z.Resize(kRows + 1, kTemperatures);
        for (std::uint32_t i = 0; i <= kRows; ++i)
            for (std::uint32_t j = 0; j < kTemperatures; ++j)
                t.z(i, j) = 1.0 - t.pressures[i] * 2.3456789e-5 * 150.0 / t.temperatures[j];
        t.Reset();
        for (auto& column : t.columns)
            for (std::uint32_t j = 0; j < kTemperatures; ++j) column[j] = 760.0 + 3.14159 * j;
        const auto file = std::filesystem::temp_directory_path() / ("dravelin-bench-" + std::to_string(::getpid()) + ".fpi");
        if (t.WriteTextFile(CFileSpec(CStr::FromUtf8(file.string()))) != 0) std::abort();
        return file;
    }()};
    return file.path;
}

// Into the table that the adsorptive record holds, as the editor imports: the table's arrays
// keep their storage from one import to the next.
void BM_ImportLargestFile(benchmark::State& state)
{
    const CFileSpec spec(CStr::FromUtf8(LargestFile().string()));
    CGasCompressibilityTable t;
    int status = -1;
    for (auto _ : state) {
        status = t.ReadTextFile(spec);
        benchmark::DoNotOptimize(t.z(kRows, kTemperatures - 1));
    }
    state.counters["status"] = status;
}
BENCHMARK(BM_ImportLargestFile)->Unit(benchmark::kMillisecond);

// Into a new table each time: allocating and freeing the grid included.
void BM_ImportLargestFileFreshTable(benchmark::State& state)
{
    const CFileSpec spec(CStr::FromUtf8(LargestFile().string()));
    int status = -1;
    for (auto _ : state) {
        CGasCompressibilityTable t;
        status = t.ReadTextFile(spec);
        benchmark::DoNotOptimize(t.z(kRows, kTemperatures - 1));
    }
    state.counters["status"] = status;
}
BENCHMARK(BM_ImportLargestFileFreshTable)->Unit(benchmark::kMillisecond);

// The baseline: every number of the file parsed from memory, nothing else.
void BM_FromCharsBaseline(benchmark::State& state)
{
    std::ifstream in(LargestFile(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t numbers = 0;
    for (auto _ : state) {
        double sum = 0;
        numbers = 0;
        const char* p = text.data();
        const char* end = p + text.size();
        while (p < end) {
            while (p < end && (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')) ++p;
            double v = 0;
            const auto result = std::from_chars(p, end, v);
            if (result.ec == std::errc()) {
                sum += v;
                ++numbers;
                p = result.ptr;
            }
            while (p < end && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') ++p;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["numbers"] = static_cast<double>(numbers);
}
BENCHMARK(BM_FromCharsBaseline)->Unit(benchmark::kMillisecond);

} // namespace
