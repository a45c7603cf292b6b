#pragma once
// The degassing unit's configuration dialog: what the unit reported at start-up, the pages of
// the unit's configuration data, and a button that removes the unit from the chain (greyed
// while the unit is busy).

#include "editor/fields/CVHFormDialog.h"
#include "foundation/CStr.h"

class CInstConfig412;
struct zEvent;

class CUnitConfigDlg : public CVHFormDialog {
public:
    static constexpr int kSerialText = 159, kBootText = 160, kFirmwareText = 161, kTitleText = 162, kRemoveButton = 170;

    CUnitConfigDlg(ui::Window* parent, const CStr& displayName, const CStr& bootBlock, const CStr& firmware,
                   const CStr& appTitle, const CStr& serial, bool editable);

    bool IsRemoveRequested() const { return m_bRemoveRequested; }
    int OnRemoveClicked(zEvent* event);

private:
    CStr m_Texts[4];
    bool m_bEditable;
    bool m_bRemoveRequested = false;
};

// The unit's configuration command: the dialog for the unit's own instrument system.
void OpenUnitConfiguration(CInstConfig412& config);
