/*
 * Names the texts of two isotherm-fit reports and of the adsorptive-parameter block. Both reports
 * draw their common parts, switches and notices from the FT names, while each has its own titles,
 * result rows, axes, failure messages and options. Several names are aliases of numbers that other
 * headers name too, so rewording such a string changes those reports as well. The numbers have
 * gaps and changes of order, so use the names and do not count from a first id.
 */
#pragma once
// String resource ids of the Freundlich and Temkin report kinds and of the adsorptive-parameter
// block's member tables. Texts that other records share (3413, 3414, 3460, 3464, 3475, 3523,
// 3566, 3567, 3568, 3569, 3580, 3514, 5059, 5416, 5417, 5420, 5422, 7211, 7241, 8121, 8265,
// 10022, 10043) are named where they stand.

namespace res {

// Shared by both kinds.
constexpr unsigned IDS_FT_PART_ERRORS = 3070;
constexpr unsigned IDS_FT_PART_TABLE = 3071;
constexpr unsigned IDS_FT_PART_LINEAR_PLOT = 3072;
// Leaves the run 3070 to 3072 on purpose of number: 3073 is already IDS_HK_OPTIONS_SUFFIX, so the
// fourth part cannot be found as first part plus 3.
constexpr unsigned IDS_FT_PART_ISOTHERM = 8265;
constexpr unsigned IDS_FT_SWITCH = 3552;
constexpr unsigned IDS_FT_SWITCH_3610 = 3610;
constexpr unsigned IDS_FT_SWITCH_3611 = 3611;
constexpr unsigned IDS_FT_SWITCH_3612 = 3612;
// The Horvath-Kawazoe report uses this prefix, the notice after it and the primary notice 5422
// under its own names, so their wording has to fit all these reports.
constexpr unsigned IDS_FT_OVERLAY_PREFIX = 5416;
constexpr unsigned IDS_FT_OVERLAY_NOTICE = 5417;
constexpr unsigned IDS_FT_RESULT_NOTICE = 5420;
constexpr unsigned IDS_FT_FAILED_PREFIX = 5421;
constexpr unsigned IDS_FT_PRIMARY_NOTICE = 5422;
constexpr unsigned IDS_FT_CURVE_NAME = 5059;
constexpr unsigned IDS_FT_ROW_TABLE = 7100;
constexpr unsigned IDS_FT_ROW_LINEAR_PLOT = 7101;
constexpr unsigned IDS_FT_ROW_ISOTHERM_PLOT = 7102;
constexpr unsigned IDS_FT_LINEAR_AXES = 7103;
constexpr unsigned IDS_FT_ISOTHERM_AXES = 7104;
constexpr unsigned IDS_FT_CHECK_PASSED = 10022;
constexpr unsigned IDS_FT_AXIS_ABSOLUTE = 8121;
constexpr unsigned IDS_FT_MONOLAYER = 8808;
// The next number, 8810, is taken by IDS_HK_INTERACTION.
constexpr unsigned IDS_FT_HEAT = 8809;
// The same string is called ENTERED in the Horvath-Kawazoe and gas-collection ids, so its text
// must suit both uses.
constexpr unsigned IDS_FT_USED = 3460;
constexpr unsigned IDS_FT_TABLE_PART = 3567;
constexpr unsigned IDS_FT_PLOT_PART = 3568;
constexpr unsigned IDS_FT_PLOT_OPTIONS = 3569;
constexpr unsigned IDS_FT_ISOTHERM_PLOT = 3580;
constexpr unsigned IDS_FT_ISOTHERM = 3523;
constexpr unsigned IDS_FT_KJ_PER_MOL = 10043;

// Freundlich.
constexpr unsigned IDS_FREUNDLICH_CLASS = 3413;
constexpr unsigned IDS_FREUNDLICH_REPORT_NAME = 7209;
constexpr unsigned IDS_FREUNDLICH_TITLE = 7211;
constexpr unsigned IDS_FREUNDLICH_RESULTS = 7212;
constexpr unsigned IDS_FREUNDLICH_PLOT = 7213;
// In the standard Freundlich form the logarithm of the amount is linear in the logarithm of
// pressure with slope 1/n: a slope of 0.5 gives n = 2.
constexpr unsigned IDS_FREUNDLICH_ROW_N = 7214;
constexpr unsigned IDS_FREUNDLICH_ROW_K_PER_VM = 7215;
// A line fit yields two numbers, slope and intercept. The intercept holds K and the monolayer
// capacity together, so K alone needs a capacity from elsewhere.
constexpr unsigned IDS_FREUNDLICH_ROW_K = 7216;
constexpr unsigned IDS_FREUNDLICH_ROW_VM = 7217;
constexpr unsigned IDS_FREUNDLICH_MODEL = 7218;
constexpr unsigned IDS_FREUNDLICH_ROW_R = 7221;
constexpr unsigned IDS_FREUNDLICH_COL_PRESSURE = 7222;
constexpr unsigned IDS_FREUNDLICH_COL_QUANTITY = 7223;
constexpr unsigned IDS_FREUNDLICH_COL_LOG_P = 7224;
constexpr unsigned IDS_FREUNDLICH_COL_LOG_V = 7225;
constexpr unsigned IDS_FREUNDLICH_AXIS_LOG_P = 7226;
constexpr unsigned IDS_FREUNDLICH_AXIS_LOG_V = 7227;
constexpr unsigned IDS_FREUNDLICH_NO_FIT = 7230;
// With all points at one pressure the logarithms have no spread, and a slope is undefined.
constexpr unsigned IDS_FREUNDLICH_ONE_PRESSURE = 7228;
// Equal amounts give slope 0, for which n = 1/slope has no value; falling amounts, the next
// message, give a negative n.
constexpr unsigned IDS_FREUNDLICH_AMOUNTS_FLAT = 7229;
constexpr unsigned IDS_FREUNDLICH_AMOUNTS_FALL = 7231;
constexpr unsigned IDS_FREUNDLICH_NOT_FINITE = 7237;
constexpr unsigned IDS_FREUNDLICH_NO_CAPACITY = 7238;
constexpr unsigned IDS_FREUNDLICH_OPT_USE_VM = 7232;
constexpr unsigned IDS_FREUNDLICH_OPT_VM = 7233;
// A change of pressure unit adds a constant to the logarithm, so the slope stays but the intercept
// moves. The axis therefore has to tell its unit.
constexpr unsigned IDS_FREUNDLICH_UNIT_LOG_MMHG = 7234;
constexpr unsigned IDS_FREUNDLICH_UNIT_LOG_OTHER = 7235;
constexpr unsigned IDS_FREUNDLICH_ISOTHERM_PLOT = 7236;
// The checks come as a text and its note on consecutive numbers, here 8024 and 8025; the Temkin
// checks use 8020 to 8023.
constexpr unsigned IDS_FREUNDLICH_N_LOW = 8024;
constexpr unsigned IDS_FREUNDLICH_N_LOW_NOTE = 8025;
constexpr unsigned IDS_FREUNDLICH_K_NEGATIVE = 8026;
constexpr unsigned IDS_FREUNDLICH_K_NEGATIVE_NOTE = 8027;

// Temkin.
constexpr unsigned IDS_TEMKIN_CLASS = 3414;
constexpr unsigned IDS_TEMKIN_RANGE = 3566;
constexpr unsigned IDS_TEMKIN_RANGE_PRESSURE = 3514;
constexpr unsigned IDS_TEMKIN_REPORT_NAME = 7239;
constexpr unsigned IDS_TEMKIN_TITLE = 7241;
constexpr unsigned IDS_TEMKIN_RESULTS = 7242;
constexpr unsigned IDS_TEMKIN_PLOT = 7243;
// In the standard Temkin form the amount itself, not its logarithm, is linear in ln P, and the
// slope is RT/b.
constexpr unsigned IDS_TEMKIN_ROW_RT_B = 7244;
constexpr unsigned IDS_TEMKIN_UNIT_PER_QUANTITY = 7245;
constexpr unsigned IDS_TEMKIN_ROW_HEAT = 7246;
constexpr unsigned IDS_TEMKIN_ROW_INVERSE_VM = 7247;
constexpr unsigned IDS_TEMKIN_ROW_RATIO = 7250;
// From slope times ln(K P), ln K is intercept divided by slope: slope 2 and intercept 4 give ln K
// = 2 and K of about 7.39.
constexpr unsigned IDS_TEMKIN_ROW_K = 7251;
constexpr unsigned IDS_TEMKIN_ROW_VM = 7253;
constexpr unsigned IDS_TEMKIN_ROW_Q = 7254;
constexpr unsigned IDS_TEMKIN_ROW_R = 7255;
constexpr unsigned IDS_TEMKIN_COL_PRESSURE = 7256;
constexpr unsigned IDS_TEMKIN_COL_QUANTITY = 7257;
constexpr unsigned IDS_TEMKIN_MODEL = 7258;
constexpr unsigned IDS_TEMKIN_COL_LN_P = 7270;
constexpr unsigned IDS_TEMKIN_AXIS_LN_P = 7271;
constexpr unsigned IDS_TEMKIN_AXIS_QUANTITY = 7272;
constexpr unsigned IDS_TEMKIN_NO_FIT = 7273;
constexpr unsigned IDS_TEMKIN_ONE_PRESSURE = 7259;
constexpr unsigned IDS_TEMKIN_NO_AMOUNT = 7260;
constexpr unsigned IDS_TEMKIN_AMOUNTS_FLAT = 7261;
constexpr unsigned IDS_TEMKIN_AMOUNTS_FALL = 7262;
constexpr unsigned IDS_TEMKIN_NOT_FINITE = 7263;
constexpr unsigned IDS_TEMKIN_NO_HEAT_OF_ADSORPTION = 7264;
// Options come in pairs, a switch and its value: 7275 with 7276, and 7277 with 7280, where the
// numbers jump.
constexpr unsigned IDS_TEMKIN_OPT_USE_VM = 7275;
constexpr unsigned IDS_TEMKIN_OPT_VM = 7276;
constexpr unsigned IDS_TEMKIN_OPT_USE_Q = 7277;
constexpr unsigned IDS_TEMKIN_OPT_Q = 7280;
constexpr unsigned IDS_TEMKIN_UNIT_LN_MMHG = 7281;
constexpr unsigned IDS_TEMKIN_UNIT_LN_OTHER = 7282;
constexpr unsigned IDS_TEMKIN_ISOTHERM_PLOT = 7283;
constexpr unsigned IDS_TEMKIN_K_LOW = 8020;
constexpr unsigned IDS_TEMKIN_K_LOW_NOTE = 8021;
constexpr unsigned IDS_TEMKIN_HEAT_NEGATIVE = 8022;
constexpr unsigned IDS_TEMKIN_HEAT_NEGATIVE_NOTE = 8023;

// The adsorptive-parameter block.
constexpr unsigned IDS_ADSPARAM_NAME = 3464;
constexpr unsigned IDS_ADSPARAM_ENTRIES = 3475;
constexpr unsigned IDS_ADSPARAM_VALUE = 8781;

} // namespace res
