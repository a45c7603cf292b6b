#pragma once
// The tabular report's options of a BJH or Dollimore-Heal kind: at the computed intervals or at
// the fixed pore sizes, and the six columns. A pane beside the options page and a modal dialog
// under the options dialog (which snapshots every setting: Cancel also undoes the columns).

#include "editor/containers/CVHEditor.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"

class CBJHBaseReportType;
class CContainer;
class CFixedPoreTable;
class CFPTable;
class CVHFieldContainerBase;
struct zEvent;

class BJHTabularEditor : public CVHEditor {
public:
    static constexpr int kTemplateId = 5129;

    BJHTabularEditor(CBJHBaseReportType* report, CContainer* pane);
    ~BJHTabularEditor() override;

    int OnEditColumns(zEvent* event);
    // The fixed sizes in a pane of the report options' container, one per table.
    int OnEditPoreTable(zEvent* event);

private:
    CBJHBaseReportType* m_report;
};

class CBJHTabularDlg : public CInteractiveModalDialog {
public:
    CBJHTabularDlg(ui::Window* parent, CVHEditorBase* owner, CBJHBaseReportType* report);
    ~CBJHTabularDlg() override;

    int OnEditColumns(zEvent* event);
    // The fixed sizes modally; its own Cancel restores the table only.
    int OnEditPoreTable(zEvent* event);

private:
    CVHEditorBase* m_owner;
    CBJHBaseReportType* m_report;
};

// The fixed pore sizes: a pane of the report options and a modal dialog under the tabular dialog.
// The template's caption is the title's format, the branch name its argument.
class BJHPoreTableEditor : public CVHEditor {
public:
    static constexpr int kTemplateId = 5119;

    BJHPoreTableEditor(CFixedPoreTable& table, CContainer* pane, unsigned branchNameId);
    ~BJHPoreTableEditor() override;

    CFPTable* GetGrid() const { return m_grid; }

private:
    CFPTable* m_grid;
};

class CBJHPoreTableDlg : public CInteractiveModalDialog {
public:
    CBJHPoreTableDlg(ui::Window* parent, CVHEditorBase* owner, CFixedPoreTable& table, unsigned branchNameId);
    ~CBJHPoreTableDlg() override;

    CFPTable* GetGrid() const { return m_grid; }

protected:
    bool OnInitDialog() override;

private:
    CFPTable* m_grid;
    unsigned m_branchNameId;
};

// The grid (owned by `host` as its sub-editor) with its insert, delete, clear and append buttons.
CFPTable* AddPoreTableGrid(CVHFieldContainerBase& host, CFixedPoreTable& table);

// The mode radio group and both buttons; the pore-size button only in the fixed-size mode.
template <class Host>
void AddTabularOptionFields(CVHFieldContainerBase& fields, CBJHBaseReportType& report, Host* host);

// "BJH %s ..." or "DH %s ..." with the kind's branch.
CStr BJHTabularTitle(const CBJHBaseReportType& report);
