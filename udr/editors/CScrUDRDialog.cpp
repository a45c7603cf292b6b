/*
 * Lays out a scripted report's five slots, each a script combo and a title field bound to one
 * configuration object of the report's state, together with the editor of the script list they
 * share. A pick in a combo arrives in OnComboChanged, and a change of the list in
 * OnScriptsChanged, which refreshes every slot. A title is enabled only while its slot has a
 * script id other than 0. The fields write straight into the report, which must therefore outlive
 * the dialog.
 */
#include "udr/editors/CScrUDRDialog.h"

#include "editor/fields/CVHEditField.h"
#include "editor/fields/CVHTextEditField.h"
#include "foundation/CEventServer.h"
#include "scriptreports/CScrShowIfButton.h"
#include "udr/CScrRptUDR.h"

namespace NScr {

CUDRDialog::CUDRDialog(ui::Window* parent, CScrRptUDR& report) : CMessageFormDlg(parent, kTemplateId), m_Report(report) {
    TrackDataContainer(report);
    AddTextEditField(&m_Report.NameRef(), 0, CVHEditField::kDefaultTextStyle, kName);
    AddTypedField(new CScrShowIfButton(&report, this));
    const auto& state = report.GetState();
    const UDRConfigs configs = state->GetConfigs();
    for (int i = 0; i < kUDRSlotCount; ++i) {
        const auto& config = configs[static_cast<std::size_t>(i)];
        m_Combos[static_cast<std::size_t>(i)] = AddTypedField(new CUDRScriptsCombo(kCombo + i, state->scripts, config));
        m_Combos[static_cast<std::size_t>(i)]->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                                              &CUDRDialog::OnComboChanged);
        m_Titles[static_cast<std::size_t>(i)] = AddTextEditField(&config->title, 0, CVHEditField::kDefaultTextStyle, kTitle + i);
    }
    m_pSubEditor = new CUDRScriptsSubEditor(state->scripts, configs, this, this);
}

CUDRDialog::~CUDRDialog() = default;

bool CUDRDialog::OnInitDialog() {
    const bool answer = CMessageFormDlg::OnInitDialog();
    m_pSubEditor->Update();
    RefillAll();
    return answer;
}

void CUDRDialog::RefillAll() {
    const UDRConfigs configs = m_Report.GetState()->GetConfigs();
    for (std::size_t i = 0; i < configs.size(); ++i) {
        m_Combos[i]->Refill();
        m_Titles[i]->Enable(configs[i]->scriptId != 0);
    }
}

int CUDRDialog::OnComboChanged(zEvent* event) {
    // The control id gives the slot: 2567 - 2565 = 2. A missing event becomes -1 and is ignored.
    const int slot = event ? static_cast<int>(event->id) - kCombo : -1;
    if (slot < 0 || slot >= kUDRSlotCount) return 0;
    const auto i = static_cast<std::size_t>(slot);
    // Goes first: the title's state below depends on the script id after the new choice.
    m_Combos[i]->OnSelChange();
    m_Titles[i]->Enable(m_Combos[i]->GetConfig()->scriptId != 0);
    SetModified(true);
    return 1;
}

// Which script changed does not matter, since several slots may use it.
int CUDRDialog::OnScriptsChanged(std::int32_t) {
    RefillAll();
    return 0;
}

} // namespace NScr
