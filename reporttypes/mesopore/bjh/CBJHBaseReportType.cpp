/*
 * Keeps the settings shared by the four pore-size distribution kinds: their defaults, their stored
 * form and the choice of thickness equation. ReadBody accepts several older layouts, and the
 * version at which a field appeared differs between the BJH and Dollimore-Heal methods, so most
 * gates test both. WriteBody writes one layout for both methods, in the order ReadBody takes its
 * newest path; a new field needs the same place in both and a gate for older records. Reading
 * fills the members directly, so ReadFromStream has to clear up after a failure.
 */
#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"

#include "foundation/BinaryStream.h"
#include "report/model/ReportTypeText.h"
#include "reporttypebase/LegacySummaryFlags.h"

#include <istream>
#include <ostream>

namespace {
constexpr int kBJHAdsorptionSummaryEntry = 3;
constexpr int kBJHDesorptionSummaryEntry = 4;
// Highest thickness code accepted from a stream; SelectedEquation has a case for each code from 0
// to 5.
constexpr std::uint16_t kMaxThicknessType = 5;
} // namespace

CBJHBaseReportType::CBJHBaseReportType(const CFileSpec& spec, std::int32_t access, int constructionValue)
    : CReportType(spec, access, constructionValue) {}

CBJHBaseReportType::CBJHBaseReportType(CCoordSubset* owner, int constructionValue) : CReportType(owner, constructionValue) {}

CBJHBaseReportType::~CBJHBaseReportType() = default;

// Restores settings only: results, sampleFailed and the notices of an earlier run stay as they
// are.
void CBJHBaseReportType::Reset() {
    thicknessType = CThicknessFunction::HarkinsJura;
    halsey.Reset();
    harkinsJura.Reset();
    carbonBlack.Reset();
    broekhoffDeBoer.Reset();
    userDefined.Reset();
    krukJaroniecSayari.Reset();
    reportParts.fill(0);
    correction = CBJHCalc::eBJHMeasuredThinning;
    smoothDerivatives = 0;
    cumulativeDirection = 0;
    tabularMode = eBJHTabularIntervals;
    minPoreSize = 17.0;
    maxPoreSize = 3000.0;
    openEndFraction = 0.0;
    fixedPores.Reset();
    columns.Reset();
    adsParameters.Reset();
    // Set after adsParameters.Reset so that the reset cannot undo these two entries.
    adsParameters.SetByName(CStr(u"N2"), 9.53, 0.0);
    adsParameters.SetByName(CStr(u"Ar"), 10.44, 0.0);
    for (int i = 0; i < kPlotCount; ++i) {
        plots[static_cast<std::size_t>(i)].Reset();
        // Each position has its own default kind: plots[0] gets 2 and plots[5] gets 7, the range
        // ReadBody accepts. It must follow the plot's own Reset.
        plots[static_cast<std::size_t>(i)].plotKind = static_cast<std::uint16_t>(i + 2);
    }
    range.Set(0.1, 0.995, 1);
}

bool CBJHBaseReportType::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    // A read that stops midway leaves new and former values mixed, so everything returns to the
    // defaults.
    if (!ok) Reset();
    return ok;
}

bool CBJHBaseReportType::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    const bool bjh = IsBJHMethod();
    const bool dh = !bjh;
    // Records before version 8 have an extra record in front; unless it is skipped, every later
    // field would be read from the wrong position.
    if (v < 8 && !SkipLegacyReportRecord(in)) return false;

    std::uint16_t type = 0;
    if (!ReadLE(in, type)) return false;
    // A code above 5 is dropped without failing the read: a stored 9 leaves thicknessType as it
    // was before.
    if (type <= kMaxThicknessType) thicknessType = type;
    if (!halsey.ReadFromStream(in) || !harkinsJura.ReadFromStream(in)) return false;
    // Dollimore-Heal records hold these three equations in every version, BJH records from version
    // 4. The other path resets them so that nothing from the object's earlier state survives.
    if (dh || v >= 4) {
        if (!carbonBlack.ReadFromStream(in) || !broekhoffDeBoer.ReadFromStream(in) || !userDefined.ReadFromStream(in))
            return false;
    } else {
        carbonBlack.Reset();
        broekhoffDeBoer.Reset();
        userDefined.Reset();
    }
    if (dh || v >= 5) {
        if (!krukJaroniecSayari.ReadFromStream(in)) return false;
    } else {
        krukJaroniecSayari.Reset();
    }
    if (!ReadLE(in, minPoreSize) || !ReadLE(in, maxPoreSize)) return false;
    // Here the methods swap roles: BJH always stores the fraction, Dollimore-Heal only from
    // version 7. GetOpenEndFraction answers 0.0 for Dollimore-Heal whatever is held here.
    if ((bjh || v >= 7) && !ReadLE(in, openEndFraction)) return false;
    for (std::uint16_t& part : reportParts)
        if (!ReadLE(in, part)) return false;
    if (!ReadLE(in, tabularMode)) return false;
    // Every BJH read tells the summary what this branch's record said about the summary page;
    // the summary report clears the table at the start of each legacy file.
    if (bjh)
        LegacySummaryFlags::SetSummaryOption(GetReportId() == kBJHAdsorptionId ? kBJHAdsorptionSummaryEntry
                                                                               : kBJHDesorptionSummaryEntry,
                                             reportParts[eBJHSummaryFlag]);
    if ((dh || v > 1) && !ReadLE(in, smoothDerivatives)) return false;
    // This gate and the next differ by method. A version 5 BJH record holds a correction but no
    // cumulativeDirection, which becomes 0; a version 5 Dollimore-Heal record holds the direction
    // but no correction, which becomes measured thinning.
    if ((dh && v >= 7) || (bjh && v >= 5)) {
        std::uint16_t stored = 0;
        if (!ReadLE(in, stored)) return false;
        correction = static_cast<CBJHCalc::ECorrection>(stored);
    } else {
        correction = CBJHCalc::eBJHMeasuredThinning;
    }
    if ((dh && v >= 2) || (bjh && v >= 6)) {
        if (!ReadLE(in, cumulativeDirection)) return false;
    } else {
        cumulativeDirection = 0;
    }
    if (!fixedPores.ReadFromStream(in) || !adsParameters.ReadFromStream(in) || !columns.ReadFromStream(in)) return false;
    for (int i = 0; i < kPlotCount; ++i) {
        CBJHPlotData& plot = plots[static_cast<std::size_t>(i)];
        if (!plot.ReadFromStream(in)) return false;
        // An unknown kind falls back to the default of its position, as in Reset: plots[3] becomes
        // 5.
        if (plot.plotKind < eBJHPlotCumVolume || plot.plotKind > eBJHPlotImported)
            plot.plotKind = static_cast<std::uint16_t>(i + 2);
    }
    if (dh || v >= 3) {
        if (!range.ReadFromStream(in)) return false;
    } else {
        range.Reset();
    }
    // These versions end with a separate block of plot kinds that overrides those read with the
    // plots, so it has to come after the loop above.
    if (((bjh && v >= 3 && v <= 6) || (dh && v <= 2)) && !ReadOldPlotKinds(in)) return false;
    return in.good();
}

// Eight 16-bit values; the first is not a plot's. Old kinds 1 to 6 are today's 2 to 7.
bool CBJHBaseReportType::ReadOldPlotKinds(std::istream& in) {
    std::array<std::uint16_t, 8> old{};
    for (std::uint16_t& value : old)
        if (!ReadLE(in, value)) return false;
    // With old[1] equal to 3, plots[0] gets kind 4. A value of 0 or above 6 keeps the kind already
    // read. The eighth value is read but not used.
    for (int k = 0; k < kPlotCount; ++k) {
        const std::uint16_t n = old[static_cast<std::size_t>(k + 1)];
        if (n >= 1 && n <= 6) plots[static_cast<std::size_t>(k)].plotKind = static_cast<std::uint16_t>(n + 1);
    }
    return true;
}

bool CBJHBaseReportType::WriteBody(std::ostream& out) const {
    // The member has 32 bits, the record 16. A value of -1 is written as 65535, which ReadBody
    // then ignores as above 5.
    WriteLE(out, static_cast<std::uint16_t>(thicknessType & 0xFFFF));
    halsey.WriteToStream(out);
    harkinsJura.WriteToStream(out);
    carbonBlack.WriteToStream(out);
    broekhoffDeBoer.WriteToStream(out);
    userDefined.WriteToStream(out);
    krukJaroniecSayari.WriteToStream(out);
    WriteLE(out, minPoreSize);
    WriteLE(out, maxPoreSize);
    WriteLE(out, openEndFraction);
    for (std::uint16_t part : reportParts) WriteLE(out, part);
    WriteLE(out, tabularMode);
    WriteLE(out, smoothDerivatives);
    WriteLE(out, static_cast<std::uint16_t>(static_cast<std::uint32_t>(correction) & 0xFFFF));
    WriteLE(out, cumulativeDirection);
    fixedPores.WriteToStream(out);
    adsParameters.WriteToStream(out);
    columns.WriteToStream(out);
    for (const CBJHPlotData& plot : plots) plot.WriteToStream(out);
    range.WriteToStream(out);
    // Stream errors persist, so this one test covers the writes above.
    return out.good();
}

std::uint16_t CBJHBaseReportType::GetOptionsDialogId() const {
    return IsBJHMethod() ? kBJHOptionsDialogId : kDHOptionsDialogId;
}

// Delegates to the const overload so that the switch exists once; casting const away is valid
// because this object is not const here.
Equation* CBJHBaseReportType::SelectedEquation() {
    return const_cast<Equation*>(static_cast<const CBJHBaseReportType*>(this)->SelectedEquation());
}

// The pointer refers to a member, so the caller does not own it. One taken before thicknessType
// changes still names the former equation.
const Equation* CBJHBaseReportType::SelectedEquation() const {
    switch (thicknessType) {
    case CThicknessFunction::Halsey: return &halsey;
    case CThicknessFunction::HarkinsJura: return &harkinsJura;
    case CThicknessFunction::CarbonBlack: return &carbonBlack;
    case CThicknessFunction::BroekhoffDeBoer: return &broekhoffDeBoer;
    case CThicknessFunction::UserTable: return &userDefined;
    case CThicknessFunction::KrukJaroniecSayari: return &krukJaroniecSayari;
    default: return nullptr;
    }
}

// The index is unsigned, so -1 arrives as 65535 and gets the spare record. Edits to that record
// last only until the next call with a bad index.
CBJHPlotData& CBJHBaseReportType::GetPlot(std::uint16_t index) {
    if (index < kPlotCount) return plots[index];
    // Callers pass 0 to 5; anything else gets a record of defaults, never memory past the six.
    m_sparePlot.Reset();
    return m_sparePlot;
}

// Changes only the two limits; results already computed keep the window they were made with until
// the next run.
void CBJHBaseReportType::SetPoreSizeWindow(double minimum, double maximum) {
    minPoreSize = minimum;
    maxPoreSize = maximum;
}
