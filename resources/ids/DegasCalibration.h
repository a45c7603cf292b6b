#pragma once
// Resource ids of a degas unit's calibration data, its calibration system and dialogs.

namespace res {

constexpr unsigned IDS_CAL_OPEN_FAILED = 2275;  // %1%: the calibration file
constexpr unsigned IDS_CAL_SAVE_FAILED = 2276;  // %1%: the calibration file
constexpr unsigned IDS_CAL_SAVED = 2597;        // %1%: the file, %2%: the unit's display name
constexpr unsigned IDS_CAL_LOADED = 2598;       // %1%: the file, %2%: the unit's display name
constexpr unsigned IDS_CAL_PC_NEWER = 2705;     // %1%: the unit's display name
constexpr unsigned IDS_CAL_UNIT_NEWER = 2706;   // %1%: the unit's display name

// The service calibrations: readings out of limits (value, unit label), titles (display name),
// calibration events and message-log texts (value, unit label; display name last).
constexpr unsigned IDS_CAL_VACUUM_REFUSED = 8440;
constexpr unsigned IDS_CAL_SCALE_REFUSED = 8441;
constexpr unsigned IDS_CAL_VACUUM_TITLE = 8442;
constexpr unsigned IDS_CAL_SCALE_TITLE = 8443;
constexpr unsigned IDS_CAL_DEFAULT_EVENT = 8444;
constexpr unsigned IDS_CAL_DEFAULT_DONE = 8445;
constexpr unsigned IDS_CAL_SCALE_EVENT = 8446;
constexpr unsigned IDS_CAL_SCALE_DONE = 8447;
constexpr unsigned IDS_CAL_VACUUM_EVENT = 8448;
constexpr unsigned IDS_CAL_VACUUM_DONE = 8449;

// The zero and servo calibration wizards: step done (calibration event), step done (message
// log, display name), cancel confirmed (calibration event).
constexpr unsigned IDS_CAL_ZERO_DONE = 8436;
constexpr unsigned IDS_CAL_SERVO_DONE = 8437;
constexpr unsigned IDS_CAL_ZERO_EVENT = 8438;
constexpr unsigned IDS_CAL_SERVO_EVENT = 8439;
constexpr unsigned IDS_CAL_ZERO_CANCELLED = 8518;
constexpr unsigned IDS_CAL_SERVO_CANCELLED = 8519;

// Dialog templates.
constexpr unsigned IDD_CAL_ZERO_PAGE = 5073;
constexpr unsigned IDD_CAL_SERVO_PAGE = 5074;
constexpr unsigned IDD_CAL_MONITOR = 5075;
constexpr unsigned IDD_CAL_VACUUM_LEVEL = 5076;
constexpr unsigned IDD_CAL_PRESSURE_SCALE = 5077;

} // namespace res
