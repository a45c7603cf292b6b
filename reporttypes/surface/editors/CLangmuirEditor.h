#pragma once
// The Langmuir kind's options page and the interactive editors' Langmuir dialog: the fields of
// AddLangmuirFields on template 5113, working on the kind in place.

#include "editor/containers/CVHEditor.h"
#include "reportwindows/interactive/CInteractiveModalDialog.h"

class CContainer;
class CLangmuirReportType;
class CVHFieldContainerBase;
struct zEvent;

class CLangmuirEditor : public CVHEditor {
public:
    CLangmuirEditor(CLangmuirReportType* report, CContainer* container);
    ~CLangmuirEditor() override;

    int OnEditReportPressures(zEvent* event);

private:
    CLangmuirReportType* m_pReport;
};

class CLangmuirDlg : public CInteractiveModalDialog {
public:
    // Under the application's main window.
    CLangmuirDlg(CVHEditorBase* owner, CLangmuirReportType* report);
    ~CLangmuirDlg() override;

    int OnEditReportPressures(zEvent* event);

private:
    CLangmuirReportType* m_pReport;
};

template <class Editor>
void AddLangmuirFields(CVHFieldContainerBase& fields, CLangmuirReportType& report, Editor* pressures);
