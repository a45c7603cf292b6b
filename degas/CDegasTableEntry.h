#pragma once
// One heating step of a degas table: a soak temperature, a ramp rate towards it and a soak
// time. A row keeps one ramp rate per ramp-rate kind; the owning conditions' kind says which
// one the step uses.

#include "degas/DegasQuantityTypes.h"
#include "foundation/CDataContainer.h"

class CDegasTableEntry : public CDataContainer {
public:
    CDegasTableEntry() = default;

    void Reset() override;
    std::uint8_t GetVersion() const override { return 5; }
    // Refuses an unknown version without failing the stream around it.
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // Parsed in display units and clamped to the limits; an unreadable text changes nothing.
    void SetPrepRampRateText(const CStr& text) { m_prepRampRate.FromText(text); }

    TFormattedNumeric<double> m_soakTemp = DSoakTemp();
    TFormattedNumeric<double> m_zqRampRate = DZQRampRate();
    TFormattedNumeric<double> m_dvRampRate = DDVRampRate();
    TFormattedNumeric<double> m_hmRampRate = DHeatingMantleRampRate();
    TFormattedNumeric<double> m_prepRampRate = DPrepRampRate();
    TFormattedNumeric<std::uint16_t> m_soakTime = UISoakTime();
};
