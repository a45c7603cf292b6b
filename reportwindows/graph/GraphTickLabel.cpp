/*
 * Turns tick values into label texts and draws them, with an optional raised exponent.
 * FormatTickLabel chooses between a plain grouped number and a base text plus exponent text. The
 * two texts then go together to MeasureExponentLabel and DrawExponentLabel, which share one size
 * rule so that measured margins match what is drawn. An empty exponent text marks a plain label.
 */
#include "reportwindows/graph/GraphTickLabel.h"

#include "foundation/CStr.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/DC.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

// The exponent of a finite, non-zero value; far inside int.
int PowerOfTen(double value) { return static_cast<int>(std::floor(std::log10(std::fabs(value)))); }

} // namespace

CStr FormatGroupedNumber(double value, int decimals) {
    if (!std::isfinite(value)) return CStr(u"????");
    const CStr sign = value < 0 ? CStr(u"-") : CStr();
    // Adding half a unit of the last shown place lets the digits below be cut off instead of
    // rounded: 1234.5 with no decimals becomes 1235, then ",235" after "1".
    const double v = std::fabs(value) + 0.5 * std::pow(10.0, -std::max(decimals, 0));
    // Past 2^64 the integer part saturates rather than wrapping.
    const double whole = std::floor(v);
    std::uint64_t n = whole >= 18446744073709551615.0 ? UINT64_MAX : static_cast<std::uint64_t>(whole);
    std::u16string groups;
    // Groups are taken from the right and put in front of those already found; the leading group
    // is left in n and gets no zero padding.
    while (n >= 1000) {
        const CStr group(FormatFromText(CStr(u",%03ld")) % static_cast<long>(n % 1000));
        groups.insert(0, group.Str());
        n /= 1000;
    }
    CStr text = sign + CStr(FormatFromText(CStr(u"%d")) % n) + CStr(groups);
    if (decimals > 0) {
        text += u".";
        double fraction = v - whole;
        for (int i = 0; i < decimals; ++i) {
            fraction *= 10;
            // A fraction a hair below 1 may round to 10 on the way up.
            const int digit = std::clamp(static_cast<int>(fraction), 0, 9);
            text += static_cast<char16_t>(u'0' + digit);
            fraction -= digit;
        }
    }
    return text;
}

void FormatTickLabel(double value, double step, CStr& baseText, CStr& exponentText, bool linear, bool exponentLabels,
                     bool mantissaLabels) {
    exponentText.Empty();
    // A logarithmic axis has no constant step, so it is scaled to the value's decade: 200 at step
    // 1 gives 100. Zero or a negative value gives 0 or NaN here and ends in the test below.
    const double shownStep = linear ? step : std::min(step, 1.0) * std::pow(10.0, std::floor(std::log10(value)));
    if (!(shownStep > 0) || !std::isfinite(shownStep) || !std::isfinite(value)) {
        baseText = u"????";
        return;
    }
    const int stepPower = PowerOfTen(shownStep);
    const int valuePower = value == 0 ? stepPower : PowerOfTen(value);
    const double mantissa = value == 0 ? 0.0 : std::fabs(value) / std::pow(10.0, valuePower);
    if (exponentLabels && mantissaLabels) {
        // Enough mantissa digits to tell neighbouring ticks apart: 2.5e9 at step 5e8 has powers 9
        // and 8, so one digit and "2.5 x 10" with "9".
        const int digits = std::max(valuePower - stepPower, 0);
        // Formatted twice: the first pass turns "%%" into "%" and fills in the digit count. The
        // minus sign is literal because the mantissa is absolute.
        const CStr format(FormatFromText(CStr(value >= 0 ? u"%%.%df x 10" : u"-%%.%df x 10")) % digits);
        baseText = CStr(FormatFromText(format) % mantissa);
        exponentText = CStr(FormatFromText(CStr(u"%d")) % valuePower);
    } else if (exponentLabels) {
        baseText = u"10";
        exponentText = CStr(FormatFromText(CStr(u"%d")) % valuePower);
    } else {
        // 1 / step overflows for the smallest steps: no double needs more than 330 decimals.
        const double digits = shownStep >= 1 ? 0.0 : std::ceil(std::log10(1 / shownStep));
        // A step of 0.05 gives log10(20), about 1.3, and so two decimals.
        const int decimals = static_cast<int>(std::min(digits, 330.0));
        baseText = FormatGroupedNumber(value, decimals);
    }
}

ui::Size MeasureExponentLabel(ui::DC& dc, const CStr& baseText, const CStr& exponentText) {
    const ui::Size base = dc.GetTextExtent(baseText.Str());
    const ui::Size exponent = exponentText.IsEmpty() ? ui::Size{} : dc.GetTextExtent(exponentText.Str());
    return {base.cx + exponent.cx, std::max(exponent.cy / 2 + base.cy, exponent.cy)};
}

void DrawExponentLabel(ui::DC& dc, const CStr& baseText, const CStr& exponentText, int x, int y, int position) {
    const ui::Size size = MeasureExponentLabel(dc, baseText, exponentText);
    const ui::Size base = dc.GetTextExtent(baseText.Str());
    const ui::Size exponent = exponentText.IsEmpty() ? ui::Size{} : dc.GetTextExtent(exponentText.Str());
    switch (position) {
    case 0:
        x -= size.cx / 2;
        break;
    case 1:
        x -= size.cx / 2;
        y -= size.cy;
        break;
    case 2:
    case 4:
        x -= size.cx;
        y -= size.cy / 2;
        break;
    case 3:
    case 5:
        y -= size.cy / 2;
        break;
    default:
        break;
    }
    // The base drops by half the exponent's height, the same offset the measured height allows
    // for.
    dc.TextOut(x, y + exponent.cy / 2, baseText.Str());
    if (!exponentText.IsEmpty()) dc.TextOut(x + base.cx, y, exponentText.Str());
}
