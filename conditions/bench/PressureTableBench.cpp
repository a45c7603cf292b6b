// A pressure table of 20,000 rows with three report ids each, saved into a section of a data
// file and read back, against the same table written to and read from one plain file in the
// same run. Every sample and overlay that is opened reads such tables. The "ratio" counter is
// the figure to watch (target: within 3).

#include "conditions/CPressureTable.h"
#include "conditions/tests/PointReports.h"
#include "datafiles/CSubsetFile.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/CodePage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The table as the section a data file holds.
class TableSection : public ISubsetSection {
public:
    explicit TableSection(CPressureTable& table) : m_table(table) {}
    std::uint16_t SectionId() const override { return 302; }
    std::uint32_t MeasureSection() override { return CDataContainer::GetSerializedSize(m_table); }
    bool WriteSection(std::ostream& out) override { return m_table.WriteToStream(out); }
    bool ReadSection(std::istream& in) override { return m_table.ReadFromStream(in); }

private:
    CPressureTable& m_table;
};

void BM_PressureTableSection(benchmark::State& state) {
    ScopedMessageLog log;
    PointReportList reports{{103, true}, {104, true}, {105, true}, {121, true}};

    CPressureTable table(reports);
    for (std::uint16_t i = 0; i < 20000; ++i) {
        CPressureData row(100.0 + i, i / 20000.0, 1.0 + i, 2.0 + i, static_cast<std::uint16_t>(i % 600));
        row.RebuildMask(reports);
        row.SetAssigned(0, true);
        row.SetAssigned(1, true);
        row.SetAssigned(3, true);
        table.InsertRow(row, i);
    }

    const auto dir = std::filesystem::temp_directory_path() / ("dravelin-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto container = dir / "bench.SMP", plain = dir / "bench.bin";
    const CFileSpec spec(CStr(sys::Utf8ToUtf16(container.string())));
    using Clock = std::chrono::steady_clock;
    Clock::duration sectionTime{}, plainTime{};

    for (auto _ : state) {
        std::filesystem::remove(container);
        auto t0 = Clock::now();
        {
            CSubsetFile f(spec, SFileKey{0, spec}, 2);
            TableSection section(table);
            benchmark::DoNotOptimize(f.WriteSubset(section));
        }
        {
            CSubsetFile f(spec, SFileKey{0, spec}, 1);
            CPressureTable back(reports);
            TableSection section(back);
            benchmark::DoNotOptimize(f.ReadSection(section));
            if (back.GetRowCount() != 20000) state.SkipWithError("the section did not read back");
        }
        auto t1 = Clock::now();
        {
            std::ofstream out(plain, std::ios::binary | std::ios::trunc);
            benchmark::DoNotOptimize(table.WriteToStream(out));
        }
        {
            std::ifstream in(plain, std::ios::binary);
            CPressureTable back(reports);
            benchmark::DoNotOptimize(back.ReadFromStream(in));
            if (back.GetRowCount() != 20000) state.SkipWithError("the plain file did not read back");
        }
        auto t2 = Clock::now();
        sectionTime += t1 - t0;
        plainTime += t2 - t1;
    }
    state.counters["ratio"] = double(sectionTime.count()) / double(plainTime.count());
    const double n = double(state.iterations()) * 1e6;
    state.counters["section_ms"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(sectionTime).count()) / n;
    state.counters["plain_ms"] = double(std::chrono::duration_cast<std::chrono::nanoseconds>(plainTime).count()) / n;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PressureTableSection)->Unit(benchmark::kMillisecond);

} // namespace
