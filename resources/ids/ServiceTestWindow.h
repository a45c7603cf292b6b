#pragma once
// String resource ids of the service-test window, its controllers and the scheduled-diagnostic
// run's question.

namespace res {

// The window's three pages: the test, the unit's event log, the manual-control schematic.
constexpr unsigned IDS_SVC_TAB_TEST = 2171;
constexpr unsigned IDS_SVC_TAB_EVENT_LOG = 2172;
constexpr unsigned IDS_SVC_TAB_MANUAL = 2173;

// Whether to run a script marked for confirmation (its path and a line feed); template 1250.
constexpr unsigned IDS_SCHED_SKIP_OR_RUN = 2811;

// The window captions of the controller kinds 0, 1, 2 and 3 (unit number).
constexpr unsigned IDS_SVC_CAPTION_TEST = 2812;
constexpr unsigned IDS_SVC_CAPTION_DEGAS_TEST = 2813;
constexpr unsigned IDS_SVC_CAPTION_USER_DIAG = 2814;
constexpr unsigned IDS_SVC_CAPTION_SCHED_DIAG = 2815;

} // namespace res
