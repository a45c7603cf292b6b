#include "foundation/TFormattedNumeric.h"

#include "foundation/CUnits.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cwchar>
#include <limits>
#include <memory>
#include <vector>

namespace {

// The fewest mantissa decimals, `decimals` or more, whose text gives `shown` back. A quantity
// shown in scientific form is a value someone set (a vacuum level, a pressure target, a material
// constant), and its mantissa is all its digits: one dropped moves it by up to half its leading
// digit (1.33e-03 read 1e-03). Six significant digits at most: a value converted from another
// unit holds endless digits, and then the style's own decimals stand.
int32_t HeldScientificDecimals(double shown, int32_t decimals) {
    constexpr int32_t kMostDecimals = 5;
    // Unit conversions round a set value by a few units of its last bit; that is no digit it holds.
    constexpr double kConversionRounding = 1e-12;
    if (!std::isfinite(shown) || shown == 0.0) return decimals;
    for (int32_t d = std::max(decimals, 0); d <= kMostDecimals; ++d) {
        char text[48];
        const std::to_chars_result written =
            std::to_chars(text, text + sizeof text, shown, std::chars_format::scientific, d);
        double back = 0.0;
        if (written.ec != std::errc() || std::from_chars(text, written.ptr, back).ec != std::errc()) break;
        if (std::fabs(back - shown) <= kConversionRounding * std::fabs(shown)) return d;
    }
    return decimals;
}

// A quantity's text: the text style, except that a scientific one shows every digit the value
// holds (above). Only a style scientific throughout: an automatic one turns scientific for
// figures outside its thresholds, results as often as set values, and keeps its decimals there.
CStr FormatQuantity(const SNumericFormat& format, double value) {
    if (format.textStyle.notation != NOTATION_SCIENTIFIC) return format.Format(value);
    const int32_t decimals = HeldScientificDecimals(format.units.ToDisplay(value), format.textStyle.decimals);
    if (decimals == format.textStyle.decimals) return format.Format(value);
    SNumericFormat held = format;
    held.textStyle.decimals = decimals;
    return held.Format(value);
}

// The displayed value after the entry text round trip.
template <class T>
double ShownAfterRoundTrip(const SNumericFormat& format, T x) {
    const double value = static_cast<double>(x);
    double parsed = value;
    std::size_t end = 0;
    (void)format.ParseNumber(format.FormatSigned(value), end, parsed);
    return format.units.ToDisplay(parsed);
}

// The signed 16-bit and unsigned 32-bit forms: base-10 integers within the type's range, with
// the grouping removal, whole-text rule and unit conversion of ParseNumber.
template <class T>
bool ParseInteger(const SNumericFormat& format, const CStr& text, std::size_t& end, T& out) {
    std::wstring wide = ToWideText(text);
    const wchar_t separator = std::use_facet<std::numpunct<wchar_t>>(GetNumberLocale()).thousands_sep();
    if (separator != L'\0') std::erase(wide, separator);
    wchar_t* stop = nullptr;
    errno = 0;
    double value = 0;
    if constexpr (std::is_signed_v<T>) {
        const long parsed = std::wcstol(wide.c_str(), &stop, 10);
        if (parsed < std::numeric_limits<T>::min() || parsed > std::numeric_limits<T>::max()) stop = nullptr;
        value = static_cast<double>(parsed);
    } else {
        const unsigned long parsed = std::wcstoul(wide.c_str(), &stop, 10);
        // A negative text wraps far beyond the range.
        if (errno == ERANGE || parsed > std::numeric_limits<T>::max()) stop = nullptr;
        value = static_cast<double>(parsed);
    }
    if (!stop) return false;
    end = static_cast<std::size_t>(stop - wide.c_str());
    // A text without digits ("" or blanks) is no number, not 0.
    if (stop == wide.c_str() || *stop != L'\0') return false;
    const double internal = std::trunc(format.units.ToInternal(value));
    if (!(internal >= static_cast<double>(std::numeric_limits<T>::min()) &&
          internal <= static_cast<double>(std::numeric_limits<T>::max())))
        return false;
    out = static_cast<T>(internal);
    return true;
}

} // namespace

template <class T>
bool TNumericDesc<T>::IsWithinLimits(T x) const {
    const double shown = ShownAfterRoundTrip(format, x);
    return ShownAfterRoundTrip(format, lowerLimit) <= shown && shown <= ShownAfterRoundTrip(format, upperLimit);
}

template <class T>
T TFormattedNumeric<T>::FromText(const CStr& text) {
    std::size_t end = 0;
    T parsed{};
    if (TryParse(text, end, parsed)) {
        if constexpr (std::is_same_v<T, double>) {
            m_value = parsed;
            if (m_desc->IsWithinLimits(m_value))
                m_value = std::min(std::max(m_value, m_desc->lowerLimit), m_desc->upperLimit);
        } else {
            Set(parsed);
        }
    }
    return m_value;
}

template <class T>
bool TFormattedNumeric<T>::TryParse(const CStr& text, std::size_t& end, T& out) const {
    if constexpr (std::is_same_v<T, double>)
        return m_desc->format.ParseNumber(text, end, out);
    else if constexpr (std::is_same_v<T, uint16_t>)
        return m_desc->format.ParseUnsigned16(text, end, out);
    else
        return ParseInteger(m_desc->format, text, end, out);
}

template <class T>
void TFormattedNumeric<T>::Set(T value) {
    m_value = value;
    if constexpr (!std::is_same_v<T, double>) {
        if (m_desc->IsWithinLimits(value)) m_value = std::min(std::max(value, m_desc->lowerLimit), m_desc->upperLimit);
    }
}

template <class T>
CStr TFormattedNumeric<T>::Format() const {
    return FormatQuantity(m_desc->format, static_cast<double>(m_value));
}

template <class T>
CStr TFormattedNumeric<T>::FormatForEntry() const {
    return m_desc->format.FormatSigned(static_cast<double>(m_value));
}

template <class T>
CStr TFormattedNumeric<T>::FormatWithUnit(unsigned unitTextId) const {
    CStr text = Format();
    text.AppendChar(u' ');
    text.Append(unitTextId != 0 ? LoadUnitText(unitTextId) : GetUnitLabel());
    return text;
}

template <class T>
CStr TFormattedNumeric<T>::GetUnitLabel() const {
    return m_desc->format.GetUnitLabel();
}

template <class T>
bool TFormattedNumeric<T>::DiffersWhenShown(T x) const {
    return !(FormatQuantity(m_desc->format, static_cast<double>(x)) == Format());
}

template struct TNumericDesc<double>;
template struct TNumericDesc<uint16_t>;
template struct TNumericDesc<int16_t>;
template struct TNumericDesc<uint32_t>;
template class TFormattedNumeric<double>;
template class TFormattedNumeric<uint16_t>;
template class TFormattedNumeric<int16_t>;
template class TFormattedNumeric<uint32_t>;

TNumericDesc<double>* NewNumericDesc(double lower, double upper, double defaultValue, const SNumberStyle& textStyle,
                                     const SNumberStyle& entryStyle) {
    return new TNumericDesc<double>{SNumericFormat(GetNoUnits(), entryStyle, textStyle), lower, upper, defaultValue};
}

const TNumericDesc<double>& GetGenericNumericDesc(unsigned decimals) {
    static std::vector<std::unique_ptr<TNumericDesc<double>>> cache;
    while (cache.size() <= decimals) {
        SNumberStyle style;
        style.decimals = static_cast<int32_t>(cache.size());
        cache.emplace_back(NewNumericDesc(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max(),
                                          0.0, style, style));
    }
    return *cache[decimals];
}
