#pragma once
// String resource ids of the pressure tables' report items.

namespace res {

constexpr unsigned IDS_PTREPORT_TARGETS_TITLE = 6293;
constexpr unsigned IDS_PTREPORT_ELAPSED_TIME = 6294;
constexpr unsigned IDS_PTREPORT_RELATIVE = 6295;       // %1%: unit label
constexpr unsigned IDS_PTREPORT_POINTS_TITLE = 6296;
constexpr unsigned IDS_PTREPORT_ENTERED_POINTS_TITLE = 6297;
constexpr unsigned IDS_PTREPORT_ABSOLUTE = 6300;       // %1%: unit label
constexpr unsigned IDS_PTREPORT_ADSORBED = 6301;       // %1%: unit label
constexpr unsigned IDS_PTREPORT_DOSED = 6309;          // %1%: unit label
constexpr unsigned IDS_PTREPORT_DOSE_INCREMENT = 6311; // %1%: unit label
constexpr unsigned IDS_PTREPORT_EQUILIBRATION = 6312;
constexpr unsigned IDS_PTREPORT_START = 8628;          // %1%: unit label
constexpr unsigned IDS_PTREPORT_TARGET = 8629;         // %1%: unit label
constexpr unsigned IDS_PTREPORT_INCREMENT = 8630;      // %1%: unit label
constexpr unsigned IDS_PTREPORT_MINUTES = 10279;

} // namespace res
