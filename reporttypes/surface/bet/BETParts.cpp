// The parts a BET report shows: the error part, the results and point tables, the BET plot with
// its line and the isotherm plot with the BET model.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CUnits.h"
#include "foundation/MessageFormat.h"
#include "foundation/QuantityTypes.h"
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
#include "reporttypes/surface/bet/CBETReportType.h"
#include "resources/ids/BETReport.h"
#include "resources/ids/SurfaceReports.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float kBETModelDesaturation = 0.5f;
constexpr float kBETCompanionDesaturation = 0.4f;

// Results and stored corners are in internal units and the graphs take display units, so y values
// pass through one of these two or a CDisplayConversion.
double BETTransformToDisplay(double internal) { return DBETTransform::Descriptor().format.units.ToDisplay(internal); }
double BETVolumeToDisplay(double internal) { return DVolumeAds::Descriptor().format.units.ToDisplay(internal); }

std::vector<double> BETVector(const CNumVector<double>& values) { return std::vector<double>(values.begin(), values.end()); }

std::vector<double> BETVector(const CNumVector<double>& values, const CDisplayConversion& convert) {
    std::vector<double> out(values.GetCount());
    std::transform(values.begin(), values.end(), out.begin(), convert);
    return out;
}

CStr BETFormatWithUnit(unsigned formatId, const CStr& unit) {
    boost::wformat format = FormatFromResource(formatId);
    format % unit;
    return CStr(format);
}

// The part titles in table order with whether each is present.
struct SBETPartRow {
    bool present;
    unsigned titleId;
};

// A stored corner pair as an axis range: NaN or infinite values give the renderer's automatic
// range (no data), never a range it cannot draw.
bool BETCornersUsable(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// Sets a fixed range from two stored corners. Corners of 0.3 and 0.0 turn the axis round: reversed
// becomes 1 and the range 0.0 to 0.3.
void BETFixedXAxis(CReportGraphAxis& axis, double min, double max) {
    SetAxisScaleFlags(axis, false, false);
    // Tested before the comparison and swap, because a comparison with NaN is false and would let
    // it through to SetAxisRange.
    if (!BETCornersUsable(min, max)) {
        SetAxisScaleFlags(axis, true, true);
        return;
    }
    axis.reversed = 0;
    if (min > max) {
        std::swap(min, max);
        axis.reversed = 1;
    }
    SetAxisRange(axis, min, max);
}

// The y axis is never reversed here, and unlike x the two corners are passed on in the order
// given.
void BETFixedYAxis(CReportGraphAxis& axis, double min, double max) {
    SetAxisScaleFlags(axis, false, false);
    axis.reversed = 0;
    if (!BETCornersUsable(min, max)) {
        SetAxisScaleFlags(axis, true, true);
        return;
    }
    SetAxisRange(axis, min, max);
}

} // namespace

// All failures together make one error part. The count has to agree with the numbering in
// GetPartTitle and MakeReportPart, so a new kind of part must go into all three, at the same place
// in their order.
std::uint16_t CBETReportType::GetPartCount() const {
    std::uint16_t count = m_failures.failed != 0 ? 1 : 0;
    for (int part : {PART_TABLE, PART_BET_PLOT, PART_ISOTHERM_PLOT})
        if (m_PartSwitches[static_cast<std::size_t>(part)] != 0) ++count;
    return count;
}

// Numbers only the parts that are present. With no failures, the table off and both plots on, part
// 0 is the BET plot and part 1 the isotherm plot; a failure moves each up by one. A number past
// the last part gives an empty title.
CStr CBETReportType::GetPartTitle(int part) const {
    const SBETPartRow rows[] = {{m_failures.failed != 0, res::IDS_BET_PART_ERRORS},
                                {m_PartSwitches[PART_TABLE] != 0, res::IDS_BET_PART_TABLES},
                                {m_PartSwitches[PART_BET_PLOT] != 0, res::IDS_BET_PART_PLOT},
                                {m_PartSwitches[PART_ISOTHERM_PLOT] != 0, res::IDS_BET_PART_ISOTHERM}};
    int number = 0;
    for (const SBETPartRow& row : rows) {
        if (!row.present) continue;
        if (number++ == part) return CStr(res::IDS_BET_PREFIX) + CStr(row.titleId);
    }
    return CStr();
}

// Builds the part with the given number from the records DoPlotReport left, and returns the item
// that later content can be placed below. If no part is added, that is what AppendExtraItem
// returned.
CReportDataItemBase* CBETReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page,
                                                    GADList& list, CReportDataItemBase* previous) {
    (void)model;
    CReportDataItemBase* item = AppendExtraItem(list, page, previous);
    // The error table comes ahead of the tests below, so failures are shown even when there is no
    // sample or no fit.
    if (m_failures.failed != 0 && part == 0) return AddReportErrorTable(page, item);
    if (list.GetCount() == 0) {
        AddNoSampleDataError();
        return item;
    }
    // A line needs two points. With fewer fitted in data set 0, this text stands in for whichever
    // part was asked for, whatever the overlays hold.
    if (GetResults(0).betX.GetCount() < 2) {
        CReportTextData* text = page.AddTextItem();
        text->SetText(CTableCellText(CStr(res::IDS_BET_NO_FIT), {}));
        text->SetRect(MakeItemRect(30, 0, 775, 25), true);
        if (item)
            text->PlaceBelow(item, 6);
        else
            text->ResetPlacement();
        return text;
    }
    // Part `part` is the one its title names, counted as GetPartTitle counts: what ran between two
    // parts (a check run again for the validation report, the summary's figures) changes nothing.
    int shown = m_failures.failed != 0 ? 1 : 0;
    for (int kind : {PART_TABLE, PART_BET_PLOT, PART_ISOTHERM_PLOT}) {
        // The order of the two tests matters: a switched-off part is skipped before shown is
        // increased. With no failures and the table off, part 0 meets shown = 0 at the BET plot.
        if (m_PartSwitches[static_cast<std::size_t>(kind)] == 0 || shown++ != part) continue;
        switch (kind) {
        // The results table is made first, as the argument, and the point table is placed below
        // it; both belong to one part.
        case PART_TABLE: return AddPointTable(page, AddResultsTable(page, list.GetAt(0).crossSectionalArea, item));
        case PART_BET_PLOT: return AddBETPlot(page, list, item);
        default: return AddIsothermPlot(page, list, item);
        }
    }
    return item;
}

CReportDataItemBase* CBETReportType::AddResultsTable(CReportPageData& page, double crossSectionalArea,
                                                     CReportDataItemBase* previous) {
    CLabelValueTable table(&page, CTableCellText(CStr(res::IDS_BET_RESULTS_TITLE), {}), 75, 775);
    FillResultsTable(table, crossSectionalArea);
    return table.GetItem(previous);
}

// Writes the figures of data set 0. The cross-section is not read from the record, so the caller
// passes it in.
void CBETReportType::FillResultsTable(CLabelValueTable& table, double crossSectionalArea) const {
    const CBETResults& r = GetResults(0);
    // Five figures at exactly 0 are taken as no fit, and one row saying so replaces the list. A
    // single nonzero figure, such as an intercept of 0.002, is enough for the full table.
    if (r.slope == 0.0 && r.slopeError == 0.0 && r.intercept == 0.0 && r.interceptError == 0.0 && r.correlation == 0.0) {
        table.AddRowByIds(res::IDS_BET_NO_RESULTS_LABEL, res::IDS_BET_NO_RESULTS);
        return;
    }
    const CStr areaUnit(res::IDS_BET_AREA_UNIT);
    table.AddPlusMinusRowById(res::IDS_BET_ROW_AREA, 4, r.surfaceArea, r.surfaceAreaError, areaUnit.GetText());
    FormatPlusMinusTextById(table, res::IDS_BET_ROW_SLOPE, DBETTransform(r.slope), DBETTransform(r.slopeError), nullptr);
    FormatPlusMinusTextById(table, res::IDS_BET_ROW_INTERCEPT, DBETTransform(r.intercept),
                            DBETTransform(r.interceptError), nullptr);
    table.AddNumericRowById(res::IDS_BET_ROW_C, 6, r.C, nullptr);
    table.AddQuantityRowById(res::IDS_BET_ROW_VM, DVolumeAds(r.Vm), nullptr);
    table.AddNumericRowById(res::IDS_BET_CHECK_CORRELATION, 7, r.correlation, nullptr);
    const CStr crossUnit(res::IDS_BET_CROSS_SECTION_UNIT);
    table.AddNumericRowById(res::IDS_BET_ROW_CROSS_SECTION, 4, crossSectionalArea, crossUnit.GetText());
}

// Lists the fitted points of data set 0, one row each; betY is read at every index of betX and
// must be at least as long.
CReportDataItemBase* CBETReportType::AddPointTable(CReportPageData& page, CReportDataItemBase* previous) const {
    CColumnTable table(&page, CTableCellText(CStr(), {}), 3, 75, 775);
    const std::int32_t widths[3] = {90, 80, 100};
    const unsigned headings[3] = {res::IDS_BET_COLUMN_PRESSURE, res::IDS_BET_COLUMN_QUANTITY, res::IDS_BET_COLUMN_TRANSFORM};
    const TNumericDesc<double>* formats[3] = {&DPressureRel::Descriptor(), &DVolumeAds::Descriptor(),
                                              &DBETTransform::Descriptor()};
    for (std::uint16_t c = 0; c < 3; ++c) {
        table.SetColumnTitle(c, ColumnHeadingOnce(headings[c], formats[c]->format));
        auto column = table.GetColumn(c);
        column->alignment = 2;
        column->width = widths[c];
        column->numericFormat = formats[c]->format;
    }
    const CBETResults& r = GetResults(0);
    for (std::uint32_t k = 0; k < r.betX.GetCount(); ++k) {
        table.AddColumnValue(0, r.betX[k]);
        table.AddColumnValue(1, r.betY[k]);
        // A missing transform is entered as 0.0 to keep the three columns the same length.
        table.AddColumnValue(2, k < r.betTransform.GetCount() ? r.betTransform[k] : 0.0);
    }
    CReportTableData* item = table.GetReportItem();
    if (item && previous) item->PlaceBelow(previous, 12);
    return item;
}

// The x title is the same for both plots; isotherm chooses between the quantity and the transform
// for y. The unit labels are read at each call, so a change of unit shows once this runs again.
void CBETReportType::SetBETAxisTitles(CReportGraphAxis& x, CReportGraphAxis& y, bool isotherm) {
    x.title = CTableCellText(BETFormatWithUnit(res::IDS_BET_AXIS_PRESSURE, DPressureRel::Descriptor().format.GetUnitLabel()), {});
    if (isotherm)
        y.title = CTableCellText(BETFormatWithUnit(res::IDS_BET_AXIS_QUANTITY, DVolumeAds::Descriptor().format.GetUnitLabel()), {});
    else
        y.title = CTableCellText(BETFormatWithUnit(res::IDS_BET_AXIS_TRANSFORM, DBETTransform::Descriptor().format.GetUnitLabel()), {});
}

// Draws data set 0 and, with the overlay flag on, the others in list order. Index i in the list
// must be the index of its record, which calls for the same list that DoPlotReport was given.
CReportDataItemBase* CBETReportType::AddBETPlot(CReportPageData& page, GADList& list, CReportDataItemBase* previous) {
    if (list.GetCount() == 0) {
        AddNoSampleDataError();
        return previous;
    }
    CReportGraphData* graph = page.AddGraphItem(previous, 75, 775);
    graph->SetTitleText(CTableCellText(CStr(res::IDS_BET_PLOT_TITLE), {}));
    CReportGraphAxis* x = graph->AddAxis(0, 1, u"X-Axis");
    CReportGraphAxis* y = graph->AddAxis(2, 2, u"Y-Axis");
    SetBETAxisTitles(*x, *y, false);
    // Automatic here means that the axis starts at 0 and only its upper end is left to the
    // renderer.
    if (m_GraphFlags[FLAG_BET_X_AUTO] != 0) {
        SetAxisScaleFlags(*x, false, true);
        x->min = 0.0;
    } else {
        BETFixedXAxis(*x, m_ScaleCorners[CORNER_BET_MIN].X(), m_ScaleCorners[CORNER_BET_MAX].X());
    }
    if (m_GraphFlags[FLAG_BET_Y_AUTO] != 0) {
        SetAxisScaleFlags(*y, false, true);
        y->min = 0.0;
        y->reversed = 0;
    } else {
        BETFixedYAxis(*y, BETTransformToDisplay(m_ScaleCorners[CORNER_BET_MIN].Y()),
                      BETTransformToDisplay(m_ScaleCorners[CORNER_BET_MAX].Y()));
    }
    if (CReportGraphCurve* first = AddBETCurves(*graph, 0, list.GetAt(0).GetDataSetLabel()))
        SetCurveColor(*first, GetSeriesColor(0));
    if (m_GraphFlags[FLAG_BET_OVERLAYS] != 0) {
        for (std::uint16_t i = 1; i < list.GetCount(); ++i) {
            CReportGraphCurve* curve = AddBETCurves(*graph, i, list.GetAt(i).GetDataSetLabel());
            if (!curve) continue;
            SetCurveColor(*curve, GetSeriesColor(i));
            SetCurveMarker(*curve, GetMarkerIndex(i), 0);
        }
    }
    return graph;
}

// Adds two curves for a data set, the fitted points and a linked one with the excluded points,
// plus the fit line if there is one. Returns the fitted curve for the caller to restyle, or null
// if the graph made none.
CReportGraphCurve* CBETReportType::AddBETCurves(CReportGraphData& graph, std::size_t index, const CStr& title) const {
    const CBETResults& r = GetResults(index);
    const auto series = static_cast<std::uint16_t>(index);
    graph.SetGraphMode(2);
    CReportGraphCurve* curve = graph.AddCurveWithData(title, CDataSetColumn::Create(), 1, CDataSetColumn::Create(), 2, nullptr, 0, {});
    if (!curve) return nullptr;
    const COLORREF colour = CReportGraphData::GetCurveColor(series);
    const CDisplayConversion transform(DBETTransform::Descriptor().format.units);
    curve->SetPoints(BETVector(r.betX), BETVector(r.betTransform, transform));
    SetCurveColor(*curve, colour);
    SetCurveMarker(*curve, 4, 0);
    SetCurveDrawMode(*curve, CURVE_MARKERS);
    SetCurvePenStyle(*curve, 0);
    ShowCurve(*curve);
    CReportGraphCurve* other = CreateLinkedCurve(*curve, CStr(res::IDS_SURF_EXCLUDED_POINTS));
    other->SetPoints(BETVector(r.otherX), BETVector(r.otherTransform, transform));
    SetCurveDrawMode(*other, CURVE_MARKERS);
    SetCurveColor(*other, DesaturateColor(colour, kBETCompanionDesaturation));
    SetCurvePenStyle(*other, 0);
    // Keeps the excluded points apart from the fitted ones: in overlay 1 the fitted points get
    // GetMarkerIndex(1) from AddBETPlot and these get GetMarkerIndex(2).
    SetCurveMarker(*other, GetMarkerIndex(index == 0 ? 0 : static_cast<std::uint16_t>(index + 1)), 0);
    ShowCurve(*other);
    if (r.HasFitLine()) {
        // The slope goes first here, the reverse of the CPolynomial in UpdateBETCurves. The call
        // also has to provide fitLine, which the next lines style.
        SetCurveFitLine(*curve, BETTransformToDisplay(r.slope), BETTransformToDisplay(r.intercept));
        curve->fitLine->SetColor(DesaturateColor(GetSeriesColor(series), kBETModelDesaturation));
        curve->fitLine->SetPenStyle(0);
    }
    return curve;
}

CReportDataItemBase* CBETReportType::AddIsothermPlot(CReportPageData& page, GADList& list,
                                                     CReportDataItemBase* previous) {
    if (list.GetCount() == 0) {
        AddNoSampleDataError();
        return previous;
    }
    CReportGraphData* graph = page.AddGraphItem(previous, 75, 775);
    graph->SetTitleText(CTableCellText(CStr(res::IDS_BET_ISOTHERM_TITLE), {}));
    CReportGraphAxis* x = graph->AddAxis(0, 1, u"X-Axis");
    CReportGraphAxis* y = graph->AddAxis(2, 2, u"Y-Axis");
    SetBETAxisTitles(*x, *y, true);
    if (m_GraphFlags[FLAG_ISOTHERM_X_AUTO] != 0)
        SetAxisScaleFlags(*x, true, true);
    else
        BETFixedXAxis(*x, m_ScaleCorners[CORNER_ISOTHERM_MIN].X(), m_ScaleCorners[CORNER_ISOTHERM_MAX].X());
    if (m_GraphFlags[FLAG_ISOTHERM_Y_AUTO] != 0) {
        const CNumVector<double>& quantities = GetResults(0).y;
        y->reversed = 0;
        // With no elements, max_element returns the end iterator, which must not be read; the axis
        // is then left fully automatic.
        if (quantities.GetCount() == 0) {
            SetAxisScaleFlags(*y, true, true);
        } else {
            const double largest = std::max(0.0, *std::max_element(quantities.begin(), quantities.end()));
            const double smallest = std::min(10000.0, *std::min_element(quantities.begin(), quantities.end()));
            SetAxisScaleFlags(*y, true, false);
            // Leaves headroom above the largest quantity: for quantities from 2 to 100 the top is
            // 100 + (2 + 100) * 0.1 * 0.5 = 105.1, then converted to the display unit. Only data
            // set 0 enters into it.
            y->max = BETVolumeToDisplay(largest + (std::fabs(smallest) + std::fabs(largest)) * 0.1 * 0.5);
        }
    } else {
        BETFixedYAxis(*y, BETVolumeToDisplay(m_ScaleCorners[CORNER_ISOTHERM_MIN].Y()),
                      BETVolumeToDisplay(m_ScaleCorners[CORNER_ISOTHERM_MAX].Y()));
    }
    if (CReportGraphCurve* first = AddIsothermCurves(*graph, 0, list.GetAt(0).GetDataSetLabel()))
        SetCurveColor(*first, GetSeriesColor(0));
    if (m_GraphFlags[FLAG_ISOTHERM_OVERLAYS] != 0) {
        for (std::uint16_t i = 1; i < list.GetCount(); ++i) {
            CReportGraphCurve* curve = AddIsothermCurves(*graph, i, list.GetAt(i).GetDataSetLabel());
            if (!curve) continue;
            SetCurveColor(*curve, GetSeriesColor(i));
            SetCurveMarker(*curve, GetMarkerIndex(i), 0);
        }
    }
    return graph;
}

CReportGraphCurve* CBETReportType::AddIsothermCurves(CReportGraphData& graph, std::size_t index,
                                                     const CStr& title) const {
    const CBETResults& r = GetResults(index);
    // A failed data set still gets its curves, but with no points, so the numbering of curves and
    // data sets stays in step.
    const std::uint32_t n = m_failures.IsFailed(index) ? 0 : r.x.GetCount();
    // The adsorption branch: up to the first turn of the pressure, below saturation.
    std::uint32_t branch = 0;
    double before = -std::numeric_limits<double>::infinity();
    for (; branch < n; ++branch) {
        const double x = r.x[branch];
        // Written as negations so that a NaN pressure also ends the branch. Equal pressures stay
        // in it: 0.1, 0.3, 0.3, 0.9, 0.7 gives branch = 4, as 0.7 falls below 0.9.
        if (!(x >= before) || !(x < 1.0)) break;
        before = x;
    }
    // Built once at their length and moved into the graph's columns; the model line shares
    // the markers' pressure column.
    const CDisplayConversion volume(DVolumeAds::Descriptor().format.units);
    std::vector<double> xs(r.x.begin(), r.x.begin() + branch);
    std::vector<double> ys(branch);
    std::vector<double> model(branch);
    for (std::uint32_t k = 0; k < branch; ++k) {
        ys[k] = volume(r.y[k]);
        // A model shorter than the data is filled up with 0.0, so the line has a value for each
        // shared pressure.
        model[k] = volume(k < r.model.GetCount() ? r.model[k] : 0.0);
    }
    CReportGraphCurve* curve = graph.AddCurveWithData(title, CDataSetColumn::Create(), 1, CDataSetColumn::Create(), 2, nullptr, 0, {});
    if (!curve) return nullptr;
    curve->SetPoints(std::move(xs), std::move(ys));
    SetCurveDrawMode(*curve, CURVE_MARKERS);
    SetCurvePenStyle(*curve, 0);
    ShowCurve(*curve);
    CReportGraphCurve* line = CreateLinkedCurve(*curve, CStr(res::IDS_BET_MODEL_TITLE));
    // Taken after the curve has its points. The line passes its own axis id and uses the markers'
    // pressures, so a change to that column affects both.
    SetCurveXData(*line, curve->GetXData(), line->GetSlot(CURVE_SLOT_X).axisId);
    line->GetYData()->SetValues(std::move(model));
    SetCurveDrawMode(*line, CURVE_LINE);
    SetCurveSplitSegments(*line, 1);
    // The markers get no colour here; AddIsothermPlot sets it from the same series colour this
    // shade is derived from.
    SetCurveColor(*line, DesaturateColor(GetSeriesColor(static_cast<std::uint16_t>(index)), kBETModelDesaturation));
    SetCurvePenStyle(*line, 0);
    ShowCurve(*line);
    return curve;
}
