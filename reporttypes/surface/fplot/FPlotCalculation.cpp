// The f-plot run over a report's data sets: each data set's points against a reference isotherm
// through the smoother, and the notices and messages of the run.

#include "foundation/CCurveSmoother.h"
#include "reporttypebase/GAD.h"
#include "reporttypes/surface/fplot/CFPlotReportType.h"
#include "resources/ids/AlphaSFPlotReport.h"

#include <algorithm>
#include <cmath>

namespace {

// A reference holding a point that is not a number, or infinite, counts as empty: nothing of
// it reaches the smoother.
bool FPlotReferenceUsable(const GADPointTable& points) {
    return points.GetCount() > 0 && std::all_of(points.begin(), points.end(), [](const CVHPoint& p) {
               return std::isfinite(p.X()) && std::isfinite(p.Y());
           });
}

} // namespace

unsigned CFPlotReportType::ComputeDataSet(const GAD& dataSet, const GADPointTable& referencePoints) {
    // A fresh record: a stop below leaves no earlier data set's points or ratios behind.
    m_Current = std::make_shared<SFPlotResults>();
    SFPlotResults& r = *m_Current;
    auto done = [&r](unsigned message) {
        r.message = message;
        return message;
    };
    if (m_ReferenceFile.GetFullPath().IsEmpty()) return done(res::IDS_FPLOT_NO_REFERENCE_FILE);
    dataSet.GetReportPoints(r.samplePoints, GAD::kRelativeColumn, *this);
    if (r.samplePoints.GetCount() == 0) return done(res::IDS_FPLOT_NO_POINTS);
    if (!FPlotReferenceUsable(referencePoints)) {
        r.samplePoints.RemoveAll();
        return done(res::IDS_FPLOT_NO_REFERENCE_POINTS);
    }
    CCurveSmoother smoother;
    smoother.Build(referencePoints, referencePoints.GetCount(), 0, 0, false, false, kMaxKnots);
    const double lower = referencePoints[0].X();
    double upper = 0.0;
    for (const CVHPoint& point : referencePoints) upper = std::max(upper, point.X());

    const std::uint16_t n = r.samplePoints.GetCount();
    GADPointTable kept;
    kept.SetSize(n);
    r.referenceValues.SetSize(n);
    std::uint16_t count = 0;
    for (std::uint16_t k = 0; k < n; ++k) {
        const CVHPoint& point = r.samplePoints[k];
        const double p = point.X();
        if (!(lower <= p && p <= upper)) continue;
        kept[count] = point;
        r.referenceValues[count] = CVHPoint(p, smoother.Evaluate(p));
        ++count;
    }
    kept.SetSize(count);
    r.referenceValues.SetSize(count);
    r.samplePoints = kept;
    return done(count == 0 ? res::IDS_FPLOT_OUTSIDE_REFERENCE : 0);
}

bool CFPlotReportType::DoPlotReport(GADList& list, std::int32_t count) {
    if (!AcceptsDataSetCount(count)) return false;
    m_Results.clear();
    m_ResultSets.clear();
    // The f-plot keeps no flag a data set: only whether any failed.
    return RunDataSets(list, count, m_fDataSetFailed, {}, [this](const GAD& dataSet, std::size_t i) {
        AddDataSetHeading(dataSet, i, m_PrimaryNotice, m_OverlayNotices);
        const unsigned message = ComputeDataSet(dataSet, m_ReferencePoints);
        m_Results.push_back(m_Current);
        m_ResultSets.push_back(&dataSet);
        if (message != 0) {
            AddErrorMessage(message);
            return EDataSetOutcome::Failed;
        }
        AddResultNotice(m_ResultNotice);
        return EDataSetOutcome::Usable;
    });
}

const SFPlotResults& CFPlotReportType::UseDataSet(GADList& list, std::uint16_t index) {
    const GAD& dataSet = list.GetAt(index);
    if (index < m_Results.size() && m_ResultSets[index] == &dataSet && m_Results[index]) {
        m_Current = m_Results[index];
        return *m_Current;
    }
    ComputeDataSet(dataSet, m_ReferencePoints);
    return *m_Current;
}
