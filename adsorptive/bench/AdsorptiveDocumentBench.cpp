// Opening an adsorptive document ("*.ADP") whose compressibility grid is as large as gas
// property files allow (700 pressure rows, 200 temperatures), read-only as the library scan
// opens every document, against only reading the file's bytes into memory in the same run.
#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "datafiles/CFileManager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr std::uint32_t kTemperatures = 200;
constexpr std::uint32_t kRows = 700;

// The file manager for the whole run, and a document removed when the program ends.
struct ScratchDocument {
    std::filesystem::path folder;
    std::filesystem::path path;
    ~ScratchDocument()
    {
        CFileManager::DeleteInstance();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

CFileSpec SpecOf(const std::filesystem::path& p) { return CFileSpec(CStr::FromUtf8(p.string())); }

const std::filesystem::path& LargeDocument()
{
    static const ScratchDocument document{[] {
        // As start-up leaves it: the application name of the document type is known.
        CFileManager::CreateInstance(u"Dravelin")->RegisterApplicationName(320, u"Dravelin");
        const auto folder = std::filesystem::temp_directory_path() / ("dravelin-adp-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const auto path = folder / "LARGE.ADP";
        CGasAdsAdsorptiveData doc(SpecOf(path), VHI_EXCLUSIVE, 320, u"N2");
        CGasCompressibilityTable& t = doc.GetCompressibilityTable();
        t.pressures.Resize(kRows);
        t.temperatures.Resize(kTemperatures);
        for (std::uint32_t j = 0; j < kTemperatures; ++j) t.temperatures[j] = 60.0 + 1.2345678901 * j;
        for (std::uint32_t i = 0; i < kRows; ++i) t.pressures[i] = (i + 1) * 11.111111111111;
        t.z.Resize(kRows, kTemperatures);
        for (std::uint32_t i = 0; i < kRows; ++i)
            for (std::uint32_t j = 0; j < kTemperatures; ++j)
                t.z(i, j) = 1.0 - t.pressures[i] * 2.3456789e-5 * 150.0 / t.temperatures[j];
        t.Reset();
        doc.SetName(u"Large nitrogen");
        if (doc.SaveAs(CFileSpec()) != 1) std::abort();
        return ScratchDocument{folder, path};
    }()};
    return document.path;
}

void BM_OpenLargeDocument(benchmark::State& state)
{
    const CFileSpec spec = SpecOf(LargeDocument());
    std::uint32_t rows = 0;
    for (auto _ : state) {
        CGasAdsAdsorptiveData doc(spec, VHI_READ_ONLY, 320, u"N2");
        rows = doc.GetCompressibilityTable().z.GetRowCount();
        benchmark::DoNotOptimize(doc.GetCompressibilityTable().z(kRows - 1, kTemperatures - 1));
    }
    if (rows != kRows) state.SkipWithError("the document did not load");
}
BENCHMARK(BM_OpenLargeDocument)->Unit(benchmark::kMillisecond);

// One read of the whole file into a buffer of its size; the bytes read.
std::size_t ReadBytesPlainly(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
    return static_cast<std::size_t>(in.gcount());
}

void BM_ReadDocumentBytes(benchmark::State& state)
{
    const auto& path = LargeDocument();
    std::size_t size = 0;
    for (auto _ : state) size = ReadBytesPlainly(path);
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ReadDocumentBytes)->Unit(benchmark::kMillisecond);

// Both in turn in each iteration, so that the machine's load weighs on both alike: "ratio" is
// the figure to watch (target: within 3).
void BM_OpenAgainstPlainRead(benchmark::State& state)
{
    const auto& path = LargeDocument();
    const CFileSpec spec = SpecOf(path);
    using Clock = std::chrono::steady_clock;
    Clock::duration openTime{}, plainTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        {
            CGasAdsAdsorptiveData doc(spec, VHI_READ_ONLY, 320, u"N2");
            benchmark::DoNotOptimize(doc.GetCompressibilityTable().z(kRows - 1, kTemperatures - 1));
        }
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(ReadBytesPlainly(path));
        const auto t2 = Clock::now();
        openTime += t1 - t0;
        plainTime += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations()) * 1e6;
    state.counters["ratio"] = static_cast<double>(openTime.count()) / static_cast<double>(plainTime.count());
    state.counters["open_ms"] = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(openTime).count()) / n;
    state.counters["plain_ms"] = static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(plainTime).count()) / n;
}
BENCHMARK(BM_OpenAgainstPlainRead)->Unit(benchmark::kMillisecond);

} // namespace
