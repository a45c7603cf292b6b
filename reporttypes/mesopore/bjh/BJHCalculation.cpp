// The BJH run over a report's data sets: each data set's input from its own sample's copy of
// the kind, one computation a data set, the notices and error texts of the run, and the
// figures the summary reads of data set 0.

#include "foundation/CFileSpec.h"
#include "reporttypebase/GAD.h"
#include "reporttypes/mesopore/bjh/BJHReportText.h"
#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"
#include "resources/ids/BJHReport.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kBJHOverlayPathLength = 54;
// DoPlotReport casts its index to 16 bits for GetAt; with at most 65535 data sets the largest
// index is 65534, so the cast loses nothing.
constexpr std::int32_t kBJHMaxDataSets = 65535;

} // namespace

// Method and branch come from this object, while the range, equation, correction, pore-size limits
// and adsorptive constants come from the copy found in the data set. An overlay is therefore
// computed with the settings saved in its own sample.
void CBJHBaseReportType::BuildInput(SBJHCalcInput& input, const GAD& dataSet) const {
    input.m_bjh = IsBJHMethod();
    input.m_adsorption = IsAdsorptionBranch();
    const auto* own = dynamic_cast<const CBJHBaseReportType*>(dataSet.FindReportType(GetReportId()));
    // Without its own copy the data set computes nothing: no equation, zero constants.
    if (!own) return;
    dataSet.CollectPointColumns(input.m_pressures, input.m_quantities, GAD::kRelativeColumn, GetReportId(), own->range,
                                input.m_adsorption ? GAD_ADSORPTION : GAD_DESORPTION);
    input.m_thickness = own->SelectedEquation();
    input.m_correction = own->correction;
    input.m_volumeFactor = dataSet.densityFactor;
    // Looked up by this data set's gas name, so samples measured with different gases can share
    // one report.
    input.m_kelvinConstant = own->adsParameters.FindByName(dataSet.gasName).m_value;
    // The open-end fraction belongs to the BJH method; the other method is given 0 whatever the
    // settings hold.
    input.m_fraction = input.m_bjh ? own->openEndFraction : 0.0;
    input.m_maxDiameter = own->maxPoreSize;
    input.m_minDiameter = own->minPoreSize;
}

// Runs the computations that the plots, tables and summary read later through GetResult; it draws
// nothing itself. Each pass appends one entry to sampleErrors and one to results, so index p means
// the same data set in both. A failed overlay is reported and the loop goes on; false comes back
// for a count outside 1 to 65535 or for a failure of data set 0.
bool CBJHBaseReportType::DoPlotReport(GADList& list, std::int32_t count) {
    if (count <= 0 || count > kBJHMaxDataSets) {
        AddNoSampleDataError();
        return false;
    }
    // The flags, results and error texts start afresh, but the remembered notices are kept on
    // purpose: a rerun with the same samples then does not repeat them in the error list.
    anyFailed = 0;
    sampleFailed.fill(0);
    results.clear();
    sampleErrors.clear();
    const CStr m = GetMethodName();
    const CStr b = GetBranchName();
    for (std::int32_t p = 0; p < count; ++p) {
        const GAD& dataSet = list.GetAt(static_cast<std::uint16_t>(p));
        if (p == 0) {
            const CStr notice(res::IDS_BJH_PRIMARY_NOTICE);
            if (notice != primaryNotice) {
                AddErrorText(notice);
                primaryNotice = notice;
            }
        } else {
            const CStr notice = CStr(res::IDS_BJH_OVERLAY_PREFIX) + dataSet.GetSampleFile().GetCompactPath(kBJHOverlayPathLength);
            if (std::find(overlayNotices.begin(), overlayNotices.end(), notice) == overlayNotices.end()) {
                AddErrorMessage(res::IDS_BJH_OVERLAY_NOTICE);
                AddErrorText(notice);
                // The first empty slot remembers the notice; once no slot is empty, the text is
                // still shown but not stored.
                const auto empty = std::find_if(overlayNotices.begin(), overlayNotices.end(),
                                                [](const CStr& text) { return text.IsEmpty(); });
                if (empty != overlayNotices.end()) *empty = notice;
            }
        }
        sampleErrors.emplace_back();
        // Only the sample and 25 overlays have places; a further data set is refused, not computed.
        if (static_cast<std::size_t>(p) >= kDataSetCount) {
            anyFailed = 1;
            // A default result holds the place so that later indexes stay aligned. sampleFailed is
            // not marked, since p lies past the last place kept for a data set.
            results.push_back(std::make_shared<CBJHCalc>());
            const CStr text = BJHFormatText(CStr(u"INTERNAL: %s %s: more than %u data sets; this one is left out."), m, b,
                                            static_cast<unsigned>(kDataSetCount));
            AddErrorText(text);
            sampleErrors.back() = text;
            continue;
        }
        SBJHCalcInput input;
        BuildInput(input, dataSet);
        results.push_back(std::make_shared<CBJHCalc>(input));
        const std::int32_t status = results.back()->m_status;
        if (status == CBJHCalc::eComputed) {
            const CStr notice(res::IDS_BJH_SUCCESS_NOTICE);
            if (notice != successNotice) {
                AddErrorText(notice);
                successNotice = notice;
            }
            continue;
        }
        sampleFailed[static_cast<std::size_t>(p)] = 1;
        anyFailed = 1;
        const CStr heading = BJHFormat(p == 0 ? res::IDS_BJH_FAILED_PRIMARY : res::IDS_BJH_FAILED_OVERLAY, m);
        AddErrorText(heading);
        CStr message;
        switch (status) {
        case CBJHCalc::eTooFewPoints: message = BJHFormat(res::IDS_BJH_ERR_TOO_FEW, m, b); break;
        case CBJHCalc::eTooFewFiltered: message = BJHFormat(res::IDS_BJH_ERR_NOT_FALLING, m, b, m); break;
        case CBJHCalc::eNoInterval: message = BJHFormat(res::IDS_BJH_ERR_NO_INTERVAL, m); break;
        case CBJHCalc::eNothingInRange: message = BJHFormat(res::IDS_BJH_ERR_NONE_IN_RANGE, m); break;
        case CBJHCalc::eBadKelvinConstant: message = CStr(res::IDS_BJH_ERR_KELVIN); break;
        case CBJHCalc::eBadVolumeFactor: message = CStr(res::IDS_BJH_ERR_DENSITY); break;
        case CBJHCalc::eNoAmount: message = BJHFormat(res::IDS_BJH_ERR_NO_AMOUNT, m, b); break;
        case CBJHCalc::eAmountsFlat: message = BJHFormat(res::IDS_BJH_ERR_AMOUNTS_FLAT, m, b); break;
        case CBJHCalc::eAmountsFall: message = BJHFormat(res::IDS_BJH_ERR_AMOUNTS_FALL, m, b); break;
        case CBJHCalc::eOnPlateau: message = BJHFormat(res::IDS_BJH_ERR_PLATEAU, m, b); break;
        default: message = BJHFormatText(CStr(u"%s: %s %s"), CStr(res::IDS_BJH_ERROR_WORD), m, b); break;
        }
        AddErrorText(message);
        // The stored text joins heading and message, so it can be shown for one data set without
        // the rest of the error list.
        sampleErrors.back() = heading + CStr(u"\r\n") + message;
        // Nothing is computed after a failed primary: results then holds one entry, and GetResult
        // answers the empty result for the overlays.
        if (p == 0) return false;
    }
    return true;
}

// Callers need no null check, because a missing index answers a shared default result. A reference
// to a stored result must not be kept across DoPlotReport, which clears the list that holds it.
const CBJHCalc& CBJHBaseReportType::GetResult(std::size_t index) const {
    static const CBJHCalc empty;
    if (index >= results.size() || !results[index]) return empty;
    return *results[index];
}

double CBJHBaseReportType::GetAveragePoreSize() const {
    const CBJHCalc& r = GetResult(0);
    // A failed result holds -1 for both totals; 4 V / A of those is no pore size.
    if (r.m_status != CBJHCalc::eComputed || !(r.m_totalArea > 0.0) || !(r.m_totalVolume >= 0.0)) return 0.0;
    // 4 V / A for cylindrical pores, with 1e-6 turning cm3 into m3 and 1e10 turning metres into
    // angstroms. For V = 0.5 and A = 200 this is 0.01 * 1e4 = 100.
    return 4.0 * r.m_totalVolume / r.m_totalArea * 1e-6 * 1e10;
}

// Unlike the average size there is no status check, so the -1 of a failed result reaches the
// caller.
double CBJHBaseReportType::GetTotalPoreVolume() const { return GetResult(0).m_totalVolume; }

double CBJHBaseReportType::GetTotalArea() const { return GetResult(0).m_totalArea; }

// The pore diameter is twice the sum of Kelvin radius and film thickness. With a = 10, x = 0.5 and
// a thickness of 6, the radius is 10 / 0.693 = 14.43 and the result 40.9. The chosen Kelvin-radius
// correction is not applied here.
double CBJHBaseReportType::PoreSizeAtPressure(double x, const CStr& adsorptive) const {
    const Equation* equation = SelectedEquation();
    const double a = adsParameters.FindByName(adsorptive).m_value;
    // ln 1 is 0 and ln of nothing above 0 is not a number: no pore fills there.
    if (!equation || !equation->IsValid() || !(a > 0.0) || !std::isfinite(a) || !(x > 0.0 && x < 1.0)) return 0.0;
    return 2.0 * (-a / std::log(x) + equation->Thickness(x));
}
