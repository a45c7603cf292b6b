/*
 * Computes the summary's own figures from the first data set: the single-point surface area, the
 * pore volume at one pressure on each branch, the average pore width and the nanoparticle size.
 * Most results are kept in members beside a validity flag, which has to be read before the value.
 * Order matters: the average width divides the stored volumes by an area, and the single-point
 * area can serve there only if it was computed before. The setters keep the entered pressures and
 * those in use in step, and a table method lays out the single-point figures.
 */
#include "reporttypes/summary/CSummaryReportType.h"

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/CUnitSelection.h"
#include "foundation/MessageFormat.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/SampleReportTypes.h"
#include "reporttypes/summary/SummarySources.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "reporttypes/surface/langmuir/CLangmuirReportType.h"
#include "resources/ids/SummaryReport.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kAvogadro = 6.02214129e23;
// cm3 STP per mole, times nm2 per m2.
constexpr double kMolarVolumeTimesArea = 2.2414e22;
// Relative pressure used when the entered one is 0 or less.
constexpr double kAutomaticSinglePoint = 0.3;
constexpr ReportID kBETId = 103;
constexpr ReportID kBJHAdsorptionId = 106;

const GAD& FirstDataSet(const GADList& list) { return list.GetAt(0); }

// The Kelvin pore size a BJH adsorption kind stored in the same file gives at the pressure.
double PoreSizeLimit(const CReportType& bjh, double pressure, const CStr& adsorptive) {
    // An answer of 0 means "no size", whether the source is missing or its figure is not finite;
    // callers show it as not available.
    const auto& source = SummarySources().poreSizeAtPressure;
    if (!source) return 0.0;
    // A kind of its own, read from the file, so the figure follows the stored settings rather
    // than whatever the sample's kind holds mid-run; the sample's kind stands in when the file
    // cannot give one.
    std::unique_ptr<CReportTypeBase> fresh;
    if (const ReportTypeConstructor make = GetReportTypeConstructor(u"CBJHAdReportType"))
        fresh.reset(make(bjh.GetFileSpec(), 2));
    const auto* freshKind = dynamic_cast<const CReportType*>(fresh.get());
    // Both tests are needed: the cast fails for a null or foreign object, and a kind of the right
    // class may still not have opened its file. The reference can point into fresh, which
    // therefore has to live until the source has returned.
    const CReportType& kind = freshKind && fresh->IsOpen() ? *freshKind : bjh;
    const double size = source(kind, pressure, adsorptive);
    return std::isfinite(size) ? size : 0.0;
}

} // namespace

// Clears figures and validity flags but leaves the pressures in use as they are.
void CSummaryReportType::ClearWorkingResults() {
    basisText = CStr();
    singlePointAreaValid = false;
    singlePointAreaValue = 0.0;
    adsVolumeValid = desVolumeValid = false;
    poreVolume = {};
    adsWidthValid = desWidthValid = false;
    adsAverageWidth = desAverageWidth = 0.0;
}

// Applies the one-point form of the BET equation, where the monolayer amount is the amount at p
// times (1 - p), and turns that amount into an area through the molecule's cross section.
bool CSummaryReportType::ComputeSinglePointArea(const GAD& dataSet) {
    // Last run's area must never stand in for this one.
    singlePointAreaValid = false;
    singlePointAreaValue = 0.0;
    double p = singlePointPressure;
    const bool automatic = p <= 0.0;
    CPressureRange window(0.0, 1.0, 1);
    if (automatic) {
        p = kAutomaticSinglePoint;
        const auto* bet = dynamic_cast<const CBETReportType*>(dataSet.FindReportType(kBETId));
        if (!bet) return false;
        // The overlap of the kind's two limits: 0.05 to 0.30 with 0.08 to 0.25 gives 0.08 to 0.25.
        window = CPressureRange(std::max(bet->range.GetLowerLimit(), bet->m_BETFrom),
                                std::min(bet->range.GetUpperLimit(), bet->m_BETTo), 1);
    }
    double n = 0.0;
    bool result = dataSet.GetQuantityAtPressure(p, n, kBETId, window, GAD_ADSORPTION, false);
    if (result) {
        // Only the automatic case writes the pressure in use here; for an entered pressure
        // SetPressure stores both values together.
        if (automatic) singlePointPressureInUse = p;
        result = n > 0.0 && std::isfinite(n);
    }
    singlePointAreaValid = result;
    // For p = 0.3, n = 10 cm3 STP/g and 0.162 nm2 per molecule: 0.7 * 10 * 0.162 * 6.022e23 /
    // 2.2414e22 is about 30.5 m2/g.
    singlePointAreaValue = result ? (1.0 - p) * n * dataSet.crossSectionalArea * kAvogadro / kMolarVolumeTimesArea : 0.0;
    return result;
}

// Writes no member, so a pass/fail test at a pressure of its own leaves the page's volumes and
// pressures alone. The density factor turns the amount of gas into a liquid volume.
double CSummaryReportType::TotalPoreVolumeAt(const GAD& dataSet, int branch, double pressure) {
    double n = 0.0;
    if (!dataSet.GetQuantityAtPressure(pressure, n, kReportId, CPressureRange(0.0, 1.0, 1),
                                       branch == 0 ? GAD_ADSORPTION : GAD_DESORPTION, true) ||
        !(n > 0.0) || !std::isfinite(n) || !IsUsableDensityFactor(dataSet.densityFactor))
        return 0.0;
    return n * dataSet.densityFactor;
}

bool CSummaryReportType::ComputeSinglePointPoreVolumes(GADList& list, const CReportType* bjhAdsorption) {
    const GAD& dataSet = FirstDataSet(list);
    // The lookup works on these copies, so the entered pressures keep their values.
    adsPressureInUse = adsPoreVolumePressure;
    desPressureInUse = desPoreVolumePressure;
    adsVolumeValid = desVolumeValid = false;
    // Slots 0 and 1 hold the adsorption and desorption volumes, slots 2 and 3 the pore sizes that
    // belong to them.
    poreVolume = {};
    for (int i = 0; i < 2; ++i) {
        double& pressure = i == 0 ? adsPressureInUse : desPressureInUse;
        double n = 0.0;
        // A branch that fails is skipped alone; the other one can still give its volume.
        if (!dataSet.GetQuantityAtPressure(pressure, n, kReportId, CPressureRange(0.0, 1.0, 1),
                                           i == 0 ? GAD_ADSORPTION : GAD_DESORPTION, true) ||
            !(n > 0.0) || !std::isfinite(n) || !IsUsableDensityFactor(dataSet.densityFactor))
            continue;
        (i == 0 ? adsVolumeValid : desVolumeValid) = true;
        poreVolume[static_cast<std::size_t>(i)] = n * dataSet.densityFactor;
        // Both branches take their size from the BJH adsorption kind. Without that kind, or above
        // the pressure limit, the size is 0 while the volume stands.
        poreVolume[static_cast<std::size_t>(2 + i)] =
            bjhAdsorption && pressure <= kPoreSizePressureLimit ? PoreSizeLimit(*bjhAdsorption, pressure, dataSet.gasName)
                                                                : 0.0;
    }
    return adsVolumeValid || desVolumeValid;
}

bool CSummaryReportType::ComputeAveragePoreWidth(GADList& list, const CBETReportType* bet,
                                                 const CReportType* bjhAdsorption, const CLangmuirReportType* langmuir) {
    adsWidthValid = desWidthValid = false;
    adsAverageWidth = desAverageWidth = 0.0;
    basisText = CStr();
    double area = 0.0;
    // The area comes from BET, then Langmuir, then the single point. Each later step tests the
    // area and not the kind, so a computed BET area of 0 still falls through to the next.
    if (bet && bet->IsComputed()) {
        area = bet->GetSurfaceArea();
        basisText = CStr(res::IDS_SUM_BASIS_BET);
    }
    if (!(area > 0.0) && langmuir && langmuir->IsComputed()) {
        // Both areas are m2/g internally; the Langmuir kind keeps its own in that unit too.
        area = langmuir->m_SurfaceArea;
        basisText = CStr(res::IDS_SUM_BASIS_LANGMUIR);
    }
    if (!(area > 0.0) && singlePointAreaValid) {
        area = singlePointAreaValue;
        basisText = CStr(res::IDS_SUM_BASIS_SINGLE_POINT);
    }
    if (!(area > 0.0) || !std::isfinite(area)) {
        // A source can have set its basis text and then given no usable area, so the text is
        // cleared with the failure.
        basisText = CStr();
        return false;
    }
    // With a null BJH kind nothing is recomputed, and the volumes already held are used; the
    // caller has to have made them.
    if (bjhAdsorption && !(adsVolumeValid && desVolumeValid)) ComputeSinglePointPoreVolumes(list, bjhAdsorption);
    if (adsVolumeValid) {
        adsWidthValid = true;
        // Width is 4V/A, with 1e-6 for cm3 to m3 and 1e10 for metres to angstroms: 0.5 cm3/g over
        // 200 m2/g gives 100 angstroms.
        adsAverageWidth = poreVolume[0] * 4.0 / area * 1e-6 * 1e10;
    }
    if (desVolumeValid) {
        desWidthValid = true;
        desAverageWidth = poreVolume[1] * 4.0 / area * 1e-6 * 1e10;
    }
    return true;
}

// Diameter of equal spheres, 6 / (area * density): 200 m2/g at 3 g/cm3 gives 6 / 600 * 10000 = 100
// angstroms. A zero or non-finite product gives 0, which callers take as no size.
double CSummaryReportType::ComputeNanoparticleSize(double surfaceArea, double density) {
    const double product = surfaceArea * density;
    if (product == 0.0 || !std::isfinite(product)) return 0.0;
    return 6.0 / product * 10000.0;
}

// Selection 0 is adsorption, 1 desorption and 2 the single point. Other values read the adsorption
// pressure here, whereas the two setters ignore them.
double CSummaryReportType::GetPressureInUse(int selection) const {
    if (selection == 1) return desPressureInUse;
    if (selection == 2) return singlePointPressureInUse;
    return adsPressureInUse;
}

void CSummaryReportType::SetIncludeFlag(int selection, std::int16_t flag) {
    if (selection == 0) adsTotalPoreVolume = flag;
    else if (selection == 1) desTotalPoreVolume = flag;
    else if (selection == 2) singlePointArea = flag;
}

void CSummaryReportType::SetPressure(int selection, double value) {
    if (selection == 0) {
        adsPressureInUse = adsPoreVolumePressure = value;
    } else if (selection == 1) {
        desPressureInUse = desPoreVolumePressure = value;
    } else if (selection == 2) {
        singlePointPressureInUse = singlePointPressure = value;
    }
}

// Zero is what makes ComputeSinglePointArea choose its pressure automatically.
void CSummaryReportType::ResetSinglePointPressure() { singlePointPressureInUse = singlePointPressure = 0.0; }

void CSummaryReportType::AppendSinglePointTable(CLabelValueTable& table, GADList& list) {
    const GAD& dataSet = FirstDataSet(list);
    // Has to run before the rows, which read the volumes, the flags and the pressures in use that
    // it sets.
    ComputeSinglePointPoreVolumes(list, dataSet.FindReportType(kBJHAdsorptionId));
    CStr dimension = GetUnitSelectionBJHPoreDim()->GetChoiceLabel();
    dimension.MakeLower();
    for (int i = 0; i < 2; ++i) {
        const std::size_t b = static_cast<std::size_t>(i);
        const double x = i == 0 ? adsPressureInUse : desPressureInUse;
        const bool include = (i == 0 ? adsTotalPoreVolume : desTotalPoreVolume) != 0;
        const bool missing = !include || x <= 0.0 || !(i == 0 ? adsVolumeValid : desVolumeValid);
        table.AddRowById(i == 0 ? res::IDS_SUM_SP_ADS_HEADING : res::IDS_SUM_SP_DES_HEADING, CStr(u" "));
        // Without a density factor no amount is a volume: the row says so rather than "not available".
        const CStr noVolume = include && !IsUsableDensityFactor(dataSet.densityFactor) ? GetDensityFactorReason()
                                                                                       : CStr(res::IDS_SUM_NOT_AVAILABLE);
        table.AddRowById(res::IDS_SUM_SP_VOLUME, missing ? noVolume : DPoreVolume(poreVolume[b]).FormatWithUnit());
        table.AddRowById(res::IDS_SUM_SP_PRESSURE, missing ? CStr(res::IDS_SUM_NO_PRESSURE) : DPressureRel(x).Format());
        boost::wformat label = FormatFromResource(res::IDS_SUM_SP_LARGEST_PORE);
        // Keeps boost from throwing when a resource text has more or fewer placeholders than
        // arguments.
        label.exceptions(boost::io::no_error_bits);
        label % dimension;
        // The size can be missing on its own, since a volume is valid without one.
        table.AddRow(CStr(label), missing || poreVolume[2 + b] <= 0.0 ? CStr(res::IDS_SUM_NOT_AVAILABLE)
                                                                        : DPoreSize(poreVolume[2 + b]).FormatWithUnit());
        table.AddBlankRow();
    }
    if (singlePointArea != 0 && ComputeSinglePointArea(dataSet)) {
        table.AddRowById(res::IDS_SUM_SP_AREA, DSurfaceArea(singlePointAreaValue).FormatWithUnit());
        table.AddRowById(res::IDS_SUM_SP_PRESSURE, DPressureRel(singlePointPressureInUse).Format());
    } else {
        table.AddRowById(res::IDS_SUM_SP_AREA, CStr(res::IDS_SUM_NOT_AVAILABLE));
        table.AddRowById(res::IDS_SUM_SP_PRESSURE, CStr(res::IDS_SUM_NO_PRESSURE));
    }
}
