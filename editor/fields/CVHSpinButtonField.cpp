/*
 * Joins an up-down control to a numeric edit field over one 16-bit value. A change of the buddy's
 * text starts a timer; when it settles, or CommitChange forces it, the text is parsed, clamped and
 * stored. LoadControl then writes the stored value to both controls.
 */
#include "editor/fields/CVHSpinButtonField.h"

#include "foundation/CEventServer.h"

#include <algorithm>

// The buddy restarts its spin field's settle time on every change of its text.
class CVHSpinButtonField::CBuddy : public CFixedNumericEditField {
public:
    CBuddy(CVHSpinButtonField& owner, int controlId, TFormattedNumeric<std::uint16_t>* value)
        : CFixedNumericEditField(controlId, value), m_owner(owner) {}
    void OnTextChanged() override {
        CFixedNumericEditField::OnTextChanged();
        // Without this test the field's own rewriting of the text would start the timer again, and
        // OnSettled and LoadControl could keep following each other.
        if (!m_bReloading) m_owner.m_Timer.Start(kSettleTime);
    }
    // The member reaches the field only through the spin field's settle time.
    bool CommitChange() override { return true; }
    void Reload() {
        m_bReloading = true;
        LoadControl();
        m_bReloading = false;
    }

private:
    CVHSpinButtonField& m_owner;
    bool m_bReloading = false;
};

CVHSpinButtonField::CVHSpinButtonField(int controlId, int buddyId, TFormattedNumeric<std::uint16_t>* value,
                                       std::uint16_t lower, std::uint16_t upper)
    : CVHField(controlId), m_pValue(value), m_pBuddy(std::make_unique<CBuddy>(*this, buddyId, value)),
      m_nLower(std::min(lower, upper)), m_nUpper(std::max(lower, upper)) {
    m_pBuddy->SetLimits(m_nLower, m_nUpper);
    m_Timer.SetCallback([this] { OnSettled(); });
}

// The callback holds this, so it must not fire once the field is being destroyed.
CVHSpinButtonField::~CVHSpinButtonField() { m_Timer.Stop(); }

void CVHSpinButtonField::SetRange(std::uint16_t lower, std::uint16_t upper) {
    m_nLower = std::min(lower, upper);
    m_nUpper = std::max(lower, upper);
    m_pBuddy->SetLimits(m_nLower, m_nUpper);
    if (Exists()) {
        // The qualifier matters: a plain SetRange would call this method again without end.
        UpDown::SetRange(m_nLower, m_nUpper);
        LoadControl();
    }
}

bool CVHSpinButtonField::AttachEditor(CVHEditorBase* editor) {
    if (Exists()) return true;
    // A member outside the range starts at the lower limit, not the nearer one.
    const std::uint16_t start = m_pValue->Get();
    if (start < m_nLower || start > m_nUpper) m_pValue->Set(m_nLower);
    if (!AttachWindowControl(editor) || !m_pBuddy->AttachEditor(editor)) return false;
    SetBuddy(m_pBuddy->GetHandle());
    // The range goes in before the position, since an up-down control pulls a position outside its
    // range to the nearest limit.
    UpDown::SetRange(m_nLower, m_nUpper);
    LoadControl();
    return true;
}

ui::Window* CVHSpinButtonField::GetWnd() const { return Exists() ? const_cast<CVHSpinButtonField*>(this) : nullptr; }

std::vector<ui::Window*> CVHSpinButtonField::GetWindows() {
    std::vector<ui::Window*> windows = CVHField::GetWindows();
    for (ui::Window* w : m_pBuddy->GetWindows()) windows.push_back(w);
    return windows;
}

bool CVHSpinButtonField::CommitChange() {
    // A commit within the settle time takes up the pending text now instead of missing it.
    if (m_Timer.IsActive()) OnSettled();
    return CVHField::CommitChange();
}

void CVHSpinButtonField::LoadControl() {
    m_Timer.Stop();
    if (Exists()) SetPos(m_pValue->Get());
    if (m_pBuddy->Exists()) m_pBuddy->Reload();
}

void CVHSpinButtonField::OnSettled() {
    if (!m_pBuddy->Exists()) return;
    std::uint16_t typed = 0;
    // In a range of 1 to 50 a typed 70 is stored as 50. Text that is no number leaves the value as
    // it was and sends no event, and LoadControl puts the old number back.
    if (m_pBuddy->ParseText(typed)) {
        m_pValue->Set(std::clamp(typed, m_nLower, m_nUpper));
        if (IsAttached()) m_ChangedServer.Notify(this, CEventServer::EV_VALUE_ACCEPTED, static_cast<std::uint32_t>(m_nControlId), 0);
    }
    LoadControl();
}

CFixedNumericEditField& CVHSpinButtonField::GetBuddyField() { return *m_pBuddy; }
