#pragma once
// String resource ids of the Dubinin report kind: enumeration labels, column choices, part
// titles, messages of the fits, table rows, the settings listing and the validation rows. Shared
// texts of other folders that the kind shows (3433, 3468, 3475, 3514, 3543, 3544, 3549, 3550,
// 3561, 3564, 3566, 3567, 3569, 3578, 3579, 3580, 3581, 3590, 3593, 5063, 5071, 5416, 5417,
// 5420, 5422, 5626, 6420 to 6426, 7225, 8013, 8054, 8777, 8804, 10022, 10043, 10348, 10349,
// 1861, 1907, 1909, 1910, 5938) are named here too.

namespace res {

// Dialog templates of the options editor and of the interactive editor.
constexpr unsigned IDD_DUB_OPTIONS = 5165;
constexpr unsigned IDD_DUB_INTERACTIVE = 5456;

// Enumeration labels.
constexpr unsigned IDS_DUB_ASTAKHOV = 8789;
constexpr unsigned IDS_DUB_RADUSHKEVICH = 8790;
constexpr unsigned IDS_DUB_EXPONENT_FITTED = 3639;
constexpr unsigned IDS_DUB_WORD_TABULAR = 3567;
constexpr unsigned IDS_DUB_WORD_ISOTHERM = 3580;
constexpr unsigned IDS_DUB_WORD_TRANSFORMED = 3579;
constexpr unsigned IDS_DUB_WORD_DISTRIBUTION = 8815;
constexpr unsigned IDS_DUB_WORD_PORE = 3581;
constexpr unsigned IDS_DUB_WORD_SUMMARY = 3578;
constexpr unsigned IDS_DUB_EXPONENT = 3640;
constexpr unsigned IDS_DUB_COL_NONE_LABEL = 3590;
constexpr unsigned IDS_DUB_WORD_PRESSURE = 3514;
constexpr unsigned IDS_DUB_WORD_RELATIVE = 3543;
constexpr unsigned IDS_DUB_WORD_ABSOLUTE = 3544;
constexpr unsigned IDS_DUB_WORD_QUANTITY = 8804;
constexpr unsigned IDS_DUB_WORD_LOG = 3593;
constexpr unsigned IDS_DUB_TRANSFORMED_LABEL = 8820;
constexpr unsigned IDS_DUB_DISTRIBUTION_LABEL = 8777;
constexpr unsigned IDS_DUB_PORE_WIDTH_LABEL = 8821;
constexpr unsigned IDS_DUB_NO_VALUE = 3433;
constexpr unsigned IDS_DUB_METHODS_LABEL = 3561;
constexpr unsigned IDS_DUB_REPORTS_LABEL = 3564;
constexpr unsigned IDS_DUB_DOUBLES_LABEL = 3475;
constexpr unsigned IDS_DUB_PLOT_OPTIONS = 3569;
constexpr unsigned IDS_DUB_WORD_MINIMUM = 3549;
constexpr unsigned IDS_DUB_WORD_MAXIMUM = 3550;
constexpr unsigned IDS_DUB_COLUMNS_LABEL = 3589;
constexpr unsigned IDS_DUB_ADSORPTIVES_LABEL = 3468;
constexpr unsigned IDS_DUB_RANGE_LABEL = 3566;

// Column choices, value order (5640: %1%, the unit label of the inverse relative pressure).
constexpr unsigned IDS_DUB_CHOICE_FIRST = 5635;

// Names, notices and messages of the calculation.
constexpr unsigned IDS_DUB_DESCRIPTION = 5626;
constexpr unsigned IDS_DUB_PART_ERRORS = 5628;
constexpr unsigned IDS_DUB_REPORT_NAME = 5629;
constexpr unsigned IDS_DUB_EDITOR_RADUSHKEVICH = 6195;
constexpr unsigned IDS_DUB_EDITOR_ASTAKHOV = 6198;
constexpr unsigned IDS_DUB_FIRST_SET_FAILED = 5071;
constexpr unsigned IDS_DUB_OVERLAY_PREFIX = 5416;
constexpr unsigned IDS_DUB_OVERLAY_NOTICE = 5417;
constexpr unsigned IDS_DUB_RESULT_NOTICE = 5420;
constexpr unsigned IDS_DUB_PRIMARY_NOTICE = 5422;
constexpr unsigned IDS_DUB_RAD_TOO_FEW = 5753;
constexpr unsigned IDS_DUB_TOO_FEW_POINTS = 5754;
constexpr unsigned IDS_DUB_AST_RANGE_TOO_FEW = 5756;
// %1% and %2%: the lower and upper relative pressure of the Astakhov range.
constexpr unsigned IDS_DUB_AST_RANGE_BOUNDS = 5757;
constexpr unsigned IDS_DUB_AST_FIT_FAILED = 5770;
constexpr unsigned IDS_DUB_AMOUNTS_DO_NOT_RISE = 5771;
constexpr unsigned IDS_DUB_NO_AMOUNT = 5774;
constexpr unsigned IDS_DUB_AMOUNTS_FLAT = 5775;
constexpr unsigned IDS_DUB_AST_TOO_FEW_ADSORBED = 5776;
constexpr unsigned IDS_DUB_NO_NUMBER = 5777;
constexpr unsigned IDS_DUB_NO_AFFINITY = 5773;
// The Horvath-Kawazoe kind's text: the analysis temperature is not usable.
constexpr unsigned IDS_DUB_NO_TEMPERATURE = 5938;

// Part titles (5750: %1%, the Astakhov exponent).
constexpr unsigned IDS_DUB_PART_RAD_TABLE = 5706;
constexpr unsigned IDS_DUB_PART_AST_TABLE = 5705;
constexpr unsigned IDS_DUB_PART_RAD_PLOT = 5744;
constexpr unsigned IDS_DUB_PART_AST_PLOT = 5745;
constexpr unsigned IDS_DUB_PART_PORE_PLOT = 5750;

// Result rows.
constexpr unsigned IDS_DUB_ROW_SLOPE = 5714;
constexpr unsigned IDS_DUB_ROW_INTERCEPT = 5715;
constexpr unsigned IDS_DUB_ROW_CORRELATION = 5716;
constexpr unsigned IDS_DUB_ROW_RAD_RANGE = 5726;
constexpr unsigned IDS_DUB_ROW_AST_RANGE = 5727;
constexpr unsigned IDS_DUB_ROW_ENERGY = 5712;
constexpr unsigned IDS_DUB_ROW_CAPACITY = 5725;
constexpr unsigned IDS_DUB_ROW_VOLUME = 5713;
constexpr unsigned IDS_DUB_ROW_AREA = 5707;
constexpr unsigned IDS_DUB_ROW_AFFINITY = 5717;
constexpr unsigned IDS_DUB_ROW_FIT_EXPONENT = 5720;
constexpr unsigned IDS_DUB_ROW_EXPONENT = 5730;
constexpr unsigned IDS_DUB_ROW_DENSITY = 5723;
constexpr unsigned IDS_DUB_ROW_CROSS_SECTION = 5724;
constexpr unsigned IDS_DUB_ROW_DISTRIBUTION = 5731;
constexpr unsigned IDS_DUB_ROW_AVERAGE_WIDTH = 5708;
constexpr unsigned IDS_DUB_ROW_PEAK = 5710;
constexpr unsigned IDS_DUB_ROW_MODAL_WIDTH = 5711;
constexpr unsigned IDS_DUB_UNIT_ENERGY = 10043;
constexpr unsigned IDS_DUB_UNIT_LIQUID_VOLUME = 10289;
constexpr unsigned IDS_DUB_UNIT_AREA = 1861;
constexpr unsigned IDS_DUB_UNIT_CROSS_SECTION = 10004;
constexpr unsigned IDS_DUB_NO_RESULTS_LABEL = 5063;
constexpr unsigned IDS_DUB_NO_RESULTS = 5064;
constexpr unsigned IDS_DUB_NOT_CALCULATED = 5066;

// Column headings (formats: 5735 to 5737, 5742, 5743 take the unit label; 5741 the unit label
// and the exponent).
constexpr unsigned IDS_DUB_HEAD_RELATIVE = 5735;
constexpr unsigned IDS_DUB_HEAD_ABSOLUTE = 5736;
constexpr unsigned IDS_DUB_HEAD_QUANTITY = 5737;
constexpr unsigned IDS_DUB_HEAD_LOG_QUANTITY = 5740;
constexpr unsigned IDS_DUB_HEAD_TRANSFORMED = 5741;
constexpr unsigned IDS_DUB_HEAD_DISTRIBUTION = 5742;
constexpr unsigned IDS_DUB_HEAD_PORE_WIDTH = 5743;

// Axis titles (5746: the unit label and the exponent; 5751 and 5752: the length unit label).
constexpr unsigned IDS_DUB_AXIS_TRANSFORMED = 5746;
constexpr unsigned IDS_DUB_AXIS_LOG_QUANTITY = 5747;
constexpr unsigned IDS_DUB_AXIS_PORE_WIDTH = 5751;
constexpr unsigned IDS_DUB_AXIS_DISTRIBUTION = 5752;

// Settings listing.
constexpr unsigned IDS_DUB_SET_ASTAKHOV = 5660;
constexpr unsigned IDS_DUB_SET_RADUSHKEVICH = 5661;
constexpr unsigned IDS_DUB_SET_FIT_EXPONENT = 5662;
constexpr unsigned IDS_DUB_SET_EXPONENT = 5663;
constexpr unsigned IDS_DUB_SET_RANGE_LOW = 5693;
constexpr unsigned IDS_DUB_SET_RANGE_HIGH = 5694;
constexpr unsigned IDS_DUB_SET_AFFINITY_HEAD = 5697;
constexpr unsigned IDS_DUB_SET_AFFINITY_NOTE = 5700;
constexpr unsigned IDS_DUB_SET_GAS_LABEL = 5701;
constexpr unsigned IDS_DUB_SET_GAS_VALUE = 5702;
constexpr unsigned IDS_DUB_SET_TABULAR = 5630;
constexpr unsigned IDS_DUB_SET_ISO_PLOT = 5631;
constexpr unsigned IDS_DUB_SET_PORE_PLOT = 5632;
constexpr unsigned IDS_DUB_SET_COLUMNS = 6420;
constexpr unsigned IDS_DUB_SET_COLUMN_FIRST = 6421;
// 5680 + the column value; 5688 the transformed column under pressure choice 38.
constexpr unsigned IDS_DUB_SET_COLUMN_VALUE_FIRST = 5680;
constexpr unsigned IDS_DUB_SET_TRANSFORMED_SYM = 5688;
constexpr unsigned IDS_DUB_SET_TRANSFORMED_UNIT = 5685;
constexpr unsigned IDS_DUB_SET_ISO_PLOT_TITLE = 5646;
constexpr unsigned IDS_DUB_SET_AUTO_SCALE = 1907;
constexpr unsigned IDS_DUB_SET_OVERLAYS = 1909;
constexpr unsigned IDS_DUB_SET_AXIS_RANGE = 1910;
constexpr unsigned IDS_DUB_SET_LOG_UNIT = 7225;
constexpr unsigned IDS_DUB_YES = 10348;
constexpr unsigned IDS_DUB_NO = 10349;

// Validation.
constexpr unsigned IDS_DUB_CHECK_RANGE = 8013;
constexpr unsigned IDS_DUB_CHECK_FAILED = 8044;
constexpr unsigned IDS_DUB_CHECK_REMARK = 8045;
constexpr unsigned IDS_DUB_CHECK_PASSED = 10022;
constexpr unsigned IDS_DUB_VALIDATION_NOTICE = 8054;

} // namespace res
