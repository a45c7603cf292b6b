// Entries logged per second through the dispatch into the message-log database, against the same
// inserts made with bare prepared SQLite statements (same pragmas, one write transaction per row)
// in the same run. The printed ratio is dispatch / bare; the target is at least 0.5.

#include "foundation/LogDispatch.h"
#include "logging/CLogUI.h"
#include "platform/sys/HeapPolicy.h"
#include "platform/sys/TempFiles.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

// Each call makes a folder of its own, so the two benchmarks never share a database. There is
// nothing to measure without a folder, so failure ends the program. Callers add "/" and a file
// name themselves.
std::string MakeFolder() {
    std::string folder = sys::MakeTempFolder({}, "dravelin-logbench-");
    if (folder.empty()) std::abort();
    folder.pop_back();  // the trailing "/"
    return folder;
}

// The library may call this function several times with growing iteration counts. Each call starts
// from an empty table in a new folder, and the setup stays outside the timed loop.
void BareInserts(benchmark::State& state) {
    const std::string folder = MakeFolder();
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder + "/bare.DB3").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db, "PRAGMA journal_mode = TRUNCATE;", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous = OFF;", nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE VhtAppLog (ID INTEGER PRIMARY KEY AUTOINCREMENT,TimeStamp INTEGER, "
                 "UserName VARCHAR, AccountType VARCHAR, Severity INTEGER, Message VARCHAR) ",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *begin, *insert, *commit;
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE TRANSACTION", -1, &begin, nullptr);
    sqlite3_prepare16_v2(db,
                         u"INSERT INTO VhtAppLog (TimeStamp, UserName, AccountType, Severity, Message) "
                         u"VALUES (?, ?, ?, ?, ?)",
                         -1, &insert, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    const std::u16string text = u"Unit 1: port 3 reached 350 \u00b0C";
    std::int64_t time = 1700000000;
    for (auto _ : state) {
        // Each statement is reset after its step, because SQLite refuses new bindings on a
        // statement that has been stepped and not reset.
        sqlite3_step(begin);
        sqlite3_reset(begin);
        // Successive rows get successive times: 1700000000, then 1700000001.
        sqlite3_bind_int64(insert, 1, time++);
        sqlite3_bind_text16(insert, 2, u"operator", -1, SQLITE_TRANSIENT);
        sqlite3_bind_text16(insert, 3, u"Lab", -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 4, 2);
        sqlite3_bind_text16(insert, 5, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        sqlite3_step(commit);
        sqlite3_reset(commit);
    }
    // The statements are finalized before the close, since sqlite3_close_v2 keeps the connection
    // alive while any statement remains. The folder is removed after that.
    sqlite3_finalize(begin);
    sqlite3_finalize(insert);
    sqlite3_finalize(commit);
    sqlite3_close_v2(db);
    std::filesystem::remove_all(folder);
    // This count makes the library work out "items_per_second", the counter RatioReporter looks
    // for.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BareInserts)->Name("bare_prepared_inserts");

// Uses the same user, account and message text as BareInserts, so the rows are comparable. Any
// install result but 3 ends the run without an item count, so main has no rate to divide and
// prints no ratio.
void DispatchInserts(benchmark::State& state) {
    const std::string folder = MakeFolder();
    ScopedMessageLog scope;
    if (InstallMessageLog(std::make_unique<CLogUI>(CFileSpec(CStr::FromUtf8(folder + "/DRAVELIN.INI")))) != 3) {
        state.SkipWithError("the message log could not be installed");
        return;
    }
    SetLogIdentity(CStr(u"operator"), CStr(u"Lab"));
    const CStr text(u"Unit 1: port 3 reached 350 \u00b0C");
    for (auto _ : state) LogInformation(text);
    // The loop has ended, so closing is not timed; it comes before the folder is removed.
    CloseMessageLog();
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DispatchInserts)->Name("dispatch_inserts");

// Collects items per second of each benchmark while printing as usual.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Rates are kept by benchmark name, and a later run of the same name replaces the earlier one.
    // Runs without the counter are passed over.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto it = run.counters.find("items_per_second");
            if (it != run.counters.end()) rates[run.benchmark_name()] = it->second.value;
        }
    }
    std::map<std::string, double> rates;
};

} // namespace

int main(int argc, char** argv) {
    sys::KeepFreedHeapMemory();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A benchmark left out by a command-line filter has no entry, and the lookup then yields 0,
    // which the check below keeps out of the division. With 40000 bare and 30000 dispatched per
    // second, 0.750 is printed.
    const double bare = reporter.rates["bare_prepared_inserts"];
    const double dispatch = reporter.rates["dispatch_inserts"];
    if (bare > 0 && dispatch > 0)
        std::printf("dispatch/bare entries per second: %.3f (target >= 0.5)\n", dispatch / bare);
    benchmark::Shutdown();
    return 0;
}
