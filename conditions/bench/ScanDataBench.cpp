// The scan points of an analysis: 50,000 points read from a streamed section of a sample file,
// against reading and decoding the same bytes from a plain file in the same run. Reports and
// user scripts read every point of an analysis this way. The "ratio" counter is the figure to
// watch (target: within 3).

#include "conditions/CScanData.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CSeqFileSegment.h"
#include "datafiles/CSubsetFile.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/CodePage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint32_t kBenchPoints = 50000;

// A concrete CCoordSubset that can be opened on a file; the benchmark uses one to write the
// segment and another to read it.
class BenchSample : public CCoordSubset {
public:
    BenchSample(const CFileSpec& spec, std::int32_t mode) : CCoordSubset(spec, mode, 0) {}
    std::uint16_t GetSubsetId() const override { return 300; }
    void Reset() override {}
};

// Builds the segment's content: one lead byte, then kBenchPoints records of kScanPointBytes each.
// Point 2, for example, has pressure 102, time 2000 and points 2.
std::string ScanBenchBytes() {
    std::string bytes(1, '\x01');
    unsigned char point[kScanPointBytes];
    ScanPoint p;
    for (std::uint32_t i = 0; i < kBenchPoints; ++i) {
        p.press.Set(100.0 + i);
        p.time = 1000 * static_cast<std::int64_t>(i);
        p.points = static_cast<std::int32_t>(i);
        EncodeScanPoint(p, point);
        // The length is given explicitly because an encoded point may contain zero bytes, which
        // would otherwise end the text early.
        bytes.append(reinterpret_cast<const char*>(point), kScanPointBytes);
    }
    return bytes;
}

// Writes the same bytes to a sample file segment and to a plain file, then times reading and
// decoding each in turn within every iteration, so that a busy machine affects both.
void BM_ScanPointsFromSampleFile(benchmark::State& state) {
    ScopedMessageLog log;
    CFileManager* manager = CFileManager::CreateInstance(u"Dravelin");
    manager->SetApplicationItems({{0, u"Dravelin", 2}});
    const auto dir = std::filesystem::temp_directory_path() / ("dravelin-scan-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto container = dir / "scan.SMP", plain = dir / "scan.bin";
    const CFileSpec spec(CStr(sys::Utf8ToUtf16(container.string())));
    const std::string bytes = ScanBenchBytes();
    {
        // The inner block closes this file object, with its attributes written, before the writer
        // opens the same path.
        CSubsetFile f(spec, SFileKey{0, spec}, 2);
        f.SetAttribute(0, u"Dravelin");
        f.WriteAttributes();
    }
    std::uint16_t id = 0;
    {
        // w is declared after writer and so is destroyed first. Both are gone before the reading
        // sample opens the file; only the segment's id is carried out of the block.
        BenchSample writer(spec, 3);
        auto w = writer.GetSubsetFile()->OpenWriteSegment(&writer, 0);
        w->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        if (!w->IsUsable()) state.SkipWithError("the segment was not written");
        id = w->GetId();
    }
    {
        // Leaving the block closes the stream, so the bytes are flushed before the first timed
        // read.
        std::ofstream out(plain, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    using Clock = std::chrono::steady_clock;
    Clock::duration sectionTime{}, plainTime{};
    {
        // The sample and the scan object are made once, so their construction is not timed,
        // whereas the plain side opens its stream in every pass.
        BenchSample sample(spec, 3);
        CScanData scan(&sample);
        // Points the scan data at the segment written above; without the id it would not know
        // which one to read.
        scan.m_segmentId = id;
        for (auto _ : state) {
            auto t0 = Clock::now();
            // The points live until the end of the loop body, so freeing them is not timed. The
            // plain side's vector is freed before t2 and does count.
            const auto points = scan.ReadScanPoints();
            benchmark::DoNotOptimize(points.data());
            if (points.size() != kBenchPoints) state.SkipWithError("the segment did not read back");
            auto t1 = Clock::now();
            {
                std::ifstream in(plain, std::ios::binary);
                std::vector<ScanPoint> back;
                unsigned char lead = 0;
                unsigned char point[kScanPointBytes];
                // The lead byte is taken off first; otherwise every record would be decoded one
                // byte out of step. The loop below ends at the first read that cannot deliver a
                // full record.
                in.read(reinterpret_cast<char*>(&lead), 1);
                while (in.read(reinterpret_cast<char*>(point), kScanPointBytes)) DecodeScanPoint(point, back.emplace_back());
                benchmark::DoNotOptimize(back.data());
                if (back.size() != kBenchPoints) state.SkipWithError("the plain file did not read back");
            }
            auto t2 = Clock::now();
            sectionTime += t1 - t0;
            plainTime += t2 - t1;
        }
    }
    state.counters["ratio"] = double(sectionTime.count()) / double(plainTime.count());
    // Turns nanosecond totals into milliseconds per iteration.
    const double n = double(state.iterations()) * 1e6;
    state.counters["section_ms"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(sectionTime).count()) / n;
    state.counters["plain_ms"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(plainTime).count()) / n;
    // The sample, scan and file objects were confined to the blocks above, so none of them is left
    // when the manager goes.
    CFileManager::DeleteInstance();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ScanPointsFromSampleFile)->Unit(benchmark::kMillisecond);

} // namespace
