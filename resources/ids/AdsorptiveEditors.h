#pragma once
// Resource ids of the adsorptive data's table editors.

namespace res {

// The saturation-pressure table page: grid 100, append 2160, insert 2162, delete 2164.
constexpr unsigned IDD_PSAT_TABLE = 1379;
constexpr int IDC_PSAT_GRID = 100;
constexpr int IDC_PSAT_APPEND = 2160;
constexpr int IDC_PSAT_INSERT = 2162;
constexpr int IDC_PSAT_DELETE = 2164;

constexpr unsigned IDS_PSAT_GRID_TEMPERATURE_HINT = 3236;
constexpr unsigned IDS_PSAT_GRID_PRESSURE_HINT = 3237;
constexpr unsigned IDS_PSAT_GRID_TEMPERATURE = 3238;
constexpr unsigned IDS_PSAT_GRID_PRESSURE = 3239;

} // namespace res
