// The parts a Freundlich report shows: the error part, the results and point tables, the
// log-log plot with its line and the isotherm plot with the Freundlich curve.

#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CColumnTable.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/IGADSample.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/surface/freundlich/CFreundlichReportType.h"
#include "resources/ids/FreundlichReport.h"

#include <boost/format.hpp>

#include <cmath>
#include <limits>

// Turns the figures that ComputeForDataSet leaves in the members into tables and plots. The table
// and curve methods read those members without checking which data set they hold, so
// ComputeOrRecall has to bring in the right one first. For a plot, MakeFreundlichGraph keeps the
// new graph in m_CurrentGraph and draws data set 0; with overlays on, MakeReportPart then recalls
// each further data set and AddDataSetCurves adds it to that same graph. AddSummaryRows does its
// own recall of data set 0.
CReportDataItemBase* CFreundlichReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page,
                                                           GADList& list, CReportDataItemBase* previous) {
    CReportDataItemBase* r = AppendExtraItem(list, page, previous);
    const int kind = GetPartKind(part);
    // Returns before any recall, since ComputeOrRecall can itself add an error text and the error
    // part needs no figures.
    if (kind <= PART_ERRORS) return AddReportErrorTable(page, previous);
    if (list.GetCount() == 0) {
        AddNoSampleDataError();
        return previous;
    }
    // Needed for each part: an overlay plot made earlier leaves its last data set in the members,
    // so with three data sets a table made next would otherwise show the third.
    ComputeOrRecall(list.GetAt(0), 0);
    if (kind == PART_TABLE) return MakeResultsTable(page, model, r);
    const bool isotherm = kind == PART_ISOTHERM_PLOT;
    CReportGraphData* graph = MakeFreundlichGraph(list.GetAt(0).GetDataSetLabel(), page, model, r, isotherm);
    if (OverlaysSamples()) {
        // Starts at 1 because MakeFreundlichGraph has drawn data set 0 already.
        for (std::uint16_t i = 1; i < list.GetCount(); ++i) {
            const GAD& dataSet = list.GetAt(i);
            CStr name = dataSet.GetSampleFile().GetName();
            // A failed data set is not left out of the overlay; the prefix on its name marks it.
            // The index is the data set's place in the list, the same one the records use.
            if (m_failures.IsFailed(i)) name = CStr(res::IDS_FT_FAILED_PREFIX) + name;
            // Has to precede AddDataSetCurves, which would otherwise draw the previous data set's
            // points under this name.
            ComputeOrRecall(dataSet, i);
            CReportGraphCurve* curve = AddDataSetCurves(model, i, isotherm);
            if (!curve) continue;
            boost::wformat title = FormatFromResource(res::IDS_FT_CURVE_NAME);
            // The pattern is a resource text, and boost::format throws by default when the number
            // of arguments does not match its placeholders. With the error bits off, a text with
            // fewer placeholders still gives a title.
            title.exceptions(boost::io::no_error_bits);
            title % name % (dataSet.GetSample() ? dataSet.GetSample()->GetSampleComment() : CStr());
            curve->SetTitle(CTableCellText(CStr(title), {}));
        }
    }
    return graph;
}

CReportDataItemBase* CFreundlichReportType::MakeResultsTable(CReportPageData& page, CReportModel& model,
                                                             CReportDataItemBase* previous) {
    (void)model;
    using freundlich_temkin::FormatText;
    CLabelValueTable table(&page, CTableCellText(CStr(res::IDS_FREUNDLICH_RESULTS), {}), 75, 775);
    // Shown only when the capacity takes part in the result, that is when K has been divided by
    // it.
    if (m_fUseMonolayerCapacity != 0) table.AddQuantityRowById(res::IDS_FREUNDLICH_ROW_VM, m_MonolayerCapacity, nullptr);
    AddConstantRow(table);
    // n is 1/slope and its error is slopeError/slope²: a slope of 0.25 with an error of 0.01 shows
    // as 4 with an error of 0.16.
    table.AddPlusMinusRowById(res::IDS_FREUNDLICH_ROW_N, 4, m_ExponentN, m_ExponentNError, nullptr);
    table.AddNumericRowById(res::IDS_FREUNDLICH_ROW_R, 6, m_Fit.correlation, nullptr);
    CReportDataItemBase* results = table.GetItem(previous);

    CColumnTable columns(&page, CTableCellText(CStr(), {}), 4, 75, 775);
    const std::int32_t widths[4] = {100, 80, 100, 80};
    const TNumericDesc<double>* formats[4] = {&DPressureAbs::Descriptor(), &DVolumeAds::Descriptor(), &NF_LogPressure(),
                                              &DLogVolumeAds::Descriptor()};
    columns.SetColumnTitle(0, ColumnHeadingOnce(res::IDS_FREUNDLICH_COL_PRESSURE, formats[0]->format));
    columns.SetColumnTitle(1, ColumnHeadingOnce(res::IDS_FREUNDLICH_COL_QUANTITY, formats[1]->format));
    columns.SetColumnTitle(2, FormatText(res::IDS_FREUNDLICH_COL_LOG_P, UT_GasPressureSym().GetLabel()));
    columns.SetColumnTitle(3, CStr(res::IDS_FREUNDLICH_COL_LOG_V));
    freundlich_temkin::SetColumnFormats(columns, widths, formats);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The cells keep internal values (logarithms of internal values): each column's format
    // converts them when shown.
    for (const CVHPoint& point : m_IsothermPoints) {
        // Each row shows its own logarithms, blank where the point took no part in the fit.
        const bool positive = point.X() > 0.0 && point.Y() > 0.0;
        columns.AddColumnValue(0, point.X());
        columns.AddColumnValue(1, point.Y());
        // The same test as in FitFreundlich picks the points with logarithms. The others get NaN
        // instead of no value, so that the row still has four cells.
        columns.AddColumnValue(2, positive ? std::log10(point.X()) : nan);
        columns.AddColumnValue(3, positive ? std::log10(point.Y()) : nan);
    }
    CReportTableData* item = columns.GetReportItem();
    if (item && results) item->PlaceBelow(results, 12);
    // The lower of the two tables is returned, so that the next item follows both.
    return item;
}

// Writes K from the members, so the data set wanted must be in them. Divided by the capacity, K is
// a ratio of two displayed quantities and takes no unit: 50 over a capacity of 25 shows as 2.
// Otherwise the row carries the unit label of the adsorbed quantity.
void CFreundlichReportType::AddConstantRow(CLabelValueTable& table) const {
    // K is computed for the displayed units already: shown as it stands, never converted again.
    if (m_fUseMonolayerCapacity != 0) {
        table.AddPlusMinusRowById(res::IDS_FREUNDLICH_ROW_K_PER_VM, 4, m_FreundlichConstant, m_FreundlichConstantError,
                                  nullptr);
        return;
    }
    const CStr unit = DVolumeAds::Descriptor().format.GetUnitLabel();
    table.AddPlusMinusRowById(res::IDS_FREUNDLICH_ROW_K, 4, m_FreundlichConstant, m_FreundlichConstantError,
                              unit.GetText());
}

void CFreundlichReportType::AddSummaryRows(CLabelValueTable& table, GADList& list) {
    // With an empty list nothing is recalled and the rows show the members as they stand.
    if (list.GetCount() > 0) ComputeOrRecall(list.GetAt(0), 0);
    AddConstantRow(table);
    table.AddBlankRow();
    table.AddPlusMinusRowById(res::IDS_FREUNDLICH_ROW_N, 4, m_ExponentN, m_ExponentNError, nullptr);
    table.AddBlankRow();
}

// Expects data set 0 in the members, and gives its curve the label as title. Setting
// m_CurrentGraph here is what directs later AddDataSetCurves calls to this graph.
CReportGraphData* CFreundlichReportType::MakeFreundlichGraph(const CStr& label, CReportPageData& page,
                                                             CReportModel& model, CReportDataItemBase* previous,
                                                             bool isothermPlot) {
    using freundlich_temkin::FormatText;
    using freundlich_temkin::SAxis;
    const CStr quantityUnit = DVolumeAds::Descriptor().format.GetUnitLabel();
    const SAxis x = isothermPlot ? freundlich_temkin::PressureAxis()
                                 : SAxis{FormatText(res::IDS_FREUNDLICH_AXIS_LOG_P, UT_GasPressureSym().GetLabel()),
                                         NF_LogPressure()};
    // The quantity descriptors must stay the ones AddDataSetCurves picks for the same
    // isothermPlot, so that axis and points use the same units.
    const SAxis y = isothermPlot
                        ? SAxis{FormatText(res::IDS_FREUNDLICH_COL_QUANTITY, quantityUnit), DVolumeAds::Descriptor()}
                        : SAxis{FormatText(res::IDS_FREUNDLICH_AXIS_LOG_V, quantityUnit), DLogVolumeAds::Descriptor()};
    const CStr title(isothermPlot ? res::IDS_FREUNDLICH_ISOTHERM_PLOT : res::IDS_FREUNDLICH_PLOT);
    const CPlotData& plot = isothermPlot ? m_IsothermPlotOptions : m_FreundlichPlotOptions;
    m_CurrentGraph = freundlich_temkin::AddPlotGraph(page, previous, title, plot, x, y);
    if (CReportGraphCurve* curve = AddDataSetCurves(model, 0, isothermPlot)) curve->SetTitle(CTableCellText(label, {}));
    return m_CurrentGraph;
}

// Draws the data set now in the members; series only numbers the curve and selects no data. The
// points' curve is returned so that the caller can title it, or null when there is no graph or no
// curve was made.
CReportGraphCurve* CFreundlichReportType::AddDataSetCurves(CReportModel& model, std::uint16_t series, bool isothermPlot) {
    (void)model;
    if (!m_CurrentGraph) return nullptr;
    const GADPointTable& points = isothermPlot ? m_IsothermPoints : m_LogPoints;
    const TNumericDesc<double>& xDesc = isothermPlot ? DPressureAbs::Descriptor() : NF_LogPressure();
    const TNumericDesc<double>& yDesc = isothermPlot ? DVolumeAds::Descriptor() : DLogVolumeAds::Descriptor();
    boost::wformat name(L"%s %d");
    name % CStr(isothermPlot ? res::IDS_FREUNDLICH_ISOTHERM_PLOT : res::IDS_FREUNDLICH_PLOT) % series;
    CReportGraphCurve* curve =
        freundlich_temkin::AddPointsCurve(*m_CurrentGraph, m_Plot, CStr(name), points, xDesc, yDesc, series);
    if (!curve) return nullptr;
    if (isothermPlot) {
        // After a successful fit m_FittedCurve has one point for each isotherm point, including
        // those the fit left out; after a refused one it is empty.
        freundlich_temkin::AddModelCurve(*m_CurrentGraph, m_Plot, *curve, points.GetCount(),
                                         CStr(res::IDS_FREUNDLICH_MODEL), m_FittedCurve, xDesc, yDesc, series);
    } else if (std::fabs(m_Fit.slope) != std::numeric_limits<double>::max() && m_LogPoints.GetCount() > 1) {
        // Changing units shifts a logarithm by a constant, so the slope stays as fitted and only
        // the intercept moves. c is the shift for log pressure.
        const double c = NF_LogPressure().format.units.ToDisplay(0.0);
        // With slope 0.5, intercept 1, c = 2 and a quantity shift of 1, the intercept becomes 1 -
        // 0.5 * 2 = 0 and is displayed as 1. FitFreundlich raises 10 to this same sum, giving K =
        // 10 before any division by the capacity, so the two formulas must change together.
        freundlich_temkin::SetFitLine(*curve, m_Fit.slope,
                                      freundlich_temkin::ToDisplay(yDesc, m_Fit.intercept - m_Fit.slope * c), series);
    }
    return curve;
}
