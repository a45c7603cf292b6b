// Saving and reopening a data file of 200 sections of mixed sizes, against writing and reading
// the same bytes as one plain file in the same run. The "ratio" counter is the figure to watch
// (target: within 3).

#include "datafiles/CSubsetFile.h"
#include "datafiles/tests/RawSection.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/CodePage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// Builds sections with ids 200 to 399. Every fifth one, starting with the first, is large, which
// makes 40 large and 160 small. The fixed seed repeats the same sizes from run to run with the
// same standard library.
std::vector<RawSection> MixedSections() {
    std::mt19937 rng(20261214);
    std::uniform_int_distribution<int> small(10, 400), large(2000, 40000);
    std::vector<RawSection> sections;
    for (std::uint16_t i = 0; i < 200; ++i) {
        const int size = i % 5 == 0 ? large(rng) : small(rng);
        sections.emplace_back(static_cast<std::uint16_t>(200 + i), std::string(static_cast<std::size_t>(size), char('a' + i % 26)));
    }
    return sections;
}

// Times the container and the plain file in turn within each iteration and sums the durations, so
// both sides meet similar machine conditions. The contents are compared once, after the loop, to
// keep that work off the clock.
void BM_SaveAndReopen(benchmark::State& state) {
    ScopedMessageLog log;
    const auto dir = std::filesystem::temp_directory_path() / ("dravelin-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto container = dir / "bench.SMP", plain = dir / "bench.bin";
    const CFileSpec spec(CStr(sys::Utf8ToUtf16(container.string())));
    auto sections = MixedSections();
    using Clock = std::chrono::steady_clock;
    Clock::duration containerTime{}, saveTime{}, plainTime{};
    std::size_t total = 0;
    for (const auto& s : sections) total += s.bytes.size();

    for (auto _ : state) {
        // Removed before the clock starts, so each save begins without a file and the deletion is
        // not counted.
        std::filesystem::remove(container);
        auto t0 = Clock::now();
        {
            // The inner block destroys the file object before tSaved is read, so the work of its
            // destructor counts as saving.
            CSubsetFile f(spec, SFileKey{0, spec}, 2);
            for (auto& s : sections) benchmark::DoNotOptimize(f.WriteSubset(s));
        }
        const auto tSaved = Clock::now();
        {
            CSubsetFile f(spec, SFileKey{0, spec}, 1);
            for (const auto& s : sections) {
                // Starts with the id alone; the bytes are to come from the file.
                RawSection back(s.id);
                benchmark::DoNotOptimize(f.ReadSection(back));
            }
        }
        auto t1 = Clock::now();
        // Each side writes a new file: truncating the last one would free its pages on the clock.
        std::filesystem::remove(plain);
        const auto t1b = Clock::now();
        {
            std::ofstream out(plain, std::ios::binary | std::ios::trunc);
            // The sections are written back to back without headers, so the reader below must take
            // them in the same order and with the same sizes.
            for (const auto& s : sections) out.write(s.bytes.data(), std::streamsize(s.bytes.size()));
        }
        {
            std::ifstream in(plain, std::ios::binary);
            for (const auto& s : sections) {
                std::string back(s.bytes.size(), '\0');
                in.read(back.data(), std::streamsize(back.size()));
                benchmark::DoNotOptimize(back);
            }
        }
        auto t2 = Clock::now();
        containerTime += t1 - t0;
        saveTime += tSaved - t0;
        // Counts from t1b rather than t1, which leaves out the removal of the old plain file.
        plainTime += t2 - t1b;
    }
    // Both sides must have moved the same bytes: each reads back exactly what was written.
    {
        // Checks the files left by the last iteration, which is why neither may be removed at the
        // end of the loop body.
        CSubsetFile f(spec, SFileKey{0, spec}, 1);
        std::ifstream in(plain, std::ios::binary);
        for (const auto& s : sections) {
            RawSection back(s.id);
            std::string fromPlain(s.bytes.size(), '\0');
            in.read(fromPlain.data(), std::streamsize(fromPlain.size()));
            // Testing the stream as well catches a plain file that ends too early.
            if (!f.ReadSection(back) || back.bytes != s.bytes || !in || fromPlain != s.bytes) {
                state.SkipWithError("a section did not come back as written");
                break;
            }
        }
        // The loop above reads only the expected sizes and would not notice extra bytes at the
        // end.
        if (in.peek() != std::char_traits<char>::eof()) state.SkipWithError("the plain file holds more than the sections");
    }
    // The size has to be read before the directory is removed below.
    state.counters["file_bytes"] = double(std::filesystem::file_size(container));
    state.counters["section_bytes"] = double(total);
    // A ratio of the summed times, not a mean of the ratios of single iterations.
    state.counters["ratio"] = double(containerTime.count()) / double(plainTime.count());
    // Divides by the iterations and turns nanoseconds into milliseconds at once: 50,000,000 ns
    // over 10 iterations gives 5 ms.
    const double n = double(state.iterations()) * 1e6;
    state.counters["container_ms"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(containerTime).count()) / n;
    state.counters["save_ms"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(saveTime).count()) / n;
    state.counters["plain_ms"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(plainTime).count()) / n;
    // Doubled because each iteration both writes and reads the section bytes.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(total) * 2);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveAndReopen)->Unit(benchmark::kMillisecond);

} // namespace
