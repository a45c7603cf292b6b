#pragma once
// String resource ids of the grid values of the editor framework.

namespace res {

constexpr unsigned IDS_POINT_COORDINATES = 3565;

} // namespace res
