#pragma once
// The micropore kinds' editors: templates and texts beyond those of the kinds themselves.

namespace res {

constexpr unsigned IDD_HK_ADS_OPTIONS = 5141;
constexpr unsigned IDD_HK_PLOT_OPTIONS = 5151;  // also the MP plot options
constexpr unsigned IDD_DUB_PORE_PLOT = 5150;
constexpr unsigned IDD_DUB_ISO_PLOT = 5170;
constexpr unsigned IDD_DUB_ADS_PARAMS = 5171;

constexpr unsigned IDS_HK_PLOT_TITLE_CUMULATIVE = 5830;
constexpr unsigned IDS_HK_PLOT_TITLE_DIFFERENTIAL = 5831;
constexpr unsigned IDS_DUB_KIND_FIRST = 5630;  // 5630-5632, a "%" takes the pore-dimension unit
constexpr unsigned IDS_DUB_PORE_PLOT_TITLE = 5645;
// The transformed-pressure unit in the lower-case and upper-case pressure symbols.
constexpr unsigned IDS_DUB_PRESSURE_AXIS_LOWER = 5647;
constexpr unsigned IDS_DUB_PRESSURE_AXIS_UPPER = 5650;
constexpr unsigned IDS_MP_PART_TABULAR = 5960;
constexpr unsigned IDS_MP_PART_CUM_VOLUME = 5961;
constexpr unsigned IDS_MP_PART_DIFF_VOLUME = 5962;  // (pore-dimension unit)
constexpr unsigned IDS_MP_PART_CUM_AREA = 5963;
constexpr unsigned IDS_MP_PART_DIFF_AREA = 5964;  // (pore-dimension unit)
constexpr unsigned IDS_MP_PLOT_TITLE_FIRST = 5990;  // 5990-5993, (area and length units)

} // namespace res
