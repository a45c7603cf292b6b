/*
 * Chooses the range and tick steps of one graph axis and converts between its values and pixels.
 * SetAutoRange stores the data range in the axis record; SetRect stores the rectangle and, except
 * on the final pass, has ChooseTicks try steps through SetTicks on the range from GetRange.
 * SetTicks fills the minimum, maximum and their logarithms, which the conversions rely on, so
 * ticks must be chosen before anything is converted. DataToPixel takes plot values, meaning the
 * logarithm on a logarithmic axis, while the checked and depth conversions take display values.
 */
#include "reportwindows/graph/CGraphAxisView.h"

#include "report/model/CReportGraphAxis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr double kPixelLimit = 268435456.0;  // 2^28: bars still compute 3 * p in int
constexpr double kStepTable[] = {1.0, 2.0, 5.0};

// Casting NaN or a value outside int is undefined, so NaN becomes 0 and the rest is held at the
// limit first.
int SaturateToInt(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -kPixelLimit, kPixelLimit));
}

// A tick step written as table[g] * 10^e.
struct SStep {
    // An index into kStepTable, not the factor itself: g = 2 with e = -1 is 5 * 0.1 = 0.5.
    int g = 0;
    int e = 0;
    double Value() const { return kStepTable[g] * std::pow(10.0, e); }
};

// The next smaller step; a logarithmic axis steps whole decades while above 10.
SStep StepDown(SStep step, bool linear) {
    // A linear axis goes 10, 5, 2, 1, 0.5, while a logarithmic one goes 1000, 100, 10, 5, 2, 1.
    if (!linear && step.e > 1) return {0, step.e - 1};
    if (step.g > 0) return {step.g - 1, step.e};
    return {2, step.e - 1};
}

// The minor step of a major step: two steps down from it.
SStep MinorOf(SStep step, bool linear) { return StepDown(StepDown(step, linear), linear); }

// The exponents of steps stay far inside int: ranges are finite and wider than zero.
int ToExponent(double value) { return static_cast<int>(std::clamp(value, -2000.0, 2000.0)); }

} // namespace

double RoundDownToStep(double value, double step) {
    return step * std::floor(value / step * (value > 0 ? 1.00000001 : 0.99999999));
}

// The counterpart of RoundDownToStep: a quotient a hair above 3 stays at 3 and does not go up to
// 4.
double RoundUpToStep(double value, double step) {
    return step * std::ceil(value / step * (value > 0 ? 0.99999999 : 1.00000001));
}

// Rounds the leading factor within its decade, so the value must be above 0. For 350 and step 2
// the factor 3.5 goes down to 2, giving 200.
double LogRoundDown(double value, double step) {
    const double lg = std::log10(value);
    const double power = std::floor(lg);
    const double mantissa = std::pow(10.0, lg - power);
    const double rounded = std::floor(mantissa / step * 1.00000001) * step;
    // A step larger than the factor would round to 0, so the start of the decade is used: 350 with
    // step 5 gives 100.
    if (rounded < 1) return std::pow(10.0, power);
    return rounded * std::pow(10.0, power);
}

double LogRoundUp(double value, double step) {
    const double lg = std::log10(value);
    const double power = std::floor(lg);
    const double mantissa = std::pow(10.0, lg - power);
    // An exact power of ten is already a tick. Without this, 100 with step 2 would move up to 200.
    if (mantissa == 1) return std::pow(10.0, power);
    return std::ceil(mantissa / step * 0.99999999) * step * std::pow(10.0, power);
}

// True when either end is below 10^-5 in size or at least 10^9. An end of 0 has no logarithm and
// takes the exponent of the step instead.
bool IsExponentFormat(double min, double max, double step) {
    const double dStep = std::floor(std::log10(step));
    const double dMax = max == 0 ? dStep : std::floor(std::log10(std::fabs(max)));
    const double dMin = min == 0 ? dStep : std::floor(std::log10(std::fabs(min)));
    return dMax < -5 || dMax > 8 || dMin < -5 || dMin > 8;
}

CGraphAxisView::CGraphAxisView(CReportGraphAxis& axis) : axis_(axis) {}

double CGraphAxisView::ToDisplayUnits(double internal) const { return axis_.ToDisplay(internal); }

double CGraphAxisView::ToInternalUnits(double display) const { return axis_.ToInternal(display); }

bool CGraphAxisView::IsLinear() const { return axis_.linear != 0; }

// Gives the pixels pa and pb at which the plot values va and vb lie. Vertical axes start at the
// bottom, so values grow upwards, and a reversed axis swaps the values, not the pixels. Depth axes
// get no pixel span, only values.
void CGraphAxisView::GetSpans(double& pa, double& pb, double& va, double& vb) const {
    switch (axis_.position) {
    case 0:
    case 1:
        pa = left_;
        pb = right_;
        break;
    case 2:
    case 3:
        pa = bottom_;
        pb = top_;
        break;
    default:
        pa = 0;
        pb = 0;
        break;
    }
    va = IsLinear() ? min_ : logMin_;
    vb = IsLinear() ? max_ : logMax_;
    if (axis_.reversed != 0) std::swap(va, vb);
}

// Interpolates between the ends and rounds to the nearest pixel by adding about a half before
// floor. On an axis of 0 to 10 over pixels 100 to 300, 2.5 gives 150.
int CGraphAxisView::DataToPixel(double plotValue) const {
    double pa, pb, va, vb;
    GetSpans(pa, pb, va, vb);
    return SaturateToInt(std::floor((pb - pa) * (plotValue - va) / (vb - va) + pa + 0.50112341232));
}

void CGraphAxisView::DataToPixels(const double* plotValues, std::size_t count, int* pixels) const {
    double pa, pb, va, vb;
    GetSpans(pa, pb, va, vb);
    for (std::size_t i = 0; i < count; ++i) {
        // The same formula as in DataToPixel; the two must change together, or curves and single
        // points would part by a pixel.
        const double v = (pb - pa) * (plotValues[i] - va) / (vb - va) + pa + 0.50112341232;
        // floor without the library call where the value is a small whole-number range: the
        // same result, for long curves the larger part of the cost.
        if (std::fabs(v) < kPixelLimit) {
            // The cast cuts towards zero, so negative fractions need one less: -2.3 becomes -2 and
            // then -3. NaN fails the test above and takes the other branch.
            const int t = static_cast<int>(v);
            pixels[i] = t - (static_cast<double>(t) > v ? 1 : 0);
        } else {
            pixels[i] = SaturateToInt(std::floor(v));
        }
    }
}

// Takes a display value. Outside the range it returns 0, which can also be a real pixel, so
// callers must look at inRange.
int CGraphAxisView::DataToPixelChecked(double display, bool& inRange) const {
    inRange = min_ <= display && display <= max_;
    double value = display;
    if (!IsLinear()) {
        // Written as a negation so that NaN is turned away along with zero and negative values.
        if (!(display > 0)) {
            inRange = false;
            return 0;
        }
        value = std::log10(display);
    }
    return inRange ? DataToPixel(value) : 0;
}

// The inverse of DataToPixel, except that a logarithmic axis gives back the display value, not its
// logarithm. It needs a position from 0 to 3 and a rectangle with some length along the axis.
double CGraphAxisView::PixelToData(int pixel) const {
    double pa, pb, va, vb;
    GetSpans(pa, pb, va, vb);
    const double value = (pixel - pa) * (vb - va) / (pb - pa) + va;
    return IsLinear() ? value : std::pow(10.0, value);
}

// The offset grows from 0 at the start of the axis to the full depth width at its end: with a
// width of 20 and a range of 0 to 10, 2.5 gives 5.
int CGraphAxisView::DepthOffsetX(double display) const {
    double pa, pb, va, vb;
    GetSpans(pa, pb, va, vb);
    const double value = IsLinear() ? display : std::log10(display);
    return SaturateToInt(std::trunc((value - va) * depthWidth_ / (vb - va)));
}

// Negative because depth goes up the screen, where pixel y gets smaller.
int CGraphAxisView::DepthOffsetY(double display) const {
    double pa, pb, va, vb;
    GetSpans(pa, pb, va, vb);
    const double value = IsLinear() ? display : std::log10(display);
    return -SaturateToInt(std::trunc((value - va) * depthHeight_ / (vb - va)));
}

// Takes each end from the data or from the fixed setting and makes sure that both are finite, that
// hi lies above lo and that a logarithmic range is positive. The step search takes logarithms of
// the span and depends on this.
void CGraphAxisView::GetRange(double& lo, double& hi) const {
    const bool linear = IsLinear();
    auto widen = [&] {
        if (!linear) {
            lo = std::max(lo, 1e-30);
            hi = std::max(hi, 1e-30);
        }
        // Ends in the wrong order collapse onto lo and are then widened a little: 5 and 3 become
        // about 4.9999975 and 5.0000025.
        hi = std::max(lo, hi);
        if (lo == 0 && hi == 0) hi = 1;
        const double f = (std::fabs(lo) + std::fabs(hi)) * 1e-6 * 0.5;
        if (f > hi - lo) {
            lo -= f / 2;
            hi += f / 2;
        }
    };
    lo = axis_.autoMin != 0 ? axis_.GetDataMinDisplay() : axis_.GetMinDisplay();
    hi = axis_.autoMax != 0 ? axis_.GetDataMaxDisplay() : axis_.GetMaxDisplay();
    // NaN ends would survive max(), so they are caught before it.
    if (std::isfinite(lo) && std::isfinite(hi)) widen();
    // Equal ends too small to widen (denormals) leave no span either.
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(hi - lo) || !(hi > lo)) {
        // What an axis without data shows: the scale code below relies on a finite span.
        lo = linear ? 0.0 : 1.0;
        hi = 1.0;
        widen();
    }
}

// Widens the data range to the minimum span around its middle, but does not push the low end below
// the fixed minimum. Data of 4 to 6 with span 10 becomes 0 to 10 when that minimum is 0. When it
// is 2, the low end stays at 4 and the high end goes from 10 to 12, so that 2 to 12 still spans
// 10.
void CGraphAxisView::SetAutoRange(double dataMin, double dataMax) {
    const double span = axis_.minSpan;
    const double fixedMin = axis_.GetMinDisplay();
    const double mid = (dataMin + dataMax) / 2;
    const double low = mid - span / 2;
    const double high = mid + span / 2;
    double lo = dataMin;
    if (lo > low && !(low < fixedMin)) lo = low;
    double hi = std::max(high, dataMax);
    if (span > hi - lo && fixedMin > low) hi += fixedMin - low;
    // The record keeps internal units; under the complement rule the display minimum is the
    // stored maximum.
    if (axis_.complement.Applies())
        axis_.SetDataRange(axis_.ToInternal(hi), axis_.ToInternal(lo));
    else
        axis_.SetDataRange(axis_.ToInternal(lo), axis_.ToInternal(hi));
}

// Starts with a coarse step and refines it until the ticks exceed the limit, then returns to the
// step before. For 0 to 10 with automatic ends and a budget of 6, the steps 10, 5 and 2 give 2, 3
// and 6 ticks; step 1 gives 11, so 2 is kept.
int CGraphAxisView::ChooseTicks(int budget) {
    const bool linear = IsLinear();
    const int limit = std::min(budget, 15);
    double lo, hi;
    GetRange(lo, hi);
    const double lg = std::log10(hi - lo);
    SStep step{0, ToExponent(std::floor(lg))};
    const double mantissa = std::pow(10.0, lg - std::floor(lg));
    if (linear) {
        step.g = mantissa < 2 ? 0 : mantissa < 5 ? 1 : 2;
    } else {
        // A logarithmic axis starts with a step as wide as all its decades: 1 to 1000 starts at
        // 10^3.
        step.e = ToExponent(std::ceil(std::log10(hi)) - std::floor(std::log10(lo)));
    }
    int count = SetTicks(step.Value(), MinorOf(step, linear).Value(), lo, hi);
    while (step.Value() > 0) {
        const SStep previous = step;
        step = StepDown(step, linear);
        const int next = SetTicks(step.Value(), MinorOf(step, linear).Value(), lo, hi);
        // With fewer than two ticks the search goes on even over the limit. SetTicks runs again
        // for the earlier step because the try just made has overwritten the fields.
        if (count >= 2 && next > limit) return SetTicks(previous.Value(), MinorOf(previous, linear).Value(), lo, hi);
        count = next;
    }
    return count;
}

int CGraphAxisView::SetTicks(double majorStep, double minorStep, double lo, double hi) {
    // A step that has shrunk to 0 cannot be walked. The count returned is far above the limit of
    // 15, so ChooseTicks does not settle on it.
    if (!(majorStep > 0)) {
        min_ = lo;
        max_ = hi;
        return 30000;
    }
    const bool autoMin = axis_.autoMin != 0;
    const bool autoMax = axis_.autoMax != 0;
    if (IsLinear()) {
        // Automatic ends move outwards to a minor step, while fixed ends stay exactly as set. An
        // automatic 0.7 with minor step 0.5 starts the axis at 0.5; a fixed 3 with major step 5
        // keeps 3 and has its first tick at 5.
        min_ = autoMin ? RoundDownToStep(lo, minorStep) : lo;
        max_ = autoMax ? RoundUpToStep(hi, minorStep) : hi;
        firstTick_ = autoMin ? min_ : RoundUpToStep(min_, majorStep);
    } else {
        min_ = autoMin ? LogRoundDown(lo, minorStep) : lo;
        max_ = autoMax ? LogRoundUp(hi, minorStep) : hi;
        // GetSpans reads these in place of the ends, so they must be renewed whenever the ends
        // change.
        logMin_ = std::log10(min_);
        logMax_ = std::log10(max_);
        if (majorStep <= 10 || !autoMin)
            firstTick_ = LogRoundUp(min_, majorStep);
        else
            firstTick_ = min_;
    }
    majorStep_ = majorStep;
    minorStep_ = minorStep;
    exponentLabels_ = IsExponentFormat(min_, max_, majorStep);
    mantissaLabels_ = IsLinear() || majorStep < 10;
    // Without a callback the walk only counts, so the count matches the ticks that the same walk
    // would visit.
    return ForEachTick(firstTick_, max_, majorStep_, nullptr, nullptr);
}

int CGraphAxisView::ForEachTick(double start, double end, double step, TickCallback callback, void* context) const {
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(step) || !(step > 0)) return 0;
    int visited = 0;
    auto visit = [&](double value) {
        if (callback != nullptr) callback(value, context);
        ++visited;
    };
    if (IsLinear()) {
        start = RoundUpToStep(start, step);
        // A step too small to change start would never get anywhere.
        if (start + step == start) return 0;
        // A negative or zero end keeps its own tick: the tolerance reaches past it.
        const double limit = end > 0 ? end * 1.00000001 : end + std::max(-end, step) * 1e-8;
        for (std::int64_t k = 0;; ++k) {
            // Multiplied afresh each time, as adding the step again and again would pile up
            // rounding error.
            const double value = start + static_cast<double>(k) * step;
            if (!(value < limit)) break;
            visit(value);
        }
        return visited;
    }
    // The first tick from SetTicks is taken as it is; any other start is rounded up to the step.
    if (start != firstTick_) start = LogRoundUp(start, step);
    if (!(start > 0) || !std::isfinite(start)) return 0;
    double power = std::floor(std::log10(start));
    double mantissa = start / std::pow(10.0, power);
    const double stepPower = std::floor(std::log10(step));
    if (stepPower < 1 && mantissa + step == mantissa) return 0;
    const double limit = end * 1.00000001;
    double value = start;
    double previous = 0;
    // The second condition ends the walk if the value stops growing.
    while (value < limit && value > previous) {
        visit(value);
        previous = value;
        if (stepPower >= 1) {
            // Steps of 10 and more jump whole decades: a step of 100 visits 1, 100, 10000.
            power += stepPower;
        } else {
            // Within a decade the count restarts from 0 after the 1, so step 2 visits 1, 2, 4, 6,
            // 8, 10 and not 1, 3, 5.
            if (mantissa < step / 2 + 1 && step > 1.1) mantissa = 0;
            mantissa += step;
            if (mantissa > 10 - step / 2) {
                mantissa = 1;
                power += 1;
            }
        }
        value = mantissa * std::pow(10.0, power);
    }
    return visited;
}

// Stores the rectangle and works out how many ticks there is room for. A horizontal axis 400 wide
// with an overhang of 10 gets 400 / 40 = 10; a vertical one 240 high with overhangs of 6 and 6
// gets 20 / 3 = 6. With no overhang the budget is 0. The final pass keeps the steps already
// chosen.
void CGraphAxisView::SetRect(int left, int bottom, int right, int top, bool finalPass) {
    left_ = left;
    bottom_ = bottom;
    right_ = right;
    top_ = top;
    rectSet_ = true;
    const int along = std::max(overhangBefore_, overhangAfter_);
    int budget = 0;
    switch (axis_.position) {
    case 0:
    case 1:
        budget = along > 0 ? (right - left) / (4 * along) : 0;
        break;
    case 4:
    case 5:
        // Uses the depth height, so SetDepthSize has to come before this call on a depth axis.
        budget = along > 0 ? depthHeight_ / (4 * along) : 0;
        break;
    case 2:
    case 3:
        budget = overhangBefore_ + overhangAfter_ > 0 ? ((bottom - top) / (overhangBefore_ + overhangAfter_)) / 3 : 0;
        break;
    default:
        break;
    }
    if (!IsLinear() && (axis_.position == 0 || axis_.position == 1 || axis_.position == 4 || axis_.position == 5)) budget /= 2;
    if (!finalPass) ChooseTicks(budget);
}

void CGraphAxisView::SetDepthSize(int width, int height) {
    depthWidth_ = width;
    depthHeight_ = height;
}
