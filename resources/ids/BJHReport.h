#pragma once
// String resource ids of the BJH report kinds: names, part titles, notices and error messages
// of a run, validation checks, table and axis headings, the live graph, descriptor labels.
// Formats take exactly the arguments named beside them (M the method, B the branch, Dc the
// pore-dimension choice, Dp the pore-dimension unit).

namespace res {

constexpr unsigned IDS_BJH_KIND_NAME_AD = 5115;  // options pane key only
constexpr unsigned IDS_BJH_KIND_NAME_DES = 5116;
constexpr unsigned IDS_BJH_REPORT_NAME_AD = 5218;
constexpr unsigned IDS_BJH_REPORT_NAME_DES = 5219;
constexpr unsigned IDS_BJH_DESCRIPTION_AD = 5221;
constexpr unsigned IDS_BJH_DESCRIPTION_DES = 5223;
constexpr unsigned IDS_BJH_METHOD = 5240;
constexpr unsigned IDS_BJH_BRANCH_AD = 5241;
constexpr unsigned IDS_BJH_BRANCH_DES = 5242;

// Part titles: (M, B), (M, B, direction), (M, B, Dp).
constexpr unsigned IDS_BJH_TITLE_TABULAR = 5432;
constexpr unsigned IDS_BJH_TITLE_CUM_VOLUME = 5433;
constexpr unsigned IDS_BJH_TITLE_DV_DD = 5434;
constexpr unsigned IDS_BJH_TITLE_DV_DLOGD = 5435;
constexpr unsigned IDS_BJH_TITLE_CUM_AREA = 5436;
constexpr unsigned IDS_BJH_TITLE_DA_DD = 5437;
constexpr unsigned IDS_BJH_TITLE_DA_DLOGD = 5440;
constexpr unsigned IDS_BJH_DIRECTION_FORWARD_TITLE = 5448;
constexpr unsigned IDS_BJH_DIRECTION_BACKWARD_TITLE = 5459;

// A run's notices (shared with the surface-area kinds) and failures.
constexpr unsigned IDS_BJH_OVERLAY_PREFIX = 5416;
constexpr unsigned IDS_BJH_OVERLAY_NOTICE = 5417;
constexpr unsigned IDS_BJH_SUCCESS_NOTICE = 5420;
constexpr unsigned IDS_BJH_PRIMARY_NOTICE = 5422;
constexpr unsigned IDS_BJH_FAILED_PRIMARY = 5535;   // (M)
constexpr unsigned IDS_BJH_FAILED_OVERLAY = 5536;   // (M)
constexpr unsigned IDS_BJH_ERR_TOO_FEW = 5533;      // (M, B)
constexpr unsigned IDS_BJH_ERR_NOT_FALLING = 5534;  // (M, B, M)
constexpr unsigned IDS_BJH_ERR_NO_INTERVAL = 5537;  // (M)
constexpr unsigned IDS_BJH_ERR_NONE_IN_RANGE = 5538;  // (M)
constexpr unsigned IDS_BJH_ERR_KELVIN = 5539;
constexpr unsigned IDS_BJH_ERR_DENSITY = 5540;
constexpr unsigned IDS_BJH_ERR_NO_AMOUNT = 5546;     // (M, B)
constexpr unsigned IDS_BJH_ERR_AMOUNTS_FLAT = 5547;  // (M, B)
constexpr unsigned IDS_BJH_ERR_AMOUNTS_FALL = 5548;  // (M, B)
constexpr unsigned IDS_BJH_ERR_PLATEAU = 5549;       // (M, B)
constexpr unsigned IDS_BJH_ERROR_WORD = 3111;

// Validation checks.
constexpr unsigned IDS_BJH_CHECK_REACH = 8013;
constexpr unsigned IDS_BJH_CHECK_REACH_LOW = 8031;  // (M)
constexpr unsigned IDS_BJH_CHECK_REACH_REMARK = 8032;
constexpr unsigned IDS_BJH_CHECK_MIN_SIZE_LOW = 8033;
constexpr unsigned IDS_BJH_CHECK_MIN_SIZE_REMARK = 8034;
constexpr unsigned IDS_BJH_CHECK_CARBON = 8035;
constexpr unsigned IDS_BJH_CHECK_CARBON_REMARK = 8036;
constexpr unsigned IDS_BJH_CHECK_TENSILE = 8039;
constexpr unsigned IDS_BJH_CHECK_TENSILE_FOUND = 8040;
constexpr unsigned IDS_BJH_CHECK_TENSILE_REMARK = 8041;
constexpr unsigned IDS_BJH_CHECK_PASSED = 10022;
constexpr unsigned IDS_BJH_CHECK_THICKNESS = 6394;
constexpr unsigned IDS_BJH_CHECK_MIN_SIZE = 5360;  // (pore-dimension name)
constexpr unsigned IDS_BJH_DIM_WIDTH = 10107;
constexpr unsigned IDS_BJH_DIM_DIAMETER = 10009;
constexpr unsigned IDS_BJH_DIM_RADIUS = 10011;

// Column headings.
constexpr unsigned IDS_BJH_HEAD_AVERAGE = 5452;        // (Dc, length unit)
constexpr unsigned IDS_BJH_HEAD_INC_VOLUME = 5453;     // (volume unit)
constexpr unsigned IDS_BJH_HEAD_CUM_VOLUME = 5454;     // (volume unit)
constexpr unsigned IDS_BJH_HEAD_DV_DD = 5455;          // (Dp, unit)
constexpr unsigned IDS_BJH_HEAD_DV_DD_SMOOTH = 5456;
constexpr unsigned IDS_BJH_HEAD_DV_DLOGD = 5457;
constexpr unsigned IDS_BJH_HEAD_DV_DLOGD_SMOOTH = 5460;
constexpr unsigned IDS_BJH_HEAD_INC_AREA = 5461;       // (area unit)
constexpr unsigned IDS_BJH_HEAD_CUM_AREA = 5462;
constexpr unsigned IDS_BJH_HEAD_DA_DD = 5463;          // (Dp, unit)
constexpr unsigned IDS_BJH_HEAD_DA_DD_SMOOTH = 5464;
constexpr unsigned IDS_BJH_HEAD_DA_DLOGD = 5465;
constexpr unsigned IDS_BJH_HEAD_DA_DLOGD_SMOOTH = 5466;
constexpr unsigned IDS_BJH_HEAD_PRESSURES = 5467;      // (pressure unit)
constexpr unsigned IDS_BJH_HEAD_SIZES = 5470;          // (Dc, length unit)
constexpr unsigned IDS_BJH_VOLUME_UNIT = 1860;
constexpr unsigned IDS_BJH_AREA_UNIT = 1861;

// Axes, live graph.
constexpr unsigned IDS_BJH_AXIS_SIZE = 5475;           // (Dc, length unit)
constexpr unsigned IDS_BJH_AXIS_CUM_VOLUME = 5476;     // (volume unit)
constexpr unsigned IDS_BJH_AXIS_CUM_AREA = 5477;       // (area unit)
constexpr unsigned IDS_BJH_LIVE_VOLUME = 3101;
constexpr unsigned IDS_BJH_LIVE_AREA = 3139;
constexpr unsigned IDS_BJH_LIVE_CUMULATIVE = 5271;
constexpr unsigned IDS_BJH_LIVE_LOG_DERIVATIVE = 5272;  // (Dp)

// Tabular part.
constexpr unsigned IDS_BJH_CORR_NAME_STANDARD = 5480;
constexpr unsigned IDS_BJH_CORR_NAME_KJS = 5481;
constexpr unsigned IDS_BJH_CORR_NAME_THINNING = 5482;
constexpr unsigned IDS_BJH_ROW_WINDOW = 5444;          // (Dc)
constexpr unsigned IDS_BJH_ROW_OPEN_FRACTION = 5446;
constexpr unsigned IDS_BJH_ROW_KELVIN = 5447;
constexpr unsigned IDS_BJH_ROW_DENSITY = 5450;

// Older instruments' records.
constexpr unsigned IDS_BJH_OLD_NOTE = 6602;

// Descriptor labels.
constexpr unsigned IDS_BJH_DESC_COLUMNS = 3589;
constexpr unsigned IDS_BJH_DESC_X_AXIS = 3596;
constexpr unsigned IDS_BJH_DESC_PLOT = 3597;
constexpr unsigned IDS_BJH_DESC_OPEN_END = 3583;
constexpr unsigned IDS_BJH_DESC_AXIS_LIMITS = 3571;
constexpr unsigned IDS_BJH_DESC_OVERLAY = 3465;
constexpr unsigned IDS_BJH_DESC_THICKNESS = 8776;
constexpr unsigned IDS_BJH_DESC_HALSEY = 8770;
constexpr unsigned IDS_BJH_DESC_HARKINS = 8771;
constexpr unsigned IDS_BJH_DESC_CARBON = 8772;
constexpr unsigned IDS_BJH_DESC_BDB = 8773;
constexpr unsigned IDS_BJH_DESC_USER = 3615;
constexpr unsigned IDS_BJH_DESC_KJS = 8774;
constexpr unsigned IDS_BJH_DESC_MINIMUM = 3549;
constexpr unsigned IDS_BJH_DESC_MAXIMUM = 3550;
constexpr unsigned IDS_BJH_DESC_PARTS = 3564;
constexpr unsigned IDS_BJH_DESC_TABULAR = 3567;
constexpr unsigned IDS_BJH_DESC_SMOOTH = 3555;
constexpr unsigned IDS_BJH_DESC_CORRECTION = 3592;
constexpr unsigned IDS_BJH_DESC_FIXED = 3466;
constexpr unsigned IDS_BJH_DESC_ADSORPTIVES = 3468;
constexpr unsigned IDS_BJH_DESC_PLOTS = 3559;
constexpr unsigned IDS_BJH_DESC_RANGE = 3566;
constexpr unsigned IDS_BJH_CLASS_AD = 3406;
constexpr unsigned IDS_BJH_CLASS_DES = 3407;
constexpr unsigned IDS_BJH_X_LOG = 3593;
constexpr unsigned IDS_BJH_X_LINEAR = 3594;
constexpr unsigned IDS_BJH_X_REVERSED = 3544;
constexpr unsigned IDS_BJH_X_OTHER = 3595;

} // namespace res
