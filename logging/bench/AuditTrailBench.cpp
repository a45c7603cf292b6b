// The audit trail of 100,000 message-log entries built into a report model, against the same
// rows read by a plain prepared SELECT and split into lines, in the same run. Target: the
// trail within 3x of the bare read.

#include "foundation/CTimeStamp.h"
#include "foundation/LogDispatch.h"
#include "logging/CLogUI.h"
#include "logging/LogListings.h"
#include "platform/sys/TempFiles.h"
#include "report/model/CReportModel.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kAuditBenchEntries = 100'000;

// A message-log database of the entries, made once, beside its .INI path.
const std::string& AuditBenchIni() {
    // Built by the first call and kept for the process, so both benchmarks read the same rows.
    // They ask for the path before their timed loops, which keeps the filling out of the
    // measurements.
    static const std::string ini = [] {
        std::string folder = sys::MakeTempFolder({}, "dravelin-auditbench-");
        if (folder.empty()) std::abort();
        const std::string path = folder + "DRAVELIN.INI";
        ScopedMessageLog* keep = new ScopedMessageLog;  // lives for the process
        (void)keep;
        // Must come before the direct SQLite connection: that one opens without SQLITE_OPEN_CREATE
        // and inserts into VhtAppLog, so the file and its table have to exist by then.
        if (InstallMessageLog(std::make_unique<CLogUI>(CFileSpec(CStr::FromUtf8(path)))) != 3) std::abort();
        sqlite3* db = nullptr;
        sqlite3_open_v2((folder + "DRAVELIN.DB3").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // One transaction around all inserts; otherwise each row would be committed on its own and
        // the filling would take far longer.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO VhtAppLog (TimeStamp, UserName, AccountType, Severity, Message) VALUES (?, ?, ?, ?, ?)",
                           -1, &insert, nullptr);
        const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
        for (int i = 0; i < kAuditBenchEntries; ++i) {
            // One second apart and all in the past: the first entry is 100,000 seconds old, the
            // last one second.
            sqlite3_bind_int64(insert, 1, now - kAuditBenchEntries + i);
            // Every third entry has an empty user name. SQLITE_STATIC is enough here because
            // string literals outlive the statement.
            sqlite3_bind_text(insert, 2, i % 3 ? "operator" : "", -1, SQLITE_STATIC);
            sqlite3_bind_text(insert, 3, "Lab", -1, SQLITE_STATIC);
            // Alternates severities 0 and 2, both in the bare SELECT's list, so its severity
            // filter drops none of these rows.
            sqlite3_bind_int(insert, 4, (i % 2) * 2);
            // Every tenth message has two lines, so 100,000 entries split into 110,000 lines.
            sqlite3_bind_text(insert, 5, i % 10 ? "Unit 1: port 3 reached 350 C" : "Settings changed\r\nport 3: 350 C", -1,
                              SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
        return path;
    }();
    return ini;
}

std::string AuditBenchDatabase() {
    // Swaps the last three characters: DRAVELIN.INI becomes DRAVELIN.DB3 in the same folder.
    std::string path = AuditBenchIni();
    return path.substr(0, path.size() - 3) + "DB3";
}

void BM_AuditTrailModel(benchmark::State& state) {
    const CStr path = CStr::FromUtf8(AuditBenchDatabase());
    CTimeStamp start;
    // Reaches back 200,000 seconds, twice the span of the entries, so the oldest still falls
    // inside the window when the run starts some time after the filling.
    start.SetFromTime64(static_cast<std::int64_t>(std::time(nullptr)) - 2 * kAuditBenchEntries);
    std::size_t pages = 0;
    for (auto _ : state) {
        // A new model for each pass, so pages do not pile up; making and destroying it is part of
        // the measured time.
        CReportModel model(CStr(u"Audit Trail"));
        FillAuditTrailPages(start, path, true, model);
        pages = model.GetPageCount();
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = static_cast<double>(pages);
}

void BM_AuditTrailBareSelect(benchmark::State& state) {
    const std::string path = AuditBenchDatabase();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT TimeStamp, UserName, AccountType, Severity, Message FROM VhtAppLog WHERE Severity IN "
                       "(0, 2, 3) AND TimeStamp >= ? AND TimeStamp <= ? ORDER BY ID DESC",
                       -1, &select, nullptr);
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
    for (auto _ : state) {
        std::vector<std::string> lines;
        sqlite3_bind_int64(select, 1, now - 2 * kAuditBenchEntries);
        sqlite3_bind_int64(select, 2, now + 10);
        while (sqlite3_step(select) == SQLITE_ROW) {
            const std::string text(reinterpret_cast<const char*>(sqlite3_column_text(select, 4)));
            std::size_t begin = 0;
            // Runs one step past the last character so that a final line without a terminator is
            // stored too. In "Settings changed\r\nport 3: 350 C" the \r at 16 stores characters 0
            // to 15, the \n at 17 finds an empty piece and stores nothing, and the end at 31
            // stores the rest from 18.
            for (std::size_t i = 0; i <= text.size(); ++i) {
                if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
                    if (i > begin) lines.push_back(text.substr(begin, i - begin));
                    begin = i + 1;
                }
            }
        }
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // next pass depends on this.
        sqlite3_reset(select);
        benchmark::DoNotOptimize(lines.data());
    }
    sqlite3_finalize(select);
    sqlite3_close_v2(db);
}

} // namespace

BENCHMARK(BM_AuditTrailBareSelect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AuditTrailModel)->Unit(benchmark::kMillisecond)->Iterations(3);
