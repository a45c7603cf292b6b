// The parts a Temkin report shows: the error part, the results and point tables, the ln plot
// with its line and the isotherm plot with the Temkin curve.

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
#include "reporttypebase/GAD.h"
#include "reporttypes/surface/temkin/CTemkinReportType.h"
#include "resources/ids/FreundlichReport.h"

#include <boost/format.hpp>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr float kTemkinModelDesaturation = 0.5f;

CStr TemkinFormat(unsigned formatId, const CStr& argument) {
    boost::wformat format = FormatFromResource(formatId);
    format.exceptions(boost::io::no_error_bits);
    format % argument;
    return CStr(format);
}

double TemkinDisplay(const TNumericDesc<double>& desc, double internal) { return desc.format.units.ToDisplay(internal); }

// Stored limits as an axis range; the x pair may run backwards (a reversed axis), y never.
void TemkinAxis(CReportGraphAxis& axis, bool automatic, double min, double max, bool mayReverse,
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
    SetAxisRange(axis, TemkinDisplay(desc, min), TemkinDisplay(desc, max));
}

} // namespace

CReportDataItemBase* CTemkinReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page,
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
    CReportGraphData* graph = MakeTemkinGraph(list.GetAt(0).GetDataSetLabel(), page, model, r, isotherm);
    if (OverlaysSamples()) {
        for (std::uint16_t i = 1; i < list.GetCount(); ++i) {
            const GAD& dataSet = list.GetAt(i);
            ComputeOrRecall(dataSet, i);
            CStr label = dataSet.GetDataSetLabel();
            if (m_failures.IsFailed(i)) label = CStr(res::IDS_FT_FAILED_PREFIX) + label;
            AddDataSetCurves(i, isotherm, label);
        }
    }
    return graph;
}

CReportDataItemBase* CTemkinReportType::MakeResultsTable(CReportPageData& page, CReportModel& model,
                                                         CReportDataItemBase* previous) {
    (void)model;
    CLabelValueTable table(&page, CTableCellText(CStr(res::IDS_TEMKIN_RESULTS), {}), 75, 775);
    const bool capacity = m_fUseMonolayerCapacity != 0;
    const bool heat = m_fUseHeatOfAdsorption != 0;
    const CStr kjPerMol(res::IDS_FT_KJ_PER_MOL);
    if (capacity) table.AddQuantityRowById(res::IDS_TEMKIN_ROW_VM, m_MonolayerCapacity, nullptr);
    if (heat) table.AddQuantityRowById(res::IDS_TEMKIN_ROW_Q, m_HeatOfAdsorption, kjPerMol.GetText());
    if (capacity && heat) {
        table.AddPlusMinusRowById(res::IDS_TEMKIN_ROW_RATIO, 4, m_HeatResult, m_HeatResultError, nullptr);
    } else if (capacity) {
        table.AddPlusMinusRowById(res::IDS_TEMKIN_ROW_HEAT, 4, m_HeatResult, m_HeatResultError, kjPerMol.GetText());
    } else if (heat) {
        const CStr unit = DInverseVolume::Descriptor().format.GetUnitLabel();
        table.AddPlusMinusRowById(res::IDS_TEMKIN_ROW_INVERSE_VM, 6, m_HeatResult, m_HeatResultError, unit.GetText());
    } else {
        const CStr unit =
            TemkinFormat(res::IDS_TEMKIN_UNIT_PER_QUANTITY, DVolumeAds::Descriptor().format.GetUnitLabel());
        table.AddPlusMinusRowById(res::IDS_TEMKIN_ROW_RT_B, 6, m_HeatResult, m_HeatResultError, unit.GetText());
    }
    const CStr pressureUnit = UT_GasPressure().GetLabel();
    table.AddPlusMinusRowById(res::IDS_TEMKIN_ROW_K, 4, m_TemkinConstant, m_TemkinConstantError, pressureUnit.GetText());
    table.AddNumericRowById(res::IDS_TEMKIN_ROW_R, 6, m_Fit.correlation, nullptr);
    CReportDataItemBase* results = table.GetItem(previous);

    CColumnTable columns(&page, CTableCellText(CStr(), {}), 3, 75, 775);
    columns.SetColumnTitle(0, TemkinFormat(res::IDS_TEMKIN_COL_PRESSURE, DPressureAbs::Descriptor().format.GetUnitLabel()));
    columns.SetColumnTitle(1, TemkinFormat(res::IDS_TEMKIN_COL_QUANTITY, DVolumeAds::Descriptor().format.GetUnitLabel()));
    columns.SetColumnTitle(2, TemkinFormat(res::IDS_TEMKIN_COL_LN_P, UT_GasPressureSym().GetLabel()));
    const std::int32_t widths[3] = {100, 80, 100};
    const TNumericDesc<double>* formats[3] = {&DPressureAbs::Descriptor(), &DVolumeAds::Descriptor(), &NF_LnPressure()};
    for (std::uint16_t c = 0; c < 3; ++c) {
        auto column = columns.GetColumn(c);
        column->alignment = 2;
        column->width = widths[c];
        column->numericFormat = formats[c]->format;
    }
    for (std::uint16_t k = 0; k < m_IsothermPoints.GetCount(); ++k) {
        const CVHPoint& point = m_IsothermPoints[k];
        columns.AddColumnValue(0, TemkinDisplay(*formats[0], point.X()));
        columns.AddColumnValue(1, TemkinDisplay(*formats[1], point.Y()));
        const double lnP = k < m_TransformedPoints.GetCount() ? m_TransformedPoints[k].X()
                                                              : std::numeric_limits<double>::quiet_NaN();
        columns.AddColumnValue(2, TemkinDisplay(*formats[2], lnP));
    }
    CReportTableData* item = columns.GetReportItem();
    if (item && results) item->PlaceBelow(results, 12);
    return item;
}

CReportGraphData* CTemkinReportType::MakeTemkinGraph(const CStr& label, CReportPageData& page, CReportModel& model,
                                                     CReportDataItemBase* previous, bool isothermPlot) {
    (void)model;
    CReportGraphData* graph = page.AddGraphItem(previous, 75, 775);
    m_CurrentGraph = graph;
    graph->SetTitleText(CTableCellText(CStr(isothermPlot ? res::IDS_TEMKIN_ISOTHERM_PLOT : res::IDS_TEMKIN_PLOT), {}));
    CReportGraphAxis* x = graph->AddAxis(0, 1, u"X-Axis");
    CReportGraphAxis* y = graph->AddAxis(2, 2, u"Y-Axis");
    if (isothermPlot)
        x->title = CTableCellText(TemkinFormat(res::IDS_FT_AXIS_ABSOLUTE, UT_GasPressure().GetLabel()), {});
    else
        x->title = CTableCellText(TemkinFormat(res::IDS_TEMKIN_AXIS_LN_P, UT_GasPressureSym().GetLabel()), {});
    y->title = CTableCellText(TemkinFormat(res::IDS_TEMKIN_AXIS_QUANTITY, DVolumeAds::Descriptor().format.GetUnitLabel()), {});
    const CPlotData& plot = isothermPlot ? m_IsothermPlotOptions : m_TemkinPlotOptions;
    TemkinAxis(*x, plot.Flag(ePlotAutoScaleX), plot.Minimum().X(), plot.Maximum().X(), true,
               isothermPlot ? DPressureAbs::Descriptor() : NF_LnPressure());
    TemkinAxis(*y, plot.Flag(ePlotAutoScaleY), plot.Minimum().Y(), plot.Maximum().Y(), false, DVolumeAds::Descriptor());
    graph->SetGraphMode(2);
    AddDataSetCurves(0, isothermPlot, label);
    return graph;
}

CReportGraphCurve* CTemkinReportType::AddDataSetCurves(std::uint16_t series, bool isothermPlot, const CStr& label) {
    if (!m_CurrentGraph) return nullptr;
    CReportGraphData& graph = *m_CurrentGraph;
    const TNumericDesc<double>& xDesc = isothermPlot ? DPressureAbs::Descriptor() : NF_LnPressure();
    const TNumericDesc<double>& yDesc = DVolumeAds::Descriptor();
    // Converted with the units read once into lists the kind keeps, and copied into columns
    // kept from the last report: a rebuilt report takes no fresh memory for its points.
    const CDisplayConversion xDisplay(xDesc.format.units);
    const CDisplayConversion yDisplay(yDesc.format.units);
    const GADPointTable& points = isothermPlot ? m_IsothermPoints : m_TransformedPoints;
    m_PlotX.clear();
    m_PlotY.clear();
    for (const CVHPoint& point : points) {
        m_PlotX.push_back(xDisplay(point.X()));
        m_PlotY.push_back(yDisplay(point.Y()));
    }
    CReportGraphCurve* curve =
        graph.AddCurveWithData(label, m_PlotColumns.Take(), 1, m_PlotColumns.Take(), 2, nullptr, 0, {});
    if (!curve) return nullptr;
    curve->SetPoints(m_PlotX.data(), m_PlotY.data(), m_PlotX.size());
    SetCurveDrawMode(*curve, CURVE_MARKERS);
    const COLORREF colour = CReportGraphData::GetCurveColor(series);
    SetCurveColor(*curve, colour);
    SetCurvePenStyle(*curve, 0);
    SetCurveMarker(*curve, GetMarkerIndex(series), 0);
    ShowCurve(*curve);
    const COLORREF lighter = DesaturateColor(colour, kTemkinModelDesaturation);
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
        CReportGraphCurve* model = CreateLinkedCurve(*curve, CStr(res::IDS_TEMKIN_MODEL));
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
    } else if (std::fabs(m_Fit.slope) != std::numeric_limits<double>::max() && m_TransformedPoints.GetCount() > 1) {
        const double c = NF_LnPressure().format.units.ToDisplay(0.0);
        SetCurveFitLine(*curve, TemkinDisplay(yDesc, m_Fit.slope), TemkinDisplay(yDesc, m_Fit.intercept - m_Fit.slope * c));
        curve->fitLine->SetColor(lighter);
        curve->fitLine->SetPenStyle(0);
    }
    return curve;
}
