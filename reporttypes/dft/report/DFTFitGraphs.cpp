// How well a DFT fit matches the measurement: the measured and fitted isotherm of the first data
// set (and of the second sample of a dual fit), and, for the interactive editors, the fit's
// deviation and the distribution's roughness against the smoothing value.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CUnitsContext.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/ItemRect.h"
#include "report/model/ReportColor.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "reporttypes/dft/report/DFTReportText.h"
#include "resources/ids/DFTReport.h"

#include <algorithm>
#include <cmath>

namespace {

// Limits the count given in the smoothing graph's subtitle and is also shown there as the maximum.
constexpr std::size_t kSeriesCap = 15;

// Line and fill get the same colour, so markers appear solid. A negative marker leaves the marker
// setting alone, which the fitted lines use by passing -1.
void Style(CReportGraphCurve& curve, std::int32_t mode, COLORREF color, std::int32_t marker) {
    SetCurveSeriesStyle(curve, mode, 0, 0);
    if (marker >= 0) SetCurveMarker(curve, marker, 0);
    SetCurveColor(curve, color);
    SetCurveFillColor(curve, color);
}

void SetPoints(CReportGraphCurve& curve, const std::vector<double>& x, const std::vector<double>& y) {
    curve.ClearPoints();
    curve.SetPoints(x, y);
}

} // namespace

// Builds one graph in a fixed order: axes, measured points, fitted line and, for a dual fit, the
// points and line of the second sample. Needs a data set at index 0 of the list and a calculation
// from FirstCalc. The curves refer to the axes by key, x being 1 and y being 2.
CReportDataItemBase* CDFTGoodnessOfFitGraph::AddToReport(CDFTReportType& reportType, GADList& list, const DFTCalcList& calcs,
                                                         CReportPageData& page, int, CReportDataItemBase* previous) {
    const std::shared_ptr<const CDFTCalc> calc = FirstCalc(reportType, calcs);
    const GAD& dataSet = list.GetAt(0);
    CReportGraphData* graph = page.AddGraphItem(previous, 75, 775);
    // Without a graph item the previous item is handed back, so the next sub-report can still be
    // placed below it.
    if (!graph) return previous;
    // The last value is 630 when the graph follows another item and 650 when it comes first.
    graph->SetRect(MakeItemRect(75, 0, 775, previous ? 630 : 650), true);
    graph->SetGraphMode(2);
    graph->SetPlaceholderContext(GetUnitsContextGasLib());
    using namespace res;
    graph->SetSubtitle(CTableCellText(CStr(IDS_DFT_FIT_DEVIATION), {TFormattedNumeric<double>(NF_SignedVolumeAds(), calc->GetFitDeviation())}));

    CReportGraphAxis* x = graph->AddAxis(0, 1, CStr(IDS_DFT_AXIS_PRESSURE));
    x->units = UT_RelativePressure();
    // The flag is inverted: a logarithmic axis has linear set to 0.
    x->linear = m_logPressureAxis ? 0 : 1;
    SetAxisScaleFlags(*x, true, true);
    CReportGraphAxis* y = graph->AddAxis(2, 2, CStr(IDS_DFT_AXIS_QUANTITY));
    // The axis carries the unit set, so amounts go into the curves without conversion.
    y->units = DVolumeAds::Descriptor().format.units;
    y->linear = 1;
    SetAxisScaleFlags(*y, true, true);

    const CStr label = dataSet.GetDataSetLabel();
    const bool both = reportType.IsBothBranches();
    const CStr adsorption(IDS_DFT_BRANCH_ADSORPTION);
    const CStr measuredBranch(reportType.IsAdsorptionBranch() ? IDS_DFT_BRANCH_ADSORPTION : IDS_DFT_BRANCH_DESORPTION);
    CReportGraphCurve* measured = graph->AddCurve(DFTFormatText(u"%s: %s", label, measuredBranch), 1, 2, 0);
    // The second measured curve exists just for reports on both branches; otherwise the pointer
    // stays null and the later checks skip it.
    CReportGraphCurve* adsorbed = both ? graph->AddCurve(DFTFormatText(u"%s: %s", label, adsorption), 1, 2, 0) : nullptr;
    if (measured) Style(*measured, CURVE_MARKERS, MakeReportColor(255, 0, 0), 4);
    if (adsorbed) Style(*adsorbed, CURVE_MARKERS, MakeReportColor(0, 220, 0), 4);
    if (both) {
        // The desorption points in the report's range; the adsorption points below the last of them.
        std::vector<double> px, py;
        dataSet.CollectPointColumns(px, py, GAD::kRelativeColumn, reportType.GetReportId(), reportType.range, GAD_DESORPTION);
        // Works on a copy, because lowering the limit on reportType.range would change the
        // report's own setting.
        CPressureRange below = reportType.range;
        // The upper limit is lowered, never raised. With a limit of 0.95 and a last desorption
        // point at 0.42, adsorption points are collected up to 0.42; without desorption points the
        // limit stays at 0.95.
        if (!px.empty() && below.GetUpperLimit() > px.back()) below.SetUpperLimit(px.back());
        std::vector<double> ax, ay;
        dataSet.CollectPointColumns(ax, ay, GAD::kRelativeColumn, reportType.GetReportId(), below, GAD_ADSORPTION);
        if (measured) SetPoints(*measured, px, py);
        if (adsorbed) SetPoints(*adsorbed, ax, ay);
    } else if (measured) {
        // With a single branch the points come from the calculation rather than the data set, so
        // the graph shows the data the fit was held against.
        const CNumVector<double>& p = calc->GetDataPressures();
        const CNumVector<double>& q = calc->GetDataAmounts();
        SetPoints(*measured, std::vector<double>(p.begin(), p.end()), std::vector<double>(q.begin(), q.end()));
    }
    const CStr fitted(IDS_DFT_FITTED_ISOTHERM);
    if (CReportGraphCurve* fit = graph->AddCurve(DFTFormatText(u"%s: %s", label, fitted), 1, 2, 0)) {
        Style(*fit, CURVE_LINE, MakeReportColor(0, 0, 0), -1);
        CDFTReportType::FillFirstFitCurve(*fit, calc);
    }
    if (calc->IsDual()) {
        const CStr second = reportType.GetSecondSampleLabel();
        if (CReportGraphCurve* points = graph->AddCurve(DFTFormatText(u"%s : %s", second, adsorption), 1, 2, 0)) {
            // The green is the same as that of the first sample's adsorption points; marker 7
            // instead of 4 tells the two samples apart.
            Style(*points, CURVE_MARKERS, MakeReportColor(0, 220, 0), 7);
            // This graph's axes convert at display: the points go in as collected, not in
            // display units, or a unit choice would be applied twice.
            std::vector<double> sx, sy;
            for (const CVHPoint& point : reportType.GetSecondPoints()) {
                sx.push_back(point.X());
                sy.push_back(point.Y());
            }
            SetPoints(*points, sx, sy);
        }
        if (CReportGraphCurve* fit = graph->AddCurve(DFTFormatText(u"%s %s", second, fitted), 1, 2, 0)) {
            Style(*fit, CURVE_LINE, MakeReportColor(0, 0, 0), -1);
            CDFTReportType::FillSecondFitCurve(*fit, calc);
        }
    }
    // The new graph becomes the item that the next sub-report is placed below.
    return graph;
}

// Hands back the previous item untouched, so the sub-reports around it are laid out as if this one
// were absent.
CReportDataItemBase* CDFTGoodnessVsSmoothing::AddToReport(CDFTReportType&, GADList&, const DFTCalcList&, CReportPageData&,
                                                          int, CReportDataItemBase* previous) {
    return previous;
}

// Meant to run once on a graph before UpdateGraph, which finds the axes by the keys 1, 2 and 3
// given here and the curves by their position.
void CDFTGoodnessVsSmoothing::SetUpGraph(CReportGraphData& graph) const {
    graph.SetTitleText(CTableCellText(CStr(res::IDS_DFT_FIT_VS_SMOOTHING), {}));
    CReportGraphAxis* x = graph.AddAxis(0, 1, u"X-Axis");
    x->linear = 0;
    SetAxisScaleFlags(*x, false, false);
    // A logarithmic axis cannot start at zero, so the lower end has to stay positive.
    SetAxisRange(*x, 1e-6, 10.0);
    CReportGraphAxis* y = graph.AddAxis(2, 2, u"Y-Axis");
    CReportGraphAxis* y2 = graph.AddAxis(3, 3, u"Y2-Axis");
    const CReportGraphAxis* axes[2] = {y, y2};
    for (std::uint16_t k = 0; k < 2; ++k) {
        auto* axis = const_cast<CReportGraphAxis*>(axes[k]);
        axis->linear = 1;
        SetAxisScaleFlags(*axis, true, true);
        // Each y axis takes the colour index of its curve: 0 for the deviation on y and 1 for the
        // roughness on y2, the same indices that AddSeriesCurve uses.
        axis->titleColor = axis->labelColor = CReportGraphData::GetCurveColor(k);
    }
    SetAxisTitles(x, y, y2);
    // The deviation has to be added before the roughness, since UpdateGraph fills curve 0 with
    // series 2 and curve 1 with series 3.
    AddSeriesCurve(graph, 2);
    AddSeriesCurve(graph, 3);
}

void CDFTGoodnessVsSmoothing::SetAxisTitles(CReportGraphAxis* x, CReportGraphAxis* y, CReportGraphAxis* y2) const {
    using namespace res;
    if (x) x->title = CTableCellText(CStr(IDS_DFT_AXIS_SMOOTHING), {});
    if (y) y->title = CTableCellText(DFTFormat(IDS_DFT_AXIS_DEVIATION, DVolumeAds::Descriptor().format.GetUnitLabel()), {});
    if (y2) y2->title = CTableCellText(CStr(IDS_DFT_AXIS_ROUGHNESS), {});
}

CReportGraphCurve* CDFTGoodnessVsSmoothing::AddSeriesCurve(CReportGraphData& graph, int series) const {
    if (series != 2 && series != 3) return nullptr;
    const CStr title = series == 2 ? DFTFormat(res::IDS_DFT_AXIS_DEVIATION, DVolumeAds::Descriptor().format.GetUnitLabel())
                                   : CStr(res::IDS_DFT_AXIS_ROUGHNESS);
    // The series number doubles as the key of the y axis: series 2 is drawn against axis 2 and
    // series 3 against axis 3.
    CReportGraphCurve* curve = graph.AddCurve(title, 1, series, 0);
    if (!curve) return nullptr;
    const auto colour = static_cast<std::uint16_t>(series - 2);
    SetCurveSeriesStyle(*curve, CURVE_LINE_AND_MARKERS, colour, 0);
    SetCurveMarker(*curve, 4, 0);
    return curve;
}

void CDFTGoodnessVsSmoothing::UpdateGraph(CReportGraphData& graph, const DFTCalcList& series) const {
    // With 4 calculations the subtitle receives 4 and 15, with 20 it receives 15 and 15.
    const std::size_t shown = std::min(series.size(), kSeriesCap);
    graph.SetSubtitle(CTableCellText(DFTFormat(res::IDS_DFT_SMOOTHING_SUBTITLE, static_cast<unsigned>(shown),
                                               static_cast<unsigned>(kSeriesCap)),
                                     {}));
    CReportGraphAxis* x = graph.FindAxis(1);
    CReportGraphAxis* y = graph.FindAxis(2);
    CReportGraphAxis* y2 = graph.FindAxis(3);
    // The deviation title contains the unit label, so setting the titles again picks up a changed
    // display unit.
    if (x && y && y2) SetAxisTitles(x, y, y2);
    if (CReportGraphCurve* curve = graph.GetCurve(0)) FillSeriesCurve(*curve, series, 2);
    if (CReportGraphCurve* curve = graph.GetCurve(1)) FillSeriesCurve(*curve, series, 3);
}

void CDFTGoodnessVsSmoothing::FillSeriesCurve(CReportGraphCurve& curve, const DFTCalcList& series, int which) const {
    curve.ClearPoints();
    if (series.empty() || which == 1) return;
    // These axes are given no units, so the deviation is converted here to match the label in the
    // axis title; the roughness is plotted as it is.
    const CDisplayConversion toAmount(NF_SignedVolumeAds().format.units);
    std::vector<double> xs, ys;
    for (const std::shared_ptr<const CDFTCalc>& calc : series) {
        // A smoothing value of zero has no place on a logarithmic axis.
        if (!calc || calc->GetRegParam() == 0.0) continue;
        // A failed solve has no deviation, a grid that turns back no roughness: no point.
        const double y = which == 2 ? toAmount(calc->GetFitDeviation()) : calc->GetRoughness();
        if (!std::isfinite(y)) continue;
        xs.push_back(calc->GetRegParam());
        ys.push_back(y);
    }
    // A full series less its zero preset: the last fit's point moves to keep x ascending.
    if (xs.size() == 14) {
        // The search leaves out the last point itself and relies on the 13 before it being in
        // ascending order. If the last value is 0.015 and 0.01 and 0.02 stand at indices 5 and 6,
        // the point moves to index 6. If none is larger, the order is already right.
        const auto firstAbove = std::find_if(xs.begin(), xs.end() - 1, [&](double v) { return v > xs.back(); });
        if (firstAbove != xs.end() - 1) {
            // The position is kept as an index because pop_back and insert can invalidate
            // iterators; x and y move together so that the pairs stay matched.
            const auto at = firstAbove - xs.begin();
            const double lastX = xs.back(), lastY = ys.back();
            xs.pop_back();
            ys.pop_back();
            xs.insert(xs.begin() + at, lastX);
            ys.insert(ys.begin() + at, lastY);
        }
    }
    curve.SetPoints(std::move(xs), std::move(ys));
}
