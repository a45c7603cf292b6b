#include "conditions/CGasAdsPressureOpt.h"

#include "foundation/BinaryStream.h"

#include <istream>
#include <ostream>

namespace {

bool ReadPressureOptValue(std::istream& in, TFormattedNumeric<double>& value) {
    double stored = 0;
    if (!ReadLE(in, stored)) return false;
    value.Set(stored);
    return true;
}

} // namespace

void CGasAdsPressureOpt::Reset() {
    m_firstDoseOn = 0;
    m_firstDoseAmount = kDefaultDoseAmount;
    m_maxVolumeIncOn = 0;
    m_maxVolumeInc = 25.0;
    m_absTolerance = 5.0;
    m_relTolerancePercent = 5.0;
    m_secondDoseOn = 0;
    m_secondDoseAmount = kDefaultDoseAmount;
    m_rangeMin = 0.0;
    m_rangeMax = 999.0;
    m_maxDecants = DMaxDecants();
    m_highPressureDelay = DHighPressureEquilDelay();
}

bool CGasAdsPressureOpt::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (!ReadLE(in, m_secondDoseOn) || !ReadLE(in, m_secondDoseAmount) || !ReadLE(in, m_rangeMin) ||
        !ReadLE(in, m_rangeMax))
        return false;
    if (v >= 2) {
        if (!ReadLE(in, m_firstDoseOn) || !ReadLE(in, m_firstDoseAmount)) return false;
        if (m_firstDoseAmount == 0.0) m_firstDoseAmount = kDefaultDoseAmount;
    } else {
        m_firstDoseOn = 0;
        m_firstDoseAmount = kDefaultDoseAmount;
    }
    if (v >= 3 && !(ReadLE(in, m_maxVolumeIncOn) && ReadLE(in, m_maxVolumeInc) && ReadLE(in, m_absTolerance) &&
                    ReadLE(in, m_relTolerancePercent)))
        return false;
    m_maxDecants = DMaxDecants();
    if (v >= 5 && !ReadPressureOptValue(in, m_maxDecants)) return false;
    m_highPressureDelay = DHighPressureEquilDelay();
    if (v >= 4 && !ReadPressureOptValue(in, m_highPressureDelay)) return false;
    return in.good();
}

bool CGasAdsPressureOpt::WriteBody(std::ostream& out) const {
    WriteLE(out, m_secondDoseOn);
    WriteLE(out, m_secondDoseAmount);
    WriteLE(out, m_rangeMin);
    WriteLE(out, m_rangeMax);
    WriteLE(out, m_firstDoseOn);
    WriteLE(out, m_firstDoseAmount);
    WriteLE(out, m_maxVolumeIncOn);
    WriteLE(out, m_maxVolumeInc);
    WriteLE(out, m_absTolerance);
    WriteLE(out, m_relTolerancePercent);
    WriteLE(out, m_maxDecants.Get());
    WriteLE(out, m_highPressureDelay.Get());
    return out.good();
}
