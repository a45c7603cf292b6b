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

// The manual-control schematic: pipe pieces and titles.
constexpr unsigned IDB_DVL_PIPE_CORNER_DOWN = 1020;
constexpr unsigned IDB_DVL_PIPE_CORNER_UP = 1021;
constexpr unsigned IDB_DVL_PIPE_END = 1023;
constexpr unsigned IDB_DVL_PIPE_VERTICAL = 1030;
constexpr unsigned IDB_DVL_PIPE_SLASH = 1031;
constexpr unsigned IDB_DVL_PIPE_HORIZONTAL = 1032;
constexpr unsigned IDB_DVL_PIPE_BACKSLASH = 1033;
constexpr unsigned IDB_DVL_PIPE_DOUBLE = 1034;
constexpr unsigned IDB_DVL_PIPE_LOW = 1035;
constexpr unsigned IDB_DVL_PIPE_TEE = 1036;
constexpr unsigned IDB_DVL_PIPE_CROSSING = 1037;
constexpr unsigned IDB_DVL_PIPE_JOINT = 1050;
constexpr unsigned IDB_DVL_PIPE_DASHED = 1052;
constexpr unsigned IDB_DVL_PIPE_DOT = 1054;
constexpr unsigned IDB_DVL_PIPE_STAR = 1055;
constexpr unsigned IDB_DVL_PIPE_BRACKET = 1056;
constexpr unsigned IDS_DVL_MC_TITLE_BACKFILL = 8474;
constexpr unsigned IDS_DVL_MC_TITLE_VACUUM = 8475;

} // namespace res
