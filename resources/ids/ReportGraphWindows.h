#pragma once
// Resource ids of the report graph windows.

namespace res {

// The graph's context menu (sub-menu 0) and its commands.
constexpr unsigned IDR_REPORT_GRAPH_MENU = 202;
constexpr unsigned ID_GRAPH_LEGEND = 34018;
constexpr unsigned ID_GRAPH_AUTOSCALE = 34019;
constexpr unsigned ID_GRAPH_RESTORE_SCALE = 34020;
constexpr unsigned ID_GRAPH_COPY_PICTURE = 34023;
constexpr unsigned ID_GRAPH_COPY_TEXT = 34024;
constexpr unsigned ID_GRAPH_SHOW_CURVE = 34100;   // + n: the n-th hidden curve
constexpr unsigned ID_GRAPH_HIDE_CURVE = 34200;   // + k: the k-th shown curve
constexpr unsigned ID_GRAPH_CURVE_STYLE = 34300;  // + k
constexpr unsigned ID_GRAPH_AXES = 34400;         // to 34499
constexpr unsigned ID_GRAPH_AXES_LAST = 34499;
// Positions of the curve sub-menus after the plug-ins' items.
constexpr int GRAPH_MENU_CURVES = 4;
constexpr int GRAPH_MENU_CURVE_STYLES = 5;
// Posted to the owner window when a rubber band starts in a strip.
constexpr unsigned WM_GRAPH_STRIP_BAND = 2524;

} // namespace res

namespace res {

// The axis dialog: a row n (0 bottom x, 1 left y, 2 right y) of controls at these bases + n
// (the scale radio buttons at 1600 + 2n and 1601 + 2n).
constexpr unsigned IDD_GRAPH_AXES = 1052;
constexpr int IDC_AXIS_SCALE_LINEAR = 1600;
constexpr int IDC_AXIS_GRID = 1620;
constexpr int IDC_AXIS_REVERSED = 1630;
constexpr int IDC_AXIS_AUTO_MAX = 1640;
constexpr int IDC_AXIS_MAX = 1650;
constexpr int IDC_AXIS_AUTO_MIN = 1660;
constexpr int IDC_AXIS_MIN = 1670;
constexpr int IDC_AXIS_TITLE = 1680;
constexpr unsigned IDS_GRAPH_ENTER_NUMBER = 3782;

} // namespace res

namespace res {

// The curve style dialog; each list's strings are its values in order.
constexpr unsigned IDD_GRAPH_CURVE_STYLE = 1051;
constexpr int IDC_CURVE_MODE = 1510;
constexpr int IDC_CURVE_MARKER = 1511;
constexpr int IDC_CURVE_SMOOTH = 1512;
constexpr int IDC_CURVE_LINE_COLOR = 1515;
constexpr int IDC_CURVE_FILL_COLOR = 1519;
constexpr int IDC_CURVE_PEN = 1522;
constexpr int IDC_CURVE_MARKER_LABEL = 1540;
constexpr int IDC_CURVE_PEN_LABEL = 1541;
constexpr int IDC_CURVE_SMOOTH_LABEL = 1543;
constexpr unsigned IDS_CURVE_MODE_FIRST = 2860;    // 4: bars, lines, markers, both
constexpr unsigned IDS_CURVE_SMOOTH_FIRST = 2864;  // 2
constexpr unsigned IDS_CURVE_PEN_FIRST = 2876;     // 5
constexpr unsigned IDS_CURVE_MARKER_FIRST = 3770;  // 12

} // namespace res
