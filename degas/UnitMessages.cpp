/*
 * Registers the port status and port log message codes with their resource texts, and the
 * bracketed tags with the converters for their quantity types.
 */
#include "degas/UnitMessages.h"

#include "foundation/CFmtNum.h"
#include "foundation/QuantityTypes.h"
#include "resources/ids/Degas.h"

void RegisterUnitMessages() {
    AddMessageCodeRange(kFirstPortStatusMessage, kFirstPortStatusMessage + 21, res::IDS_DEGAS_PORT_STATUS_FIRST);
    AddMessageCodeRange(kFirstPortLogMessage, kFirstPortLogMessage + 27, res::IDS_DEGAS_PORT_LOG_FIRST);
    // The digit in a pressure tag picks the matching type, DPressure0, DPressure2 or DPressure4,
    // while the unit tag [PR-U] is registered once, on DPressure0.
    RegisterExpandType(CStr(u"[PR0]"), CFmtNum::TBasicConverter<DPressure0>());
    RegisterExpandType(CStr(u"[PR2]"), CFmtNum::TBasicConverter<DPressure2>());
    RegisterExpandType(CStr(u"[PR4]"), CFmtNum::TBasicConverter<DPressure4>());
    RegisterExpandType(CStr(u"[TEMPC0]"), CFmtNum::TBasicConverter<DCelsius0>());
    RegisterExpandType(CStr(u"[PR-U]"), CFmtNum::TBasicUnitsConverter<DPressure0>());
    RegisterExpandType(CStr(u"[TEMPC-U]"), CFmtNum::TBasicUnitsConverter<DCelsius0>());
}
