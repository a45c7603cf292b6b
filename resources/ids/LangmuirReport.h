/*
 * Gives the Langmuir report kind compile-time numbers for its options template and for the texts
 * of its settings, messages, result parts and checks. A text is found by its number alone, so
 * names here and in other kinds' headers can stand for one and the same string. Rewording the
 * string under a shared number, or renumbering it, therefore reaches beyond this kind. The
 * constants have internal linkage, so several source files can include them without clashing at
 * link time.
 */
#pragma once
// String resource ids of the Langmuir report kind. Texts it shares with the BET kind (3567,
// 3568, 3576, 3580, 5065, 5112, 5177, 5180, 5416, 5417, 5420, 5422, 7062 to 7081, 7105, 8007
// to 8012, 8120, 8769, 10022) are named here too. 8161 to 8164 hold the older instruments'
// names and 3523 another record's label, so the part titles and the isotherm plot's label
// have ids of their own.

namespace res {

// A template number, not a string id; the MP kind reuses its template number as its name id, while
// here the name has its own, 5099.
constexpr unsigned IDD_LANGMUIR_OPTIONS = 5113;
constexpr unsigned IDS_LANGMUIR_CLASS_LABEL = 3404;
constexpr unsigned IDS_LANGMUIR_REPORT_NAME = 5099;

// Member labels.
constexpr unsigned IDS_LANGMUIR_PLOT_OPTIONS = 3569;
// 3567, 3568 and 3580 are also the isotherm kind's IDS_ISO_TABULAR, IDS_ISO_PLOT and
// IDS_ISO_ISOTHERM, so these labels must stay worded to suit both.
constexpr unsigned IDS_LANGMUIR_TABLE_PART = 3567;
constexpr unsigned IDS_LANGMUIR_PLOT_PART = 3568;
constexpr unsigned IDS_LANGMUIR_ISOTHERM_PART = 3580;
constexpr unsigned IDS_LANGMUIR_REPORT_PRESSURES = 3576;
// Same string as IDS_BJH_TABULAR_FIXED.
constexpr unsigned IDS_LANGMUIR_PRESSURE_ROWS = 3466;
constexpr unsigned IDS_LANGMUIR_FIT_WINDOW = 8769;
constexpr unsigned IDS_LANGMUIR_MINIMUM = 3549;
constexpr unsigned IDS_LANGMUIR_MAXIMUM = 3550;

// Calculation messages.
constexpr unsigned IDS_LANGMUIR_FIT_FAILED = 5058;
constexpr unsigned IDS_LANGMUIR_NO_AMOUNT = 5054;
constexpr unsigned IDS_LANGMUIR_AMOUNTS_FLAT = 5055;
constexpr unsigned IDS_LANGMUIR_AMOUNTS_FALL = 5056;
constexpr unsigned IDS_LANGMUIR_PRESSURES_OUTSIDE = 5060;
constexpr unsigned IDS_LANGMUIR_TOO_FEW_POINTS = 5065;
constexpr unsigned IDS_LANGMUIR_PRESSURES_UNUSABLE = 8120;
// 5416, 5417, 5420 and 5422 also serve the MP kind under its own names.
constexpr unsigned IDS_LANGMUIR_OVERLAY_PREFIX = 5416;
constexpr unsigned IDS_LANGMUIR_OVERLAY_NOTICE = 5417;
constexpr unsigned IDS_LANGMUIR_RESULT_NOTICE = 5420;
constexpr unsigned IDS_LANGMUIR_PRIMARY_NOTICE = 5422;

// Parts.
constexpr unsigned IDS_LANGMUIR_PART_ERRORS = 16161;
// The part titles are 8161 to 8164 raised by 8000: 8162 + 8000 = 16162. Plain 8162 would show
// IDS_LEG_MODEL_LAYOUT_A's text.
constexpr unsigned IDS_LANGMUIR_PART_TABLE = 16162;
constexpr unsigned IDS_LANGMUIR_PART_TRANSFORM = 16163;
constexpr unsigned IDS_LANGMUIR_PART_ISOTHERM = 16164;
constexpr unsigned IDS_LANGMUIR_RESULTS_TITLE = 5100;
constexpr unsigned IDS_LANGMUIR_ROW_AREA = 5101;
// Also IDS_MP_AREA_UNIT.
constexpr unsigned IDS_LANGMUIR_AREA_UNIT = 1861;
constexpr unsigned IDS_LANGMUIR_ROW_SLOPE = 5104;
constexpr unsigned IDS_LANGMUIR_ROW_INTERCEPT = 5105;
constexpr unsigned IDS_LANGMUIR_ROW_CONSTANT = 5106;
constexpr unsigned IDS_LANGMUIR_ROW_CAPACITY = 5177;
constexpr unsigned IDS_LANGMUIR_ROW_CORRELATION = 5110;
constexpr unsigned IDS_LANGMUIR_ROW_CROSS_SECTION = 5111;
constexpr unsigned IDS_LANGMUIR_CROSS_SECTION_UNIT = 5112;
constexpr unsigned IDS_LANGMUIR_COLUMN_PRESSURE = 5114;
constexpr unsigned IDS_LANGMUIR_COLUMN_QUANTITY = 5115;
constexpr unsigned IDS_LANGMUIR_COLUMN_TRANSFORM = 5116;
constexpr unsigned IDS_LANGMUIR_TRANSFORM_TITLE = 5132;
constexpr unsigned IDS_LANGMUIR_ISOTHERM_TITLE = 5133;
constexpr unsigned IDS_LANGMUIR_OVERLAY_TITLE = 5134;
constexpr unsigned IDS_LANGMUIR_AXIS_TRANSFORM = 5136;
constexpr unsigned IDS_LANGMUIR_MODEL_TITLE = 5137;
// Also the manufacturer isotherm's IDS_MANU_AXIS_QUANTITY.
constexpr unsigned IDS_LANGMUIR_AXIS_QUANTITY = 5502;
constexpr unsigned IDS_LANGMUIR_EXCLUDED_POINTS = 5062;
constexpr unsigned IDS_LANGMUIR_NO_RESULTS_LABEL = 5063;

// Options rows.
constexpr unsigned IDS_LANGMUIR_ROW_TABLE = 7062;
constexpr unsigned IDS_LANGMUIR_ROW_TRANSFORM_PLOT = 7063;
constexpr unsigned IDS_LANGMUIR_ROW_ISOTHERM_PLOT = 7064;
// The row ids skip 7065, so they cannot be reached by counting up from 7062: 7062 + 3 is not this
// row.
constexpr unsigned IDS_LANGMUIR_ROW_X_AUTOMATIC = 7066;
constexpr unsigned IDS_LANGMUIR_ROW_Y_AUTOMATIC = 7067;
constexpr unsigned IDS_LANGMUIR_ROW_OVERLAYS = 7068;
constexpr unsigned IDS_LANGMUIR_ROW_X_RANGE = 7080;
constexpr unsigned IDS_LANGMUIR_ROW_Y_RANGE = 7081;
constexpr unsigned IDS_LANGMUIR_ROW_FIT_WINDOW = 7105;

// Checks.
constexpr unsigned IDS_LANGMUIR_CHECK_CONSTANT = 8016;
constexpr unsigned IDS_LANGMUIR_CONSTANT_NEGATIVE = 8017;
// Remark ids have no fixed distance from their check: 8016 + 3 here, but 8010 + 2 for the area.
constexpr unsigned IDS_LANGMUIR_CONSTANT_REMARK = 8019;
constexpr unsigned IDS_LANGMUIR_CHECK_CORRELATION = 5180;
constexpr unsigned IDS_LANGMUIR_CORRELATION_LOW = 8007;
constexpr unsigned IDS_LANGMUIR_CORRELATION_REMARK = 8009;
constexpr unsigned IDS_LANGMUIR_CHECK_AREA = 8010;
constexpr unsigned IDS_LANGMUIR_AREA_NEGATIVE = 8011;
constexpr unsigned IDS_LANGMUIR_AREA_REMARK = 8012;
// One text for a passed check, shared with IDS_VALIDATION_PASSED.
constexpr unsigned IDS_LANGMUIR_CHECK_PASSED = 10022;

} // namespace res
