#pragma once
// String resource ids of the run wizards' windows of a degas unit ("%d": the unit number).

namespace res {

constexpr unsigned IDS_RUN_DEGAS_WINDOW = 8540;
constexpr unsigned IDS_RUN_DEGAS_WINDOW_MINIMIZED = 8541;
constexpr unsigned IDS_RUN_QUICKSTART_WINDOW = 8542;
constexpr unsigned IDS_RUN_QUICKSTART_WINDOW_MINIMIZED = 8543;
constexpr unsigned IDS_RUN_EVAC_WINDOW = 8544;
constexpr unsigned IDS_RUN_EVAC_WINDOW_MINIMIZED = 8545;
constexpr unsigned IDS_RUN_BACKFILL_WINDOW = 8546;
constexpr unsigned IDS_RUN_BACKFILL_WINDOW_MINIMIZED = 8547;

} // namespace res
