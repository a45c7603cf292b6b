/*
 * Turns the numeric codes of report parts, plots, overlays and table columns into display texts
 * built from string resources. The public functions each switch on a plain int, so stored values
 * of different widths can be passed in. Parts and overlays that stand for a plot are reduced to a
 * plot number from 0 to 3 and share one label function, which keeps their wording identical.
 * Column labels reuse the same four phrases. A code without a case yields the "unknown" text
 * instead of failing.
 */
#include "reporttypes/micropore/mp/MPEnums.h"

#include "resources/ids/MPReport.h"

namespace {

CStr MPJoined(unsigned id, unsigned inner) { return CStr(id) + u" (" + CStr(inner) + u")"; }

// Puts both qualifiers into one pair of parentheses, separated by a comma: "a (b, c)".
CStr MPJoined(unsigned id, unsigned inner, unsigned second) {
    return CStr(id) + u" (" + CStr(inner) + u", " + CStr(second) + u")";
}

CStr MPCumulativeVolume() { return MPJoined(res::IDS_MP_VOLUME, res::IDS_MP_PORE, res::IDS_MP_CUMULATIVE); }
CStr MPVolumeDistribution() { return MPJoined(res::IDS_MP_DV, res::IDS_MP_PORE); }
CStr MPCumulativeArea() { return MPJoined(res::IDS_MP_AREA, res::IDS_MP_PORE, res::IDS_MP_CUMULATIVE); }
CStr MPAreaDistribution() { return MPJoined(res::IDS_MP_DA, res::IDS_MP_PORE); }

// The four plots' labels, plot 0 to 3.
CStr MPPlotLabel(int plot) {
    switch (plot) {
    case 0: return MPCumulativeVolume();
    case 1: return MPVolumeDistribution();
    case 2: return MPCumulativeArea();
    case 3: return MPAreaDistribution();
    default: return CStr(res::IDS_MP_UNKNOWN);
    }
}

} // namespace

CStr MPReportEnumLabel(int value) {
    switch (value) {
    case MP_PART_TABULAR: return CStr(res::IDS_MP_TABULAR);
    case MP_PART_PLOT1:
    case MP_PART_PLOT2:
    case MP_PART_PLOT3:
    // Part codes 1 to 4 become plots 0 to 3, so part 3 gives plot 2, cumulative area. This needs
    // the four part codes to stay consecutive and in plot order.
    case MP_PART_PLOT4: return MPPlotLabel(value - MP_PART_PLOT1);
    case MP_PART_SUMMARY: return CStr(res::IDS_MP_SUMMARY);
    default: return CStr(res::IDS_MP_UNKNOWN);
    }
}

CStr MPPlotEnumLabel(int value) { return MPPlotLabel(value); }

CStr MPOverlayEnumLabel(int value) {
    switch (value) {
    case MP_OVL_NONE: return CStr(res::IDS_MP_NONE);
    case MP_OVL_SAMPLES: return CStr(res::IDS_MP_SAMPLES);
    case MP_OVL_CUMULATIVE_VOLUME:
    case MP_OVL_VOLUME_DISTRIBUTION:
    case MP_OVL_CUMULATIVE_AREA:
    // Overlay codes 2 to 5 become plots 0 to 3: code 5 gives plot 3, the area distribution.
    // Reordering these enumerators would shift the labels.
    case MP_OVL_AREA_DISTRIBUTION: return MPPlotLabel(value - MP_OVL_CUMULATIVE_VOLUME);
    case MP_OVL_IMPORTED: return CStr(res::IDS_MP_IMPORTED);
    default: return CStr(res::IDS_MP_UNKNOWN);
    }
}

CStr MPColumnEnumLabel(int value) {
    switch (value) {
    case MP_COL_NONE: return CStr(res::IDS_MP_NONE);
    case MP_COL_INCREMENTAL_VOLUME: return MPJoined(res::IDS_MP_VOLUME, res::IDS_MP_PORE, res::IDS_MP_INCREMENTAL);
    case MP_COL_CUMULATIVE_VOLUME: return MPCumulativeVolume();
    case MP_COL_VOLUME_DISTRIBUTION: return MPVolumeDistribution();
    case MP_COL_INCREMENTAL_AREA: return MPJoined(res::IDS_MP_AREA, res::IDS_MP_PORE, res::IDS_MP_INCREMENTAL);
    case MP_COL_CUMULATIVE_AREA: return MPCumulativeArea();
    case MP_COL_AREA_DISTRIBUTION: return MPAreaDistribution();
    case MP_COL_RADIUS_RANGE: return MPJoined(res::IDS_MP_HYDRAULIC_RADIUS, res::IDS_MP_PORE);
    case MP_COL_AVERAGE_RADIUS: return MPJoined(res::IDS_MP_HYDRAULIC_RADIUS, res::IDS_MP_PORE, res::IDS_MP_AVERAGE);
    default: return CStr(res::IDS_MP_UNKNOWN);
    }
}
