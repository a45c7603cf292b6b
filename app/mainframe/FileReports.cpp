// The main frame's file reports: the audit trail over the message-log databases and the list
// of chosen files. The log subsystem builds both; the frame picks what they run over.
#include "app/mainframe/CMainFrameBase.h"

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "datafiles/CDefaults.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/containers/IEditorContainer.h"
#include "foundation/CIniFile.h"

#include <filesystem>

namespace {
constexpr unsigned kLogReportTemplate = 1267;
constexpr unsigned kAuditTrailTitleId = 3674;
constexpr unsigned kListTitleId = 1603;
constexpr unsigned kListOkId = 2425;
constexpr std::int32_t kListSampleRecord = 1;
constexpr std::int32_t kListRecord = 7;

CFileSelectorInfo& ReportsRecord(std::int32_t kind) {
    CFileSubsystem* files = GetFileSubsystem();
    // Without a file subsystem the default record stands in, so callers can use the reference
    // unchecked.
    return files ? files->FindDirectoryInfo(kind) : CFileSelectorInfo::GetDefaultRecord();
}
} // namespace

SFileReportServices& FileReportServices() {
    // One instance for the process, made at the first call; whatever is installed through the
    // reference is seen by every later caller.
    static SFileReportServices services;
    return services;
}

std::vector<CFileSpec> AuditTrailDatabases(const CFileSpec& iniFile) {
    std::vector<CFileSpec> databases;
    if (iniFile.IsEmpty()) return databases;
    // The main database comes first, whether or not it exists on disk: "lab.ini" gives "lab.DB3".
    CFileSpec current = iniFile;
    current.SetExtension(u".DB3");
    databases.push_back(current);
    // Further databases carry the ini file's name, a dash and at least one more character, in any
    // letter case. For "lab.ini", "lab-2.DB3" is taken while "lab-.DB3" and "laboratory.DB3" are
    // not.
    const std::u16string prefix = iniFile.GetName().Str() + u"-";
    std::error_code error;
    // The error code keeps a missing or unreadable folder from throwing when the iterator is made;
    // the list then holds the main database alone. Matches are added in directory order, which is
    // unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(iniFile.GetFolderPath().ToUtf8()), error)) {
        if (!entry.is_regular_file(error)) continue;
        CFileSpec file(CStr::FromUtf8(entry.path().string()));
        const std::u16string& name = file.GetName().Str();
        if (file.GetExtension().CompareNoCaseText(u".DB3") != 0 || name.size() <= prefix.size()) continue;
        if (CStr(name.substr(0, prefix.size())).CompareNoCase(CStr(prefix)) != 0) continue;
        databases.push_back(file);
    }
    return databases;
}

int CMainFrameBase::OnAuditTrailReport(zEvent*) {
    RunAuditTrailReport();
    return 1;
}

void CMainFrameBase::RunAuditTrailReport() {
    const CDefaults* defaults = GetDefaults();
    if (!defaults) return;
    const CFileSpec iniFile = defaults->GetIniFile().GetPath();
    CFileSpec destination;
    destination.SetFolderPath(defaults->GetIniFolder().GetFolderPath());
    destination.SetFileName(u"audit-trail.*");
    const std::vector<CFileSpec> databases = AuditTrailDatabases(iniFile);
    // Tested first because calling an empty std::function throws.
    if (FileReportServices().runAuditTrailReport)
        FileReportServices().runAuditTrailReport(kLogReportTemplate, destination, kAuditTrailTitleId, databases);
}

int CMainFrameBase::OnListFilesReport(zEvent*) {
    RunListFilesReport();
    return 1;
}

void CMainFrameBase::RunListFilesReport() {
    CFileSpec folder;
    folder.SetFolderPath(ReportsRecord(kListSampleRecord).GetFolder());
    folder.SetFileName(u"*.SMP");
    bool unnamed = false;
    // An active sample file replaces the *.SMP pattern, so the selector starts at that file and
    // its folder. `unnamed` is noted for whatever document is active, sample or not.
    if (IEditorContainer* active = FindActiveEditor(0, true)) {
        const CFileSpec& file = active->GetDocumentFile();
        unnamed = file.GetFileName().IsEmpty();
        if (file.GetExtension().CompareNoCaseText(u".SMP") == 0) folder = file;
    }
    // Made after the active document was considered, so the list is proposed beside the files it
    // names.
    CFileSpec proposed = folder;
    proposed.SetFileName(u"LIST.LST");

    SBrowseInfo request = GetFileTypeBrowseInfo(7);
    request.title = CStr(kListTitleId);
    request.okCaption = CStr(kListOkId);
    request.extraColumnA = 1;
    request.extraColumnB = 1;
    request.reportPattern = proposed.GetFullPath();
    std::unique_ptr<CFileSelector> selector = MakeFileSelector(&request, folder.GetFullPath(), &ReportsRecord(kListRecord));
    AddDocumentFileTypes(*selector);
    // With an unnamed document active there is no file to start from, so an empty selection is to
    // mean all files.
    if (unnamed) selector->SelectAllWhenNoSelection();
    if (!selector->Run()) return;
    // The selector lives until the builder returns, so its destination can be passed on as a plain
    // pointer.
    if (FileReportServices().buildFileListReport)
        FileReportServices().buildFileListReport(CStr(u"List Files"), selector->GetSelectedFileSpecs(), selector->GetReportDest());
}
