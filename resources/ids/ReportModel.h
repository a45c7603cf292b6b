#pragma once
// String resource ids of the report model.

namespace res {

// Title of the table of a report's free-text lines.
constexpr unsigned IDS_REPORT_LINES_TITLE = 10340;

} // namespace res
