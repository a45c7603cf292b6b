// The Temkin run over a report's data sets: the points of each, ln of their pressures, the line
// fit, and the constant and heat result in display units.

#include "reporttypebase/AmountTrend.h"
#include "reporttypebase/AnalysisTemperature.h"
#include "reporttypebase/GAD.h"
#include "reporttypes/surface/temkin/CTemkinReportType.h"
#include "resources/ids/FreundlichReport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

double TemkinToDisplay(const TNumericDesc<double>& desc, double internal) { return desc.format.units.ToDisplay(internal); }

// A slope is 0 when the rise it gives over the points' span of ln P is rounding noise against
// the quantities themselves: a flat isotherm fits such a slope, and K = exp(A / B) overflows.
// The sums' rounding stays below 1e-12 of the quantities for any span of ln P above 1e-3; a
// measured isotherm (single-precision quantities) rises by far more than 1e-9 of them.
bool TemkinSlopeIsZero(double slope, const GADPointTable& points) {
    double lowX = std::numeric_limits<double>::infinity(), highX = -lowX, largestY = 0.0;
    for (const CVHPoint& p : points) {
        lowX = std::min(lowX, p.X());
        highX = std::max(highX, p.X());
        largestY = std::max(largestY, std::fabs(p.Y()));
    }
    constexpr double kRounding = 1e-9;
    return std::fabs(slope) * (highX - lowX) <= kRounding * largestY;
}

} // namespace

bool CTemkinReportType::DoPlotReport(GADList& list, std::int32_t count) {
    // No record of an earlier run stands for this one; their buffers serve it.
    for (SDataSetRecord& record : m_Records) record.dataSet = nullptr;
    if (!AcceptsDataSetCount(count)) return false;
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

void CTemkinReportType::SwapWithRecord(SDataSetRecord& record) {
    m_IsothermPoints.SwapElements(record.isothermPoints);
    m_TransformedPoints.SwapElements(record.transformedPoints);
    m_FittedCurve.SwapElements(record.fittedCurve);
    std::swap(m_Fit, record.fit);
    std::swap(m_HeatResult, record.heatResult);
    std::swap(m_HeatResultError, record.heatResultError);
    std::swap(m_TemkinConstant, record.temkinConstant);
    std::swap(m_TemkinConstantError, record.temkinConstantError);
}

void CTemkinReportType::ComputeOrRecall(const GAD& dataSet, std::size_t index) {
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

void CTemkinReportType::ComputeForDataSet(const GAD& dataSet) {
    // The members are computed over: the record they held is gone.
    if (m_RecordInMembers != kNoRecord && m_RecordInMembers < m_Records.size()) m_Records[m_RecordInMembers].dataSet = nullptr;
    m_RecordInMembers = kNoRecord;
    // A refused transform or fit must not hand on another data set's constants. The point
    // tables are written over where they stand (a run's tables are the size of the run before);
    // a fit that ends early leaves no fitted curve.
    ClearLinearRegression(m_Fit);
    m_HeatResult = m_HeatResultError = m_TemkinConstant = m_TemkinConstantError = 0.0;
    dataSet.GetReportPoints(m_IsothermPoints, GAD::kAbsoluteColumn, *this);
    m_FitReason = 0;
    if (!FitTemkin(dataSet.analysisTemperature)) m_FitReason = res::IDS_TEMKIN_NO_FIT;
    if (m_FitReason != 0) AddErrorText(CStr(m_FitReason));
}

bool CTemkinReportType::FitTemkin(double temperature) {
    // Sized once and cut back: the tables are filled in place, not grown point by point.
    m_TransformedPoints.SetSize(m_IsothermPoints.GetCount());
    std::uint16_t transformed = 0;
    for (const CVHPoint& point : m_IsothermPoints) {
        // ln 0 has no place in the fit: a zero pressure is refused like a negative one.
        if (!(point.X() > 0.0)) {
            m_TransformedPoints.SetSize(transformed);
            m_FittedCurve.RemoveAll();
            return false;
        }
        m_TransformedPoints[transformed++] = CVHPoint(std::log(point.X()), point.Y());
    }
    // The heat is RT over the slope: a temperature the bath-temperature field cannot hold (at
    // or below 0 K, shown as 0.000 K as collected data without a temperature source answer, or
    // past 999 K) is refused as a negative pressure is.
    if (m_IsothermPoints.GetCount() < 2 || !IsUsableAnalysisTemperature(temperature)) {
        m_FittedCurve.RemoveAll();
        return false;
    }
    // From here on a data set without figures fails as for an invalid fit, each with the reason
    // its amounts or its line give. Amounts all 0 or all the same have no heat; amounts that
    // fall past a plateau's settling are no Temkin isotherm (a plateau that settles a little
    // gives its heat below 0, which the validation names).
    const auto refuse = [this](unsigned reason) {
        m_FitReason = reason;
        m_Fit.valid = 0;
        m_HeatResult = m_HeatResultError = m_TemkinConstant = m_TemkinConstantError = 0.0;
        m_FittedCurve.RemoveAll();
        return true;
    };
    switch (AmountTrendOf(std::span<const CVHPoint>(m_IsothermPoints.begin(), m_IsothermPoints.end()))) {
    case EAmountTrend::None: return refuse(res::IDS_TEMKIN_NO_AMOUNT);
    case EAmountTrend::Flat: return refuse(res::IDS_TEMKIN_AMOUNTS_FLAT);
    case EAmountTrend::Falling: return refuse(res::IDS_TEMKIN_AMOUNTS_FALL);
    case EAmountTrend::Settles:
    case EAmountTrend::Rises: break;
    }
    FitLineToPoints(m_Fit, m_TransformedPoints);
    // Amounts that are not all the same fit no line only when their points share one pressure.
    if (m_Fit.valid == 0) return refuse(res::IDS_TEMKIN_ONE_PRESSURE);
    // A line that rises by rounding alone over the points' span of ln P has no finite heat.
    if (TemkinSlopeIsZero(m_Fit.slope, m_TransformedPoints) || !std::isfinite(m_Fit.slope)
        || !std::isfinite(m_Fit.intercept))
        return refuse(res::IDS_TEMKIN_NOT_FINITE);
    const TNumericDesc<double>& quantity = DVolumeAds::Descriptor();
    const double B = TemkinToDisplay(quantity, m_Fit.slope);
    const double sigmaB = TemkinToDisplay(quantity, m_Fit.slopeError);
    const double RT = temperature * kGasConstant;
    m_HeatResult = RT / B;
    m_HeatResultError = RT * sigmaB / (B * B);
    if (m_fUseMonolayerCapacity != 0) {
        const double capacity = TemkinToDisplay(DMonolayerCapacity::Descriptor(), m_MonolayerCapacity.Get());
        m_HeatResult *= capacity;
        m_HeatResultError *= capacity;
    }
    if (m_fUseHeatOfAdsorption != 0) {
        const double heat = TemkinToDisplay(DHeatOfAdsorption::Descriptor(), m_HeatOfAdsorption.Get());
        m_HeatResult /= heat;
        m_HeatResultError /= heat;
    }
    const double A = TemkinToDisplay(quantity, m_Fit.intercept);
    const double sigmaA = TemkinToDisplay(quantity, m_Fit.interceptError);
    const double c = NF_LnPressure().format.units.ToDisplay(0.0);
    const double shifted = A - B * c;
    const double K = std::exp(shifted / B);
    m_TemkinConstant = K;
    m_TemkinConstantError = std::sqrt(std::pow(K * shifted / (B * B) * sigmaB, 2.0) + std::pow(K / B * sigmaA, 2.0));
    // A constant past the doubles (a line that rises too little for exp(A / B)), or a
    // capacity or heat entered as 0 or not a number, is no result.
    if (!std::isfinite(m_HeatResult) || !std::isfinite(m_HeatResultError) || !std::isfinite(K)
        || !std::isfinite(m_TemkinConstantError)) {
        const bool noHeat = m_fUseHeatOfAdsorption != 0
                            && !(std::fabs(TemkinToDisplay(DHeatOfAdsorption::Descriptor(), m_HeatOfAdsorption.Get())) > 0.0);
        return refuse(noHeat ? res::IDS_TEMKIN_NO_HEAT_OF_ADSORPTION : res::IDS_TEMKIN_NOT_FINITE);
    }
    // ln P of every point is the transformed table's x: taken from there, not computed again.
    m_FittedCurve.SetSize(m_IsothermPoints.GetCount());
    for (std::uint16_t k = 0; k < m_IsothermPoints.GetCount(); ++k)
        m_FittedCurve[k] = CVHPoint(m_IsothermPoints[k].X(), m_Fit.slope * m_TransformedPoints[k].X() + m_Fit.intercept);
    return true;
}
