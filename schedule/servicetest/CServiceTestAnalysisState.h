#pragma once
// State 2 of the service-test wizards: runs the schedule in slot 0 on the unit. The analysis
// monitor sends the program and follows the run; this state feeds it from the schedule (its
// script, collected data and log), answers the header's run controls with requests 9, 7, 8 and
// 6, and at the end stores the schedule and reports it to the wizard's destination.

#include "editor/wizard/CAnalysisStateInterface.h"
#include "schedule/run/CScrAnlMon.h"

#include <cstdint>
#include <memory>

class CReportDest;
class CScrLogMonitor;
class CScrSample;
class CServiceTestAnalysisStateView;
class CServiceTestSamplesData;
class CServiceTestWizard;
class CWizardHeader;

class CServiceTestAnalysisState : public CScrAnlMon, public CAnalysisStateInterface {
public:
    CServiceTestAnalysisState(CServiceTestWizard* wizard, CWizardHeader* frame, std::shared_ptr<CServiceTestSamplesData> samples,
                              CScrCommTransport* transport, CReportDest* destination, std::shared_ptr<CInstConfigBase> config,
                              int kind);
    ~CServiceTestAnalysisState() override;

    // Monitor hooks.
    CStr GetPromptCaption() override;
    CStr GetPromptText(std::uint8_t byte, std::uint16_t number) override;
    // Refuses (2385 or 2390 shown) a program that overflowed the buffer or records more than
    // 128 data sets; nothing is sent then and the state closes the wizard.
    bool BuildProgram(CScrScriptDVL& buffer) override;
    std::uint16_t GetStepCount() override;
    void OnRunStarted() override;
    std::uint16_t OnRunEnding() override;
    void OnRunInfo() override;
    void OnDataPoints(const CScrBlockView& reply, std::uint16_t firstNew) override;
    void OnLogStarted() override;
    void OnLogFinished() override;
    void OnRunFinished() override;
    CStr GetDataPromptText(std::uint16_t step, std::uint16_t parameter) override;

    // Wizard state.
    void Enter() override;
    void Leave() override;
    bool Resume() override;
    CVHFrameInterface* CreatePage(CWizzardView* view) override;
    // After a finished run: the same script again.
    void OnButton0() override;
    // After a finished run: back to the choice.
    void OnButton1() override;
    // While running: the header asks to stop (control 1).
    void OnButton2() override;
    void OnButton3() override;

    // The header's run controls; each sends its request.
    void OnAction0() override;  // stop: 9, every control off
    void OnAction1() override;  // B: 7, only C on
    void OnAction2() override;  // C: 8, A and B on
    void OnAction3() override;  // A: 6

    void AttachFrame(CWizardHeader* frame);
    void SetView(CServiceTestAnalysisStateView* view) { m_pView = view; }
    CServiceTestAnalysisStateView* GetView() const { return m_pView; }
    bool IsFinished() const { return m_bFinished != 0; }
    int GetKind() const { return m_nKind; }
    CReportDest* GetReportDest() const { return m_pDest; }
    const std::shared_ptr<CServiceTestSamplesData>& GetServiceSamples() const { return m_pServiceSamples; }
    std::shared_ptr<CScrSample> GetSchedule() const;

private:
    CScrLogMonitor* LogMonitor() const;
    void LogRunEvent(unsigned messageId);
    void SetRunTitle(const CScrSample& schedule);
    void ClosePanes();
    void SetRunControls(bool a, bool b, bool c);

    CServiceTestWizard* m_pWizard;
    CReportDest* m_pDest;
    CServiceTestAnalysisStateView* m_pView = nullptr;
    std::shared_ptr<CServiceTestSamplesData> m_pServiceSamples;
    CWizardHeader* m_pFrame;
    std::uint8_t m_bFinished = 0;
    int m_nKind;
    bool m_bRefused = false;
};
