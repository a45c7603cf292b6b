#pragma once
// Resource ids of the analysis conditions' section editors and their grids.

namespace res {

// The equilibration page's interval grid and its row buttons.
constexpr int IDC_EQUIL_GRID = 11700;
constexpr int IDC_GRID_APPEND = 2160;
constexpr int IDC_GRID_INSERT = 2162;
constexpr int IDC_GRID_CLEAR = 2163;
constexpr int IDC_GRID_DELETE = 2164;

constexpr unsigned IDS_EQUIL_INTERVAL_HEADING = 6210;
constexpr unsigned IDS_EQUIL_REL_HINT = 6211;
constexpr unsigned IDS_EQUIL_INTERVAL_HINT = 6212;
constexpr unsigned IDS_EQUIL_ABS_HINT = 6213;
constexpr unsigned IDS_EQUIL_REL_HEADING = 6351;
constexpr unsigned IDS_EQUIL_ABS_HEADING = 6352;

// The tests' page of the interval grid: grid 11700 with the four row buttons.
constexpr unsigned IDD_TEST_EQUIL_GRID = 31400;

} // namespace res
