#pragma once
// What the instrument framework asks of subsystems built above it (the step scripts, the report
// files, the problem-diagnostic package, the schedule checker). Each fills its hooks when it is
// linked in; an empty hook makes nothing and does nothing, so a unit runs without them: no
// service-test controller, no schedule or problem-diagnostic data, commands without effect.

#include "foundation/CFileSpec.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CInstConfigBase;
class CInstLog;
class CInstrumentControllerBase;
class CInstrumentSystemBase;
class CSchedDiagWizard;
class CServiceTestController;
class CScrCommTransport;

namespace ui {
class Window;
struct Rect;
}

// A file-backed data object as the system base uses it: reloaded from its file, saved in place.
class IInstrumentFileData {
public:
    virtual ~IInstrumentFileData() = default;
    virtual bool IsOpen() const = 0;
    virtual bool Reload() = 0;
    virtual bool Save() = 0;
};

// The unit's scheduled-diagnostic plan: four entries (monthly, weekly, daily, once), each a daily
// window (only the local times of day of its start and end count), its test scripts, an option
// flag with its minutes, and a pending flag set while the entry has been offered in its window.
class IScheduleDiagnosticData : public IInstrumentFileData {
public:
    static constexpr int kEntries = 4;
    enum EScheduleFreq : int { kMonthly = 0, kWeekly = 1, kDaily = 2, kOnce = 3 };

    virtual void CreateResultFolders() = 0;
    // Its editing dialog; true for OK.
    virtual bool RunEditDialog() = 0;

    // The plan as the start-time checker reads it; a plan that offers nothing by default.
    virtual std::int64_t GetStartTime(int entry) const { (void)entry; return 0; }
    virtual std::int64_t GetEndTime(int entry) const { (void)entry; return 0; }
    virtual std::vector<CFileSpec> GetTests(int entry) const { (void)entry; return {}; }
    virtual std::uint16_t GetOption(int entry) const { (void)entry; return 0; }
    virtual std::uint16_t GetMinutes(int entry) const { (void)entry; return 15; }
    virtual bool IsPending(int entry) const { (void)entry; return false; }
    virtual void SetPending(int entry, bool pending) { (void)entry, (void)pending; }
    // Clears the pending flag of every entry whose window does not hold `now`'s time of day.
    virtual void ClearPending(std::int64_t now);
    // 0 = Sunday.
    virtual int GetWeekday() const { return 0; }
    // 0 to 30 for the days 1 to 31.
    virtual int GetDayOfMonthIndex() const { return 0; }
    // Times to local midnight, tests removed, option 0, minutes 15, not pending.
    virtual void ClearEntry(int entry) { (void)entry; }
    // Opens each test of the entry as a schedule sample of the unit's script kind and saves it
    // as its result file (running number, serial, the current frequency's result folder);
    // answers the result files in order.
    virtual std::vector<CFileSpec> PrepareSamples(int entry, const CInstConfigBase& config) {
        (void)entry, (void)config;
        return {};
    }
};

// The unit's problem-diagnostic data.
class IProblemDiagnosticData : public IInstrumentFileData {};

// The unit's manual-control view maker, handed to its service-test controllers.
using ManualControlViewFactory = std::function<ui::Window*(CInstrumentSystemBase* system, ui::Window* parent, const ui::Rect& rect)>;

// What a service-test controller's maker hands back: the controller for the unit's list, the
// controller itself and, for kind 3, its scheduled-diagnostic wizard (else null).
struct SServiceTestControllerMade {
    std::shared_ptr<CInstrumentControllerBase> controller;
    CServiceTestController* testController = nullptr;
    CSchedDiagWizard* schedWizard = nullptr;
};

struct SInstrumentHooks {
    std::function<std::unique_ptr<IScheduleDiagnosticData>(const CFileSpec& file, const std::shared_ptr<CInstConfigBase>& config)>
        makeScheduleDiagnosticData;
    std::function<std::unique_ptr<IProblemDiagnosticData>(const CFileSpec& file, const std::shared_ptr<CInstConfigBase>& config)>
        makeProblemDiagnosticData;
    // True: the data is to be saved.
    std::function<bool(IProblemDiagnosticData& data, CInstrumentSystemBase& system, const std::shared_ptr<CInstLog>& log)>
        runProblemDiagnosticDialog;
    std::function<SServiceTestControllerMade(CInstrumentSystemBase& system, const std::shared_ptr<CInstLog>& log,
                                             const ManualControlViewFactory& views, int kind, CScrCommTransport* transport)>
        makeServiceTestController;
    // The start-time schedule checker of a unit; the framework's own when empty.
    std::function<void(CInstrumentSystemBase& system)> checkSchedules;
    // Hands the prepared result files to the unit's scheduled-diagnostic wizard, with the
    // entry's minutes when its option is set (else -1).
    std::function<void(CSchedDiagWizard& wizard, const std::vector<CFileSpec>& samples, int optionMinutes)> startScheduleWizard;
    // The script kind's file commands: open step scripts (unit command B + 6); the report of
    // schedule samples, the export and the list report (B + 8, 9, 10, given as the offset);
    // the report files, as PDF files when `pdf` (B + 19).
    std::function<void(int scriptKind)> openScriptFiles;
    std::function<void(int scriptKind, int offset)> reportFileCommand;
    std::function<void(int scriptKind, bool pdf)> openReportFiles;
    // The product's step registration, run before the first unit starts (start-up type 1's
    // register callback), and the freeing of both step registries' prototypes at shut-down.
    std::function<void()> registerSteps;
    std::function<void()> clearStepRegistries;
};

SInstrumentHooks& InstrumentHooks();

// Fresh, empty hooks for the scope of a test; the previous ones come back afterwards.
class ScopedInstrumentHooks {
public:
    ScopedInstrumentHooks();
    ~ScopedInstrumentHooks();
    ScopedInstrumentHooks(const ScopedInstrumentHooks&) = delete;
    ScopedInstrumentHooks& operator=(const ScopedInstrumentHooks&) = delete;

private:
    SInstrumentHooks saved_;
};
