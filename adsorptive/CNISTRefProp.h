#pragma once
// The bridge to the outside fluid-properties library: one process-wide object that loads the
// library from the settings folder ("refprop.dll" beside the settings file, fluid files in
// "fluids\"), lists the fluids it offers, keeps it set up for one fluid at a time and wraps the
// property routines the gas models need. Program units: mmHg, K, cm3 per mole; the library's:
// kPa, K, mol per litre.
//
// Only fluids of the fluid list are set up, and only by their listed file names; a library
// that does not load, or a routine it lacks, makes the calls fail (false, or -1 for Z).

#include "adsorptive/CGasCompressibilityBase.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <iosfwd>
#include <memory>
#include <utility>
#include <vector>

namespace sys {
class Library;
}

class CNISTRefProp {
public:
    CNISTRefProp();
    virtual ~CNISTRefProp();
    CNISTRefProp(const CNISTRefProp&) = delete;
    CNISTRefProp& operator=(const CNISTRefProp&) = delete;

    // Sets the library up for the fluid unless it is the current one (names compared ignoring
    // case). The name is kept even when the set-up fails; the property calls then fail until
    // another fluid is set up.
    void SetupFluid(const CStr& name);
    // P (mmHg) and the liquid molar volume (cm3/mol) at T; outputs untouched on failure.
    bool SaturationAtTemperature(const CStr& fluid, double temperature, double& pressure, double& liquidMolarVolume,
                                 bool solid);
    bool SaturationAtPressure(const CStr& fluid, double& temperature, double pressure, bool solid);
    // Z at (P mmHg, T K); -1 when the library gives no density or T is not above 1e-9.
    double CompressibilityAtTP(const CStr& fluid, double pressure, double temperature);
    // Molecular weight, triple point, critical temperature and pressure (mmHg); zeros when the
    // library cannot tell.
    void GetFluidInfo(const CStr& fluid, double& molecularWeight, double& triplePoint, double& criticalTemperature,
                      double& criticalPressure);

    // Fills the fluid list from the "*.FLD" files of the fluids folder; whether it holds any.
    bool ListFluids();
    // The file name (without extension) of the first fluid whose formula or file name equals
    // `name` ignoring case; empty when none does.
    CStr LookupFluidFileName(const CStr& name) const;
    const std::vector<std::pair<CStr, CStr>>& GetFluids() const { return m_fluids; }

    bool IsLoaded() const;
    const CStr& GetCurrentFluid() const { return m_fluidName; }

    static CFileSpec GetLibrarySpec();
    static CFileSpec GetFluidsFolder();

private:
    void* Routine(const char* name) const;
    bool Ready(const CStr& fluid);

    CStr m_fluidName;
    bool m_fluidReady = false;
    std::unique_ptr<sys::Library> m_library;
    std::vector<std::pair<CStr, CStr>> m_fluids;  // {formula, file name}
};

// The bridge, made on first use.
CNISTRefProp& GetRefProp();
// Forgets the bridge (unloading the library), so that the next use loads it from the settings
// folder in force then (tests).
void ResetRefProp();
// The library is installed (the library file and the fluids folder exist) and loaded.
bool IsRefPropAvailable();

// The formula of a fluid file: the text before "!chemical formula" on the first line holding
// it after its first character, trimmed. Lines are read 999 characters at a time. False when
// no line holds it.
bool ReadFluidFormula(std::istream& in, CStr& formula);

// The compressibility model of one fluid through the bridge.
class CNISTRefPropCompressibility : public CGasCompressibilityBase {
public:
    // `name`: a formula or file name of the fluid list.
    explicit CNISTRefPropCompressibility(const CStr& name);

    double GetCompressibility(double pressure, double temperature) const override;
    bool GetSaturationPressure(double& pressure, double temperature, bool solid) const override;
    bool GetSaturationTemperature(double& temperature, double pressure, bool solid) const override;
    double GetLiquidMolarVolume(double temperature) const override;
    int GetNumberOfAtoms() const override { return 1; }
    double GetMolecularWeight() const override { return m_molecularWeight; }
    double GetCriticalTemperature() const override { return m_criticalTemperature; }
    double GetCriticalPressure() const override { return m_criticalPressure; }
    double GetTriplePointTemperature() const override { return m_triplePoint; }

    const CStr& GetFluidName() const { return m_fluid; }

private:
    CStr m_fluid;
    double m_molecularWeight = 0;
    double m_criticalTemperature = 0;
    double m_criticalPressure = 0;
    double m_triplePoint = 0;
};

// The library's model of the named gas; null when the library is not available or does not
// offer the gas.
std::unique_ptr<CGasCompressibilityBase> MakeRefPropModel(const CStr& name);
