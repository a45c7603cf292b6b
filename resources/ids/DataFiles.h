#pragma once
// String resource ids of the data file framework.

namespace res {

constexpr unsigned IDS_DIRECTORY_FULL = 10372;        // text of error 1008 (1008 + 9364)
constexpr unsigned IDS_SECTION_SIZE_MISMATCH = 1396;  // %1% path, %2% section id, %3% written, %4% expected
constexpr unsigned IDS_SECTION_NOT_WRITTEN = 1399;    // %1% path
constexpr unsigned IDS_FOLDER_REFRESH_LONG = 1395;    // yes/no: go on reading files
constexpr unsigned IDS_ACCESS_DENIED_RETRY = 1405;    // %1% shortened path; OK retries
constexpr unsigned IDS_FOLDER_DATABASE_FAILED = 2492; // %1% database path, %2% SQLite's text
constexpr unsigned IDS_FOLDER_MISSING = 2646;         // %1% path
constexpr unsigned IDS_FILE_NOT_WRITABLE = 2647;      // %1% path

} // namespace res
