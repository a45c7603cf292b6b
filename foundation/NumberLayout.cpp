#include "foundation/NumberLayout.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

namespace {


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

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr double kTwoToThe53 = 9007199254740992.0;

// |value| · 10^decimals rounded to an integer as printf rounds: half to even on the exact value
// of the double. False when it does not fit 53 bits. The product's rounding error is exact
// (fma), and it can only tip a fraction that sits exactly on one half: any other fraction is at
// least one unit of the product's last place away from it.
bool RoundScaled(double magnitude, int decimals, std::uint64_t& rounded) {
    const double power = kPowersOfTen[decimals];
    const double scaled = magnitude * power;
    if (!(scaled < kTwoToThe53)) return false;
    // The floor (not negative), through the signed conversions: one instruction each way.
    const auto whole = static_cast<std::int64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);
    auto n = static_cast<std::uint64_t>(whole);
    if (fraction > 0.5) {
        ++n;
    } else if (fraction == 0.5) {
        const double error = std::fma(magnitude, power, -scaled);
        if (error > 0 || (error == 0 && (n & 1) != 0)) ++n;
    }
    rounded = n;
    return true;
}

// Whether magnitude · 10^k lies below 1 exactly (k at most 22).
bool ScaledBelowOne(double magnitude, int k) {
    const double power = kPowersOfTen[k];
    const double product = magnitude * power;
    return product < 1.0 || (product == 1.0 && std::fma(magnitude, power, -product) < 0);
}

// n with `decimals` of its digits after `point` (zeros in front as needed), the sign first;
// written from the last digit back, two at a time.
template <class Char>
Char* WriteScaled(std::uint64_t n, int decimals, bool negative, Char point, Char* at) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    // The digit count from the bit length: log10(2) is about 1233 / 4096, low by at most one.
    static constexpr std::uint64_t kTens[20] = {
        1ull,           10ull,           100ull,           1000ull,           10000ull,
        100000ull,      1000000ull,      10000000ull,      100000000ull,      1000000000ull,
        10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull, 100000000000000ull,
        1000000000000000ull,    10000000000000000ull,    100000000000000000ull,
        1000000000000000000ull, 10000000000000000000ull};
    const int below = static_cast<int>((static_cast<unsigned>(std::bit_width(n | 1)) * 1233u) >> 12);
    const int digits = std::max(below + (n >= kTens[below] ? 1 : 0), 1);
    const int whole = std::max(digits - decimals, 1);
    if (negative) *at++ = Char('-');
    Char* const end = at + whole + (decimals > 0 ? 1 + decimals : 0);
    Char* p = end;
    auto put = [&](int count) {
        for (; count >= 2; count -= 2) {
            const auto pair = static_cast<std::size_t>(n % 100) * 2;
            n /= 100;
            *--p = Char(kPairs[pair + 1]);
            *--p = Char(kPairs[pair]);
        }
        if (count > 0) {
            *--p = Char('0' + static_cast<int>(n % 10));
            n /= 10;
        }
    };
    if (decimals > 0) {
        put(decimals);
        *--p = point;
    }
    put(whole);
    return end;
}

// "%.*f" of a finite value with few enough digits to round in 53 bits, else null.
template <class Char>
Char* FixedDigits(double value, int decimals, Char point, Char* first) {
    std::uint64_t n = 0;
    if (decimals > 22 || !RoundScaled(std::fabs(value), decimals, n)) return nullptr;
    return WriteScaled(n, decimals, std::signbit(value), point, first);
}

// "%.*g" of a finite value whose text has no exponent and at most 15 digits, else null.
template <class Char>
Char* GeneralDigits(double value, int precision, Char point, Char* first) {
    if (precision == 0) precision = 1;
    if (precision > 15) return nullptr;
    const double magnitude = std::fabs(value);
    int exponent = 0;  // the decimal exponent of the value rounded to `precision` digits
    if (magnitude != 0) {
        if (!(magnitude >= 1e-5 && magnitude < 1e15)) return nullptr;
        // From the binary exponent: 10^exponent <= 2^(e - 1) <= magnitude < 10^(exponent + 2).
        // The binary exponent of a normal double (the range above has no other), as frexp gives it.
        const int e = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7FF) - 1022;
        exponent = ((e - 1) * 78913) >> 18;
        const int next = exponent + 1;
        if (next >= 0 ? magnitude >= kPowersOfTen[next] : !ScaledBelowOne(magnitude, -next)) ++exponent;
    }
    for (int pass = 0; pass < 2; ++pass) {
        if (exponent < -4 || exponent >= precision) return nullptr;  // the exponent form
        const int decimals = precision - 1 - exponent;
        std::uint64_t n = 0;
        if (decimals > 22 || !RoundScaled(magnitude, decimals, n)) return nullptr;
        // Rounding carried into the next decade: one digit more before the point.
        if (magnitude != 0 && n >= static_cast<std::uint64_t>(kPowersOfTen[precision])) {
            ++exponent;
            continue;
        }
        // Trailing zeros go, and the point with them when nothing follows it.
        int shown = decimals;
        while (shown > 0 && n % 10 == 0) n /= 10, --shown;
        return WriteScaled(n, shown, std::signbit(value), point, first);
    }
    return nullptr;
}

// Puts the text [first, last) at `out` (it may be there already) with blanks on its left up to
// `width`; its length, or 0 when that exceeds the room.
template <class Char>
std::size_t PadNumberText(const Char* first, const Char* last, std::streamsize width, Char* out) {
    const auto n = static_cast<std::size_t>(last - first);
    const std::size_t pad = width > static_cast<std::streamsize>(n) ? static_cast<std::size_t>(width) - n : 0;
    if (pad + n > kNumberTextRoom) return 0;
    if (first != out || pad > 0) {
        std::copy_backward(first, last, out + pad + n);
        std::fill_n(out, pad, Char(' '));
    }
    return pad + n;
}

// Lays `value` out as a stream with these flags, precision and width would (blank fill, right
// aligned); 0 when the short way does not apply.
template <class Char>
std::size_t LayOutNumberAs(double value, std::ios_base::fmtflags floatfield, std::streamsize precision, std::streamsize width,
                         const SNumberPunctuation& punctuation, Char* out) {
    if (!punctuation.usable) return 0;
    std::chars_format form = std::chars_format::general;
    if (floatfield == std::ios_base::fixed) form = std::chars_format::fixed;
    else if (floatfield == std::ios_base::scientific) form = std::chars_format::scientific;
    else if (floatfield != std::ios_base::fmtflags()) return 0;  // hexadecimal
    // As the stream: a negative precision means 6.
    if (precision < 0) precision = 6;
    if (precision > 100 || width > static_cast<std::streamsize>(kNumberTextRoom)) return 0;
    // Most numbers of a report round within 53 bits: digits without the general conversion,
    // straight into `out` when the locale groups none.
    const bool shortForm = std::isfinite(value) && form != std::chars_format::scientific;
    auto digitsInto = [&](auto point, auto* at) {
        return form == std::chars_format::fixed ? FixedDigits(value, static_cast<int>(precision), point, at)
                                                : GeneralDigits(value, static_cast<int>(precision), point, at);
    };
    if (shortForm && punctuation.grouping.empty()) {
        if (Char* const end = digitsInto(static_cast<Char>(punctuation.point), out)) return PadNumberText(out, end, width, out);
    }
    char digits[kNumberTextRoom];
    char* const fast = shortForm ? digitsInto('.', digits) : nullptr;
    const auto result = fast ? std::to_chars_result{fast, std::errc()}
                             : std::to_chars(digits, digits + sizeof digits, value, form, static_cast<int>(precision));
    if (result.ec != std::errc()) return 0;
    const char* const end = result.ptr;
    const char* const start = digits;
    const auto length = static_cast<std::size_t>(end - digits);
    const char* const point = std::find(start, end, '.');
    // Short texts (all but a few) are laid out in place; grouping may lengthen one by half.
    Char spare[2 * kNumberTextRoom];
    Char* const text = 2 * length <= kNumberTextRoom ? out : spare;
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
    return PadNumberText(text, at, width, out);
}

} // namespace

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

std::size_t LayOutNumber(double value, std::ios_base::fmtflags floatfield, std::streamsize precision, std::streamsize width,
                         const SNumberPunctuation& punctuation, char16_t* out) {
    return LayOutNumberAs(value, floatfield, precision, width, punctuation, out);
}

std::size_t LayOutNumber(double value, std::ios_base::fmtflags floatfield, std::streamsize precision, std::streamsize width,
                         const SNumberPunctuation& punctuation, wchar_t* out) {
    return LayOutNumberAs(value, floatfield, precision, width, punctuation, out);
}
