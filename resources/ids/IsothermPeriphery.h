#pragma once
// Ids of the isotherm kind's options pages and of the manufacturer isotherm, sample-log and
// validation report kinds. Texts other kinds own (3400 to 3422, 3433, 3434, 3465, 3525, 3564,
// 3567, 3637, 5071, 5416, 5417, 5420, 5500, 5502, 6481, 7991, 8054, 8147, 10022, 10348,
// 10349) are named where they stand and reused here.

namespace res {

// Templates.
constexpr unsigned IDD_ISO_PLOT_OPTIONS = 5160;
constexpr unsigned IDD_MANU_ISO_OPTIONS = 5172;
constexpr unsigned IDD_VALIDATION_OPTIONS = 5356;

// Plot-options titles: linear, log, absolute linear, absolute log, composition.
constexpr unsigned IDS_ISO_PLOT_OPTIONS_FIRST = 5080;

// Manufacturer isotherm report.
constexpr unsigned IDS_MANU_CLASS = 3411;
constexpr unsigned IDS_MANU_GRAPH = 3465;
constexpr unsigned IDS_MANU_SHOW_GRAPHS = 3564;
constexpr unsigned IDS_MANU_OVERLAY = 3637;
constexpr unsigned IDS_MANU_SAMPLE = 3434;
constexpr unsigned IDS_MANU_QUANTITY = 3525;
constexpr unsigned IDS_MANU_REFERENCE = 3643;
constexpr unsigned IDS_MANU_OVERLAYS_HEADING = 5415;
constexpr unsigned IDS_MANU_DESCRIPTION = 6481;
constexpr unsigned IDS_MANU_AXIS_QUANTITY = 5502;
constexpr unsigned IDS_MANU_TITLE_GRAPH0 = 6482;
constexpr unsigned IDS_MANU_TITLE_GRAPH2 = 6483;
constexpr unsigned IDS_MANU_TITLE_GRAPH3 = 6484;
constexpr unsigned IDS_MANU_TITLE_GRAPH1 = 6485;
constexpr unsigned IDS_MANU_ADSORPTION = 6491;
constexpr unsigned IDS_MANU_DESORPTION = 6492;
constexpr unsigned IDS_MANU_BOX = 6493;
constexpr unsigned IDS_MANU_ERRORS = 6494;
constexpr unsigned IDS_MANU_NAME = 6495;
constexpr unsigned IDS_MANU_CAPTION_GRAPH1 = 6496;
constexpr unsigned IDS_MANU_BAND_INNER = 6497;
constexpr unsigned IDS_MANU_BAND_MIDDLE = 6498;
constexpr unsigned IDS_MANU_BAND_OUTER = 6499;
constexpr unsigned IDS_MANU_LOWER_LIMIT = 6450;
constexpr unsigned IDS_MANU_UPPER_LIMIT = 6451;

// Sample log report.
constexpr unsigned IDS_SMPLOG_CLASS = 3412;

// Validation report.
constexpr unsigned IDS_VALIDATION_CLASS = 3422;
constexpr unsigned IDS_VALIDATION_NAME = 7989;
constexpr unsigned IDS_VALIDATION_DESCRIPTION = 7991;
constexpr unsigned IDS_VALIDATION_RESULTS = 1893;
constexpr unsigned IDS_VALIDATION_PROBLEMS = 3110;
constexpr unsigned IDS_VALIDATION_PASSED = 10022;
constexpr unsigned IDS_VALIDATION_NONE_SELECTED = 8055;

} // namespace res
