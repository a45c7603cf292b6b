#pragma once
// The two limits of a report's pressure range as a minimum/maximum pair of numeric fields,
// typed once by the range's mode: relative pressures (0 to 1) or absolute pressures (0 to
// 380000 mmHg, shown in the user's pressure unit).

#include "editor/fields/CSubEditor.h"
#include "foundation/TFormattedNumeric.h"

class CPressureRange;
class CVHNumericEditField;

class CPressureRangeSubEditor : public CSubEditor {
public:
    // The range is the caller's and outlives the sub-editor.
    CPressureRangeSubEditor(CPressureRange* range, CVHFieldContainerBase* parent, int lowerId, int lowerUnitId,
                            int upperId, int upperUnitId);

    CVHNumericEditField* GetLowerField() const { return m_pLower; }
    CVHNumericEditField* GetUpperField() const { return m_pUpper; }
    const TNumericDesc<double>& GetDesc() const { return m_desc; }

private:
    CPressureRange* m_pRange;
    TNumericDesc<double> m_desc;
    CVHNumericEditField* m_pLower = nullptr;
    CVHNumericEditField* m_pUpper = nullptr;
};
