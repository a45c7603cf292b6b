/*
 * Follows a unit's run log and keeps its place in a small state file, so records handled before
 * need not be read again. A range notice sets the window from m_First to m_End, CheckForWork asks
 * for the records from m_Next on, and each one goes to the handler, which can write back through
 * the unit, port or warning methods. When the reply ends, the position is saved and the check runs
 * again, so one request at a time is out. Positions are 16-bit and wrap.
 */
#include "schedule/run/CScrLogMonitor.h"

#include "datafiles/CSampleLog.h"
#include "foundation/BinaryStream.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInstConfigBase.h"
#include "link/LinkFrame.h"
#include "logging/instlog/CInstLog.h"
#include "resources/ids/Schedule.h"
#include "schedule/CScrAnlScript.h"

#include <boost/format.hpp>

#include <istream>
#include <ostream>

void CScrLogMonitorScriptCom::OnRecordCounts(std::uint16_t first, std::uint16_t end) { m_Monitor.OnLogRange(first, end); }

void CScrLogMonitorScriptCom::OnStreamRecord(const std::uint8_t** record) {
    if (record && *record) m_Monitor.OnLogEntry(*record);
}

void CScrLogMonitorScriptCom::OnStreamDone() { m_Monitor.OnLogReplyDone(); }

CScrLogMonitor::CScrLogMonitor(CScrCommTransport* transport, std::uint16_t subsetId, std::shared_ptr<CInstConfigBase> config,
                               std::shared_ptr<CInstLog> log, ItemHandler handler, const CFileSpec& file)
    : CCoordSubset(file, 3, 0), m_pTransport(transport), m_SubsetId(subsetId), m_pConfig(std::move(config)),
      m_pLog(std::move(log)), m_Handler(std::move(handler)), m_Observer(*this) {
    m_StartTime.Clear();
    if (!file.IsEmpty()) {
        Reload();
        if (IsOpen()) SaveToFileSpec(CFileSpec());
    }
}

// The status source and the transport hold plain pointers to this monitor, so both are cleared
// before it goes.
CScrLogMonitor::~CScrLogMonitor() {
    if (m_pStatus) m_pStatus->SetLogMonitor(nullptr);
    m_Observer.Detach();
    if (m_pTransport) m_pTransport->SetRunHeaderReceiver(nullptr);
}

CFileSpec CScrLogMonitor::FileFor(const CInstConfigBase& config) {
    CFileSpec spec = config.GetStateFileSpec();
    if (!spec.IsEmpty()) spec.SetExtension(CStr(u"slg"));
    return spec;
}

void CScrLogMonitor::Reset() {
    m_First = m_End = m_Next = 0;
    m_bStartKnown = false;
    m_StartTime.Clear();
}

// Everything is read into locals first, so a short file leaves the old position whole. The order
// must match WriteBody.
bool CScrLogMonitor::ReadBody(std::istream& in) {
    std::uint16_t first = 0, end = 0, next = 0, known = 0;
    ReadLE(in, first);
    ReadLE(in, end);
    ReadLE(in, next);
    ReadLE(in, known);
    CTimeStamp start;
    if (!in.good() || !start.ReadRaw(in)) return false;
    m_First = first;
    m_End = end;
    m_Next = next;
    m_bStartKnown = known != 0;
    m_StartTime = start;
    return true;
}

bool CScrLogMonitor::WriteBody(std::ostream& out) const {
    WriteLE(out, m_First);
    WriteLE(out, m_End);
    WriteLE(out, m_Next);
    WriteLE(out, static_cast<std::uint16_t>(m_bStartKnown ? 1 : 0));
    m_StartTime.WriteRaw(out);
    return out.good();
}

void CScrLogMonitor::Start() {
    if (!m_pTransport) return;
    m_pTransport->SetRunHeaderReceiver(this);
    m_Observer.Attach(m_pTransport);
}

void CScrLogMonitor::SaveInPlace() {
    if (IsOpen()) SaveToFileSpec(CFileSpec());
}

void CScrLogMonitor::LogUnitWarning(const CStr& text) {
    const CStr name = m_pConfig ? m_pConfig->GetDisplayName() : CStr();
    LogWarning(CStr(FormatFromResource(res::IDS_SCR_LOG_WARNING) % name % text));
}

CTimeStamp CScrLogMonitor::ItemTime(std::uint32_t offsetMs) const {
    CTimeStamp time;  // now
    // Without a known start, or with offset 0, the item gets the present time. Only whole seconds
    // are added: 12999 ms counts as 12 s.
    if (m_bStartKnown && offsetMs != 0 && !m_StartTime.IsUnset())
        time.SetFromTime64(m_StartTime.ToTime64() + static_cast<std::int64_t>(offsetMs / 1000));
    return time;
}

void CScrLogMonitor::LogEvent(std::uint32_t offsetMs, const CStr& text) {
    if (m_pLog) m_pLog->LogMessageEvent(ItemTime(offsetMs), text, true);
}

void CScrLogMonitor::LogToSample(int target, std::uint32_t offsetMs, const CStr& text) {
    if (target < 0 || target >= kTargets) return;
    // The monitor does not keep a sample log alive; an entry for one already gone is dropped.
    std::shared_ptr<CSampleLog> log = m_SampleLogs[static_cast<std::size_t>(target)].lock();
    if (!log) return;
    log->AddEntry(ItemTime(offsetMs), text);
    if (CCoordSubset* root = log->GetRoot(); root && root->IsOpen()) root->SaveToFileSpec(CFileSpec());
}

void CScrLogMonitor::SetSampleLog(int target, std::weak_ptr<CSampleLog> log) {
    if (target >= 0 && target < kTargets) m_SampleLogs[static_cast<std::size_t>(target)] = std::move(log);
}

void CScrLogMonitor::SetStatusSource(COperDVLSrc* status) {
    if (m_pStatus) m_pStatus->SetLogMonitor(nullptr);
    m_pStatus = status;
    if (m_pStatus) m_pStatus->SetLogMonitor(this);
}

namespace {

std::uint32_t LogMonitorItemMs(const std::uint8_t* item) {
    // The first word is the item's length. An item too short to hold the time gives 0, which
    // ItemTime turns into the present time.
    if (!item || ReadWord(item) < CScrLogMonitor::kItemTimeOffset + 4) return 0;
    return ReadLong(item + CScrLogMonitor::kItemTimeOffset);
}

} // namespace

void CScrLogMonitor::WriteUnitLog(const CStr& text, const std::uint8_t* item) { LogEvent(LogMonitorItemMs(item), text); }

void CScrLogMonitor::WritePortLog(int port, const CStr& text, const std::uint8_t* item) {
    LogToSample(port, LogMonitorItemMs(item), text);
}

bool CScrLogMonitor::DescribeStep(std::uint16_t index, CStr& text) {
    if (!m_pScript) return false;
    text = m_pScript->GetStatusText(index);
    return true;
}

void CScrLogMonitor::LogDropped(const CStr& reason) { LogUnitWarning(reason); }

void CScrLogMonitor::OnLogRange(std::uint16_t first, std::uint16_t end) {
    m_First = first;
    m_End = end;
    // Reading restarts at 0 when the log has begun anew, as with first 0, end 5 and m_Next 40, or
    // when the session has changed. The session is asked about only until CheckForWork makes its
    // first request and sets m_bReading.
    if ((first == 0 && m_Next > end) || (!m_bReading && m_pConfig && m_pConfig->HasSessionChanged())) m_Next = 0;
    CheckForWork();
}

void CScrLogMonitor::OnLogEntry(const std::uint8_t* item) {
    const std::uint16_t length = ReadWord(item);
    const std::uint16_t index = ReadWord(item + 2);
    if (m_Handler) m_Handler(item, length, *this, m_pConfig);
    m_Next = static_cast<std::uint16_t>(index + 1);
    // A record at m_End lies just past the last known range, so the window grows. If the end then
    // meets m_First, the first moves up, since equal ends mean an empty window: first 5 and end 4
    // become 6 and 5.
    if (index == m_End) {
        m_End = static_cast<std::uint16_t>(m_End + 1);
        if (m_First == m_End) m_First = static_cast<std::uint16_t>(m_First + 1);
    }
}

void CScrLogMonitor::OnLogReplyDone() {
    m_bRequestOutstanding = false;
    SaveInPlace();
    CheckForWork();
}

void CScrLogMonitor::CheckForWork() {
    if (m_bRequestOutstanding || !m_pTransport) return;
    const std::uint32_t a = m_First;
    std::uint32_t e = m_End, n = m_Next;
    // An end below the first means the numbers wrapped. With first 65530, end 4 and next 2, the
    // end counts as 65540 and next as 65538, leaving two records to read.
    if (e < a) {
        e += 65536;
        if (n < a && n + 65536 <= e) n += 65536;
    }
    // A place outside the window starts again at the first record: first 100, end 120 and next 40
    // gives 100.
    if (n < a || n > e) {
        n = a;
        m_Next = static_cast<std::uint16_t>(a);
    }
    if (n < e) {
        m_bReading = true;
        m_bRequestOutstanding = true;
        m_pTransport->RequestRecordStream(n, &m_Observer);
    }
}

void InstallScheduleLogMonitor() {
    UnitLogMonitorFactory().make = [](CScrCommTransport* schedule, COperDVLSrc* status,
                                      const std::shared_ptr<CInstConfigBase>& config, const std::shared_ptr<CInstLog>& log,
                                      UnitLogItemHandler handler) -> std::unique_ptr<CUnitLogMonitorBase> {
        // The factory's handler takes no configuration, so the wrapper drops that argument; an
        // empty handler is not called.
        auto monitor = std::make_unique<CScrLogMonitor>(
            schedule, CScrLogMonitor::kSubsetId, config, log,
            [handler = std::move(handler)](const std::uint8_t* item, std::size_t size, CScrLogMonitor& self,
                                           const std::shared_ptr<CInstConfigBase>&) {
                if (handler) handler(item, size, self);
            },
            config ? CScrLogMonitor::FileFor(*config) : CFileSpec());
        monitor->SetStatusSource(status);
        return monitor;
    };
}
