#pragma once
// The user-defined report's two forms: the options page (one row per part slot over the shared
// script list) and the modal dialog of one slot. Both change the state's configurations and
// script list in place; the report type's snapshot restores them on cancel.

#include "editor/containers/CVHEditor.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"
#include "udr/editors/CUDRScriptListEdit.h"

#include <memory>
#include <vector>

class CContainer;
class CDataContainer;
class CVHButtonField;
class CVHCheckField;
class CVHTextEditField;
struct SUDRStateBase;
struct zEvent;

namespace NUserDefReport {
class CEditPressures;
}

class CUDRDlg : public CInteractiveModalDialog, public CUDRScriptsChangeNotify {
public:
    enum : int { kTitle = 2550, kCombo = 2565, kPressures = 2570, kOverlays = 2580 };

    // `pressures` passes to the dialog; a slot of 5 or more gives a dialog without fields.
    CUDRDlg(CVHEditorBase* owner, ui::Window* parent, int templateId, int slot, const SUDRStateBase& state,
            CDataContainer& data, std::unique_ptr<NUserDefReport::CEditPressures> pressures, bool overlays);
    ~CUDRDlg() override;

    void UpdateEnable();
    int OnScriptsChanged(std::int32_t scriptId) override;
    int OnComboChanged(zEvent* event);
    int OnPressures(zEvent* event);
    CUDRScriptListEdit* GetListEdit() const { return m_pListEdit.get(); }
    CUDRScriptsCombo* GetCombo() const { return m_pCombo; }

protected:
    bool OnInitDialog() override;

private:
    CVHTextEditField* m_pTitle = nullptr;
    CUDRScriptsCombo* m_pCombo = nullptr;
    CVHButtonField* m_pPressuresButton = nullptr;
    CVHCheckField* m_pOverlays = nullptr;
    std::int32_t m_nSlot;
    std::shared_ptr<SUDRConfigBase> m_pConfig;
    std::unique_ptr<CUDRScriptListEdit> m_pListEdit;
    std::unique_ptr<NUserDefReport::CEditPressures> m_pPressures;
};

class CUDREditor : public CVHEditor, public CUDRScriptsChangeNotify {
public:
    // `data` and `file` are the report type's; `pressures` passes to the editor. Without a
    // container the page sits in `host`.
    CUDREditor(int templateId, const SUDRStateBase& state, CDataContainer* data, const CFileSpec& file,
               std::unique_ptr<NUserDefReport::CEditPressures> pressures, CContainer* container,
               ui::Window* host = nullptr);
    ~CUDREditor() override;

    void UpdateRowEnable(int slot);
    int OnScriptsChanged(std::int32_t scriptId) override;
    void RestoreTrackedData() override;
    int OnComboChanged(zEvent* event);
    int OnPressures(zEvent* event);
    CUDRScriptsSubEditor* GetSubEditor() const { return m_pSubEditor; }
    // The row's combo, null when the template lacks it.
    CUDRScriptsCombo* GetCombo(int slot) const;

private:
    void BuildFields(const SUDRStateBase& state);

    std::vector<CUDRScriptsCombo*> m_Combos;
    std::vector<CVHButtonField*> m_PressureButtons;
    std::vector<CVHCheckField*> m_OverlayChecks;
    std::vector<CVHTextEditField*> m_Titles;
    UDRConfigs m_Configs;
    std::shared_ptr<CUDRScripts> m_pScripts;
    std::unique_ptr<NUserDefReport::CEditPressures> m_pPressures;
    CUDRScriptsSubEditor* m_pSubEditor = nullptr;
};
