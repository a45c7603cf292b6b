/*
 * Judges the value a number field already holds each time its limits change, so the out-of-range
 * error stays in step with them.
 */
#include "conditions/editors/CErrorDoubleField.h"

CErrorDoubleField::CErrorDoubleField(int controlId, TFormattedNumeric<double>* value, int labelId, int unitId)
    : CVHNumericEditField(controlId, value, labelId, unitId), m_pValue(value) {}

void CErrorDoubleField::SetRange(double minimum, double maximum) {
    CVHNumericEditField::SetRange(minimum, maximum);
    if (!m_pValue) return;
    const double value = m_pValue->Get();
    // Both limits are inclusive: with 1 to 10, a held 10 passes.
    const bool outside = value < minimum || value > maximum;
    // Setting or clearing the error refreshes its text and its display.
    if (outside) SetError(false, kNotAcceptable, true);
    else if (GetErrorCode() == kNotAcceptable) SetError(true, kNotAcceptable, true);
}
