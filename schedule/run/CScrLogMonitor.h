#pragma once
// A unit's schedule log monitor: follows the numbered run log the unit announces with its
// status, fetches the items not read yet over the schedule channel (request 1), hands each to
// the unit's item handler and remembers how far it read in a section of its own file, so that
// reading resumes there after a restart. The handler records items through it as warnings,
// as events in the unit's event log and as lines in up to twelve sample logs.

#include "datafiles/CCoordSubset.h"
#include "degas/COperDVLSrc.h"
#include "degas/UnitLogItems.h"
#include "foundation/CTimeStamp.h"
#include "link/CScrCommTransport.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CInstConfigBase;
class CInstLog;
class CSampleLog;
class CScrAnlScript;
class CScrLogMonitor;

// The monitor's data observer on the unit's schedule channel.
class CScrLogMonitorScriptCom : public CScrDataNotify {
public:
    explicit CScrLogMonitorScriptCom(CScrLogMonitor& monitor) : m_Monitor(monitor) {}

    // Log range (first, end) of the unit's run log, with every changed status.
    void OnRecordCounts(std::uint16_t first, std::uint16_t end) override;
    // One item of the log reply; `*record` is [u16 length][u16 index][content].
    void OnStreamRecord(const std::uint8_t** record) override;
    void OnStreamDone() override;

private:
    CScrLogMonitor& m_Monitor;
};

class CScrLogMonitor : public CCoordSubset,
                       public CScrRunHeaderReceiver,
                       public CPortLogMonitor,
                       public IUnitLogMonitor,
                       public CUnitLogMonitorBase {
public:
    static constexpr std::uint16_t kSubsetId = 1384;
    static constexpr int kTargets = 12;
    static constexpr std::uint32_t kRecordSize = 8 + CTimeStamp::kStoredSize;
    // Item header: [u16 length][u16 index][u32 milliseconds since the run started].
    static constexpr std::size_t kItemTimeOffset = 4;

    using ItemHandler = std::function<void(const std::uint8_t* item, std::size_t size, CScrLogMonitor& monitor,
                                           const std::shared_ptr<CInstConfigBase>& config)>;

    // The section lives in `file`; an empty spec keeps it in memory only.
    CScrLogMonitor(CScrCommTransport* transport, std::uint16_t subsetId, std::shared_ptr<CInstConfigBase> config,
                   std::shared_ptr<CInstLog> log, ItemHandler handler, const CFileSpec& file);
    ~CScrLogMonitor() override;

    // The monitor's own file beside the unit's state file.
    static CFileSpec FileFor(const CInstConfigBase& config);

    std::uint16_t GetSubsetId() const override { return m_SubsetId; }
    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // Registers the observer with the transport; the transport then reports the log range.
    void Start() override;

    void LogUnitWarning(const CStr& text);
    void LogEvent(std::uint32_t offsetMs, const CStr& text);
    void LogToSample(int target, std::uint32_t offsetMs, const CStr& text);
    CTimeStamp ItemTime(std::uint32_t offsetMs) const;

    void SetSampleLog(int target, std::weak_ptr<CSampleLog> log);
    // The unit's status source binds its ports' sample logs through the monitor.
    void SetStatusSource(COperDVLSrc* status);
    void SetCurrentScript(const CScrAnlScript* script) { m_pScript = script; }
    const CScrAnlScript* GetCurrentScript() const { return m_pScript; }

    // CScrRunHeaderReceiver: the channel dates the run and saves the monitor.
    void SetRunHeader(const SScrRunHeader& header) override { m_StartTime = header.start; }
    void SetStarted(bool started) override { m_bStartKnown = started; }
    void SaveInPlace() override;

    // CPortLogMonitor
    void BindPortLog(std::uint16_t port, std::weak_ptr<CSampleLog> log) override { SetSampleLog(port, std::move(log)); }

    // IUnitLogMonitor, for the unit's item handler.
    void LogWarningText(const CStr& text) override { LogUnitWarning(text); }
    void WriteUnitLog(const CStr& text, const std::uint8_t* item) override;
    void WritePortLog(int port, const CStr& text, const std::uint8_t* item) override;
    bool DescribeStep(std::uint16_t index, CStr& text) override;
    void LogDropped(const CStr& reason) override;

    // The observer's operations.
    void OnLogRange(std::uint16_t first, std::uint16_t end);
    void OnLogEntry(const std::uint8_t* item);
    void OnLogReplyDone();

    std::uint16_t GetFirst() const { return m_First; }
    std::uint16_t GetEnd() const { return m_End; }
    std::uint16_t GetNext() const { return m_Next; }
    bool IsReading() const { return m_bReading; }
    bool IsRequestOutstanding() const { return m_bRequestOutstanding; }
    bool IsStartKnown() const { return m_bStartKnown; }
    const CTimeStamp& GetStartTime() const { return m_StartTime; }
    CScrLogMonitorScriptCom& GetObserver() { return m_Observer; }

private:
    void CheckForWork();

    CScrCommTransport* m_pTransport;
    std::uint16_t m_SubsetId;
    std::shared_ptr<CInstConfigBase> m_pConfig;
    std::shared_ptr<CInstLog> m_pLog;
    ItemHandler m_Handler;
    std::array<std::weak_ptr<CSampleLog>, kTargets> m_SampleLogs;
    std::uint16_t m_First = 0, m_End = 0, m_Next = 0;
    bool m_bReading = false;
    bool m_bRequestOutstanding = false;
    bool m_bStartKnown = false;
    CTimeStamp m_StartTime;
    const CScrAnlScript* m_pScript = nullptr;
    COperDVLSrc* m_pStatus = nullptr;
    CScrLogMonitorScriptCom m_Observer;
};

// Fills the started units' log-monitor factory: each started unit reads its run log into its
// event log and sample logs through a CScrLogMonitor on its own file.
void InstallScheduleLogMonitor();
