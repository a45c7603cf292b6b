/*
 * Names the numbers under which the BET report finds its options dialog, table and plot texts,
 * validation remarks and the reasons for a failed fit. The constants hold numbers only; the
 * wording and any format arguments live in the resource data and must be kept in step with them.
 * Some numbers recur in the alpha-s, f-plot and BJH headers, so a changed text shows in those
 * reports as well.
 */
#pragma once
// String resource ids of the BET report kind. Labels that other records share (3403, 3433,
// 3466, 3549, 3550, 3564, 3574, 3575, 10348, 10349) are named where they stand.

namespace res {

// A dialog template's number in spite of its prefix. Loaded as a string, 5112 gives the unit text
// named IDS_BET_CROSS_SECTION_UNIT, not a caption.
constexpr unsigned IDS_BET_OPTIONS_DIALOG = 5112;
constexpr unsigned IDS_BET_REPORT_PRESSURES_OUTSIDE = 5150;
constexpr unsigned IDS_BET_REPORT_NAME = 5169;
constexpr unsigned IDS_BET_CHECK_CORRELATION = 5180;
constexpr unsigned IDS_BET_REASON_TOO_FEW_POINTS = 5211;
constexpr unsigned IDS_BET_REASON_ZERO_INTERCEPT = 5212;
constexpr unsigned IDS_BET_REASON_OTHER = 5213;
// Why a fit window of two points or more gave no line (5211 is said only of fewer than two).
constexpr unsigned IDS_BET_REASON_NO_NUMBER = 5214;
constexpr unsigned IDS_BET_REASON_NO_AMOUNT = 5215;
constexpr unsigned IDS_BET_REASON_NO_TRANSFORM = 5216;
// A straight-line fit divides by n times the sum of x squared less the square of the sum of x. Two
// points at 0.1 give 2 * 0.02 - 0.04 = 0, hence no slope.
constexpr unsigned IDS_BET_REASON_ONE_PRESSURE = 5217;
constexpr unsigned IDS_BET_OVERLAY_PREFIX = 5416;
constexpr unsigned IDS_BET_OVERLAY_NOTICE = 5417;
constexpr unsigned IDS_BET_RESULT_NOTICE = 5420;
constexpr unsigned IDS_BET_PRIMARY_NOTICE = 5422;
constexpr unsigned IDS_BET_FIRST_SET_FAILED = 5071;
constexpr unsigned IDS_BET_PREFIX = 6065;

constexpr unsigned IDS_BET_GRAPH_FLAGS = 3561;
constexpr unsigned IDS_BET_AXIS_AUTOMATIC = 3573;
constexpr unsigned IDS_BET_OVERLAYS = 3559;
constexpr unsigned IDS_BET_SCALE_CORNERS = 3524;
constexpr unsigned IDS_BET_TABLE_PART = 3567;
constexpr unsigned IDS_BET_PLOT_PART = 3568;
constexpr unsigned IDS_BET_PLOT_BET = 3579;
constexpr unsigned IDS_BET_PLOT_ISOTHERM = 3580;
constexpr unsigned IDS_BET_SUMMARY_SWITCH = 3578;
constexpr unsigned IDS_BET_REPORT_PRESSURES = 3576;
constexpr unsigned IDS_BET_FIT_WINDOW = 8769;

// Options rows.
constexpr unsigned IDS_BET_ROW_TABLE = 7062;
constexpr unsigned IDS_BET_ROW_BET_PLOT = 7063;
constexpr unsigned IDS_BET_ROW_ISOTHERM_PLOT = 7064;
constexpr unsigned IDS_BET_ROW_X_AUTOMATIC = 7066;
constexpr unsigned IDS_BET_ROW_Y_AUTOMATIC = 7067;
constexpr unsigned IDS_BET_ROW_OVERLAYS = 7068;
constexpr unsigned IDS_BET_ROW_X_RANGE = 7080;
constexpr unsigned IDS_BET_ROW_Y_RANGE = 7081;
constexpr unsigned IDS_BET_ROW_FIT_WINDOW = 7105;

// Validation checks: label, status text, remark.
constexpr unsigned IDS_BET_CHECK_CONSTANT = 8003;
// The constant turns negative when a small intercept falls below zero: slope 0.2 with intercept
// -0.002 gives 1 - 100 = -99.
constexpr unsigned IDS_BET_CONSTANT_NEGATIVE = 8004;
constexpr unsigned IDS_BET_CONSTANT_NEGATIVE_REMARK = 8005;
constexpr unsigned IDS_BET_CONSTANT_HIGH = 8006;
constexpr unsigned IDS_BET_CORRELATION_LOW = 8007;
constexpr unsigned IDS_BET_CORRELATION_REMARK = 8009;
constexpr unsigned IDS_BET_CHECK_AREA = 8010;
constexpr unsigned IDS_BET_AREA_NEGATIVE = 8011;
constexpr unsigned IDS_BET_AREA_NEGATIVE_REMARK = 8012;
// Also IDS_BJH_CHECK_REACH, so the label has to suit the BJH check too.
constexpr unsigned IDS_BET_CHECK_RANGE = 8013;
constexpr unsigned IDS_BET_RANGE_OUTSIDE = 8014;
constexpr unsigned IDS_BET_RANGE_OUTSIDE_REMARK = 8015;
constexpr unsigned IDS_BET_CHECK_PASSED = 10022;
constexpr unsigned IDS_BET_REPORT_PRESSURES_UNUSABLE = 8120;


// Parts.
constexpr unsigned IDS_BET_PART_ERRORS = 3070;
constexpr unsigned IDS_BET_PART_TABLES = 3071;
constexpr unsigned IDS_BET_PART_ISOTHERM = 8265;
constexpr unsigned IDS_BET_PART_PLOT = 8266;
constexpr unsigned IDS_BET_NO_FIT = 5151;
constexpr unsigned IDS_BET_RESULTS_TITLE = 5170;
constexpr unsigned IDS_BET_NO_RESULTS_LABEL = 5063;
constexpr unsigned IDS_BET_NO_RESULTS = 5065;
constexpr unsigned IDS_BET_ROW_AREA = 5171;
constexpr unsigned IDS_BET_AREA_UNIT = 5173;
constexpr unsigned IDS_BET_ROW_SLOPE = 5174;
constexpr unsigned IDS_BET_ROW_INTERCEPT = 5175;
constexpr unsigned IDS_BET_ROW_C = 5176;
constexpr unsigned IDS_BET_ROW_VM = 5177;
constexpr unsigned IDS_BET_ROW_CROSS_SECTION = 5181;
// The string of the options template's number: the unit of the cross-sectional area.
constexpr unsigned IDS_BET_CROSS_SECTION_UNIT = 5112;
constexpr unsigned IDS_BET_COLUMN_PRESSURE = 5183;
constexpr unsigned IDS_BET_COLUMN_QUANTITY = 5184;
// The BET transform is 1 / (Q * (Po/P - 1)): Q = 10 at P/Po = 0.2 gives 1 / (10 * 4) = 0.025. It
// has no value at Q = 0 or P = Po.
constexpr unsigned IDS_BET_COLUMN_TRANSFORM = 5185;
constexpr unsigned IDS_BET_PLOT_TITLE = 5202;
constexpr unsigned IDS_BET_ISOTHERM_TITLE = 5203;
constexpr unsigned IDS_BET_AXIS_PRESSURE = 5205;
constexpr unsigned IDS_BET_AXIS_TRANSFORM = 5206;
constexpr unsigned IDS_BET_MODEL_TITLE = 5207;
constexpr unsigned IDS_BET_ROUQUEROL_TITLE = 5208;
// The Rouquerol transform is Q * (1 - P/Po), so the same point gives 10 * 0.8 = 8. The usual
// criterion keeps the fit window where this value still rises with pressure.
constexpr unsigned IDS_BET_AXIS_ROUQUEROL = 5209;
// "Quantity adsorbed (%1%)" of the conditions report, for the isotherm's y axis.
constexpr unsigned IDS_BET_AXIS_QUANTITY = 6301;

} // namespace res
