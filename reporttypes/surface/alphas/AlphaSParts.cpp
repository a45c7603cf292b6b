// The parts an alpha-s report shows: the error part, the results and transformed-points tables,
// the plot of quantity against alpha-s with the fitted line and overlays, and the same graph for
// the interactive editor.

#include "foundation/CPolynomial.h"
#include "foundation/CPolynomialCurve.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CColumnTable.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportColor.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/surface/alphas/CAlphaSReportType.h"
#include "resources/ids/AlphaSFPlotReport.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Passed to DesaturateColor to tone down the data set's own colour for the fitted line and for the
// points outside the fit, so both still match their data set.
constexpr float kAlphaSLightFactor = 0.4f;

// Results stay in internal units throughout the calculation and are converted only on their way to
// a table or graph. Alpha-s has no such helper because it has no unit.
double AlphaSQuantityToDisplay(double v) { return DVolumeAds::Descriptor().format.units.ToDisplay(v); }
double AlphaSPressureToDisplay(double v) { return DPressureRel::Descriptor().format.units.ToDisplay(v); }
// The slope and intercept in display quantity units: quantities are converted linearly.
double AlphaSQuantityFactor() { return UT_GasAmountAdsorbed().ToDisplay(1.0); }

// With the error bits off, a resource text holding no placeholder, or more than one, still gives a
// heading instead of throwing while the page is built.
CStr AlphaSFormat(unsigned formatId, const CStr& argument) {
    boost::wformat format = FormatFromResource(formatId);
    format.exceptions(boost::io::no_error_bits);
    format % argument;
    return CStr(format);
}

// The decimals come from the quantity's own descriptor, so a column follows the number style set
// for that quantity.
void AlphaSDisplayColumn(CTableColumnInfo& column, const TNumericDesc<double>& desc) {
    column.SetColumnNumberFormat(static_cast<std::int32_t>(desc.format.textStyle.decimals));
    column.alignment = 2;
}

void AlphaSFixedAxis(CReportGraphAxis& axis, double a, double b, bool mayReverse) {
    SetAxisScaleFlags(axis, false, false);
    axis.reversed = 0;
    if (mayReverse && !(a < b)) {
        std::swap(a, b);
        axis.reversed = 1;
    }
    SetAxisRange(axis, a, b);
}

} // namespace

// Part numbers shift by one when the last run had a failure. With table and plot both on, parts 0,
// 1 and 2 are then errors, tables and plot; without a failure, 0 is the tables and 1 the plot.
// GetPartCount and GetPartTitle count in the same order, so a change here has to be made there
// too.
CReportDataItemBase* CAlphaSReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page,
                                                       GADList& list, CReportDataItemBase* previous) {
    (void)model;
    CReportDataItemBase* item = AppendExtraItem(list, page, previous);
    if (m_failures.failed != 0 && part == 0) return AddReportErrorTable(page, item);
    // Has to come before the first use of data set 0, which an empty list does not have.
    if (list.GetCount() == 0) {
        AddNoSampleDataError();
        return item;
    }
    // Numbers the parts as if there were no error part: after a failure, part 1 gives k = 0.
    const int k = m_failures.failed != 0 ? part - 1 : part;
    // Makes the primary data set's results current, since what follows reads m_Current. The record
    // of the last run is reused if it belongs to this same data set; otherwise it is computed now.
    UseDataSet(list, 0);
    // With the table switched off, k = 0 passes this by and gives the plot.
    if (m_fTabularReport != 0 && k == 0) {
        CReportDataItemBase* results = AddResultsTable(page, item, list);
        const SAlphaSResults& r = *m_Current;
        // The reference's name is a plain heading: nothing in it is taken for a placeholder.
        CColumnTable points(&page, CTableCellText(CStr(m_ReferenceName)), 4, 75, 775);
        points.SetColumnTitle(0, AlphaSFormat(res::IDS_ALPHAS_COL_PRESSURE, DPressureRel::Descriptor().format.GetUnitLabel()));
        points.SetColumnTitle(1, AlphaSFormat(res::IDS_ALPHAS_COL_QUANTITY, DVolumeAds::Descriptor().format.GetUnitLabel()));
        points.SetColumnTitle(2, CStr(res::IDS_ALPHAS_COL_ALPHAS));
        points.SetColumnTitle(3, CStr(res::IDS_ALPHAS_COL_FITTED));
        AlphaSDisplayColumn(*points.GetColumn(0), DPressureRel::Descriptor());
        AlphaSDisplayColumn(*points.GetColumn(1), DVolumeAds::Descriptor());
        AlphaSDisplayColumn(*points.GetColumn(2), DAlphaS::Descriptor());
        points.GetColumn(3)->alignment = 1;
        for (std::uint16_t i = 0; i < r.isotherm.GetCount(); ++i) {
            const CVHPoint& point = r.isotherm[i];
            points.AddColumnValue(0, AlphaSPressureToDisplay(point.X()));
            points.AddColumnValue(1, AlphaSQuantityToDisplay(point.Y()));
            // Off the reference curve, transformed holds -1 as a filler, which must not be printed
            // as an alpha-s; the column gets a not-a-number value in its place.
            points.AddColumnValue(2, r.inReference[i] == 1 ? r.transformed[i].X() : std::numeric_limits<double>::quiet_NaN());
            points.AddColumnText(3, r.inFit[i] == 1 ? CStr(u"*") : CStr());
        }
        points.GetItem(results);
        return results;
    }

    CReportGraphData* graph = page.AddGraphItem(item, 75, 775);
    graph->SetTitleText(CTableCellText(CStr(res::IDS_ALPHAS_PLOT), {}));
    AddAxes(*graph);
    graph->SetGraphMode(2);
    AddDataSetCurves(*graph, 0, kXAxis, kYAxis, list.GetAt(0).GetDataSetLabel());
    if (m_AlphaSPlotOptions.Flag(ePlotOverlays)) {
        // Every data set of the list, whatever GetSampleCount would say.
        for (std::uint16_t i = 1; i < list.GetCount(); ++i) {
            CStr title = list.GetAt(i).GetDataSetLabel();
            // A failed overlay stays in the graph, with a prefix on its title. The primary's title
            // gets no prefix, as its failure is reported without a flag for the data set.
            if (m_failures.IsFailed(i)) title = CStr(res::IDS_AF_FAILED_PREFIX) + title;
            // AddDataSetCurves draws whatever m_Current holds, so each data set must be made
            // current before its curves are added; otherwise it would show the previous one's
            // points under a new title.
            UseDataSet(list, i);
            AddDataSetCurves(*graph, i, kXAxis, kYAxis, title);
        }
    }
    return graph;
}

CReportDataItemBase* CAlphaSReportType::AddResultsTable(CReportPageData& page, CReportDataItemBase* previous,
                                                        GADList& list) {
    CLabelValueTable table(&page, CTableCellText(CStr(res::IDS_ALPHAS_RESULTS), {}), 75, 775);
    FillResultsTable(table, list);
    return table.GetItem(previous);
}

// Makes the primary data set current itself, so the rows describe it whichever data set was used
// last, for instance after overlays were drawn.
void CAlphaSReportType::FillResultsTable(CLabelValueTable& table, GADList& list) {
    UseDataSet(list, 0);
    const SLinearRegression& fit = m_Current->fit;
    // All five at 0 are taken as no fit. A level line through real amounts has a slope of 0 but an
    // intercept other than 0, so it keeps its rows.
    if (fit.slope == 0.0 && fit.slopeError == 0.0 && fit.intercept == 0.0 && fit.interceptError == 0.0
        && fit.correlation == 0.0) {
        table.AddRowByIds(res::IDS_ALPHAS_NO_RESULTS_LABEL, res::IDS_ALPHAS_NO_RESULTS);
        return;
    }
    // A line through two points leaves no scatter to take an error from: its errors are unknown,
    // not 0, and the rows show none.
    const auto& inFit = m_Current->inFit;
    if (std::count(inFit.begin(), inFit.end(), 1) > 2) {
        FormatPlusMinusText(table, CStr(res::IDS_ALPHAS_ROW_SLOPE), DVolumeAds(fit.slope), DVolumeAds(fit.slopeError), nullptr);
        FormatPlusMinusText(table, CStr(res::IDS_ALPHAS_ROW_INTERCEPT), DVolumeAds(fit.intercept),
                            DVolumeAds(fit.interceptError), nullptr);
    } else {
        table.AddQuantityRowById(res::IDS_ALPHAS_ROW_SLOPE, DVolumeAds(fit.slope), nullptr);
        table.AddQuantityRowById(res::IDS_ALPHAS_ROW_INTERCEPT, DVolumeAds(fit.intercept), nullptr);
    }
    table.AddNumericRowById(res::IDS_ALPHAS_ROW_CORRELATION, 6, fit.correlation, nullptr);
    // A reference area of 0, the default, leaves the row out altogether. Once one is set the row
    // is there, with either the area or the text saying there is none. For example, a reference
    // area of 100, a slope of 60 and a quantity of 50 at relative pressure 0.4 give 100 * 60 / 50
    // = 120.
    if (m_ReferenceArea.Get() > 0.0) {
        DSurfaceArea0 area;
        table.AddRowById(res::IDS_ALPHAS_ROW_SURFACE_AREA,
                         ComputeSurfaceArea(area) ? area.FormatWithUnit() : CStr(res::IDS_ALPHAS_NO_AREA));
    }
    // The slope and the area need no density factor; the pore volume does, and says so.
    const double density = list.GetAt(0).densityFactor;
    // The rows above are already in the table by now, so an unusable factor costs only the pore
    // volume, whose row gives the reason.
    if (!IsUsableDensityFactor(density)) {
        table.AddRowById(res::IDS_ALPHAS_ROW_PORE_VOLUME, GetDensityFactorReason());
        return;
    }
    // The intercept is the quantity the line gives at alpha-s 0; times the density factor it
    // becomes a volume. An intercept of 10 and a factor of 0.0015 give 0.015. The factor gets its
    // own row below, so the figure can be worked out again from the table.
    table.AddQuantityRowById(res::IDS_ALPHAS_ROW_PORE_VOLUME, DPoreVolume(fit.intercept * density), nullptr);
    table.AddNumericRowById(res::IDS_ALPHAS_ROW_DENSITY, 7, density, nullptr);
}

// Draws the data set in m_Current as up to two curves: the fitted points with their line, and
// linked to it the points outside the alpha-s range. If there are no fitted points, the outside
// points become the main curve under the data set's title. Returns the main curve, or null where
// there is nothing to draw.
CReportGraphCurve* CAlphaSReportType::AddDataSetCurves(CReportGraphData& graph, std::uint16_t n, std::int32_t xColumn,
                                                       std::int32_t yColumn, const CStr& title) const {
    const SAlphaSResults& r = *m_Current;
    const COLORREF colour = CReportGraphData::GetCurveColor(n);
    const COLORREF light = DesaturateColor(colour, kAlphaSLightFactor);
    std::vector<double> fitX, fitY, outX, outY;
    // Without a valid fit, points inside the range go to neither curve; the points outside it are
    // still drawn.
    const bool withFit = r.fit.valid != 0 && r.isotherm.GetCount() > 1;
    for (std::uint16_t k = 0; k < r.transformed.GetCount(); ++k) {
        // A point off the reference curve has only the -1 filler for coordinates and would land at
        // a false place in the graph.
        if (r.inReference[k] != 1) continue;
        const CVHPoint& point = r.transformed[k];
        if (r.inFit[k] != 1) {
            outX.push_back(point.X());
            outY.push_back(AlphaSQuantityToDisplay(point.Y()));
        } else if (withFit) {
            fitX.push_back(point.X());
            fitY.push_back(AlphaSQuantityToDisplay(point.Y()));
        }
    }
    CReportGraphCurve* main = nullptr;
    if (!fitX.empty()) {
        main = graph.AddCurveWithData(title, CDataSetColumn::Create(), xColumn, CDataSetColumn::Create(), yColumn,
                                      nullptr, 0, {});
        if (main) {
            main->SetPoints(fitX, fitY);
            SetCurveDrawMode(*main, CURVE_MARKERS);
            SetCurveColor(*main, colour);
            SetCurvePenStyle(*main, 0);
            SetCurveMarker(*main, 4, 0);
            ShowCurve(*main);
            // A slope of the largest double in size cannot be drawn as a line, so the curve keeps
            // its markers and gets none.
            if (std::fabs(r.fit.slope) != std::numeric_limits<double>::max()) {
                // Only the quantity axis has a unit, so slope and intercept scale by the same
                // factor: with a factor of 2, a slope of 3 and an intercept of 1 become 6 and 2.
                // The markers are converted likewise, which keeps the line running through them.
                const double f = AlphaSQuantityFactor();
                SetCurveFitLine(*main, r.fit.slope * f, r.fit.intercept * f);
                main->fitLine->SetColor(light);
                main->fitLine->SetPenStyle(0);
            }
        }
    }
    // Null if there were no fitted points either.
    if (outX.empty()) return main;
    CReportGraphCurve* outside = nullptr;
    if (main) {
        outside = CreateLinkedCurve(*main, CStr(res::IDS_ALPHAS_OUTSIDE_POINTS));
        SetCurveXData(*outside, CDataSetColumn::Create(), xColumn);
        SetCurveYData(*outside, CDataSetColumn::Create(), yColumn);
    } else {
        outside = graph.AddCurveWithData(title, CDataSetColumn::Create(), xColumn, CDataSetColumn::Create(), yColumn,
                                         nullptr, 0, {});
        if (!outside) return nullptr;
        SetCurveMarker(*outside, 4, 0);
        main = outside;
    }
    outside->SetPoints(outX, outY);
    SetCurveDrawMode(*outside, CURVE_MARKERS);
    SetCurveColor(*outside, light);
    SetCurvePenStyle(*outside, 0);
    ShowCurve(*outside);
    return main;
}

void CAlphaSReportType::SetAxisTitles(CReportGraphAxis* x, CReportGraphAxis* y) {
    if (!x || !y) return;
    x->title = CTableCellText(CStr(res::IDS_ALPHAS_AXIS_X), {});
    y->title = CTableCellText(AlphaSFormat(res::IDS_ALPHAS_AXIS_Y, DVolumeAds::Descriptor().format.GetUnitLabel()), {});
}

// Shared by the report page and the interactive graph, so both follow the same plot options.
void CAlphaSReportType::AddAxes(CReportGraphData& graph) const {
    CReportGraphAxis* x = graph.AddAxis(AXIS_BOTTOM, kXAxis, u"X-Axis");
    CReportGraphAxis* y = graph.AddAxis(AXIS_LEFT, kYAxis, u"Y-Axis");
    SetAxisTitles(x, y);
    const CPlotData& plot = m_AlphaSPlotOptions;
    if (plot.Flag(ePlotAutoScaleX)) {
        // Automatic scaling still starts the axis at 0; compared with a fixed axis, only the
        // second scale flag differs.
        SetAxisScaleFlags(*x, false, true);
        x->min = 0.0;
    } else {
        // Alpha-s has no unit: the stored limits are the axis's.
        AlphaSFixedAxis(*x, plot.Minimum().X(), plot.Maximum().X(), true);
    }
    if (plot.Flag(ePlotAutoScaleY)) {
        SetAxisScaleFlags(*y, false, true);
        y->min = 0.0;
    } else {
        // The stored quantity limits are in internal units and need converting, unlike those of
        // alpha-s. This axis is never reversed.
        AlphaSFixedAxis(*y, AlphaSQuantityToDisplay(plot.Minimum().Y()), AlphaSQuantityToDisplay(plot.Maximum().Y()),
                        false);
    }
}

// Sets up the curves but computes no results: RefreshCurves supplies the points later and finds a
// data set's curve by its index. The curves must therefore be added in list order, one for each
// data set, over the same GetSampleCount range.
void CAlphaSReportType::BuildGraph(std::int32_t part, CReportGraphData& graph, GADList& list) {
    (void)part;
    graph.SetTitleText(CTableCellText(CStr(res::IDS_ALPHAS_PLOT), {}));
    AddAxes(graph);
    graph.SetGraphMode(0);
    for (std::int32_t i = 0; i < GetSampleCount(list); ++i) {
        const auto n = static_cast<std::uint16_t>(i);
        AddGraphCurve(graph, list.GetAt(n).GetDataSetLabel(), kXAxis, kYAxis, n, 1, true, 0);
    }
}

// Works from m_Current, not from its data set argument, so the caller must have computed that data
// set just before.
void CAlphaSReportType::UpdateDataSetCurves(CReportGraphCurve& curve, const GAD& dataSet) const {
    (void)dataSet;
    // Points inside the range go to the main curve whether or not the fit is valid, which differs
    // from AddDataSetCurves.
    const SAlphaSResults& r = *m_Current;
    std::vector<double> inX, inY, outX, outY;
    for (std::uint16_t k = 0; k < r.transformed.GetCount(); ++k) {
        if (r.inReference[k] != 1) continue;
        const bool fitted = r.inFit[k] == 1;
        (fitted ? inX : outX).push_back(r.transformed[k].X());
        (fitted ? inY : outY).push_back(AlphaSQuantityToDisplay(r.transformed[k].Y()));
    }
    curve.ClearPoints();
    curve.SetPoints(inX, inY);
    if (CReportGraphCurve* outside = GetLinkedCurve(curve)) {
        outside->ClearPoints();
        outside->SetPoints(outX, outY);
    }
    if (std::fabs(r.fit.slope) != std::numeric_limits<double>::max()) {
        // The polynomial takes the intercept first and then the slope, while SetCurveFitLine takes
        // them the other way round. Swapping either pair would still compile.
        const double f = AlphaSQuantityFactor();
        // The line keeps the light colour AddGraphCurve gave it.
        if (curve.fitLine)
            curve.fitLine->Assign(CPolynomialCurve(CPolynomial(r.fit.intercept * f, r.fit.slope * f)));
        else
            SetCurveFitLine(curve, r.fit.slope * f, r.fit.intercept * f);
    }
}

// Computes each data set afresh instead of going through UseDataSet, which compares only the data
// set's identity and would hand back results from before a change of range. Afterwards m_Current
// belongs to the last data set of the loop.
void CAlphaSReportType::RefreshCurves(CReportGraphData& graph, GADList& list) {
    for (std::int32_t i = 0; i < GetSampleCount(list); ++i) {
        const GAD& dataSet = list.GetAt(static_cast<std::uint16_t>(i));
        ComputeDataSet(dataSet);
        if (CReportGraphCurve* curve = graph.GetCurve(static_cast<std::size_t>(i))) UpdateDataSetCurves(*curve, dataSet);
    }
}
