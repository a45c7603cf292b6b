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

// Test pages.
constexpr unsigned IDD_TEST_DEGAS_GRID = 31480;  // the step grid and its four row buttons

} // namespace res
