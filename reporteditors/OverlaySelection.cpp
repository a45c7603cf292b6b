// The overlay files' chooser: the file-list selector over the sample folder, up to 25 files;
// files of the other application categories stay out of its folder list.
#include "app/fileselector/CFileFilterList.h"
#include "app/fileselector/CFileListSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "datafiles/CDefaults.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "foundation/CFileSpec.h"
#include "report/model/OverlayList.h"
#include "reporteditors/CReportSelectDlg.h"

#include <array>

namespace {

constexpr std::int32_t kOverlayBrowseKind = 11;
constexpr std::int32_t kSampleFolderKind = 1;
constexpr int kSampleFileType = 300;
// The application categories whose files the chooser keeps out, in the order they are added;
// the caller's own category stays in. Kinds 0 and 3 keep every file.
constexpr std::array<std::int32_t, 6> kOverlayCategoryOrder{2, 1, 5, 4, 7, 6};

bool KeepsOtherCategoriesOut(std::int32_t kind) {
    return kind == 1 || kind == 2 || (kind >= 4 && kind <= 7);
}

bool ChooseOverlayFiles(const OverlayList& list, std::vector<CStr>& files) {
    SBrowseInfo request = GetFileTypeBrowseInfo(kOverlayBrowseKind);
    request.title = list.title;
    request.okCaption.Empty();
    request.pattern = CDefaults::GetFilePatternForDataType(kSampleFileType);
    request.descriptionField = 0;
    CFileSubsystem* subsystem = GetFileSubsystem();
    CFileSelectorInfo* record = subsystem ? &subsystem->FindDirectoryInfo(kSampleFolderKind) : nullptr;
    CFileSpec start;
    if (record) start.SetFolderPath(record->GetFolder());
    start.SetFileName(CStr(u"*.SMP"));
    // The selector binds its (hidden) all-files box to a flag: it must have one to read.
    short allFiles = 0;
    std::unique_ptr<CFileListSelector> selector =
        MakeFileListSelector(request, files, &allFiles, static_cast<std::uint32_t>(list.selectorFlags), start.GetFullPath(),
                             record, static_cast<int>(OverlayList::kMaxOverlays));
    if (!selector) return false;
    for (const CStr& pattern : list.patterns) selector->GetFilterList().Add(SFileFilter{pattern, pattern});
    if (KeepsOtherCategoriesOut(list.selectorKind))
        for (std::int32_t category : kOverlayCategoryOrder)
            if (category != list.selectorKind) selector->AddApplicationCriteria(category);
    return selector->Run();
}

} // namespace

void InstallOverlayListChooser() { OverlayList::SetChooser(ChooseOverlayFiles); }
