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

// The reports of the conditions and their table.
constexpr unsigned IDS_DEGAS_RPT_COMMENT = 8321;          // label of the comment
constexpr unsigned IDS_DEGAS_RPT_HEAD_STEP = 8325;        // step table headings
constexpr unsigned IDS_DEGAS_RPT_HEAD_TEMP = 8326;        //   %1%: temperature unit
constexpr unsigned IDS_DEGAS_RPT_HEAD_RAMP = 8327;        //   %1%: temperature unit
constexpr unsigned IDS_DEGAS_RPT_HEAD_SOAK_TIME = 8328;   //   shown plain and formatted: no placeholder
constexpr unsigned IDS_DEGAS_RPT_SUMMARY = 8337;          // summary table title
constexpr unsigned IDS_DEGAS_RPT_EVAC_RAMP = 8338;
constexpr unsigned IDS_DEGAS_RPT_EVAC_TEMP = 8339;
constexpr unsigned IDS_DEGAS_RPT_EVAC_RATE = 8340;
constexpr unsigned IDS_DEGAS_RPT_UNRESTRICTED = 8341;
constexpr unsigned IDS_DEGAS_RPT_VACUUM = 8342;
constexpr unsigned IDS_DEGAS_RPT_EVAC_TIME = 8343;
constexpr unsigned IDS_DEGAS_RPT_SOAK_RAMP = 8344;
constexpr unsigned IDS_DEGAS_RPT_SOAK_TEMP = 8345;
constexpr unsigned IDS_DEGAS_RPT_SOAK_TIME = 8346;
constexpr unsigned IDS_DEGAS_RPT_HOLD_PRESSURE = 8347;
constexpr unsigned IDS_DEGAS_RPT_BACKFILL = 8348;
constexpr unsigned IDS_DEGAS_RPT_EVACUATION = 8349;       // evacuation table title
constexpr unsigned IDS_DEGAS_RPT_HEATING = 8350;          // soak and step table title
constexpr unsigned IDS_DEGAS_RPT_HOLD = 8351;             // hold table title
constexpr unsigned IDS_DEGAS_RPT_BACKFILL_TITLE = 8474;   // backfill table title

// The unit's port status texts (event codes 0 to 20) and port log texts (its messages 0 to 26).
constexpr unsigned IDS_DEGAS_PORT_STATUS_FIRST = 8450;
constexpr unsigned IDS_DEGAS_PORT_LOG_FIRST = 8476;

} // namespace res
