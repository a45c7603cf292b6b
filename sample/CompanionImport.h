#pragma once
// The import of one port of an older instrument's data file with its companion helium file:
// the helium free spaces, the dose pressures and the adsorbed amounts, computed with the
// fluid-properties library's models of helium and the analysis gas.

#include "foundation/CFileSpec.h"
#include "foundation/CNumVector.h"
#include "foundation/CStr.h"
#include "sample/CompanionFile.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>

class CGasCompressibilityBase;

// Where the gas models come from: the fluid-properties library unless a test installs others.
struct SCompanionGasModels {
    std::function<bool()> available;
    // The model of a gas and the library's fluid name for it (empty: unknown); null model when
    // it cannot be made.
    std::function<std::unique_ptr<CGasCompressibilityBase>(const CStr& gas, CStr& fluidName)> make;
};
// Installs `models` until the returned guard is dropped.
class ScopedCompanionGasModels {
public:
    explicit ScopedCompanionGasModels(SCompanionGasModels models);
    ~ScopedCompanionGasModels();
    ScopedCompanionGasModels(const ScopedCompanionGasModels&) = delete;
    ScopedCompanionGasModels& operator=(const ScopedCompanionGasModels&) = delete;

private:
    SCompanionGasModels m_previous;
};

// N = P V / (Z T) x 273.15 / 760 (P mmHg, V cm3, T K), Z taken as 1 when not positive.
double ComputeGasAmount(const CGasCompressibilityBase& gas, double pressure, double volume, double temperature);
// The free space a helium dose record gives with the file's volumes C and D.
double ComputeHeliumFreeSpace(const NQRMX::SData& d, double volumeC, double volumeD, const CGasCompressibilityBase& helium);

struct SDoseQuantities {
    double pressure = 0.0;  // mmHg
    double dosed = 0.0;
    double freeSpace = 0.0;
    double temperature = 0.0;
};
SDoseQuantities ComputeDoseQuantities(const NQRMX::SData& d, double volumeC, double volumeD,
                                      const CGasCompressibilityBase& gas);

class CompanionImport {
public:
    // Reads and computes everything for `port` of the data file `dataFile`.
    CompanionImport(const CFileSpec& dataFile, std::uint16_t port);

    bool IsComplete() const { return m_dataStatus == 6; }
    // The message of a failed import; empty when there is none to show.
    CStr GetStatusText() const;
    std::int16_t GetPortCount() const { return m_portCount; }
    const CStr& GetSampleText1() const { return m_sampleText1; }
    const CStr& GetSampleText2() const { return m_sampleText2; }
    const CStr& GetHeaderTextB() const { return m_headerTextB; }
    double GetSampleMass() const { return m_sampleMass; }
    const CStr& GetGasName() const { return m_gasName; }
    double GetMolarMass() const { return m_molarMass; }
    std::time_t GetAnalysisTime() const { return m_analysisTime; }
    double GetReferenceVolume() const { return m_referenceVolume; }
    double GetHeliumFreeSpace1() const { return m_heliumFreeSpace1; }
    double GetHeliumFreeSpace2() const { return m_heliumFreeSpace2; }
    double GetHeliumTemperature() const { return m_heliumTemperature; }
    double GetAverageTemperature() const { return m_averageTemperature; }
    double GetSaturationPressure() const { return m_saturationPressure; }
    bool HasSaturationPressure() const { return m_hasSaturation; }
    // The pressure at the index of the largest one; 0 when there is none.
    double GetLargestPressure() const;
    // The index of the largest pressure (the last of equal ones); 0 when there is none.
    std::uint32_t GetLargestIndex() const { return m_largestIndex; }
    const CNumVector<double>& GetPressures() const { return m_pressures; }
    const CNumVector<double>& GetAmounts() const { return m_amounts; }
    const CNumVector<double>& GetThirdList() const { return m_third; }
    int GetHeliumStatus() const { return m_heliumStatus; }
    int GetDataStatus() const { return m_dataStatus; }
    int GetVersion() const { return m_version; }

private:
    void Run();

    CFileSpec m_dataFile;
    CNumVector<double> m_pressures;
    CNumVector<double> m_amounts;
    CNumVector<double> m_third;
    int m_heliumStatus = 0;
    int m_dataStatus = 0;
    std::uint16_t m_port = 0;
    std::int16_t m_portCount = 0;
    int m_version = 0;
    double m_sampleMass = 1.0;
    CStr m_headerTextB;
    CStr m_sampleText2;
    CStr m_sampleText1;
    CStr m_gasName;
    std::time_t m_analysisTime = 0;
    double m_referenceVolume = 0.0;
    double m_heliumFreeSpace1 = 0.0;
    double m_heliumFreeSpace2 = 0.0;
    double m_saturationPressure = 760.0;
    std::uint32_t m_largestIndex = 0;
    double m_averageTemperature = kCompanionCelsiusOffset;
    double m_heliumTemperature = 298.0;
    double m_molarMass = 1.0;
    bool m_hasSaturation = false;
};

// The local time of a date text "%d-%d-%d" (month, day, year) and a time text "%d:%d:%d";
// 0 when it cannot be built or is negative.
std::time_t CompanionAnalysisTime(const CStr& dateText, const CStr& timeText);
