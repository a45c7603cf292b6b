/*
 * Formats the clock's local date, correcting tm's 1900-based year and zero-based month, or returns
 * an empty string when conversion fails.
 */
#include "instrument/TodayText.h"

#include "platform/sys/Clock.h"

#include <cstdio>
#include <ctime>

CStr GetTodayText() {
    const sys::Clock& clock = sys::CurrentClock();
    std::tm local{};
    if (!clock.ToLocalTime(clock.WallTime(), local)) return CStr();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return CStr::FromUtf8(text);
}
