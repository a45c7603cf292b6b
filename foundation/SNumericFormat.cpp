#include "foundation/SNumericFormat.h"

#include "foundation/NumberLayout.h"

#include <locale.h>
#include <wchar.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <sstream>
#include <string>

namespace {

const std::locale*& OverrideLocale() {
    static const std::locale* current = nullptr;
    return current;
}

// Reports and grids format every cell through here. Finite values are laid out as the stream
// would without it; the rest go through one stream per thread, made and imbued once (again only
// when the number locale changes).
CStr WriteStyled(double shown, const SNumberStyle& style) {
    const std::locale& locale = GetNumberLocale();
    if (std::isfinite(shown)) {
        const SNumberPunctuation& punctuation = NumberPunctuationOf(locale);
        std::ios_base::fmtflags floatfield{};
        if (style.notation == NOTATION_FIXED) floatfield = std::ios_base::fixed;
        else if (style.notation == NOTATION_SCIENTIFIC) floatfield = std::ios_base::scientific;
        char16_t text[kNumberTextRoom];
        const std::size_t n = LayOutNumber(shown, floatfield, style.decimals, style.width, punctuation, text);
        if (n > 0) return CStr(std::u16string_view(text, n));
    }
    thread_local std::wostringstream stream;
    if (stream.getloc() != locale) stream.imbue(locale);
    stream.str(std::wstring());
    stream.clear();
    stream.flags(std::ios_base::dec | std::ios_base::skipws);
    ApplyNumberStyle(stream, style);
    stream << shown;
    return FromWideText(stream.str());
}

// The "C" locale of the C library, made once.
locale_t ClassicCLocale() {
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return classic;
}

// The text without the number locale's grouping character.
std::wstring WithoutGrouping(const CStr& text) {
    std::wstring wide = ToWideText(text);
    const wchar_t separator = std::use_facet<std::numpunct<wchar_t>>(GetNumberLocale()).thousands_sep();
    if (separator != L'\0') std::erase(wide, separator);
    return wide;
}

} // namespace

std::wstring ToWideText(const CStr& text) {
    std::wstring wide;
    const char16_t* p = text.GetText();
    const int length = text.GetLength();
    wide.reserve(length);
    for (int i = 0; i < length; ++i) {
        char32_t c = p[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < length && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (p[i + 1] - 0xDC00);
            ++i;
        }
        wide.push_back(static_cast<wchar_t>(c));
    }
    return wide;
}

CStr FromWideText(const std::wstring& text) {
    std::u16string utf16;
    utf16.reserve(text.size());
    for (wchar_t w : text) {
        auto c = static_cast<char32_t>(w);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            c -= 0x10000;
            utf16.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            utf16.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            utf16.push_back(static_cast<char16_t>(c));
        }
    }
    return CStr(std::move(utf16));
}

std::locale MakeNumberLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

const std::locale& GetNumberLocale() {
    if (const std::locale* override = OverrideLocale()) return *override;
    static const std::locale locale = MakeNumberLocale();
    return locale;
}

ScopedNumberLocale::ScopedNumberLocale(const std::locale& locale)
    : m_previous(OverrideLocale()), m_locale(locale) {
    OverrideLocale() = &m_locale;
}

ScopedNumberLocale::~ScopedNumberLocale() {
    OverrideLocale() = m_previous;
}

std::wostream& ApplyNumberStyle(std::wostream& stream, const SNumberStyle& style) {
    if (style.notation == NOTATION_FIXED)
        stream.setf(std::ios_base::fixed, std::ios_base::floatfield);
    else if (style.notation == NOTATION_SCIENTIFIC)
        stream.setf(std::ios_base::scientific, std::ios_base::floatfield);
    stream.width(style.width);
    stream.precision(style.decimals);
    return stream;
}

CStr SNumericFormat::Format(double internal) const {
    const double shown = units.ToDisplay(internal);
    return WriteStyled(shown, MakeStreamFormat(PlanDigits(textStyle), shown));
}

CStr SNumericFormat::FormatSigned(double internal) const {
    const double shown = units.ToDisplay(internal);
    SNumberStyle style = MakeStreamFormat(PlanDigits(entryStyle), shown);
    if (internal < 0) style.width += 1;
    return WriteStyled(shown, style);
}

namespace {

// The fixed style a unit factor f makes of width w and d decimals.
SNumberStyle PlanFixedDigits(int32_t w, int32_t d, double f) {
    const int32_t k = w - d - (d > 0 ? 1 : 0);
    const double largest = std::pow(10.0, k) - 1.0;

    const double e = f == 0.0 ? 0.0 : std::log10(std::fabs(f));
    const double span = std::fabs(largest) * f;
    const int32_t g = span > 0.0 ? static_cast<int32_t>(std::ceil(std::log10(span))) : 0;
    // A factor counts one decade up from 7 and one decade down from 1/7.
    const double c = 1.0 - std::log10(7.0);
    const int32_t shift = static_cast<int32_t>(e < 0 ? std::ceil(e - c) : std::floor(e + c));

    int32_t planned = std::max(d - shift, 0);
    if (w > 0 && planned > w - 2) planned = w - 2;
    planned = std::max(planned, 0);
    const int32_t width = w <= 0 ? w : (planned > 0 ? g + planned + 1 : g + planned);
    SNumberStyle result;
    result.width = width;
    result.decimals = planned;
    result.notation = NOTATION_FIXED;
    return result;
}

} // namespace

SNumberStyle SNumericFormat::PlanDigits(const SNumberStyle& style) const {
    const int32_t w = style.width;
    const int32_t d = style.decimals;
    // Every table cell asks: the unit of no units is told by its one simple unit, the way
    // IsEqual would tell it, without a copy or a call.
    static const NBaseUnit::SSimpleUnit* const none = GetNoUnits().GetSimpleUnits().front().get();
    const auto& simple = units.GetSimpleUnits();
    if (style.notation != NOTATION_FIXED || (simple.size() == 1 && simple.front().get() == none)) return style;
    const double f = units.GetFactor();
    // The plan depends on the width, the decimals and the factor only; a grid or table asks for
    // the same few plans cell after cell, and each costs a pow and two logarithms.
    struct SPlan {
        int32_t width, decimals;
        double factor;
        SNumberStyle result;
    };
    thread_local std::array<SPlan, 4> plans{};
    thread_local std::size_t planned = 0, nextPlan = 0;
    for (std::size_t i = 0; i < planned; ++i)
        if (plans[i].width == w && plans[i].decimals == d && plans[i].factor == f) return plans[i].result;
    const SNumberStyle result = PlanFixedDigits(w, d, f);
    plans[nextPlan] = {w, d, f, result};
    nextPlan = (nextPlan + 1) % plans.size();
    planned = std::max(planned, nextPlan == 0 ? plans.size() : nextPlan);
    return result;
}

SNumberStyle SNumericFormat::MakeStreamFormat(const SNumberStyle& style, double shown) const {
    if (style.notation != NOTATION_AUTOMATIC) return style;
    const double a = std::fabs(shown);
    SNumberStyle result;
    result.width = style.width;
    if (a != 0.0 && (a >= style.upper || a <= style.lower)) {
        result.decimals = style.scientificDecimals;
        result.notation = NOTATION_SCIENTIFIC;
    } else {
        result.decimals = style.decimals;
        result.notation = NOTATION_FIXED;
    }
    return result;
}

bool SNumericFormat::ParseNumber(const CStr& text, std::size_t& end, double& out) const {
    std::wstring wide = WithoutGrouping(text);
    // Read as Format writes, by the number locale, whatever the C locale is at the time (a user's
    // script may set another): its decimal point read as the C locale's, and a point that is not
    // its own ends the number there, as the C library reads a number in that locale.
    const wchar_t point = std::use_facet<std::numpunct<wchar_t>>(GetNumberLocale()).decimal_point();
    if (point != L'.')
        for (wchar_t& c : wide) {
            if (c == L'.') c = L'\uFFFD';
            else if (c == point) c = L'.';
        }
    wchar_t* stop = nullptr;
    const double value = wcstod_l(wide.c_str(), &stop, ClassicCLocale());
    end = static_cast<std::size_t>(stop - wide.c_str());
    if (*stop != L'\0') return false;
    out = units.ToInternal(value);
    return true;
}

bool SNumericFormat::ParseUnsigned16(const CStr& text, std::size_t& end, uint16_t& out) const {
    const std::wstring wide = WithoutGrouping(text);
    wchar_t* stop = nullptr;
    // A minus sign wraps the value far above the limit, so only "-0" passes.
    const unsigned long value = std::wcstoul(wide.c_str(), &stop, 10);
    end = static_cast<std::size_t>(stop - wide.c_str());
    // A text without digits ("" or blanks) is no number, not 0.
    if (stop == wide.c_str() || *stop != L'\0' || value > 65535) return false;
    const double internal = std::trunc(units.ToInternal(static_cast<double>(value)));
    // A unit with an offset could carry the value out of 16 bits; refuse rather than wrap.
    if (!(internal >= 0.0 && internal <= 65535.0)) return false;
    out = static_cast<uint16_t>(internal);
    return true;
}
