#pragma once
// Resource ids of the scripted reports.

namespace res {

constexpr unsigned IDS_UDR_PYTHON_MISSING = 1770;
constexpr unsigned IDS_UDR_SCRIPT_TITLE = 3062;
constexpr unsigned IDS_UDR_SCRIPT_CANCELLED = 3068;
constexpr unsigned IDS_UDR_SCRIPT_RUNNING = 3069;
// A job waiting behind a cancelled script that still runs, or that takes no interrupt.
constexpr unsigned IDS_UDR_SCRIPT_WAITING = 3046;
constexpr unsigned IDS_UDR_SCRIPT_STUCK = 3047;
// File > New User-Defined Report over a script whose document is open already.
constexpr unsigned IDS_UDR_DOCUMENT_OPEN = 3048;
constexpr unsigned IDS_UDR_SELECT_FILES = 1613;
constexpr unsigned IDS_UDR_OUTPUT_TITLE = 3070;
// The quote around a built-in report's name that a script mentions.
constexpr unsigned IDS_UDR_QUOTE = 39;
// Page names: the kinds of output item.
constexpr unsigned IDS_UDR_KIND_GRAPH = 3041;
constexpr unsigned IDS_UDR_KIND_TABLE = 2099;
constexpr unsigned IDS_UDR_KIND_SUMMARY = 2667;
// Settings labels: the state (shared text 3569), the script list and each script.
constexpr unsigned IDS_UDR_STATE_LABEL = 3569;
constexpr unsigned IDS_UDR_SCRIPTS_LABEL = 3641;
constexpr unsigned IDS_UDR_SCRIPT_LABEL = 3642;
// The scripted schedule report: its settings title, its data type, no script, no result.
constexpr unsigned IDS_UDR_SCHEDULE_SETTINGS_TITLE = 1749;
constexpr unsigned IDS_UDR_SERVICE_TEST_TYPE = 2922;
constexpr unsigned IDS_UDR_NO_SCRIPT = 2841;
constexpr unsigned IDS_UDR_NO_RESULTS = 2201;
// What the report with nothing to print asks: a script for a slot, or other scripts.
constexpr unsigned IDS_UDR_CHOOSE_A_SCRIPT = 6459;
constexpr unsigned IDS_UDR_SCRIPTS_PRINTED_NOTHING = 6460;
constexpr unsigned IDS_UDR_ENABLED_LABEL = 2098;

// The nested dialog of a script's control set, and the dialog shown while a script runs.
constexpr unsigned IDD_UDR_CONTROLS = 1354;
// The document's page before its script has run: Report runs it; the values it kept.
constexpr int IDC_UDR_NOT_RUN_TEXT = 2589;
constexpr unsigned IDS_UDR_PRESS_REPORT = 3049;
// The same for a document whose script was read from its file: the code is the document's own.
constexpr unsigned IDS_UDR_PRESS_REPORT_HELD = 3044;
constexpr unsigned IDS_UDR_KEPT_VALUES = 3057;
constexpr unsigned IDD_UDR_SCRIPT_RUNNING = 3065;
constexpr int IDC_UDR_RUNNING_TEXT = 3067;

// The sample file's user-defined report: its name, a slot's job name and settings label (one
// number), the settings rows, its member labels and its editors' templates.
constexpr unsigned IDS_UDR_REPORT_NAME = 3040;
constexpr unsigned IDS_UDR_SLOT_FORMAT = 3063;
constexpr unsigned IDS_UDR_TITLE_LABEL = 3064;
constexpr unsigned IDS_UDR_SCRIPT_NAME_LABEL = 3065;
constexpr unsigned IDS_UDR_OVERLAYS_LABEL = 1896;
constexpr unsigned IDS_UDR_DESCRIPTION = 3043;
constexpr unsigned IDS_UDR_TYPE_LABEL = 3424;
constexpr unsigned IDS_UDR_CONFIG_TITLE = 3450;
constexpr unsigned IDS_UDR_CONFIG_SCRIPT_ID = 3464;
constexpr unsigned IDS_UDR_RANGE_PRESSURE = 3514;
constexpr unsigned IDS_UDR_RANGE_LABEL = 3566;
constexpr unsigned IDS_UDR_CONFIGS_LABEL = 3564;
constexpr unsigned IDS_UDR_IN_USE_LABEL = 3635;
constexpr unsigned IDS_UDR_OVERLAY_LABEL = 3637;
constexpr unsigned IDS_UDR_YES = 10348;
constexpr unsigned IDS_UDR_NO = 10349;
constexpr unsigned IDD_UDR_OPTIONS = 5550;
constexpr unsigned IDD_UDR_DIALOG = 5551;

// The script list and its editor.
constexpr unsigned IDD_UDR_SCRIPT_EDITOR = 1350;
constexpr unsigned IDS_UDR_SCRIPT_FILTER = 1380;
constexpr unsigned IDS_UDR_SCRIPT_PROMPT = 2432;
constexpr unsigned IDS_UDR_SCRIPT_OPEN_FAILED = 3050;
constexpr unsigned IDS_UDR_SCRIPT_UTF8_FAILED = 3051;
constexpr unsigned IDS_UDR_SCRIPT_BIG_ENDIAN = 3052;
constexpr unsigned IDS_UDR_SCRIPT_TOO_LARGE = 3053;
constexpr unsigned IDS_UDR_ADD_SCRIPTS_TITLE = 3055;
constexpr unsigned IDS_UDR_REPLACE_SCRIPT_TITLE = 3056;
// The interactive editor's stand-ins for missing panes.
constexpr unsigned IDD_UDR_INTERACTIVE = 1352;
constexpr unsigned IDS_UDR_NO_GRAPH = 3058;
constexpr unsigned IDS_UDR_NO_SUMMARY = 3059;

} // namespace res
