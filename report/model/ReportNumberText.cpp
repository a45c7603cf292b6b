/*
 * Turns numbers into text by a direct layout routine and falls back to the stream or the ordinary
 * formatter whenever that routine returns 0. CStreamTextWriter gathers numbers and text in one
 * buffer and passes them on when it is full, flushed or destroyed. FormatNumberText serves single
 * values, and LongestFixedNumberText works out an upper bound on their length from the format
 * alone.
 */
#include "report/model/ReportNumberText.h"

#include "foundation/NumberLayout.h"
#include "foundation/SNumericFormat.h"
#include "platform/sys/CodePage.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ios>
#include <locale>
#include <ostream>
#include <string>

namespace {

// A stream state the short way lays numbers out for: no width, no forced sign, point or capitals.
bool NumberStreamStateIsPlain(const std::wostream& out) {
    constexpr std::ios_base::fmtflags kChanging =
        std::ios_base::showpos | std::ios_base::showpoint | std::ios_base::uppercase;
    // Any of these settings changes the characters a number is written with, so one of them is
    // enough to send all numbers through the stream.
    return out.width() == 0 && (out.flags() & kChanging) == std::ios_base::fmtflags();
}

} // namespace

// The stream's settings as they were at construction. A later change of its locale, precision or
// notation does not reach numbers laid out from this copy.
struct CStreamTextWriter::SNumberState {
    SNumberPunctuation punctuation;
    std::ios_base::fmtflags floatfield;
    std::streamsize precision;
};

CStreamTextWriter::CStreamTextWriter(std::wostream& out) : m_out(out), m_buffer(new wchar_t[kPiece]) {
    if (NumberStreamStateIsPlain(out))
        m_numbers.reset(new SNumberState{NumberPunctuationOf(out.getloc()), out.flags() & std::ios_base::floatfield, out.precision()});
}

// The last piece is written here, so the stream must outlive the writer.
CStreamTextWriter::~CStreamTextWriter() { Flush(); }

void CStreamTextWriter::Write(const wchar_t* text, std::size_t count) {
    // Unformatted output: a width set on the stream neither pads this text nor is used up by it.
    if (count > 0) m_out.write(text, static_cast<std::streamsize>(count));
}

void CStreamTextWriter::Flush() {
    Write(m_buffer.get(), m_used);
    m_used = 0;
}

void CStreamTextWriter::Number(double value) {
    if (m_numbers) {
        // Room may flush first, so the number always has its full space in the buffer. The used
        // count grows only on success, so a refused layout leaves nothing behind.
        const std::size_t n = LayOutNumber(value, m_numbers->floatfield, m_numbers->precision, 0, m_numbers->punctuation,
                                           Room(kNumberTextRoom));
        if (n > 0) {
            m_used += n;
            return;
        }
    }
    // Buffered text has to reach the stream before the number does, or the two would change
    // places.
    Flush();
    m_out << value;
}

void CStreamTextWriter::Text(std::u16string_view text) {
    // Surrogates pair up (or not) as the conversion decides; everything else widens as it is.
    if (std::any_of(text.begin(), text.end(), [](char16_t c) { return c >= 0xD800 && c <= 0xDFFF; })) {
        Text(std::wstring_view(sys::Utf16ToWide(text)));
        return;
    }
    while (!text.empty()) {
        // A text of 20000 characters goes through as pieces of 8192, 8192 and 3616.
        const std::size_t n = std::min(text.size(), kPiece);
        std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), Room(n));
        m_used += n;
        text.remove_prefix(n);
    }
}

std::size_t LongestFixedNumberText(const SNumericFormat& format, double largest, std::u16string_view allowed) {
    const SNumberPunctuation& punctuation = NumberPunctuationOf(GetNumberLocale());
    // The range test is written as a negation so that a `largest` that is not a number is refused
    // too.
    if (!punctuation.usable || !(largest >= 0 && largest < 1e15)) return 0;
    const SNumberStyle style = format.PlanDigits(format.textStyle);
    if (style.notation != NOTATION_FIXED) return 0;
    // As the stream: a negative precision means 6.
    const int decimals = style.decimals < 0 ? 6 : style.decimals;
    if (decimals > 22) return 0;
    const bool grouped = !punctuation.grouping.empty();
    auto in = [allowed](wchar_t c) { return allowed.find(static_cast<char16_t>(c)) != std::u16string_view::npos; };
    // Besides the digits, a value may need the minus sign, and padding up to the width needs the
    // blank.
    for (const char16_t c : std::u16string_view(u"0123456789 -"))
        if (!in(c)) return 0;
    if ((decimals > 0 && !in(punctuation.point)) || (grouped && !in(punctuation.separator))) return 0;
    // Digits before the point: rounding adds less than one to the value.
    std::size_t whole = 1;
    // For 999.5 the test value is 1000.5, which passes 10, 100 and 1000 and gives 4 digits, as
    // rounding may turn the number into 1000.
    for (double next = 10; largest + 1 >= next; next *= 10) ++whole;
    // Adds up a sign, the digits, a separator between every two digits as the worst grouping, and
    // the point with its decimals. With 4 digits, grouping and 2 decimals that is 1 + 4 + 3 + 3 =
    // 11.
    const std::size_t natural = 1 + whole + (grouped ? whole - 1 : 0) + (decimals > 0 ? 1 + static_cast<std::size_t>(decimals) : 0);
    // Shorter numbers are padded up to the width, so the width is the least the bound can be.
    return std::max(natural, style.width > 0 ? static_cast<std::size_t>(style.width) : std::size_t{0});
}

CStr FormatNumberText(const SNumericFormat& format, double internal) {
    const SNumberPunctuation& punctuation = NumberPunctuationOf(GetNumberLocale());
    if (punctuation.usable) {
        const double shown = format.units.ToDisplay(internal);
        const SNumberStyle style = format.MakeStreamFormat(format.PlanDigits(format.textStyle), shown);
        // Left empty for any other notation, which is how a stream marks its general format.
        std::ios_base::fmtflags floatfield{};
        if (style.notation == NOTATION_FIXED) floatfield = std::ios_base::fixed;
        else if (style.notation == NOTATION_SCIENTIFIC) floatfield = std::ios_base::scientific;
        char16_t text[kNumberTextRoom];
        const std::size_t n = LayOutNumber(shown, floatfield, style.decimals, style.width,
                                           punctuation, text);
        if (n > 0) return CStr(std::u16string(text, n));
    }
    // The fallback gets the value in internal units, not the converted one used above.
    return format.Format(internal);
}
