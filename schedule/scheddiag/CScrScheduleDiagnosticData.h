#pragma once
// A unit's scheduled-diagnostic plan: four schedules (monthly, weekly, daily, once), each a list
// of diagnostic scripts with a daily window, whether marked scripts are asked about and how long
// such a question waits. Kept as section 1615 of the unit's "scheddiagtests<name>.dat"; the
// start-time schedule checker reads it through the instrument framework's schedule seam.

#include "datafiles/CCoordSubset.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"
#include "instrument/InstrumentHooks.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CInstConfigBase;

struct SScrSchedule {
    // Only the local times of day count.
    std::int64_t windowStart = 0;
    std::int64_t windowEnd = 0;
    std::vector<CFileSpec> scripts;
    std::uint16_t ask = 0;
    std::uint16_t askMinutes = 15;
};

class CScrScheduleDiagnosticData : public CCoordSubset {
public:
    static constexpr std::uint16_t kSectionId = 1615;
    static constexpr int kSchedules = 4;
    enum EScheduleFreq : int { kMonthly = 0, kWeekly = 1, kDaily = 2, kOnce = 3 };

    // Opens `file` (access mode 3) and reads the plan; a file that does not open is warned about
    // (1419) and the plan keeps its defaults.
    CScrScheduleDiagnosticData(const CFileSpec& file, std::shared_ptr<CInstConfigBase> config);
    ~CScrScheduleDiagnosticData() override;

    std::uint16_t GetSubsetId() const override { return kSectionId; }
    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The plan's dialog; true when it was confirmed (the caller saves, or reads the file back).
    bool Edit();

    SScrSchedule& GetSchedule(int i) { return m_Schedules[Slot(i)]; }
    const SScrSchedule& GetSchedule(int i) const { return m_Schedules[Slot(i)]; }
    int GetScriptCount(int i) const { return static_cast<int>(GetSchedule(i).scripts.size()); }
    bool IsStarted(int i) const { return m_Started[Slot(i)] != 0; }
    void SetStarted(int i, bool started) { m_Started[Slot(i)] = started ? 1 : 0; }
    bool GetAsk(int i) const { return GetSchedule(i).ask != 0; }
    std::uint16_t GetWeekday() const { return m_Weekday; }
    void SetWeekday(std::uint16_t day) { m_Weekday = day; }
    std::uint16_t GetMonthDay() const { return m_MonthDay; }
    void SetMonthDay(std::uint16_t day) { m_MonthDay = day; }
    int GetSelection() const { return m_Selection; }
    void SetSelection(int selection) { m_Selection = selection; }
    bool AllListsEmpty() const;
    const std::shared_ptr<CInstConfigBase>& GetConfig() const { return m_pConfig; }

    // Clears the started flag of every schedule whose window does not hold `now`'s time of day,
    // so that it can start again in its next window.
    void ClearStartedFlags(std::int64_t now);
    void CreateResultFolders();
    // The folder of the selection's schedule (empty outside 0 to 3), or of schedule `i`.
    CStr GetResultFolder() const { return GetResultFolder(m_Selection); }
    static CStr GetResultFolder(int i);
    // Schedule i back to its defaults and not started.
    void ResetSchedule(int i);

    // 1971-01-01 00:00:00 local time.
    static std::int64_t DefaultWindowTime();
    // Whether the local time of day of `now` lies in schedule i's window (wrapping past midnight
    // when its end comes before its start).
    bool InWindow(int i, std::int64_t now) const;

private:
    static std::size_t Slot(int i) { return static_cast<std::size_t>(i < 0 ? 0 : (i >= kSchedules ? kSchedules - 1 : i)); }

    std::shared_ptr<CInstConfigBase> m_pConfig;
    std::array<SScrSchedule, kSchedules> m_Schedules;
    int m_Selection = 0;
    std::uint16_t m_Weekday = 0;
    std::uint16_t m_MonthDay = 0;
    std::array<std::uint16_t, kSchedules> m_Started{};
};

// The plan as the instrument framework's schedule seam: the checker's questions answered from
// the plan, and a started schedule's scripts copied into numbered results in its own folder.
class CScrScheduleDiagnosticSeam : public IScheduleDiagnosticData {
public:
    CScrScheduleDiagnosticSeam(const CFileSpec& file, const std::shared_ptr<CInstConfigBase>& config);

    bool IsOpen() const override { return m_Data.IsOpen(); }
    bool Reload() override;
    bool Save() override;
    void CreateResultFolders() override { m_Data.CreateResultFolders(); }
    bool RunEditDialog() override { return m_Data.Edit(); }
    std::int64_t GetStartTime(int entry) const override { return m_Data.GetSchedule(entry).windowStart; }
    std::int64_t GetEndTime(int entry) const override { return m_Data.GetSchedule(entry).windowEnd; }
    std::vector<CFileSpec> GetTests(int entry) const override { return m_Data.GetSchedule(entry).scripts; }
    std::uint16_t GetOption(int entry) const override { return m_Data.GetSchedule(entry).ask; }
    std::uint16_t GetMinutes(int entry) const override { return m_Data.GetSchedule(entry).askMinutes; }
    bool IsPending(int entry) const override { return m_Data.IsStarted(entry); }
    void SetPending(int entry, bool pending) override { m_Data.SetStarted(entry, pending); }
    void ClearPending(std::int64_t now) override { m_Data.ClearStartedFlags(now); }
    int GetWeekday() const override { return m_Data.GetWeekday(); }
    int GetDayOfMonthIndex() const override { return m_Data.GetMonthDay(); }
    void ClearEntry(int entry) override { m_Data.ResetSchedule(entry); }
    std::vector<CFileSpec> PrepareSamples(int entry, const CInstConfigBase& config) override;

    CScrScheduleDiagnosticData& GetData() { return m_Data; }

private:
    CScrScheduleDiagnosticData m_Data;
};

// Fills the instrument framework's plan seam with the plan above.
void InstallScheduleDiagnosticPlan();
