#pragma once
// String resource ids of the schedule scripts.

namespace res {

constexpr unsigned IDS_STEP_REPEAT_STOP = 2652;  // type name of the repeat-block end
constexpr unsigned IDS_STEP_RECORD_STOP = 2653;  // type name of the recording-block end

} // namespace res
