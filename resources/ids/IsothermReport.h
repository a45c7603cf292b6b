#pragma once
// String resource ids of the plot records and the isotherm report kind. Labels other records
// share (3402, 3433, 3524, 3544, 3559, 3561, 3567, 3568, 3573, 3574, 3575, 3580, 8765) are
// named where they stand and reused here.

namespace res {

// Plot record: class label, members, flag and scale labels, listing rows.
constexpr unsigned IDS_PLOT_CLASS = 3569;
constexpr unsigned IDS_PLOT_FLAGS = 3561;
constexpr unsigned IDS_PLOT_LIMITS = 3571;
constexpr unsigned IDS_PLOT_FLAG_SERIES1 = 3572;
constexpr unsigned IDS_PLOT_FLAG_SERIES2 = 3524;
constexpr unsigned IDS_PLOT_FLAG_AUTOMATIC = 3573;
constexpr unsigned IDS_PLOT_FLAG_OVERLAYS = 3559;
constexpr unsigned IDS_PLOT_SCALE_MIN = 3574;
constexpr unsigned IDS_PLOT_SCALE_MAX = 3575;
constexpr unsigned IDS_PLOT_NO_LABEL = 3433;
constexpr unsigned IDS_PLOT_ROW_SERIES1 = 1905;
constexpr unsigned IDS_PLOT_ROW_SERIES2 = 1906;
constexpr unsigned IDS_PLOT_ROW_AUTO_X = 1907;
constexpr unsigned IDS_PLOT_ROW_AUTO_Y = 1908;
constexpr unsigned IDS_PLOT_ROW_OVERLAYS = 1909;
constexpr unsigned IDS_PLOT_ROW_RANGE_X = 1910;
constexpr unsigned IDS_PLOT_ROW_RANGE_Y = 1911;

// Isotherm report: enumeration labels.
constexpr unsigned IDS_ISO_ADSORPTION = 8765;
constexpr unsigned IDS_ISO_DESORPTION = 8784;
constexpr unsigned IDS_ISO_TABULAR = 3567;
constexpr unsigned IDS_ISO_LINEAR = 3594;
constexpr unsigned IDS_ISO_LOG = 3593;
constexpr unsigned IDS_ISO_ABSOLUTE = 3544;
constexpr unsigned IDS_ISO_RELATIVE = 3543;
constexpr unsigned IDS_ISO_COMPOSITION_PLOT = 3595;
constexpr unsigned IDS_ISO_TAB_TIME_PREFIX = 3537;
constexpr unsigned IDS_ISO_TAB_TIME = 3608;
constexpr unsigned IDS_ISO_TAB_ELAPSED = 8805;
constexpr unsigned IDS_ISO_COMPOSITION = 8806;
constexpr unsigned IDS_ISO_AS_MEASURED = 8807;
constexpr unsigned IDS_ISO_PER_AREA = 3627;
constexpr unsigned IDS_ISO_BET_AREA = 8785;
constexpr unsigned IDS_ISO_ENTERED_AREA = 3609;
constexpr unsigned IDS_ISO_INTER_PREFIX = 3514;
// Isotherm report: member labels.
constexpr unsigned IDS_ISO_CLASS = 3402;
constexpr unsigned IDS_ISO_PLOT = 3568;
constexpr unsigned IDS_ISO_ISOTHERM = 3580;
constexpr unsigned IDS_ISO_QUANTITY = 8804;
constexpr unsigned IDS_ISO_OPTION = 3465;
constexpr unsigned IDS_ISO_MOL_WEIGHT = 3489;
constexpr unsigned IDS_ISO_ADSORPTIVE = 3468;
constexpr unsigned IDS_ISO_INTERACTIVE = 3576;

// Isotherm report: identity, part titles, notices, axes and curves. 5416, 5417, 5420, 5422
// and 5071 are the BET kind's headings and notices, shared.
constexpr unsigned IDD_ISO_OPTIONS = 5159;
constexpr unsigned IDS_ISO_DESCRIPTION = 5488;
constexpr unsigned IDS_ISO_REPORT_NAME = 5517;
constexpr unsigned IDS_ISO_TITLE_ERRORS = 3070;
constexpr unsigned IDS_ISO_TITLE_TABULAR = 5489;
constexpr unsigned IDS_ISO_TITLE_LINEAR = 7615;
constexpr unsigned IDS_ISO_TITLE_LOG = 7616;
constexpr unsigned IDS_ISO_TITLE_ABS_LINEAR = 8122;
constexpr unsigned IDS_ISO_TITLE_COMPOSITION = 8123;
constexpr unsigned IDS_ISO_TITLE_ABS_LOG = 8124;
constexpr unsigned IDS_ISO_DATA_OK = 5420;
constexpr unsigned IDS_ISO_NEGATIVE_PRESSURE = 5484;
constexpr unsigned IDS_ISO_TEMPERATURE_SHIFT = 5485;
constexpr unsigned IDS_ISO_NO_GAS_MODEL = 5486;
constexpr unsigned IDS_ISO_NO_FACTOR = 5483;
constexpr unsigned IDS_ISO_NO_POINTS = 8147;
// Axis title formats: %1% a unit label (the quantity's also takes %2%, "/(m²/g)" or nothing).
constexpr unsigned IDS_ISO_AXIS_RELATIVE = 5500;
constexpr unsigned IDS_ISO_AXIS_QUANTITY = 5503;
constexpr unsigned IDS_ISO_AXIS_PRESSURE = 5515;
constexpr unsigned IDS_ISO_AXIS_COMPOSITION = 5516;
constexpr unsigned IDS_ISO_AXIS_ABSOLUTE = 8121;
constexpr unsigned IDS_ISO_CURVE_ADSORPTION = 5506;
constexpr unsigned IDS_ISO_CURVE_DESORPTION = 5507;
// Tabular part: column titles (%1% a unit label; the quantity's also takes %2%, "/(m²/g)" or
// nothing; the composition's %1% the molecular weight).
constexpr unsigned IDS_ISO_TAB_COL_RELATIVE = 5490;
constexpr unsigned IDS_ISO_TAB_COL_ABSOLUTE = 7610;
constexpr unsigned IDS_ISO_TAB_COL_QUANTITY = 7611;
constexpr unsigned IDS_ISO_TAB_COL_TIME = 7612;
constexpr unsigned IDS_ISO_TAB_COL_ELAPSED = 7613;
constexpr unsigned IDS_ISO_TAB_COL_PO = 7614;
constexpr unsigned IDS_ISO_TAB_COL_COMPOSITION = 8126;
// Settings listing rows.
constexpr unsigned IDS_ISO_ROW_ADSORPTION = 7044;
constexpr unsigned IDS_ISO_ROW_DESORPTION = 7045;
constexpr unsigned IDS_ISO_ROW_TIME = 7047;
constexpr unsigned IDS_ISO_ROW_ELAPSED = 7050;
constexpr unsigned IDS_ISO_ROW_QUANTITY = 7053;
constexpr unsigned IDS_ISO_ROW_PER_ENTERED = 7058;
constexpr unsigned IDS_ISO_ROW_PER_BET = 7059;
constexpr unsigned IDS_ISO_ROW_AS_MEASURED = 7060;
constexpr unsigned IDS_ISO_ROW_TABULAR = 7041;
constexpr unsigned IDS_ISO_ROW_LINEAR = 7043;
constexpr unsigned IDS_ISO_ROW_LOG = 7046;
constexpr unsigned IDS_ISO_ROW_ABS_LINEAR = 7051;
constexpr unsigned IDS_ISO_ROW_COMPOSITION = 7055;
// Data checks: labels, results and advice.
constexpr unsigned IDS_ISO_CHECK_PRESSURE = 1859;
constexpr unsigned IDS_ISO_CHECK_FS_LOW = 7992;
constexpr unsigned IDS_ISO_CHECK_FS_LOW_ADVICE = 7993;
constexpr unsigned IDS_ISO_CHECK_FS_HIGH = 7994;
constexpr unsigned IDS_ISO_CHECK_FS_HIGH_ADVICE = 7995;
constexpr unsigned IDS_ISO_CHECK_PO_RANGE = 7996;
constexpr unsigned IDS_ISO_CHECK_PO_VARIES = 7997;
constexpr unsigned IDS_ISO_CHECK_PO_VARIES_ADVICE = 7998;
constexpr unsigned IDS_ISO_CHECK_ORDER = 7999;
constexpr unsigned IDS_ISO_CHECK_ORDER_ADVICE = 8000;
constexpr unsigned IDS_ISO_CHECK_CLOSURE = 8001;
constexpr unsigned IDS_ISO_CHECK_CLOSURE_ADVICE = 8002;

} // namespace res
