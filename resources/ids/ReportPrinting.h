#pragma once
// Resource ids of printing a report: the print dialog and its texts.

namespace res {

// The print dialog: the list of the report's pages, its selection buttons, and our printer and
// copies fields.
constexpr unsigned IDD_REPORT_PRINT = 1022;
constexpr int IDC_PRINT_PAGE_LIST = 1008;
constexpr int IDC_PRINT_SELECT_ALL = 1009;
constexpr int IDC_PRINT_SELECT_NONE = 1010;
constexpr int IDC_PRINT_SELECT_TABBED = 1011;
constexpr int IDC_PRINT_SELECT_SHOWN = 1013;
constexpr int IDC_PRINT_PRINTER = 1014;
constexpr int IDC_PRINT_COPIES = 1015;
// The page list's column header: the same string as the hidden frame's title.
constexpr unsigned IDS_PRINT_PAGE_COLUMN = 3067;
// OK with no page selected.
constexpr unsigned IDS_PRINT_NO_PAGE = 3075;
// A printer that failed or could not be opened (its name follows as %1%).
constexpr unsigned IDS_REPORT_PRINT_FAILED = 10398;

} // namespace res
