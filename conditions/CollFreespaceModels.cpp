// The free-space models the collection free-space section builds, and the amounts adsorbed of
// free-space type 3, corrected by its point table.

#include "conditions/AdsorbedAmount.h"
#include "conditions/CFreeSpace.h"
#include "conditions/CGasCollFreespace.h"
#include "conditions/CTemperatureInfo.h"

#include <algorithm>
#include <limits>

// The first case that applies wins: own tube volumes for the reference, then the blank, then the
// entered values when no tube is attached, then the tube's zone volumes, and last the tube's
// stored free spaces. The result is always a plain CFreeSpace by value.
CFreeSpace CGasCollFreespace::BuildFreeSpace(double mass, double density, double factor,
                                             const CTemperatureInfo& temperatures, bool reference) const
{
    const double port = m_portVolume.Get();
    // This comes before the look at m_type, so the reference can use the section's own tube
    // whatever the type is. With the switch off, the reference is built exactly like the sample's
    // free space.
    if (reference && m_useOwnTubeVolumes != 0)
        return EmptyTubeFreeSpace(m_tube.GetFirstComputedVolume(), m_tube.GetSecondComputedVolume(),
                                  temperatures.GetAnalysisTemperature(), factor, port);
    if (m_type == FreeSpaceFromBlank)
        return ColdFreeSpaceLessSample(mass, density, temperatures.GetAnalysisTemperature(), m_blankCold, factor,
                                       port);
    // Returned by value, so just the CFreeSpace part of the entered model survives.
    // CreateFreeSpaceModel keeps the derived object because it hands out a pointer.
    if (!m_attachedTube) return CEnteredFreeSpace(m_enteredWarm.Get(), m_enteredCold.Get(), factor, port);
    // A tube of type 0 has its free space from its zone volumes.
    if (m_attachedTube->m_tubeType == 0) {
        // A density of 0, below 0 or NaN counts as 1, which avoids a division by zero: mass 0.5
        // then takes away a sample volume of 0.5.
        const double d = density > 0.0 ? density : 1.0;
        return ZoneFreeSpaceLessSample(m_attachedTube->GetFirstComputedVolume(),
                                       m_attachedTube->GetSecondComputedVolume(), mass / d,
                                       temperatures.GetAnalysisTemperature(), factor, port);
    }
    return CCalculatedFreeSpace(temperatures, m_attachedTube->m_warmFreeSpace.Get(),
                                m_attachedTube->m_coldFreeSpace.Get(), mass, density, factor, port);
}

std::shared_ptr<CFreeSpace> CGasCollFreespace::CreateFreeSpaceModel(std::uint16_t type, double mass, double density,
                                                                    double factor,
                                                                    const CTemperatureInfo& temperatures,
                                                                    std::uint16_t kindForType3) const
{
    // Type 3 has no model of its own here and is replaced once by the caller's choice. If that
    // choice is 3 again, the default case answers.
    const std::uint16_t kind = type == FreeSpaceEnteredCorrected ? kindForType3 : type;
    const double port = m_portVolume.Get();
    switch (kind) {
    case FreeSpaceMeasured:
    case FreeSpaceMeasuredSecondMethod:
    case FreeSpaceMeasuredAfter:
        return std::make_shared<CMeasuredFreeSpace>(m_measuredWarm.Get(), m_measuredCold.Get(), factor, port);
    case FreeSpaceEntered:
        return std::make_shared<CEnteredFreeSpace>(m_enteredWarm.Get(), m_enteredCold.Get(), factor, port);
    case FreeSpaceFromTube:
    case FreeSpaceFromBlank:
        // BuildFreeSpace makes its own choice from the section's members; false keeps it off the
        // reference branch.
        return std::make_shared<CFreeSpace>(BuildFreeSpace(mass, density, factor, temperatures, false));
    default:
        // Types without a model get zero volumes but keep the factor and port volume, so the
        // caller receives an object and not a null pointer.
        return std::make_shared<CFreeSpace>(0.0, 0.0, factor, port);
    }
}

std::shared_ptr<CFreeSpace> CGasCollFreespace::CreateFreeSpaceModel(double mass, double density, double factor,
                                                                    const CTemperatureInfo& temperatures) const
{
    // For the section's own type, with type 3 treated as entered.
    return CreateFreeSpaceModel(m_type, mass, density, factor, temperatures, FreeSpaceEntered);
}

std::shared_ptr<CFreeSpace> CGasCollFreespace::CreateFreeSpaceModelForType(std::uint16_t type, double mass,
                                                                           double density, double factor,
                                                                           const CTemperatureInfo& temperatures) const
{
    return CreateFreeSpaceModel(type, mass, density, factor, temperatures, FreeSpaceEntered);
}

// Takes from each dosed amount the free gas at the sample's pressure and the table's excess
// quantity, scaled to that pressure, then divides by the mass.
void CGasCollFreespace::ComputeTableCorrectedAmounts(CNumVector<double>& out, const CNumVector<double>& dosed,
                                                     const CNumVector<double>& pressures,
                                                     const CNumVector<std::uint32_t>& times, double mass,
                                                     double density, double factor,
                                                     const CTemperatureInfo& temperatures, double alpha,
                                                     double w) const
{
    // An empty result means that the correction does not apply; a result of zeros means that it
    // applies but there is no mass.
    if (m_type != FreeSpaceEnteredCorrected || m_table.GetCount() == 0) {
        out.Resize(0);
        return;
    }
    out.Resize(dosed.GetCount());
    // Points beyond the shortest input, and points skipped in the loop, keep this 0.
    out.Fill(0.0);
    // Without a sample mass there is no amount per gram: the points stay 0.
    if (!(mass > 0.0)) return;
    const double ta = temperatures.GetAnalysisTemperature();
    const CFreeSpace m0 = BuildFreeSpace(mass, density, factor, temperatures, false);
    const CFreeSpace m1 = BuildFreeSpace(mass, density, factor, temperatures, true);
    // The output has the length of dosed, but only points present in all three inputs can be
    // computed.
    const std::uint32_t count = std::min({dosed.GetCount(), pressures.GetCount(), times.GetCount()});
    for (std::uint32_t i = 0; i < count; ++i) {
        const double p = pressures[i];
        const double a0 = FreeGasNonIdeal(m0.GetWarmFreeSpace(true), m0.GetColdFreeSpace(true), p, ta, alpha, w,
                                          m0.GetFactor());
        // Whole minutes; a time past the 16-bit range reads the table's last point, not an early one.
        const auto minutes = static_cast<std::uint16_t>(
            std::min<std::uint32_t>(times[i] / 60000u, std::numeric_limits<std::uint16_t>::max()));
        // Times are in milliseconds and the fraction of a minute is dropped: 150000 reads the
        // table at minute 2.
        const double pt = m_table.PressureAt(minutes);
        const double a1 = FreeGasNonIdeal(m1.GetWarmFreeSpace(true), m1.GetColdFreeSpace(true), pt, ta, alpha, w,
                                          m1.GetFactor());
        // The non-ideal pressure term at the table's pressure. It divides below, so a zero, as at
        // pressure 0, skips the point.
        const double below = (pt * alpha + 1.0) * pt;
        if (below == 0.0) continue;
        // Scales the table's quantity from its own pressure to the sample's. With alpha 0 this is
        // plainly p / pt: 200 over 100 gives 2.
        const double r = ((p * alpha + 1.0) * p) / below;
        const double qt = m_table.QuantityAt(minutes);
        // With dosed 10, table quantity 3, a1 1, r 2, a0 4 and mass 0.5, the excess is (3 - 1) * 2
        // = 4, the amount taken off is 8, and the result is 2 / 0.5 = 4.
        out[i] = (dosed[i] - ((qt - a1) * r + a0)) / mass;
    }
}
