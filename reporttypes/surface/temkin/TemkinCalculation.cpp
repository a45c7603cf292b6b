// The Temkin run over a report's data sets: the points of each, ln of their pressures, the line
// fit, and the constant and heat result in display units.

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
        record.fitRefused = m_FitRefused;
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
    m_FitRefused = m_Records[index].fitRefused;
    // The computation the record stands for adds its notice each time.
    if (m_FitRefused) AddErrorText(CStr(res::IDS_TEMKIN_NO_FIT));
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
    m_FitRefused = !FitTemkin(dataSet.analysisTemperature);
    if (m_FitRefused) AddErrorText(CStr(res::IDS_TEMKIN_NO_FIT));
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
    FitLineToPoints(m_Fit, m_TransformedPoints);
    if (m_Fit.valid == 0) {
        m_FittedCurve.RemoveAll();
        return true;
    }
    if (TemkinSlopeIsZero(m_Fit.slope, m_TransformedPoints) || !std::isfinite(m_Fit.slope)
        || !std::isfinite(m_Fit.intercept)) {
        // A flat line gives no finite heat: the data set fails as for an invalid fit.
        m_Fit.valid = 0;
        m_FittedCurve.RemoveAll();
        return true;
    }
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
    if (!std::isfinite(m_HeatResult) || !std::isfinite(m_HeatResultError) || !std::isfinite(K)
        || !std::isfinite(m_TemkinConstantError) || m_HeatResult < 0.0) {
        // A constant past the doubles, or a capacity or heat of 0 or not a number, is no
        // result, nor is a heat below 0 (amounts falling as the pressure rises): the data set
        // fails as for an invalid fit, nothing of it kept.
        m_Fit.valid = 0;
        m_HeatResult = m_HeatResultError = m_TemkinConstant = m_TemkinConstantError = 0.0;
        m_FittedCurve.RemoveAll();
        return true;
    }
    // ln P of every point is the transformed table's x: taken from there, not computed again.
    m_FittedCurve.SetSize(m_IsothermPoints.GetCount());
    for (std::uint16_t k = 0; k < m_IsothermPoints.GetCount(); ++k)
        m_FittedCurve[k] = CVHPoint(m_IsothermPoints[k].X(), m_Fit.slope * m_TransformedPoints[k].X() + m_Fit.intercept);
    return true;
}
