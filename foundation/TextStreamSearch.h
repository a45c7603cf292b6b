#pragma once
// Keyword search and number pairs in narrow text that users bring from other programs (isotherm
// tables, header lines). Bytes are compared, never decoded: a keyword may hold Windows-1252 or
// UTF-8 bytes as they stand in the text.

#include <iosfwd>
#include <cstddef>
#include <string_view>
#include <vector>

// The stream position just after the first occurrence of `keyword` at or after `start` (-1:
// the current position), or -1 when there is none; the stream's error state is then cleared.
// Letters match without regard to (ASCII) case, the first one too. An empty keyword is never
// found.
long long FindTextInStream(std::istream& in, std::string_view keyword, long long start = -1);

// Splits `line` at blanks, commas, tabs and line ends and reads the first two tokens as numbers
// in the classic locale (a token counts as far as it reads as a number, as a stream would read
// it; an optional '+' sign is taken). True when both were read and are finite.
bool ParseTwoNumbers(std::string_view line, double& first, double& second);

// The number at the start of `token` (leading blanks skipped), read as ParseTwoNumbers reads
// each of its two.
bool ParseNumberToken(std::string_view token, double& value);

// Reads lines (at most 999 characters; a longer one fails the stream and ends the reading) from
// the present position and appends each line's number pair to xs and ys, until maxCount pairs
// are held. With `end` not -1, a line ending beyond `end` is the last one read, and the stream
// is left just after the last line that gave a pair. False only for a stream without a
// position or an `end` below -1.
bool ReadNumberPairs(std::istream& in, std::vector<double>& xs, std::vector<double>& ys, std::size_t maxCount, long long end);
