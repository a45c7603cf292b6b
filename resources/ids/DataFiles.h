#pragma once
// String resource ids of the data file framework.

namespace res {

constexpr unsigned IDS_DIRECTORY_FULL = 10372;        // text of error 1008 (1008 + 9364)
constexpr unsigned IDS_FOLDER_DATABASE_MISSING = 10373; // text of error 1009
constexpr unsigned IDS_SECTION_SIZE_MISMATCH = 1396;  // %1% path, %2% section id, %3% written, %4% expected
constexpr unsigned IDS_SECTION_NOT_WRITTEN = 1399;    // %1% path
constexpr unsigned IDS_FOLDER_REFRESH_LONG = 1395;    // yes/no: go on reading files
constexpr unsigned IDS_ACCESS_DENIED_RETRY = 1405;    // %1% shortened path; OK retries
constexpr unsigned IDS_FOLDER_DATABASE_FAILED = 2492; // %1% database path, %2% SQLite's text
constexpr unsigned IDS_FOLDER_MISSING = 2646;         // %1% path
constexpr unsigned IDS_FILE_NOT_WRITABLE = 2647;      // %1% path: a file marked read-only
// Why a write failed (FileWriteFailure.h); the file in use is 1405.
constexpr unsigned IDS_WRITE_NO_ROOM_RETRY = 10385;   // %1% path; OK retries
constexpr unsigned IDS_WRITE_TOO_LARGE = 10386;       // %1% path
constexpr unsigned IDS_WRITE_NOT_PERMITTED = 10387;   // %1% path
constexpr unsigned IDS_WRITE_FAILED_BECAUSE = 10388;  // %1% path, %2% the system's text
// A file saved whose folder's attribute database could not take its record.
constexpr unsigned IDS_FOLDER_LIST_BEHIND = 10389;    // %1% path, %2% the database's path, %3% SQLite's text
constexpr unsigned IDS_WRITE_FAILED_UNTOLD = 10390;   // %1% path: a failure nothing said the cause of

// The list of analysis samples (1518 and 1397 are the file selector's texts, shared).
constexpr unsigned IDS_SAMPLES_STATUS_REFUSED = 1518;  // %1% file name
constexpr unsigned IDS_SAMPLES_OPEN_FAILED = 1397;     // %1% path
constexpr unsigned IDS_SAMPLES_DUPLICATE = 2604;       // %1% file name
constexpr unsigned IDS_SAMPLES_TOO_MANY = 2605;        // %1% the number of slots
constexpr unsigned IDS_SAMPLES_FILE_MISSING = 3147;    // %1% shortened path
constexpr unsigned IDS_SAMPLES_BROWSE_TITLE = 1626;
constexpr unsigned IDS_SAMPLES_FILE_HELD = 1773;       // %1% path
constexpr unsigned IDS_SAMPLES_NO_METHOD = 1834;
constexpr unsigned IDS_SAMPLES_CONFIRMED = 2168;
constexpr unsigned IDS_SAMPLES_METHOD_DIFFERS = 3732;  // %1% the list's method, %2% the sample's

// Application defaults and the file subsystem.
constexpr unsigned IDS_INI_NOT_FOUND = 3761;          // %1% the .INI file name: asks the user to find it
constexpr unsigned IDS_INI_FIND_TITLE = 3762;         // %1% the .INI file name: title of the file dialog
constexpr unsigned IDS_SERVICE_CODE_WRONG = 1980;     // the service access code was not accepted
constexpr unsigned IDS_SERVICE_CODE_PROMPT = 1981;    // label of the service access code field
constexpr unsigned IDS_FOLDER_DEFAULT_MISSING = 1566; // %1% folder: a folder record without a message of its own
constexpr unsigned IDS_FOLDER_DIAGNOSTICS = 1940;     // %1% folder
constexpr unsigned IDS_FOLDER_PYTHON = 1941;
constexpr unsigned IDS_FOLDER_LIBRARIES = 1943;
constexpr unsigned IDS_FOLDER_DATA = 1944;
constexpr unsigned IDS_FOLDER_PARAM = 1945;
constexpr unsigned IDS_FOLDER_START = 1947;
constexpr unsigned IDS_FOLDER_REFERENCE = 1949;
constexpr unsigned IDS_FOLDER_BASIC_EXPORT = 1950;
constexpr unsigned IDS_FOLDER_ZTABLE = 1951;
constexpr unsigned IDS_FOLDER_CONVERT = 1952;
constexpr unsigned IDS_FOLDER_SPC = 1954;
constexpr unsigned IDS_FOLDER_SCRIPTS = 2063;
constexpr unsigned IDS_FOLDER_MASS_SPEC = 3317;

// Sample information.
constexpr unsigned IDS_USER_LABEL_1 = 1678;           // default labels of user fields 1 to 4; stored in files
constexpr unsigned IDS_USER_LABEL_2 = 1679;
constexpr unsigned IDS_USER_LABEL_3 = 1680;
constexpr unsigned IDS_USER_LABEL_4 = 1681;
constexpr unsigned IDS_SOURCE_NONE = 1833;            // default method description; stored in files
constexpr unsigned IDS_MASS_TYPE_DIRECT = 3093;
constexpr unsigned IDS_MASS_TYPE_TARE_GROSS = 3094;
constexpr unsigned IDS_SAMPLE_INFO_CLASS = 3435;
constexpr unsigned IDS_SAMPLE_MASS_CLASS = 3440;
constexpr unsigned IDS_COLLECTED_DATA_LABEL = 3441;
constexpr unsigned IDS_NOTES_LABEL = 3442;
constexpr unsigned IDS_OPTION_NUMBER_LABEL = 3444;
constexpr unsigned IDS_SOURCE_LABEL = 3445;
constexpr unsigned IDS_MASS_TYPE_LABEL = 3446;
constexpr unsigned IDS_TARE_MASS_LABEL = 3447;
constexpr unsigned IDS_GROSS_MASS_LABEL = 3448;
constexpr unsigned IDS_USER_FIELD_HIDDEN_N = 3453;    // %1% field number
constexpr unsigned IDS_COLLECTED_MEASURED = 3457;     // 3454 names a backfill gas already
constexpr unsigned IDS_COLLECTED_ENTERED = 3455;
constexpr unsigned IDS_USER_FIELD_N = 3458;           // %1% field number
constexpr unsigned IDS_USER_LABEL_N = 3459;           // %1% field number
constexpr unsigned IDS_NET_MASS_LABEL = 3460;
constexpr unsigned IDS_DENSITY_LABEL = 3463;

// Sample log.
constexpr unsigned IDS_REPORT_PROGRAM_TITLE_DROP = 2557;  // left out of the program title in report headers
constexpr unsigned IDS_LOG_USER_NOTE = 2035;          // %1% the note the user typed

// New-sample numbering.
constexpr unsigned IDS_SAMPLE_COUNTER_WRAPPED = 1812; // the counter outgrew the ID template
constexpr unsigned IDS_OWN_FOLDER_MISSING = 3084;     // %1% own folder, %2% sample folder
constexpr unsigned IDS_SAMPLE_ID_FEW_DIGITS = 1811;   // a typed next ID with fewer than 3 digits
constexpr unsigned IDS_FILE_NAME_NO_ID = 1813;        // a file-name template without "$"
constexpr unsigned IDS_ASK_DATA_KIND_CHANGE = 1820;   // the collected-data type is about to change
constexpr unsigned IDS_DATA_KIND_CHANGE_REFUSED = 1810; // a holder of the file refused the change

// Sample documents.
constexpr unsigned IDS_SAMPLE_OPEN_REFUSED = 2060;    // %1% path
constexpr unsigned IDS_SAMPLE_IN_USE = 2064;          // %1% path

// The user-account record's texts.
constexpr unsigned IDS_ACCOUNT_UNDETERMINED = 3590;
constexpr unsigned IDS_ACCOUNT_DEVELOPER = 3721;
constexpr unsigned IDS_ACCOUNT_ANALYST = 3722;
constexpr unsigned IDS_ACCOUNT_NO_USER = 3723;
// The sample report.
constexpr unsigned IDS_SAMPLE_REPORT_EMPTY = 1568;        // %1% path
constexpr unsigned IDS_SAMPLE_NOTHING_TO_REPORT = 2201;   // %1% file name
constexpr unsigned IDS_SAMPLE_NO_REPORT_TICKED = 2206;    // %1% file name: a sample file with no report ticked
constexpr unsigned IDS_SAMPLE_NOT_REPORTABLE = 2203;      // %1% file name
constexpr unsigned IDS_SAMPLE_NOT_SAVED_YET = 2205;       // a new sample's Report before its first Save
constexpr unsigned IDS_SAMPLE_REPORT_TITLE = 2656;
constexpr unsigned IDS_SAMPLE_REPORT_TITLE_MARKED = 2657;
constexpr unsigned IDS_SAMPLE_REPORT_FILE_SUFFIX = 3745;
constexpr unsigned IDS_SAMPLE_LOG_TITLE = 3313;
constexpr unsigned IDS_SAMPLE_LOG_TITLE_AUDITED = 3724;
constexpr unsigned IDS_SAMPLE_LOG_DATE = 2036;
constexpr unsigned IDS_SAMPLE_LOG_TIME = 2037;
constexpr unsigned IDS_SAMPLE_LOG_TEXT = 2038;
constexpr unsigned IDS_REPORT_SOURCE = 3090;
constexpr unsigned IDS_REPORT_SAMPLE_MASS = 3091;
constexpr unsigned IDS_REPORT_MASS_TYPE = 3092;
constexpr unsigned IDS_REPORT_GROSS_MASS = 3095;
constexpr unsigned IDS_REPORT_TARE_MASS = 3096;
constexpr unsigned IDS_REPORT_DENSITY = 3097;
constexpr unsigned IDS_REPORT_DATA_KIND = 1824;
constexpr unsigned IDS_REPORT_DATA_MEASURED = 1825;
constexpr unsigned IDS_REPORT_DATA_ENTERED = 1828;
constexpr unsigned IDS_REPORT_APPLICATION = 1831;
constexpr unsigned IDS_REPORT_CREATED_BY = 1832;
// Test templates of the sample editors' fields.
constexpr unsigned IDD_SAMPLE_LOG_NOTE = 1109;     // the note text 1017
constexpr unsigned IDD_TEST_SAMPLE_MASS = 31300;  // mass fields 4000-4086, label 1000 as an edit, 1031 a static
constexpr unsigned IDD_TEST_SAMPLE_ID = 31301;    // next ID 1164, file name 1165, own folder 2400-2403, label 1000 a static, a plain edit 1200
constexpr unsigned IDD_TEST_SAMPLE_INFO = 31302;  // information page: user fields 1-3, data kind radios 1090/1091, mass 4000-4086, notes 1117, method combo 1169, 503/504
constexpr unsigned IDD_TEST_SAMPLES_PANEL = 31304;   // two sample rows 550-801, method list 1169, buttons 806/807, notes 1117, net masses 4002/4003
constexpr unsigned IDD_TEST_SAMPLE_DEFAULTS = 31303;  // next ID 1164, file name 1165, labels 1000-1224 as edits, hidden boxes 1166/1167, notes

} // namespace res
