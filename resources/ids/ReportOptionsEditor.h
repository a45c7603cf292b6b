#pragma once
// Resource ids of the report-options page of samples and "*.RPO" documents.

namespace res {

constexpr unsigned IDD_GAS_ADS_REPORT_OPT = 5110;  // the report-options page

// The options base: the options-file combo, the overlay button, the kind's options button and
// the list of report kinds.
constexpr int IDC_RO_OPTIONS_FILE = 1171;
constexpr int IDC_RO_OVERLAYS = 1217;
constexpr int IDC_RO_EDIT_OPTIONS = 1220;
constexpr int IDC_RO_REPORT_LIST = 1221;
// The thermal-transpiration switch and the tube's inside diameter with its label and unit.
constexpr int IDC_RO_TRANSPIRATION = 11160;
constexpr int IDC_RO_DIAMETER_LABEL = 11161;
constexpr int IDC_RO_DIAMETER_UNIT = 11162;
constexpr int IDC_RO_DIAMETER = 11163;

// Rows of the options' settings listing ("mm" is 10282).
constexpr unsigned IDS_RO_SETTINGS_DIAMETER = 6840;
constexpr unsigned IDS_RO_SETTINGS_TRANSPIRATION = 6842;

// Test templates: the page without its overlay button, and a report kind's options page.
constexpr unsigned IDD_TEST_RO_NO_OVERLAYS = 31650;
constexpr unsigned IDD_TEST_RO_KIND_PAGE = 31651;
constexpr int IDC_TEST_RO_KIND_EDIT = 1000;

} // namespace res
