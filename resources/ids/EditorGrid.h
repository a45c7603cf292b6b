#pragma once
// String resource ids of the grid values of the editor framework.

namespace res {

constexpr unsigned IDS_POINT_COORDINATES = 3565;
constexpr unsigned IDS_GRID_DELETE_ALL_ROWS = 2568;

// The table editor of the tests: a grid (1500), insert, delete, append and delete-all
// buttons (1501 to 1504), OK and Cancel.
constexpr unsigned IDD_TEST_TABLE = 31110;

} // namespace res
