// The isotherm kind's preparation of a report: one point set a data set, the headings and
// notices of the error list, and the parts in their order.

#include "adsorptive/CGasCompressibilityBase.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "reporttypebase/IGADSample.h"
#include "reporttypes/isotherm/CIsothermReportType.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "resources/ids/BETReport.h"
#include "resources/ids/IsothermReport.h"

#include <cmath>

namespace {

// The parts in their order: the error table (-1), the tabular part (0), then the plot kinds.
constexpr int kIsoPlotKindOfPart[] = {1, 0, 3, 2, 4};
// Indexed by part number less one, so it must stay in step with kIsoPlotKindOfPart: part 1 is kind
// 1, the linear plot. The order differs from the title table that is indexed by kind.
constexpr unsigned kIsoPlotTitle[] = {res::IDS_ISO_TITLE_LINEAR, res::IDS_ISO_TITLE_LOG, res::IDS_ISO_TITLE_ABS_LINEAR,
                                      res::IDS_ISO_TITLE_ABS_LOG, res::IDS_ISO_TITLE_COMPOSITION};

// A file path as text: it enters the error list as it stands.
CStr IsoShortPath(const CFileSpec& file) { return file.GetCompactPath(54); }

// Whether any point of [first, end) has a negative absolute pressure.
bool IsoAnyNegative(const SIsothermPointSet& set, std::uint16_t first, std::uint16_t end) {
    // The second bound stops the scan at the end of the table when a branch count is larger than
    // it.
    for (std::uint16_t i = first; i < end && i < set.absPoints.GetCount(); ++i)
        if (set.absPoints[i].X() < 0.0) return true;
    return false;
}

} // namespace

// Has to apply the same conditions as IsoProducedPart, or a part would be missing or come out as
// unknown. The count holds only after DoPlotReport has set hasErrors and hasPlotData. An error
// table, the tabular part and two wanted plots give 4.
std::uint16_t CIsothermReportType::GetPartCount() const {
    std::uint16_t count = (hasErrors != 0 ? 1 : 0) + (partFlags[eIsoTabular] != 0 ? 1 : 0);
    for (int k = 1; k <= 5; ++k)
        if (partFlags[static_cast<std::size_t>(k)] != 0 && hasPlotData != 0) ++count;
    return count;
}

// The produced parts in order: -1 the error table, 0 the tabular part, 1 to 5 the plots by
// their part flag; -2 past the last.
static int IsoProducedPart(const CIsothermReportType& kind, int index) {
    // The index is lowered only for parts that are produced, because && skips the decrement when
    // the flag is off. Without errors, with the tabular part and plots 2 and 5, index 1 passes the
    // tabular part, reaches 0 and stops at plot 2.
    if (kind.hasErrors != 0 && index-- == 0) return -1;
    if (kind.partFlags[eIsoTabular] != 0 && index-- == 0) return 0;
    for (int k = 1; k <= 5; ++k)
        if (kind.partFlags[static_cast<std::size_t>(k)] != 0 && kind.hasPlotData != 0 && index-- == 0) return k;
    return -2;
}

// The description is put in front for the error table and for an unknown part; the other titles
// stand alone.
CStr CIsothermReportType::GetPartTitle(int part) const {
    CStr title(res::IDS_ISO_DESCRIPTION);
    const int produced = IsoProducedPart(*this, part);
    switch (produced) {
    case -1: title += CStr(res::IDS_ISO_TITLE_ERRORS); return title;
    case -2: title += u" Unknown"; return title;
    case 0: return CStr(res::IDS_ISO_TITLE_TABULAR);
    default: return CStr(kIsoPlotTitle[produced - 1]);
    }
}

CReportDataItemBase* CIsothermReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page,
                                                         GADList& list, CReportDataItemBase* previous) {
    (void)model;
    const int produced = IsoProducedPart(*this, part);
    // An index past the last part adds nothing and hands back the previous item, so the chain of
    // items stays intact.
    if (produced == -2) return previous;
    if (produced == -1) return AddReportErrorTable(page, previous);
    if (produced == 0) return MakeTabularPart(page, list, previous);
    return MakePlotPart(kIsoPlotKindOfPart[produced - 1], page, list, previous);
}

void CIsothermReportType::BuildPointSet(SIsothermPointSet& set, const GAD& dataSet) const {
    const std::uint16_t rows = dataSet.points.GetCount();
    set.desStart = dataSet.adsorptionCount;
    // When the two branch counts do not add up to the rows, desorption is taken to start on the
    // last adsorption point. Counts of 30 and 21 over 50 rows move the start from 30 to 29.
    if (dataSet.adsorptionCount + dataSet.desorptionCount != rows && set.desStart > 0) --set.desStart;
    set.multiCycle = dataSet.HasFurtherCycles() ? 1 : 0;
    // A cycled data set keeps its full table, since the branch collection would not give
    // AddCycleCurves the later cycles; the others keep the rows of the report range.
    if (set.multiCycle != 0) {
        dataSet.GetFullTablePoints(set.relPoints, set.absPoints);
    } else {
        dataSet.CollectPointsForReport(set.relPoints, GAD::kRelativeColumn, kReportId, dataSet.range, GAD_BOTH, false);
        dataSet.CollectPointsForReport(set.absPoints, GAD::kAbsoluteColumn, kReportId, dataSet.range, GAD_BOTH, false);
    }
    // The branch counts come from separate collections into a scratch table, in the cycled case
    // too. It is emptied in between so that the second count holds desorption alone.
    GADPointTable scratch;
    dataSet.CollectPointsForReport(scratch, GAD::kRelativeColumn, kReportId, dataSet.range, GAD_ADSORPTION, false);
    set.adsCount = scratch.GetCount();
    scratch.RemoveAll();
    dataSet.CollectPointsForReport(scratch, GAD::kRelativeColumn, kReportId, dataSet.range, GAD_DESORPTION, false);
    set.desCount = scratch.GetCount();
    set.valid = (set.relPoints.GetCount() != 0 && set.adsCount != 0) ? 1 : 0;
    set.sampleFile = dataSet.GetSampleFile();
}

// Checks the branches that are selected for plotting, then the gas model. A real notice is added
// on each call and turns on the error table; the message that the data are in order does neither
// when it repeats.
void CIsothermReportType::AddDataNotice(const GAD& dataSet, const SIsothermPointSet& set) {
    bool negative = false;
    const std::uint16_t count = set.absPoints.GetCount();
    if (branchFlags[eIsoAdsorption] != 0) {
        // With both branches selected the whole table is scanned, including later cycles; with
        // adsorption alone just its own rows.
        negative = IsoAnyNegative(set, 0, branchFlags[eIsoDesorption] != 0 ? count : set.adsCount);
    } else if (branchFlags[eIsoDesorption] != 0) {
        // AddIsothermCurve does not draw a desorption of fewer than two points, so there is
        // nothing to report on.
        if (set.desCount < 2) return;
        negative = IsoAnyNegative(set, static_cast<std::uint16_t>(count - std::min(count, set.desCount)), count);
    }
    CStr notice;
    if (negative) notice += CStr(res::IDS_ISO_NEGATIVE_PRESSURE);
    double shift = 0.0;
    const double model = dataSet.EvaluateGasModelAtLastPoint(&shift);
    // Written as a negation so that a result that is not a number also counts as no gas model.
    if (!(model > 0.0)) {
        // The texts are compared, not the values: a shift too small to show in the display format
        // would be reported as zero, so it is left out.
        notice += CStr(res::IDS_ISO_NO_GAS_MODEL);
    } else if (shift != 0.0 && DBathTemp(shift).Format() != DBathTemp(0.0).Format()) {
        // The shift and its unit follow the text as they stand.
        const DBathTemp value(shift);
        notice += CStr(res::IDS_ISO_TEMPERATURE_SHIFT);
        notice += value.Format();
        notice += u" ";
        notice += value.GetUnitLabel();
    }
    if (notice.IsEmpty()) {
        const CStr computed(res::IDS_ISO_DATA_OK);
        // Remembered in a member, so the message is not repeated for the next data set or the next
        // run.
        if (computed != lastDataNotice) {
            AddErrorText(computed);
            lastDataNotice = computed;
        }
        return;
    }
    AddErrorText(notice);
    hasErrors = 1;
}

// Prepares everything the part methods read: point sets, skip marks, hasErrors and hasPlotData. It
// returns false when the count is out of range or the first data set has no usable points; a
// failed overlay is marked as skipped and the report goes on.
bool CIsothermReportType::DoPlotReport(GADList& list, std::int32_t count) {
    // The upper limit comes from the list's 16-bit index, to which the loop counter is cast.
    if (count <= 0 || count > 65535) {
        AddErrorText(u"1056-  INTERNAL: no GADs in CIsothermReportType::DoPlotReport.");
        hasErrors = 1;
        AddNoSampleDataError();
        return false;
    }
    hasErrors = 0;
    skipSample.fill(0);
    hasPlotData = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const GAD& dataSet = list.GetAt(static_cast<std::uint16_t>(i));
        if (static_cast<std::size_t>(i) >= kDataSets) {
            // Only the sample and 25 overlays have room; the rest are named and left out.
            CStr text(u"1057-  INTERNAL: more data sets than the isotherm report holds: ");
            text += IsoShortPath(dataSet.GetSampleFile());
            AddErrorText(text);
            hasErrors = 1;
            continue;
        }
        const std::size_t index = static_cast<std::size_t>(i);
        if (i == 0) {
            const CStr heading(res::IDS_BET_PRIMARY_NOTICE);
            if (heading != lastPrimaryNotice) {
                AddErrorText(heading);
                lastPrimaryNotice = heading;
            }
        } else {
            CStr heading(res::IDS_BET_OVERLAY_PREFIX);
            heading += IsoShortPath(dataSet.GetSampleFile());
            bool known = false;
            // An overlay's heading is entered once a file. Seen headings go into the first empty
            // slot; when none is free the heading is not remembered and would appear again on the
            // next run.
            for (const CStr& seen : sampleNotices) known = known || seen == heading;
            if (!known) {
                AddErrorMessage(res::IDS_BET_OVERLAY_NOTICE);
                AddErrorText(heading);
                for (CStr& slot : sampleNotices)
                    if (slot.IsEmpty()) {
                        slot = heading;
                        break;
                    }
                noticeSeparator = u" ";
            }
        }
        pointSets[index] = std::make_unique<SIsothermPointSet>();
        SIsothermPointSet& set = *pointSets[index];
        BuildPointSet(set, dataSet);
        // One data set with a selected branch is enough. Desorption needs more than one point, as
        // in AddIsothermCurve.
        if (branchFlags[eIsoAdsorption] != 0 || (branchFlags[eIsoDesorption] != 0 && set.desCount > 1)) hasPlotData = 1;
        if (set.adsCount >= 1 && set.valid != 0) {
            AddDataNotice(dataSet, set);
            continue;
        }
        AddErrorMessage(res::IDS_ISO_NO_POINTS);
        hasErrors = 1;
        // Overlays have nothing to be compared with if the first data set fails, so the whole
        // report ends here.
        if (i == 0) {
            AddErrorMessage(res::IDS_BET_FIRST_SET_FAILED);
            return false;
        }
        skipSample[index] = 1;
    }
    bool plotsWanted = false;
    for (int k = 1; k <= 5; ++k) plotsWanted = plotsWanted || partFlags[static_cast<std::size_t>(k)] != 0;
    if (plotsWanted && hasPlotData == 0) {
        AddErrorText(u"1055-  INTERNAL: Neither the adsorption nor desorption isotherm is selected for plotting.");
        // Turns on the error table, which then stands in for the plots that GetPartCount leaves
        // out.
        hasErrors = 1;
    }
    if (volumeAdsMode != 0) {
        bool overlaid = false;
        // The factor check is worth making only when a wanted plot shows overlays, so the plot
        // records are looked up through the part-to-kind table.
        for (int k = 1; k <= 5; ++k)
            overlaid = overlaid || (partFlags[static_cast<std::size_t>(k)] != 0 &&
                                    PlotOfKind(kIsoPlotKindOfPart[k - 1]).Flag(ePlotOverlays));
        if (overlaid) {
            AddErrorMessage(res::IDS_BET_OVERLAY_NOTICE);
            for (std::uint16_t i = 0; i < list.GetCount() && i < kDataSets; ++i) {
                double factor = 0.0;
                // Only a false result is named here. An area of 0 returns true with factor 0, and
                // such a data set is left out by MakePlotPart without a message.
                if (skipSample[i] != 0 || GetNormalisationFactor(list, i, factor)) continue;
                CStr text(res::IDS_ISO_NO_FACTOR);
                text += IsoShortPath(list.GetAt(i).GetSampleFile());
                AddErrorText(text);
                hasErrors = 1;
            }
        }
    }
    return true;
}

// This report's volumeAdsMode decides whether to normalise at all, but the area comes from the
// settings stored with the data set itself, so overlays can use different sources. False means
// that no source of an area was found.
bool CIsothermReportType::GetNormalisationFactor(GADList& list, std::uint16_t index, double& factor) const {
    factor = 0.0;
    GAD& dataSet = list.GetAt(index);
    auto* isotherm = dynamic_cast<CIsothermReportType*>(dataSet.FindReportType(kReportId));
    auto* bet = dynamic_cast<CBETReportType*>(dataSet.FindReportType(CBETReportType::kReportId));
    if (volumeAdsMode == 0) {
        factor = 1.0;
        return true;
    }
    if (isotherm == nullptr) return false;
    double area = 0.0;
    if (isotherm->volumeAdsMode == eIsoVolAdsPerEnteredArea)
        area = isotherm->surfaceArea.Get();
    else if (isotherm->volumeAdsMode == eIsoVolAdsPerBETArea && bet != nullptr)
        area = bet->ComputeSurfaceArea(dataSet);
    else
        return false;
    // An area of 250 gives 0.004, which turns a quantity of 100 into 0.4. An area that is not
    // positive leaves the factor at 0 and avoids the division.
    if (area > 0.0) factor = 1.0 / area;
    return true;
}

double CIsothermReportType::GetMolecularWeight(const GADList& list, std::uint16_t index) const {
    // The adsorptive's own, through the gas model of the sample's collected data; else the
    // entered one.
    const IGADSample* sample = list.GetAt(index).GetSample();
    // A missing sample, a missing model and a model weight of 0 all lead to the entered molecular
    // weight.
    const CGasCompressibilityBase* model = sample != nullptr ? sample->GetGasModel() : nullptr;
    const double weight = model != nullptr ? model->GetMolecularWeight() : 0.0;
    return weight != 0.0 ? weight : molecularWeight.Get();
}
