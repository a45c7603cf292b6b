/*
 * Closes a repeat block in the script buffer with a single repeat-end entry, and needs neither
 * message base nor data sets, as the step holds nothing but its type code.
 */
#include "schedule/CScrAnlRepeatStop.h"

#include "instrument/script/CScrScriptDVL.h"
#include "resources/ids/Schedule.h"

std::unique_ptr<CScrAnlStep> CScrAnlRepeatStop::Clone() const { return std::make_unique<CScrAnlRepeatStop>(*this); }

CStr CScrAnlRepeatStop::GetTypeName() const {
    static const CStr name(res::IDS_STEP_REPEAT_STOP);
    return name;
}

void CScrAnlRepeatStop::EmitRecords(CScrScriptDVL& buffer, std::uint16_t, SScrDataSetList&) { buffer.WriteRepeatEnd(); }

std::unique_ptr<CScrAnlStep> MakeRepeatStop(std::uint16_t typeCode) { return std::make_unique<CScrAnlRepeatStop>(typeCode); }
