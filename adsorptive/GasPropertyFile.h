#pragma once
// The steps of the gas property file reader ("*.FPI", text). The file is read in binary mode:
// lines end in LF or CR LF alike, and numbers are read in the classic locale. Keys and other
// words are at most 63 characters; a longer word is a mismatch.

#include "foundation/CNumVector.h"

#include <cstdint>
#include <iosfwd>
#include <string_view>

namespace NGasPropertyFile {

inline constexpr std::size_t kMaxWordLength = 63;
// At most this many tokens on the temperature line plus following lines, and at most
// kMaxGridValues for (following lines + 1) × temperatures.
inline constexpr std::int64_t kMaxTokensAndLines = 16'000;
inline constexpr std::int64_t kMaxGridValues = 144'000;

// The number after "FPIv" on the first line (0 when none can be read); 1 for a file without
// that header, which is then read again from where it started.
int ReadFileVersion(std::istream& in);
// Skips lines that begin with "#".
void SkipCommentLines(std::istream& in);
// Takes the first word of `line` off it (leading white space skipped); false when it is longer
// than kMaxWordLength.
bool ReadWord(std::string_view& line, std::string_view& word);
// Tokens on the next non-blank line (counting stops after 16,000 numbers), then the non-blank
// lines after it (counting stops at 16,000). Both move the stream on.
std::int64_t CountLineTokens(std::istream& in);
std::int64_t CountFollowingLines(std::istream& in);
// A line of `key` and values.GetCount() values: status 3 for another key, too few values or
// anything after the last one; 6 for a failed stream or a value that is not a number. An empty
// key takes any first word. Does nothing when the status is above 2.
void ReadKeyedArray(std::istream& in, std::string_view key, CNumVector<double>& values, int& status);
// The factors of one row after its pressure: a factor missing at the end of the line becomes
// −1 and sets status 1, as does anything left after the last factor; a factor that is not a
// number sets 6.
void ReadGridRow(std::string_view rest, CNumVector<double>& row, int& status);

// A number at the start of `text` as the classic stream extraction reads it (sign, digits,
// point, exponent; no "inf" or "nan"); `text` moves past it.
bool ParseNumber(std::string_view& text, double& value);
// Up to 15 significant digits, as "%.15g" writes them.
std::string_view FormatNumber(double value, char (&buffer)[32]);

} // namespace NGasPropertyFile
