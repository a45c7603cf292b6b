#pragma once
// The Horvath-Kawazoe kind's enumerations (interaction-parameter source, report parts, plots,
// table columns, plot quantities and overlays) and the labels the listings and member tables
// show for them; 3433 for a value outside an enumeration.

#include "foundation/CStr.h"
#include "reporttypes/micropore/hk/CHKCalc.h"

#include <cstdint>

enum EHK_IPSelections : std::uint16_t {
    HK_IP_CALCULATED = 0,
    HK_IP_ENTERED = 1,
};

enum HKReportEnum : std::uint16_t {
    HK_PART_TABULAR = 0,
    HK_PART_CUMULATIVE_PLOT = 1,
    HK_PART_DIFFERENTIAL_PLOT = 2,
    HK_PART_SUMMARY = 3,  // not a part: the results are wanted in the summary report
};

enum HKPlotEnum : std::int32_t {
    HK_PLOT_CUMULATIVE = 0,
    HK_PLOT_DIFFERENTIAL = 1,
};

enum HKColumnEnum : std::uint16_t {
    HK_COL_NONE = 0,
    HK_COL_RELATIVE_PRESSURE = 1,
    HK_COL_ABSOLUTE_PRESSURE = 2,
    HK_COL_QUANTITY_ADSORBED = 3,
    HK_COL_PORE_WIDTH = 4,
    HK_COL_CUMULATIVE_VOLUME = 5,
    HK_COL_DIFFERENTIAL_VOLUME = 6,
};

// What a plot shows (Quantity: 2 or 3) and what it overlays (Overlay: any).
enum HKOverlayEnum : std::int32_t {
    HK_OVL_NONE = 0,
    HK_OVL_SAMPLES = 1,
    HK_OVL_CUMULATIVE = 2,
    HK_OVL_DIFFERENTIAL = 3,
    HK_OVL_SLIT_MODEL = 4,
    HK_OVL_CYLINDER_MODEL = 5,
    HK_OVL_SPHERE_MODEL = 6,
    HK_OVL_IMPORTED = 7,
};

// The text of resource `id` with its one argument filled in.
CStr HKFormat(unsigned id, const CStr& argument);

// "text (inner)" and "text (inner, second)".
CStr HKJoinedLabel(unsigned id, unsigned inner);
CStr HKJoinedLabel(unsigned id, unsigned inner, unsigned second);

CStr HKIPSelectionLabel(int value);
CStr HKPoreModelLabel(int value);
CStr HKReportEnumLabel(int value);
CStr HKPlotEnumLabel(int value);
CStr HKColumnEnumLabel(int value);
CStr HKOverlayEnumLabel(int value);
