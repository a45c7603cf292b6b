#pragma once
// Resource ids of the service-test wizards: their texts, pages and page controls.

namespace res {

// Texts.
constexpr unsigned IDS_ST_SELECT_BUTTON0 = 2191;     // button 0 on the selection page
constexpr unsigned IDS_ST_PROGRAM_TOO_LARGE = 2385;  // the program does not fit the unit's buffer
constexpr unsigned IDS_ST_TOO_MANY_DATASETS = 2390;  // the script records more than 128 data sets
constexpr unsigned IDS_ST_NO_STEPS = 2640;           // the script has no steps (path)
constexpr unsigned IDS_ST_FILE_MISSING = 1407;       // a slot's file does not exist (file name)
constexpr unsigned IDS_ST_RUN_STARTED = 2528;        // sample and unit log: a run started (path)
constexpr unsigned IDS_ST_RUN_FINISHED = 2529;       // sample and unit log: a run finished (path)
constexpr unsigned IDS_ST_RUN_TEXT = 2221;           // the run text of the collected data (unit number, name)

// Pages.
constexpr unsigned IDD_ST_SAMPLES = 1130;       // the script slots and the report destination
constexpr unsigned IDD_ST_USER_DIAG = 1221;     // one template script into a numbered result
constexpr unsigned IDD_ST_ANALYSIS = 1272;      // the report items of a run

// Controls of 1130 and 1221.
constexpr int IDC_ST_REPORT_DEST = 1460;    // 1130: opens the report destination dialog
constexpr int IDC_ST_SCRIPT = 1668;         // 1221: the template scripts
constexpr int IDC_ST_RESULT_NAME = 1141;    // 1221: the result file's name
constexpr int IDC_ST_OPERATOR = 1043;       // 1221: the operator (user field 2)
constexpr int IDC_ST_OPERATOR_LABEL = 1031;
constexpr int IDC_ST_COMMENTS = 1117;       // the script's comments text
constexpr int IDC_ST_COUNT = 1670;          // the script's count
constexpr int IDC_ST_CONFIRM = 1669;        // the script's confirmation flag

// Controls of 1272.
constexpr int IDC_ST_ITEM = 2251;
constexpr int IDC_ST_UPPER_CHOICE = 2253;
constexpr int IDC_ST_UPPER_LABEL = 2254;
constexpr int IDC_ST_LOWER_CHOICE = 2255;
constexpr int IDC_ST_LOWER_LABEL = 2256;
constexpr int IDC_ST_UPPER_PANE = 2257;
constexpr int IDC_ST_LOWER_PANE = 2258;

} // namespace res
