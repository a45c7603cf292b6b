#pragma once
// The steps of a script edited in a list that keeps its blocks whole: a block start goes in with
// its end, deleting either end deletes both, and imports never land inside a block. Inside the
// conditions editors; its buttons exist only where the editor's template has their controls.

#include "editor/fields/CSubEditor.h"
#include "foundation/CStr.h"

#include <cstdint>

class CScrAnlScript;
class CScrStepsListCtrl;
class CVHEditorBase;
class CVHStaticField;
struct zEvent;

class CScrAnlScriptSubedit : public CSubEditor {
public:
    enum : int {
        kInsertButton = 1502,
        kEditButton = 1503,
        kDeleteButton = 1504,
        kClearButton = 1505,
        kStepList = 1506,
        kDetailsText = 1507,
        kCopyButton = 1511,
        kImportButton = 1518,
        kMoveUpButton = 1528,
        kMoveDownButton = 1530,
    };

    // `editable` false shows the steps for viewing only.
    CScrAnlScriptSubedit(int kind, CVHEditorBase* parent, CScrAnlScript* script, bool editable);
    // Made and handed over to `parent`.
    static CScrAnlScriptSubedit* Create(int kind, CVHEditorBase* parent, CScrAnlScript* script, bool editable);

    // Refills the list; without a selection line 0 is selected and shown first.
    void Update() override;

    // Insertion position: the selected line, the end without one.
    std::uint16_t GetPosition() const;
    bool InsertStep();
    bool EditStep();
    bool DeleteStep();
    bool ClearScript();
    bool CopyStep();
    bool ImportSteps();
    // The step of `line` changes place with its neighbour; refused at the ends, on the end line
    // and between two block markers.
    bool MoveStep(int line, bool up);
    void UpdateButtons();

    bool IsEditable() const { return m_editable; }
    CScrStepsListCtrl* GetList() const { return m_list; }
    CScrAnlScript* GetScript() const { return m_script; }

private:
    int OnInsert(zEvent*) { return InsertStep(), 1; }
    int OnEdit(zEvent*) { return EditStep(), 1; }
    int OnDelete(zEvent*) { return DeleteStep(), 1; }
    int OnClear(zEvent*) { return ClearScript(), 1; }
    int OnCopy(zEvent*) { return CopyStep(), 1; }
    int OnImport(zEvent*) { return ImportSteps(), 1; }
    int OnMoveUp(zEvent*);
    int OnMoveDown(zEvent*);
    int OnSelChange(zEvent*) { return UpdateButtons(), 1; }
    int OnDoubleClick(zEvent*);

    CVHField* Button(int id) const;
    void SetButton(int id, bool enabled);
    void MarkModified();
    void SetDetails(const CStr& text);

    int m_kind;
    CVHEditorBase* m_editor;
    CScrAnlScript* m_script;
    bool m_editable;
    CScrStepsListCtrl* m_list = nullptr;
    CVHStaticField* m_details = nullptr;
};
