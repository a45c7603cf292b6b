#pragma once
// Numbers laid out as a wide stream lays them out (the C library's "%.*f", "%.*e" or "%.*g", the
// locale's decimal point and digit grouping, blanks on the left up to the width) without the
// stream's printf: exports write hundreds of thousands of them. Stream states it does not cover
// (sign, point or upper case forced, hexadecimal, a width on the stream) go through the stream.

#include "foundation/CStr.h"

#include <iosfwd>

struct SNumericFormat;

// `out << value`.
void WriteStreamNumber(std::wostream& out, double value);
// `format.Format(internal)`.
CStr FormatNumberText(const SNumericFormat& format, double internal);
