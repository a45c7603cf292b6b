#pragma once
// String resource ids of the pore computations (BJH and Dollimore-Heal corrections, the
// Horvath-Kawazoe pore models) and of the BJH settings: enumeration labels, plot and column
// names, the settings listing, the fixed pore sizes. 3433, the text of a value outside its
// enumeration, is IDS_META_NO_VALUE (resources/ids/Foundation.h).

namespace res {

constexpr unsigned IDS_BJH_CORRECTION_STANDARD = 3586;
constexpr unsigned IDS_BJH_CORRECTION_KJS = 8774;
constexpr unsigned IDS_BJH_CORRECTION_MEASURED_THINNING = 8775;
constexpr unsigned IDS_HK_PORE_SLIT = 3623;
constexpr unsigned IDS_HK_PORE_CYLINDER = 3624;
constexpr unsigned IDS_HK_PORE_SPHERE = 3625;

// Words the enumeration labels are joined from (some are other records' texts as well).
constexpr unsigned IDS_BJH_WORD_OVERLAYS = 3434;
constexpr unsigned IDS_BJH_TABULAR_INTERVALS = 3438;
constexpr unsigned IDS_BJH_TABULAR_FIXED = 3466;
constexpr unsigned IDS_BJH_WORD_RANGE = 3514;
constexpr unsigned IDS_BJH_WORD_VOLUME = 3525;
constexpr unsigned IDS_BJH_WORD_INCREMENTAL = 3532;
constexpr unsigned IDS_BJH_WORD_SIZE_RANGE = 3536;
constexpr unsigned IDS_BJH_WORD_PRESSURE = 3543;
constexpr unsigned IDS_BJH_PART_TABULAR = 3567;
constexpr unsigned IDS_BJH_PART_SUMMARY = 3578;
constexpr unsigned IDS_BJH_WORD_PORE = 3581;
constexpr unsigned IDS_BJH_WORD_CUMULATIVE = 3584;
constexpr unsigned IDS_BJH_WORD_AREA = 3585;
constexpr unsigned IDS_BJH_WORD_FORWARD = 3587;
constexpr unsigned IDS_BJH_WORD_BACKWARD = 3588;
constexpr unsigned IDS_BJH_WORD_NONE = 3590;
constexpr unsigned IDS_BJH_WORD_AVERAGE = 3591;
constexpr unsigned IDS_BJH_WORD_IMPORTED = 3598;
constexpr unsigned IDS_BJH_WORD_SIZE = 3644;
constexpr unsigned IDS_BJH_WORD_DV_DD = 8777;
constexpr unsigned IDS_BJH_WORD_DV_DLOGD = 8778;
constexpr unsigned IDS_BJH_WORD_DA_DD = 8779;
constexpr unsigned IDS_BJH_WORD_DA_DLOGD = 8780;

// Column choice names, code 0 to 11 (1 and 11 take the pore-dimension choice, 4, 5, 8 and 9
// the pore-dimension unit).
constexpr unsigned IDS_BJH_CHOICE_FIRST = 5290;
// Plot quantity names, 0 to 8 (3, 4, 6 and 7 take the pore-dimension unit).
constexpr unsigned IDS_BJH_OVERLAY_FIRST = 5320;

// Settings listing.
constexpr unsigned IDS_BJH_TABULAR_NAME = 5270;
constexpr unsigned IDS_DH_TABULAR_NAME = 7850;
constexpr unsigned IDS_BJH_ROW_MIN_PORE = 5360;
constexpr unsigned IDS_BJH_ROW_MAX_PORE = 5361;
constexpr unsigned IDS_BJH_ROW_OPEN_END = 5362;
constexpr unsigned IDS_BJH_COLUMN_VALUE_FIRST = 5380;
constexpr unsigned IDS_BJH_DIRECTION_FORWARD = 5448;
constexpr unsigned IDS_BJH_DIRECTION_BACKWARD = 5459;
constexpr unsigned IDS_BJH_ROW_ADSORPTIVES = 5523;
constexpr unsigned IDS_BJH_ROW_KELVIN_HEAD = 5524;
constexpr unsigned IDS_BJH_ROW_KELVIN_UNIT = 5525;
constexpr unsigned IDS_BJH_ROW_TABULAR_MODE = 5526;
constexpr unsigned IDS_BJH_TABULAR_MODE_FIXED = 5527;
constexpr unsigned IDS_BJH_TABULAR_MODE_INTERVALS = 5530;
constexpr unsigned IDS_BJH_ROW_SMOOTH = 5531;
constexpr unsigned IDS_BJH_ROW_DIRECTION = 5532;
constexpr unsigned IDS_BJH_ROW_OVERLAY = 6385;
constexpr unsigned IDS_BJH_ROW_COLUMNS = 6420;
constexpr unsigned IDS_BJH_ROW_COLUMN_FIRST = 6421;
constexpr unsigned IDS_BJH_PLOT_OPTIONS_SUFFIX = 3073;

// Fixed pore sizes.
constexpr unsigned IDS_FIXED_PORES_HEADING = 5520;
constexpr unsigned IDS_FIXED_PORES_UNIT_LINE = 5521;

} // namespace res
