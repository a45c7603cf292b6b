// The parts a t-plot report shows: the error part, the tables (results, the thickness equation,
// the points with the fit-range marks) and the graph of quantity against thickness with the
// fitted line, and the same graph for the interactive editor.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CPolynomial.h"
#include "foundation/CPolynomialCurve.h"
#include "foundation/CUnitSelection.h"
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
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/surface/thickness/ThicknessFormulas.h"
#include "reporttypes/surface/tplot/CTPlotReportType.h"
#include "resources/ids/TPlotReport.h"

#include <boost/format.hpp>

#include <cmath>
#include <sstream>
#include <vector>

namespace {

// Passed to DesaturateColor for the points outside the fit range, so they keep a relation to their
// data set's colour and still differ from the fitted ones.
constexpr float kTPlotOutsideDesaturation = 0.4f;
// The one unit choice for which the slope's unit is built from the quantity's own label;
// FillResultsTable compares the current choice with it.
constexpr std::int32_t kTPlotQuantityChoiceWithLabel = 26;

// Records and settings hold internal units. Points and fixed axis limits both pass through these
// converters, or the curve would not match its axis.
double TPlotThicknessToDisplay(double v) { return UT_SmallLength().ToDisplay(v); }
double TPlotQuantityToDisplay(double v) { return DVolumeAds::Descriptor().format.units.ToDisplay(v); }
// Fitted coefficients in display units: quantity per cm³/g STP, length per angstrom.
double TPlotQuantityFactor() { return UT_GasAmountAdsorbed().ToDisplay(1.0); }
// Using the display value of 1.0 as a factor holds for units that differ by scale alone. A slope
// is multiplied by the quantity factor and divided by this one: if the length unit is ten
// angstrom, this is 0.1, and a slope of 2 becomes 20 at a quantity factor of 1.
double TPlotLengthFactor() { return UT_SmallLength().ToDisplay(1.0); }

// Fills a resource text with one argument, so a text used here has to have exactly one
// placeholder.
CStr TPlotFormat(unsigned formatId, const CStr& first) {
    boost::wformat format = FormatFromResource(formatId);
    format % first;
    return CStr(format);
}

// A column of display values under a heading that names the unit: the column itself carries no
// unit, so the heading shows it once wherever it is drawn or exported.
void TPlotDisplayColumn(CTableColumnInfo& column, const TNumericDesc<double>& desc) {
    // Only the number of decimals comes from the descriptor. The caller has to convert the values
    // before adding them.
    column.SetColumnNumberFormat(static_cast<std::int32_t>(desc.format.textStyle.decimals));
    column.alignment = 2;
}

double TPlotPressureToDisplay(double v) { return DPressureRel::Descriptor().format.units.ToDisplay(v); }

// Both limits belong to the range. CollectInput turns limits that are not finite into NaN, and
// then no thickness passes.
bool TPlotInRange(const CTPlotCalc& r, double t) { return r.m_ThicknessMin <= t && t <= r.m_ThicknessMax; }

// A record whose line stands; any other holds no figure to show.
bool TPlotFitted(const CTPlotCalc& r) {
    // A fit that DoPlotReport withdraws gets another status, so it fails this test like a fit that
    // was never made.
    return r.m_Status == CTPlotCalc::Fitted || r.m_Status == CTPlotCalc::FittedWithoutTotalArea;
}

// The points the line went through: a thickness inside the range and an amount of 0 or more.
std::size_t TPlotFittedCount(const CTPlotCalc& r) {
    std::size_t n = 0;
    // Stops at the shorter of the two columns. For a range of 3.5 to 5.0, thicknesses 3.2, 3.5,
    // 4.1, 5.0 and 5.3 with amounts above 0 give a count of 3.
    for (std::uint32_t i = 0; i < r.m_Thicknesses.GetCount() && i < r.m_Quantities.GetCount(); ++i)
        n += TPlotInRange(r, r.m_Thicknesses[i]) && r.m_Quantities[i] >= 0.0 ? 1 : 0;
    return n;
}

// A missing total area is stored as 0, so the area is then not shown unless the external area is
// negative. FillResultsTable and MakeReportPart both ask here, which keeps the star and its note
// together.
bool TPlotShowsMicroporeArea(const CTPlotCalc& r) {
    return r.m_MicroporeVolume > 0.0 && r.m_TotalArea > r.m_ExternalArea;
}

// Sets a fixed range. With mayReverse, limits of 5 and 3 become the range 3 to 5 on a reversed
// axis; without it they are passed on as given.
void TPlotFixedAxis(CReportGraphAxis& axis, double a, double b, bool mayReverse) {
    SetAxisScaleFlags(axis, false, false);
    // Cleared first, so that only a swap in this call leaves the axis reversed.
    axis.reversed = 0;
    if (mayReverse && a > b) {
        std::swap(a, b);
        axis.reversed = 1;
    }
    SetAxisRange(axis, a, b);
}

} // namespace

// Each comparison adds 0 or 1. The error part depends on m_Failed, so the count can change with a
// run; GetPartTitle and MakeReportPart have to count the same parts in the same order.
std::uint16_t CTPlotReportType::GetPartCount() const {
    return static_cast<std::uint16_t>((m_Failed != 0) + (m_ShowTable != 0) + (m_ShowPlot != 0));
}

// The part number is a position among the parts present, not a fixed kind. With table and graph
// shown, part 1 is the graph after a clean run but the table after a failed one. A number past the
// last part gives an empty text.
CStr CTPlotReportType::GetPartTitle(int part) const {
    const unsigned kinds[3] = {res::IDS_TPLOT_PART_ERRORS, res::IDS_TPLOT_PART_TABLE, res::IDS_TPLOT_PART_GRAPH};
    const bool present[3] = {m_Failed != 0, m_ShowTable != 0, m_ShowPlot != 0};
    int number = 0;
    for (int kind = 0; kind < 3; ++kind) {
        if (!present[kind]) continue;
        // The counter moves only for parts that are present, and it is compared before it is
        // raised, so the first present part is number 0.
        if (number++ == part) return KindPartTitle(res::IDS_TPLOT_TITLE, kinds[kind]);
    }
    return CStr();
}

CReportDataItemBase* CTPlotReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page,
                                                      GADList& list, CReportDataItemBase* previous) {
    CReportDataItemBase* item = AppendExtraItem(list, page, previous);
    if (m_Failed != 0 && part == 0) return AddReportErrorTable(page, item);
    // Takes the error part out of the count: after a failed run part 1 becomes 0, which means the
    // tables if they are shown and the graph if not.
    const int k = m_Failed != 0 ? part - 1 : part;
    // Tested after the error part, so an empty list can still show its errors. Everything below
    // needs at least one data set; the graph takes the first one without asking.
    if (list.GetCount() == 0) {
        AddNoSampleDataError();
        return item;
    }
    if (m_ShowTable != 0 && k == 0) {
        // The tables show the first data set only; overlays appear in the graph. Each item is
        // placed after the one before it, so the order of the GetItem calls sets the order on the
        // page.
        const CTPlotCalc& r = GetCalc(0);
        CLabelValueTable results(&page, CTableCellText(CStr(res::IDS_TPLOT_RESULTS_TITLE), {}), 75, 775);
        FillResultsTable(results, list);
        CReportDataItemBase* resultsItem = results.GetItem(item);

        CReportDataItemBase* equationItem = nullptr;
        const CTableCellText equationTitle(CStr(res::IDS_TPLOT_EQUATION_SECTION), {});
        // A user table has no formula to print, so its pressure and thickness points are listed
        // instead.
        if (m_EquationType == CThicknessFunction::UserTable) {
            CColumnTable curve(&page, equationTitle, 2, 75, 775);
            curve.SetColumnTitle(0, TPlotFormat(res::IDS_TPLOT_COLUMN_PRESSURE, UT_RelativePressure().GetLabel()));
            curve.SetColumnTitle(1, TPlotFormat(res::IDS_TPLOT_COLUMN_THICKNESS, UT_SmallLength().GetLabel()));
            TPlotDisplayColumn(*curve.GetColumn(0), DPressureRel::Descriptor());
            TPlotDisplayColumn(*curve.GetColumn(1), DThickness::Descriptor());
            TDynamicTableBase<CVHPoint, 0> points;
            m_UserDefined.GetPoints(points);
            for (const CVHPoint& point : points) {
                curve.AddColumnValue(0, TPlotPressureToDisplay(point.X()));
                curve.AddColumnValue(1, TPlotThicknessToDisplay(point.Y()));
            }
            equationItem = curve.GetItem(resultsItem);
        } else {
            CLabelValueTable formula(&page, equationTitle, 75, 775);
            // The label of the only row is a blank, so its column is made narrow to leave the
            // width to the formula.
            formula.SetLabelFraction(1.0 / 16.0);
            std::wostringstream text;
            const Equation& equation = GetSelectedEquation();
            switch (m_EquationType) {
            case CThicknessFunction::Halsey: WriteHalseyFormula(text, equation); break;
            case CThicknessFunction::HarkinsJura: WriteHarkinsJuraFormula(text, equation); break;
            case CThicknessFunction::CarbonBlack: WriteCarbonBlackFormula(text, equation); break;
            case CThicknessFunction::BroekhoffDeBoer: WriteBroekhoffDeBoerFormula(text, equation); break;
            case CThicknessFunction::KrukJaroniecSayari: WriteKrukJaroniecSayariFormula(text, equation); break;
            default: break;
            }
            // The formula goes in as an argument and not as the format itself, so a percent sign
            // in it would not be read as a placeholder.
            formula.AddRow(CStr(u" "), CStr(boost::wformat(L"%s") % text.str()));
            equationItem = formula.GetItem(resultsItem);
        }

        CColumnTable points(&page, CTableCellText(TPlotFormat(res::IDS_TPLOT_POINTS_TITLE, CStr(res::IDS_TPLOT_RESULTS_TITLE)), {}),
                            4, 75, 775);
        points.SetColumnTitle(0, TPlotFormat(res::IDS_TPLOT_COLUMN_PRESSURE, UT_RelativePressure().GetLabel()));
        points.SetColumnTitle(1, TPlotFormat(res::IDS_TPLOT_COLUMN_THICKNESS, UT_SmallLength().GetLabel()));
        points.SetColumnTitle(2, TPlotFormat(res::IDS_TPLOT_COLUMN_QUANTITY, DVolumeAds::Descriptor().format.GetUnitLabel()));
        points.SetColumnTitle(3, CStr(res::IDS_TPLOT_COLUMN_FITTED));
        // Three formats for four columns: the last column holds the fit mark, which is text and
        // takes no number format.
        const TNumericDesc<double>* formats[3] = {&DPressureRel::Descriptor(), &DThickness::Descriptor(),
                                                  &DVolumeAds::Descriptor()};
        const std::int32_t widths[4] = {100, 100, 80, 50};
        for (std::uint16_t c = 0; c < 4; ++c) {
            auto column = points.GetColumn(c);
            column->width = widths[c];
            if (c < 3) TPlotDisplayColumn(*column, *formats[c]);
        }
        for (std::uint32_t i = 0; i < r.m_Thicknesses.GetCount(); ++i) {
            const double t = r.m_Thicknesses[i];
            // Written as a negation so that a NaN thickness is left out along with 0 and negative
            // ones. The test stands before the first column is filled, which keeps the four
            // columns at equal length.
            if (!(t > 0.0)) continue;
            points.AddColumnValue(0, TPlotPressureToDisplay(r.m_Pressures[i]));
            points.AddColumnValue(1, TPlotThicknessToDisplay(t));
            points.AddColumnValue(2, TPlotQuantityToDisplay(i < r.m_Quantities.GetCount() ? r.m_Quantities[i] : 0.0));
            // Only a line has points fitted: a record without one marks none.
            points.AddColumnText(3, TPlotFitted(r) && TPlotInRange(r, t) ? CStr(u"*") : CStr());
        }
        CReportTableData* pointsItem = points.GetItem(equationItem);

        std::int32_t gap = 6;
        // The note explains the results' "*", which a record without a line does not show.
        if (TPlotFitted(r) && !TPlotShowsMicroporeArea(r)) {
            CReportTextData* note = page.AddTextItem();
            note->SetText(CTableCellText(CStr(u"* ") + CStr(res::IDS_TPLOT_NOTE), {}));
            note->SetStyleSlot(1);
            note->SetRect(MakeItemRect(75, 0, 775, 0), true);
            note->PlaceBelow(pointsItem, 6);
            gap = 24;
        }
        // An empty text closes the part and is returned as the item to place the next one below.
        // Its gap counts from the points table and not from the note, hence 24 in place of 6 when
        // the note lies between.
        CReportTextData* end = page.AddTextItem();
        end->SetText(CTableCellText(CStr(), {}));
        end->PlaceBelow(pointsItem, gap);
        return end;
    }

    CReportGraphData* graph = page.AddGraphItem(item, 75, 775);
    graph->SetSubtitle(CTableCellText(GetEquationName(), {}));
    // The graph is 20 units lower in height when an item precedes it.
    graph->SetRect(MakeItemRect(75, 0, 775, previous ? 630 : 650), true);
    graph->SetTitleText(CTableCellText(CStr(res::IDS_TPLOT_GRAPH_TITLE), {}));
    GraphAxes(*graph);
    graph->SetGraphMode(2);
    // Without the overlay flag only the first data set is drawn. The index n is also the index of
    // its record in GetCalc, so list and records have to be in the same order.
    const std::uint16_t last = m_PlotData.Flag(ePlotOverlays) ? list.GetCount() : 1;
    for (std::uint16_t n = 0; n < last; ++n) {
        const GAD& dataSet = list.GetAt(n);
        if (CReportGraphCurve* curve = AddDataSetCurves(&model, *graph, n, 1, 2, dataSet.GetDataSetLabel()))
            UpdateDataSetCurves(*curve, dataSet, n);
    }
    return graph;
}

void CTPlotReportType::GraphAxes(CReportGraphData& graph) const {
    // The axes get the numbers 1 and 2, by which RefreshCurves finds them again.
    CReportGraphAxis* x = graph.AddAxis(0, 1, u"X-Axis");
    CReportGraphAxis* y = graph.AddAxis(2, 2, u"Y-Axis");
    SetAxisTitles(x, y);
    // Automatic scaling still holds the lower end at 0, so the place where the fitted line meets
    // the quantity axis stays in view.
    if (m_PlotData.Flag(ePlotAutoScaleX)) {
        SetAxisScaleFlags(*x, false, true);
        x->min = 0.0;
    } else {
        // The stored limits are in internal units and are converted here. Only the thickness axis
        // may run backwards.
        TPlotFixedAxis(*x, TPlotThicknessToDisplay(m_PlotData.Minimum().X()),
                       TPlotThicknessToDisplay(m_PlotData.Maximum().X()), true);
    }
    if (m_PlotData.Flag(ePlotAutoScaleY)) {
        SetAxisScaleFlags(*y, false, true);
        y->min = 0.0;
    } else {
        TPlotFixedAxis(*y, TPlotQuantityToDisplay(m_PlotData.Minimum().Y()), TPlotQuantityToDisplay(m_PlotData.Maximum().Y()),
                       false);
    }
}

// Writes the figures of the first data set's record in display units. The slope and the intercept
// need the factors computed here, while quantity rows are handed a typed value.
void CTPlotReportType::FillResultsTable(CLabelValueTable& table, GADList& list) const {
    const CTPlotCalc& r = GetCalc(0);
    // Without a line (too few points in the range, amounts that fall) the zeros of the record
    // are no results: the page says why in its error part.
    if (!TPlotFitted(r)) {
        table.AddRowByIds(res::IDS_TPLOT_NO_RESULTS_LABEL, res::IDS_TPLOT_NO_RESULTS);
        return;
    }
    const CStr areaUnit(res::IDS_TPLOT_AREA_UNIT);
    const double fa = TPlotQuantityFactor();
    const double fl = TPlotLengthFactor();
    table.AddQuantityRowById(res::IDS_TPLOT_ROW_MICRO_VOLUME, DPoreVolume(r.m_MicroporeVolume), nullptr);
    // The star stands for an area that cannot be given; the note under the points table explains
    // it.
    if (TPlotShowsMicroporeArea(r))
        table.AddNumericRowById(res::IDS_TPLOT_ROW_MICRO_AREA, 4, r.m_MicroporeArea, areaUnit.GetText());
    else
        table.AddRowById(res::IDS_TPLOT_ROW_MICRO_AREA, CStr(u"*"));
    table.AddNumericRowById(res::IDS_TPLOT_ROW_EXTERNAL_AREA, 4, r.m_ExternalArea, areaUnit.GetText());
    const CStr lengthLabel = UT_SmallLength().GetLabel();
    const CStr quantityLabel = DVolumeAds::Descriptor().format.GetUnitLabel();
    CStr slopeUnit;
    const auto selection = GetUnitSelectionGasAdsorbed();
    // A missing unit selection takes the other branch, with the fixed volume unit.
    if (selection && selection->GetCurrent() == kTPlotQuantityChoiceWithLabel) {
        boost::wformat format(L"%s\u00b7%s");
        format % quantityLabel % lengthLabel;
        slopeUnit = CStr(format);
    } else {
        boost::wformat format(L"%s\u00b7%s %s");
        format % CStr(res::IDS_TPLOT_VOLUME_UNIT) % lengthLabel % CStr(res::IDS_TPLOT_STP);
        slopeUnit = CStr(format);
    }
    // A line through two points leaves no scatter to take an error from: its errors are unknown,
    // not 0, and the rows show none.
    if (TPlotFittedCount(r) > 2) {
        // The error is scaled exactly as the slope is: with factors 1 and 0.1, a slope of 2 with
        // an error of 0.05 is shown as 20 with 0.5.
        table.AddPlusMinusRowById(res::IDS_TPLOT_ROW_SLOPE, 6, r.m_Slope * fa / fl, r.m_SlopeError * fa / fl,
                                  slopeUnit.GetText());
        // The intercept is an amount, the line's value at thickness 0, so the length factor does
        // not enter.
        table.AddPlusMinusRowById(res::IDS_TPLOT_ROW_INTERCEPT, 6, r.m_Intercept * fa, r.m_InterceptError * fa,
                                  quantityLabel.GetText());
    } else {
        table.AddNumericRowById(res::IDS_TPLOT_ROW_SLOPE, 6, r.m_Slope * fa / fl, slopeUnit.GetText());
        table.AddNumericRowById(res::IDS_TPLOT_ROW_INTERCEPT, 6, r.m_Intercept * fa, quantityLabel.GetText());
    }
    table.AddNumericRowById(res::IDS_TPLOT_ROW_CORRELATION, 6, r.m_Correlation, nullptr);
    table.AddNumericRowById(res::IDS_TPLOT_ROW_CORRECTION, 3, m_TPlotParams[CorrectionFactor], nullptr);
    // Guards the access to the first data set; an empty list shows 0.
    const double density = list.GetCount() > 0 ? list.GetAt(0).densityFactor : 0.0;
    table.AddNumericRowById(res::IDS_TPLOT_ROW_DENSITY, 7, density, nullptr);
    const CStr totalLabel = TPlotFormat(res::IDS_TPLOT_ROW_TOTAL_AREA, GetTotalAreaSourceText());
    // CollectInput stores 0 when no usable area was found, so 0 is shown as a message. The wording
    // depends on whether BET was the source.
    if (r.m_TotalArea > 0.0)
        table.AddNumericRow(totalLabel, 4, r.m_TotalArea, areaUnit.GetText());
    else
        table.AddRow(totalLabel, CStr(m_TotalAreaSource != BETArea ? res::IDS_TPLOT_NO_TOTAL_AREA : res::IDS_TPLOT_NO_BET_AREA));
    FormatPressureRangeText(table, CStr(res::IDS_TPLOT_ROW_RANGE), DThickness(m_TPlotParams[ThicknessMin]),
                            DThickness(m_TPlotParams[ThicknessMax]), nullptr);
    table.AddRowById(res::IDS_TPLOT_ROW_EQUATION, GetEquationName());
}

// Makes a pair of curves for one data set: the fitted points with their line, and a linked curve
// for the points outside the range. Both start with empty columns, and UpdateDataSetCurves fills
// them. Returns null when the graph gives no curve, and callers have to test for it.
CReportGraphCurve* CTPlotReportType::AddDataSetCurves(CReportModel* model, CReportGraphData& graph, std::uint16_t n,
                                                      std::int32_t xColumn, std::int32_t yColumn,
                                                      const CStr& title) const {
    (void)model;
    const COLORREF colour = CReportGraphData::GetCurveColor(n);
    CReportGraphCurve* curve =
        graph.AddCurveWithData(title, CDataSetColumn::Create(), xColumn, CDataSetColumn::Create(), yColumn, nullptr, 0, {});
    if (!curve) return nullptr;
    SetCurveDrawMode(*curve, CURVE_MARKERS);
    SetCurveColor(*curve, colour);
    SetCurvePenStyle(*curve, 0);
    SetCurveMarker(*curve, 4, 0);
    ShowCurve(*curve);
    // A line of zeros, set so that fitLine exists for the styling below; the real coefficients
    // come with the update.
    SetCurveFitLine(*curve, 0.0, 0.0);
    curve->fitLine->SetColor(colour);
    curve->fitLine->SetPenStyle(0);
    CReportGraphCurve* outside = CreateLinkedCurve(*curve, CStr(res::IDS_TPLOT_EXCLUDED_POINTS));
    SetCurveXData(*outside, CDataSetColumn::Create(), xColumn);
    SetCurveYData(*outside, CDataSetColumn::Create(), yColumn);
    SetCurveDrawMode(*outside, CURVE_MARKERS);
    SetCurveColor(*outside, DesaturateColor(colour, kTPlotOutsideDesaturation));
    SetCurvePenStyle(*outside, 0);
    // The first data set takes marker index 0 and the later ones n + 1, so n = 1 gives 2 and index
    // 1 is not used here.
    SetCurveMarker(*outside, GetMarkerIndex(n == 0 ? 0 : static_cast<std::uint16_t>(n + 1)), 0);
    ShowCurve(*outside);
    return curve;
}

// Refills both curves and the line from the record of data set n, so it can be called again after
// a new run or a change of units.
void CTPlotReportType::UpdateDataSetCurves(CReportGraphCurve& curve, const GAD& dataSet, std::size_t n) const {
    (void)dataSet;
    const CTPlotCalc& r = GetCalc(n);
    std::vector<double> inX, inY, outX, outY;
    for (std::uint32_t i = 0; i < r.m_Thicknesses.GetCount() && i < r.m_Quantities.GetCount(); ++i) {
        const double t = r.m_Thicknesses[i];
        if (!(t > 0.0)) continue;
        // The limits come from the record and not from the current settings, so the split matches
        // the fit that was made.
        const bool inside = r.m_ThicknessMin <= t && t <= r.m_ThicknessMax;
        (inside ? inX : outX).push_back(TPlotThicknessToDisplay(t));
        (inside ? inY : outY).push_back(TPlotQuantityToDisplay(r.m_Quantities[i]));
    }
    curve.ClearPoints();
    curve.SetPoints(inX, inY);
    const double fa = TPlotQuantityFactor();
    const double fl = TPlotLengthFactor();
    // The constant term comes first, then the slope. SetCurveFitLine below takes them the other
    // way round, slope before intercept.
    const CPolynomial line(r.m_Intercept * fa, r.m_Slope * fa / fl);
    if (curve.fitLine)
        curve.fitLine->Assign(CPolynomialCurve(line));
    else
        SetCurveFitLine(curve, line.GetCoefficient(1), line.GetCoefficient(0));
    // A record without a line draws none: its zeros would lie along the axis as a fitted line.
    if (curve.fitLine) curve.fitLine->SetVisible(TPlotFitted(r));
    // Both curves are cleared before they are filled, so a point that has moved across a limit is
    // not left behind in its old curve.
    if (CReportGraphCurve* outside = GetLinkedCurve(curve)) {
        outside->ClearPoints();
        outside->SetPoints(outX, outY);
    }
}

void CTPlotReportType::SetAxisTitles(CReportGraphAxis* x, CReportGraphAxis* y) {
    // Does nothing unless both axes are there, which lets RefreshCurves pass on the results of its
    // lookups untested.
    if (!x || !y) return;
    x->title = CTableCellText(TPlotFormat(res::IDS_TPLOT_AXIS_THICKNESS, UT_SmallLength().GetLabel()), {});
    y->title = CTableCellText(TPlotFormat(res::IDS_TPLOT_AXIS_QUANTITY, DVolumeAds::Descriptor().format.GetUnitLabel()), {});
}

// Sets up the graph of the interactive editor with the same axes as the report part. No points are
// set here; RefreshCurves does that.
void CTPlotReportType::BuildGraph(std::int32_t value, CReportGraphData& graph, GADList& list) const {
    (void)value;
    graph.SetRect(MakeItemRect(75, 0, 775, 650), true);
    graph.SetTitleText(CTableCellText(CStr(res::IDS_TPLOT_GRAPH_TITLE), {}));
    GraphAxes(graph);
    for (std::int32_t i = 0; i < GetSampleCount(list); ++i) {
        const auto n = static_cast<std::uint16_t>(i);
        // Curves are added in list order because RefreshCurves takes curve i for data set i.
        AddGraphCurve(graph, list.GetAt(n).GetDataSetLabel(), 1, 2, n, 1, true, 0);
    }
}

void CTPlotReportType::RefreshCurves(CReportGraphData& graph, GADList& list) const {
    // The titles name the units, so they are written again on each refresh; the axis ranges are
    // left alone.
    SetAxisTitles(graph.FindAxis(1), graph.FindAxis(2));
    for (std::int32_t i = 0; i < GetSampleCount(list); ++i) {
        CReportGraphCurve* curve = graph.GetCurve(static_cast<std::size_t>(i));
        if (curve) UpdateDataSetCurves(*curve, list.GetAt(static_cast<std::uint16_t>(i)), static_cast<std::size_t>(i));
    }
}
