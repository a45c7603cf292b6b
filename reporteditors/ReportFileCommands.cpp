/*
 * Runs the file commands of a unit's menu: choose files in a selector, settle a destination where
 * one is needed, then hand the files on one by one or as a list. RunReportFileCommand picks the
 * command by its offset, and ChooseScheduleFiles serves each of them except the opening of PDF
 * files. The reports themselves come from the functions in ReportFileSeams, which must be filled
 * beforehand for their steps to happen. An empty file list means the user cancelled, and the
 * command then ends without output.
 */
#include "reporteditors/ReportFileCommands.h"

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "platform/sys/ShellOpen.h"
#include "report/model/CExportOptions.h"
#include "report/model/CReportDest.h"
#include "report/model/CReportModel.h"
#include "reporteditors/CExportOptionsEditor.h"
#include "reportwindows/CReportModelFrame.h"
#include "resources/ids/ReportEditors.h"
#include "resources/ids/ReportWindows.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrStepRegistry.h"

namespace {

// Document kinds whose folders the commands start in.
constexpr std::int32_t kScheduleFolderKind = 3;
constexpr std::int32_t kReportFolderKind = 4;
// The "*.PDF" file type and the combined filter's caption.
constexpr std::int32_t kPdfFileType = 28;
constexpr unsigned kCombinedFilterText = 1390;
constexpr unsigned kReportFilesTitle = 2080;

// Without a file subsystem the folder is empty and the selector's start path is the bare pattern.
CStr ReportFileFolder(std::int32_t kind) {
    CFileSubsystem* files = GetFileSubsystem();
    return files ? files->FindDirectoryInfo(kind).GetFolder() : CStr();
}

// The record belongs to the file subsystem; callers only pass the pointer on and must not delete
// it.
CFileSelectorInfo* ReportFileRecord(std::int32_t kind) {
    CFileSubsystem* files = GetFileSubsystem();
    return files ? &files->FindDirectoryInfo(kind) : nullptr;
}

CStr ReportFileText(unsigned id) {
    CStr text;
    text.LoadString(id);
    return text;
}

// The schedule files chosen in the selector titled `titleId` and the pattern, the destination
// pointed at their folder; empty when cancelled.
std::vector<CFileSpec> ChooseScheduleFiles(int scriptKind, unsigned titleId, bool allTypes, CReportDest& destination) {
    SScrStepRegistry& registry = GetScriptStepRegistry(scriptKind);
    const CStr pattern = registry.GetSchedulePattern();
    CFileSpec start;
    start.SetFolderPath(ReportFileFolder(kScheduleFolderKind));
    start.SetFileName(pattern);
    // Set before the selector runs, so the destination has changed even when the user cancels. The
    // callers' destinations are locals, so nothing of it lasts.
    destination.SetOutputFile(start);
    SBrowseInfo request = GetFileTypeBrowseInfo(3);
    // The pattern is part of the caption: the text, a blank, then the pattern.
    request.title = CStr(ReportFileText(titleId).Str() + u" " + pattern.Str());
    request.multiSelect = 1;
    std::unique_ptr<CFileSelector> selector =
        MakeFileSelector(&request, start.GetFullPath(), ReportFileRecord(kScheduleFolderKind));
    if (!selector) return {};
    // The schedule type is added first and in both modes; the wider filters follow only with
    // allTypes, and the combined filter comes after the three types.
    selector->AddFileType(registry.GetScheduleFileType());
    if (allTypes) {
        selector->AddFileType(registry.GetConditionsFileType());
        selector->AddFileType(registry.GetReportOptionsFileType());
        selector->AddCombinedFilter(ReportFileText(kCombinedFilterText));
        selector->AddAllFilesFilter();
    }
    if (!selector->Run()) return {};
    return selector->GetSelectedFileSpecs();
}

// Several files go to one destination the user picks; the run goes on whatever the answer.
void ChooseCommonDestination(const std::vector<CFileSpec>& files, CReportDest& destination) {
    // Covers the empty list too, so front() below has a file to read.
    if (files.size() < 2) return;
    CFileSpec all;
    all.SetFolderPath(files.front().GetFolderPath());
    all.SetFileName(CStr(u"*.*"));
    // The wildcard stands in for the name, since several files share this destination; the folder
    // is that of the first file.
    destination.SetOutputFile(all);
    CExportOptions options;
    // The options are needed for the call only and are dropped afterwards; what counts is the
    // edited destination.
    RunExportOptionsDialog(destination, options, false, false, false, res::IDD_EXPORT_DESTINATION, CStr());
}

} // namespace

// The one shared set, created at the first call, so it can be filled from anywhere during
// start-up. Callers get a reference and may replace single functions.
SReportFileSeams& ReportFileSeams() {
    static SReportFileSeams seams;
    return seams;
}

void ListScheduleFiles(int scriptKind) {
    CReportDest destination;
    const std::vector<CFileSpec> files = ChooseScheduleFiles(scriptKind, res::IDS_LIST_SCHEDULE_FILES, true, destination);
    if (files.empty()) return;
    // The folder in the title is that of the first file.
    const CStr title(ReportFileText(res::IDS_LIST_SCHEDULE_FILES).Str() + u" - " + files.front().GetFolderPath().Str());
    if (ReportFileSeams().buildFileList) ReportFileSeams().buildFileList(files, title, destination);
}

void ReportScheduleFiles(int scriptKind) {
    CReportDest destination;
    const std::vector<CFileSpec> files =
        ChooseScheduleFiles(scriptKind, res::IDS_REPORT_SCHEDULE_FILES, true, destination);
    if (files.empty()) return;
    // Asked once before the loop, so that all files of the run share the answer.
    ChooseCommonDestination(files, destination);
    const CStr command = ReportFileText(res::IDS_REPORT_SCHEDULE_FILES);
    for (const CFileSpec& file : files) {
        const CStr title(command.Str() + u"  :  " + file.GetFileName().Str());
        // Each file gets a model of its own, shared with the report window that shows it.
        auto model = std::make_shared<CReportModel>(title);
        // The result is not looked at: the model is shown even when the file could not be opened
        // or the seam is empty.
        if (ReportFileSeams().reportScheduleSample) ReportFileSeams().reportScheduleSample(file, *model);
        ShowReportModel(res::IDI_REPORT, model, destination, file);
    }
}

void ReportOrOpenFiles(int scriptKind, bool openPdf) {
    CReportDest destination;
    std::vector<CFileSpec> files;
    if (openPdf) {
        CFileSpec start;
        start.SetFolderPath(ReportFileFolder(kReportFolderKind));
        start.SetFileName(CStr(u"*.PDF"));
        SBrowseInfo request = GetFileTypeBrowseInfo(1);
        request.title = ReportFileText(res::IDS_OPEN_REPORT_FILES);
        request.multiSelect = 1;
        std::unique_ptr<CFileSelector> selector =
            MakeFileSelector(&request, start.GetFullPath(), ReportFileRecord(kReportFolderKind));
        if (!selector) return;
        selector->AddFileType(kPdfFileType);
        if (!selector->Run()) return;
        // The destination stays at its default in this branch, as opening a PDF does not use it.
        files = selector->GetSelectedFileSpecs();
    } else {
        files = ChooseScheduleFiles(scriptKind, kReportFilesTitle, false, destination);
        // A cancelled selector leaves no files; the dialog is then skipped and the loop below does
        // nothing.
        ChooseCommonDestination(files, destination);
    }
    for (const CFileSpec& file : files) {
        if (openPdf) {
            // Only the chosen PDF files, each by its path alone: the viewer gets no command line.
            if (file.GetExtension().CompareNoCaseText(u".PDF") != 0) continue;
            sys::OpenWithDefaultApplication(file.GetFullPath().ToUtf8());
        } else if (ReportFileSeams().reportSampleFile) {
            // The last argument is true only when a single file was chosen.
            ReportFileSeams().reportSampleFile(file, destination, files.size() == 1);
        }
    }
}

// Offsets other than these three are ignored without a message.
void RunReportFileCommand(int scriptKind, int offset) {
    switch (offset) {
    case 8: ReportOrOpenFiles(scriptKind, false); break;
    case 9: ReportScheduleFiles(scriptKind); break;
    case 10: ListScheduleFiles(scriptKind); break;
    default: break;
    }
}
