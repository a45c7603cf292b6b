#pragma once
// Resource ids of the scripted reports.

namespace res {

constexpr unsigned IDS_UDR_PYTHON_MISSING = 1770;
constexpr unsigned IDS_UDR_SCRIPT_TITLE = 3062;
constexpr unsigned IDS_UDR_SCRIPT_CANCELLED = 3064;
constexpr unsigned IDS_UDR_SCRIPT_RUNNING = 3065;
constexpr unsigned IDS_UDR_SELECT_FILES = 1613;
constexpr unsigned IDS_UDR_OUTPUT_TITLE = 3070;

// The nested dialog of a script's control set, and the dialog shown while a script runs.
constexpr unsigned IDD_UDR_CONTROLS = 1354;
constexpr unsigned IDD_UDR_SCRIPT_RUNNING = 3065;
constexpr int IDC_UDR_RUNNING_TEXT = 3067;

} // namespace res
