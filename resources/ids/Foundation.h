/*
 * Gives names to string-table numbers for a failed file operation, unit choices and labels, member
 * descriptions, answer words and message-log entries. Each number must match the string table:
 * changed here alone, it makes the code that uses the name show another text. A selectable unit
 * has two separate strings, a choice name that is also saved and a label for its values. Data-file
 * error texts are reached by adding the error number to a base, so that block has to stay in error
 * order. Reopening the namespace only adds to the same scope.
 */
#pragma once
// String resource ids of the Foundation.

namespace res {

// Composed with a path when a file-system operation on it fails.
constexpr unsigned IDS_FILE_OPERATION_FAILED = 2719;

// Unit choice names: also the values saved in the .INI file, so never change their texts.
constexpr unsigned IDS_UNITCHOICE_KELVIN = 10123;
constexpr unsigned IDS_UNITCHOICE_CELSIUS = 10121;
constexpr unsigned IDS_UNITCHOICE_PORE_WIDTH = 10107;
constexpr unsigned IDS_UNITCHOICE_PORE_RADIUS = 10011;
constexpr unsigned IDS_UNITCHOICE_PORE_DIAMETER = 10009;
constexpr unsigned IDS_UNITCHOICE_MMOL_PER_G = 10103;
constexpr unsigned IDS_UNITCHOICE_CM3_STP_PER_G = 10105;
constexpr unsigned IDS_UNITCHOICE_UMOL_PER_G = 10186;
// For kPa, mmHg and psi the choice name lies one below its label (10074 and 10075), but for mbar,
// atm and bar one above (10109 and 10108). A label id can therefore not be computed from a choice
// id.
constexpr unsigned IDS_UNITCHOICE_KPA = 10074;
constexpr unsigned IDS_UNITCHOICE_MBAR = 10109;
constexpr unsigned IDS_UNITCHOICE_MMHG = 10076;
constexpr unsigned IDS_UNITCHOICE_ATM = 10184;
constexpr unsigned IDS_UNITCHOICE_BAR = 10182;
constexpr unsigned IDS_UNITCHOICE_PSI = 10051;
constexpr unsigned IDS_UNITCHOICE_SYMBOL_UPPER = 10113;
constexpr unsigned IDS_UNITCHOICE_SYMBOL_LOWER = 10117;
constexpr unsigned IDS_UNITCHOICE_GAUGE_PSI = 10191;
constexpr unsigned IDS_UNITCHOICE_GAUGE_KPA = 10193;
// The two volume choices lie three below their IDS_UNIT_INTRUSION labels: 10266 against 10269, and
// 10268 against 10271.
constexpr unsigned IDS_UNITCHOICE_CM3_PER_G = 10266;
constexpr unsigned IDS_UNITCHOICE_MM3_PER_G = 10268;
constexpr unsigned IDS_UNITCHOICE_ANGSTROM = 10006;
constexpr unsigned IDS_UNITCHOICE_NM = 10003;
constexpr unsigned IDS_UNITCHOICE_UM = 10057;

// Unit labels.
constexpr unsigned IDS_UNIT_KELVIN = 10122;
constexpr unsigned IDS_UNIT_CELSIUS = 10120;
// A kelvin and a Celsius degree are the same size, so a rate of 10 stays 10 under either label.
// Only temperatures themselves shift by 273.15.
constexpr unsigned IDS_UNIT_KELVIN_PER_MIN = 10130;
constexpr unsigned IDS_UNIT_CELSIUS_PER_MIN = 10128;
constexpr unsigned IDS_UNIT_KPA = 10075;
constexpr unsigned IDS_UNIT_MBAR = 10108;
constexpr unsigned IDS_UNIT_MMHG = 10077;
constexpr unsigned IDS_UNIT_ATM = 10183;
constexpr unsigned IDS_UNIT_BAR = 10181;
constexpr unsigned IDS_UNIT_PSI = 10052;
// Reciprocal pressures convert with the inverse factor: 1 bar is 100 kPa, so 1 per bar is 0.01 per
// kPa.
constexpr unsigned IDS_UNIT_PER_KPA = 10087;
constexpr unsigned IDS_UNIT_PER_MBAR = 10160;
constexpr unsigned IDS_UNIT_PER_MMHG = 10089;
constexpr unsigned IDS_UNIT_PER_ATM = 10250;
constexpr unsigned IDS_UNIT_PER_BAR = 10252;
constexpr unsigned IDS_UNIT_PER_PSI = 10083;
// The ids step by two for the first three units only. Counting on from 10132 to the fourth gives
// 10138, which is IDS_UNIT_RELPRESSURE_UPPER and not the atm label.
constexpr unsigned IDS_UNIT_KPA_PER_S = 10132;
constexpr unsigned IDS_UNIT_MBAR_PER_S = 10134;
constexpr unsigned IDS_UNIT_MMHG_PER_S = 10136;
constexpr unsigned IDS_UNIT_ATM_PER_S = 10253;
constexpr unsigned IDS_UNIT_BAR_PER_S = 10255;
constexpr unsigned IDS_UNIT_PSI_PER_S = 10257;
// The same break after the third unit: 10154 + 6 is 10160, the label IDS_UNIT_PER_MBAR.
constexpr unsigned IDS_UNIT_KPA_PER_MIN = 10154;
constexpr unsigned IDS_UNIT_MBAR_PER_MIN = 10156;
constexpr unsigned IDS_UNIT_MMHG_PER_MIN = 10158;
constexpr unsigned IDS_UNIT_ATM_PER_MIN = 10259;
constexpr unsigned IDS_UNIT_BAR_PER_MIN = 10261;
constexpr unsigned IDS_UNIT_PSI_PER_MIN = 10263;
// Root pressures convert with the root of the factor: 1 bar is 100 kPa, so 1 root bar is 10 root
// kPa.
constexpr unsigned IDS_UNIT_SQRT_KPA = 10225;
constexpr unsigned IDS_UNIT_SQRT_MBAR = 10227;
constexpr unsigned IDS_UNIT_SQRT_MMHG = 10229;
constexpr unsigned IDS_UNIT_SQRT_ATM = 10231;
constexpr unsigned IDS_UNIT_SQRT_BAR = 10233;
constexpr unsigned IDS_UNIT_SQRT_PSI = 10235;
constexpr unsigned IDS_UNIT_NONE = 10046;
// The VAC labels exist for kPa, mbar and mmHg only, so code that picks one by pressure unit needs
// its own answer for atm, bar and psi.
constexpr unsigned IDS_UNIT_VAC_KPA = 10124;
constexpr unsigned IDS_UNIT_VAC_MBAR = 10110;
constexpr unsigned IDS_UNIT_VAC_MMHG = 10126;
constexpr unsigned IDS_UNIT_GAUGE_PSI = 10192;
constexpr unsigned IDS_UNIT_GAUGE_KPA = 10194;
constexpr unsigned IDS_UNIT_PRESSURE_SYMBOL_UPPER = 10112;
constexpr unsigned IDS_UNIT_PRESSURE_SYMBOL_LOWER = 10116;
constexpr unsigned IDS_UNIT_PO_UPPER = 10114;
constexpr unsigned IDS_UNIT_PO_LOWER = 10118;
constexpr unsigned IDS_UNIT_RELPRESSURE_UPPER = 10138;
constexpr unsigned IDS_UNIT_RELPRESSURE_LOWER = 10140;
// Here the upper-case id is the higher of the two, the reverse of the three pairs above, so no
// fixed distance leads from UPPER to LOWER.
constexpr unsigned IDS_UNIT_INVRELPRESSURE_UPPER = 10306;
constexpr unsigned IDS_UNIT_INVRELPRESSURE_LOWER = 10305;
constexpr unsigned IDS_UNIT_MMOL_PER_G = 10102;
constexpr unsigned IDS_UNIT_CM3_STP_PER_G = 10104;
constexpr unsigned IDS_UNIT_UMOL_PER_G = 10185;
// Amounts without the division by sample mass: 2 mmol/g on a 0.5 g sample is 1 mmol.
constexpr unsigned IDS_UNIT_MMOL = 10098;
constexpr unsigned IDS_UNIT_CM3_STP_ABS = 10100;
constexpr unsigned IDS_UNIT_UMOL = 10187;
constexpr unsigned IDS_UNIT_G_PER_MMOL = 10142;
constexpr unsigned IDS_UNIT_G_PER_CM3_STP = 10144;
constexpr unsigned IDS_UNIT_G_PER_UMOL = 10189;
constexpr unsigned IDS_UNIT_ANGSTROM = 10005;
constexpr unsigned IDS_UNIT_NM = 10002;
constexpr unsigned IDS_UNIT_UM = 10058;
constexpr unsigned IDS_UNIT_PER_ANGSTROM = 10049;
constexpr unsigned IDS_UNIT_PER_NM = 10047;
constexpr unsigned IDS_UNIT_PER_UM = 10060;
// A value per unit of length changes with the length unit: 0.5 per nm is 0.05 per angstrom. Hence
// one label for each length unit, here and for the volumes below.
constexpr unsigned IDS_UNIT_DIFFAREA_ANGSTROM = 10038;
constexpr unsigned IDS_UNIT_DIFFAREA_NM = 10036;
constexpr unsigned IDS_UNIT_DIFFAREA_UM = 10313;
constexpr unsigned IDS_UNIT_DIFFVOLUME_ANGSTROM = 10034;
constexpr unsigned IDS_UNIT_DIFFVOLUME_NM = 10032;
constexpr unsigned IDS_UNIT_DIFFVOLUME_UM = 10311;
constexpr unsigned IDS_UNIT_PORE_WIDTH = 10106;
constexpr unsigned IDS_UNIT_PORE_RADIUS = 10010;
constexpr unsigned IDS_UNIT_PORE_DIAMETER = 10008;
constexpr unsigned IDS_UNIT_INTRUSION_CM3_PER_G = 10269;
constexpr unsigned IDS_UNIT_INTRUSION_MM3_PER_G = 10271;
constexpr unsigned IDS_UNIT_ATOMIC_AREA = 10294;
constexpr unsigned IDS_UNIT_DENSITY = 10328;
constexpr unsigned IDS_UNIT_ENERGY = 10028;
constexpr unsigned IDS_UNIT_GRAPHIC_SIZE = 10202;
constexpr unsigned IDS_UNIT_MASS = 10056;
constexpr unsigned IDS_UNIT_MOLAR_ENERGY = 10043;
constexpr unsigned IDS_UNIT_PERCENTAGE = 10014;
constexpr unsigned IDS_UNIT_SURFACE_AREA = 10030;
constexpr unsigned IDS_UNIT_HOURS = 10304;
constexpr unsigned IDS_UNIT_MINUTES = 10065;
constexpr unsigned IDS_UNIT_SECONDS = 10067;
constexpr unsigned IDS_UNIT_VOLUME = 10024;
constexpr unsigned IDS_UNIT_VOLUME_STP = 10026;
constexpr unsigned IDS_UNIT_FREE_SPACE_VOLUME = 10291;

// Member descriptions.
constexpr unsigned IDS_META_NO_VALUE = 3433;
constexpr unsigned IDS_META_FILE_PATH = 3613;

} // namespace res

namespace res {

// Answer words of the message log, also the words for true and false in reports.
constexpr unsigned IDS_ANSWER_YES = 10348;
constexpr unsigned IDS_ANSWER_NO = 10349;
constexpr unsigned IDS_ANSWER_CANCEL = 10350;
constexpr unsigned IDS_ANSWER_OK = 10351;

// Entries of the message log itself.
constexpr unsigned IDS_LOG_PROGRAM_CLOSED = 10360;    // the closing entry of a run
constexpr unsigned IDS_LOG_CLOSED_ABNORMALLY = 10361; // the previous run left no closing entry
constexpr unsigned IDS_SYSTEM_ERROR_TEXT = 10362;     // %1% error number, %2% the system's text
// The last number before the error texts: error 1000 gives 1000 + 9364 = 10364, so a new log entry
// cannot simply take the next number.
constexpr unsigned IDS_ERROR_NUMBER_REPORT = 10363;   // %1% context (a path), %2% number, %3% text
// Lies inside the error-text block: 1010 + 9364 = 10374. Moving it would also take the text away
// from error 1010.
constexpr unsigned IDS_LOG_NOT_READY = 10374;         // %1% a number; also the text of error 1010

// Texts of the data-file error numbers 1000 and above: id = error + 9364.
constexpr unsigned IDS_ERROR_NUMBER_BASE = 9364;

} // namespace res
