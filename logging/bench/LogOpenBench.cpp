// Opening the message log at start-up (the sink prepared, connected and asked how the last run
// ended) over a full database of 20000 rows (the default LogSize) and of 200000 (the largest),
// against opening the 20000-row file with a bare SQLite connection that reads its schema.

#include "foundation/LogDispatch.h"
#include "logging/CLogUI.h"
#include "platform/sys/TempFiles.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

// A log folder with "<name>.INI" and a database of `rows` rows.
std::string FullLog(int rows) {
    std::string pattern = sys::MakeTempFolder({}, "dravelin-logopen-");
    if (pattern.empty()) std::abort();
    pattern.pop_back();  // the trailing "/"
    std::ofstream(pattern + "/Dravelin.INI") << "[public]\n";
    sqlite3* db = nullptr;
    sqlite3_open_v2((pattern + "/Dravelin.DB3").c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE VhtAppLog (ID INTEGER PRIMARY KEY AUTOINCREMENT,TimeStamp INTEGER, "
                 "UserName VARCHAR, AccountType VARCHAR, Severity INTEGER, Message VARCHAR) ",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare16_v2(db,
                         u"INSERT INTO VhtAppLog (TimeStamp, UserName, AccountType, Severity, Message) "
                         u"VALUES (?, 'operator', 'Lab', 0, 'Unit 1: port 3 reached 350 degrees, holding for 120 min')",
                         -1, &insert, nullptr);
    for (int i = 0; i < rows; ++i) {
        sqlite3_bind_int64(insert, 1, 1700000000 + i);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return pattern;
}

void BM_BareOpen(benchmark::State& state) {
    const std::string folder = FullLog(20000);
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2((folder + "/Dravelin.DB3").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "SELECT name FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_BareOpen)->Unit(benchmark::kMillisecond);

void BM_InstallMessageLog(benchmark::State& state) {
    const std::string folder = FullLog(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ScopedMessageLog scope;
        if (InstallMessageLog(std::make_unique<CLogUI>(CFileSpec(CStr::FromUtf8(folder + "/Dravelin.INI")))) != 3) {
            state.SkipWithError("log not ready");
            break;
        }
        // The run ends as the program ends it, so the file does not grow by a warning per start.
        state.PauseTiming();
        CloseMessageLog();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_InstallMessageLog)->Unit(benchmark::kMillisecond)->Arg(20000)->Arg(200000);

} // namespace
