// A sample whose log holds 50,000 entries, saved and reopened through its data file, against
// the same section bytes written and read as one plain file in the same run. The "ratio"
// counter is the figure to watch (target: within 3).

#include "datafiles/CFileManager.h"
#include "datafiles/CSampleLog.h"
#include "datafiles/CSubsetFile.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/CodePage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

class BenchSample : public CCoordSubset {
public:
    BenchSample(const CFileSpec& spec, std::int32_t mode) : CCoordSubset(spec, mode, 0) {}
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
};

void BM_SampleLogSaveAndReopen(benchmark::State& state) {
    ScopedMessageLog log;
    CFileManager* manager = CFileManager::CreateInstance(u"Dravelin");
    manager->SetApplicationItems({{0, u"Dravelin", 2}});
    const auto dir = std::filesystem::temp_directory_path() / ("dravelin-logbench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto container = dir / "log.SMP", plain = dir / "log.bin";
    const CFileSpec spec(CStr(sys::Utf8ToUtf16(container.string())));
    // A new sample file each time: reopened, the last run's file would hand its log to the next
    // sample, which would then save that log's entries as well as its own.
    auto makeSampleFile = [&] {
        std::filesystem::remove(container);
        CSubsetFile f(spec, SFileKey{0, spec}, 2);
        f.SetAttribute(0, u"Dravelin");
        benchmark::DoNotOptimize(f.WriteAttributes());
    };
    std::string sectionBytes;
    using Clock = std::chrono::steady_clock;
    Clock::duration sampleTime{}, plainTime{};
    // The thread's own time besides: on a busy machine the wall clock also counts the time the
    // thread waited for a processor.
    auto cpuNow = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    };
    double sampleCpu = 0, plainCpu = 0;

    for (auto _ : state) {
        // The file and the entries are made before the clock starts: only the save and the
        // reopen count.
        makeSampleFile();
        auto sample = std::make_unique<BenchSample>(spec, VHI_EXCLUSIVE);
        sample->Reload();
        auto entries = std::make_unique<CSampleLog>(sample.get());
        CTimeStamp now;
        for (int i = 0; i < 50000; ++i)
            entries->AddEntry(now, CStr::FromUtf8("Step " + std::to_string(i) + ": degassed at 300 C for 60 min"));
        if (entries->GetEntryCount() != 50000) {
            state.SkipWithError("the new sample's log was not empty");
            break;
        }
        if (sectionBytes.empty()) {
            std::ostringstream out;
            entries->WriteToStream(out);
            sectionBytes = out.str();
        }
        const double c0 = cpuNow();
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(entries->SaveToFile(sample->GetSubsetFile()));
        entries.reset();
        sample.reset();
        {
            BenchSample reopened(spec, VHI_EXCLUSIVE);
            reopened.Reload();
            CSampleLog back(&reopened);
            if (back.GetEntryCount() != 50000) state.SkipWithError("the log did not come back whole");
        }
        auto t1 = Clock::now();
        const double c1 = cpuNow();
        {
            std::ofstream out(plain, std::ios::binary | std::ios::trunc);
            out.write(sectionBytes.data(), std::streamsize(sectionBytes.size()));
        }
        {
            std::ifstream in(plain, std::ios::binary);
            std::string back(sectionBytes.size(), '\0');
            in.read(back.data(), std::streamsize(back.size()));
            benchmark::DoNotOptimize(back);
        }
        auto t2 = Clock::now();
        const double c2 = cpuNow();
        sampleTime += t1 - t0;
        plainTime += t2 - t1;
        sampleCpu += c1 - c0;
        plainCpu += c2 - c1;
    }
    state.counters["ratio"] = double(sampleTime.count()) / double(plainTime.count());
    const double n = double(state.iterations()) * 1e6;
    state.counters["sample_ms"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(sampleTime).count()) / n;
    state.counters["plain_ms"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(plainTime).count()) / n;
    state.counters["section_bytes"] = double(sectionBytes.size());
    state.counters["cpu_ratio"] = sampleCpu / plainCpu;
    state.counters["sample_cpu_ms"] = sampleCpu / double(state.iterations());
    state.counters["plain_cpu_ms"] = plainCpu / double(state.iterations());
    CFileManager::DeleteInstance();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SampleLogSaveAndReopen)->Unit(benchmark::kMillisecond);

} // namespace
