/*
 * Fills entries of the shared hook table with lambdas that forward to the instrument configuration
 * or log they are handed, holding no state of their own.
 */
#include "instrument/AnalysisHooksInstall.h"

#include "editor/wizard/AnalysisHooks.h"
#include "instrument/CInstConfigBase.h"
#include "logging/instlog/CInstLog.h"

void InstallInstrumentAnalysisHooks() {
    SAnalysisHooks& hooks = AnalysisHooks();
    // A null configuration yields an empty name and number 0; a null log drops the event.
    hooks.unitDisplayText = [](const CInstConfigBase* config) { return config ? config->GetDisplayName() : CStr(); };
    hooks.unitNumber = [](const CInstConfigBase* config) -> std::uint16_t {
        return config ? config->GetUnitNumberValue() : 0;
    };
    // The category is the event type of the log's built-in descriptors (0: analysis).
    hooks.logAnalysisEvent = [](CInstLog* log, const CTimeStamp& time, const CStr& text, int category) {
        if (log) log->LogEvent(category, time, text, true);
    };
}
