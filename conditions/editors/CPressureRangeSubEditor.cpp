/*
 * Binds two numeric fields directly to the range's limits under one shared descriptor, then ties
 * them together with a minimum/maximum checker. The descriptor is chosen once at construction, so
 * a later change of the range's mode does not reach the fields.
 */
#include "conditions/editors/CPressureRangeSubEditor.h"

#include "editor/fields/CVHMinMaxSubEditor.h"
#include "editor/fields/CVHNumericEditField.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CPressureRange.h"

#include <algorithm>

namespace {
TNumericDesc<double> RangeFieldDesc(bool absolute) {
    TNumericDesc<double> desc = absolute ? DPressureAbsFull::Descriptor() : DPressureRel::Descriptor();
    if (absolute) {
        // Wide enough for the largest allowed pressure in whatever unit is shown.
        CStr widest = desc.format.FormatSigned(desc.upperLimit);
        // Blanks around the formatted text would otherwise count toward the width; the max below
        // can widen the field but not narrow it.
        widest.Trim();
        desc.format.entryStyle.width = std::max(desc.format.entryStyle.width, static_cast<std::int32_t>(widest.GetLength()));
    }
    return desc;
}
} // namespace

CPressureRangeSubEditor::CPressureRangeSubEditor(CPressureRange* range, CVHFieldContainerBase* parent, int lowerId,
                                                 int lowerUnitId, int upperId, int upperUnitId)
    : CSubEditor(parent), m_pRange(range), m_desc(RangeFieldDesc(range && range->IsAbsolute())) {
    // A null range leaves both field pointers null and adds nothing to the parent.
    if (!m_pRange) return;
    m_pLower = dynamic_cast<CVHNumericEditField*>(
        AddField(new CVHNumericEditField(lowerId, &m_pRange->lowerLimit, m_desc, 0, lowerUnitId)));
    m_pUpper = dynamic_cast<CVHNumericEditField*>(
        AddField(new CVHNumericEditField(upperId, &m_pRange->upperLimit, m_desc, 0, upperUnitId)));
    for (CVHNumericEditField* field : {m_pLower, m_pUpper})
        if (field) field->SetRange(0.0, m_desc.upperLimit);
    // The checker goes to the parent, not to this sub-editor, and needs both fields.
    if (m_pLower && m_pUpper && GetParent()) GetParent()->AddSubEditor(new CVHMinMaxSubEditor<double>(GetParent(), m_pLower, m_pUpper, 0.0));
}
