/*
 * Keeps per-port run records and conditions in subsets of the unit's files. Both classes create
 * their child objects, load them with Reload, then store once to find out whether the file can be
 * written; that result gates later stores. Loading and saving handle the subset itself first and
 * its six conditions after it. For port data, starting, ending or resetting a run changes the
 * record in memory and then calls Store, so memory stays current even when nothing can be written.
 */
#include "degas/runs/DegasRunData.h"

#include "datafiles/CSubsetFile.h"
#include "degas/CDegasCond.h"
#include "degas/runs/DegasProgram.h"
#include "degas/runs/NEvacBackfillCond.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInstConfigBase.h"
#include "resources/ids/DegasRuns.h"

#include <boost/format.hpp>

namespace NDVL {

namespace {

// Stops at the first failure and returns 0; conditions loaded before it keep their new values.
template <class Conditions>
int RunDataLoadChildren(CSubsetFile* file, Conditions& conditions) {
    for (auto& c : conditions)
        if (!c->LoadFromFile(file)) return 0;
    return 1;
}

template <class Conditions>
int RunDataSaveChildren(CSubsetFile* file, Conditions& conditions) {
    for (auto& c : conditions)
        if (!c->SaveToFile(file)) return 0;
    return 1;
}

} // namespace

// ---- CDegasSamplesData ----

CDegasSamplesData::CDegasSamplesData(const std::shared_ptr<CInstConfigBase>& config)
    : CCoordSubset(config ? config->GetStateFileSpec() : CFileSpec(), 3, 0) {
    // The records and conditions must exist before Reload, since ReadBody and LoadFromFile use
    // them without a null check.
    for (auto& s : m_PortStates) s = std::make_shared<CPortState>();
    for (int p = 0; p < kPorts; ++p)
        m_Conditions[static_cast<std::size_t>(p)] =
            std::make_shared<CDegasCond>(this, static_cast<std::uint16_t>(kFirstConditionsId + p));
    Reload();
    // Store refuses while m_bWritable is false, so the flag is first set from IsOpen and then
    // replaced by the outcome of the trial store.
    m_bWritable = IsOpen();
    if (m_bWritable) m_bWritable = Store();
}

CDegasSamplesData::~CDegasSamplesData() = default;

EVHIResponse CDegasSamplesData::CanShareFile(const SFileKey&, std::int32_t) { return VHI_HANDLED; }

void CDegasSamplesData::OnFileOpened(CSubsetFile*) {
    for (auto& c : m_Conditions)
        if (c) c->Reload();
}

int CDegasSamplesData::LoadFromFile(CSubsetFile* file) {
    // The && skips the conditions when the subset's own part fails to load.
    return CCoordSubset::LoadFromFile(file) && RunDataLoadChildren(file, m_Conditions) ? 1 : 0;
}

int CDegasSamplesData::SaveToFile(CSubsetFile* file) {
    return CCoordSubset::SaveToFile(file) && RunDataSaveChildren(file, m_Conditions) ? 1 : 0;
}

void CDegasSamplesData::Reset() {
    for (auto& s : m_PortStates)
        if (s) s->Reset();
    for (auto& c : m_Conditions)
        if (c) c->Reset();
}

bool CDegasSamplesData::ReadBody(std::istream& in) {
    // Records are read in port order, the order in which WriteBody writes them.
    for (auto& s : m_PortStates)
        if (!s->ReadFromStream(in)) return false;
    if (GetStoredVersion() == 1) {
        // Version 1 kept the evacuate/backfill values here; they now live with their wizards.
        NEvacBackfill::CCond dropped;
        // Read only to move past the old block, yet a failure here still fails the load.
        if (!dropped.ReadFromStream(in)) return false;
    }
    return true;
}

bool CDegasSamplesData::WriteBody(std::ostream& out) const {
    for (const auto& s : m_PortStates)
        if (!s->WriteToStream(out)) return false;
    return true;
}

std::shared_ptr<CSampleLog> CDegasSamplesData::GetPortSampleLog(int port) const {
    if (port < 0 || port >= kPorts) return nullptr;
    return m_PortStates[static_cast<std::size_t>(port)]->GetSampleLog();
}

// Replaces whatever record the port had. A bad port or empty conditions return early and leave the
// block untouched. The result of the final Store is not passed on, so the block is filled even
// when the record could not be saved.
void CDegasSamplesData::BuildPortProgram(int port, const CStr& text, const std::shared_ptr<CDegasCond>& conditions,
                                         const CStr& logText, SPortProgram& block) {
    if (port < 0 || port >= kPorts || !conditions) return;
    const auto p = static_cast<std::size_t>(port);
    m_Conditions[p]->CopyValues(*conditions);
    // The record names the file of the caller's conditions, not that of the kept copy, which
    // belongs to the state file.
    m_PortStates[p] = std::make_shared<CPortState>(conditions->GetFileSpec(), text);
    m_PortStates[p]->MarkSampleStarted(logText);
    RampWarnings warnings;
    FillPortProgram(*conditions, warnings, block);
    if (!warnings.empty()) {
        std::u16string joined;
        // The set holds each text once, so two steps limited with the same wording give one line.
        // One log entry carries the lines together.
        for (const CStr& w : warnings) joined += w.Str() + u"\r\n";
        LogWarning(CStr(joined), 2);
    }
    Store();
}

void CDegasSamplesData::ResetPort(int port, const CStr& unitName) {
    if (port < 0 || port >= kPorts) return;
    const auto p = static_cast<std::size_t>(port);
    // This refers to the record itself, not a copy, so the message must be built before the slot
    // is given a new record below.
    const CPortState& old = *m_PortStates[p];
    // A run the unit ended was acknowledged and logged then; only one it never reported ended
    // (a restart found it, or the unit dropped it) is an error.
    if (old.HoldsRun() && !old.IsEndReported()) {
        const CStr what(FormatFromResource(old.IsAborted() ? res::IDS_RUN_ABORTED : res::IDS_RUN_NOT_ABORTED) %
                        old.GetPortText());
        // Ports count from 0 in the code and from 1 in the message: port 0 is reported as 1.
        LogError(CStr(FormatFromResource(res::IDS_RUN_PORT_RESET) % unitName % (port + 1) % what), 2);
    }
    // Only the record is replaced; the conditions the port last ran stay in m_Conditions.
    m_PortStates[p] = std::make_shared<CPortState>();
    Store();
}

void CDegasSamplesData::MarkRunEnded(int port, bool aborted) {
    if (port < 0 || port >= kPorts) return;
    // The record stays in its slot, keeping its run details, until ResetPort or the next
    // BuildPortProgram replaces it.
    m_PortStates[static_cast<std::size_t>(port)]->MarkRunEnded(aborted);
    Store();
}

bool CDegasSamplesData::Store() {
    if (!IsOpen() || !m_bWritable) return false;
    // A failed save is not committed, and true needs both steps to succeed.
    return SaveToFileSpec(GetFileSpec()) != 0 && CommitFile() != 0;
}

// ---- CQuickStartData ----

CQuickStartData::CQuickStartData(const std::shared_ptr<CInstConfigBase>& config)
    : CCoordSubset(config ? config->GetConfigurationFile() : CFileSpec(), 3, 0) {
    // The section numbers match those of the port data, 1386 for port 0 up to 1391 for port 5; the
    // two sets are kept apart by living in different files.
    for (int p = 0; p < kPorts; ++p)
        m_Conditions[static_cast<std::size_t>(p)] =
            std::make_shared<CDegasCond>(this, static_cast<std::uint16_t>(CDegasSamplesData::kFirstConditionsId + p));
    Reload();
    m_bWritable = IsOpen();
    if (m_bWritable) m_bWritable = Store();
    if (CSubsetFile* file = GetSubsetFile()) file->SetAttribute(0, u"");
}

CQuickStartData::~CQuickStartData() = default;

EVHIResponse CQuickStartData::CanShareFile(const SFileKey&, std::int32_t) { return VHI_HANDLED; }

void CQuickStartData::OnFileOpened(CSubsetFile*) {
    for (auto& c : m_Conditions)
        if (c) c->Reload();
}

int CQuickStartData::LoadFromFile(CSubsetFile* file) {
    // This class adds no body of its own, so its data is the six conditions loaded after the base
    // part.
    return CCoordSubset::LoadFromFile(file) && RunDataLoadChildren(file, m_Conditions) ? 1 : 0;
}

int CQuickStartData::SaveToFile(CSubsetFile* file) {
    return CCoordSubset::SaveToFile(file) && RunDataSaveChildren(file, m_Conditions) ? 1 : 0;
}

void CQuickStartData::Reset() {
    for (auto& c : m_Conditions)
        if (c) c->Reset();
}

// Hands out the kept object, not a copy: a caller's change takes effect here at once but reaches
// the file only through a save such as Store.
std::shared_ptr<CDegasCond> CQuickStartData::GetPortConditions(int port) const {
    if (port < 0 || port >= kPorts) return nullptr;
    return m_Conditions[static_cast<std::size_t>(port)];
}

bool CQuickStartData::Store() {
    // A trial store that failed in the constructor leaves the flag false, so later calls return
    // here without touching the file.
    if (!IsOpen() || !m_bWritable) return false;
    return SaveToFileSpec(GetFileSpec()) != 0 && CommitFile() != 0;
}

} // namespace NDVL
