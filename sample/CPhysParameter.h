#pragma once
// The physical constants of one adsorbent or adsorptive that the pore-size calculation of
// micropores reads: five values and the material's name (empty: a free position of a table).

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

#include <istream>
#include <ostream>

class CPhysParameterBase {
public:
    static constexpr double kDefaultDiameter = 2.0;
    static constexpr double kDefaultZeroEnergyDist = 1.0;
    static constexpr double kDefaultDensity = 1e14;
    static constexpr double kDefaultPolarizability = 1e-24;
    static constexpr double kDefaultMagSusceptibility = 1e-29;

    void SetPhysParamValues(const double& diameter, const double& zeroEnergyDist, const double& density,
                            const double& polarizability, const double& magSusceptibility);
    void SetDefaultPhysParamValues();
    // The five values of `other`; a table entry keeps its name.
    void CopyPhysParamValues(const CPhysParameterBase& other);

    double m_diameter = kDefaultDiameter;              // angstrom
    double m_zeroEnergyDist = kDefaultZeroEnergyDist;  // angstrom
    double m_density = kDefaultDensity;                // per square centimetre
    double m_polarizability = kDefaultPolarizability;  // cm3
    double m_magSusceptibility = kDefaultMagSusceptibility;
};

class CPhysParameter : public CDataContainer, public CPhysParameterBase {
public:
    static constexpr std::uint8_t kVersion = 2;

    CPhysParameter() = default;
    CPhysParameter(const CStr& name, const double& diameter, const double& zeroEnergyDist, const double& density,
                   const double& polarizability, const double& magSusceptibility);

    // The name field of version 1: 41 narrow bytes, up to the first zero.
    static constexpr int kNarrowNameBytes = 41;

    // Empty name, default values.
    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    // The name (narrow field in version 1, the text form from 2), then the five doubles.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CStr m_name;
};

// The nine built-in materials in their order (three adsorptives, then six adsorbents), made on
// first use and never changed.
const CPhysParameter& GetBuiltInPhysParameter(int index);
constexpr int kBuiltInPhysParameterCount = 9;
// A copy of the built-in "N2": what a set answers for an adsorptive it does not hold.
const CPhysParameter& GetDefaultPhysParameter();
// The same record under the name the material set's callers know it by.
extern const CPhysParameter& g_hkFallbackAdsorbate;
