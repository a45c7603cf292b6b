#pragma once
// String resource ids of the free-space sections: the conditions' free-space report, the
// collection side's type texts, member labels and point table.

namespace res {

// The conditions' free-space report.
constexpr unsigned IDS_FSR_TITLE = 6730;
constexpr unsigned IDS_FSR_MEASURED = 6687;
constexpr unsigned IDS_FSR_MEASURE_OPTION = 6695;
constexpr unsigned IDS_FSR_EVAC_TIME = 6671;
constexpr unsigned IDS_FSR_OUTGAS_TEST = 6696;
constexpr unsigned IDS_FSR_OUTGAS_DURATION = 6697;
constexpr unsigned IDS_FSR_SECOND_METHOD = 8249;
constexpr unsigned IDS_FSR_SECOND_WARM = 8250;
constexpr unsigned IDS_FSR_SECOND_COLD = 8251;
constexpr unsigned IDS_FSR_ENTERED = 6692;
constexpr unsigned IDS_FSR_WARM = 6693;
constexpr unsigned IDS_FSR_COLD = 6694;
constexpr unsigned IDS_FSR_WARM_SYSTEM = 6720;
constexpr unsigned IDS_FSR_COLD_SYSTEM = 6721;
constexpr unsigned IDS_FSR_CORRECTED = 6690;
constexpr unsigned IDS_FSR_CALCULATED = 6691;
constexpr unsigned IDS_FSR_MEASURED_AFTER = 6700;
constexpr unsigned IDS_FSR_NONE = 6701;

// The collection side's description of its free-space type (also 6690 and 6701 above).
constexpr unsigned IDS_CFS_MEASURED = 6934;
constexpr unsigned IDS_CFS_NOT_MEASURED = 8267;
constexpr unsigned IDS_CFS_ENTERED = 6935;
constexpr unsigned IDS_CFS_CALCULATED = 6936;

// Member label of the non-ideality factor (and "3484 (3526)" for its source).
constexpr unsigned IDS_CFS_NON_IDEALITY = 3484;

// The free-space point table.
constexpr unsigned IDS_QH_TABLE_TITLE = 7129;
constexpr unsigned IDS_QH_TABLE_MINUTES = 7130;
constexpr unsigned IDS_QH_TABLE_PRESSURE = 7131;  // %1%: unit label
constexpr unsigned IDS_QH_TABLE_QUANTITY = 7132;

} // namespace res
