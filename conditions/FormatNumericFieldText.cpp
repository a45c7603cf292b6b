/*
 * Plans the digits first, then resolves the style for the value in display units.
 */
#include "conditions/FormatNumericFieldText.h"

SNumberStyle FormatNumericFieldText(const TFormattedNumeric<double>& value) {
    const SNumericFormat& format = value.GetDesc().format;
    return format.MakeStreamFormat(format.PlanDigits(format.textStyle), format.units.ToDisplay(value.Get()));
}
