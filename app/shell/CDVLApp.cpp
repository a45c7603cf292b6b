#include "app/shell/CDVLApp.h"

#include "app/mainframe/CMainFrameBase.h"
#include "app/shell/IAppDefaults.h"
#include "app/shell/ShellHooks.h"
#include "logging/CLogUI.h"
#include "platform/sys/ProgramFolder.h"

#include <fstream>

namespace {

constexpr unsigned kMainFrameIcon = 201;

// The program's settings file until the full defaults object is linked in: the .INI beside the
// program, made empty on the first start so the shell can run.
class CShellDefaults : public IAppDefaults {
public:
    explicit CShellDefaults(const std::string& iniPath) : ini_(CStr::FromUtf8(iniPath)) {
        if (!ini_.Exists()) std::ofstream(iniPath, std::ios::app);
        valid_ = ini_.Exists();
    }
    bool IsValid() const override { return valid_; }
    CFileSpec GetIniSpec() const override { return ini_; }
    CFileSpec GetIniFolder() const override { return CFileSpec(ini_.GetFolderPath()); }
    CFileSpec GetDefaultDocumentSpec() const override {
        CFileSpec spec(ini_.GetFolderPath());
        spec.SetFileName(CStr(u"Dravelin.SMP"));
        return spec;
    }

private:
    CFileSpec ini_;
    bool valid_ = false;
};

// No document kinds exist yet, so there is nothing to open and nothing can fail to open.
class CShellFileSubsystem : public IAppFileSubsystem {
public:
    bool OpenDefaultDocuments(CBaseApp&) override { return true; }
};

} // namespace

CDVLApp::CDVLApp() = default;
CDVLApp::~CDVLApp() = default;

int CDVLApp::ExitInstance() {
    if (ShellHooks().stopStartupWorker) ShellHooks().stopStartupWorker();
    return CBaseApp::ExitInstance();
}

CCoordSubset* CDVLApp::CreateDefaultDocument(const CFileSpec&, int) { return nullptr; }

void CDVLApp::RegisterDocumentTypes() {
    if (ShellHooks().registerDocumentTypes) ShellHooks().registerDocumentTypes();
}

std::unique_ptr<IAppDefaults> CDVLApp::CreateDefaults() {
    return std::make_unique<CShellDefaults>(GetProfilePath().ToUtf8());
}

std::unique_ptr<CMainFrameBase> CDVLApp::CreateMainFrame() {
    return std::make_unique<CMainFrameBase>(kMainFrameIcon, nullptr);
}

std::unique_ptr<IAppFileSubsystem> CDVLApp::CreateFileSubsystem() { return std::make_unique<CShellFileSubsystem>(); }

bool CDVLApp::RegisterApplicationTypes(IAppFileSubsystem&) {
    return !ShellHooks().registerApplicationTypes || ShellHooks().registerApplicationTypes();
}

void CDVLApp::ConfigureMainFrame(CMainFrameBase* frame) {
    if (!frame) return;
    frame->AddKindPattern(CFileSpec(u"*.DEG"));
    frame->SetDefaultDocumentPattern(CFileSpec(u"*.DEG"));
    if (ShellHooks().configureMainFrame) ShellHooks().configureMainFrame(*frame);
}

void CDVLApp::OpenInstruments() {
    if (ShellHooks().openInstruments) ShellHooks().openInstruments();
}

std::unique_ptr<CLogUIInterface> CDVLApp::MakeLogUI() {
    // The log lies beside the settings file, which start-up has not located yet.
    return std::make_unique<CLogUI>(CFileSpec(CStr::FromUtf8(sys::ProgramFolder() + sys::ProgramBaseName() + ".INI")));
}
