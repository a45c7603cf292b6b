#pragma once
// String resource ids of the schedule scripts.

namespace res {

constexpr unsigned IDS_STEP_REPEAT_STOP = 2652;  // type name of the repeat-block end
constexpr unsigned IDS_STEP_RECORD_STOP = 2653;  // type name of the recording-block end
constexpr unsigned IDS_STEPS_HEAD_NUMBER = 2094;  // steps table: the step number column
constexpr unsigned IDS_STEPS_HEAD_STEP = 2095;    // steps table: the step column
constexpr unsigned IDS_SCHEDULE_NAMES_USED = 2392;  // every unique schedule file name is in use (file name)
constexpr unsigned IDS_SCHEDULE_OPEN_TITLE = 2080;  // title of the schedule open dialog
constexpr unsigned IDS_SCHEDULE_ALL_FILTER = 1390;  // caption of the combined schedule-family filter
constexpr unsigned IDS_STEPS_EDIT = 2164;             // step list: the edit button's text
constexpr unsigned IDS_STEPS_VIEW = 2165;             // step list: the edit button's text when viewing only
constexpr unsigned IDS_STEPS_CLEAR_QUESTION = 2387;   // step list: delete every step?
constexpr unsigned IDS_STEPS_IMPORT_IN_BLOCK = 2562;  // step list: no import inside a block
constexpr unsigned IDS_STEPS_IMPORT_DATASET = 2563;   // step list: an imported step's data set differs (name)
constexpr unsigned IDS_CONDITIONS_LOAD_TITLE = 2082;  // title of the conditions load and import dialogs
constexpr unsigned IDS_CONDITIONS_SAVE_TITLE = 2088;  // title of the conditions save-as dialog
constexpr unsigned IDS_SAVE_PROMPT = 2422;            // prompt of save dialogs
constexpr unsigned IDS_LOAD_PROMPT = 2429;            // prompt of load dialogs
constexpr unsigned IDS_ADD_PROMPT = 2431;             // prompt of the add and import dialogs
constexpr unsigned IDS_SCHEDULE_SAVE_FAILED = 2062;   // saving to another file failed

// Schedule reports.
constexpr unsigned IDS_SCHEDULE_NOT_OPENED = 2061;     // the schedule file did not open (file name, error number)
constexpr unsigned IDS_SCHEDULE_READ_FAILED = 2067;    // the schedule could not be read whole: opened read-only (file name)
constexpr unsigned IDS_FILE_REPORT_TITLE = 2070;       // title of the file report header
constexpr unsigned IDS_COND_REPORT_TITLE = 2071;       // conditions report table: title
constexpr unsigned IDS_COND_REPORT_DESCRIPTION = 2072; // conditions report table: description label
constexpr unsigned IDS_ROPT_REPORT_TITLE = 2073;       // report-options report table: title
constexpr unsigned IDS_ROPT_REPORT_DESCRIPTION = 2074; // report-options report table: description label
constexpr unsigned IDS_DATA_REPORT_TITLE = 2160;       // collected-data report table: title
constexpr unsigned IDS_DATA_REPORT_RUN = 2159;         // collected-data report table: run text (2161 is the editor's)
constexpr unsigned IDS_DATA_REPORT_START = 2162;       // collected-data report table: start time
constexpr unsigned IDS_DATA_REPORT_END = 2163;         // collected-data report table: end time
constexpr unsigned IDS_INFO_REPORT_TITLE = 1821;       // sample-information report table: title
constexpr unsigned IDS_REPORT_FILE_LABEL = 2183;       // report headers: the file line's label
constexpr unsigned IDS_SCHEDULE_REPORT_TITLE = 2202;   // title of schedule report headers
constexpr unsigned IDS_REPORT_START_LABEL = 2207;      // report headers: start time
constexpr unsigned IDS_REPORT_END_LABEL = 2208;        // report headers: end time
constexpr unsigned IDS_REPORT_TIME_LABEL = 2209;       // report headers: report time
constexpr unsigned IDS_CHECK_SUMMARY_TITLE = 2710;     // check summary page: title
constexpr unsigned IDS_CHECK_TABLE_TITLE = 2711;       // check summary page: table title
constexpr unsigned IDS_CHECK_PASSED = 2712;            // check summary: passed
constexpr unsigned IDS_CHECK_NOTED = 2713;             // check summary: flag a only
constexpr unsigned IDS_CHECK_FINDING_B = 2714;         // check summary: flag b without c
constexpr unsigned IDS_CHECK_FINDING_C = 2715;         // check summary: flag c without b
constexpr unsigned IDS_CHECK_FINDING_BC = 2716;        // check summary: flags b and c
constexpr unsigned IDS_CHECK_FINDING_D = 2717;         // check summary: flag d without b and c

// The unit's step family.
constexpr unsigned IDS_STEP_NEEDS_PARAMETER = 2065;  // a recording step needs a selected parameter
constexpr unsigned IDS_STEP_DATASET_DIFFERS = 2066;  // another step records other parameters under the name
constexpr unsigned IDS_VALVES_TYPE = 3014;  // set-valves type name and details lead
constexpr unsigned IDS_VALVES_STATE0 = 3015;  // set-valves details: a valve set to state 0 (valve name)
constexpr unsigned IDS_VALVES_STATE1 = 3016;  // set-valves details: a valve set to state 1 (valve name)
constexpr unsigned IDS_VALVES_EXTRA = 3017;  // name of the extra item of a valve configuration
constexpr unsigned IDS_STEP_COMMENT = 8556;  // comment step type name
constexpr unsigned IDS_STEP_COMMENT_FMT = 8557;  // comment summary (comment)
constexpr unsigned IDS_STEP_WAIT = 8558;  // wait step type name
constexpr unsigned IDS_STEP_RECORD_START = 8559;  // record start type name
constexpr unsigned IDS_STEP_STORE_RECORDING = 8560;  // store recording type name
constexpr unsigned IDS_STEP_REPEAT_START = 8561;  // repeat start type name
constexpr unsigned IDS_STEP_SET_VALVES = 8563;  // set-valves type name
constexpr unsigned IDS_STEP_SET_SERVO = 8564;  // set-servo type name
constexpr unsigned IDS_STEP_SET_TEMPERATURE = 8565;  // set-temperature type name
constexpr unsigned IDS_STEP_MEASURE_OUTGAS = 8566;  // measure outgas or leak type name and summary
constexpr unsigned IDS_REPEAT_COUNT_FMT = 8568;  // repeat summary, mode 0 (count)
constexpr unsigned IDS_REPEAT_UNTIL0_FMT = 8569;  // repeat summary, until stable, variant 0 (passes, slope, slope unit, interval, points)
constexpr unsigned IDS_REPEAT_UNTIL1_FMT = 8570;  // repeat summary, until stable, variant 1 (passes, slope, slope unit, interval, points)
constexpr unsigned IDS_SERVO_TARGET_FMT = 8571;  // set servo to a target (target mmHg)
constexpr unsigned IDS_SERVO_LIMITED_FMT = 8572;  // set servo with limited evacuation (target, rate, minutes)
constexpr unsigned IDS_SERVO_OFF = 8573;  // set servo, control off
constexpr unsigned IDS_TEMPERATURE_LEAD = 8574;  // set-temperature summary and details lead
constexpr unsigned IDS_TEMPERATURE_HEAT_FMT = 8575;  // set-temperature details: a heating mantle (number, target, rate)
constexpr unsigned IDS_TEMPERATURE_NOHEAT_FMT = 8576;  // set-temperature details: a mantle set without heating (number)
constexpr unsigned IDS_OUTGAS_DETAILS_FMT = 8579;  // outgas details (data set, source, duration, option text)
constexpr unsigned IDS_OUTGAS_OPTION = 8580;  // outgas details: the option flag
constexpr unsigned IDS_WAIT_SECONDS_FMT = 8581;  // wait seconds (seconds)
constexpr unsigned IDS_WAIT_MINUTES_FMT = 8582;  // wait minutes (minutes)
constexpr unsigned IDS_WAIT_PROMPT_FMT = 8583;  // wait for the operator (prompt)
constexpr unsigned IDS_WAIT_PRESSURE_FMT = 8584;  // wait for pressure (comparison, pressure, source)
constexpr unsigned IDS_WAIT_PSLOPE_FMT = 8585;  // wait for the pressure slope (source, slope)
constexpr unsigned IDS_WAIT_PRESSURE_LIMIT_FMT = 8586;  // wait for pressure with a limit (comparison, pressure, minutes, source)
constexpr unsigned IDS_WAIT_PSLOPE_LIMIT_FMT = 8587;  // wait for the pressure slope with a limit (minutes, source, slope)
constexpr unsigned IDS_WAIT_TEMP_FMT = 8588;  // wait for a temperature (temperature, mantle)
constexpr unsigned IDS_WAIT_TSLOPE_FMT = 8589;  // wait for a temperature slope (mantle, slope)
constexpr unsigned IDS_WAIT_TEMP_LIMIT_FMT = 8590;  // wait for a temperature with a limit (temperature, mantle, minutes)
constexpr unsigned IDS_WAIT_TSLOPE_LIMIT_FMT = 8591;  // wait for a temperature slope with a limit (mantle, minutes, slope)
constexpr unsigned IDS_WAIT_BELOW = 8592;  // pressure comparison 0
constexpr unsigned IDS_WAIT_ABOVE = 8593;  // pressure comparison 1
constexpr unsigned IDS_SOURCE_TRANSDUCER = 8594;  // pressure source 0
constexpr unsigned IDS_SOURCE_GAUGE = 8595;  // pressure source 1
constexpr unsigned IDS_PARAM_PRESSURE = 8596;  // parameter 0
constexpr unsigned IDS_PARAM_VACUUM = 8597;  // parameter 1
constexpr unsigned IDS_PARAM_RATE = 8598;  // parameter 2
constexpr unsigned IDS_PARAM_VACUUM_RATE = 8599;  // parameter 3
constexpr unsigned IDS_PARAM_MANTLE1_TEMP = 8600;  // parameter 5
constexpr unsigned IDS_PARAM_MANTLE2_TEMP = 8601;  // parameter 6
constexpr unsigned IDS_PARAM_MANTLE3_TEMP = 8602;  // parameter 7
constexpr unsigned IDS_PARAM_MANTLE4_TEMP = 8603;  // parameter 8
constexpr unsigned IDS_PARAM_MANTLE5_TEMP = 8604;  // parameter 9
constexpr unsigned IDS_PARAM_MANTLE6_TEMP = 8605;  // parameter 10
constexpr unsigned IDS_PARAM_MANTLE1_TARGET = 8606;  // parameter 11
constexpr unsigned IDS_PARAM_MANTLE2_TARGET = 8607;  // parameter 12
constexpr unsigned IDS_PARAM_MANTLE3_TARGET = 8608;  // parameter 13
constexpr unsigned IDS_PARAM_MANTLE4_TARGET = 8609;  // parameter 14
constexpr unsigned IDS_PARAM_MANTLE5_TARGET = 8610;  // parameter 15
constexpr unsigned IDS_PARAM_MANTLE6_TARGET = 8611;  // parameter 16
constexpr unsigned IDS_PARAM_SERVO = 8612;  // parameter 4
constexpr unsigned IDS_PARAM_ENTRY1 = 8613;  // parameter 17
constexpr unsigned IDS_PARAM_ENTRY2 = 8614;  // parameter 18
constexpr unsigned IDS_PARAM_ENTRY3 = 8615;  // parameter 19
constexpr unsigned IDS_RECORD_START_FMT = 8616;  // record start summary (data set, interval s)
constexpr unsigned IDS_RECORD_START_DETAILS_FMT = 8617;  // record start details lead (data set, interval s); the parameters follow
constexpr unsigned IDS_STORE_FMT = 8618;  // store recording summary (data set)
constexpr unsigned IDS_STORE_DETAILS_FMT = 8619;  // store recording details lead (data set); the parameters follow

// Dialog templates of the unit's step editors.
constexpr unsigned IDD_STEP_COMMENT = 5080;
constexpr unsigned IDD_STEP_WAIT = 5091;
constexpr unsigned IDD_STEP_REPEAT_START = 5093;
constexpr unsigned IDD_STEP_RECORD_START = 5094;
constexpr unsigned IDD_STEP_STORE_RECORDING = 5095;
constexpr unsigned IDD_STEP_SET_SERVO = 5096;
constexpr unsigned IDD_STEP_SET_VALVES = 5097;
constexpr unsigned IDD_STEP_SET_TEMPERATURE = 5098;
constexpr unsigned IDD_STEP_MEASURE_OUTGAS = 5099;


// The schedule family's editor pages and their controls.
constexpr unsigned IDD_SCR_SCHEDULE = 1120;        // the schedule
constexpr unsigned IDD_SCR_CONDITIONS = 1122;      // script analysis conditions alone
constexpr unsigned IDD_SCR_REPORT_OPTIONS = 1124;  // script report options alone
constexpr unsigned IDD_SCR_STEP_CHOICE = 1123;
constexpr unsigned IDD_SCR_SAMPLE_INFO = 1121;     // the schedule's sample information
constexpr unsigned IDD_SCR_REPORT_CHOICE = 1254;   // the report-selection dialog
constexpr int IDC_SCR_ADD_REPORTS = 1662;       // add the reports of another report-options file
constexpr unsigned IDS_SCHEDULE_SAVE_TITLE = 2087;     // title of the schedule save-as dialog
constexpr unsigned IDS_REPORTS_ADD_TITLE = 2083;       // title of the add-reports dialog
constexpr unsigned IDS_REPORTS_LOAD_TITLE = 2086;      // title of the report-options load dialog
constexpr unsigned IDS_REPORTS_SAVE_TITLE = 2089;      // title of the report-options save-as dialog     // the step-choice dialog
constexpr int IDC_SCR_COND_DESCRIPTION = 1500;  // the conditions' description in their own editor
constexpr int IDC_SCR_LOAD = 1661;              // load a part from another file
constexpr int IDC_SCR_SAVE_AS = 1663;           // save a part as a file of its own
constexpr int IDC_SCR_TEST_LABEL = 1000;       // user field 1's label
constexpr int IDC_SCR_TEST = 1012;             // user field 1 (the test)
constexpr int IDC_SCR_OPERATOR_LABEL = 1031;   // user field 2's label
constexpr int IDC_SCR_OPERATOR = 1043;         // user field 2 (the operator)
constexpr int IDC_SCR_NAME = 504;              // the name text of unique file names
constexpr int IDC_SCR_DESCRIPTION = 1512;      // a part's description
constexpr int IDC_SCR_CONDITIONS = 1513;       // the schedule's conditions description
constexpr int IDC_SCR_REPORT_OPTIONS = 1522;   // the schedule's report-options description (kept clear of the list's add button)

// Following a run on a unit.
constexpr unsigned IDS_SCR_LOG_WARNING = 2185;  // a unit's run-log warning (unit name, text)
constexpr unsigned IDS_SCR_STATUS_RUN_LABEL = 2183;   // status strip: label of the run's name (the file line's "File:")
constexpr unsigned IDS_SCR_STATUS_STEP_LABEL = 2184;  // status strip: label of the step line
constexpr unsigned IDS_SCR_WAIT_SECONDS = 2750;  // step waiting in seconds (step number, elapsed, total)
constexpr unsigned IDS_SCR_WAIT_MINUTES = 2751;  // step waiting in minutes (step number, elapsed, total)
constexpr unsigned IDS_SCR_STEPS_COMPLETE = 2752;  // progress bar text (percentage)

// The scheduled-diagnostic plan and its dialog (template 1320).
constexpr unsigned IDS_SCHED_DIAG_NOT_OPENED = 1419;   // the plan's file did not open (path)
constexpr unsigned IDS_SCHED_DIAG_CLEAR = 2389;        // remove every script of the shown schedule?
constexpr unsigned IDS_SCHED_DIAG_WEEKDAY_BASE = 2784; // Sunday .. Saturday (2784 to 2790)
constexpr unsigned IDS_SCHED_DIAG_COL_SCRIPT = 1674;   // column: the script (the file list's "Description")
constexpr unsigned IDS_SCHED_DIAG_COL_COUNT = 2791;    // column: its count
constexpr unsigned IDS_SCHED_DIAG_COL_CONFIRM = 2792;  // column: marked for confirmation


// Schedule reports: the report list, its reports and their items.
constexpr unsigned IDS_SCR_RPT_NAME_LABEL = 2096;      // report settings: name
constexpr unsigned IDS_SCR_RPT_DATASET_LABEL = 2097;   // report settings: data set
constexpr unsigned IDS_SCR_RPT_ENABLED_LABEL = 2098;   // report settings: enabled
constexpr unsigned IDS_SCR_RPT_NO_DATASET = 2204;      // a data report's data set is not defined
constexpr unsigned IDS_SCR_RPT_NO_RECORDS = 2210;      // a data report's data set has no records
constexpr unsigned IDS_SCR_RPT_DELETE_ALL = 2388;      // delete-all question of the report list
constexpr unsigned IDS_SCR_SHOWIF_FORMAT = 2687;       // show-if row label (%1%: 2708 or 2707)
constexpr unsigned IDS_SCR_SHOWIF_NOT_HOLD = 2707;     // show-if: conditions that must not hold
constexpr unsigned IDS_SCR_SHOWIF_HOLD = 2708;         // show-if: conditions that must hold
constexpr unsigned IDS_SCR_SHOWIF_ALWAYS = 2709;       // show-if: always shown
constexpr unsigned IDS_SCR_REPORT_KIND_UNKNOWN = 2718; // warning: a report list names an unknown kind
constexpr unsigned IDD_SCR_RPT_DATA = 1125;            // the data report's editor
constexpr int IDC_SCR_RPT_ADD_DATA = 1514;             // report list: add a data report
constexpr int IDC_SCR_RPT_ADD_LOG = 1515;              // report list: add a log report
constexpr int IDC_SCR_RPT_EDIT = 1516;                 // report list: edit
constexpr int IDC_SCR_RPT_DELETE = 1517;               // report list: delete
constexpr int IDC_SCR_RPT_DELETE_ALL = 1520;           // report list: delete all
constexpr int IDC_SCR_RPT_LIST = 1521;                 // report list: the list
constexpr int IDC_SCR_RPT_ADD_SCRIPT = 1660;           // report list: add a Python-computed report
constexpr int IDC_SCR_RPT_ADD_SUMMARY = 1664;          // report list: add a summary report
constexpr int IDC_SCR_SHOWIF = 2308;                   // an item editor's show-if button
constexpr unsigned kScrRptMoveMessage = 32868;         // list move request (wParam 38 up, else down)

} // namespace res
