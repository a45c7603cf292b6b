#pragma once
// String resource ids of the pressure range that report types hold.

namespace res {

// Member labels: the two limits are "pressure (lower)" and "pressure (upper)", the mode is a
// yes/no "relative". All four numbers already stood for texts of the conditions and are shared.
constexpr unsigned IDS_RANGE_PRESSURE = 3514;
constexpr unsigned IDS_RANGE_LOWER = 3541;
constexpr unsigned IDS_RANGE_UPPER = 3542;
constexpr unsigned IDS_RANGE_RELATIVE = 3543;

} // namespace res
