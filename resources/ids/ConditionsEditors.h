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

namespace res {
// The equilibration page: 5280 with the method buttons and one interval, 5214 with the
// interval grid (11700) and the high-pressure delay.
constexpr int IDD_EQUIL_METHOD = 5280;
constexpr int IDD_EQUIL_TABLE = 5214;
constexpr int IDC_EQUIL_INTERVAL = 11601;
constexpr int IDC_EQUIL_INTERVAL_LABEL = 11602;
constexpr int IDC_EQUIL_INTERVAL_UNIT = 11603;
constexpr int IDC_EQUIL_TIME = 11604;
constexpr int IDC_EQUIL_TIME_LABEL = 11605;
constexpr int IDC_EQUIL_TIME_UNIT = 11606;
constexpr int IDC_EQUIL_METHOD_FIRST = 11607;
constexpr int IDC_EQUIL_METHOD_LAST = 11610;
constexpr unsigned IDS_EQUIL_DELAY_UPPER = 6208;
constexpr unsigned IDS_EQUIL_DELAY_LOWER = 6209;
} // namespace res

namespace res {
// The free-space page: 5294, with the second method 5491 (feature 1042), with the cold value
// as a plain number 5279 (feature 1031). Label, field and unit of a value are consecutive ids.
constexpr int IDD_FREESPACE = 5294;
constexpr int IDD_FREESPACE_SECOND = 5491;
constexpr int IDD_FREESPACE_NUMBER = 5279;
constexpr int IDC_FS_TYPE_FIRST = 11521;
constexpr int IDC_FS_TYPE_FIFTH = 11525;
constexpr int IDC_FS_TYPE_EIGHTH = 11528;
constexpr int IDC_FS_WARM_LABEL = 11530;
constexpr int IDC_FS_WARM = 11531;
constexpr int IDC_FS_WARM_UNIT = 11532;
constexpr int IDC_FS_COLD_LABEL = 11533;
constexpr int IDC_FS_COLD = 11534;
constexpr int IDC_FS_COLD_UNIT = 11535;
constexpr int IDC_FS_MEASURE = 11536;
constexpr int IDC_FS_EVACUATION_LABEL = 11537;
constexpr int IDC_FS_EVACUATION = 11540;
constexpr int IDC_FS_EVACUATION_UNIT = 11545;
constexpr int IDC_FS_OUTGAS = 11541;
constexpr int IDC_FS_OUTGAS_LABEL = 11542;
constexpr int IDC_FS_OUTGAS_DURATION = 11543;
constexpr int IDC_FS_OUTGAS_UNIT = 11544;
constexpr int IDC_FS_SECOND_EVACUATION = 12517;
constexpr int IDC_FS_SECOND_WARM = 12520;
constexpr int IDC_FS_SECOND_COLD = 12523;
constexpr unsigned IDS_FS_WARM_SYSTEM = 8189;
constexpr unsigned IDS_FS_COLD_SYSTEM = 8190;
} // namespace res

namespace res {
// The collection free-space page: 5455, 5461 with the port volume (feature 8210), 5462 with the
// cold value as a plain number (feature 1031).
constexpr int IDD_COLL_FREESPACE = 5455;
constexpr int IDD_COLL_FREESPACE_PORT = 5461;
constexpr int IDD_COLL_FREESPACE_NUMBER = 5462;
constexpr int IDC_CFS_TYPE_FIRST = 100;
constexpr int IDC_CFS_TYPE_FIFTH = 104;
constexpr int IDC_CFS_TYPE_EIGHTH = 107;
constexpr int IDC_CFS_WARM = 108;
constexpr int IDC_CFS_WARM_LABEL = 109;
constexpr int IDC_CFS_WARM_UNIT = 110;
constexpr int IDC_CFS_COLD = 111;
constexpr int IDC_CFS_COLD_LABEL = 112;
constexpr int IDC_CFS_COLD_UNIT = 113;
constexpr int IDC_CFS_MEASURED_COLD = 115;
constexpr int IDC_CFS_MEASURED_WARM = 116;
constexpr int IDC_CFS_NONIDEALITY = 118;
constexpr int IDC_CFS_NONIDEALITY_LABEL = 119;
constexpr int IDC_CFS_PORT_VOLUME = 137;
constexpr int IDC_CFS_NONIDEALITY_FILE = 11940;
constexpr int IDC_CFS_SOURCE_FILE = 11943;
constexpr int IDC_CFS_SOURCE_ENTERED = 11944;
constexpr int IDC_CFS_FILE_OPTION = 11945;
constexpr int IDC_CFS_FILE_LABEL = 11946;
constexpr unsigned IDS_CFS_MEASURED_WARM = 8185;
constexpr unsigned IDS_CFS_MEASURED_COLD = 8186;
constexpr unsigned IDS_CFS_WARM_SYSTEM = 8188;
constexpr unsigned IDS_CFS_COLD_SYSTEM = 8187;
constexpr unsigned IDS_CFS_FILE_NONIDEALITY = 6621;
} // namespace res

namespace res {
// The backfill page: 5215 with the backfill switch and the gas list, 5580 with the terminal
// backfill adsorptive (feature 1046).
constexpr int IDD_BACKFILL = 5215;
constexpr int IDD_BACKFILL_ADSORPTIVE = 5580;
constexpr int IDC_BACKFILL = 11704;
constexpr int IDC_TERMINAL_BACKFILL = 11705;
constexpr int IDC_BACKFILL_GAS = 11706;
constexpr int IDC_BACKFILL_GAS_LABEL = 11707;
constexpr int IDC_BACKFILL_ADSORPTIVE = 12661;
constexpr unsigned IDS_BACKFILL_SWITCH_OFF = 6792;
} // namespace res

namespace res {
// The Po and T pages: combined (5217 with buttons 11710-11719, 5030 with 11762-11770) and
// separate (5219 with the tube gas combo and its table, 5222 with the tube gas selector).
constexpr int IDD_POT_COMBINED = 5217;
constexpr int IDD_POT_COMBINED_MEASURED = 5030;
constexpr int IDD_POT_SEPARATE = 5219;
constexpr int IDD_POT_SEPARATE_LOCAL = 5222;
constexpr int IDC_POSEL_FIRST = 11710;
constexpr int IDC_POSEL_LAST = 11719;
constexpr int IDC_POSEL_LABEL_FIRST = 11720;
constexpr int IDC_POSEL_MEASURED_FIRST = 11762;
constexpr int IDC_POSEL_MEASURED_LAST = 11770;
constexpr int IDC_POT_TUBE_LABEL = 11740;
constexpr int IDC_POT_ENTERED = 11741;
constexpr int IDC_POT_PO_NAME = 11742;
constexpr int IDC_POT_ENTERED_UNIT = 11743;
constexpr int IDC_POT_PO_STATIC = 11744;
constexpr int IDC_POT_BATH = 11745;
constexpr int IDC_POT_BATH_LABEL = 11746;
constexpr int IDC_POT_BATH_UNIT = 11747;
constexpr int IDC_POT_INTERVAL = 11748;
constexpr int IDC_POT_INTERVAL_LABEL = 11749;
constexpr int IDC_POT_INTERVAL_UNIT = 11750;
constexpr int IDC_POT_TUBE_GAS = 11751;
constexpr int IDC_POT_TUBE_SHORT = 11752;
constexpr int IDC_POT_TUBE_SHORT_LABEL = 11753;
constexpr int IDC_POT_PSAT_TABLE = 11754;
constexpr int IDC_POT_PRESSURE_RANGE = 11755;
constexpr int IDC_POT_TEMPERATURE_RANGE = 11756;
constexpr int IDC_POT_NOTE = 11757;
constexpr int IDC_POT_AMBIENT_LABEL = 11776;
constexpr int IDC_POT_AMBIENT = 11777;
constexpr int IDC_POT_AMBIENT_UNIT = 11778;
constexpr int IDC_POOPT_FIRST = 12600;
constexpr int IDC_POOPT_SECOND = 12601;
constexpr int IDC_POOPT_TUBE = 12604;
constexpr int IDC_POOPT_FROM_BATH = 12605;
constexpr int IDC_POOPT_ENTERED = 12606;
constexpr int IDC_POOPT_INTERVAL = 12607;
constexpr int IDC_TEMPOPT_ENTERED = 12610;
constexpr int IDC_TEMPOPT_FROM_PO = 12611;
constexpr int IDC_POT_SECOND_LABEL = 12612;
constexpr int IDC_POT_SECOND = 12613;
constexpr int IDC_POT_SECOND_UNIT = 12614;
constexpr int IDC_POT_TUBE_EDITOR = 12615;
constexpr int IDC_POT_TUBE_EDITOR_LABEL = 12616;
constexpr int IDC_POT_THIRD_LABEL = 12617;
constexpr int IDC_POT_THIRD = 12618;
constexpr int IDC_POT_THIRD_UNIT = 12619;
constexpr unsigned IDS_POT_TITLE = 6247;           // %1% the Po unit name
constexpr unsigned IDS_POT_PRESSURE_RANGE = 6250;  // %1% first, %2% last, %3% unit
constexpr unsigned IDS_POT_TEMPERATURE_RANGE = 6251;
constexpr unsigned IDS_POT_IMPORTED = 6270;        // %1% the Po unit name
constexpr unsigned IDS_POT_TUBE_EDITOR_CAPTION = 8247;
constexpr unsigned IDS_POT_PO_UPPER = 10114;
constexpr unsigned IDS_POT_PO_LOWER = 10118;
constexpr unsigned IDS_POT_UNNAMED_TABLE = 3202;
// The collected data's Po and T pages: combined (5216; the templates above serve too) and
// separate (5510).
constexpr int IDD_COLL_POT = 5216;
constexpr int IDD_COLL_POT_SEPARATE = 5510;
constexpr int IDC_POSEL_SIX_LAST = 11715;       // the six buttons of feature 1048
constexpr int IDC_POSEL_LABEL_LAST = 11730;
constexpr unsigned IDS_POT_DERIVED_PO_FAILED = 6254;  // %1% the Po unit name, %2% the temperature
constexpr unsigned IDS_POT_DERIVED_T_FAILED = 6255;   // %1% the Po with its unit (the collected data's Po text)
constexpr unsigned IDS_POT_REFERENCE_OPTION = 8268;
} // namespace res

namespace res {
// The preparation page: 5212 plain, 5034 (feature 1029) and 5482 with port heating (1041).
constexpr int IDD_PREP = 5212;
constexpr int IDD_PREP_SHORT = 5034;
constexpr int IDD_PREP_HEATING = 5482;
constexpr int IDC_PREP_FAST = 11671;
constexpr int IDC_PREP_RATE = 11672;
constexpr int IDC_PREP_RATE_LABEL = 11673;
constexpr int IDC_PREP_RATE_UNIT = 11674;
constexpr int IDC_PREP_PRESSURE = 11675;
constexpr int IDC_PREP_PRESSURE_LABEL = 11676;
constexpr int IDC_PREP_PRESSURE_UNIT = 11677;
constexpr int IDC_PREP_TIME = 11601;
constexpr int IDC_PREP_TIME_LABEL = 11602;
constexpr int IDC_PREP_TIME_UNIT = 11610;
constexpr int IDC_PREP_VACUUM = 11615;
constexpr int IDC_PREP_VACUUM_LABEL = 11616;
constexpr int IDC_PREP_VACUUM_UNIT = 11617;
constexpr int IDC_PREP_EXTENDED = 11618;
constexpr int IDC_PREP_TIMED = 11611;
constexpr int IDC_PREP_TIMED_DURATION = 11612;
constexpr int IDC_PREP_TIMED_LABEL = 11613;
constexpr int IDC_PREP_TIMED_UNIT = 11614;
constexpr int IDC_PREP_EXTRA = 11620;
constexpr int IDC_PREP_GAS_LABEL = 11707;
constexpr int IDC_PREP_ADSORPTIVE = 12507;
constexpr int IDC_PREP_HEATING = 12509;
constexpr int IDC_PREP_STEPS = 102;
constexpr int IDC_PREP_TARGET = 204;
constexpr int IDC_PREP_TARGET_LABEL = 203;
constexpr int IDC_PREP_TARGET_UNIT = 205;
constexpr int IDC_PREP_RAMP = 201;
constexpr int IDC_PREP_RAMP_LABEL = 200;
constexpr int IDC_PREP_RAMP_UNIT = 202;
constexpr int IDC_PREP_HOLD = 228;
constexpr int IDC_PREP_HOLD_LABEL = 227;
constexpr int IDC_PREP_HOLD_UNIT = 229;
constexpr int IDC_PREP_HEATING_NOTE = 12673;
constexpr int IDC_PREP_ELEVATOR_FIRST = 12511;
constexpr int IDC_PREP_ELEVATOR_LAST = 12513;
constexpr unsigned IDS_PREP_INVALID_ENTRY = 1713;
} // namespace res

namespace res {
// The dosing page: 5031 without the entry list, 5186 with it (feature 1040); the entry dialog 5211.
constexpr int IDD_DOSE_OPTIONS = 5031;
constexpr int IDD_DOSE_LIST = 5186;
constexpr int IDD_DOSE_ENTRY = 5211;
constexpr int IDC_DOSE_FIRST_OPTION = 11621;
constexpr int IDC_DOSE_FIRST_VALUE = 11622;
constexpr int IDC_DOSE_FIRST_UNIT = 11623;
constexpr int IDC_DOSE_SECOND_OPTION = 11624;
constexpr int IDC_DOSE_SECOND_VALUE = 11625;
constexpr int IDC_DOSE_SECOND_UNIT = 11626;
constexpr int IDC_DOSE_ABS_TOLERANCE = 11627;
constexpr int IDC_DOSE_ABS_TOLERANCE_LABEL = 11630;
constexpr int IDC_DOSE_ABS_TOLERANCE_UNIT = 11631;
constexpr int IDC_DOSE_PCT_TOLERANCE = 11632;
constexpr int IDC_DOSE_PCT_TOLERANCE_LABEL = 11633;
constexpr int IDC_DOSE_PCT_TOLERANCE_UNIT = 11634;
constexpr int IDC_DOSE_LOW = 11635;
constexpr int IDC_DOSE_LOW_AMOUNT = 11636;
constexpr int IDC_DOSE_LOW_AMOUNT_UNIT = 11637;
constexpr int IDC_DOSE_LOW_AMOUNT_LABEL = 11647;
constexpr int IDC_DOSE_LOW_STATIC = 11640;
constexpr int IDC_DOSE_RANGE_MIN = 11641;
constexpr int IDC_DOSE_RANGE_MIN_LABEL = 11642;
constexpr int IDC_DOSE_RANGE_MIN_UNIT = 11643;
constexpr int IDC_DOSE_RANGE_MAX = 11644;
constexpr int IDC_DOSE_RANGE_MAX_LABEL = 11645;
constexpr int IDC_DOSE_RANGE_MAX_UNIT = 11646;
constexpr int IDC_DOSE_LIST = 11651;
constexpr int IDC_DOSE_EDIT = 11652;
constexpr int IDC_DOSE_PRESSURE_CAPTION = 11653;
constexpr int IDC_DOSE_INCREMENT_CAPTION = 11654;
constexpr int IDC_DOSE_ADD = 11655;
constexpr int IDC_DOSE_DELETE = 11657;
constexpr int IDC_DOSE_RESET = 2163;
constexpr int IDC_DOSE_ENTRY_PRESSURE = 11661;
constexpr int IDC_DOSE_ENTRY_PRESSURE_UNIT = 11662;
constexpr int IDC_DOSE_ENTRY_BY_INCREMENT = 11663;
constexpr int IDC_DOSE_ENTRY_BY_PARAMETER = 11664;
constexpr int IDC_DOSE_ENTRY_INCREMENT = 11665;
constexpr int IDC_DOSE_ENTRY_INCREMENT_UNIT = 11666;
constexpr int IDC_DOSE_ENTRY_PARAMETER = 11667;
constexpr int IDC_DOSE_ENTRY_PARAMETER_CAPTION = 11670;
constexpr unsigned IDS_DOSE_EDIT_TITLE = 6781;
constexpr unsigned IDS_DOSE_ADD_TITLE = 6782;
constexpr unsigned IDS_DOSE_ORDER_REFUSED = 6784;
constexpr unsigned IDS_DOSE_LAST_ENTRY = 6785;
constexpr unsigned IDS_DOSE_RESET_QUESTION = 6786;
} // namespace res

namespace res {
// The pressure options page (5183): the dosing page's option ids, the delay and the decants.
constexpr int IDD_PRESSURE_OPTIONS = 5183;
constexpr int IDC_POPT_DELAY = 11604;
constexpr int IDC_POPT_DELAY_CHOICE = 11605;
constexpr int IDC_POPT_DELAY_UNIT = 11606;
constexpr int IDC_POPT_DECANTS = 11638;
constexpr int IDC_POPT_DECANTS_CAPTION = 11639;
} // namespace res

namespace res {
// The analysis pressure table page: grid 1479 with the four row buttons.
constexpr int IDD_PTABLE_PAGE = 5182;
} // namespace res

namespace res {
// The analysis conditions' editors: the full form (5180) with the collection type and a button
// per section, and the pressure-table forms around the table's grid (5459 with the range
// columns, 5032 with the dose entries, 5466 plain). The section pages they open that no other
// page uses: the dosing pages 5210 and 5200 and the pressure options with ranges 5520.
constexpr int IDD_ANC_FULL = 5180;
constexpr int IDD_ANC_PT_RANGES = 5459;
constexpr int IDD_ANC_PT_DOSES = 5032;
constexpr int IDD_ANC_PT = 5466;
constexpr int IDD_ANC_DOSING = 5210;
constexpr int IDD_ANC_DOSING_LIST = 5200;
constexpr int IDD_ANC_PRESSURE_OPTIONS_RANGES = 5520;
constexpr int IDC_ANC_SWITCH_8682 = 11500;
constexpr int IDC_ANC_FILE = 11502;
constexpr int IDC_ANC_BY_TABLE = 11503;
constexpr int IDC_ANC_BY_DOSING = 11504;
constexpr int IDC_ANC_OPEN_TABLE = 11505;
constexpr int IDC_ANC_OPEN_PRESSURE_OPTIONS = 11506;
constexpr int IDC_ANC_OPEN_DOSING = 11507;
constexpr int IDC_ANC_OPEN_PREPARATION = 11510;
constexpr int IDC_ANC_OPEN_FREE_SPACE = 11511;
constexpr int IDC_ANC_OPEN_PO_AND_T = 11512;
constexpr int IDC_ANC_OPEN_EQUILIBRATION = 11513;
constexpr int IDC_ANC_OPEN_BACKFILL = 11514;
constexpr int IDC_ANC_ABSOLUTE = 11515;
constexpr int IDC_ANC_ADSORPTIVE = 130;
constexpr int IDC_ANC_EDIT_ADSORPTIVE = 12672;
constexpr int IDC_ANC_PT_FILE = 11478;
constexpr int IDC_ANC_PT_NOTE = 11551;
// The simple sample and method pages' conditions picker.
constexpr int IDC_ANC_NOVICE_FILE = 10005;
constexpr unsigned IDS_ANC_PO_BUTTON = 6803;       // %1%: the Po unit's label
constexpr unsigned IDS_ANC_CLOSE_PANES = 6806;
constexpr unsigned IDS_ANC_PO_LABEL = 8171;        // %1%: the Po unit's label, %2% "p", %3% "t"
constexpr unsigned IDS_ANC_ADSORPTIVE_TITLE = 8248;
} // namespace res
