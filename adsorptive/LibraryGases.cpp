#include "adsorptive/LibraryGases.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/SAdsorptiveData.h"
#include "datafiles/CFileManager.h"
#include "datafiles/SFileKey.h"
#include "foundation/CFileSpec.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace {

constexpr double kLibraryCm3StpPerMole = 22414.0;  // the program's molar volume at STP
constexpr double kLibraryMmHgPerMPa = 1.0e6 / 133.322387415;

// Every value below is a published constant; nothing is taken from another program's files.
struct SLibraryGasConstants {
    const char16_t* name;
    const char16_t* shortName;
    double bathTemperature;     // K, the liquid's normal boiling point the analyses run at
    double crossSection;        // nm² a molecule covers in a monolayer
    double molecularWeight;     // g/mol
    double liquidDensity;       // g/cm³ of the liquid adsorptive at the bath temperature
    double collisionDiameter;   // Å (the thermal-transpiration correction's molecular diameter)
    double criticalTemperature; // K
    double criticalPressure;    // MPa
    // ln(p/pc) = (Tc/T) · Σ a[i] θ^e[i], θ = 1 − T/Tc: the reference equation's ancillary
    // vapour-pressure relation, which gives the saturation-pressure points.
    double a[4];
    double e[4];
};

constexpr SLibraryGasConstants kLibraryGases[] = {
    {u"Nitrogen", u"N2",
     // Normal boiling point 77.35 K; IUPAC cross-sectional area 0.162 nm² (Sing et al., Pure
     // Appl. Chem. 57 (1985) 603; ISO 9277); IUPAC standard atomic weight 2 × 14.0067; liquid
     // density 0.808 g/cm³ at 77.35 K, which gives the density conversion factor 0.0015468
     // (28.0134 / 0.808 / 22414).
     77.35, 0.162, 28.0134, 0.808,
     // Lennard-Jones σ from viscosity (Svehla, NASA TR R-132, 1962; Poling, Prausnitz and
     // O'Connell, The Properties of Gases and Liquids, appendix B).
     3.798,
     // Span et al., J. Phys. Chem. Ref. Data 29 (2000) 1361: critical point and the ancillary
     // vapour-pressure equation.
     126.192, 3.3958,
     {-6.12445284, 1.26327220, -0.765910082, -1.77570564}, {1.0, 1.5, 2.5, 5.0}},
    {u"Argon", u"Ar",
     // Normal boiling point 87.3 K; cross-sectional area 0.142 nm² (ISO 9277, argon at 87 K);
     // IUPAC standard atomic weight 39.948; liquid density 1.395 g/cm³ at 87.3 K.
     87.3, 0.142, 39.948, 1.395,
     // Lennard-Jones σ from viscosity (Svehla 1962, as above).
     3.542,
     // Tegeler, Span and Wagner, J. Phys. Chem. Ref. Data 28 (1999) 779: critical point and the
     // ancillary vapour-pressure equation.
     150.687, 4.863,
     {-5.9409785, 1.3553888, -0.46497607, -1.5399043}, {1.0, 1.5, 2.0, 4.5}},
};

constexpr std::size_t kLibraryGasCount = sizeof(kLibraryGases) / sizeof(kLibraryGases[0]);

// mmHg
double LibraryGasVapourPressure(const SLibraryGasConstants& gas, double temperature) {
    const double theta = 1.0 - temperature / gas.criticalTemperature;
    double sum = 0.0;
    for (int i = 0; i < 4; ++i) sum += gas.a[i] * std::pow(theta, gas.e[i]);
    return gas.criticalPressure * kLibraryMmHgPerMPa * std::exp(gas.criticalTemperature / temperature * sum);
}

// The non-ideality factor (per mmHg) of the Berthelot equation of state: the second virial
// coefficient B = 9 R Tc / (128 pc) · (1 − 6 Tc²/T²), and the factor −B / (R T).
double LibraryGasNonIdeality(const SLibraryGasConstants& gas) {
    const double reduced = gas.criticalTemperature / gas.bathTemperature;
    const double pc = gas.criticalPressure * kLibraryMmHgPerMPa;
    return 9.0 / 128.0 * reduced / pc * (6.0 * reduced * reduced - 1.0);
}

double RoundLibraryValue(double value, double unit) { return std::round(value / unit) * unit; }

} // namespace

std::size_t GetLibraryGasCount() { return kLibraryGasCount; }

CStr GetLibraryGasShortName(std::size_t index) {
    return index < kLibraryGasCount ? CStr(kLibraryGases[index].shortName) : CStr();
}

bool FillLibraryGas(SAdsorptiveData& data, std::size_t index) {
    if (index >= kLibraryGasCount) return false;
    const SLibraryGasConstants& gas = kLibraryGases[index];
    data.Reset();
    data.Name = gas.name;
    data.SecondName = gas.shortName;
    data.CrossSectionalArea.Set(gas.crossSection);
    data.MolecularWeight.Set(gas.molecularWeight);
    data.HardSphereDiameter = gas.collisionDiameter;
    // The reports take the density conversion factor and the non-ideality factor as entered:
    // the library ships no compressibility tables.
    data.CompressibilityCorrection = 1;
    data.DensityConversionFactor.Set(RoundLibraryValue(gas.molecularWeight / gas.liquidDensity / kLibraryCm3StpPerMole, 1e-7));
    data.NonIdeality.Set(RoundLibraryValue(LibraryGasNonIdeality(gas), 1e-7));
    // Ten points around the bath temperature, 0.4 K apart.
    data.PsatVsT.Clear();
    for (int i = 0; i < 10; ++i) {
        const double t = RoundLibraryValue(gas.bathTemperature + 0.4 * (i - 5), 0.01);
        data.PsatVsT.Add(RoundLibraryValue(LibraryGasVapourPressure(gas, t), 0.001), t);
    }
    return true;
}

bool WriteLibraryGases(const CStr& folder) {
    if (!CFileManager::GetInstance()) return false;
    for (std::size_t i = 0; i < kLibraryGasCount; ++i) {
        CFileSpec spec;
        spec.SetFolderPath(folder);
        spec.SetNameAndExtension(GetLibraryGasShortName(i), u".ADP");
        // A document opened on an existing file would read it; the library is written afresh.
        std::error_code ignored;
        std::filesystem::remove(spec.GetSystemPath(), ignored);
        CGasAdsAdsorptiveData document(spec, VHI_EXCLUSIVE, CGasAdsAdsorptiveData::kAnalysisGasId, CStr(u"N2"));
        if (!document.IsOpen() || !FillLibraryGas(document.GetData(), i)) return false;
        if (document.SaveAs(CFileSpec()) != 1) return false;
    }
    return true;
}
