#include "degas/runs/CPortState.h"

#include "datafiles/CSampleBase.h"
#include "datafiles/DataObjectRegistry.h"
#include "foundation/BinaryStream.h"
#include "foundation/CTimeStamp.h"
#include "platform/sys/Clock.h"
#include "resources/ids/DegasRuns.h"

CTimeStamp RunTimeNow() {
    CTimeStamp stamp;
    stamp.SetFromTime64(static_cast<std::int64_t>(sys::CurrentClock().WallTime()));
    return stamp;
}

std::shared_ptr<CSampleBase> OpenSampleFile(const CFileSpec& file, std::int32_t mode) {
    if (file.IsEmpty() || !file.HasSameExtension(CFileSpec(u"*.SMP"))) return nullptr;
    std::unique_ptr<CCoordSubset> object(CreateObjectFromFile(file, mode, false));
    auto* sample = dynamic_cast<CSampleBase*>(object.get());
    if (!sample || !sample->IsOpen()) return nullptr;
    object.release();
    return std::shared_ptr<CSampleBase>(sample);
}

CPortState::CPortState() = default;

CPortState::CPortState(const CFileSpec& runFile, const CStr& text) : m_RunFile(runFile), m_PortText(text) {
    if (m_PortText.IsEmpty()) m_PortText = m_RunFile.GetFileName();
    m_pSample = OpenSampleFile(m_RunFile, 4);
}

CPortState::~CPortState() = default;

void CPortState::Reset() {
    m_Aborted = 0;
    m_RunFile.Clear();
    m_PortText = CStr();
    m_pSample.reset();
    m_bEndReported = false;
}

bool CPortState::ReadBody(std::istream& in) {
    // The state file is read again whenever another holder writes it: a sample this record
    // already holds stays attached (opening it a second time would be refused).
    std::shared_ptr<CSampleBase> held = std::move(m_pSample);
    const CFileSpec heldFile = m_RunFile;
    if (!ReadLE(in, m_Aborted) || !m_RunFile.Read(in)) return false;
    m_PortText.Read(in);
    if (!in) return false;
    // An end the unit reported stays known across a reread of the same run, never across a restart.
    if (m_RunFile != heldFile) m_bEndReported = false;
    if (m_RunFile.IsEmpty()) return true;
    if (m_RunFile.Exists()) {
        m_pSample = held && m_RunFile == heldFile ? held : OpenSampleFile(m_RunFile, 4);
    } else {
        // The file went away while the program was closed: the port reads back idle.
        m_RunFile.Clear();
        m_PortText = CStr();
    }
    return true;
}

bool CPortState::WriteBody(std::ostream& out) const {
    WriteLE(out, m_Aborted);
    m_RunFile.Write(out);
    m_PortText.Write(out);
    return bool(out);
}

void CPortState::MarkSampleStarted(const CStr& logText) {
    if (!m_pSample) return;
    m_pSample->SetStatus(kStatusDegassing);
    m_pSample->AddLogEntry(RunTimeNow(), logText);
    m_pSample->SaveInPlace();
}

void CPortState::MarkRunEnded(bool aborted) {
    m_Aborted = aborted ? 1 : 0;
    m_bEndReported = true;
    if (!m_pSample || m_pSample->GetStatus() != kStatusDegassing) return;
    m_pSample->SetStatus(kStatusDegassed);
    m_pSample->AddLogEntry(RunTimeNow(), CStr(aborted ? res::IDS_RUN_SAMPLE_ABORTED : res::IDS_RUN_SAMPLE_FINISHED));
    m_pSample->SaveInPlace();
}

std::shared_ptr<CSampleLog> CPortState::GetSampleLog() const { return m_pSample ? m_pSample->GetSampleLog() : nullptr; }
