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

} // namespace res
