#pragma once
// The BET kind's editors: the options page of the report options and the modal dialog of the
// interactive editors, both carrying the fields of AddBETFields and working on the kind in place.

#include "editor/containers/CVHEditor.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"

class CBETReportType;
class CContainer;
class CVHFieldContainerBase;
struct zEvent;

class CBETEditor : public CVHEditor {
public:
    // On the report options' pane `container`.
    CBETEditor(CBETReportType* report, CContainer* container);
    ~CBETEditor() override;

    int OnEditReportPressures(zEvent* event);
    CBETReportType* GetReport() const { return m_pReport; }

private:
    CBETReportType* m_pReport;
};

class CBETDlg : public CInteractiveModalDialog {
public:
    // Under the application's main window.
    CBETDlg(CVHEditorBase* owner, CBETReportType* report);
    ~CBETDlg() override;

    int OnEditReportPressures(zEvent* event);

private:
    CBETReportType* m_pReport;
};

// The fields of the page and the dialog, their enable rules and range pairs; `pressures` is the
// editor whose OnEditReportPressures button 11017 calls.
template <class Editor>
void AddBETFields(CVHFieldContainerBase& fields, CBETReportType& report, Editor* pressures);
