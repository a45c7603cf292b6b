#pragma once
// String resource ids of the DFT models and the smoothing choice. Labels other records share
// (3433, 3464, 3465, 3469, 3475, 3509, 3531, 3627, 10348, 10349) are named where they stand and
// reused here under DFT names.

namespace res {

// Category texts of reports.
constexpr unsigned IDS_DFT_CATEGORY_PORE_SIZE_REPORT = 3340;
constexpr unsigned IDS_DFT_CATEGORY_OTHER_REPORT = 3341;
// Type and geometry choices of the model sub-editor.
constexpr unsigned IDS_DFT_TYPE_OTHER_CHOICE = 3342;
constexpr unsigned IDS_DFT_TYPE_DFT_CHOICE = 3343;
constexpr unsigned IDS_DFT_GEOMETRY_SLIT_CHOICE = 3344;
constexpr unsigned IDS_DFT_GEOMETRY_CYLINDER_CHOICE = 3345;
// The chosen smoothing value: format with one argument, the value.
constexpr unsigned IDS_DFT_SMOOTHING_VALUE = 3346;
constexpr unsigned IDS_DFT_NO_MODELS = 3351;
constexpr unsigned IDS_DFT_NO_MODELS_ENTRY = 3352;

// Member-table labels.
constexpr unsigned IDS_DFT_NO_VALUE = 3433;
constexpr unsigned IDS_DFT_IDENTIFIER = 3464;
constexpr unsigned IDS_DFT_TYPE = 3465;  // also the label and the smoothing index
constexpr unsigned IDS_DFT_GAS = 3469;
constexpr unsigned IDS_DFT_SMOOTHING_VALUES = 3475;
constexpr unsigned IDS_DFT_TEMPERATURE = 3509;
constexpr unsigned IDS_DFT_DESCRIPTION = 3531;
constexpr unsigned IDS_DFT_SMOOTHING = 3555;
constexpr unsigned IDS_DFT_USER_VALUE = 3615;
constexpr unsigned IDS_DFT_LOG_SMOOTHING = 3616;
constexpr unsigned IDS_DFT_CATEGORY = 3617;
constexpr unsigned IDS_DFT_GEOMETRY = 3618;
constexpr unsigned IDS_DFT_TEMPERATURE_UNIT = 3619;

// Enumeration value texts.
constexpr unsigned IDS_DFT_TYPE_DFT = 3620;
constexpr unsigned IDS_DFT_TYPE_OTHER = 3621;
constexpr unsigned IDS_DFT_CATEGORY_PORE_SIZE = 3622;
constexpr unsigned IDS_DFT_GEOMETRY_SLIT = 3623;
constexpr unsigned IDS_DFT_GEOMETRY_CYLINDER = 3624;
constexpr unsigned IDS_DFT_CATEGORY_SURFACE_ENERGY = 3627;

// The report kinds.
constexpr unsigned IDS_DFT_PORE_SIZE_CLASS = 3418;
constexpr unsigned IDS_DFT_SURFACE_ENERGY_CLASS = 3419;
constexpr unsigned IDS_DFT_DUAL_MODEL_CLASS = 3425;
constexpr unsigned IDS_DFT_SECOND_SAMPLE_FILE = 3563;
constexpr unsigned IDS_DFT_SUB_REPORTS = 3564;
constexpr unsigned IDS_DFT_RANGE = 3566;
constexpr unsigned IDS_DFT_OPTIONS = 3569;
constexpr unsigned IDS_DFT_COLUMNS = 3589;
constexpr unsigned IDS_DFT_NONE_WORD = 3590;
constexpr unsigned IDS_DFT_RANGE_PRESSURE = 3514;
constexpr unsigned IDS_DFT_MODEL_WORD = 3614;
constexpr unsigned IDS_DFT_REGULARIZATION = 3626;
constexpr unsigned IDS_DFT_MODEL = 3628;
constexpr unsigned IDS_DFT_SECOND_SAMPLE = 3629;
constexpr unsigned IDS_DFT_RESULT_GRAPH_CLASS = 3636;
constexpr unsigned IDS_DFT_OVERLAY = 3637;
constexpr unsigned IDS_DFT_PLOT_LINES = 3572;
constexpr unsigned IDS_DFT_PLOT_BARS = 3638;
constexpr unsigned IDS_DFT_X_AXIS = 3596;
constexpr unsigned IDS_DFT_Y_AXIS = 3597;
constexpr unsigned IDS_DFT_SAMPLES_WORD = 3434;
constexpr unsigned IDS_DFT_IMPORTED_WORD = 3598;
constexpr unsigned IDS_DFT_PORE_SIZE_NAME = 5284;
constexpr unsigned IDS_DFT_SURFACE_ENERGY_NAME = 5285;
constexpr unsigned IDS_DFT_DUAL_MODEL_NAME = 5467;
constexpr unsigned IDS_DFT_PORE_SIZE_HEADING = 7392;
constexpr unsigned IDS_DFT_SURFACE_ENERGY_HEADING = 7393;
constexpr unsigned IDS_DFT_DUAL_MODEL_HEADING = 7445;
constexpr unsigned IDS_DFT_DUAL_MODEL_CAPTION = 7416;
constexpr unsigned IDS_DFT_PORE_SIZE_CAPTION = 7417;
constexpr unsigned IDS_DFT_SURFACE_ENERGY_CAPTION = 7418;
constexpr unsigned IDS_DFT_REPORT_NAME_SUFFIX = 7398;
constexpr unsigned IDS_DFT_BRANCH_ADSORPTION = 5506;
constexpr unsigned IDS_DFT_BRANCH_DESORPTION = 5507;

// Settings rows.
constexpr unsigned IDS_DFT_ROW_BRANCH = 7408;
constexpr unsigned IDS_DFT_ROW_SMOOTHING = 7409;
constexpr unsigned IDS_DFT_ROW_MODEL = 7410;
constexpr unsigned IDS_DFT_ROW_MODEL_TYPE = 7411;
constexpr unsigned IDS_DFT_ROW_GEOMETRY = 7412;
constexpr unsigned IDS_DFT_ROW_SECOND_MODEL = 7413;
constexpr unsigned IDS_DFT_ROW_SECOND_FILE = 7414;

// Running the report: notices and result codes. 7380 stands for 7381 while no model is chosen;
// 7381 takes the model identifier; 7388 the
// identifier and the model file.
constexpr unsigned IDS_DFT_OVERLAY_PREFIX = 5416;
constexpr unsigned IDS_DFT_OVERLAY_RESULTS = 5417;
constexpr unsigned IDS_DFT_CALC_NOTICE = 5422;
constexpr unsigned IDS_DFT_NO_MODEL_CHOSEN = 7380;
constexpr unsigned IDS_DFT_MODEL_UNAVAILABLE = 7381;
constexpr unsigned IDS_DFT_NO_MATCH = 7383;
constexpr unsigned IDS_DFT_GAS_MISMATCH = 7384;
constexpr unsigned IDS_DFT_TEMPERATURE_MISMATCH = 7385;
constexpr unsigned IDS_DFT_SECOND_GAS_MISMATCH = 7386;
constexpr unsigned IDS_DFT_SECOND_TEMPERATURE_MISMATCH = 7387;
constexpr unsigned IDS_DFT_EQUAL_GRID = 7388;
// Amounts a pore-size fit refuses: all 0, all the same, falling as the pressure rises.
constexpr unsigned IDS_DFT_NO_AMOUNT = 7390;
constexpr unsigned IDS_DFT_AMOUNTS_FLAT = 7391;
constexpr unsigned IDS_DFT_AMOUNTS_FALL = 7394;
constexpr unsigned IDS_DFT_MESSAGES_PART = 8118;

// Validation.
constexpr unsigned IDS_DFT_CHECK_LOW_LABEL = 8013;
constexpr unsigned IDS_DFT_CHECK_LOW = 8046;
constexpr unsigned IDS_DFT_CHECK_LOW_NOTE = 8047;
constexpr unsigned IDS_DFT_CHECK_HIGH = 8048;
constexpr unsigned IDS_DFT_CHECK_HIGH_NOTE = 8049;
constexpr unsigned IDS_DFT_CHECK_HIGH_ENERGY = 8050;
constexpr unsigned IDS_DFT_CHECK_HIGH_ENERGY_NOTE = 8051;
constexpr unsigned IDS_DFT_CHECK_PASSED = 10022;

// Sub-reports.
constexpr unsigned IDS_DFT_FIT_LOG = 7396;
constexpr unsigned IDS_DFT_FIT_LINEAR = 7397;
constexpr unsigned IDS_DFT_ISOTHERM_TABLE = 7400;
constexpr unsigned IDS_DFT_GRAPH_NAME = 7402;
constexpr unsigned IDS_DFT_ENERGY_TABLE = 7430;
constexpr unsigned IDS_DFT_PORE_TABLE = 7431;
constexpr unsigned IDS_DFT_FIT_VS_SMOOTHING = 7440;
constexpr unsigned IDS_DFT_GRAPH_LONG_FIRST = 7560;  // long and short names of the graph types

// Pore columns: choice texts 5290 to 5299 (5294, 5295, 5298 and 5299 take the width unit),
// 7433 takes the width word.
constexpr unsigned IDS_DFT_COLUMN_CHOICE_FIRST = 5290;
constexpr unsigned IDS_DFT_COLUMN_WIDTH_CHOICE = 7433;
constexpr unsigned IDS_DFT_WORD_SIZE = 3644;
constexpr unsigned IDS_DFT_WORD_PORE = 3581;
constexpr unsigned IDS_DFT_WORD_VOLUME = 3525;
constexpr unsigned IDS_DFT_WORD_INCREMENTAL = 3532;
constexpr unsigned IDS_DFT_WORD_CUMULATIVE = 3584;
constexpr unsigned IDS_DFT_WORD_AREA = 3585;
constexpr unsigned IDS_DFT_WORD_DV_DW = 8815;
constexpr unsigned IDS_DFT_WORD_DV_DLOGW = 8816;
constexpr unsigned IDS_DFT_WORD_DA_DW = 8817;
constexpr unsigned IDS_DFT_WORD_DA_DLOGW = 8818;
constexpr unsigned IDS_DFT_WIDTH_WORD = 10107;
constexpr unsigned IDS_DFT_WIDTH_UNIT = 10106;

// Result presentation. 7404 takes the category and the model's label; 7405 the identifier;
// 7406 the smoothing text; 7470 a graph type's short name and the category text; 7473 the
// width unit; 7442 the amount unit; 7421 to 7424 a unit; 5070 two counts. 7464, 7481, 7494 and
// 7495 carry the placeholder of their one value.
constexpr unsigned IDS_DFT_SMOOTHING_SUBTITLE = 5070;
constexpr unsigned IDS_DFT_GRAPH_SETTINGS_TITLE = 7403;
constexpr unsigned IDS_DFT_HEADER_MODEL = 7404;
constexpr unsigned IDS_DFT_HEADER_IDENTIFIER = 7405;
constexpr unsigned IDS_DFT_HEADER_SMOOTHING = 7406;
constexpr unsigned IDS_DFT_FITTED_ISOTHERM = 7407;
constexpr unsigned IDS_DFT_ISOTHERM_TABLE_TITLE = 7420;
constexpr unsigned IDS_DFT_HEAD_PRESSURE = 7421;
constexpr unsigned IDS_DFT_HEAD_MEASURED = 7422;
constexpr unsigned IDS_DFT_HEAD_CALCULATED = 7423;
constexpr unsigned IDS_DFT_HEAD_RESIDUAL = 7424;
constexpr unsigned IDS_DFT_HEAD_RELATIVE = 7425;
constexpr unsigned IDS_DFT_HEAD_ENERGY = 7432;
constexpr unsigned IDS_DFT_HEAD_CUM_AREA = 7434;
constexpr unsigned IDS_DFT_HEAD_INC_AREA = 7435;
constexpr unsigned IDS_DFT_AXIS_SMOOTHING = 7441;
constexpr unsigned IDS_DFT_AXIS_DEVIATION = 7442;
constexpr unsigned IDS_DFT_AXIS_ROUGHNESS = 7443;
constexpr unsigned IDS_DFT_AXIS_PRESSURE = 7461;
constexpr unsigned IDS_DFT_AXIS_QUANTITY = 7463;
constexpr unsigned IDS_DFT_FIT_DEVIATION = 7464;
constexpr unsigned IDS_DFT_GRAPH_TITLE = 7470;
constexpr unsigned IDS_DFT_TITLE_PORE_SIZE = 7471;
constexpr unsigned IDS_DFT_TITLE_SURFACE_ENERGY = 7472;
constexpr unsigned IDS_DFT_AXIS_WIDTH = 7473;
constexpr unsigned IDS_DFT_AXIS_ENERGY = 7474;
constexpr unsigned IDS_DFT_ENERGY_UNIT = 7477;
constexpr unsigned IDS_DFT_ENERGY_PER_UNIT = 7480;
constexpr unsigned IDS_DFT_ENERGY_TOTAL_AREA = 7481;
constexpr unsigned IDS_DFT_SUMMARY_BELOW = 7490;
constexpr unsigned IDS_DFT_SUMMARY_VOLUME = 7491;
constexpr unsigned IDS_DFT_SUMMARY_ABOVE = 7492;
constexpr unsigned IDS_DFT_SUMMARY_AREA = 7493;
constexpr unsigned IDS_DFT_SUMMARY_AREA_VALUE = 7494;
constexpr unsigned IDS_DFT_SUMMARY_VOLUME_VALUE = 7495;
constexpr unsigned IDS_DFT_AREA_UNIT = 1861;
constexpr unsigned IDS_DFT_VOLUME_UNIT = 1860;
constexpr unsigned IDS_DFT_VOLUME_SUFFIX = 10024;
constexpr unsigned IDS_DFT_AREA_SUFFIX = 10030;

// The result graph's settings template and its controls.
constexpr unsigned IDD_DFT_RESULT_GRAPH = 5286;
constexpr int IDC_DFT_GRAPH_LINES = 101;
constexpr int IDC_DFT_GRAPH_BARS = 102;
constexpr int IDC_DFT_GRAPH_OVERLAY = 105;
constexpr int IDC_DFT_GRAPH_X_AXIS = 110;
constexpr int IDC_DFT_GRAPH_Y_AXIS = 120;
// The options page and dialog.
constexpr unsigned IDS_DFT_NO_SECOND_SAMPLE = 7389;
// The interactive editors' isotherm: title and axis titles (5488 and 5300 stand elsewhere).
constexpr unsigned IDS_DFT_ISOTHERM_TITLE = 5488;
constexpr unsigned IDS_DFT_ISOTHERM_X_TITLE = 5300;
constexpr unsigned IDS_DFT_ISOTHERM_Y_TITLE = 6279;

} // namespace res
