#pragma once
// String resource ids of the MP-method report kind. Shared texts of other folders that the kind
// shows (3410, 3433, 3434, 3465, 3514, 3525, 3532, 3559, 3564, 3566, 3567, 3578, 3581, 3584,
// 3585, 3589, 3590, 3591, 3597, 3598, 5416, 5417, 5420, 5421, 5422, 5951, 8770, 8771, 8776,
// 8777, 8779, 10348, 10349) are named here too.

namespace res {

// The options editor's template; also the kind's name id.
constexpr unsigned IDD_MP_OPTIONS = 5144;

// Words of the enumeration labels.
constexpr unsigned IDS_MP_TYPE = 3410;
constexpr unsigned IDS_MP_UNKNOWN = 3433;
constexpr unsigned IDS_MP_SAMPLES = 3434;
constexpr unsigned IDS_MP_SOURCE = 3465;
constexpr unsigned IDS_MP_PRESSURE = 3514;
constexpr unsigned IDS_MP_VOLUME = 3525;
constexpr unsigned IDS_MP_INCREMENTAL = 3532;
constexpr unsigned IDS_MP_PLOTS = 3559;
constexpr unsigned IDS_MP_REPORT_FLAGS = 3564;
constexpr unsigned IDS_MP_RANGE = 3566;
constexpr unsigned IDS_MP_TABULAR = 3567;
constexpr unsigned IDS_MP_SUMMARY = 3578;
constexpr unsigned IDS_MP_PORE = 3581;
constexpr unsigned IDS_MP_CUMULATIVE = 3584;
constexpr unsigned IDS_MP_AREA = 3585;
constexpr unsigned IDS_MP_COLUMNS = 3589;
constexpr unsigned IDS_MP_NONE = 3590;
constexpr unsigned IDS_MP_AVERAGE = 3591;
constexpr unsigned IDS_MP_QUANTITY = 3597;
constexpr unsigned IDS_MP_IMPORTED = 3598;
constexpr unsigned IDS_MP_DV = 8777;
constexpr unsigned IDS_MP_DA = 8779;
constexpr unsigned IDS_MP_HYDRAULIC_RADIUS = 8819;
constexpr unsigned IDS_MP_HALSEY = 8770;
constexpr unsigned IDS_MP_HARKINS = 8771;
constexpr unsigned IDS_MP_THICKNESS_CURVE = 8776;
constexpr unsigned IDS_MP_YES = 10348;
constexpr unsigned IDS_MP_NO = 10349;

// Names and the description.
constexpr unsigned IDS_MP_REPORT_NAME = 5949;
constexpr unsigned IDS_MP_DESCRIPTION = 5951;

// Column choice texts: none, the six quantities (5970 to 5976), the range and the average.
constexpr unsigned IDS_MP_CHOICE_FIRST = 5970;
constexpr unsigned IDS_MP_CHOICE_RANGE = 5977;
constexpr unsigned IDS_MP_CHOICE_AVERAGE = 5967;

// Part titles by title kind: tabular, the four quantities' plots (5960 to 5964); the error table.
constexpr unsigned IDS_MP_TITLE_FIRST = 5960;
constexpr unsigned IDS_MP_TITLE_ERRORS = 3070;

// Notices and messages of the run.
constexpr unsigned IDS_MP_OVERLAY_PREFIX = 5416;
constexpr unsigned IDS_MP_OVERLAY_NOTICE = 5417;
constexpr unsigned IDS_MP_RESULT_NOTICE = 5420;
constexpr unsigned IDS_MP_FAILED_PREFIX = 5421;
constexpr unsigned IDS_MP_PRIMARY_NOTICE = 5422;
constexpr unsigned IDS_MP_NO_RESULT = 5966;
constexpr unsigned IDS_MP_AMOUNTS_FALL = 5965;
constexpr unsigned IDS_MP_NO_AMOUNT = 5968;
constexpr unsigned IDS_MP_AMOUNTS_FLAT = 5969;
constexpr unsigned IDS_MP_PLATEAU_ONLY = 5994;

// The report's parts: curve names, overlay and quantity names (5980 to 5986), axis titles,
// column headings, the totals rows and the settings rows.
constexpr unsigned IDS_MP_CURVE_NAME = 5954;
constexpr unsigned IDS_MP_OVERLAY_FIRST = 5980;
constexpr unsigned IDS_MP_VOLUME_UNIT = 1860;
constexpr unsigned IDS_MP_AREA_UNIT = 1861;
constexpr unsigned IDS_MP_AXIS_RADIUS = 6016;
constexpr unsigned IDS_MP_AXIS_VOLUME = 6017;
constexpr unsigned IDS_MP_AXIS_AREA = 6020;
constexpr unsigned IDS_MP_HEAD_INCREMENTAL_VOLUME = 6004;
constexpr unsigned IDS_MP_HEAD_CUMULATIVE_VOLUME = 6005;
constexpr unsigned IDS_MP_HEAD_VOLUME_DISTRIBUTION = 6010;
constexpr unsigned IDS_MP_HEAD_INCREMENTAL_AREA = 6011;
constexpr unsigned IDS_MP_HEAD_CUMULATIVE_AREA = 6012;
constexpr unsigned IDS_MP_HEAD_AREA_DISTRIBUTION = 6013;
constexpr unsigned IDS_MP_HEAD_RANGE = 6014;
constexpr unsigned IDS_MP_HEAD_AVERAGE = 6015;
constexpr unsigned IDS_MP_ROW_DENSITY_FACTOR = 6001;
constexpr unsigned IDS_MP_ROW_SURFACE_AREA = 6002;
constexpr unsigned IDS_MP_OPTIONS_SUFFIX = 3073;
constexpr unsigned IDS_MP_SET_OVERLAY = 6385;
constexpr unsigned IDS_MP_SET_COLUMN_FIRST = 6421;

} // namespace res
