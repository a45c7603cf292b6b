#pragma once
// Imported pore data: the text import's report, the list dialog and the name-prefix dialog.

namespace res {

constexpr unsigned IDD_IMPORTED_PORE_DATA = 1373;  // the list of imported data sets
constexpr unsigned IDC_IMPORTED_PORE_LIST = 2603;
constexpr unsigned IDC_IMPORTED_PORE_IMPORT = 2604;
constexpr unsigned IDC_IMPORTED_PORE_DELETE = 2605;
constexpr unsigned IDD_IMPORTED_PORE_PREFIX = 1330;
constexpr unsigned IDC_IMPORTED_PORE_PREFIX = 2420;

constexpr unsigned IDS_PORE_IMPORT_HEADER = 3113;       // %1%: the source
constexpr unsigned IDS_PORE_IMPORT_SET_OK = 3114;       // %1%: the set's number
constexpr unsigned IDS_PORE_IMPORT_SET_FAILED = 3115;   // %1%: the set's number, %2%: the reason
constexpr unsigned IDS_PORE_IMPORT_NO_HEADER = 3116;
constexpr unsigned IDS_PORE_IMPORT_NOT_MONOTONIC = 3117;
constexpr unsigned IDS_PORE_IMPORT_CUT = 3118;
constexpr unsigned IDS_PORE_IMPORT_RISES_FALLS = 3119;
constexpr unsigned IDS_PORE_IMPORT_LIMIT = 3120;        // %1%: the most sets kept
constexpr unsigned IDS_PORE_IMPORT_HELP_1 = 3121;
constexpr unsigned IDS_PORE_IMPORT_HELP_2 = 3122;
constexpr unsigned IDS_PORE_IMPORT_HELP_3 = 3124;
constexpr unsigned IDS_PORE_IMPORT_HELP_4 = 3125;
constexpr unsigned IDS_PORE_IMPORT_HELP_5 = 3126;
constexpr unsigned IDS_PORE_IMPORT_HELP_6 = 3127;
constexpr unsigned IDS_PORE_IMPORT_HELP_7 = 3128;
constexpr unsigned IDS_PORE_IMPORT_HELP_8 = 3129;
constexpr unsigned IDS_PORE_IMPORT_HELP_9 = 3130;
constexpr unsigned IDS_PORE_IMPORT_HELP_10 = 3131;
constexpr unsigned IDS_PORE_IMPORT_NO_TEXT = 3132;
constexpr unsigned IDS_PORE_IMPORT_TOO_FEW = 3133;
constexpr unsigned IDS_PORE_IMPORT_FILE_TITLE = 1613;

} // namespace res
