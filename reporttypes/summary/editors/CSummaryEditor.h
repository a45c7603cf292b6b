#pragma once
// The summary kind's options page (template 5260): a check a result, the two pore-volume
// pressures, select and clear all, and a check and an edit button a pass/fail test; and the
// modal dialog (template 5310) that edits one test.

#include "editor/containers/CVHEditor.h"
#include "editor/fields/CMessageFormDlg.h"

class CContainer;
class CSummaryPassFail;
class CSummaryReportType;
class CVHNumericEditField;
struct zEvent;

class CSummaryEditor : public CVHEditor {
public:
    static constexpr int kFirstTestCheck = 11566;
    static constexpr int kFirstTestButton = 11552;

    // On the report options' pane `container`.
    CSummaryEditor(CSummaryReportType* report, CContainer* container);
    ~CSummaryEditor() override;

    int OnSelectAll(zEvent* event);
    int OnClearAll(zEvent* event);
    // Buttons 11552 to 11555: the dialog of that test; Cancel restores the summary.
    int OnEditTest(zEvent* event);
    CSummaryReportType* GetReport() const { return m_pReport; }

private:
    void SetAll(bool included);
    void UpdateTestCaption(int index);

    CSummaryReportType* m_pReport;
};

class CSummaryPassFailEditor : public CMessageFormDlg {
public:
    CSummaryPassFailEditor(CSummaryEditor* owner, CSummaryPassFail* test, int templateId, int index);
    ~CSummaryPassFailEditor() override;

    bool AttachFields() override;
    // Both limits take the current kind's format, keeping the numbers shown.
    void UpdateLimitFormats();
    int OnKindChanged(zEvent* event);
    // OK is always allowed; a change marks the dialog and the owning page modified.
    bool CanOk() override;
    int GetIndex() const { return m_nIndex; }

private:
    CSummaryPassFail* m_pTest;
    CSummaryEditor* m_pOwner;
    int m_nIndex;
    CVHNumericEditField* m_pMinimum = nullptr;
    CVHNumericEditField* m_pMaximum = nullptr;
};
