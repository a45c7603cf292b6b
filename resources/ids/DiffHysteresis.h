/*
 * Binds the text numbers of one report to compile-time constants in `res`, covering its model
 * sentences, part and graph titles, axes, messages and table rows, so code can refer to a text by
 * name while the number has to match the string table.
 */
#pragma once
// String resource ids of the difference-hysteresis report. Texts other records share (3344,
// 3345, 5488, 5506, 5507, 7409, 7410, 7412, 8876) are named where they stand and reused here.

namespace res {

constexpr unsigned IDS_DH_NAME = 5103;
// Formats of the model sentences: (category, label), (identifier), (smoothing value text).
constexpr unsigned IDS_DH_MODEL_SENTENCE = 7404;
constexpr unsigned IDS_DH_IDENTIFIER_SENTENCE = 7405;
constexpr unsigned IDS_DH_SMOOTHING_SENTENCE = 7406;
constexpr unsigned IDS_DH_AXIS_PORE_WIDTH = 7471;
constexpr unsigned IDS_DH_REPORT_NAME = 8875;
// Lies inside the 8875 to 8897 run but is one of the shared texts, so rewording it also changes
// what other records show.
constexpr unsigned IDS_DH_DESCRIPTION = 8876;
constexpr unsigned IDS_DH_PART_SUMMARY = 8877;
constexpr unsigned IDS_DH_PART_DENSITY = 8878;
constexpr unsigned IDS_DH_PART_DIFFERENCE = 8879;
constexpr unsigned IDS_DH_PART_SCANS = 8880;
constexpr unsigned IDS_DH_GRAPH_SCANS = 8881;
constexpr unsigned IDS_DH_GRAPH_DENSITY = 8882;
constexpr unsigned IDS_DH_ALL_SCANS = 8883;
// The run skips 8884: all scans is 8883 and this is 8885, so an id can't be derived by counting up
// from 8875.
constexpr unsigned IDS_DH_SCAN = 8885;
constexpr unsigned IDS_DH_AXIS_SCAN_UPPER = 8886;
constexpr unsigned IDS_DH_AXIS_WIDTH = 8887;
constexpr unsigned IDS_DH_DENSITY = 8888;
constexpr unsigned IDS_DH_AXIS_VOLUME_PER_WIDTH = 8889;
constexpr unsigned IDS_DH_LAST_SCAN_VOLUME = 8890;
constexpr unsigned IDS_DH_TOTAL_DIFFERENCE = 8891;
constexpr unsigned IDS_DH_SCAN_DIFFERENCE = 8892;
constexpr unsigned IDS_DH_UPPER_WIDTH = 8893;
constexpr unsigned IDS_DH_AXIS_DIFFERENCE = 8894;
constexpr unsigned IDS_DH_NO_SCANS = 8895;
constexpr unsigned IDS_DH_CALC_FAILED = 8896;
// Stands apart from the other graph ids, 8881 and 8882, so the three don't form a range.
constexpr unsigned IDS_DH_GRAPH_DIFFERENCE = 8897;

// Shared texts.
constexpr unsigned IDS_DH_SLIT = 3344;
constexpr unsigned IDS_DH_CYLINDER = 3345;
constexpr unsigned IDS_DH_ISOTHERM = 5488;
constexpr unsigned IDS_DH_ADSORPTION = 5506;
constexpr unsigned IDS_DH_DESORPTION = 5507;
constexpr unsigned IDS_DH_ROW_SMOOTHING = 7409;
constexpr unsigned IDS_DH_ROW_MODEL = 7410;
// 7411 isn't named here, so adding 1 to the model row's 7410 misses this row.
constexpr unsigned IDS_DH_ROW_GEOMETRY = 7412;

} // namespace res
