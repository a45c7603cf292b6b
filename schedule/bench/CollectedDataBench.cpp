// 200,000 points of ten values in one recording table: taken from the unit's records
// (AddDataRecord), saved in the schedule's blocks, reopened by a new document and read back
// with ExportColumns; against the same points written to and read from one plain binary file,
// in the same run. Target: within 3x.
#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/LogDispatch.h"
#include "schedule/document/CScrSample.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint16_t kBenchValues = 10;
constexpr std::uint16_t kBenchPerRecord = 100;
constexpr int kBenchRecords = 2000;  // 200,000 points
constexpr std::uint16_t kBenchTable = 3;

std::string BenchRecord(std::uint16_t sequence) {
    std::string r;
    auto u16 = [&r](std::uint16_t v) {
        r.push_back(char(v & 0xFF));
        r.push_back(char(v >> 8));
    };
    for (std::uint16_t v : {kBenchTable, kBenchValues, std::uint16_t(1), sequence, kBenchPerRecord, std::uint16_t(0)}) u16(v);
    for (std::uint16_t p = 0; p < kBenchPerRecord; ++p) {
        const std::uint32_t t = (std::uint32_t(sequence) * kBenchPerRecord + p) * 1000u;
        r.append(reinterpret_cast<const char*>(&t), 4);
        for (std::uint16_t k = 0; k < kBenchValues; ++k) {
            const float v = float(p) + 0.25f * float(k);
            r.append(reinterpret_cast<const char*>(&v), 4);
        }
    }
    return r;
}

struct BenchSandbox {
    std::filesystem::path dir;
    std::vector<std::string> records;
    BenchSandbox() {
        dir = std::filesystem::temp_directory_path() / ("schedule_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        CFileManager::CreateInstance(u"Dravelin")->SetApplicationItems({{0, u"Dravelin", 2}});
        RegisterAllSubsetOptions();
        for (int s = 0; s < kBenchRecords; ++s) records.push_back(BenchRecord(static_cast<std::uint16_t>(s)));
    }
    ~BenchSandbox() {
        CFileManager::DeleteInstance();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

BenchSandbox& Sandbox() {
    static BenchSandbox sandbox;
    return sandbox;
}

void BM_ScheduleBlocks(benchmark::State& state) {
    BenchSandbox& box = Sandbox();
    const CFileSpec file(CStr((box.dir / "bench.KRX-412").u16string()));
    std::size_t read = 0;
    for (auto _ : state) {
        std::filesystem::remove(box.dir / "bench.KRX-412");
        {
            CScrSample schedule(1, file, VHI_EXCLUSIVE, false);
            CScrCollectedData& data = *schedule.GetScrCollectedData();
            for (const std::string& record : box.records) data.AddDataRecord(record);
            if (!schedule.SaveAs(CFileSpec())) state.SkipWithError("save failed");
        }
        // Read back as the report windows open a file: shared, so no block switch saves first.
        CScrSample again(1, file, VHI_SHARE, false);
        const auto columns = again.GetScrCollectedData()->GetTable(kBenchTable).ExportColumns();
        read = columns.empty() ? 0 : columns.front().size();
        benchmark::DoNotOptimize(columns.data());
    }
    if (read != std::size_t(kBenchRecords) * kBenchPerRecord) state.SkipWithError("points lost");
    state.counters["points"] = static_cast<double>(read);
}

// The same points as one plain file: time and ten floats a point, written and read back into
// the same columns.
void BM_PlainFile(benchmark::State& state) {
    BenchSandbox& box = Sandbox();
    const auto path = box.dir / "plain.bin";
    std::size_t read = 0;
    for (auto _ : state) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            for (const std::string& record : box.records) out.write(record.data() + 12, static_cast<std::streamsize>(record.size() - 12));
        }
        std::ifstream in(path, std::ios::binary);
        std::vector<std::vector<float>> columns(kBenchValues + 1);
        char point[4 * (kBenchValues + 1)];
        while (in.read(point, sizeof point)) {
            std::uint32_t t = 0;
            std::memcpy(&t, point, 4);
            columns[0].push_back(static_cast<float>(t) / 1000.0f);
            for (std::uint16_t k = 0; k < kBenchValues; ++k) {
                float v = 0;
                std::memcpy(&v, point + 4 + 4 * k, 4);
                columns[k + 1u].push_back(v);
            }
        }
        read = columns[0].size();
        benchmark::DoNotOptimize(columns.data());
    }
    state.counters["points"] = static_cast<double>(read);
}

BENCHMARK(BM_ScheduleBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFile)->Unit(benchmark::kMillisecond);

} // namespace
