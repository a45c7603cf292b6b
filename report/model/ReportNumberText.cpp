#include "report/model/ReportNumberText.h"

#include "foundation/SNumericFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <ios>
#include <locale>
#include <ostream>
#include <string>

namespace {

// Room for the widest fixed double (309 digits) with a few dozen decimals; longer texts take the stream.
constexpr std::size_t kNumberTextRoom = 400;

// What a locale changes in a number's text: its decimal point and digit grouping.
struct SNumberPunctuation {
    bool usable = false;  // both separators one UTF-16 unit each
    wchar_t point = L'.';
    wchar_t separator = L',';
    std::string grouping;  // empty: no grouping
};

SNumberPunctuation ReadNumberPunctuation(const std::locale& locale) {
    SNumberPunctuation result;
    if (!std::has_facet<std::numpunct<wchar_t>>(locale)) return result;
    const auto& facet = std::use_facet<std::numpunct<wchar_t>>(locale);
    result.point = facet.decimal_point();
    result.separator = facet.thousands_sep();
    result.grouping = facet.grouping();
    // The stream groups only when the first group has a size.
    if (!result.grouping.empty() && (static_cast<signed char>(result.grouping[0]) <= 0 || result.grouping[0] == CHAR_MAX))
        result.grouping.clear();
    result.usable = static_cast<char32_t>(result.point) < 0xD800 && static_cast<char32_t>(result.separator) < 0xD800;
    return result;
}

// The punctuation of `locale`, looked up again only when the locale changes.
const SNumberPunctuation& NumberPunctuationOf(const std::locale& locale) {
    thread_local std::locale cachedLocale = std::locale::classic();
    thread_local SNumberPunctuation cached = ReadNumberPunctuation(cachedLocale);
    if (locale != cachedLocale) {
        cachedLocale = locale;
        cached = ReadNumberPunctuation(locale);
    }
    return cached;
}

// Copies the integer digits [first, last) to `out` with the separator between groups counted
// from the right (the last size repeats; a size of 0 or less, or CHAR_MAX, ends the grouping).
template <class Char>
Char* GroupNumberDigits(const char* first, const char* last, const std::string& grouping, Char separator, Char* out) {
    std::size_t sizes[kNumberTextRoom];
    std::size_t groups = 0, lead = static_cast<std::size_t>(last - first);
    for (std::size_t i = 0;; ++i) {
        const char g = grouping[std::min(i, grouping.size() - 1)];
        if (static_cast<signed char>(g) <= 0 || g == CHAR_MAX || lead <= static_cast<std::size_t>(g)) break;
        lead -= static_cast<std::size_t>(g);
        sizes[groups++] = static_cast<std::size_t>(g);
    }
    for (std::size_t i = 0; i < lead; ++i) *out++ = Char(*first++);
    while (groups > 0) {
        *out++ = separator;
        for (std::size_t i = sizes[--groups]; i > 0; --i) *out++ = Char(*first++);
    }
    return out;
}

// Lays `value` out as a stream with these flags, precision and width would (blank fill, right
// aligned); 0 when the short way does not apply.
template <class Char>
std::size_t LayOutNumber(double value, std::ios_base::fmtflags floatfield, std::streamsize precision, std::streamsize width,
                         const SNumberPunctuation& punctuation, Char* out) {
    if (!punctuation.usable) return 0;
    std::chars_format form = std::chars_format::general;
    if (floatfield == std::ios_base::fixed) form = std::chars_format::fixed;
    else if (floatfield == std::ios_base::scientific) form = std::chars_format::scientific;
    else if (floatfield != std::ios_base::fmtflags()) return 0;  // hexadecimal
    // As the stream: a negative precision means 6.
    if (precision < 0) precision = 6;
    if (precision > 100 || width > static_cast<std::streamsize>(kNumberTextRoom)) return 0;
    char digits[kNumberTextRoom];
    const auto result = std::to_chars(digits, digits + sizeof digits, value, form, static_cast<int>(precision));
    if (result.ec != std::errc()) return 0;
    const char* const end = result.ptr;
    const char* const start = digits;
    const auto length = static_cast<std::size_t>(end - digits);
    const char* const point = std::find(start, end, '.');
    Char text[2 * kNumberTextRoom];
    Char* at = text;
    // Grouped as the stream does: the digits before the point, unless the text has no point and
    // is no run of digits ("1e+20", "nan", "inf").
    const bool digitRun = length < 3 || (digits[1] >= '0' && digits[1] <= '9' && digits[2] >= '0' && digits[2] <= '9');
    if (!punctuation.grouping.empty() && (point != end || digitRun)) {
        const char* first = digits;
        if (*first == '-' || *first == '+') *at++ = Char(*first++);
        at = GroupNumberDigits(first, point, punctuation.grouping, static_cast<Char>(punctuation.separator), at);
    } else {
        for (const char* c = digits; c != point; ++c) *at++ = Char(*c);
    }
    if (point != end) {
        *at++ = static_cast<Char>(punctuation.point);
        for (const char* c = point + 1; c != end; ++c) *at++ = Char(*c);
    }
    const auto n = static_cast<std::size_t>(at - text);
    const std::size_t pad = width > static_cast<std::streamsize>(n) ? static_cast<std::size_t>(width) - n : 0;
    if (pad + n > kNumberTextRoom) return 0;
    std::fill_n(out, pad, Char(' '));
    std::copy(text, at, out + pad);
    return pad + n;
}

} // namespace

void WriteStreamNumber(std::wostream& out, double value) {
    constexpr std::ios_base::fmtflags kChanging =
        std::ios_base::showpos | std::ios_base::showpoint | std::ios_base::uppercase;
    const std::ios_base::fmtflags flags = out.flags();
    if (out.width() == 0 && (flags & kChanging) == std::ios_base::fmtflags()) {
        const SNumberPunctuation& punctuation = NumberPunctuationOf(out.getloc());
        wchar_t text[kNumberTextRoom];
        const std::size_t n = LayOutNumber(value, flags & std::ios_base::floatfield, out.precision(), 0, punctuation, text);
        if (n > 0) {
            out.write(text, static_cast<std::streamsize>(n));
            return;
        }
    }
    out << value;
}

CStr FormatNumberText(const SNumericFormat& format, double internal) {
    const SNumberPunctuation& punctuation = NumberPunctuationOf(GetNumberLocale());
    if (punctuation.usable) {
        const double shown = format.units.ToDisplay(internal);
        const SNumberStyle style = format.MakeStreamFormat(format.PlanDigits(format.textStyle), shown);
        std::ios_base::fmtflags floatfield{};
        if (style.notation == NOTATION_FIXED) floatfield = std::ios_base::fixed;
        else if (style.notation == NOTATION_SCIENTIFIC) floatfield = std::ios_base::scientific;
        char16_t text[kNumberTextRoom];
        const std::size_t n = LayOutNumber(shown, floatfield, style.decimals, style.width,
                                           punctuation, text);
        if (n > 0) return CStr(std::u16string(text, n));
    }
    return format.Format(internal);
}
