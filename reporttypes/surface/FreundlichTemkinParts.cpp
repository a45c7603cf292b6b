/*
 * Turns a kind's switches, plot settings and point tables into report items. A part number goes
 * through PartKind to a kind number, which PartTitle turns into a heading; PartCount has to agree
 * with PartKind, because valid part numbers run from 0 to the count less one. For a plot,
 * AddPlotGraph comes first, then AddPointsCurve, whose curve AddModelCurve or SetFitLine builds
 * on. Limits and points arrive in internal units and are converted on their way into the graph.
 * Functions that add page items take the item to follow and return the last one, so that calls can
 * be chained.
 */
#include "reporttypes/surface/FreundlichTemkinParts.h"

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CUnits.h"
#include "foundation/MessageFormat.h"
#include "foundation/TFormattedNumeric.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CColumnTable.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CPlotData.h"
#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportColor.h"
#include "reporttypebase/CReportType.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "resources/ids/FreundlichReport.h"

#include <boost/format.hpp>

#include <cmath>
#include <utility>

namespace freundlich_temkin {

namespace {

// Shared by the model curve and the fitted line, so both have the same shade beside the same
// markers.
constexpr float kModelDesaturation = 0.5f;

// Inside [low, high] with the bounds; NaN is outside.
bool Within(double value, double low, double high) { return value >= low && value <= high; }

// The model and the fitted line are drawn lighter than their markers.
COLORREF ModelColour(std::uint16_t series) {
    return DesaturateColor(CReportGraphData::GetCurveColor(series), kModelDesaturation);
}

// Stored limits as an axis range; the x pair may run backwards (a reversed axis), y never.
void SetPlotAxis(CReportGraphAxis& axis, bool automatic, double min, double max, bool mayReverse,
                 const TNumericDesc<double>& desc) {
    // Cleared first, so an automatic axis or limits in rising order end up not reversed.
    axis.reversed = 0;
    if (automatic) {
        SetAxisScaleFlags(axis, true, true);
        return;
    }
    SetAxisScaleFlags(axis, false, false);
    // The range is handed over low to high and the direction is kept in `reversed` alone: limits
    // of 800 to 100 become 100 to 800 with `reversed` set.
    if (mayReverse && min > max) {
        std::swap(min, max);
        axis.reversed = 1;
    }
    SetAxisRange(axis, ToDisplay(desc, min), ToDisplay(desc, max));
}

} // namespace

// A switch counts only when it is exactly 1. With table and isotherm plot on, the linear plot off
// and a failed data set, the count is 3.
std::uint16_t PartCount(const SParts& parts, bool failed) {
    std::uint16_t count = 0;
    for (std::int16_t flag : {parts.table, parts.linearPlot, parts.isothermPlot}) count += flag == 1 ? 1 : 0;
    return static_cast<std::uint16_t>(count + (failed ? 1 : 0));
}

// Numbers the present kinds from 0 without gaps. With a failure, table and isotherm plot, parts 0,
// 1 and 2 are kinds 0, 1 and 3; without the failure, parts 0 and 1 are kinds 1 and 3. A part below
// 0 or past the last gives -1.
int PartKind(const SParts& parts, bool failed, int part) {
    const bool present[4] = {failed, parts.table == 1, parts.linearPlot == 1, parts.isothermPlot == 1};
    int number = 0;
    for (int kind = 0; kind < 4; ++kind) {
        if (!present[kind]) continue;
        if (number++ == part) return kind;
    }
    return -1;
}

CStr PartTitle(unsigned kindTitleId, int kind) {
    // Indexed by kind number, so the order must stay that of `present` in PartKind.
    static constexpr unsigned kTitles[4] = {res::IDS_FT_PART_ERRORS, res::IDS_FT_PART_TABLE,
                                            res::IDS_FT_PART_LINEAR_PLOT, res::IDS_FT_PART_ISOTHERM};
    // PartKind's -1 must not reach the array; kinds above 3 are not caught here.
    if (kind < 0) return CStr();
    return KindPartTitle(kindTitleId, kTitles[kind]);
}

// The overlay setting of a plot that is switched off does not count, even if it is still stored as
// on.
bool OverlaysSamples(const SParts& parts) {
    return (parts.linearPlot != 0 && parts.linearOptions.Flag(ePlotOverlays))
           || (parts.isothermPlot != 0 && parts.isothermOptions.Flag(ePlotOverlays));
}

CReportDataItemBase* AppendPartOptions(CLabelValueTable& table, CReportPageData* page, CReportDataItemBase* previous,
                                       const SParts& parts, bool showLabels) {
    table.AddYesNoRow(res::IDS_FT_ROW_TABLE, parts.table != 0);
    table.AddYesNoRow(res::IDS_FT_ROW_LINEAR_PLOT, parts.linearPlot != 0);
    table.AddYesNoRow(res::IDS_FT_ROW_ISOTHERM_PLOT, parts.isothermPlot != 0);
    // The rows are added before the table becomes a page item. With both plots off this item is
    // the last one; otherwise each axis listing is hung below the one before.
    CReportDataItemBase* last = table.GetItem(previous);
    if (parts.linearPlot != 0)
        last = parts.linearOptions.DescribeAxisOptions(page, last, UT_GasPressure(), UT_GasAmountAdsorbed(),
                                                       CStr(res::IDS_FT_LINEAR_AXES), true, true, showLabels);
    if (parts.isothermPlot != 0)
        last = parts.isothermOptions.DescribeAxisOptions(page, last, UT_GasPressure(), UT_GasAmountAdsorbed(),
                                                         CStr(res::IDS_FT_ISOTHERM_AXES), true, true, showLabels);
    return last;
}

// NaN is tested by name because it compares false with everything, so a limit test asking "below
// or above" would let it through.
bool QuantityWithin(const TNumericDesc<double>& desc, double value) {
    return !std::isnan(value) && desc.IsWithinLimits(value);
}

// Both ends of both axes are tested singly and not against each other, so a reversed x pair
// passes. A limit equal to a bound passes, a NaN does not.
bool PlotLimitsWithin(const CPlotData& plot, double lowX, double highX, double lowY, double highY) {
    return Within(plot.Minimum().X(), lowX, highX) && Within(plot.Maximum().X(), lowX, highX)
           && Within(plot.Minimum().Y(), lowY, highY) && Within(plot.Maximum().Y(), lowY, highY);
}

// The result does not depend on the table, so the same call serves a silent check and the detailed
// listing. A passed check leaves the note empty.
bool AddCheck(CLabelValueTable* table, bool fails, unsigned labelId, unsigned failedId, unsigned noteId) {
    // The check is named after the result row it tests, whose label carries a colon.
    if (table)
        table->AddRowPair(LabelWithoutColon(CStr(labelId)), CStr(fails ? failedId : res::IDS_FT_CHECK_PASSED),
                          fails ? CStr(noteId) : CStr());
    return !fails;
}

CReportDataItemBase* AppendValidationTable(CReportType& kind, CReportPageData& page, GADList& list,
                                           CReportDataItemBase* previous,
                                           const std::function<void(CLabelValueTable&)>& addChecks) {
    CReportDataItemBase* notice = kind.AddNotGeneratedNotice(list, page, previous);
    // AddNotGeneratedNotice hands back the item it was given when it adds nothing, so a different
    // item means the notice is on the page and there are no results to check.
    if (notice != previous) return notice;
    CLabelValueTable table(&page, CTableCellText(kind.GetReportName(), {}), 75, 775);
    addChecks(table);
    table.AddBlankRow();
    return table.GetItem(previous);
}

CStr FormatText(unsigned formatId, const CStr& argument) {
    boost::wformat format = FormatFromResource(formatId);
    // Boost.Format by default throws when it is fed more arguments than the text has placeholders.
    // With the error bits off, "Pressure (%1%)" takes the unit and a plain "Pressure" stays as it
    // is.
    format.exceptions(boost::io::no_error_bits);
    format % argument;
    return CStr(format);
}

double ToDisplay(const TNumericDesc<double>& desc, double internal) { return desc.format.units.ToDisplay(internal); }

void SetColumnFormats(CColumnTable& columns, std::span<const std::int32_t> widths,
                      std::span<const TNumericDesc<double>* const> formats) {
    // The number of formats sets the loop, so `widths` and the table must have at least as many
    // columns.
    for (std::uint16_t c = 0; c < formats.size(); ++c) {
        auto column = columns.GetColumn(c);
        column->alignment = 2;
        column->width = widths[c];
        column->numericFormat = formats[c]->format;
    }
}

// The title takes the unit label of the moment, so the axis has to be built anew after a change of
// unit. SAxis keeps a reference to the descriptor, which must outlive it.
SAxis PressureAxis() {
    return {FormatText(res::IDS_FT_AXIS_ABSOLUTE, UT_GasPressure().GetLabel()), DPressureAbs::Descriptor()};
}

CReportGraphData* AddPlotGraph(CReportPageData& page, CReportDataItemBase* previous, const CStr& title,
                               const CPlotData& plot, const SAxis& x, const SAxis& y) {
    CReportGraphData* graph = page.AddGraphItem(previous, 75, 775);
    graph->SetTitleText(CTableCellText(title, {}));
    CReportGraphAxis* xAxis = graph->AddAxis(0, 1, u"X-Axis");
    CReportGraphAxis* yAxis = graph->AddAxis(2, 2, u"Y-Axis");
    xAxis->title = CTableCellText(x.title, {});
    yAxis->title = CTableCellText(y.title, {});
    SetPlotAxis(*xAxis, plot.Flag(ePlotAutoScaleX), plot.Minimum().X(), plot.Maximum().X(), true, x.desc);
    SetPlotAxis(*yAxis, plot.Flag(ePlotAutoScaleY), plot.Minimum().Y(), plot.Maximum().Y(), false, y.desc);
    graph->SetGraphMode(2);
    return graph;
}

CReportGraphCurve* AddPointsCurve(CReportGraphData& graph, SPlotBuffers& buffers, const CStr& name,
                                  const GADPointTable& points, const TNumericDesc<double>& xDesc,
                                  const TNumericDesc<double>& yDesc, std::uint16_t series) {
    // Converted with the units read once into the kept lists, and copied into kept columns.
    const CDisplayConversion xDisplay(xDesc.format.units);
    const CDisplayConversion yDisplay(yDesc.format.units);
    // Clearing a vector keeps its capacity, so later data sets of similar size need no new
    // allocation.
    buffers.x.clear();
    buffers.y.clear();
    for (const CVHPoint& point : points) {
        buffers.x.push_back(xDisplay(point.X()));
        buffers.y.push_back(yDisplay(point.Y()));
    }
    CReportGraphCurve* curve =
        graph.AddCurveWithData(name, buffers.columns.Take(), 1, buffers.columns.Take(), 2, nullptr, 0, {});
    // Callers have to test for this null before AddModelCurve or SetFitLine, which both take the
    // curve by reference.
    if (!curve) return nullptr;
    curve->SetPoints(buffers.x.data(), buffers.y.data(), buffers.x.size());
    SetCurveDrawMode(*curve, CURVE_MARKERS);
    SetCurveColor(*curve, CReportGraphData::GetCurveColor(series));
    SetCurvePenStyle(*curve, 0);
    SetCurveMarker(*curve, GetMarkerIndex(series), 0);
    ShowCurve(*curve);
    return curve;
}

void AddModelCurve(CReportGraphData& graph, SPlotBuffers& buffers, CReportGraphCurve& points, std::size_t pointCount,
                   const CStr& name, const GADPointTable& model, const TNumericDesc<double>& xDesc,
                   const TNumericDesc<double>& yDesc, std::uint16_t series) {
    const CDisplayConversion xDisplay(xDesc.format.units);
    const CDisplayConversion yDisplay(yDesc.format.units);
    // Equal counts are taken to mean equal pressures; the values are not compared. A model with 12
    // points for 12 markers must therefore list the same pressures in the same order, while one
    // with 200 gets its own column.
    const bool samePressures = model.GetCount() == pointCount;
    buffers.x.clear();
    buffers.y.clear();
    for (const CVHPoint& point : model) {
        if (!samePressures) buffers.x.push_back(xDisplay(point.X()));
        buffers.y.push_back(yDisplay(point.Y()));
    }
    graph.SetGraphMode(2);
    CReportGraphCurve* line = CreateLinkedCurve(points, name);
    if (samePressures) {
        // The line uses the markers' column itself, already filled by AddPointsCurve, and takes
        // none from the pool.
        SetCurveXData(*line, points.GetXData(), line->GetSlot(CURVE_SLOT_X).axisId);
    } else {
        // The new column is attached before GetXData is used to fill it; in the other order the
        // values would go into whatever column the line had until then.
        SetCurveXData(*line, buffers.columns.Take(), line->GetSlot(CURVE_SLOT_X).axisId);
        line->GetXData()->SetValues(buffers.x.data(), buffers.x.size());
    }
    // The amounts differ from the measured ones even at shared pressures, so the line gets its own
    // y column in either case.
    SetCurveYData(*line, buffers.columns.Take(), line->GetSlot(CURVE_SLOT_Y).axisId);
    line->GetYData()->SetValues(buffers.y.data(), buffers.y.size());
    SetCurveDrawMode(*line, CURVE_LINE);
    SetCurveSplitSegments(*line, 1);
    SetCurveColor(*line, ModelColour(series));
    SetCurvePenStyle(*line, 0);
    ShowCurve(*line);
}

// SetCurveFitLine has to come first, since the lines after it use `fitLine`. Slope and intercept
// are passed on unconverted, so they must already fit the units of the markers or the line would
// miss them.
void SetFitLine(CReportGraphCurve& curve, double slope, double intercept, std::uint16_t series) {
    SetCurveFitLine(curve, slope, intercept);
    curve.fitLine->SetColor(ModelColour(series));
    curve.fitLine->SetPenStyle(0);
}

} // namespace freundlich_temkin
