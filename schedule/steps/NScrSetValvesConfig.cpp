/*
 * Supplies default type and extra-item names from string resources, which a unit's configuration
 * may override.
 */
#include "schedule/steps/NScrSetValvesConfig.h"

#include "resources/ids/Schedule.h"

namespace NScrSetValves {

CConfig::~CConfig() = default;
CStr CConfig::GetTypeName() const { return CStr(res::IDS_VALVES_TYPE); }
CStr CConfig::GetExtraName() const { return CStr(res::IDS_VALVES_EXTRA); }

} // namespace NScrSetValves
