// The alpha-s run over a report's data sets: each data set's points through its own sample's
// reference curve into alpha-s, the line over the alpha-s range, the notices of the run, and
// the surface area the fit gives.

#include "foundation/CCurveSmoother.h"
#include "reporttypebase/AmountTrend.h"
#include "reporttypebase/GAD.h"
#include "reporttypes/surface/alphas/CAlphaSReportType.h"
#include "resources/ids/AlphaSFPlotReport.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kAlphaSAreaPressure = 0.4;

// A curve holding a point that is not a number, or infinite, is no curve: nothing of it reaches
// the smoother.
bool AlphaSCurveUsable(const GADPointTable& curve) {
    return std::all_of(curve.begin(), curve.end(),
                       [](const CVHPoint& p) { return std::isfinite(p.X()) && std::isfinite(p.Y()); });
}

} // namespace

const SAlphaSResults& CAlphaSReportType::ComputeDataSet(const GAD& dataSet) {
    // A fresh record: a refused fit never shows an earlier data set's line.
    m_Current = std::make_shared<SAlphaSResults>();
    SAlphaSResults& r = *m_Current;
    dataSet.GetReportPoints(r.isotherm, GAD::kRelativeColumn, *this);
    const auto* own = dynamic_cast<const CAlphaSReportType*>(dataSet.FindReportType(kReportId));
    if (!own) return r;

    const double from = own->m_AlphaSFrom.Get();
    const double to = own->m_AlphaSTo.Get();
    const GADPointTable& curve = own->m_ReferenceCurve;
    const std::uint16_t knots = AlphaSCurveUsable(curve) ? curve.GetCount() : 0;
    double first = 0.0;
    double last = 0.0;
    CCurveSmoother smoother;
    if (knots > 0) {
        // The span by the curve's first and last points as stored; the smoother sorts them.
        first = curve[0].X();
        last = curve[static_cast<std::uint16_t>(knots - 1)].X();
        smoother.Build(curve, knots, 0, 0, false, false, kMaxKnots);
    }

    const std::uint16_t n = r.isotherm.GetCount();
    r.transformed.SetSize(n);
    r.inReference.SetSize(n);
    r.inFit.SetSize(n);
    GADPointTable fitted;
    std::uint16_t fitCount = 0;
    fitted.SetSize(n);
    for (std::uint16_t k = 0; k < n; ++k) {
        const CVHPoint& point = r.isotherm[k];
        const double p = point.X();
        if (first <= p && p <= last) {
            const double a = smoother.Evaluate(p);
            r.transformed[k] = CVHPoint(a, point.Y());
            r.inReference[k] = 1;
            const bool inRange = from <= a && a <= to;
            r.inFit[k] = inRange ? 1 : 0;
            if (inRange) fitted[fitCount++] = CVHPoint(a, point.Y());
        } else {
            r.transformed[k] = CVHPoint(-1.0, -1.0);
            r.inReference[k] = 0;
            r.inFit[k] = 0;
        }
    }
    fitted.SetSize(fitCount);
    if (fitCount < 2) {
        // Without a reference curve no point has an alpha-s at all: say what to set. A curve of
        // one point (a new kind's placeholder) spans no pressures and is none either.
        AddErrorText(CStr(curve.GetCount() < 2 ? res::IDS_ALPHAS_NO_REFERENCE_CURVE : res::IDS_ALPHAS_TOO_FEW_IN_RANGE));
        return r;
    }
    if (!FitLineToPoints(r.fit, fitted)) {
        // Points of one alpha-s share one pressure: no line runs through them.
        const double a = fitted[0].X();
        if (std::all_of(fitted.begin(), fitted.end(), [a](const CVHPoint& p) { return p.X() == a; }))
            AddErrorText(CStr(res::IDS_ALPHAS_ONE_PRESSURE));
        return r;
    }
    // Amounts all 0 (nothing adsorbed) or falling as alpha-s rises (past a plateau's settling,
    // whose slope a little below 0 is its own) are no line of a sample.
    unsigned reason = 0;
    switch (AmountTrendOf(std::span<const CVHPoint>(fitted.begin(), fitted.end()))) {
    case EAmountTrend::None: reason = res::IDS_ALPHAS_NO_AMOUNT; break;
    case EAmountTrend::Falling: reason = res::IDS_ALPHAS_AMOUNTS_FALL; break;
    case EAmountTrend::Flat:
    case EAmountTrend::Settles:
    case EAmountTrend::Rises: break;
    }
    if (reason != 0) {
        ClearLinearRegression(r.fit);
        AddErrorText(CStr(reason));
    }
    return r;
}

bool CAlphaSReportType::DoPlotReport(GADList& list, std::int32_t count) {
    if (!AcceptsDataSetCount(count)) return false;
    m_Results.clear();
    m_ResultSets.clear();
    return RunDataSets(list, count, m_failures, [this](const GAD& dataSet, std::size_t i) {
        AddDataSetHeading(dataSet, i, m_PrimaryNotice, m_OverlayNotices);
        const SAlphaSResults& r = ComputeDataSet(dataSet);
        m_Results.push_back(m_Current);
        m_ResultSets.push_back(&dataSet);
        if (r.isotherm.GetCount() > 1 && r.fit.valid != 0) {
            AddResultNotice(m_ResultNotice);
            return EDataSetOutcome::Usable;
        }
        // The primary data set has no flag of its own: its failure fails the report.
        return i == 0 ? EDataSetOutcome::FailedUnflagged : EDataSetOutcome::Failed;
    });
}

const SAlphaSResults& CAlphaSReportType::UseDataSet(GADList& list, std::uint16_t index) {
    const GAD& dataSet = list.GetAt(index);
    if (index < m_Results.size() && m_ResultSets[index] == &dataSet && m_Results[index]) {
        m_Current = m_Results[index];
        return *m_Current;
    }
    return ComputeDataSet(dataSet);
}

bool CAlphaSReportType::ComputeSurfaceArea(DSurfaceArea0& out) const {
    // Without a line there is no slope to take an area from.
    if (m_Current->fit.valid == 0) return false;
    const GADPointTable& isotherm = m_Current->isotherm;
    const std::uint16_t n = isotherm.GetCount();
    std::uint16_t i = 0;
    while (i < n && !(isotherm[i].X() >= kAlphaSAreaPressure)) ++i;
    if (n == 0 || i == n || (i == 0 && isotherm[0].X() > kAlphaSAreaPressure)) return false;
    const CVHPoint& at = isotherm[i];
    double q04 = at.Y();
    if (at.X() != kAlphaSAreaPressure) {
        const CVHPoint& before = isotherm[static_cast<std::uint16_t>(i - 1)];
        q04 = before.Y() + (at.Y() - before.Y()) * (kAlphaSAreaPressure - before.X()) / (at.X() - before.X());
    }
    // The sample's own quantity at 0.4, not the reference's.
    const double area = q04 == 0.0 ? 0.0 : m_ReferenceArea.Get() * m_Current->fit.slope / q04;
    // A stored area that is not a number, or a quantity at 0.4 so small the area overflows; nor
    // does a damaged reference area below 0 give one. A plateau's slope a little below 0 gives
    // an area a little below 0, as its line does.
    if (!std::isfinite(area) || m_ReferenceArea.Get() < 0.0) return false;
    const TNumericDesc<double>& desc = DSurfaceArea0::Descriptor();
    out = DSurfaceArea0(area);
    if (desc.IsWithinLimits(area)) out = DSurfaceArea0(std::clamp(area, desc.lowerLimit, desc.upperLimit));
    return true;
}
