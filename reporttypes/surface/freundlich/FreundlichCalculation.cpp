// The Freundlich run over a report's data sets: the points of each, their logarithms, the line
// fit and the constants in display units.

#include "reporttypebase/AmountTrend.h"
#include "reporttypebase/GAD.h"
#include "reporttypes/surface/freundlich/CFreundlichReportType.h"
#include "resources/ids/FreundlichReport.h"

#include <cmath>
#include <limits>
#include <utility>

bool CFreundlichReportType::DoPlotReport(GADList& list, std::int32_t count) {
    // No record of an earlier run stands for this one; their buffers serve it.
    for (SDataSetRecord& record : m_Records) record.dataSet = nullptr;
    // This kind takes one data set fewer than the others.
    if (!AcceptsDataSetCount(count, 65534)) return false;
    m_Records.resize(static_cast<std::size_t>(count));
    const bool done = RunDataSets(list, count, m_failures, [this](const GAD& dataSet, std::size_t i) {
        // The headings go in on every run.
        AddDataSetHeading(dataSet, i);
        ComputeForDataSet(dataSet);
        const bool failed = m_IsothermPoints.GetCount() < 2 || m_Fit.valid == 0;
        SDataSetRecord& record = m_Records[i];
        SwapWithRecord(record);
        record.dataSet = &dataSet;
        record.reason = m_FitReason;
        if (!failed) {
            AddResultNotice();
            return EDataSetOutcome::Usable;
        }
        // A failed primary data set ends the run and stays in the members.
        if (i == 0) {
            SwapWithRecord(record);
            m_RecordInMembers = 0;
        }
        return EDataSetOutcome::Failed;
    });
    if (!done) return false;
    // The members show the data set computed last, as a run without records leaves them.
    SwapWithRecord(m_Records.back());
    m_RecordInMembers = m_Records.size() - 1;
    return true;
}

void CFreundlichReportType::SwapWithRecord(SDataSetRecord& record) {
    m_IsothermPoints.SwapElements(record.isothermPoints);
    m_LogPoints.SwapElements(record.logPoints);
    m_FittedCurve.SwapElements(record.fittedCurve);
    std::swap(m_Fit, record.fit);
    std::swap(m_ExponentN, record.exponentN);
    std::swap(m_ExponentNError, record.exponentNError);
    std::swap(m_FreundlichConstant, record.freundlichConstant);
    std::swap(m_FreundlichConstantError, record.freundlichConstantError);
}

void CFreundlichReportType::ComputeOrRecall(const GAD& dataSet, std::size_t index) {
    if (index >= m_Records.size() || m_Records[index].dataSet != &dataSet) {
        ComputeForDataSet(dataSet);
        return;
    }
    if (m_RecordInMembers != index) {
        if (m_RecordInMembers != kNoRecord) SwapWithRecord(m_Records[m_RecordInMembers]);
        SwapWithRecord(m_Records[index]);
        m_RecordInMembers = index;
    }
    m_FitReason = m_Records[index].reason;
    // The computation the record stands for adds its notice each time.
    if (m_FitReason != 0) AddErrorText(CStr(m_FitReason));
}

void CFreundlichReportType::ComputeForDataSet(const GAD& dataSet) {
    // The members are computed over: the record they held is gone.
    if (m_RecordInMembers != kNoRecord && m_RecordInMembers < m_Records.size()) m_Records[m_RecordInMembers].dataSet = nullptr;
    m_RecordInMembers = kNoRecord;
    // A refused transform or fit must not hand on another data set's constants. The point
    // tables are written over where they stand (a run's tables are the size of the run before);
    // a fit that ends early leaves no fitted curve.
    ClearLinearRegression(m_Fit);
    m_ExponentN = m_ExponentNError = m_FreundlichConstant = m_FreundlichConstantError = 0.0;
    dataSet.GetReportPoints(m_IsothermPoints, GAD::kAbsoluteColumn, *this);
    m_FitReason = 0;
    if (!FitFreundlich()) m_FitReason = res::IDS_FREUNDLICH_NO_FIT;
    if (m_FitReason != 0) AddErrorText(CStr(m_FitReason));
}

bool CFreundlichReportType::FitFreundlich() {
    // Sized once and cut back: the tables are filled in place, not grown point by point.
    m_LogPoints.SetSize(m_IsothermPoints.GetCount());
    std::uint16_t logged = 0;
    for (const CVHPoint& point : m_IsothermPoints)
        if (point.X() > 0.0 && point.Y() > 0.0) m_LogPoints[logged++] = CVHPoint(std::log10(point.X()), std::log10(point.Y()));
    m_LogPoints.SetSize(logged);
    if (m_LogPoints.GetCount() < 2) {
        m_FittedCurve.RemoveAll();
        return false;
    }
    // From here on a data set without figures fails as for an invalid fit, each with the reason
    // its amounts or its line give.
    const auto refuse = [this](unsigned reason) {
        m_FitReason = reason;
        m_Fit.valid = 0;
        m_ExponentN = m_ExponentNError = m_FreundlichConstant = m_FreundlichConstantError = 0.0;
        m_FittedCurve.RemoveAll();
        return true;
    };
    // The amounts of the points the line takes (a positive pressure and amount): all the same
    // to rounding have no exponent (the rounding's slope gave n = 4.8e14); falling past a
    // plateau's settling they are no Freundlich isotherm. A plateau that settles a little gives
    // its exponent below 0, which the validation names.
    const auto fittedPressure = [this](std::size_t i) {
        const CVHPoint& p = m_IsothermPoints[static_cast<std::uint16_t>(i)];
        return p.X() > 0.0 && p.Y() > 0.0 ? p.X() : std::numeric_limits<double>::quiet_NaN();
    };
    const auto amount = [this](std::size_t i) { return m_IsothermPoints[static_cast<std::uint16_t>(i)].Y(); };
    switch (AmountTrendOver(m_IsothermPoints.GetCount(), fittedPressure, amount)) {
    case EAmountTrend::Flat: return refuse(res::IDS_FREUNDLICH_AMOUNTS_FLAT);
    case EAmountTrend::Falling: return refuse(res::IDS_FREUNDLICH_AMOUNTS_FALL);
    case EAmountTrend::None:
    case EAmountTrend::Settles:
    case EAmountTrend::Rises: break;
    }
    FitLineToPoints(m_Fit, m_LogPoints);
    // Amounts that are not all the same fit no line only when their points share one pressure.
    if (m_Fit.valid == 0) return refuse(res::IDS_FREUNDLICH_ONE_PRESSURE);
    const double s = m_Fit.slope;
    const double b = m_Fit.intercept;
    m_ExponentN = 1.0 / s;
    m_ExponentNError = m_Fit.slopeError / (s * s);
    const double a = DLogVolumeAds::Descriptor().format.units.ToDisplay(0.0);
    const double c = NF_LogPressure().format.units.ToDisplay(0.0);
    m_FreundlichConstant = std::pow(10.0, b + a - s * c);
    m_FreundlichConstantError = m_Fit.interceptError * m_FreundlichConstant;
    if (m_fUseMonolayerCapacity != 0) {
        const double capacity = DMonolayerCapacity::Descriptor().format.units.ToDisplay(m_MonolayerCapacity.Get());
        if (!(std::fabs(capacity) > 0.0) || !std::isfinite(capacity)) return refuse(res::IDS_FREUNDLICH_NO_CAPACITY);
        m_FreundlichConstant /= capacity;
        m_FreundlichConstantError /= capacity;
    }
    // A line that rises too little (a slope of 0 or of rounding) has no finite exponent.
    if (!std::isfinite(m_ExponentN) || !std::isfinite(m_ExponentNError) || !std::isfinite(m_FreundlichConstant)
        || !std::isfinite(m_FreundlichConstantError))
        return refuse(res::IDS_FREUNDLICH_NOT_FINITE);
    // log P of a point the fit took is its log table's x, in the same order: taken from there.
    m_FittedCurve.SetSize(m_IsothermPoints.GetCount());
    std::uint16_t k = 0;
    std::uint16_t j = 0;
    for (const CVHPoint& point : m_IsothermPoints) {
        double logP = 1e-9;
        if (point.X() > 0.0) logP = point.Y() > 0.0 ? m_LogPoints[j++].X() : std::log10(point.X());
        m_FittedCurve[k++] = CVHPoint(point.X(), std::pow(10.0, s * logP + b));
    }
    return true;
}
