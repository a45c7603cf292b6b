#pragma once
// String resource ids of the message log.

namespace res {

// A message-log database cannot be opened or used (database path, the database's error text).
constexpr unsigned IDS_LOG_DATABASE_ERROR = 2492;
// More than 100 archives of the message log (archive path, archive path).
constexpr unsigned IDS_LOG_MANY_ARCHIVES = 3369;
// First row of a new message-log file (database path, LogSize, archive path, database path).
constexpr unsigned IDS_LOG_FILE_ARCHIVED = 3759;

} // namespace res
