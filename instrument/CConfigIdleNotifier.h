#pragma once
// Lets an instrument system hear that its unit became busy or idle: either way the start-time
// schedules are checked again.

#include "instrument/CInstConfigData.h"

class CInstrumentSystemBase;

class CConfigIdleNotifier : public CInstConfigData {
public:
    CConfigIdleNotifier(CInstrumentSystemBase* system, std::shared_ptr<CInstConfigBase> config);
    void OnBusyChanged(bool busy) override;

private:
    CInstrumentSystemBase* m_pSystem;
};
