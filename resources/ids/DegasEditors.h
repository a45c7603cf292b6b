#pragma once
// Resource ids of the degas editors: the step grid, the conditions editors and the unit's
// calibration texts.

namespace res {

// The step grid's headings and the hints shown with a focused cell ("%Unit", "%min", "%max").
constexpr unsigned IDS_DEGAS_GRID_SOAK_TEMP = 8329;
constexpr unsigned IDS_DEGAS_GRID_RAMP_RATE = 8330;
constexpr unsigned IDS_DEGAS_GRID_SOAK_TIME = 8331;
constexpr unsigned IDS_DEGAS_GRID_SOAK_TEMP_UNIT = 8332;
constexpr unsigned IDS_DEGAS_GRID_RAMP_RATE_UNIT = 8334;
constexpr unsigned IDS_DEGAS_GRID_SOAK_TIME_UNIT = 8336;

// Controls of the step grid and its row buttons.
constexpr int IDC_DEGAS_GRID = 102;
constexpr int IDC_DEGAS_GRID_APPEND = 2160;
constexpr int IDC_DEGAS_GRID_INSERT = 2162;
constexpr int IDC_DEGAS_GRID_DELETE_ALL = 2163;
constexpr int IDC_DEGAS_GRID_DELETE = 2164;

// The conditions editors: one template per layout variant.
constexpr unsigned IDD_DEGAS_COND_SUMMARY = 5050;     // variant 2: summary and steps
constexpr unsigned IDD_DEGAS_COND_SOAK = 5051;        // variant 0: evacuation, soak, hold, backfill
constexpr unsigned IDD_DEGAS_COND_STEPS = 5052;       // variant 1: evacuation, steps, hold, backfill
constexpr unsigned IDD_DEGAS_COND_TABLE_ONLY = 5053;  // variant 3: the steps alone
constexpr int IDC_DEGAS_FILE_COMBO = 99;
constexpr int IDC_DEGAS_VACUUM_NOTE = 155;
constexpr int IDC_DEGAS_EVAC_RAMP = 201;
constexpr int IDC_DEGAS_EVAC_TEMP = 204;
constexpr int IDC_DEGAS_EVAC_RATE = 207;
constexpr int IDC_DEGAS_UNRESTRICTED = 210;
constexpr int IDC_DEGAS_VACUUM = 213;
constexpr int IDC_DEGAS_EVAC_TIME = 216;
constexpr int IDC_DEGAS_SOAK_RAMP = 219;
constexpr int IDC_DEGAS_SOAK_TEMP = 222;
constexpr int IDC_DEGAS_SOAK_TIME = 225;
constexpr int IDC_DEGAS_HOLD = 228;
constexpr int IDC_DEGAS_BACKFILL = 230;
constexpr int IDC_DEGAS_BACKFILL_GAS = 231;
constexpr int IDC_DEGAS_BACKFILL_AIR = 232;
constexpr int IDC_DEGAS_TAKE_UNIT = 233;
constexpr int IDC_DEGAS_TAKE_PORT = 234;
constexpr int IDC_DEGAS_TAKE_UNIT_LABEL = 235;
constexpr int IDC_DEGAS_TAKE_PORT_LABEL = 236;
constexpr unsigned IDS_DEGAS_TAKE_NONE = 2841;   // entry 0 of the take-over combos
constexpr unsigned IDS_DEGAS_FILE_BROWSE = 2840; // the file combo's browse entry
constexpr int IDC_SAMPLE_DEGAS_COMBO = 10003;    // the sample editor's degas file combo

// Test pages.
constexpr unsigned IDD_TEST_DEGAS_GRID = 31480;  // the step grid and its four row buttons
constexpr unsigned IDD_TEST_DEGAS_NOVICE = 31481;  // the sample editor's degas combo 10003

} // namespace res
