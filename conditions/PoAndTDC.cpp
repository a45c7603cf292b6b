/*
 * Stores, loads and resolves the Po and temperature settings of an analysis. Reading accepts
 * several stored versions and brings them to the current fields, while writing produces the newest
 * layout only. The two options decide which of three stored Po values is active, and the getter
 * and setter for it share that decision.
 */
#include "conditions/PoAndTDC.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/BinaryStream.h"
#include "resources/ids/Conditions.h"

#include <istream>
#include <ostream>

namespace {

// On a failed read the value keeps what it held before.
bool ReadValue(std::istream& in, TFormattedNumeric<double>& value) {
    double stored = 0;
    if (!ReadLE(in, stored)) return false;
    value.Set(stored);
    return true;
}

} // namespace

PoAndTDC::PoAndTDC(CCoordSubset* owner, CPsatAdsorptiveData* adsorptive)
    : CLinkSubsetOptions(owner), m_adsorptive(adsorptive) {
    // The qualified name makes plain that this class's own Reset runs, as virtual calls in a
    // constructor do not reach a derived class.
    PoAndTDC::Reset();
}

// Restores the stored settings but leaves the adsorptive pointer alone.
void PoAndTDC::Reset() {
    m_poOption = PoEntered;
    m_tempOption = TempEntered;
    m_interval = DPoMeasurementInterval();
    m_enteredPo = DPoPress();
    m_bathTemperature = DBathTemp();
    m_secondPo = DPoPress();
    m_thirdPo = DPoPress();
    m_ambient = DAmbientTemperature();
    m_shortName = u"N2";
    m_longName = u"Nitrogen";
    m_psatTable.Reset();
    m_manifoldPressure = kDefaultManifold;
}

bool PoAndTDC::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    std::uint16_t po = 0;
    std::uint16_t temp = 0;
    if (!ReadLE(in, po) || !ReadLE(in, temp)) return false;
    m_poOption = static_cast<PoEnum>(po);
    m_tempOption = static_cast<TempEnum>(temp);
    if (v >= 7) {
        if (!ReadValue(in, m_interval) || !ReadValue(in, m_enteredPo) || !ReadValue(in, m_bathTemperature) ||
            !ReadValue(in, m_secondPo) || !ReadValue(in, m_ambient))
            return false;
    } else {
        // Before version 7 the interval is a 16-bit count of minutes and no second Po is stored,
        // so that one gets its default.
        std::uint16_t minutes = 0;
        if (!ReadLE(in, minutes) || !ReadValue(in, m_enteredPo) || !ReadValue(in, m_bathTemperature)) return false;
        m_interval.Set(minutes);
        m_secondPo = DPoPress();
    }
    if (v <= 4)
        m_shortName.ReadNarrowText(in, 4);
    else if (v == 5)
        m_shortName.ReadNarrowText(in, 6);
    else
        m_shortName.Read(in);
    if (v == 1)
        m_longName = u"Old Sample File";
    else if (v <= 5)
        m_longName.ReadNarrowText(in, 41);
    else
        m_longName.Read(in);
    // The name reads above are not checked one by one; the stream state is tested here before the
    // table is read.
    if (!in.good() || !m_psatTable.ReadFromStream(in)) return false;
    if (v >= 3) {
        if (!ReadLE(in, m_manifoldPressure)) return false;
    } else {
        m_manifoldPressure = kDefaultManifold;
    }
    // Versions 4 to 6 keep the ambient temperature here, after the manifold pressure; from version
    // 7 it was already read with the other values, and reading it again would shift what follows.
    if (v <= 6) {
        if (v >= 4) {
            if (!ReadValue(in, m_ambient)) return false;
        } else {
            m_ambient = DAmbientTemperature();
        }
    }
    // Before version 8 a tube Po with an entered bath meant Po from the bath temperature.
    if (v <= 7 && m_poOption == PoFromPsatTube && m_tempOption == TempEntered) m_poOption = PoFromBathTemperature;
    // The negated comparison also catches NaN: 0.5 and NaN become 900, while 1.0 stays.
    if (!(m_manifoldPressure >= 1.0)) m_manifoldPressure = kDefaultManifold;
    if (m_bathTemperature.Get() < 1.0) m_bathTemperature.Set(1.0);
    if (v >= 9) {
        if (!ReadValue(in, m_thirdPo)) return false;
    } else {
        m_thirdPo = DPoPress();
    }
    return in.good();
}

// The order must match the newest path through ReadBody, with the third Po last. A changed layout
// needs a new kVersion and a matching branch there.
bool PoAndTDC::WriteBody(std::ostream& out) const {
    WriteLE(out, static_cast<std::uint16_t>(m_poOption));
    WriteLE(out, static_cast<std::uint16_t>(m_tempOption));
    WriteLE(out, m_interval.Get());
    WriteLE(out, m_enteredPo.Get());
    WriteLE(out, m_bathTemperature.Get());
    WriteLE(out, m_secondPo.Get());
    WriteLE(out, m_ambient.Get());
    m_shortName.Write(out);
    m_longName.Write(out);
    if (!out || !m_psatTable.WriteToStream(out)) return false;
    WriteLE(out, m_manifoldPressure);
    WriteLE(out, m_thirdPo.Get());
    return out.good();
}

double PoAndTDC::GetAmbientTemperature() const {
    // Without the feature the stored value is kept and written as before; only the result is
    // fixed.
    return GetOwnerFeatureSet(GetOwner()).IsEnabled(kFeatureAmbientTemperature) ? m_ambient.Get() : kFixedAmbient;
}

bool PoAndTDC::UsesThirdPo() const {
    if (m_tempOption != TempFromPo) return false;
    // Options 0, 4 and 7 fall to the default, so GetActivePo can still pick the second Po for
    // option 4 with a calculated temperature.
    switch (m_poOption) {
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 8:
        return true;
    default:
        return false;
    }
}

double PoAndTDC::GetActivePo() const {
    if (UsesThirdPo()) return m_thirdPo.Get();
    if (m_poOption == PoMeasured4) return m_secondPo.Get();
    return m_enteredPo.Get();
}

void PoAndTDC::SetActivePo(double value) {
    // Tests in the same order as GetActivePo, so the value written is the one read back while the
    // options stay unchanged.
    if (UsesThirdPo())
        m_thirdPo = DPoPress(value);
    else if (m_poOption == PoMeasured4)
        m_secondPo = DPoPress(value);
    else
        m_enteredPo = DPoPress(value);
}

void PoAndTDC::ForceEnteredPo(bool force) {
    // Changes the option only; the Po values stay, and false does nothing.
    if (force) m_poOption = PoEntered;
}

CStr PoEnumName(std::uint16_t value) {
    if (value == 0) return CStr(res::IDS_COND_ENTERED);
    // Relies on eight consecutive text ids: 1 gives the first and 8 the first plus 7.
    if (value <= 8) return CStr(res::IDS_POT_PO_NAME_1 + value - 1);
    return CStr(res::IDS_COND_NO_VALUE);
}

CStr TempEnumName(std::uint16_t value) {
    switch (value) {
    case 0:
        return CStr(res::IDS_COND_ENTERED);
    case 1:
        return CStr(res::IDS_COND_CALCULATED);
    default:
        return CStr(res::IDS_COND_NO_VALUE);
    }
}
