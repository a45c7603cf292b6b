/*
 * Keeps the running instrument systems of two startup types, one object per type, and takes them
 * from a startup request to shutdown. A request stores a callback and posts a window message, and
 * the callback runs when RunPendingStartup is called for that type. Removed systems are not
 * deleted on the spot but go into a shared list, each with a zero timer that deletes it later. A
 * second shared table remembers which type a configuration was started as. ShutDownAllUnits
 * empties all of this.
 */
#include "instrument/CInitStartupType.h"

#include "datafiles/CDefaults.h"
#include "foundation/CIniFile.h"
#include "foundation/CSoftTimer.h"
#include "foundation/CTimeStamp.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInstConfigBase.h"
#include "instrument/CInstrumentSystemBase.h"
#include "instrument/InstrumentHooks.h"
#include "logging/instlog/AutoRestart.h"
#include "logging/instlog/CInstLog.h"
#include "platform/ui/Application.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Window.h"
#include "resources/ids/Instrument.h"

#include <boost/format.hpp>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

// The type is added to it: type 0 posts 1334 and type 1 posts 1335.
constexpr unsigned kFirstStartupMessage = 1334;

// The keys are shared pointers, so a recorded configuration stays alive until ShutDownAllUnits
// clears the table.
std::map<std::shared_ptr<CInstConfigBase>, int>& StartupConfigTable() {
    static std::map<std::shared_ptr<CInstConfigBase>, int> table;
    return table;
}

// Systems removed but not yet deleted, each with the timer that deletes it.
struct SRemovedSystem {
    // Owned by this entry from removal on, though it is a raw pointer: the code that takes the
    // entry out of the list deletes it.
    CInstrumentSystemBase* system;
    std::unique_ptr<CSoftTimer> timer;
};

std::vector<SRemovedSystem>& RemovedSystems() {
    static std::vector<SRemovedSystem> removed;
    return removed;
}

// Takes the entry out of the list before deleting the system, so nothing that runs during the
// deletion finds it there. An entry already taken is ignored.
void DeleteRemovedSystem(CInstrumentSystemBase* system) {
    auto& removed = RemovedSystems();
    auto it = std::find_if(removed.begin(), removed.end(), [system](const SRemovedSystem& r) { return r.system == system; });
    if (it == removed.end()) return;
    SRemovedSystem entry = std::move(*it);
    removed.erase(it);
    delete entry.system;
    // The timer is the one whose callback runs now: it may be destroyed from inside it.
}

void RedrawStartupMenuBar() {
    if (auto* frame = dynamic_cast<ui::FrameWindow*>(ui::FromHandle(ui::Application::Instance().GetMainWindow())))
        frame->DrawMenuBar();
}

// The number replaces %d: unit 2 with "Unit %d" gives "Unit 2".
CStr StartupSectionName(const char16_t* format, int unitNumber) {
    return CStr(FormatFromText(CStr(format)) % unitNumber);
}

} // namespace

CInitStartupType::~CInitStartupType() = default;

CStr CInitStartupAnalyzer::GetSectionName(int unitNumber) const { return StartupSectionName(u"Unit %d", unitNumber); }

CStr CInitStartupPrepUnit::GetSectionName(int unitNumber) const { return StartupSectionName(u"Dravelin %d", unitNumber); }

// Any index other than 1 gives the analyzer type, so callers that must refuse unknown types have
// to check first.
CInitStartupType& GetInitStartupType(int index) {
    static CInitStartupAnalyzer analyzer;
    static CInitStartupPrepUnit prepUnit;
    return index == 1 ? static_cast<CInitStartupType&>(prepUnit) : analyzer;
}

int CInitStartupType::FindPlace(const CInstrumentSystemBase* system) const {
    for (int i = 0; i < std::min<int>(m_uiMaximum, kPlaces); ++i)
        if (m_Systems[static_cast<std::size_t>(i)] == system) return i;
    return -1;
}

// Places count from 0 but the menu position from 1: index 2 with a menu base of 500 calls
// InsertMenu(3, 2, 502). An index outside the range stores nothing.
void CInitStartupType::AddSystem(int index, CInstrumentSystemBase* system, int menuBase) {
    if (index >= 0 && index < std::min<int>(m_uiMaximum, kPlaces)) {
        m_Systems[static_cast<std::size_t>(index)] = system;
        if (system) system->InsertMenu(static_cast<unsigned>(index + 1), index, static_cast<std::uint16_t>(menuBase + index));
    }
    RedrawStartupMenuBar();
}

void CInitStartupType::RemoveSystem(CInstrumentSystemBase* system, bool) {
    const int place = system ? FindPlace(system) : -1;
    if (place >= 0) {
        // The menu is removed only when the system's configuration is recorded for this type; the
        // place is cleared in either case.
        if (&StartupTypeOf(system->GetConfig()) == this) system->RemoveMenu(place);
        m_Systems[static_cast<std::size_t>(place)] = nullptr;
    }
    if (system) {
        auto& removed = RemovedSystems();
        // A system already waiting gets no second entry, since two entries would delete it twice.
        const bool pending = std::any_of(removed.begin(), removed.end(), [system](const SRemovedSystem& r) { return r.system == system; });
        if (!pending) {
            auto timer = std::make_unique<CSoftTimer>();
            timer->SetCallback([system] { DeleteRemovedSystem(system); });
            // A timer of zero puts the deletion off until after this call, so a caller still
            // working inside the system can return first.
            timer->Start(0);
            removed.push_back({system, std::move(timer)});
        }
    }
    RedrawStartupMenuBar();
}

void DeleteRemovedSystems() {
    while (!RemovedSystems().empty()) {
        SRemovedSystem entry = std::move(RemovedSystems().back());
        RemovedSystems().pop_back();
        // The timer goes first so that its callback can't fire for a system that is already
        // deleted.
        entry.timer.reset();
        delete entry.system;
    }
}

// The maximum is set first because ReadUnitCount cuts the count to it. Steps are registered even
// when no unit is configured, but the restart and start(1) need at least one.
void CInitStartupType::Configure(const StartCallback& start, const std::function<void()>& registerSteps, std::uint16_t maximum) {
    m_uiMaximum = maximum;
    m_uiConfigured = 0;
    ReadUnitCount(nullptr);
    if (registerSteps) registerSteps();
    if (m_uiConfigured >= 1) {
        BeginAutoRestart();
        if (start) start(1);
    }
}

// Without defaults the count stays 0. A count of 70000 wraps to 4464 before it is compared with
// the maximum.
void CInitStartupType::ReadUnitCount(const std::function<void()>& callback) {
    int count = 0;
    if (const CDefaults* defaults = GetDefaults()) defaults->GetIniFile().GetInt(1, GetCountKey(), count, 0);
    // Cut as an unsigned 16-bit number: a negative count also ends at the maximum.
    m_uiConfigured = std::min(static_cast<std::uint16_t>(count), m_uiMaximum);
    if (callback) callback();
}

CInstrumentSystemBase* CInitStartupType::GetSystem(int index) const {
    return index >= 0 && index < kPlaces ? m_Systems[static_cast<std::size_t>(index)] : nullptr;
}

// Without a system or an active automatic restart, closing is allowed with no question. Otherwise
// stop tells the caller that the question was put, whatever the answer.
bool CInitStartupType::CanClose(unsigned messageId, bool& stop) {
    if (std::none_of(m_Systems.begin(), m_Systems.end(), [](CInstrumentSystemBase* s) { return s != nullptr; })) return true;
    if (!IsAutoRestartActive()) return true;
    stop = true;
    SLogAnswer answer = kAnswerNotAsked;
    return AnswerIsFirst(AskYesNoId(answer, messageId ? messageId : res::IDS_INST_CLOSE_DURING_STARTUP, nullptr, 2));
}

void CInitStartupType::ShutDown() {
    for (auto& place : m_Systems) {
        // The place is emptied before the system is deleted, so a lookup during its destruction no
        // longer finds it.
        CInstrumentSystemBase* system = std::exchange(place, nullptr);
        if (!system) continue;
        const CStr text(FormatFromResource(res::IDS_INST_SHUT_DOWN) % system->GetDisplayName());
        // The name and the log both come from the system, so the event must be written before the
        // delete.
        if (const auto& log = system->GetEventLog()) {
            CTimeStamp now;
            log->LogMessageEvent(now, text, true);
        }
        delete system;
    }
}

// There is one slot per type: a second request before the first has run replaces its callback.
void CInitStartupType::SetPending(PendingCallback callback, int menuBase) {
    m_Pending = std::move(callback);
    m_nMenuBase = menuBase;
}

void CInitStartupType::RunPending() {
    // A copy: the callback may store another one.
    if (PendingCallback callback = m_Pending) callback(m_nIndex);
}

void RequestStartup(const CInitStartupType::PendingCallback& callback, int type, int menuBase) {
    // Stored before the message is posted, so the callback is in place when the message is
    // handled.
    GetInitStartupType(type).SetPending(callback, menuBase);
    ui::PostMessage(ui::Application::Instance().GetMainWindow(), kFirstStartupMessage + static_cast<unsigned>(type), 0, 0);
}

void RunPendingStartup(int type) {
    // Other types are refused here, because GetInitStartupType would turn them into the analyzer.
    if (type == 0 || type == 1) GetInitStartupType(type).RunPending();
}

void RecordStartupType(const std::shared_ptr<CInstConfigBase>& config, int type) {
    if (config) StartupConfigTable()[config] = type;
}

// A null or unrecorded configuration counts as type 0.
CInitStartupType& StartupTypeOf(const std::shared_ptr<CInstConfigBase>& config) {
    const auto& table = StartupConfigTable();
    auto it = config ? table.find(config) : table.end();
    return GetInitStartupType(it == table.end() ? 0 : it->second);
}

bool CanCloseAllUnits(unsigned messageId) {
    bool stop = false;
    bool result = true;
    for (int type : {0, 1}) {
        result = GetInitStartupType(type).CanClose(messageId, stop);
        // Ends after the first type that asked, so the user gets at most one question for both
        // types.
        if (!result || stop) break;
    }
    return result;
}

void ShutDownAllUnits() {
    GetInitStartupType(0).ShutDown();
    GetInitStartupType(1).ShutDown();
    // Systems still waiting for their timers are deleted now, without relying on the message loop
    // to run again.
    DeleteRemovedSystems();
    ReleaseAutoRestart();
    if (InstrumentHooks().clearStepRegistries) InstrumentHooks().clearStepRegistries();
    StartupConfigTable().clear();
}
