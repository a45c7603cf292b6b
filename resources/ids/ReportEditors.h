#pragma once
// Resource ids of the report model's editors: the destination group and the export options.

namespace res {

// The destination group (the set every embedding dialog uses).
constexpr unsigned IDC_DEST_SCREEN = 1360;
constexpr unsigned IDC_DEST_PRINTER = 1361;
constexpr unsigned IDC_DEST_FILE = 1362;
constexpr unsigned IDC_DEST_FOLDER = 1443;
constexpr unsigned IDC_DEST_FILE_TYPE = 1446;
constexpr unsigned IDC_DEST_COPIES_EDIT = 1452;
constexpr unsigned IDC_DEST_COPIES_SPIN = 2154;
constexpr unsigned IDC_DEST_PRINTER_LABEL = 1453;
constexpr unsigned IDC_DEST_FILE_LABEL = 1429;
// The destination dialogs: switched (the report switch), plain (the file name), export.
constexpr unsigned IDD_REPORT_DEST_SWITCHED = 1262;
constexpr unsigned IDD_REPORT_DEST = 1264;
constexpr unsigned IDD_EXPORT_DEST = 1266;
constexpr unsigned IDC_DEST_REPORT_SWITCH = 1460;
constexpr unsigned IDC_DEST_FILE_NAME = 1430;
constexpr unsigned IDC_DEST_FILE_NAME_LABEL = 1457;
// The export-destination group (control set 0), its variant and its switch.
constexpr unsigned IDC_EXPDEST_SCREEN = 1470;
constexpr unsigned IDC_EXPDEST_PRINTER = 1471;
constexpr unsigned IDC_EXPDEST_FILE = 1472;
constexpr unsigned IDC_EXPDEST_FOLDER = 1463;
constexpr unsigned IDC_EXPDEST_FILE_TYPE = 1448;
constexpr unsigned IDC_EXPDEST_COPIES_EDIT = 1465;
constexpr unsigned IDC_EXPDEST_COPIES_SPIN = 1466;
constexpr unsigned IDC_EXPDEST_PRINTER_LABEL = 1467;
constexpr unsigned IDC_EXPDEST_FILE_LABEL = 1468;
constexpr unsigned IDC_EXPDEST_VARIANT = 1449;
constexpr unsigned IDC_EXPDEST_SWITCH = 1461;
// The file types' names: spreadsheet, XML, PDF, text.
constexpr unsigned IDS_FILE_TYPE_XLS = 1806;
constexpr unsigned IDS_FILE_TYPE_XML = 3336;
constexpr unsigned IDS_FILE_TYPE_PDF = 1808;
constexpr unsigned IDS_FILE_TYPE_TEXT = 1807;

// The export options dialog: of whole documents, and of several schedule files.
constexpr unsigned IDD_EXPORT_OPTIONS = 5570;
constexpr unsigned IDD_EXPORT_DESTINATION = 1128;
constexpr unsigned IDC_EXPORT_CONTENTS = 120;
constexpr unsigned IDC_EXPORT_CONTENTS_EXTRA = 121;
constexpr unsigned IDC_EXPORT_DETAILS_A = 122;
constexpr unsigned IDC_EXPORT_DETAILS_B = 123;
constexpr unsigned IDC_EXPORT_SAMPLE_LOG = 124;
constexpr unsigned IDC_EXPORT_HEADINGS = 125;
// An exported document's report title (the file name follows) and the export file's suffix.
constexpr unsigned IDS_EXPORT_REPORT_TITLE = 2436;
constexpr unsigned IDS_EXPORT_FILE_SUFFIX = 3746;
// None of the chosen files could be opened: nothing was exported.
constexpr unsigned IDS_EXPORT_NOTHING = 2437;

// The unit's report-file commands: report, list, open report files.
constexpr unsigned IDS_REPORT_SCHEDULE_FILES = 2092;
constexpr unsigned IDS_LIST_SCHEDULE_FILES = 2093;
constexpr unsigned IDS_OPEN_REPORT_FILES = 1590;

// The report select dialog and its check list.
constexpr unsigned IDD_REPORT_SELECT = 1198;
constexpr unsigned IDC_REPORT_SELECT_LIST = 1148;
// The tests' graph-axis groups: whole on 1600, without unit controls and scale on 1610.
constexpr unsigned IDD_TEST_GRAPH_AXIS = 31190;

} // namespace res
