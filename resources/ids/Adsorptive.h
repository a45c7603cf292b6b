#pragma once
// String resource ids of the adsorptive data.

namespace res {

// Outcomes of a gas property file import or export (statuses 1 to 10 of the table's reader and
// writer, in order).
constexpr unsigned IDS_ADS_FPI_SHORT_ROW = 3300;
constexpr unsigned IDS_ADS_FPI_OLD_VERSION = 3301;
constexpr unsigned IDS_ADS_FPI_MALFORMED = 3302;
constexpr unsigned IDS_ADS_FPI_TEMPERATURE_ORDER = 3303;
constexpr unsigned IDS_ADS_FPI_PRESSURE_ORDER = 3304;
constexpr unsigned IDS_ADS_FPI_STREAM_FAILED = 3305;
constexpr unsigned IDS_ADS_FPI_WRITE_FAILED = 3306;
constexpr unsigned IDS_ADS_FPI_OPEN_READ = 3307;
constexpr unsigned IDS_ADS_FPI_OPEN_WRITE = 3308;
constexpr unsigned IDS_ADS_FPI_TOO_LARGE = 3309;
// Member labels of a saturation-pressure point.
constexpr unsigned IDS_ADS_PRESSURE = 3479;
constexpr unsigned IDS_ADS_TEMPERATURE = 3509;
// Member labels of the tabulated compressibility model and its container.
constexpr unsigned IDS_ADS_FPI_HSD = 3486;
constexpr unsigned IDS_ADS_FPI_ATOMS = 3488;
constexpr unsigned IDS_ADS_FPI_MOLECULAR_WEIGHT = 3489;
constexpr unsigned IDS_ADS_FPI_MFC = 3490;
constexpr unsigned IDS_ADS_FPI_FLAG = 3498;
constexpr unsigned IDS_ADS_FPI_CONDUCTIVITY = 3503;
constexpr unsigned IDS_ADS_FPI_HEAT_CAPACITY = 3504;
constexpr unsigned IDS_ADS_FPI_TABLE = 3510;
constexpr unsigned IDS_ADS_FPI_KALREZ = 3511;
constexpr unsigned IDS_ADS_FPI_CRITICAL = 3512;
constexpr unsigned IDS_ADS_FPI_TRIPLE_POINT = 3513;
constexpr unsigned IDS_ADS_FPI_PRESSURE = 3514;  // its text lives with the conditions' texts
// The name of an adsorptive record that was never given one. Stored in files and compared
// with their attributes: never change it.
constexpr unsigned IDS_ADS_DEFAULT_NAME = 3202;
// The name of a gas description that was never given one.
constexpr unsigned IDS_ADS_DEFAULT_DESCRIPTION = 3358;
// The saturation-pressure table in reports: its title and the headings of its pressure and
// temperature columns (formats of the unit label).
constexpr unsigned IDS_ADS_RPT_PSAT_TABLE = 3232;
constexpr unsigned IDS_ADS_RPT_PSAT_PRESSURE = 3233;
constexpr unsigned IDS_ADS_RPT_PSAT_TEMPERATURE = 3234;

// Member labels of the adsorptive record, in the record's order. Some ids are shared with other
// subsystems' labels and keep the texts those gave them.
constexpr unsigned IDS_ADS_LABEL_NAME = 3464;
constexpr unsigned IDS_ADS_LABEL_SECOND_NAME = 3470;
constexpr unsigned IDS_ADS_LABEL_DOSING_MODE = 3471;
constexpr unsigned IDS_ADS_LABEL_MANIFOLD = 3482;
constexpr unsigned IDS_ADS_LABEL_NO_PSAT = 3483;
constexpr unsigned IDS_ADS_LABEL_NON_IDEALITY = 3484;
constexpr unsigned IDS_ADS_LABEL_DCF = 3485;
constexpr unsigned IDS_ADS_LABEL_HARD_SPHERE = 3486;
constexpr unsigned IDS_ADS_LABEL_CS_AREA = 3487;
constexpr unsigned IDS_ADS_LABEL_MOL_WEIGHT = 3489;
constexpr unsigned IDS_ADS_LABEL_MFC_CONSTANT = 3490;
constexpr unsigned IDS_ADS_LABEL_PSAT_TABLE = 3491;
constexpr unsigned IDS_ADS_LABEL_COMPRESSIBILITY_FILE = 3492;
constexpr unsigned IDS_ADS_LABEL_CORRECTION = 3493;
constexpr unsigned IDS_ADS_LABEL_VAPOR_RELATION = 3494;
constexpr unsigned IDS_ADS_LABEL_VAPOR_PARAM = 3475;  // followed by the parameter's letter
constexpr unsigned IDS_ADS_LABEL_VAPOR_LOW = 3496;
constexpr unsigned IDS_ADS_LABEL_VAPOR_HIGH = 3497;
constexpr unsigned IDS_ADS_LABEL_MASS_SPEC = 3476;
constexpr unsigned IDS_ADS_LABEL_MASS_SPEC_FACTORS = 3477;
constexpr unsigned IDS_ADS_LABEL_COMPRESSIBILITY = 3498;
constexpr unsigned IDS_ADS_LABEL_DOSING_OPTION1 = 3499;
constexpr unsigned IDS_ADS_LABEL_DOSING_OPTION2 = 3500;
constexpr unsigned IDS_ADS_LABEL_VAPOR_DOSING = 3501;
constexpr unsigned IDS_ADS_LABEL_VAPOR_TEMPERATURE = 3502;
constexpr unsigned IDS_ADS_LABEL_THERMAL_CONDUCTIVITY = 3503;
constexpr unsigned IDS_ADS_LABEL_IS_MIXTURE = 3505;
constexpr unsigned IDS_ADS_LABEL_ACTIVE_CONCENTRATION = 3506;
constexpr unsigned IDS_ADS_LABEL_BALANCE_GAS = 3507;
constexpr unsigned IDS_ADS_LABEL_ACTIVE_GAS = 3508;
// The adsorptive subset's type label.
constexpr unsigned IDS_ADS_SUBSET_CLASS = 3468;
// Enumeration texts: dosing modes 0 to 4, the two corrections (1 is the non-ideality label),
// the two vapour-pressure relations.
constexpr unsigned IDS_ADS_DOSING_MODE_0 = 3472;
constexpr unsigned IDS_ADS_DOSING_MODE_1 = 3479;  // the saturation point's pressure label
constexpr unsigned IDS_ADS_DOSING_MODE_2 = 3480;
constexpr unsigned IDS_ADS_DOSING_MODE_3 = 3473;
constexpr unsigned IDS_ADS_DOSING_MODE_4 = 3481;
constexpr unsigned IDS_ADS_CORRECTION_DATA = 3466;
constexpr unsigned IDS_ADS_RELATION_NONE = 3474;
constexpr unsigned IDS_ADS_RELATION_ABC = 3495;

// The adsorptive report table's labels and values.
constexpr unsigned IDS_ADS_RPT_ADSORPTIVE = 3203;
constexpr unsigned IDS_ADS_RPT_MANIFOLD = 3206;
constexpr unsigned IDS_ADS_RPT_NON_IDEALITY = 3207;
constexpr unsigned IDS_ADS_RPT_DCF = 3208;
constexpr unsigned IDS_ADS_RPT_HARD_SPHERE = 3209;
constexpr unsigned IDS_ADS_RPT_CS_AREA = 3210;
constexpr unsigned IDS_ADS_RPT_DOSING = 3212;
constexpr unsigned IDS_ADS_RPT_DOSING_MODE_0 = 3213;  // modes 0 to 4 are 3213 to 3217
constexpr unsigned IDS_ADS_RPT_DOSING_LIMIT = 3215;   // format: the limit as an integer
constexpr unsigned IDS_ADS_RPT_DOSING_NO_LIMIT = 3216;
constexpr unsigned IDS_ADS_RPT_DOSING_OPTION1 = 3220;
constexpr unsigned IDS_ADS_RPT_DOSING_OPTION2 = 3221;
constexpr unsigned IDS_ADS_RPT_VAPOR_DOSING = 3222;
constexpr unsigned IDS_ADS_RPT_VAPOR_TEMPERATURE = 3223;
constexpr unsigned IDS_ADS_RPT_NO_PSAT = 3225;
constexpr unsigned IDS_ADS_RPT_MOL_WEIGHT = 3226;
constexpr unsigned IDS_ADS_RPT_MFC_CONSTANT = 3227;
constexpr unsigned IDS_ADS_RPT_NON_IDEALITY_OFF = 3228;
constexpr unsigned IDS_ADS_RPT_NON_IDEALITY_ON = 3229;
constexpr unsigned IDS_ADS_RPT_COMPRESSIBILITY_FLAG = 3230;
constexpr unsigned IDS_ADS_RPT_COMPRESSIBILITY_FILE = 3231;
constexpr unsigned IDS_ADS_RPT_ACTIVE_CONCENTRATION = 3235;
constexpr unsigned IDS_ADS_RPT_THERMAL_CONDUCTIVITY = 3331;
constexpr unsigned IDS_ADS_RPT_MIXTURE = 3332;
constexpr unsigned IDS_ADS_RPT_BALANCE_GAS = 3333;
constexpr unsigned IDS_ADS_RPT_ACTIVE_GAS = 3334;
constexpr unsigned IDS_ADS_RPT_VAPOR_A = 3727;  // A, B, C, range low, range high: 3727 to 3731

// The text of a value outside its enumeration.
constexpr unsigned IDS_ADS_NO_VALUE = 3433;

// Old data files' gas: the gas-code row "Other" matches nothing; a short name the library lacks
// (format: the short name); the name of an unmatched gas.
constexpr unsigned IDS_ADS_IMPORT_OTHER_GAS = 6597;
constexpr unsigned IDS_ADS_IMPORT_NOT_IN_LIBRARY = 6600;
constexpr unsigned IDS_ADS_IMPORT_UNKNOWN_GAS = 8235;

} // namespace res
