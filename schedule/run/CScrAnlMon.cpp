/*
 * Drives one run on a unit from sending the program to the end of the run. Enter builds and loads
 * the program; then the state, data-set and log observers follow the transport, and each reports
 * its own end through PartFinished, which counts m_BusyCount down from 3. State code 3 or 4 starts
 * the ending: after a delay the log and table turn to finishing and drain what is left. The last
 * part to finish resets the schedule, and a timer then waits for state 0 before OnRunFinished.
 * Stored table and log positions let Resume carry on.
 */
#include "schedule/run/CScrAnlMon.h"

#include "datafiles/CAnalysisSamplesData.h"
#include "datafiles/CSampleBase.h"
#include "editor/fields/CModelessOwner.h"
#include "foundation/BinaryStream.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/script/CScrScriptDVL.h"
#include "schedule/run/CScrWaitPrompt.h"

#include <algorithm>
#include <istream>
#include <ostream>

// ---- the state observer ----

CScrAnlMonCtrl::CScrAnlMonCtrl(CScrAnlMon& monitor, int scriptKind) : m_Monitor(monitor), m_nKind(scriptKind) {
    m_Finish.SetCallback([this] {
        // State 3 then 4 must not count the state part twice.
        if (m_bStateDone) return;
        m_bStateDone = true;
        // The log may end its part inside this call, and the table inside Plan, so the count can
        // already be down to 1 when the state part reports.
        m_Monitor.GetLog().StartFinishing();
        m_Monitor.GetTable().SetMode(CScrAnlMonTable::kFinishing);
        m_Monitor.OnRunEnding();
        // Finishing mode must be set before this: only then does Plan fetch young partial blocks
        // and end the table's part when none is left.
        m_Monitor.GetTable().Plan();
        m_Monitor.PartFinished();
    });
}

CScrAnlMonCtrl::~CScrAnlMonCtrl() { ClosePrompts(); }

// The owner closes a prompt still open; one the operator answered deleted itself already.
void CScrAnlMonCtrl::Close(std::unique_ptr<CModelessOwner>& prompt) {
    // The move empties the member before the owner is destroyed at the end of the scope, so code
    // that runs during the destruction finds no prompt.
    std::unique_ptr<CModelessOwner> gone = std::move(prompt);
}

CVHFormDialog* CScrAnlMonCtrl::GetWaitPrompt() const { return m_pWait ? m_pWait->GetDialog() : nullptr; }

CVHFormDialog* CScrAnlMonCtrl::GetDataPrompt() const { return m_pData ? m_pData->GetDialog() : nullptr; }

void CScrAnlMonCtrl::ClosePrompts() {
    Close(m_pWait);
    Close(m_pData);
}

void CScrAnlMonCtrl::OnStateCode(std::int8_t code) {
    m_Monitor.OnUnitState(code);
    if (code == 3 || code == 4) m_Finish.Start(kFinishDelay);
}

void CScrAnlMonCtrl::OnPausedChanged(bool paused) { m_Monitor.OnPauseChanged(paused); }

void CScrAnlMonCtrl::OnGroup1(bool active, std::uint8_t byte, std::uint16_t number) {
    Close(m_pWait);
    if (!active) return;
    auto owner = std::make_unique<CModelessOwner>(
        new CScrWaitPrompt(this, m_Monitor.GetPromptCaption(), m_Monitor.GetPromptText(byte, number)));
    if (owner->Create(ScrPromptParent())) m_pWait = std::move(owner);
}

void CScrAnlMonCtrl::OnGroup2(bool active, std::uint16_t parameter) {
    Close(m_pData);
    if (!active) return;
    CScrCommTransport* transport = m_Monitor.GetTransport();
    const std::uint16_t step = transport ? transport->GetStep() : 0;
    const CStr caption = m_Monitor.GetPromptCaption();
    m_pData = m_Monitor.CreateDataPrompt(this, step, parameter, caption);
    if (m_pData) return;
    auto owner = std::make_unique<CModelessOwner>(
        new CScrWaitPromptDataDefault(this, m_nKind, parameter, caption, m_Monitor.GetDataPromptText(step, parameter)));
    if (owner->Create(ScrPromptParent())) m_pData = std::move(owner);
}

void CScrAnlMonCtrl::OnPromptAcknowledged() {
    if (CScrCommTransport* transport = m_Monitor.GetTransport()) transport->SendContinue();
}

void CScrAnlMonCtrl::OnPromptValue(double value) {
    if (CScrCommTransport* transport = m_Monitor.GetTransport()) transport->SendScheduleValue(static_cast<float>(value));
}

void CScrAnlMonCtrl::OnPromptCancelled() {
    if (CScrCommTransport* transport = m_Monitor.GetTransport()) transport->AbortSchedule();
}

// ---- the data-set observer ----

CScrAnlMonTable::CScrAnlMonTable(CScrAnlMon& monitor) : m_Monitor(monitor) {
    m_Retry.SetCallback([this] { Plan(); });
    // The unit may lose a request (a link reset): ask again rather than wait forever.
    m_Resend.SetCallback([this] {
        if (m_bPending) Request(m_PendingSet, m_PendingBlock);
    });
    RestartStopwatches();
}

void CScrAnlMonTable::RestartStopwatches() {
    for (CStopwatch& age : m_Ages) age.Start();
}

void CScrAnlMonTable::OnEntry(unsigned index, std::uint16_t first, std::uint16_t end, std::uint16_t points) {
    if (index >= kSets) return;
    firstBlock[index] = first;
    endBlock[index] = end;
    pointsInCurrent[index] = points;
    Plan();
}

void CScrAnlMonTable::Request(unsigned set, std::uint16_t block) {
    m_PendingSet = static_cast<std::uint16_t>(set);
    m_PendingBlock = block;
    m_bPending = true;
    m_Retry.Stop();
    m_Resend.Start(kRequestTimeout);
    if (CScrCommTransport* transport = m_Monitor.GetTransport()) transport->RequestBlock(m_PendingSet, block, this);
}

// Chooses the next block to request, one at a time. Sets with blocks below endBlock come first,
// the one furthest behind winning: nextBlock 2 and endBlock 5 make 3 unread, and the lowest index
// wins a tie. Only when no set is behind does it look at blocks still filling.
void CScrAnlMonTable::Plan() {
    if (m_bPending || m_nMode == kIdle) return;
    int chosen = -1;
    unsigned most = 0;
    for (unsigned i = 0; i < kSets; ++i) {
        if (nextBlock[i] >= endBlock[i]) continue;
        const unsigned unread = static_cast<unsigned>(endBlock[i] - nextBlock[i]);
        if (unread > most) most = unread, chosen = static_cast<int>(i);
    }
    if (chosen < 0) {
        std::uint32_t oldest = 0;
        for (unsigned i = 0; i < kSets; ++i) {
            // Here the set has caught up and only its point count differs, such as 10 read of 14.
            // After a full reply nextBlock may be one past endBlock; such a set waits for its next
            // OnEntry.
            if (nextBlock[i] != endBlock[i] || pointsRead[i] == pointsInCurrent[i]) continue;
            const std::uint32_t age = m_Ages[i].GetElapsed();
            if (chosen < 0 || age > oldest) oldest = age, chosen = static_cast<int>(i);
        }
        // While running, a partial block is left to fill until its stopwatch passes kPartialAge,
        // which saves asking again for every few points.
        if (chosen >= 0 && m_nMode == kRunning && oldest <= kPartialAge) chosen = -1;
    }
    if (chosen < 0) {
        if (m_nMode == kFinishing) {
            m_nMode = kIdle;
            m_Retry.Stop();
            m_Monitor.PartFinished();
        } else if (!m_Retry.IsActive()) {
            // A partial block comes of age without any notice from the unit, so a timer has to
            // call Plan again.
            m_Retry.Start(kPartialAge);
        }
        return;
    }
    const auto set = static_cast<unsigned>(chosen);
    // Blocks below firstBlock are skipped: nextBlock 3 with firstBlock 7 asks for block 7.
    Request(set, std::max(nextBlock[set], firstBlock[set]));
}

void CScrAnlMonTable::OnBlock(const CScrBlockView& reply) {
    const std::uint16_t set = reply.GetStream();
    const std::uint16_t block = reply.GetNumber();
    const std::uint16_t count = reply.GetRecordCount();
    const int values = m_Monitor.GetDataSetValueCount(set);
    // The transport held the reply to its own header; its points must also have the set's shape.
    const bool shaped = values < 0 || reply.GetValuesPerRecord() == values;
    // Only a non-empty reply to the outstanding request is stored. A reply that fails the test
    // changes no counter, yet still ends the wait below and lets Plan choose again.
    if (m_bPending && set < kSets && set == m_PendingSet && block == m_PendingBlock && count != 0 && shaped) {
        // Request may have jumped ahead to firstBlock; the old point count belongs to another
        // block and would hide the new block's first points.
        if (nextBlock[set] != block) pointsRead[set] = 0;
        // The second argument is the first new point: with 10 read before and 14 in the reply,
        // points 10 to 13 are new.
        m_Monitor.OnDataPoints(reply, pointsRead[set]);
        nextBlock[set] = block;
        pointsRead[set] = count;
        m_Ages[set].Start();
        if (reply.IsFull()) {
            nextBlock[set] = static_cast<std::uint16_t>(block + 1);
            pointsRead[set] = 0;
        }
    }
    m_Monitor.RefreshSamples();
    m_bPending = false;
    m_Resend.Stop();
    Plan();
}

void CScrAnlMonTable::Read(std::istream& in) {
    std::uint16_t version = 0;
    ReadLE(in, version);
    if (version != 1) {
        in.setstate(std::ios::failbit);
        return;
    }
    for (auto* counters : {&endBlock, &firstBlock, &pointsInCurrent, &nextBlock, &pointsRead})
        for (std::uint16_t& v : *counters) ReadLE(in, v);
}

// The layout is the version, then five arrays of 128 words: 2 + 5 * 128 * 2 = 1282 bytes in all.
// Read depends on this order.
void CScrAnlMonTable::Write(std::ostream& out) const {
    WriteLE(out, std::uint16_t{1});
    for (const auto* counters : {&endBlock, &firstBlock, &pointsInCurrent, &nextBlock, &pointsRead})
        for (std::uint16_t v : *counters) WriteLE(out, v);
}

// ---- the log observer ----

void CScrAnlMonLog::OnRecordCounts(std::uint16_t, std::uint16_t end) {
    // The target stays fixed while finishing; otherwise new records could keep moving the end
    // away.
    if (m_nMode == kFinishing) return;
    // The end is one past the last record: 8 gives 7, and 0 wraps to 65535.
    latest = static_cast<std::uint16_t>(end - 1);
    if (m_nMode == kIdle) seen = latest;
}

void CScrAnlMonLog::OnRecordType(std::uint16_t index) {
    const bool allSeen = latest == seen;
    seen = index;
    // The item that reaches the latest one ends the log part too, not only one after it.
    if (m_nMode == kFinishing && (allSeen || seen == latest)) {
        Finish();
        return;
    }
    m_Monitor.RefreshSamples();
}

void CScrAnlMonLog::StartFinishing() {
    m_nMode = kFinishing;
    if (latest == seen) Finish();
}

void CScrAnlMonLog::Finish() {
    // Idle comes first so that a record arriving during the hooks cannot finish the part twice.
    m_nMode = kIdle;
    m_Monitor.OnLogFinished();
    m_Monitor.PartFinished();
}

void CScrAnlMonLog::Read(std::istream& in) {
    std::uint16_t version = 0;
    ReadLE(in, version);
    if (version != 1) {
        in.setstate(std::ios::failbit);
        return;
    }
    ReadLE(in, latest);
    ReadLE(in, seen);
}

void CScrAnlMonLog::Write(std::ostream& out) const {
    WriteLE(out, std::uint16_t{1});
    WriteLE(out, latest);
    WriteLE(out, seen);
}

// ---- the monitor ----

CScrAnlMon::CScrAnlMon(CWizzardHandler* wizard, CScrCommTransport* transport, std::shared_ptr<CInstConfigBase> config,
                       std::shared_ptr<CAnalysisSamplesData> samples)
    : CWizzardState(wizard), m_pTransport(transport), m_pConfig(std::move(config)), m_pSamples(std::move(samples)),
      m_Control(*this, m_pConfig ? m_pConfig->GetScriptKind() : 0), m_Table(*this), m_Log(*this) {
    m_Name = CStr(u"CScrAnlMon (" + (m_pConfig ? m_pConfig->GetDisplayName().Str() : std::u16string()) + u")");
    m_EndTimer.SetCallback([this] { OnEndTimer(); });
    // Attached from construction on, unlike the other two: while idle the log moves seen along
    // with latest, so a run starts with no old records outstanding.
    m_Log.Attach(m_pTransport);
}

// Prompts hold a pointer to m_Control, and the observers call hooks of the monitor, so both are
// cut off before the members are destroyed.
CScrAnlMon::~CScrAnlMon() {
    m_Control.ClosePrompts();
    m_Control.Detach();
    m_Table.Detach();
    m_Log.Detach();
}

void CScrAnlMon::Enter() {
    CWizzardState::Enter();
    if (m_pSamples)
        for (std::int32_t i = 0; i < m_pSamples->GetCount(); ++i)
            if (m_pSamples->Sample(i)) SetSampleState(i, 0);
    m_BusyCount = 3;
    m_Control.Rearm();
    m_Log.SetMode(CScrAnlMonLog::kRunning);
    OnLogStarted();
    CScrScriptDVL program(kProgramCapacity);
    // A program that could not be built is never sent: the unit would run whatever it got.
    if (!BuildProgram(program) || program.HasOverflowed() || !m_pTransport) {
        // With the count at 0 a stray PartFinished is ignored, and no end timer starts.
        m_BusyCount = 0;
        m_Log.SetMode(CScrAnlMonLog::kIdle);
        return;
    }
    const std::uint32_t length = program.GetLength();
    std::unique_ptr<std::uint8_t[]> bytes = program.ReleaseData();
    std::vector<std::uint8_t> payload(bytes.get(), bytes.get() + (bytes ? length : 0));
    m_pTransport->LoadScript(std::move(payload), GetStepCount());
    m_Control.Attach(m_pTransport);
    m_Table.SetMode(CScrAnlMonTable::kRunning);
    OnRunStarted();
    OnRunInfo();
    m_Table.Attach(m_pTransport);
}

// Sends no program and leaves sample statuses alone; the counters restored by Read decide which
// block is fetched next. State code 0 means the unit runs nothing.
bool CScrAnlMon::Resume() {
    m_nActivity = 3;
    if (!m_pTransport || m_pTransport->GetStateCode() == 0) return false;
    m_BusyCount = 3;
    m_Control.Rearm();
    m_Log.SetMode(CScrAnlMonLog::kRunning);
    OnLogStarted();
    m_Table.SetMode(CScrAnlMonTable::kRunning);
    m_Table.Attach(m_pTransport);
    m_Control.Attach(m_pTransport);
    return true;
}

void CScrAnlMon::Read(std::istream& in) {
    std::uint16_t version = 0;
    ReadLE(in, version);
    if (version != 1) {
        in.setstate(std::ios::failbit);
        return;
    }
    m_Log.Read(in);
    if (in.good()) m_Table.Read(in);
    m_Table.RestartStopwatches();
}

void CScrAnlMon::Write(std::ostream& out) {
    WriteLE(out, std::uint16_t{1});
    m_Log.Write(out);
    m_Table.Write(out);
}

CStr CScrAnlMon::GetDataPromptText(std::uint16_t, std::uint16_t) { return CStr(); }

std::unique_ptr<CModelessOwner> CScrAnlMon::CreateDataPrompt(CScrPromptAnswer*, std::uint16_t, std::uint16_t, const CStr&) {
    return nullptr;
}

void CScrAnlMon::OnPauseChanged(bool paused) {
    if (!m_pSamples) return;
    for (std::int32_t i = 0; i < m_pSamples->GetCount(); ++i)
        if (m_pSamples->Sample(i) && m_pSamples->SampleStatus(i) != 0) SetSampleState(i, paused ? 2 : 1);
}

void CScrAnlMon::RefreshSamples() {
    if (!m_pSamples) return;
    for (std::int32_t i = 0; i < m_pSamples->GetCount(); ++i)
        if (std::shared_ptr<CSampleBase> sample = m_pSamples->Sample(i); sample && sample->IsOpen())
            sample->SaveToFileSpec(CFileSpec());
}

void CScrAnlMon::SetSampleState(std::int32_t position, std::uint16_t state) {
    if (m_pSamples) m_pSamples->SetSampleStatus(position, state);
}

void CScrAnlMon::OnUnitState(std::int8_t state) {
    m_nLastState = state;
    // The numbers cross over: unit state 3 gives sample status 4, and state 4 gives status 3.
    // Samples with a status other than 1 keep theirs.
    if (!m_pSamples || (state != 3 && state != 4)) return;
    for (std::int32_t i = 0; i < m_pSamples->GetCount(); ++i)
        if (m_pSamples->Sample(i) && m_pSamples->SampleStatus(i) == 1) SetSampleState(i, state == 3 ? 4 : 3);
}

void CScrAnlMon::PartFinished() {
    // Without this test the unsigned count would wrap from 0 to 65535.
    if (m_BusyCount == 0) return;
    if (--m_BusyCount != 0) return;
    if (m_pTransport) m_pTransport->ResetSchedule();
    m_EndTimer.Start(kEndDelay);
}

void CScrAnlMon::OnEndTimer() {
    // The reset shows only as a later state code 0 through OnStateCode, so the timer polls
    // m_nLastState until it comes.
    if (m_nLastState == 0) {
        OnRunFinished();
        return;
    }
    m_EndTimer.Start(kEndPoll);
}

void CScrAnlMon::WriteStatus(std::ostream& out) {
    out << "busy " << m_BusyCount << ", unit state " << m_nLastState << ", data-set mode " << m_Table.GetMode()
        << (m_Table.IsPending() ? ", request pending" : "") << ", log mode " << m_Log.GetMode() << " (" << m_Log.latest
        << "/" << m_Log.seen << ")\n";
}
