/*
 * Keeps the ranges of one graph axis in internal units and converts them on the way in and out.
 * ToDisplay and ToInternal are the inverse pair on which the range getters and SetRangeFromDisplay
 * build. SaveState and RestoreState hold one earlier explicit range together with its automatic
 * flags.
 */
#include "report/model/CReportGraphAxis.h"

#include "foundation/CUnitsContext.h"

CReportGraphAxis::CReportGraphAxis(std::int32_t position, std::int32_t id) : position(position), id(id), units(GetNoUnits()) {}

double CReportGraphAxis::ToDisplay(double value) const {
    // The complement works on internal values, so it comes before the unit conversion: with base
    // 100, 30 turns into 70 and only then into display units.
    return units.ToDisplay(complement.Apply(value));
}

CReportGraphAxis::SDisplay CReportGraphAxis::GetDisplay() const {
    return {complement.Applies(), complement.base, CDisplayConversion(units)};
}

double CReportGraphAxis::ToInternal(double display) const {
    // The reverse order of ToDisplay. The complement is its own inverse, as 100 - 70 gives 30
    // again.
    return complement.Apply(units.ToInternal(display));
}

double CReportGraphAxis::GetMinDisplay() const {
    return ToDisplay(complement.Applies() ? max : min);
}

double CReportGraphAxis::GetMaxDisplay() const {
    return ToDisplay(complement.Applies() ? min : max);
}

double CReportGraphAxis::GetDataMinDisplay() const {
    return ToDisplay(complement.Applies() ? dataMax : dataMin);
}

double CReportGraphAxis::GetDataMaxDisplay() const {
    return ToDisplay(complement.Applies() ? dataMin : dataMax);
}

void CReportGraphAxis::SetScale(bool linearScale, bool automaticMin, bool automaticMax, double minimum, double maximum) {
    linear = linearScale ? 1 : 0;
    autoMin = automaticMin ? 1 : 0;
    autoMax = automaticMax ? 1 : 0;
    min = minimum;
    max = maximum;
}

void CReportGraphAxis::SetDataRange(double minimum, double maximum) {
    dataMin = minimum;
    dataMax = maximum;
}

void CReportGraphAxis::SetRangeFromDisplay(double displayMin, double displayMax) {
    if (complement.Applies()) {
        // The complement flips the order, so the ends cross over: with base 100 and no unit, a
        // shown range of 60 to 90 is stored as 10 to 40, and GetMinDisplay reads 60 back from the
        // 40.
        min = ToInternal(displayMax);
        max = ToInternal(displayMin);
    } else {
        min = ToInternal(displayMin);
        max = ToInternal(displayMax);
    }
}

void CReportGraphAxis::SaveState() {
    savedMin = min;
    savedMax = max;
    savedAutoMin = autoMin;
    savedAutoMax = autoMax;
    saved = 1;
}

void CReportGraphAxis::RestoreState() {
    // The flag stays set after a restore, so the same state can be restored more than once.
    if (saved == 0) return;
    min = savedMin;
    max = savedMax;
    autoMin = savedAutoMin;
    autoMax = savedAutoMax;
}

CStr CReportGraphAxis::GetTitleText(bool withUnit) const {
    const auto& owner = context != nullptr ? context : GetDefaultPlaceholderContext();
    CStr text = owner->ExpandNumericPlaceholders(title);
    const CStr unit = units.GetLabel();
    if (withUnit && !unit.IsEmpty()) text += u" (" + unit + u")";
    return text;
}

std::int32_t CReportGraphAxis::GetTextAngle() const {
    if (position == AXIS_LEFT) return 900;
    if (position == AXIS_RIGHT) return 2700;
    return 0;
}

void SetAxisRange(CReportGraphAxis& axis, double min, double max) {
    axis.min = min;
    axis.max = max;
}

void SetAxisScaleFlags(CReportGraphAxis& axis, bool autoMin, bool autoMax) {
    axis.autoMin = autoMin ? 1 : 0;
    axis.autoMax = autoMax ? 1 : 0;
}
