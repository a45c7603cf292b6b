// The isotherm kind's five plots: axes from each plot record, one curve a data set and branch,
// one pair a cycle for a cycled primary data set.

#include "conditions/BranchTurningPoints.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/MessageFormat.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/ReportColor.h"
#include "reporttypes/isotherm/CIsothermReportType.h"
#include "resources/ids/IsothermReport.h"

#include <boost/format.hpp>

#include <utility>
#include <vector>

namespace {

// Turns the point sets stored in pointSets into the finished plots of the report. MakePlotPart
// creates the graph, has SetPlotAxes scale it from the plot record, then picks one of three
// routes: a single data set's two branches, its cycles through AddCycleCurves, or a primary with
// overlays. All three end in AddIsothermCurve, which cuts a row range out of a point set, applies
// the normalisation factor and converts to display units. DoPlotReport has to run first, because
// it fills the point sets and the skip marks read here. The plot kind, 0 to 4, indexes this title
// table and selects the quantities on both axes.
constexpr unsigned kIsoKindTitle[] = {res::IDS_ISO_TITLE_LOG, res::IDS_ISO_TITLE_LINEAR, res::IDS_ISO_TITLE_ABS_LOG,
                                      res::IDS_ISO_TITLE_ABS_LINEAR, res::IDS_ISO_TITLE_COMPOSITION};

// Unit labels enter the titles as format arguments: a "%" in them stays as it is.
CStr IsoAxisTitle(unsigned formatId, const CStr& first, const CStr& second = CStr()) {
    boost::wformat format = FormatFromResource(formatId);
    format.exceptions(boost::io::no_error_bits);
    format % first % second;
    return CStr(format);
}

const CUnits& IsoRelUnits() { return DPressureRel::Descriptor().format.units; }
const CUnits& IsoAbsUnits() { return DPressureAbs::Descriptor().format.units; }
const CUnits& IsoQuantityUnits() { return DVolumeAds::Descriptor().format.units; }

} // namespace

// One flag alone gives mode 1 or 2; both flags together, or neither, give mode 3, so a plot with
// nothing chosen still gets a mode.
int IsothermDrawMode(const CPlotData& plot) {
    const bool first = plot.Flag(ePlotFlag0), second = plot.Flag(ePlotFlag1);
    if (first && !second) return 1;
    if (second && !first) return 2;
    return 3;
}

// Expects the quantity in internal units, before ToDisplay. A quantity of 224.14 with a molecular
// weight of 28 gives 0.01 * 28 * 100 = 28.
double IsothermComposition(double quantity, double molecularWeight) { return quantity / 22414.0 * molecularWeight * 100.0; }

// Kinds 0 and 1 plot quantity against relative pressure, 2 and 3 quantity against absolute
// pressure, and 4 absolute pressure against composition. The odd kinds have a linear x axis, the
// even ones a logarithmic one, except that kind 4 is linear in x and logarithmic in y.
void CIsothermReportType::SetPlotAxes(CReportGraphAxis& x, CReportGraphAxis& y, int kind, const CPlotData& plot) const {
    if (kind == 0 || kind == 1)
        x.title = CTableCellText(IsoAxisTitle(res::IDS_ISO_AXIS_RELATIVE, IsoRelUnits().GetLabel()), {});
    else if (kind == 4)
        x.title = CTableCellText(IsoAxisTitle(res::IDS_ISO_AXIS_COMPOSITION, CStr()), {});
    else
        x.title = CTableCellText(IsoAxisTitle(res::IDS_ISO_AXIS_ABSOLUTE, IsoAbsUnits().GetLabel()), {});
    x.linear = (kind == 1 || kind == 3 || kind == 4) ? 1 : 0;
    x.reversed = 0;
    if (plot.Flag(ePlotAutoScaleX)) {
        // The linear pressure plots start at 0 and fit just the upper end; a logarithmic axis
        // cannot start at 0, so it takes both ends from the data, as kind 4 does too.
        if (kind == 1 || kind == 3) {
            SetAxisScaleFlags(x, false, true);
            x.min = 0.0;
        } else {
            SetAxisScaleFlags(x, true, true);
        }
    } else {
        SetAxisScaleFlags(x, false, false);
        double low = plot.Minimum().X(), high = plot.Maximum().X();
        // Limits entered the wrong way round ask for a reversed axis: 1.0 and 0.0 become the range
        // 0.0 to 1.0 with reversed set. This is done for x only.
        if (low > high) {
            std::swap(low, high);
            x.reversed = 1;
        }
        SetAxisRange(x, low, high);
    }
    if (kind == 4) {
        y.title = CTableCellText(IsoAxisTitle(res::IDS_ISO_AXIS_PRESSURE, IsoAbsUnits().GetLabel()), {});
        y.linear = 0;
    } else {
        y.title = CTableCellText(IsoAxisTitle(res::IDS_ISO_AXIS_QUANTITY, IsoQuantityUnits().GetLabel(),
                                              volumeAdsMode != 0 ? CStr(u"/(m²/g)") : CStr()),
                                 {});
        y.linear = 1;
    }
    y.reversed = 0;
    if (plot.Flag(ePlotAutoScaleY)) {
        if (kind == 4) {
            SetAxisScaleFlags(y, true, true);
        } else {
            SetAxisScaleFlags(y, false, true);
            y.min = 0.0;
        }
    } else {
        SetAxisScaleFlags(y, false, false);
        // The stored y limits are converted with the same units as the curve's y values, which are
        // pressures for kind 4 and quantities otherwise.
        const CUnits& units = kind == 4 ? IsoAbsUnits() : IsoQuantityUnits();
        SetAxisRange(y, units.ToDisplay(plot.Minimum().Y()), units.ToDisplay(plot.Maximum().Y()));
    }
}

// Returns the graph on each path, even without curves, so the caller can chain the next part to
// it. The title table is indexed without a check, so kind must be 0 to 4.
CReportDataItemBase* CIsothermReportType::MakePlotPart(int kind, CReportPageData& page, GADList& list,
                                                       CReportDataItemBase* previous) {
    CReportDataItemBase* item = AppendExtraItem(list, page, previous);
    const CPlotData& plot = PlotOfKind(kind);
    CReportGraphData* graph = page.AddGraphItem(item, 75, 775);
    graph->SetTitleText(CTableCellText(CStr(kIsoKindTitle[kind]), {}));
    graph->SetGraphMode(2);
    CReportGraphAxis* x = graph->AddAxis(0, 1, u"X-Axis");
    CReportGraphAxis* y = graph->AddAxis(2, 2, u"Y-Axis");
    SetPlotAxes(*x, *y, kind, plot);
    const int drawMode = IsothermDrawMode(plot);
    const std::int32_t samples = GetSampleCount(list);
    const SIsothermPointSet* primary = pointSets[0].get();
    // Without a primary point set the graph keeps its axes and stays empty.
    if (primary == nullptr) return graph;
    if (samples <= 1) {
        double factor = 0.0;
        // A data set whose factor fails or is 0 is not drawn: its quantities would all be 0.
        if (!GetNormalisationFactor(list, 0, factor) || factor == 0.0) return graph;
        const double weight = GetMolecularWeight(list, 0);
        if (primary->multiCycle != 0) {
            AddCycleCurves(*graph, list.GetAt(0), *primary, drawMode, factor, weight, kind);
            return graph;
        }
        // Range 0, 0 lets AddIsothermCurve choose the rows by branch. Desorption has colour 1,
        // which AddIsothermCurve lowers to 0 for the primary, so both branches share one palette
        // colour.
        const SIsoCurveStyle ads{true, true, 0, 0, 1, drawMode, factor, weight, kind, 0, 0};
        const SIsoCurveStyle des{false, true, 1, 1, 2, drawMode, factor, weight, kind, 0, 0};
        if (branchFlags[eIsoAdsorption] != 0) AddIsothermCurve(*graph, nullptr, list.GetAt(0), *primary, ads);
        if (branchFlags[eIsoDesorption] != 0) AddIsothermCurve(*graph, nullptr, list.GetAt(0), *primary, des);
        return graph;
    }
    for (std::int32_t i = 0; i < samples && static_cast<std::size_t>(i) < kDataSets; ++i) {
        const auto index = static_cast<std::uint16_t>(i);
        const SIsothermPointSet* set = pointSets[index].get();
        // Skipped overlays keep their index, so the colours and markers of the remaining data sets
        // do not move.
        if (set == nullptr || skipSample[index] != 0) continue;
        double factor = 0.0;
        if (!GetNormalisationFactor(list, index, factor) || factor == 0.0) continue;
        const double weight = GetMolecularWeight(list, index);
        const GAD& dataSet = list.GetAt(index);
        // The primary decides for all data sets: if it is cycled, each one is drawn as a single
        // unbroken curve over its whole table instead of by branch.
        if (primary->multiCycle != 0) {
            const std::uint16_t last = set->relPoints.GetCount() > 0 ? set->relPoints.GetCount() - 1 : 0;
            AddIsothermCurve(*graph, nullptr, dataSet, *set,
                             {true, false, index, index, 0, drawMode, factor, weight, kind, 0, last});
            continue;
        }
        CReportGraphCurve* adsorption = nullptr;
        if (branchFlags[eIsoAdsorption] != 0)
            adsorption = AddIsothermCurve(*graph, nullptr, dataSet, *set,
                                          {true, false, index, index, 0, drawMode, factor, weight, kind, 0, 0});
        // When the adsorption curve exists, desorption is linked to it and titled with the branch
        // name alone; otherwise the null link gives it a curve of its own with the full label.
        if (branchFlags[eIsoDesorption] != 0)
            AddIsothermCurve(*graph, adsorption, dataSet, *set,
                             {false, false, index, index, 0, drawMode, factor, weight, kind, 0, 0});
    }
    return graph;
}

// Returns null when a desorption branch has fewer than two points or the graph gives no curve. An
// adsorption range without rows still creates a curve, an empty one. The relative and absolute
// tables are read by the same row number, so they must run in parallel.
CReportGraphCurve* CIsothermReportType::AddIsothermCurve(CReportGraphData& graph, CReportGraphCurve* linkTo,
                                                         const GAD& dataSet, const SIsothermPointSet& set,
                                                         const SIsoCurveStyle& style) const {
    std::size_t first = style.first, last = style.last;
    const std::size_t count = set.relPoints.GetCount();
    std::size_t end = 0;  // exclusive
    // The pair 0, 0 stands for "the branch itself": adsorption is the first adsCount rows,
    // desorption the last desCount. With 50 rows and a desCount of 21, desorption covers rows 29
    // to 49. Any other pair is an inclusive row range.
    if (first == 0 && last == 0) {
        if (style.adsorption) {
            end = set.adsCount;
        } else {
            if (set.desCount < 2) return nullptr;
            first = count - std::min<std::size_t>(count, set.desCount);
            end = count;
        }
    } else {
        // An inverted range becomes an empty one.
        end = last >= first ? last + 1 : first;
    }
    // Keeps the loop inside the table when a branch count or a cycle's end lies beyond the rows
    // present.
    end = std::min(end, count);
    std::vector<double> xs, ys;
    for (std::size_t j = first; j < end; ++j) {
        const auto row = static_cast<std::uint16_t>(j);
        // The factor is applied to the internal quantity, before the unit conversion and before
        // the composition is computed from it.
        const double quantity = set.relPoints[row].Y() * style.factor;
        const double relative = set.relPoints[row].X();
        const double absolute = set.absPoints[row].X();
        switch (style.kind) {
        case 0:
        case 1: xs.push_back(IsoRelUnits().ToDisplay(relative)), ys.push_back(IsoQuantityUnits().ToDisplay(quantity)); break;
        case 4: xs.push_back(IsothermComposition(quantity, style.molecularWeight)), ys.push_back(IsoAbsUnits().ToDisplay(absolute)); break;
        default: xs.push_back(IsoAbsUnits().ToDisplay(absolute)), ys.push_back(IsoQuantityUnits().ToDisplay(quantity)); break;
        }
    }
    const CStr branch(style.adsorption ? res::IDS_ISO_CURVE_ADSORPTION : res::IDS_ISO_CURVE_DESORPTION);
    const CStr base = dataSet.GetDataSetLabel();
    CStr title = base;
    // The primary's curves, and a desorption without a link, read "label : branch". An overlay's
    // adsorption shows its label alone, followed by spaces, and a linked desorption just the
    // branch name.
    if (style.primary || (!style.adsorption && linkTo == nullptr)) {
        title += u" : ";
        title += branch;
    } else if (style.adsorption) {
        title += u"   ";
    } else {
        title = branch;
    }
    // Cycle numbers appear only for a cycled primary, where the second cycle's title ends in "-2".
    if (set.multiCycle != 0 && style.number > 0 && style.primary) {
        boost::wformat numbered(L"%s-%d");
        numbered % title % style.number;
        title = CStr(numbered);
    }
    CReportGraphCurve* curve = nullptr;
    if (linkTo != nullptr) {
        curve = CreateLinkedCurve(*linkTo, title);
        if (curve != nullptr) {
            // The linked curve gets data columns of its own, so setting its points does not have
            // to touch those of the curve it is linked to.
            SetCurveXData(*curve, CDataSetColumn::Create(), 1);
            SetCurveYData(*curve, CDataSetColumn::Create(), 2);
        }
    } else {
        curve = graph.AddCurveWithData(title, CDataSetColumn::Create(), 1, CDataSetColumn::Create(), 2, nullptr, 0, {});
    }
    if (curve == nullptr) return nullptr;
    curve->SetPoints(xs, ys);
    SetCurveSplitSegments(*curve, style.kind == 4 ? 0 : 1);
    SetCurveDrawMode(*curve, style.drawMode);
    SetCurvePenStyle(*curve, 0);
    // The primary's desorption uses the palette entry before its own, so colour 1 becomes 0 and
    // matches the adsorption. Overlays give both branches the same index, so they need no shift.
    // The paler shade below then tells the branches apart.
    const std::uint16_t colourIndex =
        (style.primary && !style.adsorption && style.colour > 0) ? static_cast<std::uint16_t>(style.colour - 1) : style.colour;
    COLORREF colour = CReportGraphData::GetCurveColor(colourIndex);
    if (!style.adsorption) colour = DesaturateColor(colour, 0.5f);
    SetCurveColor(*curve, colour);
    SetCurveMarker(*curve, GetMarkerIndex(style.marker), 0);
    return curve;
}

// Draws the first cycle from the stored branch counts, then finds the further cycles by their
// turning points in the pressure column. Consecutive curves share their end point, so the line has
// no gap.
void CIsothermReportType::AddCycleCurves(CReportGraphData& graph, const GAD& dataSet, const SIsothermPointSet& set,
                                         int drawMode, double factor, double molecularWeight, int kind) const {
    const std::uint16_t count = set.relPoints.GetCount();
    if (count == 0) return;
    // Last row of a run of n rows from a, held inside the table; n of 0 counts as one row. The
    // clamp needs at least one row, hence the early return for an empty table.
    const auto lastOf = [count](std::size_t a, std::size_t n) {
        return static_cast<std::uint16_t>(std::min<std::size_t>(a + (n > 0 ? n - 1 : 0), count - 1));
    };
    AddIsothermCurve(graph, nullptr, dataSet, set,
                     {true, true, 0, 0, 1, drawMode, factor, molecularWeight, kind, 0, lastOf(0, set.adsCount)});
    const std::uint16_t desLast = lastOf(set.desStart, set.desCount);
    AddIsothermCurve(graph, nullptr, dataSet, set,
                     {false, true, 1, 1, 1, drawMode, factor, molecularWeight, kind, set.desStart, desLast});
    std::vector<double> pressures;
    pressures.reserve(count);
    for (std::uint16_t j = 0; j < count; ++j)
        pressures.push_back(kind <= 1 ? set.relPoints[j].X() : set.absPoints[j].X());
    const double tolerance = TurningPointTolerance(pressures.data(), pressures.size());
    // First row after the latest desorption. With desLast 39, a top at 50 and a bottom at 59,
    // cycle 2 draws rows 39 to 50 and 50 to 59, and g becomes 60, which ends a table of 60 rows.
    std::size_t g = static_cast<std::size_t>(desLast) + 1;
    int number = 2;
    std::uint16_t marker = 1;
    // Cycles are numbered up to 99 at most; rows after that are not drawn.
    while (g < count && number < 100) {
        STurningPoints turn;
        if (!FindBranchTurningPoints(pressures.data(), pressures.size(), g, true, tolerance, turn)) break;
        // Each cycle's adsorption starts at the last point of the previous desorption.
        AddIsothermCurve(graph, nullptr, dataSet, set,
                         {true, true, 0, static_cast<std::uint16_t>(marker + 1), number, drawMode, factor,
                          molecularWeight, kind, static_cast<std::uint16_t>(g - 1), static_cast<std::uint16_t>(turn.top)});
        // The first cycle has markers 0 and 1. From there adsorption takes 2, 4, 6 and desorption
        // 3, 5, 7, so no two curves ask for the same marker number.
        marker = static_cast<std::uint16_t>(marker + 2);
        AddIsothermCurve(graph, nullptr, dataSet, set,
                         {false, true, 1, marker, number, drawMode, factor, molecularWeight, kind,
                          static_cast<std::uint16_t>(turn.top), static_cast<std::uint16_t>(turn.bottom)});
        ++number;
        // If the search made no progress, the loop would find the same rows again, so it stops.
        if (turn.bottom + 1 <= g) break;
        g = turn.bottom + 1;
    }
}
