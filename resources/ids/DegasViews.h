#pragma once
// Resource ids of the degassing unit's manual-control widgets: the heating mantle's bitmap,
// menu, dialog and texts.

namespace res {

constexpr unsigned IDB_DVL_HEATER = 2028;        // two states and the shape, two rows
constexpr unsigned IDC_DVL_HEATER = 1064;        // the heater's cursor id
constexpr unsigned IDR_DVL_HEATER_MENU = 3569;
constexpr unsigned ID_DVL_HEATER_ON = 3570;      // the heater dialog
constexpr unsigned ID_DVL_HEATER_OFF = 3571;
constexpr unsigned IDD_DVL_HEATER = 5072;

constexpr unsigned IDS_DVL_HEATER_NO_SENSOR = 3157;
constexpr unsigned IDS_DVL_HEATER_CURRENT = 8520;  // temperature unit label
constexpr unsigned IDS_DVL_HEATER_SET = 8521;      // temperature unit label
constexpr unsigned IDS_DVL_HEATER_RATE = 8522;     // temperature unit label
constexpr unsigned IDS_DVL_HEATER_RATE_LABEL = 8523;  // temperature unit label
constexpr unsigned IDS_DVL_HEATER_TITLE = 8524;    // heater number

} // namespace res
