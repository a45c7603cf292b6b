#pragma once
// The small modal dialogs of the interactive editors (parameters, plot options, ...): a popup
// form dialog opened at the mouse pointer, bound to a data container that Cancel restores, and
// to the editor that owns it, whose fields follow OK and Cancel.

#include "editor/fields/CMessageFormDlg.h"

class CDataContainer;
class CVHEditorBase;

class CInteractiveModalDialog : public CMessageFormDlg {
public:
    // Under the application's main window.
    CInteractiveModalDialog(CVHEditorBase* owner, int templateId, CDataContainer& data);
    CInteractiveModalDialog(CVHEditorBase* owner, int templateId, CDataContainer& data, ui::Window* parent);

    // OK marks the owning editor modified and refreshes it; Cancel refreshes it (the tracked
    // data is restored by the form dialog).
    bool CanOk() override;
    bool CanCancel() override;

    CVHEditorBase* GetOwnerEditor() const { return m_owner; }
    CDataContainer& GetData() const { return m_data; }

protected:
    bool OnInitDialog() override;

private:
    CVHEditorBase* m_owner;
    CDataContainer& m_data;
};
