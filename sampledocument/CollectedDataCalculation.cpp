// The isotherm calculation of the collected data: the raw columns of every point (measured
// pressure, quantity dosed, elapsed time) become the corrected and relative pressures and the
// quantities adsorbed, optionally smoothed, and the gas compositions of a mass-spectrometer
// block. The formulas are the adsorptive's (conditions/AdsorbedAmount.h); this file decides
// which inputs go in and where the results go.

#include "sampledocument/CGasAdsCollectedData.h"

#include "adsorptive/CAdsorptiveDataSubset.h"
#include "adsorptive/CMassSpecList.h"
#include "conditions/AdsorbedAmount.h"
#include "conditions/CFreeSpace.h"
#include "conditions/CGasCollFreespace.h"
#include "conditions/CGasCollPoAndT.h"
#include "conditions/CGasCollPressTable.h"
#include "conditions/CPoAndT.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/CNumNNLS.h"
#include "resources/ids/SampleDocument.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CIsothermSmooth.h"
#include "sampledocument/NormaliseToTotal.h"

#include <boost/format.hpp>

#include <cmath>

#include "foundation/MessageFormat.h"

namespace {

constexpr double kTranspirationStop = 0.99;
constexpr std::uint32_t kMinutesToMs = 60000;
// The composition takes columns 5 to 9 and the residual column 10, so raising the number of
// composition columns alone would run into the residual.
constexpr std::uint32_t kFirstCompositionColumn = 5;
constexpr std::uint32_t kCompositionColumns = 5;
constexpr std::uint32_t kResidualColumn = 10;
constexpr double kLiquidMolarVolumeFactor = 22414.0;
constexpr double kWarmDoseFactor = 0.9986842105263158;  // 759 / 760

// A mass of 0, below 0 or not finite (a damaged or imported record) gives no amount per gram;
// dividing by it would put NaN or infinite quantities into the table.
bool HasAmountPerGram(double mass) { return std::isfinite(mass) && mass > 0.0; }

} // namespace

// Scales the values in proportion so that they add up to the total: 1 and 3 with a total of 100
// become 25 and 75. Values with a sum of 0, an empty vector included, stay as they are, since no
// scale exists for them.
void NormaliseToTotal(CNumVector<double>& values, double total) {
    double sum = 0.0;
    for (double v : values) sum += v;
    if (sum == 0.0 || values.GetCount() == 0) return;
    const double scale = total / sum;
    for (double& v : values) v *= scale;
}

// Missing report options count as thermal transpiration switched off.
int CGasAdsCollectedData::RecalculateWithReportOptions() {
    return Recalculate(m_reportOptions && m_reportOptions->GetThermalTranspiration() != 0 ? 1 : 0);
}

// Reads columns 0 (measured pressure) and 2 (dose) of each row and writes 1 (relative pressure), 3
// (corrected pressure) and 4 (quantity). The status is 0 for success, 1 for a negative analysis
// temperature when it is taken from Po, 2 for failed smoothing and 3 for failed relative
// pressures. The first problem met is the one reported, and none of them stops the calculation.
int CGasAdsCollectedData::Recalculate(std::uint8_t thermalTranspiration) {
    CPressureTable& rows = m_pressureTable->GetPoints();
    const std::uint16_t n = rows.GetRowCount();
    CNumVector<double> pressures(n), doses(n);
    CNumVector<std::uint32_t> times(n);
    for (std::uint16_t r = 0; r < n; ++r) {
        const CPressureData& row = rows.GetRow(r);
        pressures[r] = row.GetPointValue(0);
        doses[r] = row.GetPointValue(2);
        // Minutes become milliseconds, 90 giving 5400000; the 32-bit product holds up to 71582
        // minutes.
        times[r] = std::uint32_t{row.ElapsedMinutes} * kMinutesToMs;
    }
    int status = 0;
    CNumVector<double> corrected, relative, quantities;
    const std::shared_ptr<CPoAndT> source = GetPoAndTSource();
    if (source) {
        if (m_poAndT->m_tempSource == TempFromPo && source->GetAnalysisTemperature() < 0.0) status = 1;
        if (thermalTranspiration) {
            const double tube = m_reportOptions ? m_reportOptions->GetTubeDiameter() : CReportOptionsSubset::kDefaultTubeDiameter;
            const double molecule = m_adsorptive ? m_adsorptive->GetHardSphereDiameter() : 0.0;
            CorrectThermalTranspiration(corrected, pressures, tube, molecule, *source, kTranspirationStop);
        } else {
            // With the correction off, column 3 receives the measured pressures unchanged.
            corrected = pressures;
        }
        const bool relativeOk = ToRelativePressures(relative, corrected, times, *source);
        if (!relativeOk && status == 0) status = 3;
        m_pressureTable->GetPoints().ModeOverride = relativeOk ? 1 : 0;
        // The quantities are worked out from the pressures as measured, not from the
        // transpiration-corrected ones.
        CalculateQuantities(quantities, pressures, doses, times, *source);
    }
    // Smoothing needs the quantities as its abscissa, so it comes after them. It replaces the
    // corrected pressures only when it succeeds, and its status gives way to an earlier one.
    if (m_reportOptions && m_reportOptions->IsSmoothingOn()) {
        const int smoothed = SmoothIsotherm(corrected, quantities);
        if (smoothed != 0 && status == 0) status = smoothed;
    }
    // Without a Po and temperature source the relative vector is empty, so no row is written and
    // columns 1, 3 and 4 keep what they held. Where the quantities are missing because there was
    // no free-space model, column 4 becomes 0.
    for (std::uint32_t r = 0; r < relative.GetCount() && r < n; ++r) {
        CPressureData& row = rows.GetRow(static_cast<std::uint16_t>(r));
        row.GetPointValue(1) = relative[r];
        row.GetPointValue(3) = corrected[r];
        row.GetPointValue(4) = r < quantities.GetCount() ? quantities[r] : 0.0;
    }
    // The composition depends on the mass-spectrometer data and not on the source, so it is fitted
    // even when the isotherm columns were left alone.
    FitGasComposition();
    return status;
}

void CGasAdsCollectedData::CalculateQuantities(CNumVector<double>& quantities, const CNumVector<double>& pressures,
                                               const CNumVector<double>& doses,
                                               const CNumVector<std::uint32_t>& times, const CPoAndT& source) const {
    // Emptied first, so that a missing free-space model leaves no quantities at all, while an
    // unusable mass gives one 0 for each dose.
    quantities.Resize(0);
    const std::shared_ptr<CFreeSpace> model = GetFreeSpaceModel(&source);
    if (!model) return;
    const double mass = SampleMass();
    if (!HasAmountPerGram(mass)) {
        quantities.Resize(doses.GetCount());
        quantities.Fill(0.0);
        return;
    }
    // The order of the cases decides between them: an entered corrected free space goes before
    // both features, and the old conversions go before the vapor relation. The compressibility
    // formula is what remains, and there the displaced volume stays 0 unless the compressibility
    // flag is set and an adsorptive is present.
    if (m_freeSpace->m_type == FreeSpaceEnteredCorrected) {
        m_freeSpace->ComputeTableCorrectedAmounts(quantities, doses, pressures, times, mass, SampleDensity(),
                                                  GetEffectiveFSFactor(), source, GetNonIdeality(),
                                                  GetEffectiveNonidealityCorrection());
    } else if (FeatureOn(kFeatureOldConversions)) {
        AdsorbedFromDosed(quantities, doses, pressures, mass, *model, GetNonIdeality());
    } else if (FeatureOn(kFeatureVaporRelation) && m_freeSpace->m_nonIdealitySource != 0) {
        AdsorbedFromDosedNonIdeal(quantities, doses, pressures, mass, *model, source, GetNonIdeality(),
                                  GetEffectiveNonidealityCorrection());
    } else {
        const CGasCompressibilityBase& gas = GetActiveData();
        double displaced = 0.0;
        if (m_compressibility->GetFlag() != 0 && m_adsorptive)
            displaced = m_adsorptive->GetDensityConversionFactor(source.GetAnalysisTemperature(), gas) *
                        kLiquidMolarVolumeFactor;
        AdsorbedFromDosedCompressibility(quantities, doses, pressures, mass, *model, source, gas, displaced);
    }
}

// Hands the pressures as x and the quantities as y to the smoother and copies the pressures back
// only on success, so a failure leaves them untouched. The 2 it returns is the status Recalculate
// passes on. A table whose quantities are all 0, as an unusable mass produces, ends in 2 because
// the smoother refuses amounts that are not positive.
int CGasAdsCollectedData::SmoothIsotherm(CNumVector<double>& pressures, const CNumVector<double>& quantities) const {
    CIsothermSmooth::Points points(pressures.GetCount());
    for (std::uint32_t i = 0; i < pressures.GetCount(); ++i) {
        points[i].x = pressures[i];
        points[i].y = i < quantities.GetCount() ? quantities[i] : 0.0;
    }
    CIsothermSmooth smoother;
    if (!smoother.SmoothIsotherm(GetPo(), points)) return 2;
    for (std::uint32_t i = 0; i < pressures.GetCount(); ++i) pressures[i] = points[i].x;
    return 0;
}

// An empty text means the block is usable: one intensity row for each point and one column for
// each mass. A wrong row count is reported before a wrong column count is looked at.
// FitGasComposition relies on this agreement when it indexes the matrix by point and mass.
CStr CGasAdsCollectedData::CheckMassSpecData() const {
    if (m_masses.GetCount() == 0 || m_intensities.GetRowCount() == 0 || m_intensities.GetColumnCount() == 0)
        return CStr(res::IDS_CD_MASS_SPEC_MISSING);
    if (m_intensities.GetRowCount() == m_pressureTable->GetRowCount()) {
        if (m_intensities.GetColumnCount() == m_masses.GetCount()) return {};
        return CStr(FormatFromResource(res::IDS_CD_MASS_SPEC_COLUMNS) % m_intensities.GetColumnCount() %
                    m_masses.GetCount());
    }
    return CStr(FormatFromResource(res::IDS_CD_MASS_SPEC_ROWS) % m_intensities.GetRowCount() %
                m_pressureTable->GetRowCount());
}

void CGasAdsCollectedData::FitGasComposition() {
    CPressureTable& rows = m_pressureTable->GetPoints();
    if (m_adsorptive) rows.SyncMassSpecList(m_adsorptive->GetMassSpecList());
    const CMassSpecList& species = rows.GetMassSpecList();
    // Leaving here keeps whatever the composition and residual columns already hold.
    if (!CheckMassSpecData().IsEmpty() || species.GetCount() == 0) return;
    const std::uint32_t masses = m_masses.GetCount();
    const std::uint32_t count = static_cast<std::uint32_t>(species.GetCount());
    // One row for each mass and one column for each species; the matrix is the same for every
    // point, so it is filled once and only the measured intensities change between solves.
    CNumMatrix design(masses, count);
    for (std::uint32_t j = 0; j < masses; ++j)
        for (std::uint32_t i = 0; i < count; ++i)
            design(j, i) = species.GetAt(static_cast<int>(i)).GetFragmentFraction(m_masses[j]);
    for (std::uint16_t f = 0; f < rows.GetRowCount(); ++f) {
        const CNumVector<double>& measured = m_intensities[f];
        CNumNNLS solver(design, measured);
        solver.Run();
        CNumVector<double> x = solver.GetSolution();
        // A solution of another length is replaced by one with an entry for each species, since
        // the loops below index it up to count.
        if (x.GetCount() != count) x = CNumVector<double>(count);
        double residual = 0.0;
        for (std::uint32_t j = 0; j < masses; ++j) {
            // Terms without a positive measured intensity have no relative error to add.
            if (!(measured[j] > 0.0)) continue;
            double fitted = 0.0;
            for (std::uint32_t i = 0; i < count; ++i) fitted += design(j, i) * x[i];
            // The squared deviation relative to the measured intensity: fitted 5 against measured
            // 4 adds 0.25.
            residual += (fitted - measured[j]) * (fitted - measured[j]) / measured[j];
        }
        // Has to follow the residual, which compares the unscaled solution with the intensities.
        // The total of 100 spans all species, so with more than five of them the stored columns
        // can add up to less.
        NormaliseToTotal(x, 100.0);
        CPressureData& row = rows.GetRow(f);
        for (std::uint32_t i = 0; i < count && i < kCompositionColumns; ++i)
            row.GetPointValue(kFirstCompositionColumn + i) = x[i];
        row.GetPointValue(kResidualColumn) = residual;
    }
}

// The way back from quantities to doses: reads columns 4 and 3 of the given table and writes
// column 2. Without a source or a free-space model the table stays as it is.
void CGasAdsCollectedData::ComputeDosesFromAdsorbed(CPressureTable& table, double sampleMass) const {
    const std::shared_ptr<CPoAndT> source = GetPoAndTSource();
    if (!source) return;
    const std::shared_ptr<CFreeSpace> model = GetFreeSpaceModel(source.get());
    if (!model) return;
    const std::uint16_t n = table.GetRowCount();
    CNumVector<double> adsorbed(n), pressures(n), doses;
    for (std::uint16_t r = 0; r < n; ++r) {
        adsorbed[r] = table.GetRow(r).GetPointValue(4);
        pressures[r] = table.GetRow(r).GetPointValue(3);
    }
    DosedFromAdsorbedNonIdeal(doses, adsorbed, pressures, sampleMass, *model, *source, GetNonIdeality(),
                              GetEffectiveNonidealityCorrection());
    for (std::uint16_t r = 0; r < n && r < doses.GetCount(); ++r) table.GetRow(r).GetPointValue(2) = doses[r];
}

// Adds to the stored doses in place, so each further call adds the same amount again. The model is
// created for the blank-tube type whatever type the free space has, and column 3 must already hold
// the pressures, because the addition is computed from them.
void CGasAdsCollectedData::AddWarmFreeSpaceToDoses() {
    const std::shared_ptr<CPoAndT> source = GetPoAndTSource();
    if (!source) return;
    const double density = m_information ? SampleDensity() : 1.0;
    const std::shared_ptr<CFreeSpace> model = m_freeSpace->CreateFreeSpaceModelForType(
        FreeSpaceFromBlank, SampleMass(), density, GetEffectiveFSFactor(), *source);
    if (!model) return;
    const double warm = model->GetWarmFreeSpace(true);
    const double alpha = m_adsorptive ? m_adsorptive->GetNonIdeality() : 0.0;
    CPressureTable& rows = m_pressureTable->GetPoints();
    for (std::uint16_t r = 0; r < rows.GetRowCount(); ++r) {
        CPressureData& row = rows.GetRow(r);
        const double p = row.GetPointValue(3);
        // A warm free space of 10 at a pressure of 760 with alpha 0 adds 10 * 759 / 760, about
        // 9.98684, to the dose.
        row.GetPointValue(2) += warm * p * (p * alpha + 1.0) / 760.0 * kWarmDoseFactor;
    }
}

// Goes from doses to amounts per gram with the non-ideal formula at a correction of 0, then back
// to doses with the plain formula. An empty table, a missing source or model, or an unusable mass
// leaves the rows unchanged.
void CGasAdsCollectedData::ConvertOldQuantities() {
    CPressureTable& rows = m_pressureTable->GetPoints();
    const std::uint16_t n = rows.GetRowCount();
    if (n == 0) return;
    const std::shared_ptr<CPoAndT> source = GetPoAndTSource();
    if (!source) return;
    const std::shared_ptr<CFreeSpace> model = GetFreeSpaceModel(source.get());
    if (!model) return;
    CNumVector<double> doses(n), pressures(n), adsorbed, plainDoses;
    for (std::uint16_t r = 0; r < n; ++r) {
        doses[r] = rows.GetRow(r).GetPointValue(2);
        pressures[r] = rows.GetRow(r).GetPointValue(3);
    }
    const double mass = SampleMass();
    if (!HasAmountPerGram(mass)) return;
    AdsorbedFromDosedNonIdeal(adsorbed, doses, pressures, mass, *model, *source, GetNonIdeality(), 0.0);
    DosedFromAdsorbed(plainDoses, adsorbed, pressures, mass, *model, GetNonIdeality());
    // Column 4 takes the plain-formula doses; column 2 keeps the stored doses, which the plain
    // recalculation reads, so the old quantities survive.
    for (std::uint16_t r = 0; r < n && r < plainDoses.GetCount(); ++r) rows.GetRow(r).GetPointValue(4) = plainDoses[r];
}
