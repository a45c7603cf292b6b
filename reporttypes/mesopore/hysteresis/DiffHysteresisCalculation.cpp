// The difference-hysteresis calculation: one DFT fit a scan of the first data set (the adsorption
// points below the scan's lowest pressure, then the scan; scan 0 is the first desorption branch)
// and the loop difference of neighbouring fits.
#include "reporttypes/mesopore/hysteresis/CDiffHysteresisReport.h"

#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypebase/GADList.h"
#include "resources/ids/DiffHysteresis.h"

#include <vector>

bool CDiffHysteresisReport::DoPlotReport(GADList& list, std::int32_t count) {
    (void)count;
    // The error table shows this run's failure only.
    ClearErrors();
    // Old results go before the first check, so an early return leaves no fits of a previous run
    // behind.
    m_scanCalcs.clear();
    m_loopCalc = std::make_shared<CDFTZandroviCalc>();
    if (list.GetCount() == 0 || list.GetAt(0).GetScanCount() <= 1) {
        AddErrorMessage(res::IDS_DH_NO_SCANS);
        return false;
    }
    const GAD& dataSet = list.GetAt(0);
    const std::uint32_t scans = dataSet.GetScanCount();
    m_scanCalcs.reserve(scans);
    for (std::uint32_t i = 0; i < scans; ++i) {
        CDFTCalcInput input;
        BuildScanInput(input, dataSet, i);
        // One entry is pushed for every scan, failed or not, so an index here is the scan number
        // that GetScanBins and GetListScanIndex use.
        m_scanCalcs.push_back(MakeDFTCalc(input));
    }
    m_loopCalc = std::make_shared<CDFTZandroviCalc>(m_scanCalcs);
    // The comparison is stored before this test and stays readable after a failure. One failed fit
    // passes here, but if it is the last scan the loop ends as eLastScanFailed, so a true result
    // does not imply IsDone.
    if (HasCalcFailure()) {
        AddErrorMessage(res::IDS_DH_CALC_FAILED);
        return false;
    }
    return true;
}

bool CDiffHysteresisReport::HasCalcFailure() const {
    return m_scanCalcs.size() < 2 || CDFTZandroviCalc::CountFailed(m_scanCalcs) > 1;
}

void CDiffHysteresisReport::BuildScanInput(CDFTCalcInput& input, const GAD& dataSet, std::uint32_t scan) const {
    const auto* own = dynamic_cast<const CDiffHysteresisReport*>(dataSet.FindReportType(kReportId));
    // The options come from the data set's own report, not from this object; without one the input
    // stays empty.
    if (!own) return;
    input.m_regParam = own->m_regularization.GetValue();
    input.m_logSmoothingFlag = own->m_regularization.m_logSmoothing != 0;
    input.m_gas1 = dataSet.gasName;
    input.m_temperature1 = dataSet.analysisTemperature;
    const CDFTModelList& models = CDFTModelList::Instance();
    const int found = models.Find(own->m_model);
    if (found >= 0 && models[static_cast<std::size_t>(found)]) input.m_model1.Assign(*models[static_cast<std::size_t>(found)]);

    GADPointTable points;
    if (scan == 0) {
        dataSet.CollectPointsForReport(points, GAD::kRelativeColumn, kReportId, dataSet.range, GAD_DESORPTION, false);
    } else {
        GADPointTable absolute;
        dataSet.CollectScanPoints(points, absolute, scan, 1);
    }
    // Reversed, so that the front is the lowest pressure when the points were collected downwards:
    // 0.9, 0.6, 0.4 becomes 0.4, 0.6, 0.9.
    for (std::uint16_t k = points.GetCount(); k > 0; --k) {
        const CVHPoint& point = points.GetAt(static_cast<std::uint16_t>(k - 1));
        input.m_pressures1.push_back(point.X());
        input.m_amounts1.push_back(point.Y());
    }
    const bool haveScan = !input.m_pressures1.empty();
    const double lowest = haveScan ? input.m_pressures1.front() : 0.0;
    CPressureRange below(dataSet.range);
    // The limit is only ever lowered: with a lowest scan pressure of 0.4, an upper limit of 0.9
    // becomes 0.4 and one of 0.3 stays.
    if (haveScan && !below.IsAbsolute() && below.GetUpperLimit() > lowest) below.SetUpperLimit(lowest);
    std::vector<double> pressures;
    std::vector<double> amounts;
    dataSet.CollectPointColumns(pressures, amounts, GAD::kRelativeColumn, kReportId, below, GAD_ADSORPTION);
    // A range in absolute pressures cannot take the relative cut: the points above it go here.
    if (haveScan && below.IsAbsolute()) {
        // Compacts both columns in place, keeping pressure and amount paired: 0.1, 0.3, 0.5 with
        // lowest 0.4 leaves two points. One equal to the lowest stays.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < pressures.size(); ++i)
            if (pressures[i] <= lowest) {
                pressures[kept] = pressures[i];
                amounts[kept++] = amounts[i];
            }
        pressures.resize(kept);
        amounts.resize(kept);
    }
    // The adsorption points go in front, so the composite rises through them into the scan.
    // Without scan points the uncut adsorption branch is the whole input.
    input.m_pressures1.insert(input.m_pressures1.begin(), pressures.begin(), pressures.end());
    input.m_amounts1.insert(input.m_amounts1.begin(), amounts.begin(), amounts.end());
}
