/*
 * Reads and writes one heating step, and fills in the ramp rates that older versions did not
 * store. Versions up to 4 lack at least one of the four rates, and ReadBody derives the later ones
 * from m_zqRampRate, so that rate has to be set before them. WriteBody writes only the current
 * layout.
 */
#include "degas/CDegasTableEntry.h"

#include "degas/DegasRecord.h"
#include "foundation/BinaryStream.h"

#include <algorithm>
#include <cmath>

namespace {

// A value that shows equal to a limit becomes that limit exactly; one shown outside stays.
void SnapEntry(TFormattedNumeric<double>& value) {
    const auto& desc = value.GetDesc();
    if (desc.IsWithinLimits(value.Get())) value.Set(std::clamp(value.Get(), desc.lowerLimit, desc.upperLimit));
}

} // namespace

void CDegasTableEntry::Reset() { *this = CDegasTableEntry(); }

bool CDegasTableEntry::ReadFromStream(std::istream& in) { return ReadNestedRecord(*this, in) && in.good(); }

bool CDegasTableEntry::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (v == 1) {
        // Whole numbers, taken as they are; the other rates keep their values.
        std::uint16_t soak = 0, rate = 0, time = 0;
        // The results of the single reads are not tested: a failed read leaves the stream in a
        // failed state, which the check of in.good() at the end reports.
        ReadLE(in, soak);
        ReadLE(in, rate);
        ReadLE(in, time);
        m_soakTemp = DSoakTemp(soak);
        m_zqRampRate = DZQRampRate(rate);
        m_soakTime = UISoakTime(time);
        return in.good();
    }
    double soak = 0;
    ReadLE(in, soak);
    m_soakTemp = DSoakTemp(soak);
    // Old units stored temperatures the editors never allowed: clamp into the range.
    const auto& soakDesc = DSoakTemp::Descriptor();
    // The reverse of SnapEntry: here a value that shows outside the limits is moved to the nearer
    // one.
    if (!soakDesc.IsWithinLimits(soak)) m_soakTemp.Set(std::clamp(soak, soakDesc.lowerLimit, soakDesc.upperLimit));

    if (v == 2) {
        std::uint16_t stored = 0;
        ReadLE(in, stored);
        const UIRampRate old(stored);
        // Version 2 stored a whole number in internal units. It is converted to the display unit
        // and its fraction dropped; m_dvRampRate keeps the value it had.
        m_zqRampRate = DZQRampRate(std::trunc(old.GetDesc().format.units.ToDisplay(stored)));
    } else {
        double zq = 0, dv = 0;
        ReadLE(in, zq);
        ReadLE(in, dv);
        m_zqRampRate = DZQRampRate(zq);
        m_dvRampRate = DDVRampRate(dv);
    }
    if (v >= 4) {
        double hm = 0;
        ReadLE(in, hm);
        m_hmRampRate = DHeatingMantleRampRate(hm);
    } else {
        // The copied rate may lie a hair beside a limit of its new quantity, so it is snapped; one
        // clearly outside stays.
        m_hmRampRate = DHeatingMantleRampRate(m_zqRampRate.Get());
        SnapEntry(m_hmRampRate);
    }
    if (v >= 5) {
        double prep = 0;
        ReadLE(in, prep);
        m_prepRampRate = DPrepRampRate(prep);
    } else {
        m_prepRampRate = DPrepRampRate(m_zqRampRate.Get());
    }
    std::uint16_t time = 0;
    ReadLE(in, time);
    m_soakTime = UISoakTime(time);
    return in.good();
}

// Same order as ReadBody's version 5 path: five doubles and a 16-bit time, 42 bytes. A new field
// needs a higher GetVersion() and its own branch there.
bool CDegasTableEntry::WriteBody(std::ostream& out) const {
    WriteLE(out, m_soakTemp.Get());
    WriteLE(out, m_zqRampRate.Get());
    WriteLE(out, m_dvRampRate.Get());
    WriteLE(out, m_hmRampRate.Get());
    WriteLE(out, m_prepRampRate.Get());
    WriteLE(out, m_soakTime.Get());
    return out.good();
}
