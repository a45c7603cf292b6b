// The overlay files' chooser: the file-list selector over the sample folder, up to 25 files.
#include "app/fileselector/CFileFilterList.h"
#include "app/fileselector/CFileListSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "datafiles/CDefaults.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "foundation/CFileSpec.h"
#include "report/editors/CReportSelectDlg.h"
#include "report/model/OverlayList.h"

namespace {

// Folder kind 1 gives the start folder, while browse kind 11 and file type 300 select the
// request's settings and its pattern.
constexpr std::int32_t kOverlayBrowseKind = 11;
constexpr std::int32_t kSampleFolderKind = 1;
constexpr int kSampleFileType = 300;

// Passes `files` to the selector and answers what its Run answers. False also comes back when no
// selector could be made.
bool ChooseOverlayFiles(const OverlayList& list, std::vector<CStr>& files) {
    SBrowseInfo request = GetFileTypeBrowseInfo(kOverlayBrowseKind);
    request.title = list.title;
    request.okCaption.Empty();
    request.pattern = CDefaults::GetFilePatternForDataType(kSampleFileType);
    request.descriptionField = 0;
    CFileSubsystem* subsystem = GetFileSubsystem();
    // Without a file subsystem there is no record: the start path then holds the name pattern
    // alone, and the selector gets a null record.
    CFileSelectorInfo* record = subsystem ? &subsystem->FindDirectoryInfo(kSampleFolderKind) : nullptr;
    CFileSpec start;
    if (record) start.SetFolderPath(record->GetFolder());
    start.SetFileName(CStr(u"*.SMP"));
    std::unique_ptr<CFileListSelector> selector =
        MakeFileListSelector(request, files, nullptr, static_cast<std::uint32_t>(list.selectorFlags), start.GetFullPath(),
                             record, static_cast<int>(OverlayList::kMaxOverlays));
    if (!selector) return false;
    // The filters go in before Run, and each pattern serves as both fields of its filter.
    for (const CStr& pattern : list.patterns) selector->GetFilterList().Add(SFileFilter{pattern, pattern});
    return selector->Run();
}

} // namespace

// Has to run before an overlay list asks for files through its chooser.
void InstallOverlayListChooser() { OverlayList::SetChooser(ChooseOverlayFiles); }
