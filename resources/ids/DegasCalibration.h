#pragma once
// Resource ids of a degas unit's calibration data.

namespace res {

constexpr unsigned IDS_CAL_OPEN_FAILED = 2275;  // %1%: the calibration file
constexpr unsigned IDS_CAL_SAVE_FAILED = 2276;  // %1%: the calibration file

} // namespace res
