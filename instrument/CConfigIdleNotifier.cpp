/*
 * Passes a busy change on to the system's CheckSchedules without looking at the new state; a null
 * system is skipped.
 */
#include "instrument/CConfigIdleNotifier.h"

#include "instrument/CInstrumentSystemBase.h"

#include <utility>

CConfigIdleNotifier::CConfigIdleNotifier(CInstrumentSystemBase* system, std::shared_ptr<CInstConfigBase> config)
    : CInstConfigData(std::move(config)), m_pSystem(system) {}

void CConfigIdleNotifier::OnBusyChanged(bool) {
    if (m_pSystem) m_pSystem->CheckSchedules();
}
