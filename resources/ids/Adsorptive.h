#pragma once
// String resource ids of the adsorptive data.

namespace res {

// Outcomes of a gas property file import or export (statuses 1 to 10 of the table's reader and
// writer, in order).
constexpr unsigned IDS_ADS_FPI_SHORT_ROW = 3300;
constexpr unsigned IDS_ADS_FPI_OLD_VERSION = 3301;
constexpr unsigned IDS_ADS_FPI_MALFORMED = 3302;
constexpr unsigned IDS_ADS_FPI_TEMPERATURE_ORDER = 3303;
constexpr unsigned IDS_ADS_FPI_PRESSURE_ORDER = 3304;
constexpr unsigned IDS_ADS_FPI_STREAM_FAILED = 3305;
constexpr unsigned IDS_ADS_FPI_WRITE_FAILED = 3306;
constexpr unsigned IDS_ADS_FPI_OPEN_READ = 3307;
constexpr unsigned IDS_ADS_FPI_OPEN_WRITE = 3308;
constexpr unsigned IDS_ADS_FPI_TOO_LARGE = 3309;
// Member labels of a saturation-pressure point.
constexpr unsigned IDS_ADS_PRESSURE = 3479;
constexpr unsigned IDS_ADS_TEMPERATURE = 3509;
// Member labels of the tabulated compressibility model and its container.
constexpr unsigned IDS_ADS_FPI_HSD = 3486;
constexpr unsigned IDS_ADS_FPI_ATOMS = 3488;
constexpr unsigned IDS_ADS_FPI_MOLECULAR_WEIGHT = 3489;
constexpr unsigned IDS_ADS_FPI_MFC = 3490;
constexpr unsigned IDS_ADS_FPI_FLAG = 3498;
constexpr unsigned IDS_ADS_FPI_CONDUCTIVITY = 3503;
constexpr unsigned IDS_ADS_FPI_HEAT_CAPACITY = 3504;
constexpr unsigned IDS_ADS_FPI_TABLE = 3510;
constexpr unsigned IDS_ADS_FPI_KALREZ = 3511;
constexpr unsigned IDS_ADS_FPI_CRITICAL = 3512;
constexpr unsigned IDS_ADS_FPI_TRIPLE_POINT = 3513;
constexpr unsigned IDS_ADS_FPI_PRESSURE = 3514;  // its text lives with the conditions' texts
// The name of an adsorptive record that was never given one. Stored in files and compared
// with their attributes: never change it.
constexpr unsigned IDS_ADS_DEFAULT_NAME = 3202;
// The name of a gas description that was never given one.
constexpr unsigned IDS_ADS_DEFAULT_DESCRIPTION = 3358;
// The saturation-pressure table in reports: its title and the headings of its pressure and
// temperature columns (formats of the unit label).
constexpr unsigned IDS_ADS_RPT_PSAT_TABLE = 3232;
constexpr unsigned IDS_ADS_RPT_PSAT_PRESSURE = 3233;
constexpr unsigned IDS_ADS_RPT_PSAT_TEMPERATURE = 3234;

} // namespace res
