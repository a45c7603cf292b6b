/*
 * Gives compile-time names to the resource numbers through which the summary report's page,
 * settings listing, pass/fail tests and editors reach their texts and dialog templates. The code
 * holds no state and runs nothing. Each constant has internal linkage, so every source file that
 * includes the header gets its own copy and no definition is needed elsewhere. A number is the
 * only link to its resource: changing one here without changing the resource entry makes the name
 * load another text or none. String numbers share one space with the other headers of namespace
 * res, so a new one must be free there too.
 */
#pragma once
// String resource ids and dialog templates of the summary report kind, its pass/fail tests and
// their editors. Texts it shares with other kinds (3433, 3451, 3465, 3514, 3525, 3543, 3550,
// 3557, 3581, 3584, 3591, 3620, 3627, 3644, 6065, 6169, 6195, 6198, 6200, 7214, 7216, 7244,
// 7245, 7251, 8153 to 8155, 8765, 8784, 8785, 8787, 8789, 8790, 10347 to 10349) are defined
// where they first stood.

namespace res {

constexpr unsigned IDS_SUM_NOT_AVAILABLE = 3140;
constexpr unsigned IDS_SUM_WORD_MINIMUM = 3599;
constexpr unsigned IDS_SUM_WORD_MAXIMUM = 3600;
constexpr unsigned IDS_SUM_WORD_ENABLED = 3601;
constexpr unsigned IDS_SUM_WORD_MESSAGE = 3602;
constexpr unsigned IDS_SUM_WORD_EXTERNAL = 3603;
constexpr unsigned IDS_SUM_WORD_TOTAL = 3604;
constexpr unsigned IDS_SUM_WORD_LENGTH = 3605;
constexpr unsigned IDS_SUM_WORD_MEDIAN = 3606;
constexpr unsigned IDS_SUM_WORD_PORE_SIZE = 3607;
constexpr unsigned IDS_SUM_NO_PRESSURE = 5069;

// The page's row labels.
constexpr unsigned IDS_SUM_SINGLE_POINT_AREA_AT = 6040;
constexpr unsigned IDS_SUM_BET_AREA = 6041;
constexpr unsigned IDS_SUM_LANGMUIR_AREA = 6042;
constexpr unsigned IDS_SUM_TPLOT_MICRO_AREA = 6043;
constexpr unsigned IDS_SUM_TPLOT_EXTERNAL_AREA = 6044;
constexpr unsigned IDS_SUM_BJH_ADS_AREA = 6045;
constexpr unsigned IDS_SUM_BJH_DES_AREA = 6046;
constexpr unsigned IDS_SUM_PORE_WINDOW = 6047;
constexpr unsigned IDS_SUM_DH_ADS_AREA = 6048;
constexpr unsigned IDS_SUM_DH_DES_AREA = 6049;
constexpr unsigned IDS_SUM_ADS_TOTAL_VOLUME = 6050;
constexpr unsigned IDS_SUM_DES_TOTAL_VOLUME = 6051;
constexpr unsigned IDS_SUM_TOTAL_VOLUME_AT = 6052;
constexpr unsigned IDS_SUM_TPLOT_MICRO_VOLUME = 6056;
constexpr unsigned IDS_SUM_BJH_ADS_VOLUME = 6057;
constexpr unsigned IDS_SUM_BJH_DES_VOLUME = 6058;
constexpr unsigned IDS_SUM_DH_ADS_VOLUME = 6059;
constexpr unsigned IDS_SUM_DH_DES_VOLUME = 6060;
constexpr unsigned IDS_SUM_ADS_AVERAGE_WIDTH = 6061;
constexpr unsigned IDS_SUM_DES_AVERAGE_WIDTH = 6062;
constexpr unsigned IDS_SUM_FOUR_V_A = 6063;
constexpr unsigned IDS_SUM_TWO_V_A = 6064;
// 6065 is also in the list of shared texts at the top, so rewording it for this page changes the
// other kinds as well. The same holds for 6169, 6195, 6198, 6200, 8765, 8784, 8785, 8787, 8789 and
// 8790 below.
constexpr unsigned IDS_SUM_BASIS_BET = 6065;
constexpr unsigned IDS_SUM_BASIS_LANGMUIR = 6066;
constexpr unsigned IDS_SUM_BASIS_SINGLE_POINT = 6067;
constexpr unsigned IDS_SUM_BJH_ADS_SIZE = 6070;
constexpr unsigned IDS_SUM_BJH_DES_SIZE = 6071;
// Stands after 6071 although its number is 6068, so the order of lines here is not the order of
// numbers. Look through the whole group before taking a number that seems free.
constexpr unsigned IDS_SUM_HK_VOLUME = 6068;
constexpr unsigned IDS_SUM_HK_VOLUME_AT = 6072;
constexpr unsigned IDS_SUM_HK_WIDTH = 6073;
constexpr unsigned IDS_SUM_MICROPORE_AREA = 6074;
constexpr unsigned IDS_SUM_MONOLAYER_CAPACITY = 6075;
constexpr unsigned IDS_SUM_MICROPORE_VOLUME = 6076;
constexpr unsigned IDS_SUM_MP_AREA = 6077;
constexpr unsigned IDS_SUM_DH_ADS_SIZE = 6078;
constexpr unsigned IDS_SUM_DH_DES_SIZE = 6079;
constexpr unsigned IDS_SUM_MP_VOLUME = 6080;
constexpr unsigned IDS_SUM_MP_WINDOW = 6081;
constexpr unsigned IDS_SUM_MP_LENGTH = 6082;

// The settings listing's table titles.
constexpr unsigned IDS_SUM_LIST_AREAS = 6083;
constexpr unsigned IDS_SUM_LIST_VOLUMES = 6084;
constexpr unsigned IDS_SUM_LIST_SIZES = 6085;
constexpr unsigned IDS_SUM_LIST_OTHERS = 6086;
constexpr unsigned IDS_SUM_LIST_ASTAKHOV = 6087;
// 6088 is skipped, and the MP list's title is 6186, further down. A title therefore has to be
// picked by name, not by adding an index to IDS_SUM_LIST_AREAS.
constexpr unsigned IDS_SUM_LIST_RADUSHKEVICH = 6089;
constexpr unsigned IDS_SUM_LIST_HK = 6090;

// Kind texts, 6091 + kind; the settings labels of the flags.
constexpr unsigned IDS_SUM_KIND_FIRST = 6091;
constexpr unsigned IDS_SUM_FREUNDLICH = 6124;
constexpr unsigned IDS_SUM_TEMKIN = 6125;
constexpr unsigned IDS_SUM_ALPHA_S = 6126;
constexpr unsigned IDS_SUM_DFT_PORE_SIZE = 6127;
constexpr unsigned IDS_SUM_DFT_SURFACE_ENERGY = 6128;
constexpr unsigned IDS_SUM_DFT_DUAL_MODEL = 6130;
constexpr unsigned IDS_SUM_POREVOLUME_PRESSURE = 6129;
// The maximum pair comes before the minimum pair here, while the verdicts below run the other way,
// 6165 for below the minimum and 6166 for above the maximum. One index cannot serve both sets.
constexpr unsigned IDS_SUM_MAXIMUM_LIMIT = 6131;
constexpr unsigned IDS_SUM_MAXIMUM_MESSAGE = 6132;
constexpr unsigned IDS_SUM_MINIMUM_LIMIT = 6133;
constexpr unsigned IDS_SUM_MINIMUM_MESSAGE = 6134;

// Pass/fail.
constexpr unsigned IDS_SUM_AT_PRESSURE = 6150;
// The categories run from 6151 to 6157 without a gap, but not in the order of the list titles: MP
// stands before HK here, and there is no counterpart to IDS_SUM_LIST_OTHERS. An offset from one
// set does not carry over to the other.
constexpr unsigned IDS_SUM_CATEGORY_AREA = 6151;
constexpr unsigned IDS_SUM_CATEGORY_VOLUME = 6152;
constexpr unsigned IDS_SUM_CATEGORY_SIZE = 6153;
constexpr unsigned IDS_SUM_CATEGORY_ASTAKHOV = 6154;
constexpr unsigned IDS_SUM_CATEGORY_RADUSHKEVICH = 6155;
constexpr unsigned IDS_SUM_CATEGORY_MP = 6156;
constexpr unsigned IDS_SUM_CATEGORY_HK = 6157;
constexpr unsigned IDS_SUM_NOTHING_SELECTED = 6161;
// Figures asked for that no calculation gave: the table, the reasons of the summary's own
// figures, and the notices of the other kinds' runs, which are no reason.
constexpr unsigned IDS_SUM_NOT_COMPUTED = 6158;
constexpr unsigned IDS_SUM_NO_AMOUNT_AT = 6159;
constexpr unsigned IDS_SUM_NO_WIDTH = 6160;
constexpr unsigned IDS_SUM_NO_BET_WINDOW = 6462;
constexpr unsigned IDS_SUM_NO_ADSORPTION_BRANCH = 6464;
constexpr unsigned IDS_SUM_NO_DESORPTION_BRANCH = 6465;
constexpr unsigned IDS_SUM_NO_RESULT = 6168;
constexpr unsigned IDS_SUM_KIND_OVERLAY_PREFIX = 5416;
constexpr unsigned IDS_SUM_KIND_OVERLAY_NOTICE = 5417;
constexpr unsigned IDS_SUM_KIND_RESULT_NOTICE = 5420;
constexpr unsigned IDS_SUM_KIND_PRIMARY_NOTICE = 5422;
constexpr unsigned IDS_SUM_PARTICLE_SIZE = 6162;
constexpr unsigned IDS_SUM_PASS_FAIL = 6163;
constexpr unsigned IDS_SUM_NO_LIMITS = 6164;
constexpr unsigned IDS_SUM_BELOW_MINIMUM = 6165;
constexpr unsigned IDS_SUM_ABOVE_MAXIMUM = 6166;
constexpr unsigned IDS_SUM_PASSED = 6167;
constexpr unsigned IDS_SUM_DESCRIPTION = 6169;

// The interactive isotherm editor's single-point table.
constexpr unsigned IDS_SUM_SP_AREA = 6171;
constexpr unsigned IDS_SUM_DIM_RADIUS = 6178;
constexpr unsigned IDS_SUM_DIM_DIAMETER = 6179;
constexpr unsigned IDS_SUM_DIM_WIDTH = 6180;
// Adsorption and desorption have separate headings, 6181 and 6185, while the volume, pressure and
// largest pore labels between them exist once and name no branch.
constexpr unsigned IDS_SUM_SP_ADS_HEADING = 6181;
constexpr unsigned IDS_SUM_SP_VOLUME = 6182;
constexpr unsigned IDS_SUM_SP_PRESSURE = 6183;
constexpr unsigned IDS_SUM_SP_LARGEST_PORE = 6184;
constexpr unsigned IDS_SUM_SP_DES_HEADING = 6185;
constexpr unsigned IDS_SUM_LIST_MP = 6186;

// The page's table titles.
constexpr unsigned IDS_SUM_TABLE_AREA = 6188;
constexpr unsigned IDS_SUM_TABLE_VOLUME = 6189;
constexpr unsigned IDS_SUM_TABLE_SIZE = 6190;
constexpr unsigned IDS_SUM_TABLE_FREUNDLICH = 6191;
constexpr unsigned IDS_SUM_TABLE_TEMKIN = 6192;
constexpr unsigned IDS_SUM_TABLE_ALPHA_S = 6193;
constexpr unsigned IDS_SUM_TABLE_HK = 6194;
constexpr unsigned IDS_SUM_TABLE_RADUSHKEVICH = 6195;
// The table titles run from 6188 to 6195 and then jump to 6198, so the Astakhov title is not the
// Radushkevich title plus one.
constexpr unsigned IDS_SUM_TABLE_ASTAKHOV = 6198;
constexpr unsigned IDS_SUM_TABLE_MP = 6199;
constexpr unsigned IDS_SUM_NAME = 6200;

// Member labels.
constexpr unsigned IDS_SUM_CLASS = 3400;
constexpr unsigned IDS_SUM_PASS_FAIL_CLASS = 8783;
constexpr unsigned IDS_SUM_WORD_DESORPTION = 8784;
constexpr unsigned IDS_SUM_WORD_BET_AREA = 8785;
constexpr unsigned IDS_SUM_WORD_BJH = 8786;
constexpr unsigned IDS_SUM_WORD_LANGMUIR = 8787;
constexpr unsigned IDS_SUM_WORD_TPLOT = 8788;
constexpr unsigned IDS_SUM_WORD_ASTAKHOV = 8789;
constexpr unsigned IDS_SUM_WORD_RADUSHKEVICH = 8790;
constexpr unsigned IDS_SUM_WORD_DH = 8791;
constexpr unsigned IDS_SUM_WORD_MP = 8792;
constexpr unsigned IDS_SUM_WORD_HK = 8793;
constexpr unsigned IDS_SUM_WORD_SINGLE_POINT = 8794;
constexpr unsigned IDS_SUM_WORD_MULTIPOINT = 8795;
constexpr unsigned IDS_SUM_WORD_NANOPARTICLE = 8796;
constexpr unsigned IDS_SUM_WORD_MONOLAYER = 8797;
constexpr unsigned IDS_SUM_WORD_MICROPORE = 8798;
constexpr unsigned IDS_SUM_WORD_FREUNDLICH = 8799;
constexpr unsigned IDS_SUM_WORD_TEMKIN = 8800;
constexpr unsigned IDS_SUM_WORD_ALPHA_S = 8801;
constexpr unsigned IDS_SUM_WORD_DUAL_MODEL = 8802;
constexpr unsigned IDS_SUM_WORD_SURFACE_ENERGY = 8803;
// Lies outside the run 8783 to 8803 that holds the other words of this group, so a loop over that
// run would miss it.
constexpr unsigned IDS_SUM_WORD_ADSORPTION = 8765;

// Dialog templates.
constexpr unsigned IDD_SUMMARY_OPTIONS = 5260;
constexpr unsigned IDD_SUMMARY_PASS_FAIL = 5310;

} // namespace res
