#pragma once
// The interactive isotherm editor's form (around the free-space controls) and its controls.

namespace res {

constexpr unsigned IDD_ISOTHERM_INTERACTIVE = 5449;
constexpr unsigned IDC_ISO_PLOT_FIRST = 12200;     // 12200 relative, 12201 absolute pressure
constexpr unsigned IDC_ISO_PLOT_LAST = 12201;
constexpr unsigned IDC_ISO_MARKER_FIRST = 12202;   // 12202 to 12204, the summary pressure edited
constexpr unsigned IDC_ISO_MARKER_LAST = 12204;
constexpr unsigned IDC_ISO_PO_BUTTON = 121;
constexpr unsigned IDC_ISO_IMPORT_FILE = 122;
constexpr unsigned IDC_ISO_IMPORT_CLIPBOARD = 124;
constexpr unsigned IDC_ISO_SAMPLE_MASS = 4002;
constexpr unsigned IDS_ISO_PO_BUTTON = 6803;       // %1%: the Po unit's label
constexpr unsigned IDS_ISO_IMPORT_TITLE = 1613;

} // namespace res

namespace res {
// Why the collected data gave no isotherm (status 1, 2, 3 of its recalculation).
constexpr unsigned IDS_ISO_STATUS_TEMPERATURE = 12205;
constexpr unsigned IDS_ISO_STATUS_SMOOTHING = 12206;
constexpr unsigned IDS_ISO_STATUS_PO = 12207;
} // namespace res
