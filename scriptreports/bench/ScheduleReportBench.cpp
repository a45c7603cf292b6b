// Reading a report list of 26 data reports and a log report and producing its pages (a log of
// 2,000 entries, a data set of 2,000 records), against reading the same bytes and copying the
// log rows into a table directly, in the same run. Item kinds add their items here as they land.

#include "datafiles/CSampleLog.h"
#include "foundation/CTimeStamp.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "samplereport/SampleLogReport.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/document/CScrCollectedData.h"
#include "schedule/document/CScrRptList.h"
#include "scriptreports/CScrRptData.h"
#include "scriptreports/CScrRptLog.h"
#include "scriptreports/RegisterScheduleReports.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int kBenchEntries = 2000;
constexpr int kBenchRecords = 2000;
constexpr int kBenchDataReports = 26;

// One recording record of table 0: one point of two values.
std::string BenchRecord(std::uint16_t sequence) {
    // Words go in low byte first: sequence 1999 is 0x07CF and is stored as CF 07.
    std::string r;
    auto u16 = [&r](std::uint16_t v) {
        r.push_back(char(v & 0xFF));
        r.push_back(char(v >> 8));
    };
    // Six words, the sequence number fourth. With the four time bytes and two floats below, a
    // record is 24 bytes.
    for (std::uint16_t v : {std::uint16_t(0), std::uint16_t(2), std::uint16_t(1), sequence, std::uint16_t(1), std::uint16_t(0)}) u16(v);
    // Time and floats are copied in the machine's own byte order, which agrees with the words
    // above on a little-endian machine.
    const std::uint32_t t = std::uint32_t(sequence) * 1000u;
    r.append(reinterpret_cast<const char*>(&t), 4);
    for (int k = 0; k < 2; ++k) {
        const float v = float(sequence) + 0.5f * float(k);
        r.append(reinterpret_cast<const char*>(&v), 4);
    }
    return r;
}

// Holds what both benchmarks share. The set's two parameters match the two floats BenchRecord
// packs into each point.
struct BenchFixture {
    SScrDataSetList sets{1};
    CScrCollectedData data{nullptr};
    std::shared_ptr<CSampleLog> log = std::make_shared<CSampleLog>(nullptr);
    std::string bytes;

    BenchFixture() {
        RegisterScheduleReports();
        sets.Add(CStr(u"Continuous"))->SetParameterCount(2);
        for (int i = 0; i < kBenchRecords; ++i) data.AddDataRecord(BenchRecord(static_cast<std::uint16_t>(i)));
        CTimeStamp now;
        for (int i = 0; i < kBenchEntries; ++i) log->AddEntry(now, CStr(u"Entry ") + CStr::FromUtf8(std::to_string(i)));
        CScrRptList list(1);
        list.InsertAt(std::make_unique<CScrRptLog>(), 0);
        // Inserting at GetCount() appends, so the log report stays at index 0 and the list ends
        // with 27 reports.
        for (int i = 0; i < kBenchDataReports; ++i) list.InsertAt(std::make_unique<CScrRptData>(1), list.GetCount());
        // The list is stored once, so both benchmarks start from the same bytes.
        std::ostringstream out;
        list.WriteToStream(out);
        bytes = out.str();
    }
};

// Built on the first call, which both benchmarks make before their timed loop, so the set-up isn't
// measured.
BenchFixture& Fixture() {
    static BenchFixture fixture;
    return fixture;
}

void BM_ReadListAndProducePages(benchmark::State& state) {
    BenchFixture& f = Fixture();
    for (auto _ : state) {
        std::istringstream in(f.bytes);
        CScrRptList list(1);
        list.ReadFromStream(in);
        // The list is new in each pass, so it needs the data sets again before its reports are
        // built.
        list.SetDataSetList(&f.sets);
        CReportModel model(CStr(u"Bench"));
        for (std::size_t i = 0; i < list.GetCount(); ++i) {
            CScrRpt* report = list.GetAt(i);
            // Tested before AddPage, so a skipped report leaves no empty page behind.
            if (!report->IsEnabled() || !report->HasContent(&f.data)) continue;
            CReportPageData* page = model.AddPage(report->GetName());
            report->Build(*page, model, nullptr, &f.sets, &f.data, f.log);
        }
        // Keeps the compiler from dropping the page count as an unused result.
        benchmark::DoNotOptimize(model.GetPageCount());
    }
}
BENCHMARK(BM_ReadListAndProducePages)->Unit(benchmark::kMillisecond)->Repetitions(3);

// The baseline: one block copy of the stored bytes and one log table, with no report objects. What
// the other benchmark takes beyond this is the cost of parsing the list and building through it.
void BM_ReadBytesAndCopyLogRows(benchmark::State& state) {
    BenchFixture& f = Fixture();
    for (auto _ : state) {
        std::istringstream in(f.bytes);
        std::string copy(f.bytes.size(), '\0');
        in.read(copy.data(), static_cast<std::streamsize>(copy.size()));
        CReportModel model(CStr(u"Bench"));
        CReportPageData* page = model.AddPage(CStr(u"Log"));
        AddSampleLogTable(*f.log, page, nullptr);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_ReadBytesAndCopyLogRows)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace
