/*
 * Keeps the systems attached to one communication side in a fixed set of places, filled from the
 * front and emptied by pointer.
 */
#include "instrument/CInstrumentComBase.h"

#include "instrument/CInstrumentSystemBase.h"

void CInstrumentComBase::AttachSystem(CInstrumentSystemBase* system) {
    for (auto& place : m_Systems) {
        if (place) continue;
        place = system;
        return;
    }
}

bool CInstrumentComBase::DetachSystem(CInstrumentSystemBase* system) {
    bool empty = true;
    // Runs on after a match, because the answer covers all places.
    for (auto& place : m_Systems) {
        if (place == system) place = nullptr;
        empty = empty && !place;
    }
    return empty;
}

void CInstrumentComBase::WithdrawSystems() {
    // A withdrawal deletes the system and may delete this object with it: walk a copy.
    const auto systems = m_Systems;
    for (CInstrumentSystemBase* system : systems)
        if (system) system->Withdraw(false, true);
}

CInstrumentSystemBase* CInstrumentComBase::GetSystem(int place) const {
    // A place number out of range gives null, just like an empty place.
    return place >= 0 && place < kPlaces ? m_Systems[static_cast<std::size_t>(place)] : nullptr;
}
