// The parts a Temkin report shows: the error part, the results and point tables, the ln plot
// with its line and the isotherm plot with the Temkin curve.

#include "foundation/UnitCatalogue.h"
#include "report/model/CColumnTable.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/surface/temkin/CTemkinReportType.h"
#include "resources/ids/FreundlichReport.h"

#include <cmath>
#include <limits>

// Builds one part of the report from the results held in the object's members, which describe one
// data set at a time. The part index is turned into a kind, data set 0 is computed or recalled,
// and then either the two tables or a graph is made from the members. For overlays each further
// data set is loaded into the same members and drawn at once on m_CurrentGraph, so the order is
// load, then draw. The summary rows use the same heat and constant rows as the results table.
CReportDataItemBase* CTemkinReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page,
                                                       GADList& list, CReportDataItemBase* previous) {
    CReportDataItemBase* r = AppendExtraItem(list, page, previous);
    const int kind = GetPartKind(part);
    // Tested before the empty-list check, so the error part can be shown even when there is no
    // data set at all.
    if (kind <= PART_ERRORS) return AddReportErrorTable(page, previous);
    // Data set 0 is needed by every remaining kind. Without one an error is noted and the caller
    // gets its own previous item back, so its layout position does not move.
    if (list.GetCount() == 0) {
        AddNoSampleDataError();
        return previous;
    }
    // Fills the fit, the point tables and the heat and K results that both the tables and the
    // graph read below.
    ComputeOrRecall(list.GetAt(0), 0);
    if (kind == PART_TABLE) return MakeResultsTable(page, model, r);
    // Whatever is neither the error part, the table nor the isotherm plot becomes the ln plot.
    const bool isotherm = kind == PART_ISOTHERM_PLOT;
    CReportGraphData* graph = MakeTemkinGraph(list.GetAt(0).GetDataSetLabel(), page, model, r, isotherm);
    if (OverlaysSamples()) {
        // Starts at 1 because MakeTemkinGraph has already drawn data set 0.
        for (std::uint16_t i = 1; i < list.GetCount(); ++i) {
            const GAD& dataSet = list.GetAt(i);
            // Must come before AddDataSetCurves, which reads the members and would otherwise draw
            // the previous data set again under this label.
            ComputeOrRecall(dataSet, i);
            CStr label = dataSet.GetDataSetLabel();
            // A failed overlay is still passed on for drawing; only its label gets the prefix.
            if (m_failures.IsFailed(i)) label = CStr(res::IDS_FT_FAILED_PREFIX) + label;
            AddDataSetCurves(i, isotherm, label);
        }
    }
    return graph;
}

// Makes two tables, the results and below them the isotherm points, and returns the lower one. It
// takes no data set: the caller must have loaded the wanted one into the members.
CReportDataItemBase* CTemkinReportType::MakeResultsTable(CReportPageData& page, CReportModel& model,
                                                         CReportDataItemBase* previous) {
    (void)model;
    using freundlich_temkin::FormatText;
    CLabelValueTable table(&page, CTableCellText(CStr(res::IDS_TEMKIN_RESULTS), {}), 75, 775);
    const CStr kjPerMol(res::IDS_FT_KJ_PER_MOL);
    // The two given values are listed only when their flags are set. The same flags decide in
    // AddHeatRow what the computed result is called.
    if (m_fUseMonolayerCapacity != 0) table.AddQuantityRowById(res::IDS_TEMKIN_ROW_VM, m_MonolayerCapacity, nullptr);
    if (m_fUseHeatOfAdsorption != 0) table.AddQuantityRowById(res::IDS_TEMKIN_ROW_Q, m_HeatOfAdsorption, kjPerMol.GetText());
    AddHeatRow(table);
    AddConstantRow(table);
    table.AddNumericRowById(res::IDS_TEMKIN_ROW_R, 6, m_Fit.correlation, nullptr);
    CReportDataItemBase* results = table.GetItem(previous);

    CColumnTable columns(&page, CTableCellText(CStr(), {}), 3, 75, 775);
    const std::int32_t widths[3] = {100, 80, 100};
    // Widths, formats, titles and the AddColumnValue indexes all follow one column order:
    // pressure, quantity, ln p. A change of order has to be made in all of them.
    const TNumericDesc<double>* formats[3] = {&DPressureAbs::Descriptor(), &DVolumeAds::Descriptor(), &NF_LnPressure()};
    columns.SetColumnTitle(0, ColumnHeadingOnce(res::IDS_TEMKIN_COL_PRESSURE, formats[0]->format));
    columns.SetColumnTitle(1, ColumnHeadingOnce(res::IDS_TEMKIN_COL_QUANTITY, formats[1]->format));
    columns.SetColumnTitle(2, FormatText(res::IDS_TEMKIN_COL_LN_P, UT_GasPressureSym().GetLabel()));
    freundlich_temkin::SetColumnFormats(columns, widths, formats);
    // The cells keep internal values (ln of the internal pressure): each column's format converts
    // them when shown.
    for (std::uint16_t k = 0; k < m_IsothermPoints.GetCount(); ++k) {
        const CVHPoint& point = m_IsothermPoints[k];
        columns.AddColumnValue(0, point.X());
        columns.AddColumnValue(1, point.Y());
        // Rows are matched by index, so transformed point k has to belong to isotherm point k.
        // With 5 isotherm points and 4 transformed ones, row 4 gets NaN, which keeps the three
        // columns equally long.
        const double lnP = k < m_TransformedPoints.GetCount() ? m_TransformedPoints[k].X()
                                                              : std::numeric_limits<double>::quiet_NaN();
        columns.AddColumnValue(2, lnP);
    }
    CReportTableData* item = columns.GetReportItem();
    if (item && results) item->PlaceBelow(results, 12);
    return item;
}

// m_HeatResult holds a different quantity for each combination of the two flags, so label and unit
// are chosen here to match. The flags must still be those the result was computed with.
void CTemkinReportType::AddHeatRow(CLabelValueTable& table) const {
    // The heat and K are computed for the displayed units already: shown as they stand.
    const bool capacity = m_fUseMonolayerCapacity != 0;
    const bool heat = m_fUseHeatOfAdsorption != 0;
    // With both values given the result is a plain ratio and has no unit.
    if (capacity && heat) {
        table.AddPlusMinusRowById(res::IDS_TEMKIN_ROW_RATIO, 4, m_HeatResult, m_HeatResultError, nullptr);
    } else if (capacity) {
        const CStr kjPerMol(res::IDS_FT_KJ_PER_MOL);
        table.AddPlusMinusRowById(res::IDS_TEMKIN_ROW_HEAT, 4, m_HeatResult, m_HeatResultError, kjPerMol.GetText());
    } else if (heat) {
        const CStr unit = DInverseVolume::Descriptor().format.GetUnitLabel();
        table.AddPlusMinusRowById(res::IDS_TEMKIN_ROW_INVERSE_VM, 6, m_HeatResult, m_HeatResultError, unit.GetText());
    } else {
        // With neither value given the unit is "per quantity", built around the label of the
        // displayed quantity unit.
        const CStr unit = freundlich_temkin::FormatText(res::IDS_TEMKIN_UNIT_PER_QUANTITY,
                                                        DVolumeAds::Descriptor().format.GetUnitLabel());
        table.AddPlusMinusRowById(res::IDS_TEMKIN_ROW_RT_B, 6, m_HeatResult, m_HeatResultError, unit.GetText());
    }
}

void CTemkinReportType::AddConstantRow(CLabelValueTable& table) const {
    const CStr pressureUnit = UT_GasPressure().GetLabel();
    table.AddPlusMinusRowById(res::IDS_TEMKIN_ROW_K, 4, m_TemkinConstant, m_TemkinConstantError, pressureUnit.GetText());
}

// Loads data set 0 first, as the two rows read only the members. An empty list skips that step and
// the rows show what the members hold.
void CTemkinReportType::AddSummaryRows(CLabelValueTable& table, GADList& list) {
    if (list.GetCount() > 0) ComputeOrRecall(list.GetAt(0), 0);
    AddHeatRow(table);
    table.AddBlankRow();
    AddConstantRow(table);
    table.AddBlankRow();
}

// Makes either plot: the x axis, title and options differ, while the quantity axis is the same for
// both. The graph is kept in m_CurrentGraph so that later AddDataSetCurves calls add the overlays
// to it.
CReportGraphData* CTemkinReportType::MakeTemkinGraph(const CStr& label, CReportPageData& page, CReportModel& model,
                                                     CReportDataItemBase* previous, bool isothermPlot) {
    (void)model;
    using freundlich_temkin::FormatText;
    using freundlich_temkin::SAxis;
    const SAxis x = isothermPlot ? freundlich_temkin::PressureAxis()
                                 : SAxis{FormatText(res::IDS_TEMKIN_AXIS_LN_P, UT_GasPressureSym().GetLabel()),
                                         NF_LnPressure()};
    const SAxis y{FormatText(res::IDS_TEMKIN_AXIS_QUANTITY, DVolumeAds::Descriptor().format.GetUnitLabel()),
                  DVolumeAds::Descriptor()};
    const CStr title(isothermPlot ? res::IDS_TEMKIN_ISOTHERM_PLOT : res::IDS_TEMKIN_PLOT);
    const CPlotData& plot = isothermPlot ? m_IsothermPlotOptions : m_TemkinPlotOptions;
    m_CurrentGraph = freundlich_temkin::AddPlotGraph(page, previous, title, plot, x, y);
    AddDataSetCurves(0, isothermPlot, label);
    return m_CurrentGraph;
}

// Draws the data set now in the members; series numbers the curve but does not select the data.
// Gives null when there is no graph or no points curve was made.
CReportGraphCurve* CTemkinReportType::AddDataSetCurves(std::uint16_t series, bool isothermPlot, const CStr& label) {
    if (!m_CurrentGraph) return nullptr;
    const GADPointTable& points = isothermPlot ? m_IsothermPoints : m_TransformedPoints;
    const TNumericDesc<double>& xDesc = isothermPlot ? DPressureAbs::Descriptor() : NF_LnPressure();
    const TNumericDesc<double>& yDesc = DVolumeAds::Descriptor();
    CReportGraphCurve* curve =
        freundlich_temkin::AddPointsCurve(*m_CurrentGraph, m_Plot, label, points, xDesc, yDesc, series);
    if (!curve) return nullptr;
    if (isothermPlot) {
        freundlich_temkin::AddModelCurve(*m_CurrentGraph, m_Plot, *curve, points.GetCount(),
                                         CStr(res::IDS_TEMKIN_MODEL), m_FittedCurve, xDesc, yDesc, series);
    } else if (std::fabs(m_Fit.slope) != std::numeric_limits<double>::max() && m_TransformedPoints.GetCount() > 1) {
        // The fit was made on ln of the internal pressure, and the displayed ln is shifted by c,
        // so the intercept becomes intercept - slope * c. With slope 2, intercept 10 and c 3 it is
        // 4: internal ln 1 is shown as 4, and both 2 * 1 + 10 and 2 * 4 + 4 give 12. A slope of
        // the largest double, or fewer than two points, gets no line.
        const double c = NF_LnPressure().format.units.ToDisplay(0.0);
        freundlich_temkin::SetFitLine(*curve, freundlich_temkin::ToDisplay(yDesc, m_Fit.slope),
                                      freundlich_temkin::ToDisplay(yDesc, m_Fit.intercept - m_Fit.slope * c), series);
    }
    return curve;
}
