#pragma once
// Numbers laid out as a wide stream lays them out (the C library's "%.*f", "%.*e" or "%.*g", the
// locale's decimal point and digit grouping, blanks on the left up to the width) without the
// stream's printf: exports write hundreds of thousands of them. Stream states it does not cover
// (sign, point or upper case forced, hexadecimal, a width on the stream) go through the stream.

#include "foundation/CStr.h"

#include <algorithm>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

struct SNumericFormat;

// `format.Format(internal)`.
CStr FormatNumberText(const SNumericFormat& format, double internal);
// The most characters FormatNumberText(format, v) gives for any v whose displayed value is
// finite and at most `largest` in magnitude, when the format's style is fixed and every
// character it can use (digits, blank, minus, the number locale's point and separator) is in
// `allowed`; 0 when that is not known without laying each value out.
std::size_t LongestFixedNumberText(const SNumericFormat& format, double largest, std::u16string_view allowed);

// Writes to `out` what `out << value` and `out << text` would, gathered in large pieces: the
// stream's state is read once, and each insertion's own cost (sentry, locale, width) is paid a
// few thousand characters at a time. Nothing else may write to `out` while one is alive;
// everything is on the stream after Flush or destruction.
class CStreamTextWriter {
public:
    explicit CStreamTextWriter(std::wostream& out);
    ~CStreamTextWriter();
    CStreamTextWriter(const CStreamTextWriter&) = delete;
    CStreamTextWriter& operator=(const CStreamTextWriter&) = delete;

    void Number(double value);
    // UTF-16 text as the wide characters sys::Utf16ToWide makes of it.
    void Text(std::u16string_view text);
    void Text(std::wstring_view text) {
        if (text.size() > kPiece) {
            Flush();
            Write(text.data(), text.size());
            return;
        }
        std::copy(text.begin(), text.end(), Room(text.size()));
        m_used += text.size();
    }
    void Put(wchar_t c) {
        *Room(1) = c;
        ++m_used;
    }
    void Blanks(int count) {
        for (; count > 0; count -= static_cast<int>(kPiece)) {
            const auto n = std::min(static_cast<std::size_t>(count), kPiece);
            std::fill_n(Room(n), n, L' ');
            m_used += n;
        }
    }
    void Flush();

private:
    // Where `more` characters go (at most a piece): the buffer's end, flushed first when full.
    wchar_t* Room(std::size_t more) {
        if (m_used + more > kPiece) Flush();
        return m_buffer.get() + m_used;
    }
    void Write(const wchar_t* text, std::size_t count);

    struct SNumberState;
    static constexpr std::size_t kPiece = 8192;
    std::wostream& m_out;
    std::unique_ptr<wchar_t[]> m_buffer;
    std::size_t m_used = 0;
    std::unique_ptr<const SNumberState> m_numbers;  // null: numbers go through the stream
};
