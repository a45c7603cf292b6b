/*
 * Adds a mixture button to the common adsorptive page and keeps an error on it while the gas is
 * dosed in mode 4 but lists no components. The constructor creates the button only for a record
 * whose form has that control; without it UpdateMixtureWarning does nothing. Pressing the button
 * runs a modal dialog directly on the record's component list and shares, then rechecks the
 * warning.
 */
#include "adsorptive/editors/CGasAdsAdsorptiveDataEditor.h"

#include "adsorptive/CAdsorptiveDataSubset.h"
#include "adsorptive/editors/AdsorptiveFieldBuilders.h"
#include "adsorptive/editors/CGasMixtureEditor.h"

namespace {
constexpr unsigned kEmptyMixtureText = 3246;
// Equals the offset of radio button 144 from IDC_DOSING_FIRST (140); the constructor enables the
// mixture button by that id, so the two must change together.
constexpr std::uint16_t kMixtureDosingMode = 4;
} // namespace

CGasAdsAdsorptiveDataEditor::CGasAdsAdsorptiveDataEditor(int templateId, CAdsorptiveDataSubset* data,
                                                         CContainer* container, bool allModes)
    : CAdsorptiveDataEditor(templateId, data, container, allModes) {
    if (!data || GetDlgItemHandle(IDC_MIXTURE_BUTTON) == 0) return;
    m_pMixtureButton = ::AddButtonField(IDC_MIXTURE_BUTTON, this, &CGasAdsAdsorptiveDataEditor::OnMixtureButton);
    if (!m_pMixtureButton) return;
    if (const std::uint32_t mask = data->GetFileStateLockMask()) AddFileStateLockedField(m_pMixtureButton, mask);
    // Only the mixture dosing mode has components to edit. One rule: the group enables a
    // dependent that any of its rules enables, so "not 140/141/143" rules would each let it on.
    CVHRadioField* dosing = GetDosingField();
    if (dosing) dosing->EnableWhenSelected(m_pMixtureButton, 144, false);
    AttachFields();
    if (dosing) dosing->UpdateDependents();
    QueryFileStateAndLock(true);
}

CGasAdsAdsorptiveDataEditor::~CGasAdsAdsorptiveDataEditor() = default;

int CGasAdsAdsorptiveDataEditor::OnMixtureButton(zEvent*) {
    SAdsorptiveData& d = GetAdsorptive()->GetData();
    CGasMixtureEditor dialog(this, d.MassSpecList, d.MassSpecFactors, this);
    dialog.RunModal();
    UpdateMixtureWarning();
    return 1;
}

void CGasAdsAdsorptiveDataEditor::UpdateMixtureWarning() {
    if (!m_pMixtureButton) return;
    const SAdsorptiveData& d = GetAdsorptive()->GetData();
    const bool empty = d.DosingMode == kMixtureDosingMode && d.MassSpecList.GetCount() == 0;
    // Acts only when the state changes: the flag keeps repeated calls from raising the same error
    // again or clearing a message shown for another reason.
    if (empty && !m_mixtureWarning) {
        m_mixtureWarning = true;
        m_pMixtureButton->SetError(false, kEmptyMixtureError, false);
        CStr text;
        text.LoadString(kEmptyMixtureText);
        ShowFieldMessage(text);
    } else if (!empty && m_mixtureWarning) {
        m_mixtureWarning = false;
        m_pMixtureButton->SetError(true, 0, false);
        ShowFieldMessage(CStr());
    }
}
