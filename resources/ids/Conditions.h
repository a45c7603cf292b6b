#pragma once
// String resource ids of the analysis conditions: the pressure-table rows and tables, the Po
// readings.

namespace res {

constexpr unsigned IDS_PTABLE_OMIT_RELATIVE = 3438;
constexpr unsigned IDS_PTABLE_MODE_DETAIL = 3466;       // shared with the degas table's label
constexpr unsigned IDS_PDATA_ABSOLUTE = 3478;
constexpr unsigned IDS_PDATA_PRESSURE = 3514;           // its text lives with the Po and temperature texts
constexpr unsigned IDS_PDATA_EQUILIBRATION = 3536;
constexpr unsigned IDS_PDATA_ELAPSED = 3537;            // its text lives with the Po and temperature texts
constexpr unsigned IDS_PDATA_START = 3541;
constexpr unsigned IDS_PDATA_RELATIVE = 3543;
constexpr unsigned IDS_PDATA_MINUTES = 3545;
constexpr unsigned IDS_PDATA_SELECTED = 3546;
constexpr unsigned IDS_PDATA_INCREMENT = 3547;
constexpr unsigned IDS_PTABLE_MODE = 8681;
constexpr unsigned IDS_PTABLE_CLASS = 8695;
constexpr unsigned IDS_PDATA_DOSE = 8707;
constexpr unsigned IDS_PDATA_REPORT_COUNT = 8731;
constexpr unsigned IDS_PDATA_QUANTITY_DOSED = 8732;

// Member labels of a Po reading.
constexpr unsigned IDS_COND_PO_READING = 3514;
constexpr unsigned IDS_COND_PO_ELAPSED_MINUTES = 3537;

// The Po readings report table: title, minutes heading, Po heading (the Po unit).
constexpr unsigned IDS_COND_PO_TABLE_TITLE = 6370;
constexpr unsigned IDS_COND_PO_TABLE_MINUTES = 6371;
constexpr unsigned IDS_COND_PO_TABLE_PO = 6372;

// The analysis conditions: default title, instrument-model message, member labels.
constexpr unsigned IDS_ANC_DEFAULT_TITLE = 2628;
constexpr unsigned IDS_ANC_MODEL_LOCKED = 1400;        // %1%: the program's application name
constexpr unsigned IDS_ANC_CLASS = 3436;
constexpr unsigned IDS_ANC_TITLE = 3464;
constexpr unsigned IDS_ANC_COLLECT_TYPE = 8679;
constexpr unsigned IDS_ANC_PREPARATION = 8691;
constexpr unsigned IDS_ANC_FREE_SPACE = 8692;
constexpr unsigned IDS_ANC_EQUILIBRATION = 8693;
constexpr unsigned IDS_ANC_BACKFILL = 8694;
constexpr unsigned IDS_ANC_PRESSURE_TABLE = 8695;
constexpr unsigned IDS_ANC_PRESSURE_OPTIONS = 8696;
constexpr unsigned IDS_ANC_DOSING = 8697;
constexpr unsigned IDS_ANC_PO_AND_T = 8680;
constexpr unsigned IDS_ANC_ABSOLUTE = 8681;
constexpr unsigned IDS_ANC_SWITCH_8682 = 8682;
constexpr unsigned IDS_ANC_ANALYSIS_GAS = 3468;
constexpr unsigned IDS_ANC_PREP_BACKFILL_GAS = 8683;
constexpr unsigned IDS_ANC_PSAT_GAS = 8684;
constexpr unsigned IDS_ANC_TERM_BACKFILL_GAS = 8685;
constexpr unsigned IDS_ANC_BY_PRESSURE_TABLE = 8706;
constexpr unsigned IDS_ANC_BY_DOSING = 8707;

// Texts shared by several sections.
constexpr unsigned IDS_COND_NO_VALUE = 3433;
constexpr unsigned IDS_COND_ENTERED = 3460;
constexpr unsigned IDS_COND_CALCULATED = 3461;
constexpr unsigned IDS_COND_SECOND_METHOD = 3462;
constexpr unsigned IDS_COND_TYPE = 3465;
constexpr unsigned IDS_COND_ON = 3526;
constexpr unsigned IDS_COND_MINIMUM = 3549;
constexpr unsigned IDS_COND_MAXIMUM = 3550;
constexpr unsigned IDS_COND_PER_MINUTE = 8714;

// The backfill section.
constexpr unsigned IDS_BACKF_CLASS = 8693;           // shared with the conditions' equilibration label
constexpr unsigned IDS_BACKF_FLAG = 3541;
constexpr unsigned IDS_BACKF_TERMINAL = 3542;
constexpr unsigned IDS_BACKF_GAS = 3469;

// The equilibration section.
constexpr unsigned IDS_EQUIL_CLASS = 8694;           // shared with the conditions' backfill label
constexpr unsigned IDS_EQUIL_COUNT = 3536;
constexpr unsigned IDS_EQUIL_ROWS = 3537;
constexpr unsigned IDS_EQUIL_DELAY = 3538;
constexpr unsigned IDS_EQUIL_METHOD = 3539;
constexpr unsigned IDS_EQUIL_FIXED_TIME = 3540;
constexpr unsigned IDS_EQUIL_INTERVAL = 3536;
constexpr unsigned IDS_EQUIL_PRESSURE = 3514;
constexpr unsigned IDS_EQUIL_RELATIVE = 3543;
constexpr unsigned IDS_EQUIL_METHOD_FIXED = 3535;

// The preparation section.
constexpr unsigned IDS_PREP_CLASS = 6665;
constexpr unsigned IDS_PREP_FAST_EVAC = 8669;
constexpr unsigned IDS_PREP_EVAC_RATE = 8667;
constexpr unsigned IDS_PREP_EVAC_PRESSURE = 8668;
constexpr unsigned IDS_PREP_EVAC_TIME = 8672;
constexpr unsigned IDS_PREP_TIMED_STEP = 8686;
constexpr unsigned IDS_PREP_TIMED_STEP_DURATION = 8687;
constexpr unsigned IDS_PREP_EXTRA_OPTION = 8708;
constexpr unsigned IDS_PREP_VACUUM_SET_POINT = 8671;
constexpr unsigned IDS_PREP_TARGET_VACUUM = 8670;
constexpr unsigned IDS_PREP_HEATING = 8690;
constexpr unsigned IDS_PREP_HEAT_TARGET = 8666;
constexpr unsigned IDS_PREP_HEAT_RAMP = 8665;
constexpr unsigned IDS_PREP_HOLD_PRESSURE = 8674;
constexpr unsigned IDS_PREP_STEP_TABLE = 8677;
constexpr unsigned IDS_PREP_ELEVATOR = 3534;
constexpr unsigned IDS_PREP_ELEVATOR_0 = 3454;
constexpr unsigned IDS_PREP_ELEVATOR_1 = 3456;
constexpr unsigned IDS_PREP_ELEVATOR_2 = 3457;

// The dosing section and its entries.
constexpr unsigned IDS_DOSE_COUNT = 3548;
constexpr unsigned IDS_DOSE_LOW_ON = 8735;
constexpr unsigned IDS_DOSE_LOW_AMOUNT = 8736;
constexpr unsigned IDS_DOSE_LOW_RANGE = 8737;
constexpr unsigned IDS_DOSE_START = 3514;
constexpr unsigned IDS_DOSE_START_DETAIL = 3542;
constexpr unsigned IDS_DOSE_TYPE = 3471;
constexpr unsigned IDS_DOSE_INCREMENT = 8707;
constexpr unsigned IDS_DOSE_PARAMETER = 8749;

// The pressure options.
constexpr unsigned IDS_POPT_FIRST_ON = 8738;
constexpr unsigned IDS_POPT_FIRST_AMOUNT = 8739;
constexpr unsigned IDS_POPT_MAX_VOLUME_INC = 8741;
constexpr unsigned IDS_POPT_ABS_TOLERANCE = 8742;
constexpr unsigned IDS_POPT_REL_TOLERANCE = 8743;
constexpr unsigned IDS_POPT_MAX_DECANTS = 8744;
constexpr unsigned IDS_POPT_DELAY = 8745;

// The free-space section.
constexpr unsigned IDS_FS_MEASURE = 8715;
constexpr unsigned IDS_FS_EVAC_TIME = 8672;
constexpr unsigned IDS_FS_OUTGAS = 8716;
constexpr unsigned IDS_FS_OUTGAS_DURATION = 8717;
constexpr unsigned IDS_FS_WARM = 8701;
constexpr unsigned IDS_FS_COLD = 8700;
constexpr unsigned IDS_FS_SECOND_EVAC_TIME = 8718;
constexpr unsigned IDS_FS_TYPE_0 = 8710;
constexpr unsigned IDS_FS_TYPE_1 = 8711;
constexpr unsigned IDS_FS_TYPE_3 = 8712;
constexpr unsigned IDS_FS_TYPE_6 = 8713;

// The Po and temperature section.
constexpr unsigned IDS_POT_PO = 3582;
constexpr unsigned IDS_POT_TEMPERATURE = 3509;
constexpr unsigned IDS_POT_INTERVAL = 3536;
constexpr unsigned IDS_POT_AMBIENT = 3551;
constexpr unsigned IDS_POT_SINGLE_PO = 8753;
constexpr unsigned IDS_POT_SHORT_NAME = 3470;
constexpr unsigned IDS_POT_LONG_NAME = 3531;
constexpr unsigned IDS_POT_TABLE = 3491;
constexpr unsigned IDS_POT_MANIFOLD = 3482;
constexpr unsigned IDS_POT_PO_NAME_1 = 8750;        // 8750 to 8757: Po options 1 to 8

} // namespace res
