#pragma once
// The tabular report's options of a BJH or Dollimore-Heal kind: at the computed intervals or at
// the fixed pore sizes, and the six columns. A pane beside the options page and a modal dialog
// under the options dialog (which snapshots every setting: Cancel also undoes the columns).

#include "editor/containers/CVHEditor.h"
#include "report/windows/interactive/CInteractiveModalDialog.h"

class CBJHBaseReportType;
class CContainer;
class CVHFieldContainerBase;
struct zEvent;

class BJHTabularEditor : public CVHEditor {
public:
    static constexpr int kTemplateId = 5129;

    BJHTabularEditor(CBJHBaseReportType* report, CContainer* pane);
    ~BJHTabularEditor() override;

    int OnEditColumns(zEvent* event);
    // The fixed pore-size table's own editor comes with the table's grid.
    int OnEditPoreTable(zEvent*) { return 1; }

private:
    CBJHBaseReportType* m_report;
};

class CBJHTabularDlg : public CInteractiveModalDialog {
public:
    CBJHTabularDlg(ui::Window* parent, CVHEditorBase* owner, CBJHBaseReportType* report);
    ~CBJHTabularDlg() override;

    int OnEditColumns(zEvent* event);
    int OnEditPoreTable(zEvent*) { return 1; }

private:
    CVHEditorBase* m_owner;
    CBJHBaseReportType* m_report;
};

// The mode radio group and both buttons; the pore-size button only in the fixed-size mode.
template <class Host>
void AddTabularOptionFields(CVHFieldContainerBase& fields, CBJHBaseReportType& report, Host* host);

// "BJH %s ..." or "DH %s ..." with the kind's branch.
CStr BJHTabularTitle(const CBJHBaseReportType& report);
