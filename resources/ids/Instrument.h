#pragma once
// String resource ids of the instrument framework.

namespace res {

// A unit's name in messages (unit number, serial).
constexpr unsigned IDS_INST_DISPLAY_NAME = 1991;
// Warning: a unit is not calibrated (display name).
constexpr unsigned IDS_INST_NOT_CALIBRATED = 1421;
// The calibration event written when a unit is not calibrated.
constexpr unsigned IDS_INST_NOT_CALIBRATED_EVENT = 1422;

} // namespace res
