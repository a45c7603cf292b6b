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
// Export before it is built: what the log says.
constexpr unsigned IDS_REPORT_EXPORT_UNAVAILABLE = 10396;
// An export whose file could not be written (the path follows).
constexpr unsigned IDS_REPORT_EXPORT_FAILED = 10397;

// A table without rows says so.
constexpr unsigned IDS_REPORT_TABLE_NO_ROWS = 1929;
constexpr unsigned IDS_REPORT_TABLE_NAMED_NO_ROWS = 1930;  // %1%: the table's title
// The page-number cell of a printed header: sheet, then sheet count.
constexpr unsigned IDS_REPORT_PAGE_OF_PAGES = 2546;
// The table window's context menu (its first popup) and the copy command in it.
constexpr unsigned IDR_REPORT_TABLE_MENU = 201;
constexpr unsigned ID_REPORT_TABLE_COPY = 32900;
// The toolbar's button images: normal and hover of reopen, PDF, spreadsheet, text, print, style.
constexpr unsigned IDB_REPORT_REOPEN = 400;
constexpr unsigned IDB_REPORT_REOPEN_HOVER = 401;
constexpr unsigned IDB_REPORT_PDF = 402;
constexpr unsigned IDB_REPORT_PDF_HOVER = 403;
constexpr unsigned IDB_REPORT_XLS = 404;
constexpr unsigned IDB_REPORT_XLS_HOVER = 405;
constexpr unsigned IDB_REPORT_TEXT = 406;
constexpr unsigned IDB_REPORT_TEXT_HOVER = 407;
constexpr unsigned IDB_REPORT_PRINT = 408;
constexpr unsigned IDB_REPORT_PRINT_HOVER = 409;
constexpr unsigned IDB_REPORT_STYLE = 410;
constexpr unsigned IDB_REPORT_STYLE_HOVER = 411;

// The report style dialog: template, controls, marker-fill texts (2881 to 2887), failed save.
constexpr unsigned IDD_REPORT_STYLE = 1057;
constexpr int IDC_STYLE_SHOW_TITLE = 1174;
constexpr int IDC_STYLE_TITLE = 1175;
constexpr int IDC_STYLE_SHOW_LOGO = 1176;
constexpr int IDC_STYLE_LOGO_FILE = 1177;
constexpr int IDC_STYLE_LOGO_BROWSE = 1178;
constexpr int IDC_STYLE_LOGO_HEIGHT = 1179;
constexpr int IDC_STYLE_LOGO_HEIGHT_LABEL = 1180;
constexpr int IDC_STYLE_LOGO_HEIGHT_UNIT = 1200;
constexpr int IDC_STYLE_LOGO_WIDTH = 1210;
constexpr int IDC_STYLE_LOGO_WIDTH_LABEL = 1211;
constexpr int IDC_STYLE_LOGO_WIDTH_UNIT = 1212;
constexpr int IDC_STYLE_FONT_FIRST = 1130;  // to 1138
constexpr int IDC_STYLE_SAMPLE_FIRST = 1150;  // to 1158: button + 20
constexpr int IDC_STYLE_CURVE_WIDTH = 1557;
constexpr int IDC_STYLE_MARKER_HATCH = 1559;
constexpr int IDC_STYLE_FRAME_WIDTH = 1561;
constexpr int IDC_STYLE_MAJOR_KIND_FIRST = 1114;
constexpr int IDC_STYLE_MINOR_KIND_FIRST = 1116;
constexpr unsigned IDS_STYLE_HATCH_SOLID = 2881;
constexpr unsigned IDS_REPORT_STYLE_SAVE_FAILED = 2767;

// Export from the report view: logged when a document asks for retries to be logged.
constexpr unsigned IDS_REPORT_EXPORT_RETRY_LOGGED = 3077;
// A PDF export of a page whose header is taller than the PDF page leaves room for (OK/Cancel).
constexpr unsigned IDS_REPORT_PDF_TALL_HEADER = 3754;

// The interactive report editors: the error page's title and label, the top page's default title.
constexpr unsigned IDS_INTERACTIVE_ERROR = 3111;
constexpr unsigned IDS_INTERACTIVE_DEFAULT_PAGE = 1893;

} // namespace res
