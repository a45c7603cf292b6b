/*
 * Keeps a flag, its check box on screen and the fields that depend on it in step. The field shares
 * m_pData with the rules it makes, so the bound value is written first and UpdateDependents then
 * asks the rules again. A click takes the opposite direction: the state is read back from the box
 * into the value before dependents and subscribers react. Loading and committing both reduce the
 * value to 0 or 1.
 */
#include "editor/fields/CVHCheckField.h"

#include "platform/ui/Messages.h"

using NVHActionField::SEnableIf;

// With the value set and m_bChecked false this gives kSetButNotExpected, which UpdateDependents
// answers with Disable().
int CVHCheckField::SEnableWhenChecked::Evaluate() {
    if (m_pData->Get() != 0) return m_bChecked ? SEnableIf::kSetAsExpected : SEnableIf::kSetButNotExpected;
    return m_bChecked ? SEnableIf::kNotSetButExpected : SEnableIf::kNotSetAsExpected;
}

CVHCheckField::CVHCheckField(int controlId, short* member)
    : CVHButtonField(controlId), m_pData(std::make_shared<CTypedFieldData<short>>(member)) {}

CVHCheckField::CVHCheckField(int controlId, bool* member)
    : CVHButtonField(controlId), m_pData(std::make_shared<CTypedFieldData<bool>>(member)) {}

CVHCheckField::CVHCheckField(int controlId, std::uint16_t* member)
    : CVHButtonField(controlId), m_pData(std::make_shared<CTypedFieldData<std::uint16_t>>(member)) {}

CVHCheckField::~CVHCheckField() = default;

bool CVHCheckField::IsChecked() const {
    // The box on screen takes precedence; the bound value may lag behind it until CommitChange.
    if (Exists()) return const_cast<CVHCheckField*>(this)->SendMessage(ui::BM_GETCHECK) == ui::BST_CHECKED;
    return m_pData->Get() != 0;
}

void CVHCheckField::SetChecked(bool checked) {
    m_pData->Set(checked ? 1 : 0);
    if (Exists()) SendMessage(ui::BM_SETCHECK, checked ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    UpdateDependents();
}

void CVHCheckField::EnableWhenChecked(CVHField* dependent, bool cascade) {
    auto rule = std::make_shared<SEnableWhenChecked>(m_pData, true);
    // The dependent's entry has to lock() its rule and so does not keep it alive. Without this
    // second reference the rule would expire on return and UpdateDependents would skip the
    // dependent.
    m_Rules.push_back(rule);
    m_Dependents.push_back({dependent, rule, cascade});
}

void CVHCheckField::EnableWhenUnchecked(CVHField* dependent, bool cascade) {
    auto rule = std::make_shared<SEnableWhenChecked>(m_pData, false);
    m_Rules.push_back(rule);
    m_Dependents.push_back({dependent, rule, cascade});
}

void CVHCheckField::AddDependent(CVHField* dependent, const std::shared_ptr<SEnableIf>& rule, bool cascade) {
    m_Dependents.push_back({dependent, rule, cascade});
}

void CVHCheckField::UpdateDependents() {
    // A disabled box keeps its cascading dependents disabled; the others follow its value on
    // every load all the same.
    const bool enabled = IsEnabled();
    for (auto& entry : m_Dependents) {
        auto rule = entry.rule.lock();
        if (!rule || !entry.dependent || (!enabled && entry.cascade)) continue;
        switch (rule->Evaluate()) {
        case SEnableIf::kSetAsExpected:
        case SEnableIf::kNotSetAsExpected: entry.dependent->Enable(true); break;
        case SEnableIf::kNotSetButExpected:
        case SEnableIf::kSetButNotExpected: entry.dependent->Disable(); break;
        default: break;
        }
    }
}

bool CVHCheckField::AttachEditor(CVHEditorBase* editor) { return AttachAndLoad(editor); }

void CVHCheckField::Enable(bool enable) {
    CVHField::Enable(enable);
    UpdateDependents();
}

void CVHCheckField::Disable() {
    // The qualified call bypasses this class's Enable and its UpdateDependents, so only cascading
    // dependents are touched here.
    CVHField::Enable(false);
    for (auto& entry : m_Dependents)
        if (entry.cascade && entry.dependent) entry.dependent->Disable();
}

bool CVHCheckField::SetNotifyChanges(bool notify) {
    m_ChangedServer.Enable(notify);
    return CVHButtonField::SetNotifyChanges(notify);
}

// A refusal by the base leaves the bound value alone.
bool CVHCheckField::CommitChange() {
    if (!CVHField::CommitChange()) return false;
    if (Exists()) m_pData->Set(SendMessage(ui::BM_GETCHECK) == ui::BST_CHECKED ? 1 : 0);
    else m_pData->Set(m_pData->Get() != 0 ? 1 : 0);
    return true;
}

void CVHCheckField::LoadControl() {
    if (!m_pEditor) return;
    const bool checked = m_pData->Get() != 0;
    // A value of 5 is written back to the member as 1.
    m_pData->Set(checked ? 1 : 0);
    if (Exists()) SendMessage(ui::BM_SETCHECK, checked ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    UpdateDependents();
}

void CVHCheckField::OnClicked() {
    // The value must be stored first, because the rules read m_pData and not the box; subscribers
    // are told last and find everything updated.
    CommitChange();
    UpdateDependents();
    const auto id = static_cast<std::uint32_t>(m_nControlId);
    m_ClickedServer.Notify(this, CEventServer::EV_CLICK, id, 0);
    m_ChangedServer.Notify(this, CEventServer::EV_VALUE_ACCEPTED, id, 0);
}
