/*
 * Shows what a unit reported at start-up together with its configuration pages in a modal dialog,
 * and takes the unit out of the chain on request. OpenUnitConfiguration fills the pages, runs the
 * dialog and applies the pages once it is accepted. The remove button only sets a flag and closes
 * the dialog through the OK command, so the page changes are applied first and the removal follows
 * after the dialog has ended.
 */
#include "degas/CUnitConfigDlg.h"

#include "degas/CDravelinChain.h"
#include "degas/CInstConfig412.h"
#include "editor/fields/CVHButtonField.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInstrumentSystemBase.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "resources/ids/DegasUnits.h"

#include <boost/format.hpp>

CUnitConfigDlg::CUnitConfigDlg(ui::Window* parent, const CStr& displayName, const CStr& bootBlock, const CStr& firmware,
                               const CStr& appTitle, const CStr& serial, bool editable)
    : CVHFormDialog(parent, static_cast<int>(res::IDD_DVL_UNIT_CONFIG)), m_Texts{serial, bootBlock, firmware, appTitle},
      m_bEditable(editable) {
    if (CVHButtonField* remove = AddButtonField(kRemoveButton))
        remove->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, kRemoveButton, kRemoveButton,
                                             &CUnitConfigDlg::OnRemoveClicked);
    SetTitle(CStr().AssignFormat(FormatFromResource(res::IDS_DVL_CONFIG_TITLE) % displayName));
    SetOnInit([this] {
        const int ids[] = {kSerialText, kBootText, kFirmwareText, kTitleText};
        // The control ids stand in the order in which the constructor fills m_Texts (serial, boot
        // block, firmware, title), so both lists must change together.
        for (int i = 0; i < 4; ++i)
            if (ui::Window* text = GetDlgItem(ids[i])) text->SetWindowText(m_Texts[i].Str());
        EnableControl(kRemoveButton, m_bEditable);
    });
}

int CUnitConfigDlg::OnRemoveClicked(zEvent*) {
    // Checked here as well as by greying the button, so a click that still arrives leaves the flag
    // unset and the dialog open.
    if (!m_bEditable) return 1;
    m_bRemoveRequested = true;
    OnOkCommand();
    return 1;
}

void OpenUnitConfiguration(CInstConfig412& config) {
    // The configuration counts units from 1 and the lookup from 0: unit 1 is looked up as 0.
    CInstrumentSystemBase* system = FindUnitSystem(config.GetUnitNumberValue() - 1);
    if (!system) return;
    const bool editable = config.GetBusy() == 0;
    CUnitConfigDlg dialog(ui::FromHandle(ui::Application::Instance().GetMainWindow()), config.GetDisplayName(),
                          config.m_BootBlockText, config.m_FirmwareText, config.GetApplicationTitle(), config.GetName(),
                          editable);
    // The page goes as the editor it is: the page parts read it back as a CVHEditorBase.
    config.FillConfigPages(static_cast<CVHEditorBase*>(&dialog));
    if (!dialog.RunModal()) return;
    config.ApplyConfigPages();
    if (dialog.IsRemoveRequested()) GetChain().RemoveUnit(*system);
}
