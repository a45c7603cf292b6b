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

namespace res {

// The pressure-table grid's headings and unit captions.
constexpr unsigned IDS_PTABLE_CAPTION_REL = 6304;
constexpr unsigned IDS_PTABLE_CAPTION_ABS = 6306;
constexpr unsigned IDS_PTABLE_CAPTION_REL_FREE = 6314;
constexpr unsigned IDS_PTABLE_CAPTION_ABS_FREE = 6315;
constexpr unsigned IDS_PTABLE_HEADING_QUANTITY = 6353;
constexpr unsigned IDS_PTABLE_HEADING_INCREMENT_DOSE = 8239;
constexpr unsigned IDS_PTABLE_HEADING_INTERVAL = 8240;
constexpr unsigned IDS_PTABLE_CAPTION_INCREMENT = 8241;
constexpr unsigned IDS_PTABLE_CAPTION_DOSE = 8242;
constexpr unsigned IDS_PTABLE_CAPTION_INTERVAL = 8243;
constexpr unsigned IDS_PTABLE_HEADING_FROM = 8625;
constexpr unsigned IDS_PTABLE_HEADING_TARGET = 8626;
constexpr unsigned IDS_PTABLE_HEADING_INCREMENT = 8627;

// The tests' page of the pressure-table grid (1479) with its row buttons.
constexpr unsigned IDD_TEST_PTABLE = 31401;
constexpr int IDC_PTABLE_GRID = 1479;

} // namespace res

namespace res {
constexpr unsigned IDS_PTABLE_HEADING_REPORT = 6308;
constexpr unsigned IDS_PTABLE_CAPTION_REPORT = 5068;
} // namespace res

namespace res {
// The pressure-table grid's context menus and their column editor (form 1370).
constexpr unsigned IDR_PTABLE_MENU = 101;
constexpr unsigned IDR_PTABLE_INTERVAL_MENU = 3552;
constexpr unsigned IDM_PTABLE_SET_SELECTED = 40001;
constexpr unsigned IDM_PTABLE_SET_ALL = 40002;
constexpr unsigned IDM_PTABLE_CLEAR_SELECTED = 40003;
constexpr unsigned IDM_PTABLE_CLEAR_ALL = 40004;
constexpr unsigned IDS_PTABLE_TITLE_SELECTED = 3079;
constexpr unsigned IDS_PTABLE_TITLE_ALL = 3080;
constexpr unsigned IDS_PTABLE_PROMPT_INCREMENT = 8244;
constexpr unsigned IDS_PTABLE_PROMPT_DOSE = 8245;
constexpr unsigned IDS_PTABLE_PROMPT_INTERVAL = 8246;
} // namespace res

namespace res {
// The report pressures dialogs (5175 plain, 5173 with the interpolation table) and the
// standard pressures they can add (5174).
constexpr int IDD_REPORT_PRESSURES = 5175;
constexpr int IDD_REPORT_PRESSURES_BET = 5173;
constexpr int IDD_STANDARD_PRESSURES = 5174;
constexpr int IDC_REPORT_POINTS_GRID = 12920;
constexpr int IDC_RANGE_LOWER = 12921;
constexpr int IDC_RANGE_LOWER_UNIT = 12922;
constexpr int IDC_RANGE_UPPER = 12923;
constexpr int IDC_RANGE_UPPER_UNIT = 12924;
constexpr int IDC_REPORT_POINTS_CLEAR = 11432;
constexpr int IDC_REPORT_POINTS_SET = 11433;
constexpr int IDC_INTERPOLATE = 11434;
constexpr int IDC_INTERP_GRID = 1479;
constexpr int IDC_ADD_STANDARD = 11553;
constexpr int IDC_STANDARD_FIRST = 11461;
constexpr int IDC_STANDARD_LAST = 11465;
constexpr unsigned IDS_REPORT_PRESSURES_TITLE = 5067;
} // namespace res
