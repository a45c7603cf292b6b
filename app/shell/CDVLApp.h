#pragma once
// The product's application: which frame, which defaults and file subsystem, how the frame is
// configured. Document types, report types and the chain of units come through the shell's
// hooks as their subsystems arrive.

#include "app/shell/CBaseApp.h"

class CDVLApp : public CBaseApp {
public:
    CDVLApp();
    ~CDVLApp() override;

    int ExitInstance() override;

    CCoordSubset* CreateDefaultDocument(const CFileSpec& spec, int access) override;
    void RegisterDocumentTypes() override;
    std::unique_ptr<IAppDefaults> CreateDefaults() override;
    std::unique_ptr<CMainFrameBase> CreateMainFrame() override;
    std::unique_ptr<IAppFileSubsystem> CreateFileSubsystem() override;
    bool RegisterApplicationTypes(IAppFileSubsystem& fileSubsystem) override;
    void ConfigureMainFrame(CMainFrameBase* frame) override;
    void OpenInstruments() override;
    std::unique_ptr<CLogUIInterface> MakeLogUI() override;
};
