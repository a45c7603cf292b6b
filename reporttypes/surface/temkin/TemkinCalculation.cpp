// The Temkin run over a report's data sets: the points of each, ln of their pressures, the line
// fit, and the constant and heat result in display units.

#include "foundation/CFileSpec.h"
#include "reporttypes/surface/base/GAD.h"
#include "reporttypes/surface/temkin/CTemkinReportType.h"
#include "resources/ids/FreundlichReport.h"

#include <cmath>

namespace {

constexpr int kTemkinPathLength = 54;

void TemkinAppend(GADPointTable& table, double x, double y) {
    const std::uint16_t n = table.GetCount();
    table.SetSize(static_cast<std::uint16_t>(n + 1));
    table[n] = CVHPoint(x, y);
}

double TemkinToDisplay(const TNumericDesc<double>& desc, double internal) { return desc.format.units.ToDisplay(internal); }

} // namespace

bool CTemkinReportType::DoPlotReport(GADList& list, std::int32_t count) {
    if (count <= 0 || count > 65535) {
        AddNoSampleDataError();
        return false;
    }
    m_failures.Clear();
    for (std::int32_t i = 0; i < count; ++i) {
        const GAD& dataSet = list.GetAt(static_cast<std::uint16_t>(i));
        if (i == 0) {
            AddErrorMessage(res::IDS_FT_PRIMARY_NOTICE);
        } else {
            AddErrorMessage(res::IDS_FT_OVERLAY_NOTICE);
            AddErrorText(CStr(res::IDS_FT_OVERLAY_PREFIX) + dataSet.GetSampleFile().GetCompactPath(kTemkinPathLength));
        }
        ComputeForDataSet(dataSet);
        if (m_IsothermPoints.GetCount() < 2 || m_Fit.valid == 0) {
            m_failures.MarkFailed(static_cast<std::size_t>(i));
            if (i == 0) return false;
        } else {
            AddErrorMessage(res::IDS_FT_RESULT_NOTICE);
        }
    }
    return true;
}

void CTemkinReportType::ComputeForDataSet(const GAD& dataSet) {
    // A refused transform or fit must not hand on another data set's constants.
    m_IsothermPoints.RemoveAll();
    m_TransformedPoints.RemoveAll();
    m_FittedCurve.RemoveAll();
    ClearLinearRegression(m_Fit);
    m_HeatResult = m_HeatResultError = m_TemkinConstant = m_TemkinConstantError = 0.0;
    dataSet.GetReportPoints(m_IsothermPoints, GAD::kAbsoluteColumn, *this);
    if (!FitTemkin(dataSet.analysisTemperature)) AddErrorText(CStr(res::IDS_TEMKIN_NO_FIT));
}

bool CTemkinReportType::FitTemkin(double temperature) {
    for (const CVHPoint& point : m_IsothermPoints) {
        // ln 0 has no place in the fit: a zero pressure is refused like a negative one.
        if (!(point.X() > 0.0)) return false;
        TemkinAppend(m_TransformedPoints, std::log(point.X()), point.Y());
    }
    if (m_IsothermPoints.GetCount() < 2) return false;
    FitLineToPoints(m_Fit, m_TransformedPoints);
    if (m_Fit.valid == 0) return true;
    if (m_Fit.slope == 0.0 || !std::isfinite(m_Fit.slope) || !std::isfinite(m_Fit.intercept)) {
        // A flat line gives no finite heat: the data set fails as for an invalid fit.
        m_Fit.valid = 0;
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
    for (const CVHPoint& point : m_IsothermPoints)
        TemkinAppend(m_FittedCurve, point.X(), m_Fit.slope * std::log(point.X()) + m_Fit.intercept);
    return true;
}
