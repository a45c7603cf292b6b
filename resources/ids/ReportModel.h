#pragma once
// String resource ids of the report model.

namespace res {

// Title of the table of a report's free-text lines.
constexpr unsigned IDS_REPORT_LINES_TITLE = 10340;
// Page header: the first count (number), the second count (number), the second identity text
// (text), the page number (number), the label of a value without one, the comment's prefix.
constexpr unsigned IDS_REPORT_HEADER_COUNT1 = 10341;
constexpr unsigned IDS_REPORT_HEADER_COUNT2 = 10342;
constexpr unsigned IDS_REPORT_HEADER_SECOND = 10343;
constexpr unsigned IDS_REPORT_HEADER_NUMBER = 10344;
constexpr unsigned IDS_REPORT_HEADER_DEFAULT_LABEL = 10345;
constexpr unsigned IDS_REPORT_HEADER_COMMENT = 10346;
// What a label-value table shows in place of its labels while they are hidden.
constexpr unsigned IDS_REPORT_HIDDEN_LABEL = 10347;
// Title of the table of a report type's sub-reports.
constexpr unsigned IDS_SUBREPORT_TABLE_TITLE = 3067;
// Names of report types: 3400 to 3425, 3645 to 3647, 3676, 3426 to 3431, and 3432 (one
// number) for the numbered user reports. Unknown identifiers show IDS_META_NO_VALUE (3433).
constexpr unsigned IDS_REPORT_TYPE_FIRST = 3400;
constexpr unsigned IDS_REPORT_TYPE_NUMBERED = 3432;
// Axis scales.
constexpr unsigned IDS_SCALE_LINEAR = 3574;
constexpr unsigned IDS_SCALE_LOGARITHMIC = 3575;
// Reflection labels: a sub-report's enabled flag; the list of report types.
constexpr unsigned IDS_META_SUBREPORT_ENABLED = 3635;
constexpr unsigned IDS_META_REPORT_LIST = 3564;
// Report options: the overlay picker's heading; a reset comment (stored data once saved).
constexpr unsigned IDS_OVERLAY_SELECT_TITLE = 1897;
constexpr unsigned IDS_REPORT_OPTIONS_DEFAULT_COMMENT = 1898;
// Report options' settings listing: the comment row's label and an overlay row's (shared with
// the schedule reports' overlay heading).
constexpr unsigned IDS_REPORT_OPTIONS_TITLE = 1894;
constexpr unsigned IDS_REPORT_OPTIONS_OVERLAY_ROW = 1896;
// The PDF export: the messages of the PDF library's error codes 0, 101 to 104, 201, 202, 301 to
// 303, 401 to 412, 501 and 999, in that order from 2980 to 3003; the file written (path); the
// library missing (its file name).
constexpr unsigned IDS_PDF_ERROR_FIRST = 2980;
constexpr unsigned IDS_PDF_SAVED = 3004;
constexpr unsigned IDS_PDF_LIBRARY_MISSING = 3005;

} // namespace res
