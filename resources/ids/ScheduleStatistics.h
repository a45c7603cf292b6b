#pragma once
// String and dialog ids of the schedule statistics items. Also used: 10279 (minutes), 10348 and 10349
// (yes, no), defined with the foundation's and the conditions report's texts.

namespace res {

constexpr unsigned IDS_STAT_DESC_DECIMALS = 1483;   // settings: lead of the decimals text
constexpr unsigned IDS_STAT_DESC_LABEL = 1484;      // settings: lead of the row label
constexpr unsigned IDS_STAT_DESC_LIMITS = 1485;     // settings: primary limits (description)
constexpr unsigned IDS_STAT_DESC_LIMITS2 = 1486;    // settings: secondary limits (description)
constexpr unsigned IDS_STAT_OUT_OF_LIMITS = 1487;   // default text of a primary limit exceeded
constexpr unsigned IDS_STAT_IN_LIMITS = 1488;       // a value inside its limits
constexpr unsigned IDS_STAT_LIMITS_BOTH = 1489;     // primary pair (low, high, unit)
constexpr unsigned IDS_STAT_LIMITS_HIGH = 1490;     // primary high limit (high, unit)
constexpr unsigned IDS_STAT_LIMITS_LOW = 1491;      // primary low limit (low, unit)
constexpr unsigned IDS_STAT_LIMITS2_BOTH = 1492;    // secondary pair (low, high, unit)
constexpr unsigned IDS_STAT_LIMITS2_LOW = 1493;     // secondary low limit (low, unit)
constexpr unsigned IDS_STAT_LIMITS2_HIGH = 1494;    // secondary high limit (high, unit)
constexpr unsigned IDS_STAT_VALUE_STATUS = 1495;    // a checked value (status, value, unit)
constexpr unsigned IDS_STAT_DESCR_BOTH = 1540;      // settings: a limit pair (low, high, unit)
constexpr unsigned IDS_STAT_DESCR_LOW = 1541;       // settings: a low limit (low, unit)
constexpr unsigned IDS_STAT_DESCR_HIGH = 1542;      // settings: a high limit (high, unit)
constexpr unsigned IDS_STAT1D_SETTINGS_TITLE = 2109;  // settings table of a 1-D item
constexpr unsigned IDS_STAT_PARAMETER = 2110;       // settings: the parameter
constexpr unsigned IDS_STAT1D_MEAN = 2111;          // 2111 to 2116: default labels of statistics 0 to 5
constexpr unsigned IDS_STAT1D_WINDOW_RANGE = 2117;  // default label of statistic 6 (window minutes)
constexpr unsigned IDS_STAT_X = 2118;               // the X quantity (editor)
constexpr unsigned IDS_STAT_Y = 2119;               // the Y quantity (editor)
constexpr unsigned IDS_STAT2D_SETTINGS_TITLE = 2120;  // settings table of a 2-D item
constexpr unsigned IDS_STAT2D_X = 2121;             // settings: the X quantity
constexpr unsigned IDS_STAT2D_Y = 2122;             // settings: the Y parameter
constexpr unsigned IDS_STAT2D_SLOPE = 2123;         // 2123 to 2137: default labels of statistics 0 to 14
constexpr unsigned IDS_STAT_EDITOR_TITLE = 2138;    // title of the statistics item editors
constexpr unsigned IDS_STAT_LIMITS_TITLE = 2139;    // title of the limits dialog
constexpr unsigned IDS_STAT2D_BAND_UNAVAILABLE = 2140;  // band statistic without two points (Y10, Y90)
constexpr unsigned IDS_STAT1D_NAME = 2153;          // name of a new 1-D item
constexpr unsigned IDS_STAT2D_NAME = 2154;          // name of a new 2-D item
constexpr unsigned IDS_STAT_TIME = 2156;            // X is the record time
constexpr unsigned IDS_STAT_ELAPSED_TIME = 2157;    // X is the time since the first record
constexpr unsigned IDS_STAT_NO_PARAMETER = 2211;    // the parameter is not recorded in the data set
constexpr unsigned IDS_STAT2D_AGAINST = 2215;       // "<Y name> against"
constexpr unsigned IDS_STAT2D_TIME_RANGE = 2216;    // X range of record times (min, max)
constexpr unsigned IDS_STAT2D_ELAPSED_RANGE = 2217; // X range of elapsed times (min, max)
constexpr unsigned IDS_STAT2D_X_FROM = 2218;        // X range of a parameter: lower bound
constexpr unsigned IDS_STAT2D_X_TO = 2219;          // X range of a parameter: upper bound and unit
constexpr unsigned IDS_STAT2D_TOO_FEW_POINTS = 2220;  // fewer than two fitted points
constexpr unsigned IDS_STAT_BAD_VARIABLE_NAME = 2668;  // a summary variable name that is no identifier
constexpr unsigned IDS_SUB_FORMULA_FAILS = 2670;     // the editor's formula check failed (message lead)
constexpr unsigned IDS_SUB_PASSED = 2671;           // a result within its limits
constexpr unsigned IDS_SUB_FAILED = 2672;           // default text of a violated fail limit
constexpr unsigned IDS_SUB_VALUE = 2674;            // a variable's value row
constexpr unsigned IDS_SUB_RESULT = 2675;           // the result in the result row
constexpr unsigned IDS_SUB_NO_LABEL = 2676;         // the editor: a label is needed
constexpr unsigned IDS_SUB_NO_TITLE = 2678;         // the editor: a title is needed
constexpr unsigned IDS_SUB_FORMULA = 2684;          // the formula row
constexpr unsigned IDS_SUB_NOT_COMPUTABLE = 2685;   // a result without a value (band marker)
constexpr unsigned IDS_SUB_ZERO_FAILS = 2686;       // the formula fails with every variable 0
constexpr unsigned IDS_SUB_TITLE = 2688;            // settings: title
constexpr unsigned IDS_SUB_UNITS = 2689;            // settings: units
constexpr unsigned IDS_SUB_DECIMALS = 2690;         // settings: decimals
constexpr unsigned IDS_SUB_FORMULA_ERROR = 2691;    // settings: the parser's messages
constexpr unsigned IDS_SUB_CANNOT_COMPUTE = 2692;   // settings: the formula cannot be computed
constexpr unsigned IDS_SUB_DATA_SET = 2693;         // settings: a variable's data set
constexpr unsigned IDS_SUB_LABEL = 2694;            // settings: a variable's label
constexpr unsigned IDS_SUB_VARIABLE = 2695;         // settings: a variable's name
constexpr unsigned IDS_SUB_X_RANGE = 2696;          // settings: a variable's X range
constexpr unsigned IDS_SUB_STATISTIC = 2697;        // settings: a variable's statistic
constexpr unsigned IDS_SUB_RANGE = 2698;            // settings: X range (min, max)
constexpr unsigned IDS_STAT_SECONDARY_EXCEEDED = 2673;  // default text of a secondary limit exceeded
constexpr unsigned IDS_STAT_WINDOW_RANGE_CHOICE = 2700;  // statistic list entry of the window range
constexpr unsigned IDD_STAT1D_EDITOR = 1134;
constexpr unsigned IDD_STAT2D_EDITOR = 1135;
constexpr unsigned IDD_STAT_LIMITS = 1226;
constexpr unsigned IDD_SUMMARY_VARIABLE = 1301;
constexpr unsigned IDS_STAT_MINUTES = 10279;        // unit of the duration
constexpr unsigned IDS_STAT_YES = 10348;
constexpr unsigned IDS_STAT_NO = 10349;

} // namespace res
