#pragma once
// The ids and patterns of the schedule family by script kind: 0 the base kind, 1 the unit's
// ("-412") kind. Section ids double as document ids and data-object type ids.

#include <cstdint>

struct SScheduleKind {
    std::uint16_t schedule;
    std::uint16_t conditions;
    std::uint16_t reportOptions;
    const char16_t* schedulePattern;
    const char16_t* conditionsPattern;
    const char16_t* reportOptionsPattern;
    std::int32_t scheduleFileType;
    std::int32_t conditionsFileType;
    std::int32_t reportOptionsFileType;
};

// Kind 1 for 1, the base kind for any other value.
const SScheduleKind& ScheduleKind(int scriptKind);

namespace schedulefile {
constexpr std::uint16_t kSampleInfoId = 1051;
constexpr std::uint16_t kCollectedDataId = 1054;
constexpr std::uint16_t kFirstBlockId = 2000;
constexpr std::uint16_t kLastBlockId = 2999;
// Streamed segments of a schedule take ids from 3100 (offset 1100 from the first stream id).
constexpr std::uint16_t kSegmentBase = 3100;
constexpr std::uint16_t kSegmentOffset = 1100;
constexpr std::size_t kSegmentBuffer = 2048;
} // namespace schedulefile
