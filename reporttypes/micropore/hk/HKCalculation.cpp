// The Horvath-Kawazoe run over a report's data sets: each data set's input from its own sample's
// Horvath-Kawazoe settings, one shared CHKCalc a data set, the notices and messages of the run,
// the first data set again under the models the plots overlay, and a result handed to user
// scripts as an incremental distribution.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CFileSpec.h"
#include "report/model/SReportResults.h"
#include "reporttypebase/GAD.h"
#include "reporttypes/mesopore/distributions/CImportedPoreDistribution.h"
#include "reporttypes/micropore/hk/CHKReportType.h"
#include "resources/ids/HKReport.h"

#include <algorithm>

namespace {

// The shortened path is part of the text by which repeated overlay notices are recognised, so this
// length also affects which notices count as the same.
constexpr int kHKOverlayPathLength = 54;

// What left a calculation without a result, in words; the causes that come of the potentials
// name the temperature they were taken at.
CStr HKNoResultReason(const CHKCalc& calc) {
    const auto atTemperature = [&](unsigned id) { return HKFormat(id, DBathTemp(calc.m_temperature).FormatWithUnit()); };
    switch (calc.m_cause) {
    case CHKCalc::eCausePressuresFall: return CStr(res::IDS_HK_PRESSURES_FALL);
    case CHKCalc::eCauseNoAmount: return CStr(res::IDS_HK_NO_AMOUNT);
    case CHKCalc::eCauseNoNumber: return CStr(res::IDS_HK_NO_NUMBER);
    case CHKCalc::eCauseAmountsFlat: return CStr(res::IDS_HK_AMOUNTS_FLAT);
    case CHKCalc::eCauseAmountsFall: return CStr(res::IDS_HK_AMOUNTS_FALL);
    case CHKCalc::eCauseNoPointInReach: return atTemperature(res::IDS_HK_NO_POINT_IN_REACH);
    case CHKCalc::eCauseSearchUnended: return atTemperature(res::IDS_HK_SEARCH_UNENDED);
    case CHKCalc::eCauseNotFinite: return atTemperature(res::IDS_HK_NOT_FINITE);
    case CHKCalc::eCauseTemperature: return CStr(res::IDS_HK_ZERO_TEMPERATURE);
    // These two causes have no wording of their own and take the general text after the switch, as
    // does any cause not listed.
    case CHKCalc::eCauseTooFewPoints:
    case CHKCalc::eCauseNone: break;
    }
    return CStr(res::IDS_HK_NO_RESULT);
}

} // namespace

// An index past the run and an empty entry both give the shared default, so callers need no null
// check. A reference into m_calcs should not be kept across DoPlotReport, which clears that list.
const CHKCalc& CHKReportType::GetCalc(std::size_t index) const {
    static const CHKCalc defaultCalc;
    if (index >= m_calcs.size() || !m_calcs[index]) return defaultCalc;
    return *m_calcs[index];
}

void CHKReportType::PrepareInput(SHKCalcInput& input, const GAD& dataSet) const {
    // Every data set is calculated with its own sample's settings; this kind gives the report id.
    const auto* own = dynamic_cast<const CHKReportType*>(dataSet.FindReportType(kReportId));
    // A data set without this report kind leaves the input as the caller passed it.
    if (!own) return;
    // The calculation points are held to the sample's own range, while the fit points below are
    // taken from 0 to 1 relative, so narrowing the report range does not narrow the fit.
    dataSet.CollectPointColumns(input.m_pressures, input.m_quantities, GAD::kRelativeColumn, GetReportId(), own->range,
                                GAD_ADSORPTION);
    dataSet.CollectPointColumns(input.m_fitPressures, input.m_fitQuantities, GAD::kRelativeColumn, GetReportId(),
                                CPressureRange(0.0, 1.0, 1), GAD_ADSORPTION);
    input.m_poreModel = own->m_poreModel;
    input.m_correction = own->m_loadingCorrection != 0;
    input.m_smoothed = own->m_smoothDifferential != 0;
    input.m_temperature = dataSet.analysisTemperature;
    const CHKPhysicalParams& params = own->GetPhysicalParams();
    input.m_adsorbent.CopyPhysParamValues(params.GetAdsorbent(-1));
    input.m_adsorbate.CopyPhysParamValues(params.FindAdsorbate(dataSet.gasName));
    input.m_volumeFactor = dataSet.densityFactor;
    // The entered value is handed on when the parameter is not to be computed; otherwise the given
    // value is 0 and the flag tells which one counts.
    input.m_computeInteraction = own->m_ipSelection == HK_IP_CALCULATED;
    input.m_givenInteraction = input.m_computeInteraction ? 0.0 : own->m_enteredIP;
}

bool CHKReportType::DoPlotReport(GADList& list, std::int32_t count) {
    if (count <= 0 || count > 65535) {
        AddNoSampleDataError();
        return false;
    }
    // Only the first 26 data sets are calculated: the failure flags end there.
    const auto n = static_cast<std::uint16_t>(std::min<std::int32_t>(count, static_cast<std::int32_t>(kFlagCount)));
    // The results of the last run are dropped here, but m_prepareNotice and the overlay notices
    // stay, so that a repeated run does not announce the same data sets again.
    m_anyDataSetFailed = 0;
    m_dataSetFailed.fill(0);
    m_calcs.clear();
    m_modelCalcs = {};
    for (std::uint16_t i = 0; i < n; ++i) {
        const GAD& dataSet = list.GetAt(i);
        CStr name;
        if (i == 0) {
            name = CStr(res::IDS_HK_PRIMARY_NOTICE);
            if (name != m_prepareNotice) {
                AddErrorText(name);
                m_prepareNotice = name;
            }
            // Absolute pressures are kept for the first data set alone, within this kind's own
            // range.
            m_absPressures.clear();
            std::vector<double> quantities;
            dataSet.CollectPointColumns(m_absPressures, quantities, GAD::kAbsoluteColumn, GetReportId(), range,
                                        GAD_ADSORPTION);
        } else {
            // The path is appended, never formatted: a "%" in it stays as it is.
            name = CStr(res::IDS_HK_OVERLAY_PREFIX) + dataSet.GetSampleFile().GetCompactPath(kHKOverlayPathLength);
            // A new overlay is announced once and its text put in the first empty slot. The 25
            // slots match the 26 data sets less the first; once all are taken, a new name is still
            // announced but not remembered.
            if (std::find(m_overlayNotices.begin(), m_overlayNotices.end(), name) == m_overlayNotices.end()) {
                AddErrorMessage(res::IDS_HK_OVERLAY_NOTICE);
                AddErrorText(name);
                m_overlayScratch = CStr();
                const auto empty = std::find_if(m_overlayNotices.begin(), m_overlayNotices.end(),
                                                [](const CStr& text) { return text.IsEmpty(); });
                if (empty != m_overlayNotices.end()) *empty = name;
            }
        }
        // The cumulative volumes are amounts by way of the density factor.
        if (!IsUsableDensityFactor(dataSet.densityFactor)) {
            // The default calculation holds the place of the skipped data set, so that an index
            // into m_calcs stays the index of the data set.
            m_calcs.push_back(std::make_shared<CHKCalc>());
            m_dataSetFailed[i] = 1;
            m_anyDataSetFailed = 1;
            AddErrorText(name);
            AddErrorText(GetDensityFactorReason());
            continue;
        }
        SHKCalcInput input;
        PrepareInput(input, dataSet);
        m_calcs.push_back(std::make_shared<CHKCalc>(input));
        const std::int32_t status = m_calcs.back()->m_status;
        if (status == CHKCalc::eComputed) continue;
        // The order of the status codes matters here. A code above eCoverageReached marks this
        // data set as failed; one up to it leaves the flag at 0, yet still sets m_anyDataSetFailed
        // and adds messages.
        m_dataSetFailed[i] = status > CHKCalc::eCoverageReached ? 1 : 0;
        m_anyDataSetFailed = 1;
        AddErrorText(name);
        switch (status) {
        case CHKCalc::eFitTooFewPoints:
            AddErrorMessage(res::IDS_HK_FIT_TOO_FEW);
            AddErrorMessage(res::IDS_HK_NOT_CORRECTED);
            break;
        case CHKCalc::eFitPoorCorrelation:
            AddErrorMessage(res::IDS_HK_FIT_POOR);
            AddErrorMessage(res::IDS_HK_NOT_CORRECTED);
            break;
        case CHKCalc::eCoverageReached:
            AddErrorMessage(res::IDS_HK_COVERAGE);
            AddErrorMessage(res::IDS_HK_CORRECTED_TO_LIMIT);
            break;
        case CHKCalc::eNoResult:
        case CHKCalc::eZeroTemperature: AddErrorText(HKNoResultReason(*m_calcs.back())); break;
        default: break;
        }
    }
    // The first data set alone decides the outcome. A failed overlay leaves its messages and flag,
    // and the run still answers true.
    if (m_dataSetFailed[0] != 0) return false;

    std::array<bool, 3> marked{};
    for (const HKPlotData& plot : m_plots) {
        // Overlay codes 4 to 6 become indexes 0 to 2: the cylinder overlay, 5, marks entry 1. Two
        // plots that overlay the same model share one calculation.
        const int overlay = plot.Overlay();
        if (overlay >= HK_OVL_SLIT_MODEL && overlay <= HK_OVL_SPHERE_MODEL) marked[static_cast<std::size_t>(overlay - HK_OVL_SLIT_MODEL)] = true;
    }
    if (marked[0] || marked[1] || marked[2]) {
        SHKCalcInput input;
        PrepareInput(input, list.GetAt(0));
        for (std::size_t m = 0; m < marked.size(); ++m) {
            if (!marked[m]) continue;
            // The index is used directly as the pore model, so EPoreModel must number slit,
            // cylinder and sphere 0, 1, 2 in the order of the overlay codes. The rest of the input
            // is the same for each model.
            input.m_poreModel = static_cast<CHKCalc::EPoreModel>(m);
            m_modelCalcs[m] = std::make_shared<CHKCalc>(input);
        }
    }
    return true;
}

void CHKReportType::AddScriptResults(SReportResults& results, int sampleIndex) {
    if (sampleIndex < 0 || sampleIndex >= static_cast<int>(kFlagCount)) return;
    const CHKCalc& calc = GetCalc(static_cast<std::size_t>(sampleIndex));
    // Up to this point an early return leaves the results as they were, label included.
    if (calc.m_status >= CHKCalc::eNoResult) return;
    results.label = CStr(u"incremental distribution");
    CNumVector<double> widths, amounts;
    calc.GetWidths(widths);
    calc.GetCumulativeVolumes(amounts);
    double startValue = 0.0, endValue = 0.0;
    const bool converted = IncrementsFromCumulative(widths, amounts, startValue, endValue);
    // Both lists are emptied before the outcome is tested, so a conversion that fails leaves the
    // label with no points instead of values from an earlier call.
    results.first.clear();
    results.second.clear();
    if (!converted) return;
    const CImportedPoreDistribution distribution(widths, amounts, startValue, endValue);
    CNumVector<double> x, y;
    // The two lists are read as pairs, so curves of unequal length are dropped whole.
    if (!distribution.IsValid() || !distribution.GetIncrementCurve(x, y) || x.GetCount() != y.GetCount()) return;
    results.first.assign(x.begin(), x.end());
    results.second.assign(y.begin(), y.end());
}
