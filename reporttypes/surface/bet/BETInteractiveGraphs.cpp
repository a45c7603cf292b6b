// The BET and Rouquerol plots of the interactive editor: one styled curve a data set, filled
// again from the results after every computation.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CPolynomialCurve.h"
#include "foundation/MessageFormat.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "resources/ids/BETReport.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The curve's points: x as it stands, y in the display unit. The columns keep their room from
// one drag step to the next, and the unit's entries are read once for the whole column.
void BETInteractiveSetPoints(CReportGraphCurve& curve, const CNumVector<double>& x, const CNumVector<double>& y,
                             const CDisplayConversion& shown) {
    // The buffer is shared by all calls on this thread and the next call overwrites it, so nothing
    // may rely on its contents later.
    thread_local std::vector<double> shownY;
    shownY.resize(y.GetCount());
    if (!shownY.empty()) shown.ConvertAll(y.data(), shownY.data(), shownY.size());
    // The shorter column decides: 10 pressures with 8 amounts give 8 points.
    curve.SetPoints(x.data(), shownY.data(), std::min<std::size_t>(x.GetCount(), shownY.size()));
}

void BETInteractiveAxes(CReportGraphData& graph, CReportGraphAxis*& x, CReportGraphAxis*& y) {
    // Ids 1 and 2 are what the refresh methods look the axes up by.
    x = graph.AddAxis(0, 1, u"X-Axis");
    y = graph.AddAxis(2, 2, u"Y-Axis");
}

} // namespace

// Takes the pressure title from SetBETAxisTitles and lets its quantity title fall on a throwaway
// axis, because the Rouquerol y title needs both unit labels: pressure first, then quantity.
void CBETReportType::SetRouquerolAxisTitles(CReportGraphAxis& x, CReportGraphAxis& y) {
    CReportGraphAxis ignored(2, 2);
    SetBETAxisTitles(x, ignored, true);
    boost::wformat title = FormatFromResource(res::IDS_BET_AXIS_ROUQUEROL);
    title % DPressureRel::Descriptor().format.GetUnitLabel() % DVolumeAds::Descriptor().format.GetUnitLabel();
    y.title = CTableCellText(CStr(title), {});
}

// Sets up titles, axes and one curve per data set without reading any results; RefreshBETGraph
// fills the curves later.
int CBETReportType::BuildInteractiveBETGraph(CReportGraphData& graph, const GADList& list) const {
    graph.SetTitleText(CTableCellText(CStr(res::IDS_BET_PLOT_TITLE), {}));
    CReportGraphAxis* x = nullptr;
    CReportGraphAxis* y = nullptr;
    BETInteractiveAxes(graph, x, y);
    SetBETAxisTitles(*x, *y, false);
    const bool xAuto = m_GraphFlags[FLAG_BET_X_AUTO] != 0;
    const bool yAuto = m_GraphFlags[FLAG_BET_Y_AUTO] != 0;
    SetAxisScaleFlags(*x, false, xAuto);
    SetAxisScaleFlags(*y, false, yAuto);
    if (xAuto) {
        x->min = 0.0;
    } else {
        double min = m_ScaleCorners[CORNER_BET_MIN].X(), max = m_ScaleCorners[CORNER_BET_MAX].X();
        // Corners stored as 0.3 and 0.0 mean a reversed axis: the flag is set and the range
        // becomes 0.0 to 0.3.
        x->reversed = min > max ? 1 : 0;
        if (min > max) std::swap(min, max);
        SetAxisRange(*x, min, max);
    }
    if (yAuto) {
        y->min = 0.0;
    } else {
        // The stored corners are in internal units while the axis works in the display unit; the x
        // corners are used as they stand.
        const CUnits& units = DBETTransform::Descriptor().format.units;
        SetAxisRange(*y, units.ToDisplay(m_ScaleCorners[CORNER_BET_MIN].Y()), units.ToDisplay(m_ScaleCorners[CORNER_BET_MAX].Y()));
    }
    y->reversed = 0;
    graph.SetGraphMode(0);
    // Curve i must stand for data set i, since the refresh methods fetch curves by that index.
    for (std::int32_t i = 0; i < GetSampleCount(list); ++i)
        AddGraphCurve(graph, list.GetAt(static_cast<std::uint16_t>(i)).GetDataSetLabel(), 1, 2, static_cast<std::uint16_t>(i), 1,
                      true, 0);
    return 0;
}

// Built like the BET graph, but the saved corners and the automatic flags are not consulted.
int CBETReportType::BuildInteractiveRouquerolGraph(CReportGraphData& graph, const GADList& list) const {
    graph.SetTitleText(CTableCellText(CStr(res::IDS_BET_ROUQUEROL_TITLE), {}));
    CReportGraphAxis* x = nullptr;
    CReportGraphAxis* y = nullptr;
    BETInteractiveAxes(graph, x, y);
    SetRouquerolAxisTitles(*x, *y);
    for (CReportGraphAxis* axis : {x, y}) {
        SetAxisScaleFlags(*axis, true, true);
        axis->min = 0.0;
    }
    graph.SetGraphMode(0);
    for (std::int32_t i = 0; i < GetSampleCount(list); ++i)
        AddGraphCurve(graph, list.GetAt(static_cast<std::uint16_t>(i)).GetDataSetLabel(), 1, 2, static_cast<std::uint16_t>(i), 1,
                      false, 0);
    return 0;
}

// Titles are set again because they contain the unit labels. The records must come from an earlier
// DoPlotReport. The return value is the number of data sets, not of curves filled.
int CBETReportType::RefreshBETGraph(CReportGraphData& graph, const GADList& list) const {
    CReportGraphAxis* x = graph.FindAxis(1);
    CReportGraphAxis* y = graph.FindAxis(2);
    if (x && y) SetBETAxisTitles(*x, *y, false);
    const std::int32_t count = GetSampleCount(list);
    for (std::int32_t i = 0; i < count; ++i) {
        // The curve of a failed overlay is left with the points it had. Data set 0 is refreshed
        // even when it failed.
        if (i > 0 && m_failures.IsFailed(static_cast<std::size_t>(i))) continue;
        if (CReportGraphCurve* curve = graph.GetCurve(static_cast<std::size_t>(i)))
            UpdateBETCurves(*curve, static_cast<std::size_t>(i));
    }
    return count;
}

int CBETReportType::RefreshRouquerolGraph(CReportGraphData& graph, const GADList& list) const {
    CReportGraphAxis* x = graph.FindAxis(1);
    CReportGraphAxis* y = graph.FindAxis(2);
    if (x && y) SetRouquerolAxisTitles(*x, *y);
    const std::int32_t count = GetSampleCount(list);
    for (std::int32_t i = 0; i < count; ++i) {
        if (i > 0 && m_failures.IsFailed(static_cast<std::size_t>(i))) continue;
        if (CReportGraphCurve* curve = graph.GetCurve(static_cast<std::size_t>(i)))
            UpdateRouquerolCurves(*curve, static_cast<std::size_t>(i));
    }
    return count;
}

// Fitted points go into the curve and the others into its linked curve, both through one
// conversion. An index without a record draws the default record.
void CBETReportType::UpdateBETCurves(CReportGraphCurve& curve, std::size_t index) const {
    const CBETResults& r = GetResults(index);
    const CUnits& units = DBETTransform::Descriptor().format.units;
    const CDisplayConversion shown(units);
    curve.ClearPoints();
    curve.markerShape = 4;
    BETInteractiveSetPoints(curve, r.betX, r.betTransform, shown);
    if (curve.linked) {
        curve.linked->ClearPoints();
        BETInteractiveSetPoints(*curve.linked, r.otherX, r.otherTransform, shown);
    }
    if (!curve.fitLine) return;
    // Without a fit the line is hidden and keeps its old coefficients, so the visibility has to be
    // set on each refresh.
    curve.fitLine->SetVisible(r.HasFitLine());
    // The constant term comes first in the polynomial: intercept, then slope, each converted like
    // the points so that the line matches them.
    if (r.HasFitLine())
        curve.fitLine->Assign(CPolynomialCurve(CPolynomial(units.ToDisplay(r.intercept), units.ToDisplay(r.slope))));
}

// The Rouquerol quantity is converted with the adsorbed-volume unit, and no fit line is updated
// here.
void CBETReportType::UpdateRouquerolCurves(CReportGraphCurve& curve, std::size_t index) const {
    const CBETResults& r = GetResults(index);
    const CUnits& units = DVolumeAds::Descriptor().format.units;
    const CDisplayConversion shown(units);
    curve.ClearPoints();
    curve.markerShape = 4;
    BETInteractiveSetPoints(curve, r.betX, r.betRouquerol, shown);
    if (curve.linked) {
        curve.linked->ClearPoints();
        BETInteractiveSetPoints(*curve.linked, r.otherX, r.otherRouquerol, shown);
    }
}
