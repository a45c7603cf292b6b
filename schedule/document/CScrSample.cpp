#include "schedule/document/CScrSample.h"

#include "datafiles/CFileManager.h"
#include "datafiles/CSampleLog.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetFileQuietErrors.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/Schedule.h"
#include "schedule/document/ScheduleKinds.h"

#include <boost/format.hpp>

#include <new>

namespace {
constexpr std::uint16_t kScrStatusNone = 8;
constexpr std::int32_t kScrImportMode = 2;
} // namespace

CScrSample::CScrSample(int scriptKind, const CFileSpec& spec, std::int32_t mode, bool reportErrors)
    : CSampleBase(spec, mode), m_kind(scriptKind) {
    {
        CSubsetFileQuietErrors quiet;
        // Blocks (2000 to 2999) are sections, not streams: the container must know before any read.
        if (CSubsetFile* file = GetSubsetFile()) file->SetFirstStreamId(schedulefile::kSegmentBase);
        m_info = std::make_unique<CScrSampleInfo>(scriptKind, this);
        if (m_info->IsOpen()) m_conditions = std::make_unique<CScrAnalysisCond>(scriptKind, this);
        if (m_conditions && m_conditions->IsOpen()) m_reportOptions = std::make_unique<CScrReportOpt>(scriptKind, this);
        if (m_reportOptions && m_reportOptions->IsOpen()) m_data = std::make_unique<CScrCollectedData>(this);
        if (m_data && m_data->IsOpen() && CreateSampleLog()) {
            m_info->SetSampleLog(GetSampleLog());
            m_reportOptions->GetReportList().SetDataSetList(&m_conditions->GetScript().GetDataSets());
        }
        Reload();
        // A stored schedule is read whole once: a part that cannot be read resets all of it.
        if (CSubsetFile* file = GetSubsetFile(); file && IsOpen() && file->GetSectionIds().count(GetSubsetId()))
            m_readFailed = LoadFromFile(file) == 0;
        // A damaged schedule is told once, in its own words (below), not per section and read.
        if (!(reportErrors && m_readFailed)) quiet.ReportKept();
    }
    if (reportErrors && !IsOpen()) ReportOpenError();
    if (reportErrors && m_readFailed)
        ShowMessage(CStr(FormatFromResource(res::IDS_SCHEDULE_READ_FAILED) % GetFileSpec().GetFullPath()));
}

CScrSample::~CScrSample() {
    m_data.reset();
    m_reportOptions.reset();
    m_conditions.reset();
    m_info.reset();
}

std::uint16_t CScrSample::GetSubsetId() const { return ScheduleKind(m_kind).schedule; }

int CScrSample::ReportOpenError() {
    if (IsOpen()) return 0;
    if (IsOpenRefused()) return CSampleBase::ReportOpenError();
    const CFileManager* manager = CFileManager::GetInstance();
    int code = manager ? manager->GetOpenError() : 0;
    if (code == 0) code = GetFileError();
    ShowMessage(CStr(FormatFromResource(res::IDS_SCHEDULE_NOT_OPENED) % GetFileSpec().GetFullPath() % code));
    return code;
}

void CScrSample::Reset() {
    CSampleBase::Reset();
    if (m_info) m_info->Reset();
    if (m_conditions) m_conditions->Reset();
    if (m_reportOptions) m_reportOptions->Reset();
    if (m_data) m_data->Reset();
}

int CScrSample::LoadFromFile(CSubsetFile* file) {
    bool ok = CSampleBase::LoadFromFile(file) != 0;
    for (CCoordSubset* section : std::initializer_list<CCoordSubset*>{m_info.get(), m_conditions.get(), m_reportOptions.get(), m_data.get()}) {
        ok = ok && section && section->LoadFromFile(file) != 0;
    }
    const auto log = GetSampleLog();
    ok = ok && log && log->LoadFromFile(file) != 0;
    // A document read in part is not this file's: all of it goes back to its defaults.
    if (!ok) Reset();
    return ok ? 1 : 0;
}

int CScrSample::SaveToFile(CSubsetFile* file) {
    // What a damaged schedule shows are defaults: written anywhere they would pass for its data,
    // and over its own file they would replace the sections that could not be read.
    if (!file || m_readFailed) return 0;
    file->SetFirstStreamId(schedulefile::kSegmentBase);
    // Segments named by the sections are replaced; another file keeps what it holds.
    if (file == GetSubsetFile()) {
        if (m_conditions) m_conditions->DropPendingSegment(file);
        if (m_reportOptions) m_reportOptions->DropPendingSegment(file);
    }
    bool ok = CCoordSubset::SaveToFile(file) != 0;
    for (CCoordSubset* section : std::initializer_list<CCoordSubset*>{m_info.get(), m_conditions.get(), m_reportOptions.get(), m_data.get()})
        ok = ok && section && section->SaveToFile(file) != 0;
    const auto log = GetSampleLog();
    ok = ok && log && log->SaveToFile(file) != 0;
    // A type without an application name keeps the name the file holds ("Dravelin" from opening).
    if (auto* manager = CFileManager::GetInstance(); manager && IsTopLevel()) {
        const CStr name = manager->GetApplicationName(GetSubsetId());
        if (!name.IsEmpty()) file->SetAttribute(0, name);
    }
    if (!ok) return 0;
    return CSampleBase::SaveToFile(file);
}

int CScrSample::SaveInPlace() {
    CSubsetFile* file = GetSubsetFile();
    if (!file || !m_data || m_readFailed) return 0;
    const auto log = GetSampleLog();
    const bool data = m_data->SaveToFile(file) != 0;
    const bool logged = log && log->SaveToFile(file) != 0;
    return data && logged ? 1 : 0;
}

bool CScrSample::ImportMethod(const CFileSpec& spec) {
    if (GetStatus() != kScrStatusNone) return false;
    for (CCoordSubset* section : std::initializer_list<CCoordSubset*>{m_info.get(), m_conditions.get(), m_reportOptions.get()})
        if (!section || !section->LoadFromFileSpec(spec, kScrImportMode)) return false;
    return true;
}

CCoordSubset* MakeScheduleSample(int scriptKind, const CFileSpec& spec, std::int32_t mode) {
    return new (std::nothrow) CScrSample(scriptKind, spec, mode, true);
}
