#pragma once
// Keyword search and number pairs in narrow text that users bring from other programs (isotherm
// tables, header lines). Bytes are compared, never decoded: a keyword may hold Windows-1252 or
// UTF-8 bytes as they stand in the text.

#include <iosfwd>
#include <string_view>

// The stream position just after the first occurrence of `keyword` at or after `start` (-1:
// the current position), or -1 when there is none; the stream's error state is then cleared.
// An occurrence begins with the keyword's first character as written or, for a small letter,
// its capital; the other characters match without regard to (ASCII) case. An empty keyword is
// never found.
long long FindTextInStream(std::istream& in, std::string_view keyword, long long start = -1);

// Splits `line` at blanks, commas, tabs and line ends and reads the first two tokens as numbers
// in the classic locale (a token counts as far as it reads as a number, as a stream would read
// it; an optional '+' sign is taken). True when both were read and are finite.
bool ParseTwoNumbers(std::string_view line, double& first, double& second);
