#pragma once
// The report list's sub-editor: add buttons per report kind, Edit, Delete, Delete all and the
// list field; each button exists only when the host's template has its control.

#include "editor/fields/CSubEditor.h"

#include <memory>

class CScrRpt;
class CScrRptList;
class CScrRptListField;
class CVHEditorBase;
struct zEvent;

class CScrRptListSubEdit : public CSubEditor {
public:
    CScrRptListSubEdit(int scriptKind, CVHEditorBase* parent, CScrRptList* list);

    void Update() override { UpdateButtons(); }
    void UpdateButtons();
    // At the selection (the end when it is not a report), after the report's editor said OK.
    bool InsertNewReport(std::unique_ptr<CScrRpt> report);
    bool EditSelected();
    bool DeleteSelected();
    bool DeleteAll();
    bool MoveReport(bool up, int index);
    // Clones of the other list's reports at the selection, in order.
    void InsertCopies(const CScrRptList& other);
    CScrRptListField* GetListField() const { return m_field; }
    int GetSelection() const;

private:
    bool AddOfKind(int kind);
    void Refresh();
    void MarkModified();
    int OnAddData(zEvent*) { AddOfKind(1); return 1; }
    int OnAddLog(zEvent*) { AddOfKind(0); return 1; }
    int OnAddSummary(zEvent*) { AddOfKind(2); return 1; }
    int OnAddScript(zEvent*) { AddOfKind(3); return 1; }
    int OnEdit(zEvent*) { EditSelected(); return 1; }
    int OnDelete(zEvent*) { DeleteSelected(); return 1; }
    int OnDeleteAll(zEvent*) { DeleteAll(); return 1; }
    int OnSelChange(zEvent*) { UpdateButtons(); return 1; }

    int m_kind;
    CVHEditorBase* m_editor;
    CScrRptList* m_list;
    CScrRptListField* m_field = nullptr;
};

// Made with the list's script kind and registered with `parent`, which owns it.
CScrRptListSubEdit* CreateReportListSubEditor(CScrRptList* list, CVHEditorBase* parent);
