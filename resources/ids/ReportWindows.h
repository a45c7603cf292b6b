#pragma once
// Resource ids of the report windows.

namespace res {

// The report view's toolbar and its buttons.
constexpr unsigned IDD_REPORT_VIEW_TOOLBAR = 1065;
constexpr unsigned IDC_REPORT_EXPORT_PDF = 100;
constexpr unsigned IDC_REPORT_EXPORT_XLS = 101;
constexpr unsigned IDC_REPORT_REOPEN_TAB = 102;
constexpr unsigned IDC_REPORT_EXPORT_TEXT = 103;
constexpr unsigned IDC_REPORT_STYLE = 104;
constexpr unsigned IDC_REPORT_PRINT = 105;
// The title of a report frame that is never shown (printing, export): the same string as the
// report model's sub-report table title.
constexpr unsigned IDS_REPORT_HIDDEN_FRAME_TITLE = 3067;
// The report frame's icon.
constexpr unsigned IDI_REPORT = 200;
// Export and printing before they are built: what the log says.
constexpr unsigned IDS_REPORT_PRINT_UNAVAILABLE = 10395;
constexpr unsigned IDS_REPORT_EXPORT_UNAVAILABLE = 10396;

} // namespace res
