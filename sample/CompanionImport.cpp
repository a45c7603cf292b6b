/*
 * Turns one port of a data file and its helium companion into free spaces, dose pressures and
 * running adsorbed amounts. The constructor does all the work through Run, so the getters work on
 * stored results. Run first needs the data file and a helium model, then reads the helium file and
 * after it the data file, and last computes the doses with a model of the analysis gas. Each file
 * has its own status number, and GetStatusText makes one message of the two.
 */
#include "sample/CompanionImport.h"

#include "adsorptive/CGasCompressibilityBase.h"
#include "adsorptive/CNISTRefProp.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/Companion.h"

#include <boost/format.hpp>

#include <cmath>
#include <cstdio>

namespace {

// Bar to mmHg through the gas-pressure unit choice.
double CompanionMmHg(double bar) { return bar / 0.00133322; }

double CompanionZ(const CGasCompressibilityBase& gas, double pressure, double temperature) {
    return gas.GetCompressibility(pressure, temperature);
}

// The dynamic_cast yields null for a null model or one of another class, and fluidName is then
// empty. Run reports a null model as status 3 and an empty name for the analysis gas as status 4.
SCompanionGasModels CompanionLibraryModels() {
    SCompanionGasModels models;
    models.available = [] { return IsRefPropAvailable(); };
    models.make = [](const CStr& gas, CStr& fluidName) -> std::unique_ptr<CGasCompressibilityBase> {
        auto model = MakeRefPropModel(gas);
        const auto* library = dynamic_cast<const CNISTRefPropCompressibility*>(model.get());
        fluidName = library ? library->GetFluidName() : CStr();
        return model;
    };
    return models;
}

SCompanionGasModels& CompanionModels() {
    static SCompanionGasModels models = CompanionLibraryModels();
    return models;
}

} // namespace

// m_previous copies the installed set before the body replaces it. Nested guards must be dropped
// in reverse order, because each puts back the set it found.
ScopedCompanionGasModels::ScopedCompanionGasModels(SCompanionGasModels models) : m_previous(CompanionModels()) {
    CompanionModels() = std::move(models);
}

ScopedCompanionGasModels::~ScopedCompanionGasModels() { CompanionModels() = std::move(m_previous); }

// The test is written as !(z > 0.0) so that a NaN compressibility also becomes 1. With Z = 1, 760
// mmHg in 10 cm3 gives 10 at 273.15 K and 5 at 546.3 K.
double ComputeGasAmount(const CGasCompressibilityBase& gas, double pressure, double volume, double temperature) {
    double z = CompanionZ(gas, pressure, temperature);
    if (!(z > 0.0)) z = 1.0;
    return pressure * volume / (z * temperature) * kCompanionCelsiusOffset / 760.0;
}

// The pressures enter the formula only as ratios, so they stay in bar and are converted just for
// CompanionZ. With every Z at 1, both temperatures 300, p1 = 2, p2 = p3 = 1, vsel = 20 and c8 = 5,
// the bracket is 2 - 1 - 0.25 = 0.75 and the result 13.66. A zero p3 gives an infinity or NaN,
// which Run stores as 0.
double ComputeHeliumFreeSpace(const NQRMX::SData& d, double volumeC, double volumeD,
                              const CGasCompressibilityBase& helium) {
    const auto& x = d.x;
    const auto& e = d.e;
    const bool useE = d.extra && e[2] != 0.0;
    const double vsel = d.isNew ? volumeD : volumeC;
    const double ta = useE ? e[2] : x[9];
    double p1 = 0.0;
    double p2 = 0.0;
    if (x[1] != 0.0 && x[10] != 0.0 && d.isNew) {
        p1 = x[1] - x[4];
        p2 = (useE ? e[1] : x[10]) - x[4];
    } else {
        p1 = x[6] - x[2];
        p2 = (useE ? e[0] : x[8]) - x[2];
    }
    const double p3 = d.isNew ? p2 : x[10] - x[4];
    const double z1 = CompanionZ(helium, CompanionMmHg(p1), x[7]);
    const double z2 = CompanionZ(helium, CompanionMmHg(p2), ta);
    const double z3 = CompanionZ(helium, CompanionMmHg(p3), ta);
    return (ta / (x[7] * z1) * p1 / p3 - p2 / (z2 * p3) - d.c8 / (z3 * vsel)) * kCompanionCelsiusOffset * vsel / ta;
}

// The dosed amount is what the chosen volume loses between pa at x[7] and pb at tb, and freeSpace
// is what c8 holds at the final pressure. With Z = 1, 300 K throughout, a volume of 20, c8 = 5 and
// a fall from 400 to 100 mmHg, these are 7.19 and 0.60.
SDoseQuantities ComputeDoseQuantities(const NQRMX::SData& d, double volumeC, double volumeD,
                                      const CGasCompressibilityBase& gas) {
    const auto& x = d.x;
    const auto& e = d.e;
    const bool simple = !(x[1] != 0.0 && x[10] != 0.0 && d.isNew);
    double pa = x[6];
    double pb = x[8];
    if (d.isNew) {
        pa = simple ? x[6] - x[2] : x[1] - x[4];
        pb = simple ? (d.extra ? e[0] : x[8]) - x[2] : (d.extra ? e[1] : x[10]) - x[4];
    }
    const double v = simple ? volumeC : volumeD;
    const double tb = d.extra ? e[2] : x[9];
    const double paMm = CompanionMmHg(pa);
    const double pbMm = CompanionMmHg(pb);
    const double pcMm = d.isNew ? pbMm : CompanionMmHg(x[10] - x[4]);
    SDoseQuantities q;
    q.pressure = pcMm;
    q.dosed = ComputeGasAmount(gas, paMm, v, x[7]) - ComputeGasAmount(gas, pbMm, v, tb);
    q.freeSpace = ComputeGasAmount(gas, pcMm, d.c8, tb);
    q.temperature = d.extra ? e[3] : x[11];
    return q;
}

// Each text must yield three numbers, or the result is 0. 03-15-1999 becomes tm_mon 2 and tm_year
// 99. mktime carries excess parts over, so month 13 counts as January of the next year.
std::time_t CompanionAnalysisTime(const CStr& dateText, const CStr& timeText) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (std::sscanf(dateText.ToUtf8().c_str(), "%d-%d-%d", &month, &day, &year) != 3) return 0;
    if (std::sscanf(timeText.ToUtf8().c_str(), "%d:%d:%d", &hour, &minute, &second) != 3) return 0;
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;  // daylight saving as the system knows it
    const std::time_t t = std::mktime(&parts);
    return t < 0 ? 0 : t;
}

CompanionImport::CompanionImport(const CFileSpec& dataFile, std::uint16_t port) : m_dataFile(dataFile), m_port(port) {
    Run();
}

void CompanionImport::Run() {
    // Only the data status is set: the helium status stays 0, which GetStatusText passes over to
    // reach the data message.
    if (!m_dataFile.Exists()) {
        m_dataStatus = 1;
        return;
    }
    const SCompanionGasModels& models = CompanionModels();
    if (!models.available || !models.available()) {
        m_heliumStatus = m_dataStatus = 3;
        return;
    }
    CStr fluid;
    std::unique_ptr<CGasCompressibilityBase> model = models.make ? models.make(u"He", fluid) : nullptr;
    if (!model) {
        m_heliumStatus = m_dataStatus = 3;
        return;
    }
    CFileSpec heliumFile = m_dataFile;
    heliumFile.SetExtension(u"HiHe");
    CompanionFileData helium;
    m_heliumStatus = ReadHiHeFile(heliumFile, m_port, helium);
    // These statuses end the import before the data file is read. The version is kept because the
    // message for status 5 prints it.
    if (m_heliumStatus == 2 || m_heliumStatus == 5) {
        m_version = helium.version;
        return;
    }
    if (helium.doses.size() == 2) {
        m_heliumTemperature = helium.temperature2;
        // A negative or not finite free space counts as none.
        const auto clean = [](double v) { return std::isfinite(v) && v > 0.0 ? v : 0.0; };
        m_heliumFreeSpace1 = clean(ComputeHeliumFreeSpace(*helium.doses[0], helium.volumeC, helium.volumeD, *model));
        m_heliumFreeSpace2 = clean(ComputeHeliumFreeSpace(*helium.doses[1], helium.volumeC, helium.volumeD, *model));
    }

    CompanionFileData data;
    m_dataStatus = ReadHiHeFile(m_dataFile, m_port, data);
    m_version = data.version;
    if (m_dataStatus != 6) return;
    m_portCount = data.portCount;
    m_referenceVolume = data.c8;
    m_sampleMass = data.sample.mass;
    m_sampleText1 = data.sample.texts[0];
    m_sampleText2 = data.sample.texts[1];
    m_headerTextB = data.header.textB;
    m_gasName = data.gasName;
    m_analysisTime = CompanionAnalysisTime(data.header.textD, data.timeText);

    model = models.make(m_gasName, fluid);
    if (!model) {
        m_dataStatus = 3;
        return;
    }
    if (fluid.IsEmpty()) {
        m_dataStatus = 4;
        return;
    }
    m_molarMass = model->GetMolecularWeight();
    const std::size_t n = data.doses.size();
    m_pressures.Resize(static_cast<std::uint32_t>(n));
    m_amounts.Resize(static_cast<std::uint32_t>(n));
    double total = 0.0;
    double temperatureSum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const SDoseQuantities q = ComputeDoseQuantities(*data.doses[i], data.volumeC, data.volumeD, *model);
        double step = q.dosed;
        // In version 6 each dose after the first loses a small part proportional to the pressure
        // stored in the previous pass: 750 mmHg takes off about 0.01. The loss stays in the
        // running total.
        if (m_version == 6 && i > 0) step -= m_pressures[i - 1] * 1.3332237e-5;
        total += step;
        // The dosed steps add up, but the free-space gas is taken off afresh each time: steps 7
        // and 5 with free spaces 0.6 and 1 give 6.4 and 11.
        const double amount = total - q.freeSpace;
        if (!std::isfinite(amount) || !std::isfinite(q.pressure)) {
            // A dose without a finite amount ends the read: what came before stays.
            m_pressures.Resize(static_cast<std::uint32_t>(i));
            m_amounts.Resize(static_cast<std::uint32_t>(i));
            m_dataStatus = 2;
            return;
        }
        temperatureSum += q.temperature;
        m_pressures[i] = q.pressure;
        m_amounts[i] = amount;
    }
    // Starting from 0 means that negative pressures are never chosen; if all are negative, the
    // index stays 0.
    double best = 0.0;
    for (std::uint32_t i = 0; i < m_pressures.GetCount(); ++i) {
        if (m_pressures[i] >= best) {
            best = m_pressures[i];
            m_largestIndex = i;
        }
    }
    // Without doses there is nothing to average: the default stays and no Psat is asked.
    if (n == 0) return;
    m_averageTemperature = temperatureSum / static_cast<double>(n);
    // A gas has a saturation pressure only below its critical temperature. Otherwise the default
    // of 760 stays and HasSaturationPressure returns false.
    if (model->GetCriticalTemperature() > m_averageTemperature)
        m_hasSaturation = model->GetSaturationPressure(m_saturationPressure, m_averageTemperature, false);
}

double CompanionImport::GetLargestPressure() const {
    return m_largestIndex < m_pressures.GetCount() ? m_pressures[m_largestIndex] : 0.0;
}

CStr CompanionImport::GetStatusText() const {
    CFileSpec heliumFile = m_dataFile;
    heliumFile.SetExtension(u"HIHe");
    const CStr helium = heliumFile.GetCompactPath(54);
    const CStr data = m_dataFile.GetCompactPath(54);
    // Paths and gas names enter the texts as arguments only.
    switch (m_heliumStatus) {
    case 2: return CStr(FormatFromResource(res::IDS_COMPANION_UNREADABLE) % helium);
    case 3:
    case 4: return CStr(res::IDS_COMPANION_NO_LIBRARY);
    case 5: return CStr(FormatFromResource(res::IDS_COMPANION_OLD_VERSION) % helium % m_version);
    // These helium statuses do not block the import, so the data status decides the message.
    case 0:
    case 1:
    case 6: break;
    default: return CStr();
    }
    switch (m_dataStatus) {
    case 1:
    case 2: return CStr(FormatFromResource(res::IDS_COMPANION_UNREADABLE) % data);
    case 3: return CStr(res::IDS_COMPANION_NO_LIBRARY);
    case 4: return CStr(FormatFromResource(res::IDS_COMPANION_UNKNOWN_GAS) % m_gasName);
    case 5: return CStr(FormatFromResource(res::IDS_COMPANION_OLD_VERSION) % data % m_version);
    default: return CStr();
    }
}
