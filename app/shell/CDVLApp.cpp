#include "app/shell/CDVLApp.h"

#include "app/fileselector/ShellFileDialog.h"

#include "app/fileselector/FileStatusTable.h"
#include "app/fileselector/LibraryFolders.h"
#include "app/mainframe/CMainFrameBase.h"
#include "app/shell/CDefaultsAdapter.h"
#include "app/shell/CFileSubsystemAdapter.h"
#include "app/shell/ShellHooks.h"
#include "datafiles/CDefaults.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/CUnitSelDlg.h"
#include "foundation/UnitCatalogue.h"
#include "logging/CLogUI.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Messages.h"
#include "resources/ids/App.h"
#include "resources/ids/Editor.h"

namespace {

constexpr unsigned kMainFrameIcon = res::IDI_MAINFRAME;
constexpr unsigned kProgramIcon = res::IDI_PROGRAM;
constexpr std::int32_t kSampleType = 300;
constexpr std::int32_t kDegasConditionsKind = 725;
constexpr char16_t kProductName[] = u"Dravelin";
constexpr int kUnitsTemplate = static_cast<int>(res::IDD_UNITS);
constexpr std::uint16_t kPressureFirstButton = res::IDC_UNITS_PRESSURE_FIRST;

} // namespace

CDVLApp::CDVLApp() = default;
CDVLApp::~CDVLApp() = default;

int CDVLApp::ExitInstance() {
    if (ShellHooks().stopStartupWorker) ShellHooks().stopStartupWorker();
    return CBaseApp::ExitInstance();
}

CCoordSubset* CDVLApp::CreateDefaultDocument(const CFileSpec& spec, int access) {
    SelectFeatureSet(CStr(kProductName));
    return ShellHooks().createSample ? ShellHooks().createSample(spec, access) : nullptr;
}

void CDVLApp::RegisterDocumentTypes() {
    if (ShellHooks().registerDocumentTypes) ShellHooks().registerDocumentTypes();
}

std::unique_ptr<IAppDefaults> CDVLApp::CreateDefaults() { return std::make_unique<CDefaultsAdapter>(); }

std::unique_ptr<CMainFrameBase> CDVLApp::CreateMainFrame() {
    return std::make_unique<CMainFrameBase>(kMainFrameIcon, nullptr);
}

std::unique_ptr<IAppFileSubsystem> CDVLApp::CreateFileSubsystem() {
    auto files = std::make_unique<CFileSubsystemAdapter>(*this, CStr(kProductName));
    // This program keeps no reference files, SPC files or notebooks of its own; samples live in
    // the sample folder ("data" beside the settings).
    files->Subsystem().RemoveDirectoryKinds({11, 21, 22});
    CFileManager::GetInstance()->RegisterApplicationName(kSampleType, CStr(kProductName));
    return files;
}

bool CDVLApp::RegisterApplicationTypes(IAppFileSubsystem&) {
    return !ShellHooks().registerApplicationTypes || ShellHooks().registerApplicationTypes();
}

void CDVLApp::ConfigureMainFrame(CMainFrameBase* frame) {
    if (!frame) return;
    frame->SendMessage(ui::WM_SETICON, ui::ICON_BIG, static_cast<ui::LParam>(ui::LoadIcon(kProgramIcon)));
    if (CFileManager* manager = CFileManager::GetInstance()) manager->SetApplicationItems({{0, CStr(kProductName), 2}});
    // The degas conditions are the product's document, in the sample's family.
    frame->RegisterDocumentKind(kSampleType, kDegasConditionsKind, u"*.DEG", false, false);
    frame->SetDefaultDocumentPattern(CFileSpec(u"*.DEG"));
    // The samples' exporter; the import takes the other instruments' files it knows.
    frame->RegisterExporter(2, 5570, CStr());
    if (GetNamedPatterns().empty())
        for (const char16_t* pattern : {u"*.SAA", u"*.ICCS"}) RegisterNamedPattern(pattern, pattern);
    // The product's file status rows (no status 16) for the file selector.
    ReloadStatusTable(ApplicationStatusRows());
    // The units dialog of menu command 1100: the gas pressure in kPa, mbar or mmHg.
    RegisterUnitsDialog(kUnitsTemplate, {{GetUnitSelectionGasPressure(), kPressureFirstButton, {32, 33, 34}}});
    if (ShellHooks().configureMainFrame) ShellHooks().configureMainFrame(*frame);
    // Only the degas-conditions library counts.
    SetUpShellLibraries({2}, true);
}

void CDVLApp::OpenInstruments() {
    if (ShellHooks().openInstruments) ShellHooks().openInstruments();
}

std::unique_ptr<CLogUIInterface> CDVLApp::MakeLogUI() {
    // The log lies beside the .INI file, found as the defaults will find it: a first start asks
    // the user here, and the choice recorded in the registry serves the defaults after.
    const CFileSpec ini = FindIniFile(CFileSpec());
    if (ini.IsEmpty()) {
        // Asked before the title is made (step 12), as the question was asked: with the title
        // the question's box carries, not the program's file name.
        FrameworkMessage(CStr(1558u), GetProgramTitle());
        return nullptr;
    }
    return std::make_unique<CLogUI>(ini);
}
