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
