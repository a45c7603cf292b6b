/*
 * Presents a run of radio buttons as one field whose value is the checked button's id less the
 * first id. Attaching makes a button object for each control found and applies the states
 * requested earlier. A click commits the checked button to the bound member, loads the controls
 * from it, and then notifies listeners. LoadControl also runs the rules that enable or disable
 * dependent fields while the group is enabled.
 */
#include "editor/fields/CVHRadioField.h"

#include "editor/fields/CVHEditorBase.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <array>
#include <map>

using NVHActionField::SEnableIf;

CVHRadioButton::CVHRadioButton(int controlId, CVHRadioField* group) : CVHButtonField(controlId), m_pGroup(group) {}

void CVHRadioButton::OnClicked() {
    if (!m_pEditor || !Exists()) return;
    // The group commits and notifies first, so the button's own click handling finds the member up
    // to date.
    m_pGroup->OnButtonClicked(m_nControlId);
    CVHButtonField::OnClicked();
}

void CVHRadioButton::OnSetFocus(ui::HWND previous) { m_pGroup->OnSetFocus(previous); }
void CVHRadioButton::OnKillFocus(ui::HWND next) { m_pGroup->OnKillFocus(next); }

int CVHRadioField::SEnableWhenChecked::Evaluate() {
    // For index 1 expected selected, a value of 1 gives kSetAsExpected and 0 gives
    // kNotSetButExpected; when it is expected not selected, they give kSetButNotExpected and
    // kNotSetAsExpected.
    if (m_pData->Get() == m_nIndex) return m_bSelected ? SEnableIf::kSetAsExpected : SEnableIf::kSetButNotExpected;
    return m_bSelected ? SEnableIf::kNotSetButExpected : SEnableIf::kNotSetAsExpected;
}

void CVHRadioField::Init() {
    for (int id = m_nFirstId; id <= m_nLastId; ++id) m_Pending.push_back({true, true, id});
    const int value = m_pData->Get();
    // Ids 100 to 102 allow 0 to 2; any other value is reset to 0 in the bound member itself.
    if (value < 0 || value >= m_nLastId - m_nFirstId + 1) m_pData->Set(0);
}

CVHRadioField::~CVHRadioField() = default;

CVHRadioButton* CVHRadioField::FindButton(int controlId) const {
    for (auto& b : m_Buttons)
        if (b->GetControlId() == controlId) return b.get();
    return nullptr;
}

bool CVHRadioField::HasControlIn(const ui::Window& window) const {
    for (int id = m_nFirstId; id <= m_nLastId; ++id)
        if (window.GetDlgItemHandle(id)) return true;
    return false;
}

bool CVHRadioField::AttachEditor(CVHEditorBase* editor) {
    if (!m_Buttons.empty()) return true;
    // The member may have changed since Init. The unsigned cast folds both bounds into one test,
    // as -1 becomes a huge number.
    if (static_cast<unsigned>(m_pData->Get()) > static_cast<unsigned>(m_nLastId - m_nFirstId)) m_pData->Set(0);
    const bool result = CVHField::AttachEditor(editor);
    ui::Window* window = m_pEditor ? m_pEditor->GetWindow() : nullptr;
    if (window) {
        for (int id = m_nFirstId; id <= m_nLastId; ++id) {
            // A missing control gets no button object, so a place in m_Buttons need not equal the
            // selection index.
            if (!window->GetDlgItemHandle(id)) continue;
            auto button = std::make_unique<CVHRadioButton>(id, this);
            button->SetNotifyChanges(GetNotifyChanges());
            CVHRadioButton* b = button.get();
            m_Buttons.push_back(std::move(button));
            b->AttachEditor(m_pEditor);
        }
    }
    for (const SPending& p : m_Pending) {
        CVHRadioButton* b = FindButton(p.controlId);
        if (!b) continue;
        if (!p.shown) b->Hide();
        else if (!p.enabled) b->Disable();
    }
    // From here on requests act on the buttons alone; the loops over m_Pending find nothing.
    m_Pending.clear();
    LoadControl();
    return result;
}

void CVHRadioField::Enable(bool enable) {
    for (SPending& p : m_Pending) p.enabled = enable;
    for (auto& b : m_Buttons) b->Enable(enable);
    LoadControl();
}

void CVHRadioField::Show(bool show) {
    for (SPending& p : m_Pending) p.shown = show;
    for (auto& b : m_Buttons) b->Show(show);
    LoadControl();
}

void CVHRadioField::EnableButton(int controlId, bool enable) {
    for (SPending& p : m_Pending)
        if (p.controlId == controlId) p.enabled = enable;
    if (CVHRadioButton* b = FindButton(controlId)) b->Enable(enable);
    LoadControl();
}

void CVHRadioField::ShowButton(int controlId, bool show) {
    for (SPending& p : m_Pending)
        if (p.controlId == controlId) p.shown = show;
    if (CVHRadioButton* b = FindButton(controlId)) b->Show(show);
    LoadControl();
}

bool CVHRadioField::IsEnabled() const {
    if (!IsAttached()) return false;
    for (auto& b : m_Buttons)
        if (b->IsEnabled()) return true;
    return false;
}

bool CVHRadioField::HasFocus() const {
    for (auto& b : m_Buttons)
        if (b->HasFocus()) return true;
    return false;
}

void CVHRadioField::SetFocus() {
    if (CVHRadioButton* b = FindButton(m_nFirstId + m_pData->Get())) b->SetFocus();
}

ui::Window* CVHRadioField::GetWnd() const { return m_Buttons.empty() ? nullptr : m_Buttons.front()->GetWnd(); }

ui::Window* CVHRadioField::GetControlObject() { return m_Buttons.empty() ? nullptr : m_Buttons.front().get(); }

std::vector<ui::Window*> CVHRadioField::GetWindows() {
    std::vector<ui::Window*> windows;
    for (auto& b : m_Buttons)
        if (ui::Window* w = b->GetWnd()) windows.push_back(w);
    return windows;
}

bool CVHRadioField::SetNotifyChanges(bool notify) {
    m_ClickedServer.Enable(notify);
    m_ChangedServer.Enable(notify);
    for (auto& b : m_Buttons) b->SetNotifyChanges(notify);
    return CVHField::SetNotifyChanges(notify);
}

bool CVHRadioField::CommitChange() {
    const bool result = CVHField::CommitChange();
    for (auto& b : m_Buttons) {
        // The value comes from the id: with first id 100, a checked 102 stores 2 even if 101 has
        // no control. With no enabled checked button the member keeps its value and the result is
        // false.
        if (b->Exists() && b->SendMessage(ui::BM_GETCHECK) == ui::BST_CHECKED && b->IsEnabled()) {
            m_pData->Set(b->GetControlId() - m_nFirstId);
            return result;
        }
    }
    return false;
}

void CVHRadioField::LoadControl() {
    if (!m_pEditor) return;
    UpdateDependents();
    ui::Window* window = m_pEditor->GetWindow();
    if (!window) return;
    const int selected = m_nFirstId + m_pData->Get();
    for (int id = m_nFirstId; id <= m_nLastId; ++id)
        if (ui::Window* b = window->GetDlgItem(id))
            b->SendMessage(ui::BM_SETCHECK, id == selected ? ui::BST_CHECKED : ui::BST_UNCHECKED);
}

void CVHRadioField::OnKillFocus(ui::HWND next) {
    for (auto& b : m_Buttons)
        if (b->Exists() && b->GetHandle() == next) return;  // still inside the group
    CVHField::OnKillFocus(next);
}

void CVHRadioField::OnButtonClicked(int) {
    if (!GetWnd()) return;
    // CommitChange must precede LoadControl, which checks the buttons from the member; the reverse
    // would bring back the old selection. Listeners receive the group's first id, not the clicked
    // one.
    CommitChange();
    LoadControl();
    const auto id = static_cast<std::uint32_t>(m_nFirstId);
    ui::Window* sender = GetWnd();
    m_ClickedServer.Notify(sender, CEventServer::EV_CLICK, id, 0);
    m_ChangedServer.Notify(sender, CEventServer::EV_VALUE_ACCEPTED, id, 0);
}

void CVHRadioField::EnableWhenSelected(CVHField* dependent, int buttonId, bool cascade) {
    auto rule = std::make_shared<SEnableWhenChecked>(m_pData, buttonId - m_nFirstId, true);
    // m_Dependents refers to the rule weakly, so m_Rules must own it or it would expire on return.
    m_Rules.push_back(rule);
    m_Dependents.push_back({dependent, rule, cascade});
}

void CVHRadioField::EnableWhenNotSelected(CVHField* dependent, int buttonId, bool cascade) {
    auto rule = std::make_shared<SEnableWhenChecked>(m_pData, buttonId - m_nFirstId, false);
    m_Rules.push_back(rule);
    m_Dependents.push_back({dependent, rule, cascade});
}

void CVHRadioField::AddDependent(CVHField* dependent, const std::shared_ptr<SEnableIf>& rule) {
    // The caller has to keep this rule alive; UpdateDependents skips an expired one.
    m_Dependents.push_back({dependent, rule, false});
}

void CVHRadioField::UpdateDependents() {
    // A disabled group switches off its cascading dependents and evaluates no rule; the others
    // keep their state.
    if (!IsEnabled()) {
        for (auto& entry : m_Dependents)
            if (entry.cascade && entry.dependent) entry.dependent->Enable(false);
        return;
    }
    // One decision per dependent: several buttons may govern the same field.
    std::vector<std::pair<CVHField*, std::array<bool, 4>>> seen;
    for (auto& entry : m_Dependents) {
        auto rule = entry.rule.lock();
        if (!rule || !entry.dependent) continue;
        const int code = rule->Evaluate();
        auto it = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == entry.dependent; });
        if (it == seen.end()) {
            seen.push_back({entry.dependent, {false, false, false, false}});
            // push_back may have moved the elements, so the iterator is taken anew.
            it = seen.end() - 1;
        }
        if (code >= 0 && code <= 3) it->second[static_cast<size_t>(code)] = true;
    }
    for (auto& [dependent, codes] : seen) {
        // Code 0 from any rule wins, then 1 or 2, then 3: codes 2 and 0 together enable the field,
        // 3 and 1 disable it. A dependent with none of these codes is left alone.
        if (codes[0]) {
            dependent->Enable(true);
        } else if (codes[1] || codes[2]) {
            // Loading first puts the stored value back in the control, so a numeric field is not
            // disabled while showing uncommitted text.
            dependent->LoadControl();
            dependent->Disable();
        } else if (codes[3]) {
            dependent->Enable(true);
        }
    }
}
