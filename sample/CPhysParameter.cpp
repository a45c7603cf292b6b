/*
 * Supplies the records of physical constants, both the ones read from a stream and a fixed set of
 * built-in materials. A record is a name followed by five doubles, and reading and writing go
 * through the doubles in the same order. The built-ins live in a function-local static made on
 * first use, and the fallback record is a copy of the first of them. Callers pick built-ins by
 * number, so their order is part of the contract.
 */
#include "sample/CPhysParameter.h"

#include "foundation/BinaryStream.h"

#include <array>
#include <cmath>

void CPhysParameterBase::SetPhysParamValues(const double& diameter, const double& zeroEnergyDist,
                                            const double& density, const double& polarizability,
                                            const double& magSusceptibility) {
    m_diameter = diameter;
    m_zeroEnergyDist = zeroEnergyDist;
    m_density = density;
    m_polarizability = polarizability;
    m_magSusceptibility = magSusceptibility;
}

void CPhysParameterBase::SetDefaultPhysParamValues() {
    SetPhysParamValues(kDefaultDiameter, kDefaultZeroEnergyDist, kDefaultDensity, kDefaultPolarizability,
                       kDefaultMagSusceptibility);
}

void CPhysParameterBase::CopyPhysParamValues(const CPhysParameterBase& other) {
    // The name belongs to the derived class and is out of reach here, so copying values cannot
    // rename a record.
    SetPhysParamValues(other.m_diameter, other.m_zeroEnergyDist, other.m_density, other.m_polarizability,
                       other.m_magSusceptibility);
}

CPhysParameter::CPhysParameter(const CStr& name, const double& diameter, const double& zeroEnergyDist,
                               const double& density, const double& polarizability, const double& magSusceptibility)
    : m_name(name) {
    SetPhysParamValues(diameter, zeroEnergyDist, density, polarizability, magSusceptibility);
}

void CPhysParameter::Reset() {
    m_name = CStr();
    SetDefaultPhysParamValues();
}

bool CPhysParameter::ReadBody(std::istream& in) {
    if (GetStoredVersion() == 1)
        m_name.ReadNarrowText(in, kNarrowNameBytes);
    else
        m_name.Read(in);
    // This order must match WriteBody. Each value goes straight into its member before it is
    // checked, so a false answer leaves the record partly overwritten: if the third value fails,
    // the first two are already the new ones.
    for (double* value : {&m_diameter, &m_zeroEnergyDist, &m_density, &m_polarizability, &m_magSusceptibility}) {
        if (!ReadLE(in, *value)) return false;
        // A damaged record: a value that is not a number would make every pore width one.
        if (!std::isfinite(*value)) return false;
    }
    return in.good();
}

bool CPhysParameter::WriteBody(std::ostream& out) const {
    m_name.Write(out);
    for (double value : {m_diameter, m_zeroEnergyDist, m_density, m_polarizability, m_magSusceptibility})
        WriteLE(out, value);
    return out.good();
}

namespace {

using PhysParameterRecords = std::array<CPhysParameter, kBuiltInPhysParameterCount>;

const PhysParameterRecords& PhysBuiltInRecords() {
    // Records 4 and 5 differ only in the susceptibility; "Other" has 2.575 where "N2" has 2.574.
    static const PhysParameterRecords records = {
        CPhysParameter(u"N2", 3.0, 2.574, 6.71e14, 1.76e-24, 3.6e-29),
        CPhysParameter(u"Ar", 2.95, 2.53, 7.608e14, 1.63e-24, 3.22e-29),
        CPhysParameter(u"CO2", 3.23, 2.77, 5.45e14, 2.7e-24, 5.0e-29),
        CPhysParameter(u"Carbon-Graphite (Ross/Olivier)", 3.4, 2.918, 3.845e15, 1.02e-24, 1.05e-29),
        CPhysParameter(u"Carbon-Graphite (HK)", 3.4, 2.918, 3.845e15, 1.02e-24, 1.35e-28),
        CPhysParameter(u"Aluminophosphate", 2.6, 2.232, 1.48e15, 2.5e-24, 1.3e-29),
        CPhysParameter(u"Aluminosilicate", 2.76, 2.369, 1.31e15, 2.5e-24, 1.3e-29),
        CPhysParameter(u"Zeolite", 3.04, 2.609, 3.75e15, 8.5e-25, 1.94e-29),
        CPhysParameter(u"Other", 3.0, 2.575, 1.5e15, 1.0e-24, 1.0e-29),
    };
    return records;
}

} // namespace

const CPhysParameter& GetBuiltInPhysParameter(int index) {
    const PhysParameterRecords& records = PhysBuiltInRecords();
    // Numbers outside 0 to 8, such as -1 or 9, give the "N2" copy instead of reading past the
    // array.
    if (index < 0 || index >= kBuiltInPhysParameterCount) return GetDefaultPhysParameter();
    return records[static_cast<std::size_t>(index)];
}

const CPhysParameter& GetDefaultPhysParameter() {
    PhysBuiltInRecords();  // made after the nine
    // A separate object, so its address differs from that of built-in 0 although the contents are
    // equal.
    static const CPhysParameter fallback = PhysBuiltInRecords()[0];
    return fallback;
}

// Bound during start-up by a function call. Initializers of static objects in other source files
// may run earlier, and they should call GetDefaultPhysParameter instead.
const CPhysParameter& g_hkFallbackAdsorbate = GetDefaultPhysParameter();
