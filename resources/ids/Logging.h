#pragma once
// String resource ids of the message log.

namespace res {

// A message-log database cannot be opened or used (database path, the database's error text).
constexpr unsigned IDS_LOG_DATABASE_ERROR = 2492;
// More than 100 archives of the message log (archive path, archive path).
constexpr unsigned IDS_LOG_MANY_ARCHIVES = 3369;
// First row of a new message-log file (database path, LogSize, archive path, database path).
constexpr unsigned IDS_LOG_FILE_ARCHIVED = 3759;

// Names of the unit event-log categories: analysis, calibration, message, service,
// conductivity, other.
constexpr unsigned IDS_INSTLOG_CATEGORY_FIRST = 2820;
// An event written to a unit's event log (unit number, unit name, event text).
constexpr unsigned IDS_INSTLOG_EVENT_LOGGED = 3675;
// A unit's event log could not be appended to (file path).
constexpr unsigned IDS_INSTLOG_APPEND_FAILED = 3690;
// A unit's event log holds a damaged or newer record and was left as it is (file path).
constexpr unsigned IDS_INSTLOG_FILE_DAMAGED = 3691;
// A damaged event log was kept aside and its readable records copied into a fresh one (file
// path, kept-aside path).
constexpr unsigned IDS_INSTLOG_KEPT_ASIDE = 3785;
// A unit's event log exists but cannot be read (file path).
constexpr unsigned IDS_INSTLOG_UNREADABLE = 3786;

// Offer to import the older text log (old log path, database path).
constexpr unsigned IDS_LOG_IMPORT_QUESTION = 3756;
// The older text log could not be removed (old log path, system error number).
constexpr unsigned IDS_LOG_IMPORT_NOT_REMOVED = 3758;
// The older text log exists but cannot be read (old log path).
constexpr unsigned IDS_LOG_IMPORT_UNREADABLE = 3787;

// The title of the message log's window.
constexpr unsigned IDS_LOG_WINDOW_TITLE = 2560;

// The unit log's view: category boxes (2232 + category), the Report and Add buttons, type names
// (2239 + type code; other codes take 2241), a number filter that does not compile (error text).
constexpr unsigned IDS_INSTLOG_CATEGORY_BASE = 2232;
constexpr unsigned IDS_INSTLOG_REPORT_BUTTON = 2238;
constexpr unsigned IDS_INSTLOG_TYPE_BASE = 2239;
constexpr unsigned IDS_INSTLOG_TYPE_OTHER = 2241;
constexpr unsigned IDS_INSTLOG_ADD_BUTTON = 2267;
constexpr unsigned IDS_INSTLOG_BAD_FILTER = 3366;

} // namespace res

namespace res {

// The log listings: the instrument-log report's title and headings (date, time, date and time,
// type, message), the mark of a cut list; the file list's title and headings (position, name,
// description, status).
constexpr unsigned IDS_LOGREPORT_INSTLOG_TITLE = 2260;
constexpr unsigned IDS_LOGREPORT_DATE = 2261;
constexpr unsigned IDS_LOGREPORT_TIME = 2262;
constexpr unsigned IDS_LOGREPORT_DATETIME = 2263;
constexpr unsigned IDS_LOGREPORT_TYPE = 2264;
constexpr unsigned IDS_LOGREPORT_MESSAGE = 2265;
constexpr unsigned IDS_LOGREPORT_CUT = 3330;
constexpr unsigned IDS_AUDIT_TRAIL_TITLE = 3674;
constexpr unsigned IDS_FILELIST_TITLE = 1676;
constexpr unsigned IDS_FILELIST_POSITION = 2289;
constexpr unsigned IDS_FILELIST_NAME = 2290;
constexpr unsigned IDS_FILELIST_DESCRIPTION = 1674;
constexpr unsigned IDS_FILELIST_STATUS = 1675;

// The log report dialog (template 1267): a start date that is no calendar day (the text read).
constexpr unsigned IDD_LOG_REPORT = 1267;
constexpr unsigned IDS_LOGREPORT_BAD_DATE = 3367;

} // namespace res
