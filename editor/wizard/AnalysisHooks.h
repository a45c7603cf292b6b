#pragma once
// What the analysis header asks of subsystems built on top of the editor framework: the unit's
// configuration, its instrument event log, the schedule report window and a sample's preview
// report. Each subsystem fills its hook when it is linked in; an empty hook does nothing and
// gives the neutral answer.

#include "foundation/CStr.h"

#include <cstdint>
#include <functional>

class CFileSpec;
class CInstConfigBase;
class CInstLog;
class CSampleBase;
class CScheduleReportTarget;
class CTimeStamp;

struct SAnalysisHooks {
    // The unit's display text (its configuration's operation 3) and number.
    std::function<CStr(const CInstConfigBase* config)> unitDisplayText;
    std::function<std::uint16_t(const CInstConfigBase* config)> unitNumber;
    // An analysis event (category 0) in the unit's instrument event log.
    std::function<void(CInstLog* log, const CTimeStamp& time, const CStr& text, int category)> logAnalysisEvent;
    // The schedule report window: told the unit, and opened.
    std::function<void(CScheduleReportTarget* target, std::uint16_t unit)> setReportTargetUnit;
    std::function<void(CScheduleReportTarget* target)> openReportTarget;
    // Runs the sample's report to the program's one preview destination, set to the file.
    std::function<void(CSampleBase& sample, const CFileSpec& file)> previewSampleReport;
};

SAnalysisHooks& AnalysisHooks();

// Fresh, empty hooks for the scope of a test; the previous ones come back afterwards.
class ScopedAnalysisHooks {
public:
    ScopedAnalysisHooks();
    ~ScopedAnalysisHooks();
    ScopedAnalysisHooks(const ScopedAnalysisHooks&) = delete;
    ScopedAnalysisHooks& operator=(const ScopedAnalysisHooks&) = delete;

private:
    SAnalysisHooks saved_;
};
