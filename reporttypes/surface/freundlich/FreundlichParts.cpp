// The parts a Freundlich report shows: the error part, the results and point tables, the
// log-log plot with its line and the isotherm plot with the Freundlich curve.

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
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportColor.h"
#include "report/model/ReportTypeText.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/IGADSample.h"
#include "reporttypes/surface/freundlich/CFreundlichReportType.h"
#include "resources/ids/FreundlichReport.h"

#include <boost/format.hpp>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr float kFreundlichModelDesaturation = 0.5f;

CStr FreundlichFormat(unsigned formatId, const CStr& argument) {
    boost::wformat format = FormatFromResource(formatId);
    format.exceptions(boost::io::no_error_bits);
    format % argument;
    return CStr(format);
}

double FreundlichToDisplay(const TNumericDesc<double>& desc, double internal) {
    return desc.format.units.ToDisplay(internal);
}

// Stored limits as an axis range; the x pair may run backwards (a reversed axis), y never.
void FreundlichAxis(CReportGraphAxis& axis, bool automatic, double min, double max, bool mayReverse,
                    const TNumericDesc<double>& desc) {
    axis.reversed = 0;
    if (automatic) {
        SetAxisScaleFlags(axis, true, true);
        return;
    }
    SetAxisScaleFlags(axis, false, false);
    if (mayReverse && min > max) {
        std::swap(min, max);
        axis.reversed = 1;
    }
    SetAxisRange(axis, FreundlichToDisplay(desc, min), FreundlichToDisplay(desc, max));
}

} // namespace

CReportDataItemBase* CFreundlichReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page,
                                                           GADList& list, CReportDataItemBase* previous) {
    CReportDataItemBase* r = AppendExtraItem(list, page, previous);
    const int kind = GetPartKind(part);
    if (kind <= PART_ERRORS) return AddReportErrorTable(page, previous);
    if (list.GetCount() == 0) {
        AddNoSampleDataError();
        return previous;
    }
    ComputeOrRecall(list.GetAt(0), 0);
    if (kind == PART_TABLE) return MakeResultsTable(page, model, r);
    const bool isotherm = kind == PART_ISOTHERM_PLOT;
    CReportGraphData* graph = MakeFreundlichGraph(list.GetAt(0).GetDataSetLabel(), page, model, r, isotherm);
    if (OverlaysSamples()) {
        for (std::uint16_t i = 1; i < list.GetCount(); ++i) {
            const GAD& dataSet = list.GetAt(i);
            CStr name = dataSet.GetSampleFile().GetName();
            if (m_failures.IsFailed(i)) name = CStr(res::IDS_FT_FAILED_PREFIX) + name;
            ComputeOrRecall(dataSet, i);
            CReportGraphCurve* curve = AddDataSetCurves(model, i, isotherm);
            if (!curve) continue;
            boost::wformat title = FormatFromResource(res::IDS_FT_CURVE_NAME);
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
    CLabelValueTable table(&page, CTableCellText(CStr(res::IDS_FREUNDLICH_RESULTS), {}), 75, 775);
    if (m_fUseMonolayerCapacity != 0) {
        table.AddQuantityRowById(res::IDS_FREUNDLICH_ROW_VM, m_MonolayerCapacity, nullptr);
        table.AddPlusMinusRowById(res::IDS_FREUNDLICH_ROW_K_PER_VM, 4, m_FreundlichConstant, m_FreundlichConstantError,
                                  nullptr);
    } else {
        const CStr unit = DVolumeAds::Descriptor().format.GetUnitLabel();
        table.AddPlusMinusRowById(res::IDS_FREUNDLICH_ROW_K, 4, m_FreundlichConstant, m_FreundlichConstantError,
                                  unit.GetText());
    }
    table.AddPlusMinusRowById(res::IDS_FREUNDLICH_ROW_N, 4, m_ExponentN, m_ExponentNError, nullptr);
    table.AddNumericRowById(res::IDS_FREUNDLICH_ROW_R, 6, m_Fit.correlation, nullptr);
    CReportDataItemBase* results = table.GetItem(previous);

    CColumnTable columns(&page, CTableCellText(CStr(), {}), 4, 75, 775);
    columns.SetColumnTitle(0, FreundlichFormat(res::IDS_FREUNDLICH_COL_PRESSURE, DPressureAbs::Descriptor().format.GetUnitLabel()));
    columns.SetColumnTitle(1, FreundlichFormat(res::IDS_FREUNDLICH_COL_QUANTITY, DVolumeAds::Descriptor().format.GetUnitLabel()));
    columns.SetColumnTitle(2, FreundlichFormat(res::IDS_FREUNDLICH_COL_LOG_P, UT_GasPressureSym().GetLabel()));
    columns.SetColumnTitle(3, CStr(res::IDS_FREUNDLICH_COL_LOG_V));
    const std::int32_t widths[4] = {100, 80, 100, 80};
    const TNumericDesc<double>* formats[4] = {&DPressureAbs::Descriptor(), &DVolumeAds::Descriptor(), &NF_LogPressure(),
                                              &DLogVolumeAds::Descriptor()};
    for (std::uint16_t c = 0; c < 4; ++c) {
        auto column = columns.GetColumn(c);
        column->alignment = 2;
        column->width = widths[c];
        column->numericFormat = formats[c]->format;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const CVHPoint& point : m_IsothermPoints) {
        // Each row shows its own logarithms, blank where the point took no part in the fit.
        const bool positive = point.X() > 0.0 && point.Y() > 0.0;
        columns.AddColumnValue(0, FreundlichToDisplay(*formats[0], point.X()));
        columns.AddColumnValue(1, FreundlichToDisplay(*formats[1], point.Y()));
        columns.AddColumnValue(2, positive ? FreundlichToDisplay(*formats[2], std::log10(point.X())) : nan);
        columns.AddColumnValue(3, positive ? FreundlichToDisplay(*formats[3], std::log10(point.Y())) : nan);
    }
    CReportTableData* item = columns.GetReportItem();
    if (item && results) item->PlaceBelow(results, 12);
    return item;
}

CReportGraphData* CFreundlichReportType::MakeFreundlichGraph(const CStr& label, CReportPageData& page,
                                                             CReportModel& model, CReportDataItemBase* previous,
                                                             bool isothermPlot) {
    CReportGraphData* graph = page.AddGraphItem(previous, 75, 775);
    m_CurrentGraph = graph;
    graph->SetTitleText(
        CTableCellText(CStr(isothermPlot ? res::IDS_FREUNDLICH_ISOTHERM_PLOT : res::IDS_FREUNDLICH_PLOT), {}));
    CReportGraphAxis* x = graph->AddAxis(0, 1, u"X-Axis");
    CReportGraphAxis* y = graph->AddAxis(2, 2, u"Y-Axis");
    const CStr quantityUnit = DVolumeAds::Descriptor().format.GetUnitLabel();
    if (isothermPlot) {
        x->title = CTableCellText(FreundlichFormat(res::IDS_FT_AXIS_ABSOLUTE, UT_GasPressure().GetLabel()), {});
        y->title = CTableCellText(FreundlichFormat(res::IDS_FREUNDLICH_COL_QUANTITY, quantityUnit), {});
    } else {
        x->title = CTableCellText(FreundlichFormat(res::IDS_FREUNDLICH_AXIS_LOG_P, UT_GasPressureSym().GetLabel()), {});
        y->title = CTableCellText(FreundlichFormat(res::IDS_FREUNDLICH_AXIS_LOG_V, quantityUnit), {});
    }
    const CPlotData& plot = isothermPlot ? m_IsothermPlotOptions : m_FreundlichPlotOptions;
    FreundlichAxis(*x, plot.Flag(ePlotAutoScaleX), plot.Minimum().X(), plot.Maximum().X(), true,
                   isothermPlot ? DPressureAbs::Descriptor() : NF_LogPressure());
    FreundlichAxis(*y, plot.Flag(ePlotAutoScaleY), plot.Minimum().Y(), plot.Maximum().Y(), false,
                   isothermPlot ? DVolumeAds::Descriptor() : DLogVolumeAds::Descriptor());
    graph->SetGraphMode(2);
    if (CReportGraphCurve* curve = AddDataSetCurves(model, 0, isothermPlot)) curve->SetTitle(CTableCellText(label, {}));
    return graph;
}

CReportGraphCurve* CFreundlichReportType::AddDataSetCurves(CReportModel& model, std::uint16_t series, bool isothermPlot) {
    (void)model;
    if (!m_CurrentGraph) return nullptr;
    CReportGraphData& graph = *m_CurrentGraph;
    const GADPointTable& points = isothermPlot ? m_IsothermPoints : m_LogPoints;
    const TNumericDesc<double>& xDesc = isothermPlot ? DPressureAbs::Descriptor() : NF_LogPressure();
    const TNumericDesc<double>& yDesc = isothermPlot ? DVolumeAds::Descriptor() : DLogVolumeAds::Descriptor();
    // Converted with the units read once into lists the kind keeps, and copied into columns
    // kept from the last report: a rebuilt report takes no fresh memory for its points.
    const CDisplayConversion xDisplay(xDesc.format.units);
    const CDisplayConversion yDisplay(yDesc.format.units);
    m_PlotX.clear();
    m_PlotY.clear();
    for (const CVHPoint& point : points) {
        m_PlotX.push_back(xDisplay(point.X()));
        m_PlotY.push_back(yDisplay(point.Y()));
    }
    boost::wformat name(L"%s %d");
    name % CStr(isothermPlot ? res::IDS_FREUNDLICH_ISOTHERM_PLOT : res::IDS_FREUNDLICH_PLOT) % series;
    CReportGraphCurve* curve =
        graph.AddCurveWithData(CStr(name), m_PlotColumns.Take(), 1, m_PlotColumns.Take(), 2, nullptr, 0, {});
    if (!curve) return nullptr;
    curve->SetPoints(m_PlotX.data(), m_PlotY.data(), m_PlotX.size());
    SetCurveDrawMode(*curve, CURVE_MARKERS);
    const COLORREF colour = CReportGraphData::GetCurveColor(series);
    SetCurveColor(*curve, colour);
    SetCurvePenStyle(*curve, 0);
    SetCurveMarker(*curve, GetMarkerIndex(series), 0);
    ShowCurve(*curve);
    const COLORREF lighter = DesaturateColor(colour, kFreundlichModelDesaturation);
    if (isothermPlot) {
        // The model is drawn at the measured pressures: it shares the markers' pressure column.
        const bool samePressures = m_FittedCurve.GetCount() == points.GetCount();
        m_PlotX.clear();
        m_PlotY.clear();
        for (const CVHPoint& point : m_FittedCurve) {
            if (!samePressures) m_PlotX.push_back(xDisplay(point.X()));
            m_PlotY.push_back(yDisplay(point.Y()));
        }
        graph.SetGraphMode(2);
        CReportGraphCurve* model = CreateLinkedCurve(*curve, CStr(res::IDS_FREUNDLICH_MODEL));
        if (samePressures) {
            SetCurveXData(*model, curve->GetXData(), model->GetSlot(CURVE_SLOT_X).axisId);
        } else {
            SetCurveXData(*model, m_PlotColumns.Take(), model->GetSlot(CURVE_SLOT_X).axisId);
            model->GetXData()->SetValues(m_PlotX.data(), m_PlotX.size());
        }
        SetCurveYData(*model, m_PlotColumns.Take(), model->GetSlot(CURVE_SLOT_Y).axisId);
        model->GetYData()->SetValues(m_PlotY.data(), m_PlotY.size());
        SetCurveDrawMode(*model, CURVE_LINE);
        SetCurveSplitSegments(*model, 1);
        SetCurveColor(*model, lighter);
        SetCurvePenStyle(*model, 0);
        ShowCurve(*model);
    } else if (std::fabs(m_Fit.slope) != std::numeric_limits<double>::max() && m_LogPoints.GetCount() > 1) {
        const double c = NF_LogPressure().format.units.ToDisplay(0.0);
        SetCurveFitLine(*curve, m_Fit.slope, FreundlichToDisplay(yDesc, m_Fit.intercept - m_Fit.slope * c));
        curve->fitLine->SetColor(lighter);
        curve->fitLine->SetPenStyle(0);
    }
    return curve;
}
