/*
 * Turns the numeric codes of the Horvath-Kawazoe settings into label text from the string
 * resources. Each function is a switch over one enumeration, and a code outside it gives the
 * common "unknown" text instead of failing. Compound labels are put together by HKJoinedLabel, and
 * the two pore-volume labels are built in one place so that parts, plots, columns and overlays
 * read alike. No state is kept, so the functions can be called in any order.
 */
#include "reporttypes/micropore/hk/HKEnums.h"

#include "resources/ids/HKReport.h"

// The brackets and the comma are added in code, so the resource texts must not bring their own.
CStr HKJoinedLabel(unsigned id, unsigned inner) { return CStr(id) + u" (" + CStr(inner) + u")"; }

CStr HKJoinedLabel(unsigned id, unsigned inner, unsigned second) {
    return CStr(id) + u" (" + CStr(inner) + u", " + CStr(second) + u")";
}

namespace {

CStr HKCumulativeLabel() { return HKJoinedLabel(res::IDS_HK_VOLUME, res::IDS_HK_PORE, res::IDS_HK_CUMULATIVE); }
CStr HKDifferentialLabel() { return HKJoinedLabel(res::IDS_HK_DIFFERENTIAL, res::IDS_HK_PORE); }

} // namespace

// The label functions take a plain int, so a stored value that matches no enumerator can be passed
// and reaches the default case.
CStr HKIPSelectionLabel(int value) {
    switch (value) {
    case HK_IP_CALCULATED: return CStr(res::IDS_HK_CALCULATED);
    case HK_IP_ENTERED: return CStr(res::IDS_HK_ENTERED);
    default: return CStr(res::IDS_HK_UNKNOWN);
    }
}

CStr HKPoreModelLabel(int value) {
    switch (value) {
    case CHKCalc::eHKSlit: return CStr(res::IDS_HK_SLIT);
    case CHKCalc::eHKCylinder: return CStr(res::IDS_HK_CYLINDER);
    case CHKCalc::eHKSphere: return CStr(res::IDS_HK_SPHERE);
    default: return CStr(res::IDS_HK_UNKNOWN);
    }
}

// The summary has a label although it is not a part, because it is the fourth of the report flags
// and is listed with them.
CStr HKReportEnumLabel(int value) {
    switch (value) {
    case HK_PART_TABULAR: return CStr(res::IDS_HK_TABULAR);
    case HK_PART_CUMULATIVE_PLOT: return HKCumulativeLabel();
    case HK_PART_DIFFERENTIAL_PLOT: return HKDifferentialLabel();
    case HK_PART_SUMMARY: return CStr(res::IDS_HK_SUMMARY);
    default: return CStr(res::IDS_HK_UNKNOWN);
    }
}

// Plot codes are one lower than the part codes for the same plots: 1 is the differential plot here
// but the cumulative plot in HKReportEnumLabel.
CStr HKPlotEnumLabel(int value) {
    switch (value) {
    case HK_PLOT_CUMULATIVE: return HKCumulativeLabel();
    case HK_PLOT_DIFFERENTIAL: return HKDifferentialLabel();
    default: return CStr(res::IDS_HK_UNKNOWN);
    }
}

CStr HKColumnEnumLabel(int value) {
    switch (value) {
    case HK_COL_NONE: return CStr(res::IDS_HK_NONE);
    case HK_COL_RELATIVE_PRESSURE: return HKJoinedLabel(res::IDS_HK_PRESSURE, res::IDS_HK_RELATIVE);
    case HK_COL_ABSOLUTE_PRESSURE: return HKJoinedLabel(res::IDS_HK_PRESSURE, res::IDS_HK_ABSOLUTE);
    case HK_COL_QUANTITY_ADSORBED: return CStr(res::IDS_HK_QUANTITY_ADSORBED);
    case HK_COL_PORE_WIDTH: return HKJoinedLabel(res::IDS_HK_PORE_WIDTH, res::IDS_HK_PORE);
    case HK_COL_CUMULATIVE_VOLUME: return HKCumulativeLabel();
    case HK_COL_DIFFERENTIAL_VOLUME: return HKDifferentialLabel();
    default: return CStr(res::IDS_HK_UNKNOWN);
    }
}

// Codes 4 to 6 name the pore models in the overlay numbering; a pore model setting goes through
// HKPoreModelLabel instead, as its codes are not these.
CStr HKOverlayEnumLabel(int value) {
    switch (value) {
    case HK_OVL_NONE: return CStr(res::IDS_HK_NONE);
    case HK_OVL_SAMPLES: return CStr(res::IDS_HK_SAMPLES);
    case HK_OVL_CUMULATIVE: return HKCumulativeLabel();
    case HK_OVL_DIFFERENTIAL: return HKDifferentialLabel();
    case HK_OVL_SLIT_MODEL: return CStr(res::IDS_HK_SLIT);
    case HK_OVL_CYLINDER_MODEL: return CStr(res::IDS_HK_CYLINDER);
    case HK_OVL_SPHERE_MODEL: return CStr(res::IDS_HK_SPHERE);
    case HK_OVL_IMPORTED: return CStr(res::IDS_HK_IMPORTED);
    default: return CStr(res::IDS_HK_UNKNOWN);
    }
}
