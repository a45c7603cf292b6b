// The BJH plot parts: one distribution quantity against pore size for the sample, with its
// overlays, the sample's imported distributions or a second quantity on a second Y axis, the
// pore-size window marked; and the interactive editor's live graph of the same curves.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportGraphLine.h"
#include "report/model/CReportPageData.h"
#include "report/model/ItemRect.h"
#include "report/model/ReportColor.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/IGADSample.h"
#include "reporttypes/mesopore/bjh/BJHReportText.h"
#include "reporttypes/mesopore/bjh/CBJHBaseReportType.h"
#include "reporttypes/mesopore/distributions/CImportedPoreDistribution.h"
#include "resources/ids/BJHReport.h"
#include "sample/CReportOptionsSubset.h"

#include <algorithm>

namespace {

constexpr float kBJHWindowDesaturation = 0.5f;

struct SQuantityCodes {
    std::uint16_t y;
    std::uint16_t x;
};

// q 0 to 5: the Y column and the X column; X code 11 is read from its second value on.
SQuantityCodes PlotQuantityCodes(int q) {
    // A cumulative amount is plotted at the edge of its size interval and a derivative at the
    // interval's average size, hence the two X columns.
    switch (q) {
    case 0: return {eBJHColCumVolume, eBJHColSizeRange};
    case 1: return {eBJHColDVdD, eBJHColAverageSize};
    case 2: return {eBJHColDVdLogD, eBJHColAverageSize};
    case 3: return {eBJHColCumArea, eBJHColSizeRange};
    case 4: return {eBJHColDAdD, eBJHColAverageSize};
    case 5: return {eBJHColDAdLogD, eBJHColAverageSize};
    default: return {eBJHColNone, eBJHColSizeRange};
    }
}

// A plotKind or overlayData value 2 to 7 is quantity k - 2; anything else shows quantity 0.
int PlotQuantityOf(std::uint16_t kind) {
    return kind >= eBJHPlotCumVolume && kind <= eBJHPlotDAdLogD ? kind - eBJHPlotCumVolume : 0;
}

// PlotQuantityOf answers 0 both for the cumulative volume and for a value that is no quantity, so
// this test has to come before its result is used for a second axis.
bool PlotIsQuantity(std::uint16_t kind) { return kind >= eBJHPlotCumVolume && kind <= eBJHPlotDAdLogD; }

// The plain derivatives take a unit per length; the logarithmic ones keep the volume or area unit,
// since a logarithm has no dimension.
CStr PlotQuantityTitle(int q) {
    const CStr dp = UT_BJHPoreDim().GetLabel();
    switch (q) {
    case 0: return BJHFormat(res::IDS_BJH_AXIS_CUM_VOLUME, CStr(res::IDS_BJH_VOLUME_UNIT));
    case 1: return BJHFormat(res::IDS_BJH_HEAD_DV_DD, dp, UT_DifferentialVolume().GetLabel());
    case 2: return BJHFormat(res::IDS_BJH_HEAD_DV_DLOGD, dp, CStr(res::IDS_BJH_VOLUME_UNIT));
    case 3: return BJHFormat(res::IDS_BJH_AXIS_CUM_AREA, CStr(res::IDS_BJH_AREA_UNIT));
    case 4: return BJHFormat(res::IDS_BJH_HEAD_DA_DD, dp, UT_DifferentialArea().GetLabel());
    case 5: return BJHFormat(res::IDS_BJH_HEAD_DA_DLOGD, dp, CStr(res::IDS_BJH_AREA_UNIT));
    default: return CStr();
    }
}

double PlotPoreSizeToDisplay(double v) { return DPoreSize::Descriptor().format.units.ToDisplay(v); }

// Serves the hand-set limits of dV/dD and dA/dD, which scale with the inverse of a length. The
// combined unit is built at the first call and then reused.
double PlotInverseToDisplay(double v) {
    static const CUnits units = UT_SmallLength_Inv().Combine(UT_BJHPoreDim_Inv());
    return units.ToDisplay(v);
}

// The imported distributions of the sample the data set belongs to; null without any.
const CImportedPoreDataSetList* PlotImportedPoreData(const GAD& dataSet) {
    const IGADSample* sample = dataSet.GetSample();
    if (!sample) return nullptr;
    // The cast also gives null when the section is missing or of another type, and the caller sees
    // that as no imported data.
    const auto* options = dynamic_cast<const CReportOptionsSubset*>(sample->GetReportOptionsSection());
    return options ? &options->GetImportedPoreData() : nullptr;
}

// A null list counts as 0, so loops bounded by this never touch the pointer.
std::size_t PlotImportedCount(const CImportedPoreDataSetList* sets) {
    return sets ? std::min<std::size_t>(sets->GetSize(), CImportedPoreDataSetList::kMaxDataSets) : 0;
}

} // namespace

// Adds a styled curve with empty X and Y columns; its points come from a separate
// FillDistributionCurve call. The series number picks colour and marker, so it has to differ
// between curves that should look different. Null comes back when the graph gives no curve, and
// callers must test for it.
CReportGraphCurve* CBJHBaseReportType::AddDistributionCurve(std::int32_t value, CReportGraphData& graph,
                                                            const CBJHPlotData& plot, std::uint16_t series,
                                                            std::uint16_t dataSet, std::int32_t xAxisId,
                                                            std::int32_t yAxisId) const {
    (void)value;
    (void)dataSet;
    const CStr name = BJHFormatText(CStr(u"%s Plot %u"), GetMethodName(), static_cast<unsigned>(series));
    CReportGraphCurve* curve =
        graph.AddCurveWithData(name, CDataSetColumn::Create(), xAxisId, CDataSetColumn::Create(), yAxisId, nullptr, 0, {});
    if (!curve) return nullptr;
    SetCurveSplitSegments(*curve, 1);
    ShowCurve(*curve);
    // With neither flag set the curve is still added but hidden.
    const bool lines = plot.Flag(ePlotFlag0);
    const bool points = plot.Flag(ePlotFlag1);
    if (lines && points) SetCurveDrawMode(*curve, CURVE_LINE_AND_MARKERS);
    else if (lines) SetCurveDrawMode(*curve, CURVE_LINE);
    else if (points) SetCurveDrawMode(*curve, CURVE_MARKERS);
    else HideCurve(*curve);
    SetCurveColor(*curve, CReportGraphData::GetCurveColor(series));
    SetCurvePenStyle(*curve, 0);
    SetCurveMarker(*curve, GetMarkerIndex(series), 0);
    return curve;
}

// Appends the points of one quantity and data set, and leaves the curve as it was when a column
// cannot be computed. It does not clear first, so a curve that already has points must be emptied
// by the caller.
void CBJHBaseReportType::FillDistributionCurve(CReportGraphCurve& curve, int quantity, std::uint16_t dataSet) const {
    // A failed data set 0 blocks the overlays too: DoPlotReport stops there and has no results for
    // them.
    if (IsDataSetFailed(0) || IsDataSetFailed(dataSet)) return;
    const SQuantityCodes codes = PlotQuantityCodes(quantity);
    CNumVector<double> x, y;
    if (!ComputeColumnValues(x, codes.x, dataSet) || !ComputeColumnValues(y, codes.y, dataSet)) return;
    // The size-range column gives interval edges, one more than there are intervals. With 4
    // intervals, x has 5 values and y 4; the shift pairs y[0] with x[1], and n is min(4, 5 - 1) =
    // 4.
    const std::uint32_t shift = codes.x == eBJHColSizeRange ? 1 : 0;
    if (!curve.GetXData() || !curve.GetYData()) return;
    // The count is compared before subtracting because it is unsigned: 0 - 1 would wrap to a huge
    // number of points.
    const std::uint32_t n = x.GetCount() > shift ? std::min(y.GetCount(), x.GetCount() - shift) : 0;
    // Appended as one block a column: a point at a time grows the columns once a point.
    curve.GetXData()->AddValues(x.begin() + shift, n);
    curve.GetYData()->AddValues(y.begin(), n);
}

// Used when a graph is built and again on refresh, where FindAxis may give null. Without x or y
// nothing is changed; y2 is optional and null for a plot with one quantity.
void CBJHBaseReportType::SetPlotAxisTitles(CReportGraphAxis* x, CReportGraphAxis* y, CReportGraphAxis* y2, int quantity,
                                           int secondQuantity) {
    if (!x || !y) return;
    x->title = CTableCellText(BJHFormat(res::IDS_BJH_AXIS_SIZE, GetUnitSelectionBJHPoreDim()->GetChoiceLabel(),
                                        UT_SmallLength().GetLabel()),
                              {});
    y->title = CTableCellText(PlotQuantityTitle(quantity), {});
    if (y2) y2->title = CTableCellText(PlotQuantityTitle(secondQuantity), {});
}

// Builds one plot part and returns it, so that it can be passed as the previous item of the next
// part. The kind must be 1 to 6, as kind - 1 indexes plots. DoPlotReport has to run first, since
// the curves are filled from its results.
CReportDataItemBase* CBJHBaseReportType::MakePlotPart(int kind, std::int32_t value, CReportPageData& page, GADList& list,
                                                      CReportDataItemBase* previous) {
    const CBJHPlotData& plot = plots[static_cast<std::size_t>(kind - 1)];
    // The part number picks the plot record and the title; which quantity is drawn comes from that
    // record's plotKind.
    const int q = PlotQuantityOf(plot.plotKind);
    const CStr title = PartTitle(PartTitleType(kind));
    // The Kelvin-radius correction is named for the BJH method alone.
    const CStr subtitle = IsBJHMethod() ? BJHFormatText(CStr(u"%s : %s"), ThicknessName(), CorrectionName()) : ThicknessName();

    CReportGraphData* graph = page.AddGraphItem(previous, 75, 775);
    graph->SetRect(MakeItemRect(75, 0, 775, previous ? 630 : 650), true);
    graph->SetTitleText(CTableCellText(title, {}));
    graph->SetSubtitle(CTableCellText(subtitle, {}));

    // The second argument is the id by which curves, reference lines and FindAxis name the axis: 1
    // for X, 2 for Y and 3 for the second Y.
    CReportGraphAxis* x = graph->AddAxis(0, 1, u"X-Axis");
    CReportGraphAxis* y = graph->AddAxis(2, 2, u"Y-Axis");
    const bool secondQuantity = PlotIsQuantity(plot.overlayData);
    if (!secondQuantity) {
        SetPlotAxisTitles(x, y, nullptr, q, 0);
    } else {
        CReportGraphAxis* y2 = graph->AddAxis(3, 3, u"Y-Axis 2");
        SetPlotAxisTitles(x, y, y2, q, PlotQuantityOf(plot.overlayData));
        y2->reversed = 0;
    }

    if (plot.Flag(ePlotAutoScaleX)) {
        // A logarithmic axis has no place for 0, so with xAxis 0 both ends are left to the
        // automatic scaling; otherwise the lower end is fixed at 0.
        if (plot.xAxis != 0) {
            SetAxisScaleFlags(*x, false, true);
            x->min = 0.0;
        } else {
            SetAxisScaleFlags(*x, true, true);
        }
    } else {
        SetAxisScaleFlags(*x, false, false);
        const double lo = PlotPoreSizeToDisplay(plot.Minimum().X());
        const double hi = PlotPoreSizeToDisplay(plot.Maximum().X());
        // The range is set in rising order and the direction kept apart: limits entered as 500 to
        // 20 give the range 20 to 500 with reversed set to 1. Equal limits count as reversed as
        // well.
        SetAxisRange(*x, std::min(lo, hi), std::max(lo, hi));
        x->reversed = hi <= lo ? 1 : 0;
    }
    // The pore-size axis is logarithmic unless the plot asks for a linear one.
    if (plot.xAxis == 0) x->linear = 0;

    if (plot.Flag(ePlotAutoScaleY)) {
        SetAxisScaleFlags(*y, false, true);
        y->min = 0.0;
    } else {
        SetAxisScaleFlags(*y, false, false);
        double lo = plot.Minimum().Y();
        double hi = plot.Maximum().Y();
        // Quantities 1 and 4 are per unit of diameter, so their limits need the inverse length
        // conversion; the others are used as stored.
        if (q == 1 || q == 4) {
            lo = PlotInverseToDisplay(lo);
            hi = PlotInverseToDisplay(hi);
        }
        SetAxisRange(*y, lo, hi);
    }
    y->reversed = 0;

    const COLORREF windowColour = DesaturateColor(CReportGraphData::GetCurveColor(0), kBJHWindowDesaturation);
    // The window limits are drawn as reference lines across X axis 1 and Y axis 2, converted to
    // the display unit that the axis uses, in a paler form of the first curve's colour.
    for (double size : {minPoreSize, maxPoreSize}) {
        CReportGraphLine line;
        line.xValue = PlotPoreSizeToDisplay(size);
        line.xAxisId = 1;
        line.yAxisId = 2;
        line.color = windowColour;
        line.visible = 1;
        graph->GetReferenceLines().push_back(line);
    }
    graph->SetGraphMode(2);

    // The sample is always series 0 and is added before the others. Its title is set in the
    // branches below, as it depends on what shares the plot: the data set label, the part title or
    // the quantity name.
    CReportGraphCurve* primary = AddDistributionCurve(value, *graph, plot, 0, 0, 1, 2);
    if (primary) FillDistributionCurve(*primary, q, 0);
    const std::int32_t count = list.GetCount();
    if (plot.overlayData == eBJHPlotNothing || plot.overlayData == eBJHPlotOverlays) {
        if (primary) primary->SetTitle(CTableCellText(list.GetAt(0).GetDataSetLabel(), {}));
        if (plot.overlayData == eBJHPlotOverlays) {
            // Overlay j is both data set j and series j. A failed overlay keeps its titled curve
            // but gets no points.
            for (std::int32_t j = 1; j < count; ++j) {
                const auto n = static_cast<std::uint16_t>(j);
                CReportGraphCurve* curve = AddDistributionCurve(value, *graph, plot, n, n, 1, 2);
                if (!curve) continue;
                FillDistributionCurve(*curve, q, n);
                curve->SetTitle(CTableCellText(list.GetAt(n).GetDataSetLabel(), {}));
            }
        }
    } else if (plot.overlayData == eBJHPlotImported) {
        if (primary) primary->SetTitle(CTableCellText(title, {}));
        const CImportedPoreDataSetList* sets = PlotImportedPoreData(list.GetAt(0));
        if (q <= 2) {
            // Imported sets number their quantities differently: 0, 1 and 2 here become 0, 2 and 3
            // there. The area plots, 3 to 5, get no imported curves.
            const int imported = q == 0 ? 0 : q == 1 ? 2 : 3;
            for (std::size_t i = 0; i < PlotImportedCount(sets); ++i) {
                const CImportedPoreDataSet& set = sets->GetImportedPoreDistribution(i);
                // Counted from 1, because series 0 is the sample's own curve.
                CReportGraphCurve* curve = AddGraphCurve(*graph, set.m_name, 1, 2, static_cast<std::uint16_t>(i + 1), 0, false, 0);
                if (curve)
                    CImportedPoreDistribution(set).FillCurve(*curve, imported, UT_SmallLength(),
                                                             cumulativeDirection == eCumForward, smoothDerivatives != 0);
            }
        }
    } else if (secondQuantity) {
        // A temporary record carries the second quantity, so line and marker flags are the
        // defaults of CBJHPlotData, not those of the plot. The curve shows data set 0 again, as
        // series 1 against Y axis 3.
        CBJHPlotData second;
        second.xAxis = plot.xAxis;
        second.plotKind = plot.overlayData;
        CReportGraphCurve* curve = AddDistributionCurve(value, *graph, second, 1, 0, 1, 3);
        if (curve) {
            FillDistributionCurve(*curve, PlotQuantityOf(plot.overlayData), 0);
            curve->SetTitle(CTableCellText(PartTitle(PlotKindTitleType(plot.overlayData)), {}));
        }
        if (primary) primary->SetTitle(CTableCellText(PartTitle(PlotKindTitleType(plot.plotKind)), {}));
    }
    return graph;
}

// Sets up the live graph with axes, titles and empty curves; RefreshInteractivePoreGraph puts in
// the points. Volume pairs quantities 0 and 2, area 3 and 5: the cumulative curve on the left axis
// and the logarithmic derivative on the second. The order in which curves are added is a contract,
// as the refresh finds them by index.
void CBJHBaseReportType::BuildInteractivePoreGraph(bool volume, std::int32_t value, CReportGraphData& graph,
                                                   GADList& list) const {
    (void)value;
    const int q1 = volume ? 0 : 3;
    const int q2 = volume ? 2 : 5;
    graph.SetRect(MakeItemRect(75, 0, 775, 650), true);
    graph.SetTitleText(CTableCellText(CStr(volume ? res::IDS_BJH_LIVE_VOLUME : res::IDS_BJH_LIVE_AREA), {}));
    CReportGraphAxis* x = graph.AddAxis(0, 1, u"X-Axis");
    CReportGraphAxis* y = graph.AddAxis(2, 2, u"Y-Axis");
    CReportGraphAxis* y2 = graph.AddAxis(3, 3, u"Y-Axis 2");
    SetPlotAxisTitles(x, y, y2, q1, q2);
    SetAxisScaleFlags(*x, true, true);
    x->linear = 0;
    const COLORREF colours[2] = {CReportGraphData::GetCurveColor(0), CReportGraphData::GetCurveColor(1)};
    CReportGraphAxis* ys[2] = {y, y2};
    for (int k = 0; k < 2; ++k) {
        SetAxisScaleFlags(*ys[k], false, true);
        ys[k]->min = 0.0;
        ys[k]->reversed = 0;
        ys[k]->titleColor = colours[k];
        ys[k]->labelColor = colours[k];
    }
    const CStr cumulative(res::IDS_BJH_LIVE_CUMULATIVE);
    const CStr derivative = BJHFormat(res::IDS_BJH_LIVE_LOG_DERIVATIVE, UT_BJHPoreDim().GetLabel());
    const std::int32_t count = GetSampleCount(list);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto n = static_cast<std::uint16_t>(i);
        const CStr label = list.GetAt(n).GetDataSetLabel();
        // Two curves a data set, cumulative first: data set i owns curves 2i and 2i + 1.
        AddGraphCurve(graph, label + CStr(u" : ") + cumulative, 1, 2, n, 0, false, 0);
        AddGraphCurve(graph, label + CStr(u" : ") + derivative, 1, 3, n, 0, false, 1);
    }
    // The refresh tests the same condition; if the two differed, it would look for imported curves
    // that were never added or leave existing ones unfilled.
    if (volume && IsInteractive() && ShowsImportedOverlays()) {
        const CImportedPoreDataSetList* sets = PlotImportedPoreData(list.GetAt(0));
        for (std::size_t k = 0; k < PlotImportedCount(sets); ++k) {
            const CStr& name = sets->GetImportedPoreDistribution(k).m_name;
            // Imported series continue after the samples: with 3 samples, the second imported set
            // is series 4.
            const auto series = static_cast<std::uint16_t>(count + static_cast<std::int32_t>(k));
            AddGraphCurve(graph, name + CStr(u" : ") + cumulative, 1, 2, series, 0, false, 0);
            AddGraphCurve(graph, name + CStr(u" : ") + derivative, 1, 3, series, 0, false, 1);
        }
    }
}

// Refills the curves of a graph made by BuildInteractivePoreGraph and expects the same volume
// choice and the same number of samples, because curves are found by position alone. Axis titles
// are set again as well, so a changed pore-dimension choice or unit shows.
void CBJHBaseReportType::RefreshInteractivePoreGraph(bool volume, CReportGraphData& graph, GADList& list) const {
    const int q1 = volume ? 0 : 3;
    const int q2 = volume ? 2 : 5;
    SetPlotAxisTitles(graph.FindAxis(1), graph.FindAxis(2), graph.FindAxis(3), q1, q2);
    const std::int32_t count = GetSampleCount(list);
    for (std::int32_t i = 0; i < count; ++i) {
        const auto n = static_cast<std::uint16_t>(i);
        const int qs[2] = {q1, q2};
        for (std::size_t k = 0; k < 2; ++k) {
            // Data set 2 with k = 1 is curve 5, its logarithmic derivative.
            CReportGraphCurve* curve = graph.GetCurve(2 * static_cast<std::size_t>(i) + k);
            if (!curve) continue;
            // FillDistributionCurve appends, so old points must go first. This also leaves the
            // curve of a failed data set empty instead of showing its former result.
            curve->ClearPoints();
            FillDistributionCurve(*curve, qs[k], n);
        }
    }
    if (volume && IsInteractive() && ShowsImportedOverlays()) {
        const CImportedPoreDataSetList* sets = PlotImportedPoreData(list.GetAt(0));
        for (std::size_t k = 0; k < PlotImportedCount(sets); ++k) {
            const CImportedPoreDistribution distribution(sets->GetImportedPoreDistribution(k));
            // Imported pairs follow those of the samples: with 3 samples, the imported set k = 1
            // starts at curve 2 * (3 + 1) = 8.
            const std::size_t first = 2 * (static_cast<std::size_t>(count) + k);
            // The codes for cumulative volume and logarithmic derivative in the imported
            // numbering, matching the mapping in MakePlotPart.
            const int imported[2] = {0, 3};
            for (std::size_t c = 0; c < 2; ++c)
                if (CReportGraphCurve* curve = graph.GetCurve(first + c))
                    distribution.FillCurve(*curve, imported[c], UT_SmallLength(), cumulativeDirection == eCumForward,
                                           smoothDerivatives != 0);
        }
    }
}
