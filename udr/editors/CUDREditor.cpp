/*
 * Edits the part slots of a user-defined report, either one slot in a modal dialog or all of them
 * on an options page. In both, the combo, title and overlay fields of a slot work directly on its
 * shared configuration object, and a script id of 0 means the slot is empty and its other fields
 * are disabled. A combo change stores the choice first and then updates that slot's fields; a
 * change of the script list refills the combos and does the same. Fields have to be attached to
 * their windows before the combos are filled.
 */
#include "udr/editors/CUDREditor.h"

#include "datafiles/CFileSubsystem.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHEditField.h"
#include "editor/fields/CVHTextEditField.h"
#include "foundation/CEventServer.h"
#include "udr/CUDRType.h"

namespace {

// Fields can be null here: the dialog creates the pressures button and the overlay check only on
// request, and nothing at all for a slot out of range.
void EnableIf(CVHField* field, bool enable) {
    if (field) field->Enable(enable);
}

} // namespace

CUDRDlg::CUDRDlg(CVHEditorBase* owner, ui::Window* parent, int templateId, int slot, const SUDRStateBase& state,
                 CDataContainer& data, std::unique_ptr<NUserDefReport::CEditPressures> pressures, bool overlays)
    : CInteractiveModalDialog(owner, templateId, data, parent), m_nSlot(slot), m_pPressures(std::move(pressures)) {
    const UDRConfigs configs = state.GetConfigs();
    // Leaves every field pointer and the configuration null, which is why the other methods test
    // them before use.
    if (slot < 0 || slot >= kUDRSlotCount) return;
    m_pConfig = configs[static_cast<std::size_t>(slot)];
    m_pTitle = AddTextEditField(&m_pConfig->title, 0, CVHEditField::kDefaultTextStyle, kTitle);
    m_pCombo = AddTypedField(new CUDRScriptsCombo(kCombo, state.scripts, m_pConfig));
    m_pCombo->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CUDRDlg::OnComboChanged);
    m_pListEdit = std::make_unique<CUDRScriptListEdit>(this, this, state.scripts, configs);
    // Tests the member, because the parameter of nearly the same name was already moved from and
    // is null by now.
    if (m_pPressures) m_pPressuresButton = AddTypedField(new CVHButtonField(kPressures, this, &CUDRDlg::OnPressures));
    if (overlays) m_pOverlays = AddTypedField(new CVHCheckField(kOverlays, &m_pConfig->overlays));
}

CUDRDlg::~CUDRDlg() = default;

bool CUDRDlg::OnInitDialog() {
    const bool answer = CInteractiveModalDialog::OnInitDialog();
    if (m_pCombo) m_pCombo->Refill();
    if (m_pListEdit) m_pListEdit->RefreshList();
    UpdateEnable();
    return answer;
}

int CUDRDlg::OnComboChanged(zEvent*) {
    if (m_pCombo) m_pCombo->OnSelChange();
    UpdateEnable();
    return 0;
}

int CUDRDlg::OnPressures(zEvent*) {
    // Only this kind of pressure editor takes the window it is opened from, and it must have it
    // before EditPressures runs.
    if (auto* pressures = dynamic_cast<NGasAds::CUDREditPressures*>(m_pPressures.get())) pressures->SetEditor(this);
    if (m_pPressures) m_pPressures->EditPressures(m_nSlot);
    return 0;
}

void CUDRDlg::UpdateEnable() {
    const bool chosen = m_pConfig && m_pConfig->scriptId != 0;
    EnableIf(m_pPressuresButton, chosen);
    EnableIf(m_pOverlays, chosen);
    EnableIf(m_pTitle, chosen);
}

int CUDRDlg::OnScriptsChanged(std::int32_t) {
    if (m_pCombo) m_pCombo->Refill();
    UpdateEnable();
    return 0;
}

CUDREditor::CUDREditor(int templateId, const SUDRStateBase& state, CDataContainer* data, const CFileSpec& file,
                       std::unique_ptr<NUserDefReport::CEditPressures> pressures, CContainer* container,
                       ui::Window* host)
    : CVHEditor(templateId, container, data, file, {}, host), m_Configs(state.GetConfigs()), m_pScripts(state.scripts),
      m_pPressures(std::move(pressures)) {
    BuildFields(state);
}

CUDREditor::~CUDREditor() = default;

// The list holds just the combos the template has, so a position in it is not a slot number. With
// a template that offers only control 2567, slot 2 is the first entry; hence the search by control
// id.
CUDRScriptsCombo* CUDREditor::GetCombo(int slot) const {
    for (CUDRScriptsCombo* combo : m_Combos)
        if (combo->GetControlId() == CUDRDlg::kCombo + slot) return combo;
    return nullptr;
}

// The template decides which fields exist: each slot's control is looked up by its base id plus
// the slot number, and a field is made only where the window has it. The bases leave room for five
// slots, as combos take 2565 to 2569 and the pressure buttons begin at 2570.
void CUDREditor::BuildFields(const SUDRStateBase& state) {
    ui::Window* window = GetWindow();
    auto has = [window](int id) { return window && window->GetDlgItem(id) != nullptr; };
    for (int i = 0; i < kUDRSlotCount; ++i) {
        const auto& config = m_Configs[static_cast<std::size_t>(i)];
        if (has(CUDRDlg::kCombo + i)) {
            auto* combo = AddTypedField(new CUDRScriptsCombo(CUDRDlg::kCombo + i, m_pScripts, config));
            combo->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CUDREditor::OnComboChanged);
            m_Combos.push_back(combo);
        }
        if (has(CUDRDlg::kPressures + i))
            m_PressureButtons.push_back(AddTypedField(new CVHButtonField(CUDRDlg::kPressures + i, this, &CUDREditor::OnPressures)));
        if (has(CUDRDlg::kOverlays + i))
            m_OverlayChecks.push_back(AddTypedField(new CVHCheckField(CUDRDlg::kOverlays + i, &config->overlays)));
        if (has(CUDRDlg::kTitle + i))
            m_Titles.push_back(AddTextEditField(&config->title, 0, CVHEditField::kDefaultTextStyle, CUDRDlg::kTitle + i));
    }
    // The state hands out the same configuration objects again.
    m_pSubEditor = new CUDRScriptsSubEditor(m_pScripts, state.GetConfigs(), this, this);
    AttachFields();
    for (int i = 0; i < kUDRSlotCount; ++i)
        if (CUDRScriptsCombo* combo = GetCombo(i)) {
            combo->Refill();
            UpdateRowEnable(i);
        }
    m_pSubEditor->Update();
    QueryFileStateAndLock(true);
    // Has to follow the row updates above, which enable the fields of each slot that has a script.
    if (const CFileSubsystem* files = GetFileSubsystem(); files && files->IsRestrictUser())
        for (const auto& field : GetFields()) field->Disable();
}

// Matches by control id in each list, so a row whose template lacks one of these controls simply
// has nothing to switch there.
void CUDREditor::UpdateRowEnable(int slot) {
    if (slot < 0 || slot >= kUDRSlotCount) return;
    const bool chosen = m_Configs[static_cast<std::size_t>(slot)]->scriptId != 0;
    for (CVHButtonField* f : m_PressureButtons)
        if (f->GetControlId() == CUDRDlg::kPressures + slot) f->Enable(chosen);
    for (CVHCheckField* f : m_OverlayChecks)
        if (f->GetControlId() == CUDRDlg::kOverlays + slot) f->Enable(chosen);
    for (CVHTextEditField* f : m_Titles)
        if (f->GetControlId() == CUDRDlg::kTitle + slot) f->Enable(chosen);
}

int CUDREditor::OnComboChanged(zEvent* event) {
    // Control 2568 gives slot 3; a missing event gives -1 and changes nothing.
    const int slot = event ? static_cast<int>(event->id) - CUDRDlg::kCombo : -1;
    if (slot < 0 || slot >= kUDRSlotCount) return 1;
    // The combo stores the chosen script before the row is updated, because UpdateRowEnable reads
    // the id from the configuration.
    if (CUDRScriptsCombo* combo = GetCombo(slot)) combo->OnSelChange();
    UpdateRowEnable(slot);
    SetModified(true);
    return 0;
}

int CUDREditor::OnPressures(zEvent* event) {
    const int slot = event ? static_cast<int>(event->id) - CUDRDlg::kPressures : -1;
    if (slot < 0 || slot >= kUDRSlotCount) return 1;
    if (auto* pressures = dynamic_cast<NGasAds::CUDREditPressures*>(m_pPressures.get())) pressures->SetEditor(this);
    if (m_pPressures) m_pPressures->EditPressures(slot);
    return 0;
}

int CUDREditor::OnScriptsChanged(std::int32_t) {
    for (int i = 0; i < kUDRSlotCount; ++i)
        if (CUDRScriptsCombo* combo = GetCombo(i)) {
            combo->Refill();
            UpdateRowEnable(i);
        }
    return 0;
}

// The base class puts the tracked data back first; refreshing earlier would show the values being
// discarded.
void CUDREditor::RestoreTrackedData() {
    CVHEditor::RestoreTrackedData();
    // The combos show what the restored configurations and list hold.
    OnScriptsChanged(0);
    if (m_pSubEditor) m_pSubEditor->Update();
}
