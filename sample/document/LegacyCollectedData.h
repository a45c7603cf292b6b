#pragma once
// Date and time texts of older instruments' records.

#include <cstdint>
#include <string_view>

// The local time of a record's date text ("Mar 07 98", or "07/03/04" month first unless
// `dayFirst`) and time text ("13:05:00"), daylight saving taken as not in effect; a two-digit
// year below 80 lies in the 2000s. 0 for texts too short to hold their fields, or for a time
// before 1970 (which the two-digit years never reach).
std::int64_t ParseRecordDateTime(std::string_view date, std::string_view time, bool dayFirst);
