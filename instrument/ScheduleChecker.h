#pragma once
// The start-time schedule checker of a unit: finds the scheduled-diagnostic entry that is due,
// offers its run in a question window that starts it by itself after a minute, and otherwise
// re-arms the system's schedule timer to look again later.

#include "editor/fields/CVHFormDialog.h"
#include "foundation/CSoftTimer.h"
#include "foundation/CStr.h"

#include <cstdint>

class CInstrumentControllerBase;
class CInstrumentSystemBase;
class CSchedDiagWizard;
class IScheduleDiagnosticData;

// Seconds since local midnight of a time value (seconds since 1970); -3661 when it cannot be
// converted (each part -1).
std::int64_t TimeOfDayMs(std::int64_t time);
// Whether `now` falls in the daily window from `start` to `end` (times of day of the three wall
// times, ends included); a window whose end lies before its start runs over midnight. The one rule
// of the checker and of the plan.
bool TimeOfDayInWindow(std::int64_t now, std::int64_t start, std::int64_t end);

// The checker's waits (milliseconds): an hour after a window or on a day that does not match,
// and waits of two hours or more cut to one.
constexpr std::uint32_t kScheduleHour = 3'600'000;
constexpr std::uint32_t kScheduleCut = 7'200'000;

void CheckUnitSchedules(CInstrumentSystemBase& system);
bool IsScheduleDue(const CInstrumentSystemBase& system, int entry, std::int64_t now);
void OfferScheduledRun(CInstrumentSystemBase& system, int entry);
// Closes the question windows of a system that goes (they keep pointers into it).
void CloseScheduleQuestions(CInstrumentSystemBase* system);

class CSchedStartOrNotDlg : public CVHFormDialog {
public:
    static constexpr int kTemplate = 1250;
    static constexpr int kTextControl = 1007;

    CSchedStartOrNotDlg(CSchedDiagWizard* wizard, CInstrumentControllerBase* controller, IScheduleDiagnosticData* data,
                        CInstrumentSystemBase* system, int entry);
    ~CSchedStartOrNotDlg() override;

    bool CanOk() override;
    bool CanCancel() override;
    // Prepares the entry's samples, hands them to the wizard and shows its frame.
    void StartNow();
    // The system is going: close without touching it.
    void Forget();

    const CStr& GetText() const { return m_Text; }
    int GetEntry() const { return m_nEntry; }
    CInstrumentSystemBase* GetSystem() const { return m_pSystem; }
    const CSoftTimer& GetTimer() const { return m_Timer; }
    // The open question windows, oldest first.
    static const std::vector<CSchedStartOrNotDlg*>& OpenQuestions();

protected:
    bool OnInitDialog() override;

private:
    CStr m_Text;
    CSchedDiagWizard* m_pWizard;
    CInstrumentControllerBase* m_pController;
    IScheduleDiagnosticData* m_pData;
    CInstrumentSystemBase* m_pSystem;
    int m_nEntry;
    CSoftTimer m_Timer;
    int m_nMinutes = 1;
    bool m_bStarted = false;
};
