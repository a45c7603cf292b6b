// Putting files into the slots: the checks, opening through the file framework, browsing.

#include "datafiles/CAnalysisSamplesData.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSampleBase.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/DataObjectRegistry.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/DataFiles.h"

#include <boost/format.hpp>

#include <cwchar>

namespace {
constexpr std::int32_t kSamplesStatusAttribute = 3;
constexpr std::uint32_t kSamplesNoStatus = 8;
constexpr std::int32_t kSamplesFolderKind = 1;
constexpr std::uint16_t kSamplesOtherKindType = 501;
constexpr std::uint16_t kSamplesGasAdsType = 300;

// An empty attribute counts as status 8; otherwise a number in any base ("0x10", "010", "16").
std::uint32_t SamplesListFileStatus(const CFileSpec& path) {
    CFileManager* manager = CFileManager::GetInstance();
    // Without a file manager the text is empty, so the file gets status 8.
    const CStr text = manager ? manager->GetFileAttribute(path, kSamplesStatusAttribute) : CStr();
    if (text.IsEmpty()) return kSamplesNoStatus;
    const std::wstring wide(text.Str().begin(), text.Str().end());
    // Base 0 lets the prefix choose the base, so "010" gives 8. Text that is no number gives 0,
    // which shares no bit with a mask and is refused by SetSampleFile.
    return static_cast<std::uint32_t>(std::wcstoul(wide.c_str(), nullptr, 0));
}

CStr SamplesListText(unsigned id, const CStr& value) { return CStr(FormatFromResource(id) % value); }

// Without a type asked for, the application that wrote the file decides: kind 1 and kind 2
// applications have their own sample types; any other file opens as the list's own type.
std::uint16_t SamplesListTypeOf(const CFileSpec& path, std::uint16_t defaultType) {
    if (IsFileOfApplicationTag(path, 1)) return kSamplesOtherKindType;
    if (IsFileOfApplicationTag(path, 2)) return kSamplesGasAdsType;
    return defaultType;
}
} // namespace

bool CAnalysisSamplesData::CheckNotDuplicate(std::int32_t slot, const CFileSpec& path) {
    for (std::int32_t i = 0; i < GetCount(); ++i) {
        // The slot itself is skipped so that its own file can be set again. Stored paths are
        // compared, so a slot whose document was released still claims its file.
        if (i == slot || !IsAccessible(i)) continue;
        if (GetSlotFile(i) == path) {
            ShowMessage(SamplesListText(res::IDS_SAMPLES_DUPLICATE, path.GetFileName()));
            return false;
        }
    }
    return true;
}

bool CAnalysisSamplesData::SetSampleFile(std::int32_t slot, const CFileSpec& path) {
    // All refusals come before the slot is touched, so a refused file leaves the old document and
    // path in place.
    if (!IsAccessible(slot) || !CheckNotDuplicate(slot, path)) return false;
    // One common bit is enough: status 8 passes a mask of 12 (12 & 8 = 8) but not a mask of 6.
    if ((SamplesListFileStatus(path) & m_nAcceptedMask) == 0) {
        ShowMessage(SamplesListText(res::IDS_SAMPLES_STATUS_REFUSED, path.GetFileName()));
        return false;
    }
    const size_t i = static_cast<size_t>(slot);
    // OpenSample returns at once for a slot that still holds a document, so the old one has to go
    // first.
    ReleaseSlot(slot);
    m_Files[i] = path;
    OpenSample(slot, path, 3, false);
    // OpenSample returns no result; a document in the slot is the sign that it worked.
    std::shared_ptr<CSampleBase> sample = m_Samples[i];
    if (!sample) return false;
    // A new sample gets its file on disk at once.
    sample->SaveToFileSpec(sample->GetFileSpec());
    m_Assigned[i] = 1;
    return true;
}

// Unlike SetSampleFile this does not test the status against the accepted mask. The assigned mark
// is set here because AttachSample leaves it alone.
bool CAnalysisSamplesData::TakeSample(std::int32_t slot, const std::shared_ptr<CSampleBase>& sample) {
    if (!sample || !IsAccessible(slot) || !CheckNotDuplicate(slot, sample->GetFileSpec())) return false;
    ReleaseSlot(slot);
    AttachSample(slot, sample);
    if (!sample->GetFileSpec().Exists()) sample->SaveToFileSpec(sample->GetFileSpec());
    m_Assigned[static_cast<size_t>(slot)] = 1;
    return true;
}

// The early returns leave the slot as it was, while a failure to open attaches null and so clears
// the stored path too. A type of 0 lets SamplesListTypeOf choose.
void CAnalysisSamplesData::OpenSample(std::int32_t slot, const CFileSpec& path, std::int32_t mode, bool mustExist,
                                      std::uint16_t type) {
    // Runs before the checks, so the feature set is selected even when nothing is opened.
    if (!m_FeatureSet.IsEmpty()) SelectFeatureSet(m_FeatureSet);
    if (!IsAccessible(slot) || m_Samples[static_cast<size_t>(slot)] || path.IsEmpty()) return;
    if (!path.DirectoryExists()) {
        ShowMessage(SamplesListText(res::IDS_FOLDER_MISSING, path.GetFullPath()));
        return;
    }
    CFileManager* manager = CFileManager::GetInstance();
    if (manager && manager->IsOpen(path)) {
        ShowMessage(SamplesListText(res::IDS_SAMPLES_FILE_HELD, path.GetFullPath()));
        return;
    }
    const bool exists = path.Exists();
    // Mode 2 is let through for a file that cannot be written; a file not on disk yet skips the
    // test in every mode.
    if (mode != 2 && exists && !path.IsWritable()) {
        ShowMessage(SamplesListText(res::IDS_FILE_NOT_WRITABLE, path.GetFullPath()));
        return;
    }
    std::shared_ptr<CSampleBase> sample;
    if (!mustExist || exists) {
        std::unique_ptr<CCoordSubset> object(CreateDataObject(type != 0 ? type : SamplesListTypeOf(path, m_nDefaultType), path, mode, false));
        // The type is tested before release, so an object of another kind stays with the
        // unique_ptr and is destroyed at the end of the block.
        if (dynamic_cast<CSampleBase*>(object.get())) sample.reset(static_cast<CSampleBase*>(object.release()));
    }
    if (!sample || !sample->IsOpen()) {
        LogError(SamplesListText(res::IDS_SAMPLES_OPEN_FAILED, path.GetFullPath()));
        sample.reset();
    }
    // ReopenAll passes the slot's own m_Files entry as path, and AttachSample overwrites that
    // entry, so path must not be used after this call.
    AttachSample(slot, sample);
}

void CAnalysisSamplesData::ReopenAll(std::int32_t mode) {
    // mustExist is true here, so a file gone from an existing folder is not created anew; it is
    // logged and its path cleared.
    for (std::int32_t i = 0; i < GetCount(); ++i)
        if (IsAccessible(i)) OpenSample(i, m_Files[static_cast<size_t>(i)], mode, true);
    // Set from the loaded slots alone, replacing the stored value and whatever AttachSample left.
    m_nReady = AnySlotLoaded() ? 1 : 0;
}

bool CAnalysisSamplesData::CloseSampleEditors() {
    const auto& close = AnalysisSamplesHooks().closeEditorOf;
    if (!close) return true;
    // Stops at the first editor that stays open; those closed before it are not reopened.
    for (const CFileSpec& file : m_Files)
        if (!file.IsEmpty() && !close(file)) return false;
    return true;
}

bool CAnalysisSamplesData::ApplyMethod(CSampleBase& sample, const CFileSpec& methodFile) {
    return sample.ApplyTemplateFile(methodFile, false);
}

CFileSpec CAnalysisSamplesData::NewSampleFileName() const {
    const CFileSubsystem* files = GetFileSubsystem();
    if (!files) return {};
    CFileSpec name(files->FindDirectoryInfo(kSamplesFolderKind).GetFolder());
    name.SetFileName(CStr(u"*.SMP"));
    // The name goes in as a pattern in the sample folder and is replaced by the next name; a
    // negative result means none was found.
    if (MakeNextSampleFileNameFor(name, m_nDefaultType) < 0) return {};
    name.SetExtension(CStr(u".SMP"));
    return name;
}

bool CAnalysisSamplesData::BrowseSample(std::int32_t slot, bool severalAllowed) {
    const auto& browse = AnalysisSamplesHooks().browse;
    if (!browse) return false;
    SSampleBrowseRequest request;
    request.defaultType = m_nDefaultType;
    request.pattern = u"*.SMP";
    if (const CFileSubsystem* files = GetFileSubsystem())
        request.folder = CFileSpec(files->FindDirectoryInfo(kSamplesFolderKind).GetFolder());
    request.proposedName = NewSampleFileName();
    // Several files fill consecutive slots, so multiple choice is offered only from slot 0 of a
    // list with more than one slot.
    request.multiSelect = severalAllowed && slot == 0 && GetCount() > 1;
    request.statusMask = m_nAcceptedMask;
    request.customisers = &m_Customisers;
    std::optional<std::vector<CFileSpec>> chosen = browse(request);
    if (!chosen) return false;
    // Tested before any file is placed: with 4 slots, 3 files from slot 2 need 5 and are all
    // refused. The 64-bit sum cannot overflow.
    if (static_cast<std::int64_t>(slot) + static_cast<std::int64_t>(chosen->size()) > GetCount()) {
        ShowMessage(CStr(FormatFromResource(res::IDS_SAMPLES_TOO_MANY) % GetCount()));
        return false;
    }
    const auto& close = AnalysisSamplesHooks().closeEditorOf;
    std::int32_t next = slot;
    for (const CFileSpec& file : *chosen) {
        // Advances even when a file is skipped, so if the second of three files from slot 0 is
        // refused, the third still goes to slot 2.
        const std::int32_t target = next++;
        if (close && !close(file)) continue;
        if (!SetSampleFile(target, file)) continue;
        // The method is applied only to a sample that took the proposed new name, so an existing
        // sample picked by the user keeps its own.
        const bool proposed = file == request.proposedName;
        std::shared_ptr<CSampleBase> sample = LockSlotSample(target);
        if (proposed && sample && m_MethodFile.Exists()) ApplyMethod(*sample, m_MethodFile);
    }
    return true;
}
