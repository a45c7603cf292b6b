/*
 * Fills the wizard's script slot with schedule documents, either from a given path or from a file
 * the operator picks. BrowseSample() settles every question about the choice first, then empties
 * the slot and goes through OpenSample(), which fills empty slots only. NewSampleFileName() offers
 * an unused name in the same service folder. The script kind given at construction decides the
 * pattern and the document type in all of them.
 */
#include "schedule/servicetest/CServiceTestSamplesData.h"

#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSampleBase.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/DataFiles.h"
#include "resources/ids/Schedule.h"
#include "resources/ids/ServiceTest.h"
#include "schedule/document/CScrSample.h"
#include "schedule/document/ScheduleDocuments.h"
#include "schedule/document/ScheduleKinds.h"

#include <boost/format.hpp>

#include <cstdio>

namespace {
// The service folder ("service"), where browsed scripts are looked for.
constexpr std::int32_t kServiceFolderKind = 3;
constexpr std::int32_t kServiceSampleMode = 3;
// The highest number tried for a new name, which is also the largest that fits the four digits of
// the format.
constexpr int kServiceNewNames = 9999;
} // namespace

CServiceTestSamplesData::CServiceTestSamplesData(std::uint16_t defaultType, int scriptKind)
    : CAnalysisSamplesData(defaultType, 1, 1, 8), m_nScriptKind(scriptKind) {}

void CServiceTestSamplesData::Reset() {
    m_bStopRequest = 0;
    CAnalysisSamplesData::Reset();
}

void CServiceTestSamplesData::OpenSample(std::int32_t slot, const CFileSpec& path, std::int32_t mode, bool mustExist,
                                         std::uint16_t) {
    // A filled slot is left as it is, so a caller that wants to replace a script must release the
    // slot first.
    if (!InRange(slot) || Sample(slot) || path.IsEmpty()) return;
    std::shared_ptr<CSampleBase> document;
    if (mustExist && !path.Exists()) {
        ShowMessage(CStr(FormatFromResource(res::IDS_ST_FILE_MISSING) % path.GetFileName()), nullptr, 2);
    } else {
        auto schedule = std::make_shared<CScrSample>(m_nScriptKind, path, mode, true);
        if (schedule->IsOpen()) document = std::move(schedule);
        else LogError(CStr(FormatFromResource(res::IDS_SAMPLES_OPEN_FAILED) % path.GetFileName()), 2);
    }
    // Also reached with a null document after either failure above, so the slot is then attached
    // empty.
    AttachSample(slot, document);
}

bool CServiceTestSamplesData::BrowseSample(std::int32_t slot, bool) {
    const SScheduleKind& kind = ScheduleKind(m_nScriptKind);
    SScheduleFileRequest request;
    request.titleId = res::IDS_SCHEDULE_OPEN_TITLE;
    request.pattern = CStr(kind.schedulePattern);
    request.folderKind = kServiceFolderKind;
    request.fileTypes = {ScheduleKind(0).scheduleFileType};
    const CFileSpec chosen = ChooseScheduleFile(request);
    // These checks and the closing of an open editor come before ReleaseSlot(), so a cancelled or
    // refused choice leaves the present script in its slot.
    if (chosen.IsEmpty() || !IsFileClosable(chosen) || !CheckNotDuplicate(slot, chosen)) return false;
    const auto& close = AnalysisSamplesHooks().closeEditorOf;
    if (close && !close(chosen)) return false;
    // Must be asked before the save below, which creates the file and would make a new name look
    // like an old one.
    const bool existed = chosen.Exists();
    ReleaseSlot(slot);
    OpenSample(slot, chosen, kServiceSampleMode, false);
    // A new name: the empty schedule is written at once, so the file exists.
    if (std::shared_ptr<CSampleBase> sample = Sample(slot); sample && !existed) sample->SaveToFileSpec(CFileSpec());
    return true;
}

CFileSpec CServiceTestSamplesData::NewSampleFileName() const {
    const CFileSubsystem* files = GetFileSubsystem();
    if (!files) return {};
    const SScheduleKind& kind = ScheduleKind(m_nScriptKind);
    const std::u16string pattern(kind.schedulePattern);
    // Keeps the dot, as in "*.KRX-412" to ".KRX-412". The pattern must contain one, because
    // substr() throws when find() has found nothing.
    const std::u16string extension = pattern.substr(pattern.find(u'.'));
    CFileSpec name(files->FindDirectoryInfo(kServiceFolderKind).GetFolder());
    name.SetFileName(CStr(pattern));
    // A negative result means that no numbered name was made, and the loop below looks for one
    // instead.
    if (MakeNextSampleFileNameFor(name, kind.schedule) >= 0) {
        name.SetExtension(CStr(extension));
        return name;
    }
    // Without the program's sample numbering: the first free numbered name.
    for (int n = 1; n <= kServiceNewNames; ++n) {
        char stem[16];
        // Gives "Service0001" to "Service9999", eleven characters and the end mark, which fit the
        // buffer of 16.
        std::snprintf(stem, sizeof stem, "Service%04d", n);
        name.SetFileName(CStr(CStr::FromUtf8(stem).Str() + extension));
        if (!name.Exists()) return name;
    }
    return {};
}
