#pragma once
// The communication side an instrument system is attached to (a unit's start-up object derives
// from it). It does not own its systems: the last system that detaches deletes it.

#include <array>

class CInstrumentSystemBase;

class CInstrumentComBase {
public:
    static constexpr int kPlaces = 8;

    CInstrumentComBase() = default;
    virtual ~CInstrumentComBase() = default;
    CInstrumentComBase(const CInstrumentComBase&) = delete;
    CInstrumentComBase& operator=(const CInstrumentComBase&) = delete;

    // Into the first free place; with all eight taken the system stays unattached.
    void AttachSystem(CInstrumentSystemBase* system);
    // Empties every place that holds the system; true when all places are empty afterwards.
    bool DetachSystem(CInstrumentSystemBase* system);
    // Withdraws every attached system (not closing when last, logging).
    void WithdrawSystems();

    CInstrumentSystemBase* GetSystem(int place) const;

private:
    std::array<CInstrumentSystemBase*, kPlaces> m_Systems{};
};
