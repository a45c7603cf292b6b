#pragma once
// The short date and the time of day as a locale writes them ("07/04/2025" and "01:05:09 PM" in
// en_US, "04.07.2025" and "13:05:09" in de_DE).

#include <ctime>
#include <string>

namespace sys {

// `localeName` empty: the user's default locale, from the environment (LC_ALL, LC_TIME, LANG).
// A locale that is not installed falls back to "C". Fields out of range give an empty text.
std::u16string FormatLocaleShortDate(const std::tm& local, const std::string& localeName = {});
std::u16string FormatLocaleTime(const std::tm& local, const std::string& localeName = {});
// Both at once, the locale looked up once, into the given texts (their storage kept): for
// callers that write a date and time per row.
void FormatLocaleDateAndTime(const std::tm& local, std::u16string& date, std::u16string& time,
                             const std::string& localeName = {});

// strftime with the "C" locale, so the text never depends on the user's settings; empty when
// the result would not fit `maxChars`.
std::u16string FormatFixedTime(const std::tm& local, const char* format, std::size_t maxChars);

} // namespace sys
