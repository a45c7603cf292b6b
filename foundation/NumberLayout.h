#pragma once
// Numbers laid out as a wide stream lays them out (the C library's "%.*f", "%.*e" or "%.*g", the
// locale's decimal point and digit grouping, blanks on the left up to the width) without the
// stream's printf: tables, grids and exports lay out hundreds of thousands of them.

#include <cstddef>
#include <ios>
#include <locale>
#include <string>

// Room for the widest fixed double (309 digits) with a few dozen decimals; longer texts take the stream.
constexpr std::size_t kNumberTextRoom = 400;

// What a locale changes in a number's text: its decimal point and digit grouping.
struct SNumberPunctuation {
    bool usable = false;  // both separators one UTF-16 unit each
    wchar_t point = L'.';
    wchar_t separator = L',';
    std::string grouping;  // empty: no grouping
};

// The punctuation of `locale`, looked up again only when the locale changes.
const SNumberPunctuation& NumberPunctuationOf(const std::locale& locale);

// Lays `value` out as a stream with this floatfield (fixed, scientific or neither), precision
// and width would (blank fill, right aligned) into `out` (kNumberTextRoom characters); its
// length, or 0 when the short way does not apply and the stream must write it.
std::size_t LayOutNumber(double value, std::ios_base::fmtflags floatfield, std::streamsize precision, std::streamsize width,
                         const SNumberPunctuation& punctuation, char16_t* out);
std::size_t LayOutNumber(double value, std::ios_base::fmtflags floatfield, std::streamsize precision, std::streamsize width,
                         const SNumberPunctuation& punctuation, wchar_t* out);
