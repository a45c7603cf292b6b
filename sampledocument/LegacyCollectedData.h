#pragma once
// Date, time and name texts of older instruments' records.

#include "conditions/LegacyRecord.h"
#include "foundation/CStr.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// A narrow (Windows-1252) text field at `at`: up to its zero byte, its `room` or the record's end.
CStr LegacyRecordText(legacy::Record record, std::size_t at, std::size_t room);

// The local time of a record's date text ("Mar 07 98", or "07/03/04" month first unless
// `dayFirst`) and time text ("13:05:00"), daylight saving taken as not in effect; a two-digit
// year below 80 lies in the 2000s. 0 for texts too short to hold their fields, or for a time
// before 1970 (which the two-digit years never reach).
std::int64_t ParseRecordDateTime(std::string_view date, std::string_view time, bool dayFirst);
