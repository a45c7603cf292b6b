#pragma once
// The script list of a user-defined report as the user edits it: import from files, replace,
// remove and edit in a small editor; the per-slot script combo. Every change goes straight
// into the shared list and configurations; the owning editor's tracking restores them on cancel.

#include "editor/fields/CMessageFormDlg.h"
#include "editor/fields/CSubEditor.h"
#include "editor/lists/CVHComboBoxField.h"
#include "udr/CUserDefReportType.h"
#include "udr/editors/ScriptFiles.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CUDRScripts;
class CVHButtonField;
class CVHEditorBase;
class CVHListBoxField;
class CVHTextEditField;
struct zEvent;

using UDRConfigs = std::array<std::shared_ptr<SUDRConfigBase>, kUDRSlotCount>;

class CUDRScriptsChangeNotify {
public:
    virtual ~CUDRScriptsChangeNotify();
    // After a change of the list; `scriptId` 0 after a removal.
    virtual int OnScriptsChanged(std::int32_t scriptId);
};

class CUDRScriptListEdit {
public:
    enum : int { kList = 2597, kAdd = 2591, kReplace = 2593, kRemove = 2594, kEdit = 2596 };

    CUDRScriptListEdit(CVHEditorBase* editor, CUDRScriptsChangeNotify* notify, std::shared_ptr<CUDRScripts> scripts,
                       UDRConfigs configs);
    CUDRScriptListEdit(const CUDRScriptListEdit&) = delete;
    CUDRScriptListEdit& operator=(const CUDRScriptListEdit&) = delete;

    void RefreshList();
    void AddFromFiles(std::vector<std::int32_t>& newIds, unsigned titleId, std::int32_t replaceId, bool singleFile);
    int EditScript(std::int32_t id);

    int OnAdd(zEvent* event);
    int OnReplace(zEvent* event);
    int OnRemove(zEvent* event);
    int OnEdit(zEvent* event);
    int OnFilesDropped(zEvent* event);

    CVHEditorBase* GetEditor() const { return m_pEditor; }
    CVHListBoxField* GetListField() const { return m_pList; }

private:
    // The selected entry's script id; false when nothing valid is selected.
    bool SelectedId(std::int32_t& id);
    int Notify(std::int32_t id);
    void MarkModified();

    CVHEditorBase* m_pEditor;
    CVHListBoxField* m_pList = nullptr;
    CVHButtonField* m_pAdd = nullptr;
    CVHButtonField* m_pReplace = nullptr;
    CVHButtonField* m_pEdit = nullptr;
    CVHButtonField* m_pRemove = nullptr;
    std::shared_ptr<CUDRScripts> m_pScripts;
    UDRConfigs m_Configs;
    CUDRScriptsChangeNotify* m_pNotify;
};

// The file selector on the script folder; code 5 when cancelled, else ReadScriptFiles' code.
int SelectScriptFiles(std::vector<udr::ScriptPair>& pairs, unsigned titleId, int mostFiles, ui::Window* parent);

class CUDRScriptsSubEditor : public CSubEditor {
public:
    CUDRScriptsSubEditor(std::shared_ptr<CUDRScripts> scripts, UDRConfigs configs, CVHEditorBase* editor,
                         CUDRScriptsChangeNotify* notify);
    ~CUDRScriptsSubEditor() override;
    void Update() override;
    CUDRScriptListEdit& GetListEdit() { return *m_pListEdit; }

private:
    std::unique_ptr<CUDRScriptListEdit> m_pListEdit;
};

class CUDRScriptsCombo : public CVHComboBoxField {
public:
    CUDRScriptsCombo(int controlId, std::shared_ptr<CUDRScripts> scripts, std::shared_ptr<SUDRConfigBase> config);
    // Corrects a configuration whose in-use flag and list presence disagree, then lists "(none)"
    // and every script, selecting the configuration's.
    void Refill();
    // Stores the selection into the configuration; whether the script id changed.
    bool OnSelChange() override;
    const std::shared_ptr<SUDRConfigBase>& GetConfig() const { return m_pConfig; }

private:
    std::shared_ptr<CUDRScripts> m_pScripts;
    std::shared_ptr<SUDRConfigBase> m_pConfig;
    bool m_bRefilling = false;
};

class CUDRScriptEditor : public CMessageFormDlg {
public:
    enum : int { kTemplateId = 1350, kName = 2592, kText = 2595 };

    CUDRScriptEditor(CUDRScriptListEdit& group, CStr& name, CStr& text);
    ~CUDRScriptEditor() override;
    bool AttachFields() override;
    int OnNameChanged(zEvent* event);

private:
    CVHTextEditField* m_pName;
    CVHTextEditField* m_pText;
    CStr& m_Name;
    CStr& m_Text;
    std::uint32_t m_hFont = 0;
};
