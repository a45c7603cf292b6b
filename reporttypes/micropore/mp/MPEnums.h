#pragma once
// The MP-method kind's enumerations (report parts, plots, plot quantities and overlays, table
// columns) and the labels the listings and member tables show for them; 3433 for a value
// outside an enumeration.

#include "foundation/CStr.h"

#include <cstdint>

enum MPReportEnum : std::uint16_t {
    MP_PART_TABULAR = 0,
    MP_PART_PLOT1 = 1,
    MP_PART_PLOT2 = 2,
    MP_PART_PLOT3 = 3,
    MP_PART_PLOT4 = 4,
    MP_PART_SUMMARY = 5,  // not a part: the results are wanted in the summary report
};

enum MPPlotEnum : std::int32_t {
    MP_PLOT1 = 0,
    MP_PLOT2 = 1,
    MP_PLOT3 = 2,
    MP_PLOT4 = 3,
};

// What a plot shows (Quantity: 2 to 6) and what it overlays (Overlay: any).
enum MPOverlayEnum : std::int32_t {
    MP_OVL_NONE = 0,
    MP_OVL_SAMPLES = 1,
    MP_OVL_CUMULATIVE_VOLUME = 2,
    MP_OVL_VOLUME_DISTRIBUTION = 3,
    MP_OVL_CUMULATIVE_AREA = 4,
    MP_OVL_AREA_DISTRIBUTION = 5,
    MP_OVL_IMPORTED = 6,  // as a quantity: drawn as cumulative pore volume
};

enum MPColumnEnum : std::uint16_t {
    MP_COL_NONE = 0,
    MP_COL_INCREMENTAL_VOLUME = 1,
    MP_COL_CUMULATIVE_VOLUME = 2,
    MP_COL_VOLUME_DISTRIBUTION = 3,
    MP_COL_INCREMENTAL_AREA = 4,
    MP_COL_CUMULATIVE_AREA = 5,
    MP_COL_AREA_DISTRIBUTION = 6,
    MP_COL_UNUSED = 7,
    MP_COL_RADIUS_RANGE = 8,
    MP_COL_AVERAGE_RADIUS = 9,
};

CStr MPReportEnumLabel(int value);
CStr MPPlotEnumLabel(int value);
CStr MPOverlayEnumLabel(int value);
CStr MPColumnEnumLabel(int value);
