#pragma once
// String resource ids of the degas conditions and tables.

namespace res {

constexpr unsigned IDS_DEGAS_DEFAULT_COMMENT = 8323;     // comment of new conditions
constexpr unsigned IDS_DEGAS_COND_CLASS = 8651;          // described class: degas conditions
constexpr unsigned IDS_DEGAS_TABLE_CLASS = 8677;         // described class: degas table
constexpr unsigned IDS_DEGAS_LABEL_DESCRIPTION = 3464;   // the comment; the table's row count
constexpr unsigned IDS_DEGAS_LABEL_TABLE = 3466;         // the table; its rows
constexpr unsigned IDS_DEGAS_LABEL_RAMP_RATE = 8665;
constexpr unsigned IDS_DEGAS_LABEL_TARGET_TEMP = 8666;
constexpr unsigned IDS_DEGAS_LABEL_EVAC_RATE = 8667;
constexpr unsigned IDS_DEGAS_LABEL_UNRESTRICTED = 8668;
constexpr unsigned IDS_DEGAS_LABEL_VACUUM = 8670;
constexpr unsigned IDS_DEGAS_LABEL_EVAC_TIME = 8672;
constexpr unsigned IDS_DEGAS_LABEL_SOAK_TIME = 8673;
constexpr unsigned IDS_DEGAS_LABEL_HOLD_PRESSURE = 8674;
constexpr unsigned IDS_DEGAS_LABEL_BACKFILL = 8675;
constexpr unsigned IDS_DEGAS_LABEL_BACKFILL_TYPE = 8676;
constexpr unsigned IDS_DEGAS_BACKFILL_TYPE_0 = 3454;     // backfill type 0 named
constexpr unsigned IDS_DEGAS_BACKFILL_TYPE_1 = 3456;     // backfill type 1 named
constexpr unsigned IDS_DEGAS_BACKFILL_TYPE_0_ON = 8354;  // the backfill row: on, type 0
constexpr unsigned IDS_DEGAS_BACKFILL_TYPE_1_ON = 8355;  // the backfill row: on, type 1

} // namespace res
