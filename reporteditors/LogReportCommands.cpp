/*
 * Connects the hooks of the log views and file commands to the dialogs and builders that serve
 * them. InstallLogReportCommands fills the hooks; the two Run functions then ask for a start day
 * with CReportLogDlg and build nothing when it is cancelled. File lists skip that dialog and go
 * straight to their builder.
 */
#include "reporteditors/LogReportCommands.h"

#include "app/fileselector/ReportDestination.h"
#include "app/mainframe/FileReportServices.h"
#include "foundation/CTimeStamp.h"
#include "logging/LogListings.h"
#include "logging/instlog/CInstLogView.h"
#include "platform/ui/Application.h"
#include "report/model/CReportDest.h"
#include "reporteditors/CReportDestDlg.h"
#include "reporteditors/CReportLogDlg.h"
#include "reporteditors/ReportFileCommands.h"
#include "reportwindows/CReportModelFrame.h"
#include "resources/ids/Logging.h"

namespace {

ui::Window* LogCommandsOwner() { return ui::FromHandle(ui::Application::Instance().GetMainWindow()); }

// The dialog edits the view's own destination in place, so only the start time is left to hand
// over. A view without options gives the dialog a null configuration.
void RunInstLogReport(CInstLogView& view, CReportDest& destination) {
    const auto& options = view.GetOptions();
    CReportLogDlg dialog(LogCommandsOwner(), static_cast<int>(res::IDD_LOG_REPORT), destination,
                         options ? options->configuration : nullptr, false, {});
    if (dialog.RunModal()) view.BuildReport(dialog.GetStartTime());
}

void RunAuditTrail(unsigned templateId, const CFileSpec& file, unsigned titleId, const std::vector<CFileSpec>& databases) {
    // This destination lives for one call: it starts at the given file, the dialog edits it, and
    // the builder gets the result.
    CReportDest destination;
    destination.SetOutputFile(file);
    CReportLogDlg dialog(LogCommandsOwner(), static_cast<int>(templateId), destination, nullptr, true, databases, titleId);
    if (!dialog.RunModal()) return;
    CTimeStamp start;
    start.SetFromTime64(dialog.GetStartTime());
    BuildAuditTrailReport(destination, start, dialog.GetDatabaseFile().GetFullPath());
}

} // namespace

void InstallLogReportCommands() {
    InstalledLogReportPresenter() = [](int frame, const std::shared_ptr<CReportModel>& model, const CReportDest& destination,
                                       const CFileSpec& exportFile) { ShowReportModel(frame, model, destination, exportFile); };
    CInstLogView::InstalledReportHook() = RunInstLogReport;
    FileReportServices().runAuditTrailReport = RunAuditTrail;
    FileReportServices().buildFileListReport = [](const CStr& title, const std::vector<CFileSpec>& files,
                                                  IReportDestination* destination) {
        // A selector destination that yields no CReportDest falls back to a default one.
        const CReportDest* chosen = GetSelectorReportDest(destination);
        BuildFileListReport(title, files, chosen ? *chosen : CReportDest());
    };
    // Same builder as above, but this hook passes files before title.
    ReportFileSeams().buildFileList = [](const std::vector<CFileSpec>& files, const CStr& title, const CReportDest& destination) {
        BuildFileListReport(title, files, destination);
    };
}
