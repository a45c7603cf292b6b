/*
 * Compiles to a single record-stop entry in the script buffer, using neither the message base nor
 * the data sets; its type name is loaded once and kept for later calls.
 */
#include "schedule/CScrAnlRecordStop.h"

#include "instrument/script/CScrScriptDVL.h"
#include "resources/ids/Schedule.h"

std::unique_ptr<CScrAnlStep> CScrAnlRecordStop::Clone() const { return std::make_unique<CScrAnlRecordStop>(*this); }

CStr CScrAnlRecordStop::GetTypeName() const {
    static const CStr name(res::IDS_STEP_RECORD_STOP);
    return name;
}

void CScrAnlRecordStop::EmitRecords(CScrScriptDVL& buffer, std::uint16_t, SScrDataSetList&) { buffer.WriteRecordStop(); }

std::unique_ptr<CScrAnlStep> MakeRecordStop(std::uint16_t typeCode) { return std::make_unique<CScrAnlRecordStop>(typeCode); }
