#pragma once
// String resource ids of the Foundation.

namespace res {

// Composed with a path when a file-system operation on it fails.
constexpr unsigned IDS_FILE_OPERATION_FAILED = 2719;

} // namespace res

namespace res {

// Answer words of the message log, also the words for true and false in reports.
constexpr unsigned IDS_ANSWER_YES = 10348;
constexpr unsigned IDS_ANSWER_NO = 10349;
constexpr unsigned IDS_ANSWER_CANCEL = 10350;
constexpr unsigned IDS_ANSWER_OK = 10351;

// Entries of the message log itself.
constexpr unsigned IDS_LOG_PROGRAM_CLOSED = 10360;    // the closing entry of a run
constexpr unsigned IDS_LOG_CLOSED_ABNORMALLY = 10361; // the previous run left no closing entry
constexpr unsigned IDS_SYSTEM_ERROR_TEXT = 10362;     // %1% error number, %2% the system's text
constexpr unsigned IDS_ERROR_NUMBER_REPORT = 10363;   // %1% context (a path), %2% number, %3% text
constexpr unsigned IDS_LOG_NOT_READY = 10374;         // %1% a number; also the text of error 1010

// Texts of the data-file error numbers 1000 and above: id = error + 9364.
constexpr unsigned IDS_ERROR_NUMBER_BASE = 9364;

} // namespace res
