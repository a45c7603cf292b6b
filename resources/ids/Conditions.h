#pragma once
// String resource ids of the analysis conditions: the pressure-table rows and tables, the Po
// readings.

namespace res {

constexpr unsigned IDS_PTABLE_OMIT_RELATIVE = 3438;
constexpr unsigned IDS_PTABLE_MODE_DETAIL = 3466;       // shared with the degas table's label
constexpr unsigned IDS_PDATA_ABSOLUTE = 3478;
constexpr unsigned IDS_PDATA_PRESSURE = 3514;           // its text lives with the Po and temperature texts
constexpr unsigned IDS_PDATA_EQUILIBRATION = 3536;
constexpr unsigned IDS_PDATA_ELAPSED = 3537;            // its text lives with the Po and temperature texts
constexpr unsigned IDS_PDATA_START = 3541;
constexpr unsigned IDS_PDATA_RELATIVE = 3543;
constexpr unsigned IDS_PDATA_MINUTES = 3545;
constexpr unsigned IDS_PDATA_SELECTED = 3546;
constexpr unsigned IDS_PDATA_INCREMENT = 3547;
constexpr unsigned IDS_PTABLE_MODE = 8681;
constexpr unsigned IDS_PTABLE_CLASS = 8695;
constexpr unsigned IDS_PDATA_DOSE = 8707;
constexpr unsigned IDS_PDATA_REPORT_COUNT = 8731;
constexpr unsigned IDS_PDATA_QUANTITY_DOSED = 8732;

// Member labels of a Po reading.
constexpr unsigned IDS_COND_PO_READING = 3514;
constexpr unsigned IDS_COND_PO_ELAPSED_MINUTES = 3537;

// The Po readings report table: title, minutes heading, Po heading (the Po unit).
constexpr unsigned IDS_COND_PO_TABLE_TITLE = 6370;
constexpr unsigned IDS_COND_PO_TABLE_MINUTES = 6371;
constexpr unsigned IDS_COND_PO_TABLE_PO = 6372;

} // namespace res
