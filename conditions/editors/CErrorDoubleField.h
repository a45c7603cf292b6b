#pragma once
// A number field whose value is checked again whenever its limits move: a stored value that
// the new limits leave outside is out of range at once, and one they take back in is cleared.

#include "editor/fields/CVHNumericEditField.h"

class CErrorDoubleField : public CVHNumericEditField {
public:
    CErrorDoubleField(int controlId, TFormattedNumeric<double>* value, int labelId = 0, int unitId = 0);

    // The new limits, then the check of the held value (error 2 out of range).
    void SetRange(double minimum, double maximum);

private:
    TFormattedNumeric<double>* m_pValue;
};
