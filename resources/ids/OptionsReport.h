#pragma once
// String resource ids of the options report kind. Labels it shares (3433, 3567, 6202) are
// named where they stand; 3401 and 3564 are other records' texts too.

namespace res {

constexpr unsigned IDS_OPTIONS_REPORT_SECOND_TEXT = 3039;
constexpr unsigned IDS_OPTIONS_REPORT_CLASS = 3401;
constexpr unsigned IDS_OPTIONS_REPORT_FLAGS = 3564;

} // namespace res
