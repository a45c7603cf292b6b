// The Freundlich run over a report's data sets: the points of each, their logarithms, the line
// fit and the constants in display units.

#include "foundation/CFileSpec.h"
#include "reporttypes/surface/base/GAD.h"
#include "reporttypes/surface/freundlich/CFreundlichReportType.h"
#include "resources/ids/FreundlichReport.h"

#include <cmath>

namespace {

constexpr int kFreundlichPathLength = 54;

void FreundlichAppend(GADPointTable& table, double x, double y) {
    const std::uint16_t n = table.GetCount();
    table.SetSize(static_cast<std::uint16_t>(n + 1));
    table[n] = CVHPoint(x, y);
}

} // namespace

bool CFreundlichReportType::DoPlotReport(GADList& list, std::int32_t count) {
    if (count <= 0 || count >= 65535) {
        AddNoSampleDataError();
        return false;
    }
    m_failures.Clear();
    for (std::int32_t i = 0; i < count; ++i) {
        const GAD& dataSet = list.GetAt(static_cast<std::uint16_t>(i));
        if (i == 0) {
            AddErrorText(CStr(res::IDS_FT_PRIMARY_NOTICE));
        } else {
            AddErrorMessage(res::IDS_FT_OVERLAY_NOTICE);
            AddErrorText(CStr(res::IDS_FT_OVERLAY_PREFIX) + dataSet.GetSampleFile().GetCompactPath(kFreundlichPathLength));
        }
        ComputeForDataSet(dataSet);
        if (m_IsothermPoints.GetCount() < 2 || m_Fit.valid == 0) {
            m_failures.MarkFailed(static_cast<std::size_t>(i));
            if (i == 0) return false;
        } else {
            AddErrorText(CStr(res::IDS_FT_RESULT_NOTICE));
        }
    }
    return true;
}

void CFreundlichReportType::ComputeForDataSet(const GAD& dataSet) {
    // A refused transform or fit must not hand on another data set's constants.
    m_IsothermPoints.RemoveAll();
    m_LogPoints.RemoveAll();
    m_FittedCurve.RemoveAll();
    ClearLinearRegression(m_Fit);
    m_ExponentN = m_ExponentNError = m_FreundlichConstant = m_FreundlichConstantError = 0.0;
    dataSet.GetReportPoints(m_IsothermPoints, GAD::kAbsoluteColumn, *this);
    if (!FitFreundlich()) AddErrorText(CStr(res::IDS_FREUNDLICH_NO_FIT));
}

bool CFreundlichReportType::FitFreundlich() {
    for (const CVHPoint& point : m_IsothermPoints)
        if (point.X() > 0.0 && point.Y() > 0.0) FreundlichAppend(m_LogPoints, std::log10(point.X()), std::log10(point.Y()));
    if (m_LogPoints.GetCount() < 2) return false;
    FitLineToPoints(m_Fit, m_LogPoints);
    if (m_Fit.valid == 0) return true;
    const double s = m_Fit.slope;
    const double b = m_Fit.intercept;
    // A flat line has no finite exponent: the data set fails as for an invalid fit.
    if (s == 0.0 || !std::isfinite(s) || !std::isfinite(b)) {
        m_Fit.valid = 0;
        return true;
    }
    m_ExponentN = 1.0 / s;
    m_ExponentNError = m_Fit.slopeError / (s * s);
    const double a = DLogVolumeAds::Descriptor().format.units.ToDisplay(0.0);
    const double c = NF_LogPressure().format.units.ToDisplay(0.0);
    m_FreundlichConstant = std::pow(10.0, b + a - s * c);
    m_FreundlichConstantError = m_Fit.interceptError * m_FreundlichConstant;
    if (m_fUseMonolayerCapacity != 0) {
        const double capacity = DMonolayerCapacity::Descriptor().format.units.ToDisplay(m_MonolayerCapacity.Get());
        m_FreundlichConstant /= capacity;
        m_FreundlichConstantError /= capacity;
    }
    for (const CVHPoint& point : m_IsothermPoints) {
        const double logP = point.X() > 0.0 ? std::log10(point.X()) : 1e-9;
        FreundlichAppend(m_FittedCurve, point.X(), std::pow(10.0, s * logP + b));
    }
    return true;
}
