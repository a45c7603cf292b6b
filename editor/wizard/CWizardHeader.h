/*
 * Declares a header fed from two sides: an analysis state that the action prompts need and sample
 * data that the sample buttons need. Attach and SetupActions set both, SetData the samples alone,
 * and Reset drops the state but keeps the buttons for the next Attach. State, report target and
 * buttons are plain pointers that this class does not delete.
 */
#pragma once
// The header of a running schedule or service test: the entry list of the wizard frame, then
// one button per sample (its report's preview), the report button and three action buttons
// whose prompts perform the action through the analysis state and log it.

#include "editor/wizard/CWizardHeaderViewBase.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <memory>
#include <vector>

class CAnalysisSamplesData;
class CAnalysisStateInterface;
class CInstConfigBase;
class CInstLog;
class CModelessOwner;
class CScheduleReportTarget;
class CVHButtonField;

class CWizardHeader : public CWizardHeaderViewBase {
public:
    CWizardHeader(CWizardFrameBase* frame, std::shared_ptr<CInstConfigBase> config, std::shared_ptr<CInstLog> log);
    ~CWizardHeader() override;

    void Attach(CAnalysisStateInterface* state, std::shared_ptr<CAnalysisSamplesData> data);
    void SetupActions(CAnalysisStateInterface* state, std::shared_ptr<CAnalysisSamplesData> data, unsigned icon501,
                      unsigned icon502, unsigned icon500, unsigned caption501, unsigned caption502, unsigned caption500);
    void SetData(std::shared_ptr<CAnalysisSamplesData> data);
    void ClearData() { SetData(nullptr); }
    // False while the action buttons have not been created, which takes a SetupActions call with a
    // state.
    bool EnableAction1Button(bool on);
    bool EnableAction2Button(bool on);
    bool EnableAction3Button(bool on);
    void SetReportTarget(CScheduleReportTarget* target);
    void ShowReportButton(bool show);
    void PromptAction0();
    std::shared_ptr<CInstLog> GetInstLog() const { return m_pInstLog; }
    void Reset();

    // The log message of an action (0 to 3).
    unsigned GetLogMessageId(int action) const;
    const CInstConfigBase* GetConfig() const { return m_pConfig.get(); }
    // Null for an index out of range and for a sample that was given no button.
    CVHButtonField* GetSampleButton(int index) const;
    CVHButtonField* GetReportButton() const { return m_pReportButton; }
    CModelessOwner* GetPrompt() const { return m_pPrompt.get(); }
    // Takes effect when samples are set, so clear it before the first Attach or SetData to have no
    // report button.
    bool m_bWantsReportButton = true;

    int OnAction1Clicked(zEvent*);
    int OnAction2Clicked(zEvent*);
    int OnAction3Clicked(zEvent*);
    int OnSampleClicked(zEvent* event);
    int OnReportClicked(zEvent*);

private:
    CVHButtonField* AddHeaderButton(const CStr& text, int id, int (CWizardHeader::*handler)(zEvent*), unsigned iconId,
                                    double widthFactor);
    CVHButtonField* Button(int id) const;
    void ShowActionButtons(unsigned icon501, unsigned icon502, unsigned icon500, unsigned caption501, unsigned caption502,
                           unsigned caption500);
    void SetSamples(const CAnalysisSamplesData& data);
    void EnableSampleButton(int index);
    int OpenPrompt(int action, unsigned textId);
    void HidePromptAndActions();

    // Null before Attach and after Reset. The caller must keep the state alive until it is
    // replaced or reset, as an open prompt uses it too.
    CAnalysisStateInterface* m_pState = nullptr;
    std::shared_ptr<CAnalysisSamplesData> m_pData;
    CScheduleReportTarget* m_pReportTarget = nullptr;
    std::shared_ptr<CInstConfigBase> m_pConfig;
    // At most one prompt is kept; opening another replaces it.
    std::unique_ptr<CModelessOwner> m_pPrompt;
    // Null until SetSamples creates it.
    CVHButtonField* m_pReportButton = nullptr;
    // Indexed by sample, with null entries for samples that have no button.
    std::vector<CVHButtonField*> m_SampleButtons;
    std::shared_ptr<CInstLog> m_pInstLog;
};
