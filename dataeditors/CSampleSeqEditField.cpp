/*
 * Edits the next sample ID as text bound to the control's nextId. A commit stores the typed text
 * there and then has the control take it over; a load goes the other way and shows the ID
 * formatted from the control's own state.
 */
#include "dataeditors/CSampleSeqEditField.h"

#include "datafiles/NewSampleIDControl.h"
#include "foundation/CharFilter.h"
#include "resources/ids/DataFiles.h"

namespace {
// Names, empty accepted by the base check so that this field's own check reports it.
constexpr std::uint32_t kSeqStyle = CVHEditField::kEmptyAllowed | CC_Name;
constexpr int kSeqMaxLength = 25;
} // namespace

CSampleSeqEditField::CSampleSeqEditField(int controlId, NewSampleIDControl* control)
    : CVHTextEditField(controlId, &control->nextId, kSeqMaxLength, kSeqStyle, 0, 0), m_pControl(control) {}

bool CSampleSeqEditField::CommitChange() {
    // The base commit has to succeed first: ApplyTypedId is given nextId, the text this field is
    // bound to.
    if (!CVHTextEditField::CommitChange()) return false;
    return m_pControl->ApplyTypedId(m_pControl->nextId);
}

void CSampleSeqEditField::LoadControl() {
    if (!GetWnd()) return;
    SetText(m_pControl->FormatNextId());
    const int code = Validate();
    SetError(code == kValid, code, true);
    Repaint();
}

int CSampleSeqEditField::Validate() {
    // The base check wins, so the digit rule only sees text that has passed it.
    if (const int code = CVHTextEditField::Validate(); code != kValid) return code;
    return NewSampleIDControl::CheckTypedId(GetText());
}

void CSampleSeqEditField::SetErrorText(int code) {
    if (code == NewSampleIDControl::kErrorFewDigits) m_MessageText = CStr(res::IDS_SAMPLE_ID_FEW_DIGITS);
    else CVHTextEditField::SetErrorText(code);
}
