#pragma once
// The column dialog of tabular pore reports: template, its six lists and the title format
// (one argument, the report's name).

namespace res {

constexpr unsigned IDD_COLUMN_ARRAY = 5102;
constexpr unsigned IDC_COLUMN_ARRAY_FIRST = 2610;  // 2610 to 2615, one list a column
constexpr unsigned IDS_COLUMN_ARRAY_TITLE = 8831;

} // namespace res
