#pragma once
// Text conversions at the edges of the program. Inside, text is UTF-16; the narrow "ANSI code
// page" of data files, the link and the clipboard is Windows-1252; the operating system (paths,
// the environment) and Python take UTF-8.

#include <string>
#include <string_view>

namespace sys {

// The byte the code page writes for a character it cannot hold.
inline constexpr char kAnsiDefaultChar = '?';

// Windows-1252 to UTF-16. The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become the control characters of the same value, so every byte survives a
// round trip.
std::u16string AnsiToUtf16(std::string_view ansi);

// UTF-16 to Windows-1252. Each character the code page cannot hold (a surrogate pair counts as
// one character, a lone surrogate too) becomes kAnsiDefaultChar.
std::string Utf16ToAnsi(std::u16string_view text);

// UTF-8 to UTF-16; malformed sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);

// UTF-16 to UTF-8; lone surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// UTF-16 to and from the C runtime's wide characters (32-bit here), for the calls that need
// them (collation, character classes, Boost.Format); lone surrogates become U+FFFD.
std::wstring Utf16ToWide(std::u16string_view text);
std::u16string WideToUtf16(std::wstring_view wide);

// The code point at text[i] (i below text.size()), moving i past it: a surrogate pair gives one
// code point, a lone surrogate U+FFFD.
char32_t NextCodePoint(std::u16string_view text, size_t& i);
// Appends `cp` as UTF-16: a surrogate pair above U+FFFF; U+FFFD for a surrogate code point or a
// value past U+10FFFF.
void AppendCodePoint(std::u16string& out, char32_t cp);

} // namespace sys
