// The parts an f-plot report shows: the error part, the table of the comparison and the graph of
// f against relative pressure with the overlays.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CColumnTable.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportColor.h"
#include "reporttypebase/GAD.h"
#include "reporttypes/surface/fplot/CFPlotReportType.h"
#include "resources/ids/AlphaSFPlotReport.h"

#include <boost/format.hpp>

#include <limits>
#include <utility>
#include <vector>

namespace {

// Table cells, curve points and fixed axis limits all pass through this conversion; one that
// skipped it would be off as soon as the display unit differs from the stored one.
double FPlotPressureToDisplay(double v) { return DPressureRel::Descriptor().format.units.ToDisplay(v); }
double FPlotQuantityToDisplay(double v) { return DVolumeAds::Descriptor().format.units.ToDisplay(v); }

// With the error bits cleared, boost does not throw when a resource text lacks the placeholder or
// has one too many, so a translated text cannot stop the report.
CStr FPlotFormat(unsigned formatId, const CStr& argument) {
    boost::wformat format = FormatFromResource(formatId);
    format.exceptions(boost::io::no_error_bits);
    format % argument;
    return CStr(format);
}

// "label : Reference  = file.ext", a plain title.
CStr FPlotCurveTitle(const CStr& label, const CFileSpec& reference) {
    // The label and file name are fed as arguments and not parsed as format text, so a percent
    // sign in them stays as it is.
    boost::wformat format(L"%s : %s  = %s");
    format.exceptions(boost::io::no_error_bits);
    format % label % CStr(res::IDS_FPLOT_ROW_REFERENCE) % reference.GetFileName();
    return CStr(format);
}

void FPlotColumn(CTableColumnInfo& column, std::int32_t decimals) {
    column.SetColumnNumberFormat(decimals);
    column.alignment = 2;
}

// Sets either an automatic axis or one with fixed limits a and b, already in display units.
void FPlotAxis(CReportGraphAxis& axis, bool automatic, double a, double b, bool mayReverse) {
    axis.reversed = 0;
    if (automatic) {
        // From 0 to what the data need, as every kind's automatic axis runs.
        SetAxisScaleFlags(axis, false, true);
        axis.min = 0.0;
        return;
    }
    SetAxisScaleFlags(axis, false, false);
    // Limits may be given high to low. A pair of 1.0 and 0.0 becomes the range 0.0 to 1.0, and the
    // axis is marked reversed if mayReverse allows it. The x axis allows it; the y axis merely has
    // its limits put in order.
    if (!(a < b)) {
        std::swap(a, b);
        axis.reversed = mayReverse ? 1 : 0;
    }
    SetAxisRange(axis, a, b);
}

} // namespace

// Builds one part and links it after the previous item. It relies on m_Current as the record being
// shown, so the data set has to be selected before rows or curves are made.
CReportDataItemBase* CFPlotReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page,
                                                      GADList& list, CReportDataItemBase* previous) {
    CReportDataItemBase* item = AppendExtraItem(list, page, previous);
    if (m_fDataSetFailed != 0 && part == 0) return AddReportErrorTable(page, item);
    // The error part, when there is one, takes number 0 and moves the others up. With errors,
    // table and graph present, part 1 gives k = 0, the table, and part 2 gives k = 1, the graph.
    // With the table off, k = 0 falls through to the graph.
    const int k = m_fDataSetFailed != 0 ? part - 1 : part;
    // This has to precede UseDataSet, which fetches the entry at index 0.
    if (list.GetCount() == 0) {
        AddNoSampleDataError();
        return item;
    }
    // Selects the first data set again on each call, because the overlays of an earlier graph part
    // may have left another record in m_Current.
    UseDataSet(list, 0);
    if (m_fTable != 0 && k == 0) {
        // This reference points into the record m_Current holds. Nothing in the table branch may
        // switch data sets, as that could release the record while rows are being read.
        const SFPlotResults& r = *m_Current;
        CLabelValueTable heading(&page, CTableCellText(CStr(res::IDS_FPLOT_TABLE), {}), 75, 775);
        heading.AddRowById(res::IDS_FPLOT_ROW_REFERENCE, m_ReferenceFile.GetFullPath());
        CReportDataItemBase* headingItem = heading.GetItem(item);
        CColumnTable columns(&page, CTableCellText(CStr(u" "), {}), 4, 75, 775);
        columns.SetColumnTitle(0, FPlotFormat(res::IDS_FPLOT_COL_PRESSURE, DPressureRel::Descriptor().format.GetUnitLabel()));
        columns.SetColumnTitle(1, FPlotFormat(res::IDS_FPLOT_COL_QUANTITY, DVolumeAds::Descriptor().format.GetUnitLabel()));
        columns.SetColumnTitle(2, FPlotFormat(res::IDS_FPLOT_COL_REFERENCE, DVolumeAds::Descriptor().format.GetUnitLabel()));
        columns.SetColumnTitle(3, CStr(res::IDS_FPLOT_COL_F));
        FPlotColumn(*columns.GetColumn(0), static_cast<std::int32_t>(DPressureRel::Descriptor().format.textStyle.decimals));
        FPlotColumn(*columns.GetColumn(1), static_cast<std::int32_t>(DVolumeAds::Descriptor().format.textStyle.decimals));
        FPlotColumn(*columns.GetColumn(2), static_cast<std::int32_t>(DVolumeAds::Descriptor().format.textStyle.decimals));
        // f is a ratio without a unit, so it has a fixed four decimals in place of a quantity's
        // own setting.
        FPlotColumn(*columns.GetColumn(3), 4);
        // ComputeDataSet leaves both tables with the same length, entry i of each belonging to the
        // same pressure. A failed computation leaves both empty, and the table then has no rows.
        for (std::uint16_t i = 0; i < r.samplePoints.GetCount(); ++i) {
            const double q = r.samplePoints[i].Y();
            const double reference = r.referenceValues[i].Y();
            columns.AddColumnValue(0, FPlotPressureToDisplay(r.samplePoints[i].X()));
            columns.AddColumnValue(1, FPlotQuantityToDisplay(q));
            columns.AddColumnValue(2, FPlotQuantityToDisplay(reference));
            // A reference quantity that shows as 0 gives no ratio.
            const bool shown = DVolumeAds(reference).DiffersWhenShown(0.0);
            // The ratio is taken from the stored values, since the unit cancels out: 30 over 20
            // gives 1.5. NaN fills the place of a missing ratio, so the fourth column keeps as
            // many entries as the others.
            columns.AddColumnValue(3, shown ? q / reference : std::numeric_limits<double>::quiet_NaN());
        }
        return columns.GetItem(headingItem);
    }

    CReportGraphData* graph = page.AddGraphItem(item, 75, 775);
    graph->SetTitleText(CTableCellText(CStr(res::IDS_FPLOT_GRAPH), {}));
    CReportGraphAxis* x = graph->AddAxis(AXIS_BOTTOM, 1, u"X-Axis");
    CReportGraphAxis* y = graph->AddAxis(AXIS_LEFT, 2, u"Y-Axis");
    x->title = CTableCellText(FPlotFormat(res::IDS_FPLOT_AXIS_X, DPressureRel::Descriptor().format.GetUnitLabel()), {});
    y->title = CTableCellText(CStr(res::IDS_FPLOT_AXIS_Y), {});
    const CPlotData& plot = m_PlotOptions;
    // The x limits are stored as pressures and need converting to the display unit; the y limits
    // are plain ratios and go in unchanged.
    FPlotAxis(*x, plot.Flag(ePlotAutoScaleX), FPlotPressureToDisplay(plot.Minimum().X()),
              FPlotPressureToDisplay(plot.Maximum().X()), true);
    FPlotAxis(*y, plot.Flag(ePlotAutoScaleY), plot.Minimum().Y(), plot.Maximum().Y(), false);
    graph->SetGraphMode(2);
    if (CReportGraphCurve* curve = AddFPlotCurve(&model, *graph, 0, 1, 2))
        curve->SetTitle(CTableCellText(FPlotCurveTitle(list.GetAt(0).GetDataSetLabel(), m_ReferenceFile)));
    if (plot.Flag(ePlotOverlays)) {
        // Starts at 1 because data set 0 is already drawn as the main curve.
        for (std::uint16_t m = 1; m < list.GetCount(); ++m) {
            const GAD& dataSet = list.GetAt(m);
            // The data set's own sample is open in the request: its own f-plot gives the reference.
            const auto* own = dynamic_cast<const CFPlotReportType*>(dataSet.FindReportType(kReportId));
            // A sample without an f-plot of its own has no reference to compare with, so it gets
            // no overlay.
            if (!own) continue;
            // When the data set's f-plot is this very object, the record of the last run can be
            // reused. Otherwise the ratios are computed against the other f-plot's points. That
            // replaces m_Current but not the stored results of the run, which later calls still
            // find.
            if (own == this)
                UseDataSet(list, m);
            else
                ComputeDataSet(dataSet, own->m_ReferencePoints);
            if (CReportGraphCurve* curve = AddFPlotCurve(&model, *graph, m, 1, 2))
                curve->SetTitle(CTableCellText(FPlotCurveTitle(dataSet.GetDataSetLabel(), own->m_ReferenceFile)));
        }
    }
    return graph;
}

// Draws whatever record m_Current holds. The index does not select data; it only picks the title,
// colour and marker, so the caller must have made the matching data set current.
CReportGraphCurve* CFPlotReportType::AddFPlotCurve(CReportModel* model, CReportGraphData& graph, std::uint16_t index,
                                                   std::int32_t xColumn, std::int32_t yColumn) const {
    (void)model;
    const SFPlotResults& r = *m_Current;
    std::vector<double> xs, ys;
    for (std::uint16_t i = 0; i < r.samplePoints.GetCount() && i < r.referenceValues.GetCount(); ++i) {
        const double reference = r.referenceValues[i].Y();
        // Skipping a zero reference avoids the division and drops the pressure along with the
        // ratio, so xs and ys stay equally long.
        if (reference == 0.0) continue;
        xs.push_back(FPlotPressureToDisplay(r.samplePoints[i].X()));
        ys.push_back(r.samplePoints[i].Y() / reference);
    }
    boost::wformat title = FormatFromResource(res::IDS_FPLOT_CURVE);
    title.exceptions(boost::io::no_error_bits);
    // This numbered title is provisional: MakeReportPart replaces it with the sample label and the
    // reference file.
    title % static_cast<int>(index);
    CReportGraphCurve* curve = graph.AddCurveWithData(CStr(title), CDataSetColumn::Create(), xColumn,
                                                      CDataSetColumn::Create(), yColumn, nullptr, 0, {});
    if (!curve) return nullptr;
    curve->SetPoints(xs, ys);
    SetCurveDrawMode(*curve, CURVE_LINE_AND_MARKERS);
    SetCurveColor(*curve, CReportGraphData::GetCurveColor(index));
    SetCurvePenStyle(*curve, 0);
    SetCurveMarker(*curve, GetMarkerIndex(index), 0);
    ShowCurve(*curve);
    return curve;
}
