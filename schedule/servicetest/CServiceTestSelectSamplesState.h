#pragma once
// State 1 of the service-test wizards of kinds 0 to 2: the operator chooses what runs. Its
// button 1 puts the script into slot 0 (for a user diagnostic a numbered copy of the chosen
// template), checks that the script compiles into a program the unit can take and moves the
// wizard to its running state.

#include "editor/wizard/CWizzardState.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <memory>

class CInstConfigBase;
class CModelessOwner;
class CScrSample;
class CServiceTestSamplesData;
class CServiceTestSelectSamplesStateView;
class CServiceTestWizard;

class CServiceTestSelectSamplesState : public CWizzardState {
public:
    static constexpr std::uint32_t kProgramCapacity = 1024000;

    CServiceTestSelectSamplesState(CServiceTestWizard* wizard, std::shared_ptr<CServiceTestSamplesData> samples,
                                   std::shared_ptr<CInstConfigBase> config);
    ~CServiceTestSelectSamplesState() override;

    // Button 0 stays off on this page.
    void Enter() override;
    CVHFrameInterface* CreatePage(CWizzardView* view) override;
    void OnButton1() override;
    void OnButton3() override;

    // Form 1221: a template script was chosen; shows its information and the next result name.
    void OnScriptChanged(const CFileSpec& script);
    // The operator text of form 1221, one for the program; emptied by every new selection state.
    static CStr& OperatorText();

    void SetView(CServiceTestSelectSamplesStateView* view) { m_pView = view; }
    CServiceTestSelectSamplesStateView* GetView() const { return m_pView; }
    CServiceTestWizard* GetWizard() const { return m_pWizard; }
    const std::shared_ptr<CServiceTestSamplesData>& GetSamples() const { return m_pSamples; }
    const std::shared_ptr<CInstConfigBase>& GetConfig() const { return m_pConfig; }
    std::uint16_t GetResultCounter() const { return m_uiResultCounter; }
    const CFileSpec& GetChosenScript() const { return m_ChosenScript; }
    const CFileSpec& GetResultFile() const { return m_ResultFile; }
    // The report of a script without steps, while it is open.
    CModelessOwner* GetErrorReport() const { return m_pNoSteps.get(); }

private:
    void MakeResultName();
    // The numbered result document made from the chosen template; false when none was made.
    bool LoadChosenScript();

    std::uint16_t m_uiResultCounter;
    std::shared_ptr<CInstConfigBase> m_pConfig;
    CServiceTestSelectSamplesStateView* m_pView = nullptr;
    CServiceTestWizard* m_pWizard;
    std::shared_ptr<CServiceTestSamplesData> m_pSamples;
    CFileSpec m_ChosenScript;
    CFileSpec m_ResultFile;
    // The report of a script without steps, open while the page is.
    std::unique_ptr<CModelessOwner> m_pNoSteps;
};
