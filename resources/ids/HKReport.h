/*
 * Names the dialogs and texts of the pore-size report: member labels, graphs, settings listing,
 * tabular report, and the messages of calculation and validation. Some names stand for a single
 * string, others for the first of a run to which the code adds an index, so the strings of a run
 * must stay consecutive and in order. Where a remark in brackets follows an id, its text takes
 * that argument, and string and caller have to change together. Numbers shared with other reports
 * carry a local name here, and rewording them reaches those reports too.
 */
#pragma once
// String resource ids of the Horvath-Kawazoe report kind. Texts it shares with other kinds
// (1860, 3070, 3073, 3433, 3434, 3460, 3461, 3465, 3468, 3514, 3525, 3543, 3544, 3555, 3559,
// 3564, 3566, 3567, 3578, 3581, 3584, 3590, 3592, 3598, 3623-3625, 5063, 5065, 5416, 5417, 5422,
// 5791, 6385, 6421-6426, 8013, 8777, 8804, 10022) are named here too.

namespace res {

// Windows looks up dialog templates and strings separately by type, so a dialog number need not
// differ from the string numbers.
constexpr unsigned IDD_HK_OPTIONS = 5140;
constexpr unsigned IDD_HK_INTERACTIVE = 5454;
constexpr unsigned IDS_HK_REPORT_NAME = 5789;
constexpr unsigned IDS_HK_TITLE = 5791;
constexpr unsigned IDS_HK_ERROR_SUFFIX = 3070;
constexpr unsigned IDS_HK_OPTIONS_SUFFIX = 3073;
constexpr unsigned IDS_HK_VOLUME_UNIT = 1860;
constexpr unsigned IDS_HK_IP_UNIT = 5012;

// Member and enumeration labels.
constexpr unsigned IDS_HK_UNKNOWN = 3433;
constexpr unsigned IDS_HK_SAMPLES = 3434;
constexpr unsigned IDS_HK_ENTERED = 3460;
constexpr unsigned IDS_HK_CALCULATED = 3461;
constexpr unsigned IDS_HK_SOURCE = 3465;
constexpr unsigned IDS_HK_ADSORPTIVE = 3468;
constexpr unsigned IDS_HK_PRESSURE = 3514;
constexpr unsigned IDS_HK_VOLUME = 3525;
constexpr unsigned IDS_HK_RELATIVE = 3543;
constexpr unsigned IDS_HK_ABSOLUTE = 3544;
constexpr unsigned IDS_HK_SMOOTHING = 3555;
constexpr unsigned IDS_HK_PORE_WIDTH = 3557;
constexpr unsigned IDS_HK_PLOTS = 3559;
constexpr unsigned IDS_HK_REPORT_FLAGS = 3564;
constexpr unsigned IDS_HK_RANGE = 3566;
constexpr unsigned IDS_HK_TABULAR = 3567;
constexpr unsigned IDS_HK_SUMMARY = 3578;
constexpr unsigned IDS_HK_PORE = 3581;
constexpr unsigned IDS_HK_CUMULATIVE = 3584;
constexpr unsigned IDS_HK_COLUMNS = 3589;
constexpr unsigned IDS_HK_NONE = 3590;
constexpr unsigned IDS_HK_CORRECTION = 3592;
constexpr unsigned IDS_HK_QUANTITY = 3597;
constexpr unsigned IDS_HK_IMPORTED = 3598;
constexpr unsigned IDS_HK_PORE_MODEL = 3614;
// Slit, cylinder and sphere are consecutive here and stand in the same order as in the pore-model
// subtitles, whose numbers are not consecutive.
constexpr unsigned IDS_HK_SLIT = 3623;
constexpr unsigned IDS_HK_CYLINDER = 3624;
constexpr unsigned IDS_HK_SPHERE = 3625;
constexpr unsigned IDS_HK_DIFFERENTIAL = 8777;
constexpr unsigned IDS_HK_QUANTITY_ADSORBED = 8804;
constexpr unsigned IDS_HK_INTERACTION = 8810;
constexpr unsigned IDS_HK_LOADING = 8811;

// Graphs.
constexpr unsigned IDS_HK_SERIES_COLUMN = 5788;  // (series number)
constexpr unsigned IDS_HK_PLOT_CUMULATIVE = 5920;
constexpr unsigned IDS_HK_PLOT_DIFFERENTIAL = 5921;
// Takes no length unit, unlike the differential axis: a cumulative volume stays the same when
// widths change from nm to angstrom, while a volume per width of 0.5 per nm becomes 0.05 per
// angstrom.
constexpr unsigned IDS_HK_AXIS_CUMULATIVE = 5922;
constexpr unsigned IDS_HK_AXIS_DIFFERENTIAL = 5923;  // (length unit)
constexpr unsigned IDS_HK_AXIS_WIDTH = 5924;         // (length unit)
constexpr unsigned IDS_HK_AXIS_SMOOTHED = 5925;      // (length unit)
constexpr unsigned IDS_HK_COLUMN_SMOOTHED = 5926;    // (length unit)
// Directly follows the column values 5860 to 5866, so an index of 7 into that run would give this
// text.
constexpr unsigned IDS_HK_OVERLAY_SMOOTHED = 5867;

// Settings listing.
constexpr unsigned IDS_HK_SET_TABULAR = 5796;
constexpr unsigned IDS_HK_SET_CUMULATIVE = 5797;
constexpr unsigned IDS_HK_SET_DIFFERENTIAL = 5798;  // (length unit) in the interactive graph
constexpr unsigned IDS_HK_SET_LOWER = 5800;
constexpr unsigned IDS_HK_SET_UPPER = 5801;
// Seven choices, as many as the column values 5860 to 5866, but the column labels 6421 to 6426 are
// only six. An index valid for the choices can run past the labels: 6421 + 6 is 6427.
constexpr unsigned IDS_HK_CHOICE_FIRST = 5810;   // 5810-5816 column choices
// The models start at the fifth entry: 5820 + 4 = 5824. An entry inserted before them would shift
// all three.
constexpr unsigned IDS_HK_OVERLAY_FIRST = 5820;  // 5820-5827 overlays; 5824-5826 the models
constexpr unsigned IDS_HK_SET_ADSORBENT = 5833;
constexpr unsigned IDS_HK_SET_ADSORBATE = 5834;
constexpr unsigned IDS_HK_SET_DIAMETER = 5835;
constexpr unsigned IDS_HK_SET_ZERO_ENERGY = 5840;
constexpr unsigned IDS_HK_SET_ENTERED_IP = 5841;
constexpr unsigned IDS_HK_SET_DENSITY = 5842;
constexpr unsigned IDS_HK_DENSITY_UNIT = 5843;
constexpr unsigned IDS_HK_SET_POLARIZABILITY = 5844;
constexpr unsigned IDS_HK_SET_SUSCEPTIBILITY = 5845;
constexpr unsigned IDS_HK_SET_SMOOTHED = 5846;
constexpr unsigned IDS_HK_SET_LOADING = 5847;
constexpr unsigned IDS_HK_SET_MODEL = 5848;
constexpr unsigned IDS_HK_COLUMN_VALUE_FIRST = 5860;  // 5860-5866
constexpr unsigned IDS_HK_COLUMN_LABEL_FIRST = 6421;  // 6421-6426
constexpr unsigned IDS_HK_SET_OVERLAY = 6385;

// Tabular report.
constexpr unsigned IDS_HK_TABULAR_TITLE = 5870;
constexpr unsigned IDS_HK_ROW_MAX_VOLUME = 5871;
constexpr unsigned IDS_HK_ROW_MAX_PRESSURE = 5872;
constexpr unsigned IDS_HK_ROW_MEDIAN = 5873;
constexpr unsigned IDS_HK_ROW_RANGE = 5875;
constexpr unsigned IDS_HK_ROW_ADSORBATE_DIAMETER = 5876;
constexpr unsigned IDS_HK_ROW_ADSORBATE_ZERO = 5880;
constexpr unsigned IDS_HK_ROW_ADSORBENT_DIAMETER = 5882;
constexpr unsigned IDS_HK_ROW_ADSORBENT_ZERO = 5884;
constexpr unsigned IDS_HK_SUBTITLE_SLIT = 5886;
constexpr unsigned IDS_HK_SUBTITLE_CYLINDER = 5887;
// Jumps from 5887 to 5890, so 5886 plus a model index of 2 would miss the sphere.
constexpr unsigned IDS_HK_SUBTITLE_SPHERE = 5890;
constexpr unsigned IDS_HK_SUBTITLE_CORRECTED = 5891;
constexpr unsigned IDS_HK_ROW_ADSORBATE_DENSITY = 5892;
// In the Horvath-Kawazoe method the interaction parameter sums density times dispersion constant
// over adsorbent and adsorbate. A density of 1e15 molecules/cm² with a constant of 1e-57 erg·cm⁶
// contributes 1e-42 erg·cm⁴.
constexpr unsigned IDS_HK_ROW_ADSORBATE_DISPERSION = 5893;
constexpr unsigned IDS_HK_ROW_ADSORBENT_DENSITY = 5894;
constexpr unsigned IDS_HK_ROW_ADSORBENT_DISPERSION = 5895;
constexpr unsigned IDS_HK_ROW_CAPACITY = 5896;
// The dispersion constants' unit: with the surface densities (molecules/cm²) they make the
// interaction parameter's erg·cm⁴ (5012).
constexpr unsigned IDS_HK_DISPERSION_UNIT = 5897;
// An entered interaction parameter stands in for that sum, so it has to be given in the sum's
// unit, erg·cm⁴.
constexpr unsigned IDS_HK_ROW_ENTERED_IP = 5900;
constexpr unsigned IDS_HK_ROW_DENSITY_FACTOR = 5901;
constexpr unsigned IDS_HK_COLUMN_RELATIVE = 5903;  // (unit)
constexpr unsigned IDS_HK_COLUMN_ABSOLUTE = 5904;  // (unit)
constexpr unsigned IDS_HK_COLUMN_QUANTITY = 5905;  // (unit)
constexpr unsigned IDS_HK_COLUMN_WIDTH = 5906;     // (unit)
// The one column heading of this group without a unit argument; the differential heading after it
// takes the length unit.
constexpr unsigned IDS_HK_COLUMN_CUMULATIVE = 5910;
constexpr unsigned IDS_HK_COLUMN_DIFFERENTIAL = 5911;  // (length unit)

// Messages of the calculation.
constexpr unsigned IDS_HK_OVERLAY_PREFIX = 5416;
constexpr unsigned IDS_HK_OVERLAY_NOTICE = 5417;
constexpr unsigned IDS_HK_PRIMARY_NOTICE = 5422;
constexpr unsigned IDS_HK_NO_RESULT = 5930;
constexpr unsigned IDS_HK_FIT_TOO_FEW = 5932;
constexpr unsigned IDS_HK_FIT_POOR = 5933;
constexpr unsigned IDS_HK_COVERAGE = 5934;
constexpr unsigned IDS_HK_NOT_CORRECTED = 5935;
constexpr unsigned IDS_HK_CORRECTED_TO_LIMIT = 5936;
constexpr unsigned IDS_HK_NOT_MONOTONIC = 5937;  // (relative-pressure unit)
// The method relates RT ln(P/Po) to the pore width, so finding a pressure divides by RT, which is
// impossible at 0 K.
constexpr unsigned IDS_HK_ZERO_TEMPERATURE = 5938;
constexpr unsigned IDS_HK_PRESSURES_FALL = 5939;
constexpr unsigned IDS_HK_NO_AMOUNT = 5940;
// Flat and falling amounts have separate texts, as in the Freundlich and Temkin reports, but with
// numbers of their own.
constexpr unsigned IDS_HK_AMOUNTS_FLAT = 5941;
constexpr unsigned IDS_HK_AMOUNTS_FALL = 5942;
// This message and the next two take the temperature already joined with its unit, as one
// argument; the messages before and after them take none.
constexpr unsigned IDS_HK_NO_POINT_IN_REACH = 5943;  // (temperature with unit)
constexpr unsigned IDS_HK_SEARCH_UNENDED = 5944;     // (temperature with unit)
constexpr unsigned IDS_HK_NOT_FINITE = 5945;         // (temperature with unit)
constexpr unsigned IDS_HK_NO_NUMBER = 5946;

// Validation and the interactive results.
constexpr unsigned IDS_HK_CHECK_LABEL = 8013;
// The finding and its remark are two strings on consecutive numbers; the text for a passed check,
// 10022, is shared with the Freundlich and Temkin reports.
constexpr unsigned IDS_HK_CHECK_HIGH = 8042;
constexpr unsigned IDS_HK_CHECK_HIGH_REMARK = 8043;
constexpr unsigned IDS_HK_CHECK_PASSED = 10022;
constexpr unsigned IDS_HK_NO_RESULTS_LABEL = 5063;
constexpr unsigned IDS_HK_NO_RESULTS = 5065;

} // namespace res
