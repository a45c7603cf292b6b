#include "program/InstallSubsystems.h"

#include "adsorptive/AdsorptiveDescriptors.h"
#include "adsorptive/CCompressibilityDataContainer.h"
#include "adsorptive/CGasCompressibilityTable.h"
#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/CMassSpecList.h"
#include "adsorptive/CMassSpecTable.h"
#include "adsorptive/CPsatVsT.h"
#include "adsorptive/LocalAdsorptiveLoader.h"
#include "app/fileselector/CVHDirSelectEditField.h"
#include "app/fileselector/FileComboServices.h"
#include "app/fileselector/ShellFileDialog.h"
#include "app/mainframe/CMainFrameBase.h"
#include "app/mainframe/FileReportServices.h"
#include "editor/CVHMenu.h"
#include "app/options/CPictureExDlg.h"
#include "app/shell/ShellHooks.h"
#include "app/users/UserAccountMode.h"
#include "conditions/AnalysisCondDescriptors.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CPressureTableBase.h"
#include "conditions/CollFreespaceDescriptors.h"
#include "conditions/ConditionsDescriptors.h"
#include "conditions/GasCollDescriptors.h"
#include "conditions/PressureTableDescriptors.h"
#include "datafiles/CDefaults.h"
#include "foundation/CIniFile.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSampleInformationBase.h"
#include "dataeditors/NumberingFields.h"
#include "dataeditors/SampleLogNoteDlg.h"
#include "samplereport/SampleInformationReport.h"
#include "samplereport/SampleReport.h"
#include "datafiles/DataObjectRegistry.h"
#include "degas/CDegasCond.h"
#include "degas/CDiagDataDVL.h"
#include "degas/CDravelinChain.h"
#include "degas/CInstInit412.h"
#include "degas/DegasDescriptors.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/DocumentReports.h"
#include "editor/grid/CVHPoint.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "resources/ids/DataFiles.h"
#include "instrument/AnalysisHooksInstall.h"
#include "instrument/CInitStartupType.h"
#include "instrument/CProblemDiagnosticData.h"
#include "instrument/InstrumentHooks.h"
#include "link/simulator/CCommPhysicalLocal.h"
#include "logging/CErrorLogFrame.h"
#include "reporteditors/CExportOptionsEditor.h"
#include "reporteditors/CReportDestDlg.h"
#include "reporteditors/CReportSelectDlg.h"
#include "reporteditors/LogReportCommands.h"
#include "reporteditors/ReportFileCommands.h"
#include "report/model/CExportOptions.h"
#include "report/model/CReportDest.h"
#include "report/model/ReportModelDescriptors.h"
#include "report/model/ReportStyle.h"
#include "reportwindows/graph/CReportGraphWin.h"
#include "reportwindows/CReportModelFrame.h"
#include "platform/sys/FileSizeSignal.h"
#include "platform/ui/Application.h"
#include "reportwindows/CReportStyleDialog.h"
#include "reportwindows/ReportItemViews.h"
#include "report/model/SampleReportTypes.h"
#include "reporttypes/dft/DFTReportTypes.h"
#include "reporttypes/micropore/MicroporeReportTypes.h"
#include "reporttypes/isotherm/IsothermReportTypes.h"
#include "reporttypes/mesopore/MesoporeReportTypes.h"
#include "reporttypes/mesopore/hysteresis/DiffHysteresisReportTypes.h"
#include "reporttypes/mesopore/imported/ImportedPoreData.h"
#include "reporttypes/summary/SummaryReportTypes.h"
#include "reporttypes/surface/SurfaceReportTypes.h"
#include "reporttypebase/ReportPressuresInstall.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/ScheduleDocuments.h"
#include "schedule/run/CScrLogMonitor.h"
#include "schedule/scheddiag/CScrScheduleDiagnosticData.h"
#include "schedule/servicetest/CServiceTestSelectSamplesStateView.h"
#include "schedule/servicetest/CServiceTestController.h"
#include "schedule/steps/RegisterPrepUnitSteps.h"
#include "scriptreports/RegisterScheduleReports.h"
#include "udr/CUDRType.h"
#include "sample/CHKPhysicalParams.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sample/CReportOptionsSubset.h"
#include "sample/CSampleTube.h"
#include "sample/ApplicationFeatureSets.h"
#include "sample/CUserParameter.h"
#include "sample/SampleTubeDescriptors.h"
#include "sampledocument/CGasAdsSample.h"
#include "sampledocument/CollectedDataDescriptors.h"
#include "sampledocument/SampleFileOpenerInstall.h"
#include "sampledocument/editors/CROBaseEditor.h"

#include "udr/CPyManager.h"
#include "udr/CScrRptUDR.h"
#include "udr/CScrRptUDRView.h"
#include "udr/CUserDefReportType.h"
#include "udr/editors/CMultiTypeUDREditor.h"

#include <vector>
namespace {
// An export run's destination and options, as the report model's exporters take them.
struct SReportExportRun : SExportRun {
    CReportDest destination;
    CExportOptions options;
};
} // namespace

namespace {
// The Report button's pick of kinds, made in the select dialog on the record the user sees: the
// sample window's own report options when the file is open in one, so the ticks are the sample's
// selection (its Report Options page shows them, its window offers to save them) and the next
// Report opens with them; the report, made from the file, takes them. False when cancelled.
bool PickReportKinds(CGasAdsSample& fromFile, const CFileSpec& spec) {
    CReportOptionsSubset* fileOptions = fromFile.GetReportOptions();
    CMainFrameBase* frame = CMainFrameBase::GetThreadMainWnd();
    auto* window = frame ? dynamic_cast<CContainer*>(frame->FindEditorByFile(spec)) : nullptr;
    auto* document = window ? dynamic_cast<CGasAdsSample*>(window->GetDataObject()) : nullptr;
    CReportOptionsSubset* shown = document ? document->GetReportOptions() : nullptr;
    if (!shown) return fileOptions->RunReportSelectDialog();
    const auto selected = [](const CReportOptionsBase& options) {
        const auto& ids = options.GetSelectedIds();
        return std::vector<std::uint16_t>(ids.begin(), ids.begin() + options.GetSelectedCount());
    };
    const std::vector<std::uint16_t> before = selected(*shown);
    const bool picked = shown->RunReportSelectDialog();
    const std::vector<std::uint16_t> after = selected(*shown);
    if (after != before) {
        window->SetModified(true);
        for (CVHEditor* editor : window->GetEditors())
            if (auto* page = dynamic_cast<CROBaseEditor*>(editor)) page->RefreshFields();
    }
    if (!picked) return false;
    fileOptions->ClearSelection();
    for (const std::uint16_t id : after) fileOptions->AddReportId(id);
    return true;
}

// File > New User-Defined Report: a multi-type report document over a script the user chooses.
class CNewUserReportCommand {
public:
    static constexpr std::uint32_t kCommandId = 1296;
    int OnCommand(zEvent*) {
        CMainFrameBase* frame = CMainFrameBase::GetThreadMainWnd();
        if (NMultiType::CUDRType* document = NewMultiTypeUDRDocument(frame)) {
            if (!frame) {
                delete document;
                return 1;
            }
            // Untitled until saved: the title names the script the document runs.
            if (CContainer* container = frame->ShowDocument(document))
                container->UpdateTitle(document->GetScriptName() + CStr(u" - ") + container->GetTitleText());
        }
        return 1;
    }
};
CNewUserReportCommand& NewUserReportCommand() {
    static CNewUserReportCommand command;
    return command;
}
} // namespace

void InstallSubsystems() {
    // First: a save or export past the session's file-size limit is told as too large, never
    // the end of the program (which the signal's default action would be).
    sys::SetFileSizeSignalAside();
    // The main frame's export: a default destination, headings, contents and their extras on.
    FileReportServices().makeExportRun = [] {
        auto run = std::make_unique<SReportExportRun>();
        run->options.withHeadings = 1;
        run->options.withContents = 1;
        run->options.withContentsExtra = 1;
        return std::unique_ptr<SExportRun>(std::move(run));
    };
    // The file combos' browse entry and library folders, and the local adsorptive's loading.
    InstallFileComboServices();
    InstallLocalAdsorptiveLoader();
    // The main window's message-log command.
    ShellHooks().showMessageLogWindow = [] { ShowLogWindow(true); };
    InstallInstrumentAnalysisHooks();
    // A unit's start registers its step family; shut-down clears the registries.
    InstrumentHooks().registerSteps = RegisterPrepUnitSteps;
    // Filling the unit's step registry registers the schedule kinds ("*.KRX-412" and its parts);
    // the unit's command B + 6 opens them.
    InstallScheduleDocumentHooks();
    // The schedule report kinds of a schedule's report list, and its viewer.
    RegisterScheduleReports();
    // Kind 3: the Python-computed schedule report.
    RegisterScheduleScriptReport();
    InstallScriptReportView();
    // The degas wizard chooses its files in the file selector.
    InstallDegasRunHooks();
    // The analysis samples' browse goes to the file selector.
    InstallAnalysisSamplesHooks();
    InstrumentHooks().openScriptFiles = OpenScheduleFiles;
    // Each started unit reads its run log into its event log and sample logs.
    InstallScheduleLogMonitor();
    // Each started unit's scheduled-diagnostic plan (its B + 20 edits it; the start-time
    // checker reads it).
    InstallScheduleDiagnosticPlan();
    // Each unit's problem-diagnostic data; its B + 21 packs the archive for the service engineer.
    InstallProblemDiagnosticPackage();
    // Each started unit's service-test, user-diagnostic and scheduled-diagnostic windows (B + 7,
    // B + 12; the checker starts the last).
    InstallServiceTestControllers();
    InstrumentHooks().clearStepRegistries = ClearStepRegistries;
    // The configured units: deferred start-up, the close question and shut-down.
    ShellHooks().runPendingStartup = RunPendingStartup;
    ShellHooks().showSplash = RunSplashPicture;
    ShellHooks().canCloseAllUnits = [] { return CanCloseAllUnits(UnitsCloseReason()); };
    // The chain goes with the units, while the main window and its menu still stand.
    ShellHooks().shutDownAllUnits = [] {
        AbandonStartingUnits();
        ShutDownAllUnits();
        DestroyChain();
    };
    ShellHooks().stopStartupWorker = [] {
        GetInitStartupType(0).ClearPending();
        // The Python worker, when a scripted report started it.
        CPyManager::Shutdown();
    };
    // The chain of units: its menu, and the deferred start of the configured units.
    ShellHooks().openInstruments = [] { GetChain(); };
    // The configured units start one after another; a connect popup starts one again.
    InstallUnitStartup();
    // Frames of simulated units travel as messages posted to the main window.
    ShellHooks().runDeferredCall = [](std::uint32_t msg, std::intptr_t end) { CCommPhysicalLocalBase::OnPostedMessage(msg, end); };
    // The units' outgas-rate limit uses Z of the program's default gas table.
    SetDefaultCompressibility([](double p, double t) { return CGasCompressibilityTable().GetCompressibility(p, t); });
    // User-account mode's steps and queries (the mode itself stays off in this product).
    InstallUserAccountHooks();
    // The new-sample numbering's own folder is chosen with the file selector's folder field.
    SetFolderFieldFactory([](int controlId, CStr* folder) -> CVHField* { return new CVHDirSelectEditField(controlId, folder); });
    // A note typed for a sample's log comes from the log's note dialog.
    InstallSampleLogNotePrompt();
    // Report pages show their graphs in graph windows.
    RegisterGraphItemView();
    // File > Import takes older instruments' data files into samples (CGasAdsSample's import).
    if (GetNamedPatterns().empty())
        for (const char16_t* pattern : {u"*.MGD", u"*.HIsh", u"SI*", u"SK*", u"SM*"}) RegisterNamedPattern(pattern, pattern);
    // The default sample ("dravelin.SMP" beside the settings) is a gas-adsorption sample.
    ShellHooks().createSample = [](const CFileSpec& spec, int access) { return CreateGasAdsSample(spec, access); };
    // Runs once the defaults stand: the report style and logo are where they say.
    ShellHooks().registerDocumentTypes = [] {
        // The program's own feature set is current before any document asks for one.
        RegisterApplicationFeatureSets(u"Dravelin");
        // The sample file's document types, before any section registers one of its own: the
        // first registration of a type stands.
        RegisterGasAdsSampleFactories({});
        if (const CDefaults* defaults = GetDefaults()) {
            SetReportStylePath(defaults->GetReportStylePath());
            SetDefaultLogoPath(defaults->GetReportLogoPath());
        }
        RegisterSampleInformationDescriptors();
        // The sample information's report rows are built above the report model.
        InstallSampleReportBuilders();
        RegisterVHPointDescriptor();
        RegisterReportModelDescriptors();
        RegisterUDRDescriptors();
        // Multi-type user-defined report documents ("*.UDR"): their page and Report button.
        RegisterMultiTypeUDRDocument();
        RegisterDegasDescriptors();
        // "*.DEG" documents open in their conditions editor.
        RegisterDegasCondDocument();
        NPsatVsT::RegisterDescriptors();
        RegisterMassSpecDescriptors();
        // The adsorptive tables before the conditions', whose adsorptive sections describe
        // themselves through them.
        RegisterAdsorptiveDataMembers();
        RegisterAdsorptiveSubsetMembers();
        RegisterGasAdsAdsorptiveDataMembers();
        RegisterCompressibilityDescriptors();
        RegisterSampleTubeDescriptors();
        RegisterUserParameterDescriptors();
        RegisterGasAdsSmpInfoDescriptors();
        RegisterPhysParameterDescriptors();
        RegisterPressureTableDescriptors();
        RegisterConditionsDescriptors();
        RegisterAnalysisCondDescriptors();
        RegisterCollFreespaceDescriptors();
        RegisterGasCollDescriptors();
        RegisterCollectedDataDescriptors();
        RegisterReportOptionsDescriptors();
        RegisterGasAdsSampleDescriptors();
        CPressureTableBase::SetMassSpecLookup([](const CStr& name) { return GetMassSpecTable().FindByName(name); });
    };
    // Samples, methods, adsorptive documents ("*.ADP", type 320) and analysis conditions ("*.ANC",
    // type 302) are kinds of the sample's family, so File > New makes samples and File > Open and
    // dropped files open them in their document window with their editor.
    ShellHooks().configureMainFrame = [previous = ShellHooks().configureMainFrame](CMainFrameBase& frame) {
        if (previous) previous(frame);
        // Where scripted reports find numpy and scipy; nothing starts Python before the first one.
        const CStr debianHome = u"/usr/lib/python3/dist-packages/";
        CStr pythonHome = debianHome;
        if (CDefaults* defaults = GetDefaults(); defaults && defaults->IsValid())
            defaults->GetIniFile().GetString(CIniFile::SECTION_PRIVATE, u"PythonHome", pythonHome, 1024, debianHome);
        SetPythonHome(pythonHome);
        // Sample and method files: chosen in the sample-file save dialog, and saved under another
        // name only as kinds of their own family.
        frame.RegisterDocumentKind(300, CGasAdsSample::kSectionId, u"*.SMP", true, false);
        frame.RegisterDocumentKind(300, CGasAdsMethod::kSectionId, u"*.MTH", true, false);
        frame.RegisterDocumentKind(300, 320, u"*.ADP", false, false);
        // Sample-tube files ("*.STB", type 1021) open in the tube editor the same way.
        frame.RegisterDocumentKind(300, 1021, u"*.STB", false, false);
        frame.RegisterDocumentKind(300, CGasAdsAnalysisCond::kSectionId, u"*.ANC", false, false);
        // Report-options documents ("*.RPO", type 304) open in the report-options page.
        frame.RegisterDocumentKind(300, 304, u"*.RPO", false, false);
        // Multi-type user-defined reports are a family of their own, made by File > New User-Defined Report.
        frame.RegisterDocumentKind(NMultiType::CUDRType::kSectionId, NMultiType::CUDRType::kSectionId,
                                   NMultiType::CUDRType::kPattern, false, false);
        if (CVHMenu* menu = CVHMenu::FromWindow(frame))
            menu->SubscribeCommand(&NewUserReportCommand(), &CNewUserReportCommand::OnCommand, CNewUserReportCommand::kCommandId, 0);
    };
    ShellHooks().closeAllReportFrames = CloseAllReportFrames;
    // Report pages show their header, texts, tables and pictures.
    RegisterReportItemViews();
    // The report style dialog: the report view's style button and the defaults' menu command.
    InstallReportStyleDialog();
    ShellHooks().reportStyleDialog = [] { RunReportStyleDialog(ui::FromHandle(ui::Application::Instance().GetMainWindow())); };
    // The main frame's Export command: the settings of whole documents, through the export
    // options dialog, for each application id it is registered with.
    FileReportServices().makeExportHandler = [](std::int32_t reportId, const CStr& text) -> ExportHandler {
        const auto handler = MakeExportHandler(reportId, text);
        return [handler](const std::vector<CFileSpec>& files, SExportRun& run) {
            // Every run is made by makeExportRun above.
            auto& reportRun = static_cast<SReportExportRun&>(run);
            return handler(files, reportRun.destination, reportRun.options);
        };
    };
    // Each exported document puts its own settings on its page.
    InstallExportSettingsReporter();
    // The file selector's reports get the destination dialogs.
    InstallReportDestEditors();
    // Report options without an options page run the report select dialog; graph-axis records
    // get their sub-editor.
    InstallReportSelectDialog();
    InstallInteractiveOverlayChooser();
    // The pore-distribution editors' paste and edit of imported pore data (34028, 34030).
    InstallImportedPoreDataCommands();
    // The service tests' report destination (button 1460 of their samples page).
    ServiceTestHooks().runReportDestDialog = [](CReportDest& destination) {
        // The report file is named after the schedule: no name to type.
        CReportDestDlg dialog(ui::FromHandle(ui::Application::Instance().GetMainWindow()), destination, false, true);
        return dialog.RunModal();
    };
    // The log listings: the unit log's Report button, Audit Trail Report, List Files and a
    // unit's schedule-file list, through the log report dialog to the report windows.
    InstallLogReportCommands();
    // A unit's report-file commands (B + 8, 9, 10 and 19). The sample report takes the kind of
    // the common destination.
    InstrumentHooks().reportFileCommand = RunReportFileCommand;
    InstrumentHooks().openReportFiles = ReportOrOpenFiles;
    // One file chosen: its report options may be edited first (cancelled: no report).
    ReportFileSeams().reportSampleFile = [](const CFileSpec& file, const CReportDest& destination, bool onlyFile) {
        ProcessSampleFile(file, SReportDestination{destination.GetKind()}, onlyFile);
    };
    // A sample's report goes to the report windows; the title is already the model's.
    SetReportPresenter([](std::int32_t resourceId, const std::shared_ptr<CReportModel>& model, const CStr&,
                          const SReportDestination& destination, const CFileSpec& output) {
        ShowReportModel(resourceId, model,
                        CReportDest(static_cast<std::int16_t>(destination.kind), 1, output, REPORT_FILE_TEXT), output);
    });
    // A document window's Report button previews its sample on the screen, whatever the file's
    // report-readiness (the button's own rules decided that). The kinds are picked first, on the
    // sample's own selection.
    DocumentReportHooks().previewSampleFile = [](const CFileSpec& spec) {
        std::unique_ptr<CCoordSubset> object(CreateObjectFromFile(spec, VHI_SHARE, false));
        auto* sample = dynamic_cast<CGasAdsSample*>(object.get());
        if (!sample || !sample->IsOpen() || !sample->GetReportOptions()) {
            object.reset();
            // A new sample has no file before its first Save: the user, not only the log, learns why.
            if (!spec.Exists()) {
                ShowMessage(CStr(res::IDS_SAMPLE_NOT_SAVED_YET), nullptr, 2);
                return;
            }
            // Says why the file cannot be reported.
            ProcessSampleFile(spec, SReportDestination{}, false);
            return;
        }
        if (!PickReportKinds(*sample, spec)) return;
        object.release();
        ReportSampleFile(std::unique_ptr<CSampleBase>(sample), SReportDestination{}, false);
    };
    // The sample's report types; report lists own their types and go with the file subsystem.
    InstallReportListRelease();
    // The report kinds' report-pressures edit opens the conditions' dialogs.
    InstallReportPressuresDialogs();
    // Report kinds' editors read other sample files (the f-plot's reference) as samples.
    InstallSampleFileOpener();
    ShellHooks().registerApplicationTypes = [] {
        // The product offers its report kinds: a kind is available while option flag 0 is set.
        SetOptionFlag(0);
        // Each report subsystem's kinds (constructors by class name, member tables) before the
        // sample's list is built from them.
        RegisterSurfaceReportTypes();
        // Summary, options, sample log and validation.
        RegisterSummaryReportTypes();
        // Isotherm and manufacturer isotherm.
        RegisterIsothermReportTypes();
        // BJH adsorption and desorption.
        RegisterMesoporeReportTypes();
        // The DFT models' member tables and the installed model files' headers.
        RegisterDFTReportTypes();
        // The difference hysteresis, whose fits read the DFT models.
        RegisterDiffHysteresisReportTypes();
        // Horvath-Kawazoe, Dubinin and MP.
        RegisterMicroporeReportTypes();
        // The user-defined report: scripts over the sample's data.
        RegisterUserDefinedReportTypes();
        // What the summary page reads of the kinds above its own folder.
        InstallSummarySources();
        CFileSubsystem* files = GetFileSubsystem();
        return !files || RegisterSampleReportTypes(*files);
    };
}
