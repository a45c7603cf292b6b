/*
 * Gives compile-time names to the numbers under which the t-plot report's texts and its options
 * dialog are looked up. The constants carry no text, so a number changed here has to change
 * together with the entry it names. Several values also appear in SurfaceReports.h or
 * ThicknessEquations.h under other names; both names then stand for one entry, and rewording or
 * renumbering it affects the other reports too.
 */
#pragma once
// String resource ids of the t-plot report kind. Texts it shares with other kinds (3070, 3071,
// 3405, 3460, 3465, 3549, 3550, 3566, 3567, 3568, 3569, 3627, 5062, 5063, 5416, 5417, 5420,
// 5422, 5607, 8782, 8785, 10022) are named here too.

namespace res {

// A dialog template, not a string: templates have a lookup of their own. A second subsystem using
// 5149 for a template would have its rows merged into this dialog.
constexpr unsigned IDD_TPLOT_OPTIONS = 5149;
constexpr unsigned IDS_TPLOT_CLASS_LABEL = 3405;
constexpr unsigned IDS_TPLOT_REPORT_NAME = 5541;
// The same entry as IDS_SURF_TITLE_TPLOT, so the two constants must keep one value.
constexpr unsigned IDS_TPLOT_TITLE = 5607;

// Member and enumeration labels.
constexpr unsigned IDS_TPLOT_EQUATION_LABEL = 8776;
constexpr unsigned IDS_TPLOT_PARAMS_LABEL = 3475;
constexpr unsigned IDS_TPLOT_THICKNESSES = 8782;
constexpr unsigned IDS_TPLOT_MINIMUM = 3549;
constexpr unsigned IDS_TPLOT_MAXIMUM = 3550;
constexpr unsigned IDS_TPLOT_CORRECTION = 3592;
constexpr unsigned IDS_TPLOT_TOTAL_AREA = 3627;
constexpr unsigned IDS_TPLOT_BET_AREA = 8785;
constexpr unsigned IDS_TPLOT_LANGMUIR_AREA = 8787;
constexpr unsigned IDS_TPLOT_ENTERED = 3460;
// 3465 here and 3475 above are taken by these labels, which is why the thickness equations label
// their type and constants with 16166 and 16165.
constexpr unsigned IDS_TPLOT_SOURCE = 3465;
constexpr unsigned IDS_TPLOT_PLOT_OPTIONS = 3569;
constexpr unsigned IDS_TPLOT_TABLE_PART = 3567;
constexpr unsigned IDS_TPLOT_PLOT_PART = 3568;
// Shared with IDS_SURF_RANGE_LABEL: the text is completed by a pressure label in parentheses and
// is not meant to be shown alone.
constexpr unsigned IDS_TPLOT_RANGE = 3566;
constexpr unsigned IDS_TPLOT_RANGE_PRESSURE = 3514;

// Notices and messages of the calculation.
constexpr unsigned IDS_TPLOT_OVERLAY_PREFIX = 5416;
// 5417 announces an overlay, while 5416 is the text that the path of the overlay's sample file
// follows.
constexpr unsigned IDS_TPLOT_OVERLAY_NOTICE = 5417;
constexpr unsigned IDS_TPLOT_RESULT_NOTICE = 5420;
constexpr unsigned IDS_TPLOT_PRIMARY_NOTICE = 5422;
constexpr unsigned IDS_TPLOT_TOO_FEW_POINTS = 5575;
constexpr unsigned IDS_TPLOT_TOO_FEW_IN_RANGE = 5576;
constexpr unsigned IDS_TPLOT_NO_BET_AREA = 5577;
constexpr unsigned IDS_TPLOT_NO_TOTAL_AREA = 5590;
constexpr unsigned IDS_TPLOT_NO_EQUATION = 5600;
constexpr unsigned IDS_TPLOT_AMOUNTS_FALL = 5578;
constexpr unsigned IDS_TPLOT_NO_AMOUNT = 5579;
constexpr unsigned IDS_TPLOT_ONE_PRESSURE = 5581;

// Part titles (the title, then these directly).
constexpr unsigned IDS_TPLOT_PART_ERRORS = 3070;
constexpr unsigned IDS_TPLOT_PART_TABLE = 3071;
constexpr unsigned IDS_TPLOT_PART_GRAPH = 3072;

// Results rows.
constexpr unsigned IDS_TPLOT_RESULTS_TITLE = 5542;
constexpr unsigned IDS_TPLOT_ROW_MICRO_VOLUME = 5543;
constexpr unsigned IDS_TPLOT_ROW_MICRO_AREA = 5544;
constexpr unsigned IDS_TPLOT_ROW_EXTERNAL_AREA = 5545;
constexpr unsigned IDS_TPLOT_ROW_SLOPE = 5550;
constexpr unsigned IDS_TPLOT_ROW_INTERCEPT = 5551;
constexpr unsigned IDS_TPLOT_ROW_CORRELATION = 5552;
constexpr unsigned IDS_TPLOT_ROW_RANGE = 5553;
constexpr unsigned IDS_TPLOT_ROW_CORRECTION = 5555;
constexpr unsigned IDS_TPLOT_ROW_TOTAL_AREA = 5560;
constexpr unsigned IDS_TPLOT_ROW_DENSITY = 5561;
// The area sources as results text; the choice labels above (8785, 8787, 3460) are separate
// entries, so rewording one group leaves the other unchanged.
constexpr unsigned IDS_TPLOT_SOURCE_BET = 5562;
constexpr unsigned IDS_TPLOT_SOURCE_LANGMUIR = 5563;
constexpr unsigned IDS_TPLOT_SOURCE_ENTERED = 5564;
constexpr unsigned IDS_TPLOT_ROW_EQUATION = 5570;
constexpr unsigned IDS_TPLOT_NO_RESULTS_LABEL = 5063;
constexpr unsigned IDS_TPLOT_NO_RESULTS = 5066;
constexpr unsigned IDS_TPLOT_VOLUME_UNIT = 1860;
constexpr unsigned IDS_TPLOT_AREA_UNIT = 1861;
constexpr unsigned IDS_TPLOT_STP = 10146;

// Tables and graph.
constexpr unsigned IDS_TPLOT_POINTS_TITLE = 5073;
constexpr unsigned IDS_TPLOT_COLUMN_PRESSURE = 5565;
constexpr unsigned IDS_TPLOT_COLUMN_THICKNESS = 5566;
constexpr unsigned IDS_TPLOT_COLUMN_QUANTITY = 5567;
constexpr unsigned IDS_TPLOT_COLUMN_FITTED = 5621;
constexpr unsigned IDS_TPLOT_EQUATION_SECTION = 5620;
constexpr unsigned IDS_TPLOT_NOTE = 5601;
constexpr unsigned IDS_TPLOT_GRAPH_TITLE = 5612;
constexpr unsigned IDS_TPLOT_AXIS_QUANTITY = 5614;
constexpr unsigned IDS_TPLOT_AXIS_THICKNESS = 5615;
// Also IDS_SURF_EXCLUDED_POINTS, the title of the companion curve of points left out of a fit.
constexpr unsigned IDS_TPLOT_EXCLUDED_POINTS = 5062;

// Settings rows.
constexpr unsigned IDS_TPLOT_ROW_TABLE = 7120;
constexpr unsigned IDS_TPLOT_ROW_PLOT = 7121;
constexpr unsigned IDS_TPLOT_ROW_MINIMUM = 7123;
constexpr unsigned IDS_TPLOT_ROW_MAXIMUM = 7124;
constexpr unsigned IDS_TPLOT_ROW_FACTOR = 7125;
constexpr unsigned IDS_TPLOT_ROW_SOURCE = 5572;

// Checks.
constexpr unsigned IDS_TPLOT_CHECK_MICRO_VOLUME = 5573;
constexpr unsigned IDS_TPLOT_CHECK_MICRO_AREA = 5574;
constexpr unsigned IDS_TPLOT_CHECK_FAILED = 8029;
constexpr unsigned IDS_TPLOT_CHECK_REMARK = 8030;
constexpr unsigned IDS_TPLOT_CHECK_PASSED = 10022;

} // namespace res
