#pragma once
// The selection page of the service-test wizards: form 1130 (the script slots and a button for
// the report destination) for kinds 0 and 1, form 1221 (a template script, the operator, the
// result file's name and the destination group) for user diagnostics. It turns the wizard's
// button 1 on while the page holds something to run and no field has an error.

#include "editor/views/CVHFormView.h"
#include "foundation/CStr.h"

#include <functional>

class CAnalysisSamplesSubEditor;
class CFileSelectComboField;
class CFileSpec;
class CReportDest;
class CScrSample;
class CServiceTestSelectSamplesState;
class CVHStaticField;
struct zEvent;

// The report destination dialog lies above this library; start-up installs it. True for OK.
struct SServiceTestHooks {
    std::function<bool(CReportDest& destination)> runReportDestDialog;
};
SServiceTestHooks& ServiceTestHooks();

class CServiceTestSelectSamplesStateView : public CVHFormView {
public:
    CServiceTestSelectSamplesStateView(ui::Window* parent, CServiceTestSelectSamplesState& state);
    ~CServiceTestSelectSamplesStateView() override;

    void RefreshFields() override;
    // Button 1 of the wizard: on while the page has something to run and no field error.
    void UpdateRunButton();
    // Form 1221: the chosen script's information and the result name.
    void ShowScriptInfo(const CScrSample& schedule);
    void ShowResultName(const CFileSpec& result);
    void Refresh() { RefreshFields(); }
    void ForgetState() { m_pState = nullptr; }

    int GetTemplate() const { return m_nTemplate; }
    CFileSelectComboField* GetScriptCombo() const { return m_pScript; }
    CAnalysisSamplesSubEditor* GetSamplesEditor() const { return m_pSamplesEditor; }
    const CStr& GetResultNameText() const { return m_ResultName; }
    const CStr& GetComments() const { return m_Comments; }
    const CStr& GetCount() const { return m_Count; }
    const CStr& GetConfirm() const { return m_Confirm; }

private:
    int OnReportDestButton(zEvent*);
    int OnScriptChanged(zEvent*);

    CServiceTestSelectSamplesState* m_pState;
    int m_nTemplate;
    CAnalysisSamplesSubEditor* m_pSamplesEditor = nullptr;
    CFileSelectComboField* m_pScript = nullptr;
    CStr m_ScriptText;
    CStr m_ResultName;
    CStr m_Comments;
    CStr m_Count;
    CStr m_Confirm;
    CVHStaticField* m_pResultField = nullptr;
};
