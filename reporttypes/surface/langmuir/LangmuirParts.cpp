// The parts a Langmuir report shows: the error part, the results and point tables, the
// transform plot with its line and the isotherm plot with the Langmuir model.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CPolynomial.h"
#include "foundation/CPolynomialCurve.h"
#include "foundation/CUnits.h"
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
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ItemRect.h"
#include "report/model/ReportColor.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/surface/langmuir/CLangmuirReportType.h"
#include "resources/ids/LangmuirReport.h"

#include <boost/format.hpp>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Turns the calculated Langmuir results into report parts: a part number is mapped to a kind, and
// the kind decides whether tables or a graph are built. CalculateOrRecall brings one data set's
// results into the members, and the table and curve fillers then read them there, so they show
// whichever data set was brought in last. Overlays therefore recall each further data set just
// before its curves are filled. The interactive functions use the same transform filler. Graph
// points are converted to display units on the way in, while the point table takes raw values with
// a format for each column.
constexpr float kLangmuirModelDesaturation = 0.5f;
// For the points outside the fit window; the constant above serves both the model curve and the
// transform's fit line.
constexpr float kLangmuirOutsideDesaturation = 0.4f;

// These three convert single values such as axis limits and the line's intercept; whole point
// lists go through CDisplayConversion instead.
double LangmuirPressureToDisplay(double v) { return DPressureAbs::Descriptor().format.units.ToDisplay(v); }
double LangmuirQuantityToDisplay(double v) { return DVolumeAds::Descriptor().format.units.ToDisplay(v); }
double LangmuirTransformToDisplay(double v) { return DLangmuirTransform::Descriptor().format.units.ToDisplay(v); }

// The overload chosen has to match the placeholders of the resource text: by default boost::format
// throws when it gets more or fewer arguments than the text names.
CStr LangmuirFormat(unsigned formatId, const CStr& first) {
    boost::wformat format = FormatFromResource(formatId);
    format % first;
    return CStr(format);
}

CStr LangmuirFormat(unsigned formatId, const CStr& first, const CStr& second) {
    boost::wformat format = FormatFromResource(formatId);
    format % first % second;
    return CStr(format);
}

// Fills the resource's first placeholder with the gas pressure symbol and the second with the
// transform's unit.
CStr LangmuirTransformTitle(unsigned formatId) {
    return LangmuirFormat(formatId, UT_GasPressureSym().GetLabel(),
                          DLangmuirTransform::Descriptor().format.GetUnitLabel());
}

} // namespace

// Counts through the kinds that are present until the wanted part is reached. With no failures,
// the table off and both plots on, part 0 skips kinds 0 and 1 and gives 2, and part 1 gives 3. The
// index into `present` is returned as the kind, so its order has to follow the PART_ constants.
int CLangmuirReportType::GetPartKind(int part) const {
    const bool present[4] = {m_failures.failed != 0, m_ShowTable != 0, m_ShowTransformPlot != 0, m_ShowIsothermPlot != 0};
    int number = 0;
    for (int kind = 0; kind < 4; ++kind) {
        if (!present[kind]) continue;
        if (number++ == part) return kind;
    }
    // Reached by a number past the last present part, or a negative one.
    return PART_ERRORS;
}

// Tests the same four conditions as GetPartKind and has to be changed together with it, or a
// counted part would map to the wrong kind. The error part counts only while `m_failures` holds a
// failure, so a run can change the number.
std::uint16_t CLangmuirReportType::GetPartCount() const {
    return static_cast<std::uint16_t>((m_failures.failed != 0) + (m_ShowTable != 0) + (m_ShowTransformPlot != 0)
                                      + (m_ShowIsothermPlot != 0));
}

// The default covers the error part and, through GetPartKind's fallback, any number without a
// part.
CStr CLangmuirReportType::GetPartTitle(int part) const {
    switch (GetPartKind(part)) {
    case PART_TABLE: return CStr(res::IDS_LANGMUIR_PART_TABLE);
    case PART_TRANSFORM_PLOT: return CStr(res::IDS_LANGMUIR_PART_TRANSFORM);
    case PART_ISOTHERM_PLOT: return CStr(res::IDS_LANGMUIR_PART_ISOTHERM);
    default: return CStr(res::IDS_LANGMUIR_PART_ERRORS);
    }
}

// Builds one part below what is already on the page. The error part is answered before the list is
// looked at, since it needs no data set's results.
CReportDataItemBase* CLangmuirReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page,
                                                         GADList& list, CReportDataItemBase* previous) {
    CReportDataItemBase* anchor = AppendExtraItem(list, page, previous);
    const int kind = GetPartKind(part);
    if (kind == PART_ERRORS) return AddReportErrorTable(page, anchor);
    if (list.GetCount() == 0) {
        AddNoSampleDataError();
        return previous;
    }
    // A run leaves the last data set in the members, and an overlay plot does the same, so the
    // first one has to be brought back before each table or plot.
    CalculateOrRecall(list.GetAt(0), 0);
    // DoPlotReport also counts a data set with fewer than two report points as failed. A text
    // takes the place of the table or plot.
    if (m_ReportPoints.GetCount() < 2) {
        CReportTextData* text = page.AddTextItem();
        text->SetText(CTableCellText(CStr(res::IDS_LANGMUIR_TOO_FEW_POINTS), {}));
        text->SetRect(MakeItemRect(30, 0, 775, 25), true);
        if (anchor)
            text->PlaceBelow(anchor, 6);
        else
            text->ResetPlacement();
        return anchor;
    }
    if (kind == PART_TABLE) return AddResultsTables(page, anchor);
    return AddPlotPart(page, model, list, anchor, kind == PART_ISOTHERM_PLOT);
}

// True when the value reaches the limit or reads the same as it once formatted. With a format of
// three decimals and no unit change, 0.04996 and 0.05 both read 0.050, so the lower value still
// counts as reaching the limit.
bool CLangmuirReportType::IsAtLeastAsDisplayed(double value, double limit) {
    const auto& format = DPressureAbs::Descriptor().format;
    return format.Format(value) == format.Format(limit) || limit <= value;
}

// The comparison can be strict because a value equal to the limit gives the same text and is
// already accepted by the first test.
bool CLangmuirReportType::IsAtMostAsDisplayed(double value, double limit) {
    const auto& format = DPressureAbs::Descriptor().format;
    return format.Format(value) == format.Format(limit) || value < limit;
}

// Writes the fitted results and, below them, the points of the fit window. Both tables read the
// members, so the data set's results have to be in place before the call.
CReportDataItemBase* CLangmuirReportType::AddResultsTables(CReportPageData& page, CReportDataItemBase* previous) {
    CLabelValueTable results(&page, CTableCellText(CStr(res::IDS_LANGMUIR_RESULTS_TITLE), {}), 75, 775);
    const CStr areaUnit(res::IDS_LANGMUIR_AREA_UNIT);
    FormatPlusMinusTextById(results, res::IDS_LANGMUIR_ROW_AREA, DSurfaceArea(m_SurfaceArea),
                            DSurfaceArea(m_SurfaceAreaError), areaUnit.GetText());
    // The transform is P/Q against P, so the slope has the dimension 1/Q and the intercept that of
    // P/Q; the quantity types chosen here and in the next row follow from that.
    FormatPlusMinusTextById(results, res::IDS_LANGMUIR_ROW_SLOPE, DInverseVolume(m_Fit.slope),
                            DInverseVolume(m_Fit.slopeError), nullptr);
    FormatPlusMinusTextById(results, res::IDS_LANGMUIR_ROW_INTERCEPT, DLangmuirTransform(m_Fit.intercept),
                            DLangmuirTransform(m_Fit.interceptError), nullptr);
    // Derived in Calculate from the line: a slope of 0.05 and an intercept of 2 give a constant of
    // 0.05 / 2 = 0.025 and a capacity of 1 / 0.05 = 20.
    results.AddQuantityRowById(res::IDS_LANGMUIR_ROW_CONSTANT, DInversePressure(m_LangmuirConstant), nullptr);
    results.AddQuantityRowById(res::IDS_LANGMUIR_ROW_CAPACITY, DMonolayerCapacity(m_MonolayerCapacity), nullptr);
    results.AddNumericRowById(res::IDS_LANGMUIR_ROW_CORRELATION, 6, m_Fit.correlation, nullptr);
    const CStr crossUnit(res::IDS_LANGMUIR_CROSS_SECTION_UNIT);
    // The cross-section is not among the results SwapWithRecord exchanges; CalculateOrRecall sets
    // it from the data set itself.
    results.AddNumericRowById(res::IDS_LANGMUIR_ROW_CROSS_SECTION, 4, m_CrossSectionalArea, crossUnit.GetText());
    CReportDataItemBase* resultsItem = results.GetItem(previous);

    CColumnTable points(&page, CTableCellText(CStr(), {}), 3, 75, 775);
    // The order here is the column order, and the AddColumnValue calls below have to keep to it.
    const TNumericDesc<double>* formats[3] = {&DPressureAbs::Descriptor(), &DVolumeAds::Descriptor(),
                                              &DLangmuirTransform::Descriptor()};
    // The table appends each column's unit to its heading: the headings leave theirs out.
    points.SetColumnTitle(0, ColumnHeadingOnce(res::IDS_LANGMUIR_COLUMN_PRESSURE, formats[0]->format));
    points.SetColumnTitle(1, ColumnHeadingOnce(res::IDS_LANGMUIR_COLUMN_QUANTITY, formats[1]->format));
    points.SetColumnTitle(2, ColumnHeadingOnce(res::IDS_LANGMUIR_COLUMN_TRANSFORM, UT_GasPressureSym().GetLabel(),
                                               formats[2]->format));
    for (std::uint16_t c = 0; c < 3; ++c) {
        auto column = points.GetColumn(c);
        column->alignment = 2;
        column->numericFormat = formats[c]->format;
    }
    // The table lists what the window holds as the user reads it (as IsAtLeastAsDisplayed and
    // IsAtMostAsDisplayed judge): a point is formatted only when the plain comparison leaves it
    // out, against the limits formatted once.
    const auto& pressureFormat = DPressureAbs::Descriptor().format;
    const CStr fromText = pressureFormat.Format(m_LangmuirFrom);
    const CStr toText = pressureFormat.Format(m_LangmuirTo);
    for (std::uint16_t k = 0; k < m_ReportPoints.GetCount(); ++k) {
        const CVHPoint& point = m_ReportPoints.GetAt(k);
        const double p = point.X();
        // Written as a negated comparison so that a NaN on either side goes on to the text test
        // instead of passing as inside.
        if (!(m_LangmuirFrom <= p) && !(pressureFormat.Format(p) == fromText)) continue;
        // A pressure exactly at the upper limit fails the strict comparison and is kept by its
        // equal text.
        if (!(p < m_LangmuirTo) && !(pressureFormat.Format(p) == toText)) continue;
        points.AddColumnValue(0, point.X());
        points.AddColumnValue(1, point.Y());
        // Transform k belongs to report point k: LangmuirTransform writes one for every point,
        // inside the window or not, so the row index serves both tables.
        points.AddColumnValue(2, m_TransformPoints.GetAt(k).Y());
    }
    CReportTableData* item = points.GetReportItem();
    if (item && resultsItem) item->PlaceBelow(resultsItem, 12);
    return item;
}

// Does nothing unless both axes exist, which lets RefreshInteractiveGraph pass on what FindAxis
// answers. The titles hold the unit labels as they read at the time of the call.
void CLangmuirReportType::SetAxisTitles(CReportGraphAxis* x, CReportGraphAxis* y, bool isotherm) {
    if (!x || !y) return;
    x->title = CTableCellText(
        LangmuirFormat(res::IDS_LANGMUIR_COLUMN_PRESSURE, DPressureAbs::Descriptor().format.GetUnitLabel()), {});
    if (isotherm)
        y->title = CTableCellText(
            LangmuirFormat(res::IDS_LANGMUIR_AXIS_QUANTITY, DVolumeAds::Descriptor().format.GetUnitLabel()), {});
    else
        y->title = CTableCellText(LangmuirTransformTitle(res::IDS_LANGMUIR_AXIS_TRANSFORM), {});
}

// Builds the transform or the isotherm graph. On entry the members have to hold the results of
// data set 0, as MakeReportPart arranges; the first curve is filled from them without another
// recall.
CReportDataItemBase* CLangmuirReportType::AddPlotPart(CReportPageData& page, CReportModel& model, GADList& list,
                                                      CReportDataItemBase* previous, bool isotherm) {
    (void)model;
    if (list.GetCount() == 0) return previous;
    const CPlotData& plot = isotherm ? m_IsothermPlot : m_TransformPlot;
    const bool overlay = plot.Flag(ePlotOverlays);
    CReportGraphData* graph = page.AddGraphItem(previous, 75, 775);
    // The overlay title wins over both plot titles, whichever graph is drawn.
    const unsigned titleId = overlay     ? res::IDS_LANGMUIR_OVERLAY_TITLE
                             : isotherm ? res::IDS_LANGMUIR_ISOTHERM_TITLE
                                        : res::IDS_LANGMUIR_TRANSFORM_TITLE;
    graph->SetTitleText(CTableCellText(CStr(titleId), {}));
    CReportGraphAxis* x = graph->AddAxis(0, 1, u"X-Axis");
    CReportGraphAxis* y = graph->AddAxis(2, 2, u"Y-Axis");
    SetAxisTitles(x, y, isotherm);
    if (plot.Flag(ePlotAutoScaleX)) {
        SetAxisScaleFlags(*x, isotherm, true);
        // Starting at pressure 0 keeps the place where the line's height is the intercept on the
        // plot.
        if (!isotherm) x->min = 0.0;
    } else {
        SetAxisScaleFlags(*x, false, false);
        // The stored limits are in internal units while the curves hold display values, so they
        // are converted with the same pressure unit as the points.
        SetAxisRange(*x, LangmuirPressureToDisplay(plot.Minimum().X()), LangmuirPressureToDisplay(plot.Maximum().X()));
    }
    if (plot.Flag(ePlotAutoScaleY)) {
        SetAxisScaleFlags(*y, isotherm, true);
        if (!isotherm) y->min = 0.0;
    } else {
        // The Y limits need the converter of what is plotted: adsorbed quantity for the isotherm,
        // P/Q for the transform.
        SetAxisScaleFlags(*y, false, false);
        if (isotherm)
            SetAxisRange(*y, LangmuirQuantityToDisplay(plot.Minimum().Y()), LangmuirQuantityToDisplay(plot.Maximum().Y()));
        else
            SetAxisRange(*y, LangmuirTransformToDisplay(plot.Minimum().Y()), LangmuirTransformToDisplay(plot.Maximum().Y()));
    }
    x->reversed = 0;
    y->reversed = 0;
    graph->SetGraphMode(2);

    // Both fillers read the results from the members. The isotherm filler takes the series number
    // to look up whether that data set failed, the transform filler the data set itself to find
    // its fit window.
    auto fill = [&](CReportGraphCurve& curve, std::uint16_t series) {
        if (isotherm)
            FillIsothermCurves(curve, series);
        else
            FillTransformCurves(curve, list.GetAt(series));
    };
    if (CReportGraphCurve* first = AddDataSetCurves(*graph, 0, list.GetAt(0).GetDataSetLabel(), 1, 2, isotherm)) {
        fill(*first, 0);
        SetCurveColor(*first, CReportGraphData::GetCurveColor(0));
    }
    if (overlay) {
        // Starts at 1 because data set 0 is drawn above. The recall has to come before the fill,
        // or the curve would get the previous data set's points. After the loop the members hold
        // the last data set.
        for (std::uint16_t n = 1; n < list.GetCount(); ++n) {
            CalculateOrRecall(list.GetAt(n), n);
            CReportGraphCurve* curve = AddDataSetCurves(*graph, n, list.GetAt(n).GetDataSetLabel(), 1, 2, isotherm);
            if (!curve) continue;
            fill(*curve, n);
            SetCurveColor(*curve, CReportGraphData::GetCurveColor(n));
            // A marker chosen by series number lets overlaid data sets be told apart by shape as
            // well as by colour.
            SetCurveMarker(*curve, GetMarkerIndex(n), 0);
        }
    }
    return graph;
}

// Creates a data set's marker curve and one linked companion: the model line for an isotherm, the
// points outside the window for a transform. The new curves get empty columns; the Fill functions
// find the companion through GetLinkedCurve and supply the values. Answers the marker curve, or
// null if the graph gave none.
CReportGraphCurve* CLangmuirReportType::AddDataSetCurves(CReportGraphData& graph, std::uint16_t series,
                                                         const CStr& title, std::int32_t xColumn, std::int32_t yColumn,
                                                         bool isotherm) const {
    const COLORREF colour = CReportGraphData::GetCurveColor(series);
    CReportGraphCurve* curve =
        graph.AddCurveWithData(title, CDataSetColumn::Create(), xColumn, CDataSetColumn::Create(), yColumn, nullptr, 0, {});
    if (!curve) return nullptr;
    SetCurveDrawMode(*curve, CURVE_MARKERS);
    SetCurveColor(*curve, colour);
    SetCurvePenStyle(*curve, 0);
    ShowCurve(*curve);
    if (isotherm) {
        graph.SetGraphMode(2);
        CReportGraphCurve* model = CreateLinkedCurve(*curve, CStr(res::IDS_LANGMUIR_MODEL_TITLE));
        // The model is drawn at the markers' pressures: it shares their column.
        SetCurveXData(*model, curve->GetXData(), xColumn);
        // Only the model's quantities need a column of their own; FillIsothermCurves checks for
        // the shared pressures and then sets just these values.
        SetCurveYData(*model, CDataSetColumn::Create(), yColumn);
        SetCurveDrawMode(*model, CURVE_LINE);
        SetCurveSplitSegments(*model, 1);
        SetCurveColor(*model, DesaturateColor(colour, kLangmuirModelDesaturation));
        SetCurvePenStyle(*model, 0);
        ShowCurve(*model);
        return curve;
    }
    SetCurveMarker(*curve, 4, 0);
    CReportGraphCurve* outside = CreateLinkedCurve(*curve, CStr(res::IDS_LANGMUIR_EXCLUDED_POINTS));
    // Unlike the model, these points lie at other pressures than the main curve's, so both columns
    // are new.
    SetCurveXData(*outside, CDataSetColumn::Create(), xColumn);
    SetCurveYData(*outside, CDataSetColumn::Create(), yColumn);
    SetCurveMarker(*outside, 7, 0);
    SetCurveDrawMode(*outside, CURVE_MARKERS);
    SetCurveColor(*outside, DesaturateColor(colour, kLangmuirOutsideDesaturation));
    SetCurvePenStyle(*outside, 0);
    ShowCurve(*outside);
    // A line of zeros stands in so that there is a fit line to colour here; FillTransformCurves
    // puts in the real coefficients.
    SetCurveFitLine(*curve, 0.0, 0.0);
    curve->fitLine->SetColor(DesaturateColor(colour, kLangmuirModelDesaturation));
    curve->fitLine->SetPenStyle(0);
    return curve;
}

// Splits the report points in the members into those inside the fit window, which go to `curve`,
// and the rest, which go to its linked curve, then sets the fit line. The members have to hold the
// results of `dataSet`.
void CLangmuirReportType::FillTransformCurves(CReportGraphCurve& curve, const GAD& dataSet) const {
    // Both curves are emptied first, so an early return leaves no points of an earlier fill.
    curve.ClearPoints();
    CReportGraphCurve* outside = GetLinkedCurve(curve);
    if (outside) outside->ClearPoints();
    // The window comes from the data set's own Langmuir settings, as in Calculate, and not from
    // this object's. The test below is also the same, so the main curve shows the points offered
    // to the fit; a NaN limit puts every point outside.
    const auto* own = dynamic_cast<const CLangmuirReportType*>(dataSet.FindReportType(kReportId));
    if (!own) return;
    const double lower = own->m_LangmuirFrom;
    const double upper = own->m_LangmuirTo;
    const CDisplayConversion pressure(DPressureAbs::Descriptor().format.units);
    const CDisplayConversion transform(DLangmuirTransform::Descriptor().format.units);
    const std::uint16_t count = m_ReportPoints.GetCount();
    const CVHPoint* points = count > 0 ? &m_ReportPoints.GetAt(0) : nullptr;
    // An early exit of the calculation leaves the transforms short: past them the table's
    // default point stands.
    const std::uint16_t transformCount = m_TransformPoints.GetCount();
    const CVHPoint* transformed = transformCount > 0 ? &m_TransformPoints.GetAt(0) : nullptr;
    const double pastTransforms = m_TransformPoints.GetDefault().Y();
    // The first pass only counts. Of 10 points with 6 inside, the lists get 6 and 4 places, and
    // the second pass fills them without growing them. Both passes need the same test, or the
    // second would write past the end of a list.
    std::size_t insideCount = 0;
    for (std::uint16_t k = 0; k < count; ++k) {
        const double p = points[k].X();
        insideCount += lower <= p && p <= upper ? 1 : 0;
    }
    // Each list made at its length and filled in place, then converted whole: the report model
    // keeps them as they are.
    std::vector<double> inX(insideCount), inY(insideCount), outX(count - insideCount), outY(count - insideCount);
    std::size_t in = 0, out = 0;
    for (std::uint16_t k = 0; k < count; ++k) {
        const double p = points[k].X();
        const double t = k < transformCount ? transformed[k].Y() : pastTransforms;
        if (lower <= p && p <= upper) {
            inX[in] = p;
            inY[in++] = t;
        } else {
            outX[out] = p;
            outY[out++] = t;
        }
    }
    // Source and destination are the same buffer: the lists are converted in place.
    pressure.ConvertAll(inX.data(), inX.data(), inX.size());
    transform.ConvertAll(inY.data(), inY.data(), inY.size());
    pressure.ConvertAll(outX.data(), outX.data(), outX.size());
    transform.ConvertAll(outY.data(), outY.data(), outY.size());
    curve.SetPoints(std::move(inX), std::move(inY));
    if (outside) outside->SetPoints(std::move(outX), std::move(outY));
    // With a slope of the largest double, or fewer than two points, no new line is assigned.
    if (std::fabs(m_Fit.slope) != std::numeric_limits<double>::max() && m_ReportPoints.GetCount() > 1) {
        // The slope is 1/Q whatever the pressure unit: only the quantity's display factor counts.
        const double perQuantity = LangmuirQuantityToDisplay(1.0);
        // With a display factor of 2 for quantity, a slope of 0.05 is drawn as 0.025. The constant
        // term comes first here, while SetCurveFitLine below takes the slope first.
        const CPolynomial line(LangmuirTransformToDisplay(m_Fit.intercept), m_Fit.slope / perQuantity);
        if (curve.fitLine)
            curve.fitLine->Assign(CPolynomialCurve(line));
        else
            SetCurveFitLine(curve, line.GetCoefficient(1), line.GetCoefficient(0));
    }
}

// Fills the measured isotherm and its model from all points of the data set, not just the report
// points. Model quantity j was calculated at the pressure of point j, so both lists are cut at the
// same length.
void CLangmuirReportType::FillIsothermCurves(CReportGraphCurve& curve, std::uint16_t series) const {
    curve.ClearPoints();
    CReportGraphCurve* model = GetLinkedCurve(curve);
    if (model) model->ClearPoints();
    // A failed data set counts as having no points, so both of its curves stay empty.
    const std::uint16_t m = m_failures.IsFailed(series) ? 0 : m_AllPoints.GetCount();
    const CDisplayConversion pressure(DPressureAbs::Descriptor().format.units);
    const CDisplayConversion quantity(DVolumeAds::Descriptor().format.units);
    const CVHPoint* points = m > 0 ? &m_AllPoints.GetAt(0) : nullptr;
    // A failed fit leaves no model quantities: past them the table's default value stands.
    const std::uint16_t modelCount = m_ModelQuantities.GetCount();
    const double* modelled = modelCount > 0 ? &m_ModelQuantities.GetAt(0) : nullptr;
    const double pastModel = m_ModelQuantities.GetDefault();
    // The lists made at their length, filled in place and converted whole.
    std::vector<double> xs(m);
    for (std::uint16_t j = 0; j < m; ++j) xs[j] = points[j].X();
    pressure.ConvertAll(xs.data(), xs.data(), m);
    // Only the rising (adsorption) run is drawn.
    std::size_t n = 0;
    // Stops at the first pressure below the one before it; equal pressures are kept. Pressures 10,
    // 50, 90, 90, 60 give n = 4. The start value of -1 lets a first pressure of 0 pass.
    for (double before = -1.0; n < m && !(xs[n] < before); ++n) before = xs[n];
    xs.resize(n);
    std::vector<double> ys(n), modelYs(n);
    for (std::size_t j = 0; j < n; ++j) {
        ys[j] = points[j].Y();
        modelYs[j] = j < modelCount ? modelled[j] : pastModel;
    }
    quantity.ConvertAll(ys.data(), ys.data(), n);
    quantity.ConvertAll(modelYs.data(), modelYs.data(), n);
    // With a shared column the pressures are set once, through `curve` below. Otherwise the model
    // gets its own copy of `xs`, which has to be taken before the last line moves the list away.
    if (model && model->GetXData() == curve.GetXData()) {
        if (model->GetYData()) model->GetYData()->SetValues(std::move(modelYs));
    } else if (model) {
        model->SetPoints(std::vector<double>(xs), std::move(modelYs));
    }
    curve.SetPoints(std::move(xs), std::move(ys));
}

// Lays out the transform graph with its axes and one curve for each data set, without calculating
// anything. RefreshInteractiveGraph brings in the results and fills the points.
void CLangmuirReportType::BuildInteractiveGraph(CReportGraphData& graph, const GADList& list) const {
    graph.SetTitleText(CTableCellText(CStr(res::IDS_LANGMUIR_TRANSFORM_TITLE), {}));
    CReportGraphAxis* x = graph.AddAxis(0, 1, u"X-Axis");
    CReportGraphAxis* y = graph.AddAxis(2, 2, u"Y-Axis");
    if (!x || !y) return;
    SetAxisTitles(x, y, false);
    const CPlotData& plot = m_TransformPlot;
    // The scaling follows the same settings and conversions as the transform plot in AddPlotPart,
    // so the two are to be changed together.
    if (plot.Flag(ePlotAutoScaleX)) {
        SetAxisScaleFlags(*x, false, true);
        x->min = 0.0;
    } else {
        SetAxisScaleFlags(*x, false, false);
        SetAxisRange(*x, LangmuirPressureToDisplay(plot.Minimum().X()), LangmuirPressureToDisplay(plot.Maximum().X()));
    }
    if (plot.Flag(ePlotAutoScaleY)) {
        SetAxisScaleFlags(*y, false, true);
        y->min = 0.0;
    } else {
        SetAxisScaleFlags(*y, false, false);
        SetAxisRange(*y, LangmuirTransformToDisplay(plot.Minimum().Y()), LangmuirTransformToDisplay(plot.Maximum().Y()));
    }
    x->reversed = 0;
    y->reversed = 0;
    // Curves are added in data set order, because RefreshInteractiveGraph looks up the curve of
    // data set n by that number.
    for (std::int32_t i = 0; i < GetSampleCount(list); ++i) {
        const auto n = static_cast<std::uint16_t>(i);
        AddGraphCurve(graph, list.GetAt(n).GetDataSetLabel(), 1, 2, n, 1, true, 0);
    }
}

// Sets the axis titles anew and refills every curve the graph has. Each data set's results have to
// be in the members before its curve is filled; afterwards the last one stays there.
void CLangmuirReportType::RefreshInteractiveGraph(CReportGraphData& graph, const GADList& list) {
    SetAxisTitles(graph.FindAxis(1), graph.FindAxis(2), false);
    for (std::int32_t i = 0; i < GetSampleCount(list); ++i) {
        const auto n = static_cast<std::uint16_t>(i);
        CalculateOrRecall(list.GetAt(n), n);
        if (CReportGraphCurve* curve = graph.GetCurve(n)) FillTransformCurves(*curve, list.GetAt(n));
    }
}

// Shows the results of the first data set only. The recall is needed because a refresh of the
// graph may have left another data set in the members.
void CLangmuirReportType::FillInteractiveResults(CLabelValueTable& table, const GADList& list) {
    if (list.GetCount() == 0) return;
    CalculateOrRecall(list.GetAt(0), 0);
    // A fit whose five numbers are all 0 is taken as no result; a single one that is not 0 is
    // enough for the rows to be shown.
    const bool any = m_Fit.slope != 0.0 || m_Fit.intercept != 0.0 || m_Fit.slopeError != 0.0
                     || m_Fit.interceptError != 0.0 || m_Fit.correlation != 0.0;
    if (!any) {
        table.AddRowByIds(res::IDS_LANGMUIR_NO_RESULTS_LABEL, res::IDS_LANGMUIR_TOO_FEW_POINTS);
        return;
    }
    const CStr areaUnit(res::IDS_LANGMUIR_AREA_UNIT);
    // These rows repeat those of AddResultsTables in the same order, so a change to one list
    // belongs in the other too.
    FormatPlusMinusTextById(table, res::IDS_LANGMUIR_ROW_AREA, DSurfaceArea(m_SurfaceArea),
                            DSurfaceArea(m_SurfaceAreaError), areaUnit.GetText());
    FormatPlusMinusTextById(table, res::IDS_LANGMUIR_ROW_SLOPE, DInverseVolume(m_Fit.slope),
                            DInverseVolume(m_Fit.slopeError), nullptr);
    FormatPlusMinusTextById(table, res::IDS_LANGMUIR_ROW_INTERCEPT, DLangmuirTransform(m_Fit.intercept),
                            DLangmuirTransform(m_Fit.interceptError), nullptr);
    table.AddQuantityRowById(res::IDS_LANGMUIR_ROW_CONSTANT, DInversePressure(m_LangmuirConstant), nullptr);
    table.AddQuantityRowById(res::IDS_LANGMUIR_ROW_CAPACITY, DMonolayerCapacity(m_MonolayerCapacity), nullptr);
    table.AddNumericRowById(res::IDS_LANGMUIR_ROW_CORRELATION, 6, m_Fit.correlation, nullptr);
    const CStr crossUnit(res::IDS_LANGMUIR_CROSS_SECTION_UNIT);
    table.AddNumericRowById(res::IDS_LANGMUIR_ROW_CROSS_SECTION, 4, m_CrossSectionalArea, crossUnit.GetText());
}
