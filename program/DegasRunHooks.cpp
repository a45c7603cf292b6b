// The degas wizard's file choice through the program's file selector: samples (or, where the
// feature set asks for them, degas-conditions files) from their document folder.

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "degas/runs/CWizTypeDegas.h"
#include "program/InstallSubsystems.h"
#include "resources/ids/Degas.h"
#include "resources/ids/DegasRuns.h"

namespace {
constexpr unsigned kDegasRunBrowseTitle = 1613;
constexpr std::int32_t kDegasRunSampleType = 1;
constexpr std::int32_t kDegasRunConditionsType = 9;

// Returns true only with at least one file chosen. The caller's list is left alone when no
// selector can be made or the user cancels.
bool ChooseDegasRunFiles(const SDegasFileRequest& wanted, std::vector<CFileSpec>& chosen) {
    const bool samples = !wanted.degasFiles;
    const CStr pattern(samples ? u"*.SMP" : u"*.DEG");
    // The browse kinds 3 and 4 are numbers of their own, separate from the file types 1 and 9
    // added further down.
    SBrowseInfo request = GetFileTypeBrowseInfo(samples ? 3 : 4);
    request.title = CStr(kDegasRunBrowseTitle);
    request.pattern = pattern;
    request.multiSelect = wanted.multiple ? 1 : 0;
    request.mustExist = 1;
    // The bare pattern serves as the start when there is no file subsystem to name the document
    // folder.
    CStr start = pattern;
    if (const CFileSubsystem* files = GetFileSubsystem()) {
        CFileSpec folder(files->FindDirectoryInfo(samples ? 1 : 7).GetFolder());
        folder.SetFileName(pattern);
        start = folder.GetFullPath();
    }
    std::unique_ptr<CFileSelector> selector = MakeFileSelectorEx(&request, start, nullptr, 0, CStr());
    if (!selector) return false;
    // Added in both cases: a choice of samples offers conditions files too, while a choice of
    // conditions files leaves samples out.
    selector->AddFileType(kDegasRunConditionsType);
    if (samples) selector->AddFileType(kDegasRunSampleType);
    selector->AddCombinedFilter(CStr(samples ? res::IDS_RUN_SAMPLE_FILTER : res::IDS_DEGAS_DEFAULT_COMMENT));
    selector->AddAllFilesFilter();
    if (!selector->Run()) return false;
    // Replaces whatever the list held before.
    chosen = selector->GetSelectedFileSpecs();
    return !chosen.empty();
}
} // namespace

void InstallDegasRunHooks() { DegasRunFileChooserHook() = ChooseDegasRunFiles; }
