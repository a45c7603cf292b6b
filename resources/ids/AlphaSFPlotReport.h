/*
 * Gives names to the dialog and string numbers of two adsorption report kinds, so that report code
 * can pick a text at compile time without repeating its number. Each value has to match an entry
 * in the resource data, and the compiler cannot check that. Several numbers also stand under other
 * names in the sibling headers, for example 5416 and 5417 in the BET and BJH ones, so rewording
 * such a text changes every report that loads it.
 */
#pragma once
// String resource ids of the alpha-s and f-plot report kinds. Texts they share with other kinds
// (3070 to 3072, 3416, 3417, 3514, 3549, 3550, 3563, 3566 to 3569, 3580, 3627, 5062, 5063,
// 5065, 5416, 5417, 5420 to 5422, 5561, 10348, 10349) are named here too.

namespace res {

constexpr unsigned IDD_ALPHAS_OPTIONS = 5276;
constexpr unsigned IDD_FPLOT_OPTIONS = 5277;
// Dialog and string numbers are counted apart: 5463 is also the string IDS_BJH_HEAD_DA_DD, and the
// two do not collide.
constexpr unsigned IDD_ALPHAS_INTERACTIVE = 5463;

// Class labels, titles and part titles.
constexpr unsigned IDS_ALPHAS_CLASS = 3416;
constexpr unsigned IDS_FPLOT_CLASS = 3417;
constexpr unsigned IDS_ALPHAS_TITLE = 7286;
constexpr unsigned IDS_FPLOT_TITLE = 7322;
// Same number as IDS_ALPHAS_AXIS_X, so both names load one string and cannot be reworded
// separately, nor can both be case labels of one switch.
constexpr unsigned IDS_ALPHAS_PART_PREFIX = 7291;
constexpr unsigned IDS_FPLOT_PART_PREFIX = 7321;
constexpr unsigned IDS_AF_PART_ERRORS = 3070;
constexpr unsigned IDS_AF_PART_TABLE = 3071;
constexpr unsigned IDS_AF_PART_GRAPH = 3072;

// Member labels.
constexpr unsigned IDS_AF_REFERENCE_CURVE = 8768;
constexpr unsigned IDS_AF_RANGE = 3566;
constexpr unsigned IDS_AF_MINIMUM = 3549;
constexpr unsigned IDS_AF_MAXIMUM = 3550;
constexpr unsigned IDS_AF_PRESSURE = 3514;
constexpr unsigned IDS_AF_TABLE_PART = 3567;
constexpr unsigned IDS_AF_PLOT_PART = 3568;
constexpr unsigned IDS_AF_PLOT_OPTIONS = 3569;
constexpr unsigned IDS_AF_REFERENCE_FILE = 3563;
constexpr unsigned IDS_AF_REFERENCE_NAME = 3464;
constexpr unsigned IDS_AF_AREA = 3627;
constexpr unsigned IDS_AF_REFERENCE = 3570;
constexpr unsigned IDS_AF_ISOTHERM = 3580;

// Notices and messages of the runs.
constexpr unsigned IDS_AF_OVERLAY_PREFIX = 5416;
constexpr unsigned IDS_AF_OVERLAY_NOTICE = 5417;
constexpr unsigned IDS_AF_RESULT_NOTICE = 5420;
constexpr unsigned IDS_AF_FAILED_PREFIX = 5421;
constexpr unsigned IDS_AF_PRIMARY_NOTICE = 5422;
constexpr unsigned IDS_ALPHAS_TOO_FEW_IN_RANGE = 7306;
constexpr unsigned IDS_ALPHAS_NO_REFERENCE_CURVE = 7308;
constexpr unsigned IDS_ALPHAS_AMOUNTS_FALL = 7309;
constexpr unsigned IDS_ALPHAS_NO_AMOUNT = 7301;
constexpr unsigned IDS_ALPHAS_ONE_PRESSURE = 7314;
constexpr unsigned IDS_FPLOT_OUTSIDE_REFERENCE = 7344;
constexpr unsigned IDS_FPLOT_NO_REFERENCE_POINTS = 7345;
constexpr unsigned IDS_FPLOT_NO_REFERENCE_FILE = 7346;
constexpr unsigned IDS_FPLOT_NO_POINTS = 7347;

// Settings rows.
constexpr unsigned IDS_ALPHAS_ROW_REFERENCE = 7310;
constexpr unsigned IDS_ALPHAS_ROW_RANGE = 7311;
constexpr unsigned IDS_ALPHAS_ROW_AREA = 7316;
constexpr unsigned IDS_AF_ROW_OVERLAYS = 6380;
constexpr unsigned IDS_AF_ROW_AUTO_X = 6376;
constexpr unsigned IDS_AF_ROW_AUTO_Y = 6377;
constexpr unsigned IDS_AF_ROW_RANGE_X = 6381;
constexpr unsigned IDS_AF_ROW_RANGE_Y = 6382;

// Alpha-s tables and plot.
constexpr unsigned IDS_ALPHAS_RESULTS = 7287;
constexpr unsigned IDS_ALPHAS_PLOT = 7290;
constexpr unsigned IDS_ALPHAS_AXIS_X = 7291;
constexpr unsigned IDS_ALPHAS_AXIS_Y = 7292;
constexpr unsigned IDS_ALPHAS_COL_PRESSURE = 7293;
constexpr unsigned IDS_ALPHAS_COL_QUANTITY = 7302;
constexpr unsigned IDS_ALPHAS_COL_ALPHAS = 7303;
constexpr unsigned IDS_ALPHAS_COL_FITTED = 7318;
// The row labels are not one run, so they cannot be reached by counting up from here: 7304 + 2 is
// the message IDS_ALPHAS_TOO_FEW_IN_RANGE, while the correlation is 7307.
constexpr unsigned IDS_ALPHAS_ROW_SLOPE = 7304;
constexpr unsigned IDS_ALPHAS_ROW_INTERCEPT = 7305;
constexpr unsigned IDS_ALPHAS_ROW_CORRELATION = 7307;
constexpr unsigned IDS_ALPHAS_ROW_SURFACE_AREA = 8153;
constexpr unsigned IDS_ALPHAS_ROW_PORE_VOLUME = 8154;
constexpr unsigned IDS_ALPHAS_NO_AREA = 8155;
constexpr unsigned IDS_ALPHAS_ROW_DENSITY = 5561;
constexpr unsigned IDS_ALPHAS_NO_RESULTS_LABEL = 5063;
constexpr unsigned IDS_ALPHAS_NO_RESULTS = 5065;
constexpr unsigned IDS_ALPHAS_OUTSIDE_POINTS = 5062;

// f-plot table and graph.
constexpr unsigned IDS_FPLOT_TABLE = 7323;
constexpr unsigned IDS_FPLOT_GRAPH = 7324;
constexpr unsigned IDS_FPLOT_AXIS_X = 7325;
constexpr unsigned IDS_FPLOT_AXIS_Y = 7326;
constexpr unsigned IDS_FPLOT_COL_PRESSURE = 7330;
constexpr unsigned IDS_FPLOT_COL_QUANTITY = 7331;
constexpr unsigned IDS_FPLOT_COL_REFERENCE = 7340;
// In the usual f-plot, f is the sample's amount over the reference's at the same relative
// pressure: 5 against 10 gives 0.5. A pressure the reference does not cover therefore has no f.
constexpr unsigned IDS_FPLOT_COL_F = 7341;
constexpr unsigned IDS_FPLOT_ROW_REFERENCE = 7348;
constexpr unsigned IDS_FPLOT_CURVE = 7349;

} // namespace res
