/*
 * Shows a unit's name between a prefix and a suffix, taken either from the pair that matches the
 * current unit selection or from a fixed unit's own label. A change of selection simply loads the
 * control again.
 */
#include "editor/fields/CUnitText.h"

#include "foundation/CUnitSelection.h"

CUnitText::CUnitText(int controlId, std::shared_ptr<CUnitSelection> selection, const std::array<SChoiceText, 3>& pairs,
                     const CStr& prefix, const CStr& suffix)
    : CVHStaticField(controlId), m_pSelection(std::move(selection)), m_Pairs(pairs), m_Prefix(prefix),
      m_Suffix(suffix) {}

CUnitText::CUnitText(int controlId, const CUnits& units, const CStr& prefix, const CStr& suffix)
    : CVHStaticField(controlId), m_Units(units), m_Prefix(prefix), m_Suffix(suffix) {}

CUnitText::~CUnitText() = default;

bool CUnitText::AttachEditor(CVHEditorBase* editor) { return AttachAndLoad(editor); }

void CUnitText::LoadControl() {
    // A selection change may arrive while no control is attached; there is nothing to set then.
    if (!IsAttached()) return;
    CStr text;
    if (m_pSelection) {
        for (const SChoiceText& pair : m_Pairs) {
            // When no pair matches, the prefix and suffix are shown alone.
            if (pair.choice != m_pSelection->GetCurrent()) continue;
            text = CStr(pair.textId);
            break;
        }
    } else {
        text = m_Units.GetLabel();
    }
    SetText(m_Prefix + text + m_Suffix);
}
