// What a DFT report makes of a finished calculation: the header rows and summaries of its
// tables, the summary report's part, the curves of its graphs and of the interactive editors,
// and the distribution series handed to user scripts.

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CBaseReportList.h"
#include "report/model/CColumnTable.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/SReportResults.h"
#include "reporttypebase/IGADSample.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "reporttypes/dft/report/CDFTResultGraph.h"
#include "reporttypes/dft/report/DFTReportText.h"
#include "reporttypes/mesopore/distributions/CImportedPoreDistribution.h"
#include "resources/ids/DFTReport.h"
#include "sample/CReportOptionsSubset.h"

#include <algorithm>

namespace {

// Pulls figures out of a calculation through its getters and writes them into table rows or graph
// columns. The table builders accept a null calculation and then write zeros and blank width
// cells, so a report keeps its layout. Table cells carry the number together with its quantity's
// format, while the distribution curves are converted to display units here, because a graph
// column holds bare numbers. The curve fillers empty the curve before they test their input, so an
// early return leaves no points from an earlier run. The second isotherm's points, range and
// exclusions come from the report type itself, not from a calculation.
CTableCellText Cell(unsigned pattern, const TFormattedNumeric<double>& value) { return CTableCellText(CStr(pattern), {value}); }

// Gives the first or the last width of the grid, which read as the lower and upper bound as long
// as the widths ascend. The empty case has to be caught first: there is no first element, and the
// count minus one would wrap to a huge index.
CTableCellText WidthCell(const CNumVector<double>& widths, bool last) {
    if (widths.IsEmpty()) return CTableCellText();
    return CTableCellText(CStr(u"{%0%}"), {DPoreWidth(last ? widths[widths.GetCount() - 1] : widths[0])});
}

// The y values of a graph type and the units they are shown in; false for a type without values.
bool ResultValues(const CDFTCalc& calc, int type, CNumVector<double>& y, const CUnits*& units) {
    // Only the area per width depends on the model category; the other graph types have one fixed
    // unit.
    const bool energy = calc.GetModelCategory() == eDFTSurfaceEnergy;
    switch (type) {
    case CDFTResultGraph::eGraphCumulativeArea: calc.GetCumulativeArea(y); units = &UT_SurfaceArea(); return true;
    case CDFTResultGraph::eGraphIncrementalArea: calc.GetIncrementalArea(y); units = &UT_SurfaceArea(); return true;
    // A logarithm of the width has no dimension, so the per-log-width values keep the plain area
    // or volume unit.
    case CDFTResultGraph::eGraphAreaPerLogWidth: calc.GetAreaPerLogWidth(y); units = &UT_SurfaceArea(); return true;
    case CDFTResultGraph::eGraphCumulativeVolume: calc.GetCumulativeVolume(y); units = &UT_Volume(); return true;
    case CDFTResultGraph::eGraphIncrementalVolume: calc.GetIncrementalVolume(y); units = &UT_Volume(); return true;
    case CDFTResultGraph::eGraphVolumePerLogWidth: calc.GetVolumePerLogWidth(y); units = &UT_Volume(); return true;
    case CDFTResultGraph::eGraphAreaPerWidth:
        calc.GetAreaPerWidth(y);
        // On an energy axis the quotient is not per length, so the inverse-length unit does not
        // apply. The null pointer tells FillResultCurve to copy the values unconverted.
        units = energy ? nullptr : &UT_SmallLength_Inv();
        return true;
    case CDFTResultGraph::eGraphVolumePerWidth: calc.GetVolumePerWidth(y); units = &UT_SmallLength_Inv(); return true;
    // Leaves y and units as the caller set them, so the caller must test the return value before
    // using either.
    default: return false;
    }
}

// The cast turns both a null pointer and options of another class into null, so callers need no
// test of their own. The result points into the options object and must not be kept longer than
// that object lives.
const CImportedPoreDataSetList* ImportedSetsOf(const CCoordSubset* options) {
    const auto* subset = dynamic_cast<const CReportOptionsSubset*>(options);
    return subset ? &subset->GetImportedPoreData() : nullptr;
}

} // namespace

// Goes by way of the data set's sample; a data set without one has no imported distributions to
// offer.
const CImportedPoreDataSetList* DFTImportedSetsOfSample(const GAD& dataSet) {
    const IGADSample* sample = dataSet.GetSample();
    return sample ? ImportedSetsOf(sample->GetReportOptionsSection()) : nullptr;
}

// Takes the owner's parent as the options object; a parent of another class ends in null through
// the cast in ImportedSetsOf.
const CImportedPoreDataSetList* DFTImportedSetsOfOwner(const CDFTReportType* owner) {
    return owner ? ImportedSetsOf(owner->GetParent()) : nullptr;
}

std::shared_ptr<const CDFTCalc> FirstCalc(const CDFTReportType& reportType,
                                          const std::vector<std::shared_ptr<const CDFTCalc>>& calcs) {
    // The list must be tested before its front is read, since front() of an empty vector is
    // undefined. A null first entry is handled like an empty list.
    return !calcs.empty() && calcs.front() ? calcs.front() : reportType.GetCalc(0);
}

// Writes each row as one whole sentence in the value cell and leaves the label cell empty. Callers
// add these rows ahead of their own tables, also when there is no calculation.
void CDFTReportType::AddHeaderRows(CLabelValueTable& table, const std::shared_ptr<const CDFTCalc>& calc) const {
    table.fixedSplit = true;
    table.valueCode = true;
    using namespace res;
    table.AddRow(CStr(), DFTFormat(IDS_DFT_HEADER_MODEL, m_model.GetCategoryText(), m_model.m_label));
    table.AddRow(CStr(), DFTFormat(IDS_DFT_HEADER_IDENTIFIER, m_model.m_identifier));
    // These texts are the settings listing's labels too: the rows put the separator between
    // label and value themselves, as the model rows' formats do.
    const auto sentence = [](unsigned label, const CStr& value) { return CStr(label) + CStr(u": ") + value; };
    // The second file and model are named only for a calculation over two isotherms; without a
    // calculation these rows are left out.
    if (calc && calc->IsDual()) {
        table.AddRow(CStr(), sentence(IDS_DFT_ROW_SECOND_FILE, m_secondSampleLabel));
        table.AddRow(CStr(), sentence(IDS_DFT_ROW_SECOND_MODEL, m_secondModel.m_identifier));
    }
    if (IsPoreSizeKind()) table.AddRow(CStr(), sentence(IDS_DFT_ROW_BRANCH, GetBranchText()));
    // A missing calculation shows as smoothing 0, and as deviation 0 in the last row, so both rows
    // are present either way.
    const double smoothing = calc ? calc->GetRegParam() : 0.0;
    table.AddRow(CStr(), DFTFormat(IDS_DFT_HEADER_SMOOTHING, CDFTRegularization(smoothing).GetValueText()));
    // The deviation goes in as a number with its format, not as finished text, unlike the rows
    // above.
    table.AddRowCells(CTableCellText(), Cell(IDS_DFT_FIT_DEVIATION, TFormattedNumeric<double>(NF_SignedVolumeAds(),
                                                                                                calc ? calc->GetFitDeviation() : 0.0)));
}

// Builds up to four rows of five cells: text, relation, pore width, colon, value. For widths {4,
// 8, 16} the bounds read "< 4", "<= 16", "> 16" and ">= 4". The rows for below and above appear
// only if the calculation reports such a part; the two totals are written in every case.
void CDFTReportType::AddPoreSummaryRows(CColumnTable& table, const std::shared_ptr<const CDFTCalc>& calc) const {
    // One entry per column, in the order in which the row lambda fills them. The loop bound and
    // the five columns requested by the callers must change together with this array.
    static constexpr std::int32_t kWidths[5] = {225, 50, 100, 50, 125};
    for (std::uint16_t c = 0; c < 5; ++c)
        if (auto column = table.GetColumn(c)) column->width = kWidths[c];
    // The columns have no headings: no header row, so no rules under empty headings either.
    if (CReportTableData* item = table.GetReportItem()) item->SetShowColumnHeaders(false);
    // Stays empty without a calculation, which makes WidthCell return a blank cell instead of a
    // bound.
    CNumVector<double> widths;
    if (calc) calc->GetWidths(widths);
    // Each call adds one cell to each of the five columns. Columns grow independently, so leaving
    // one out would move the later cells of that column up a row, against the wrong text.
    const auto row = [&](unsigned text, const char16_t* relation, bool last, const CTableCellText& value) {
        table.AddColumnText(0, CStr(text));
        table.AddColumnText(1, CStr(relation));
        if (auto column = table.GetColumn(2)) column->data->AddCell(WidthCell(widths, last));
        table.AddColumnText(3, CStr(u":"));
        if (auto column = table.GetColumn(4)) column->data->AddCell(value);
    };
    using namespace res;
    const bool ok = calc != nullptr;
    // The null test comes first because HasBelow is asked of the calculation itself; the row for
    // the part above works the same way.
    if (ok && calc->HasBelow())
        row(IDS_DFT_SUMMARY_BELOW, u"<", false, Cell(IDS_DFT_SUMMARY_VOLUME_VALUE, DDFTPoreVolume(calc->GetBelowVolume())));
    row(IDS_DFT_SUMMARY_VOLUME, u"<=", true, Cell(IDS_DFT_SUMMARY_VOLUME_VALUE, DDFTPoreVolume(ok ? calc->GetTotalVolume() : 0.0)));
    if (ok && calc->HasAbove())
        row(IDS_DFT_SUMMARY_ABOVE, u">", true, Cell(IDS_DFT_SUMMARY_AREA_VALUE, DDFTSurfaceArea(calc->GetAboveArea())));
    row(IDS_DFT_SUMMARY_AREA, u">=", false, Cell(IDS_DFT_SUMMARY_AREA_VALUE, DDFTSurfaceArea(ok ? calc->GetTotalArea() : 0.0)));
}

// One row is enough here: an energy distribution has no width bounds to list. The area shows as 0
// without a calculation.
void CDFTReportType::AddSurfaceEnergySummaryRows(CLabelValueTable& table, const std::shared_ptr<const CDFTCalc>& calc) const {
    table.AddRowCells(CTableCellText(), Cell(res::IDS_DFT_ENERGY_TOTAL_AREA, DDFTSurfaceArea(calc ? calc->GetTotalArea() : 0.0)));
}

// Picks one of three tables: the failure text, the pore summary or the energy summary. Each path
// hands the previous item to GetItem and returns the new one, so the caller can chain the next
// part to it.
CReportDataItemBase* CDFTReportType::MakeSummaryPart(CReportPageData& page, GADList& list, CReportDataItemBase* previous) {
    (void)list;
    const std::shared_ptr<const CDFTCalc> calc = GetCalc(0);
    // The pointer is used without a null test, so GetCalc(0) has to return an object even when
    // nothing was calculated; a failed one leads into this branch.
    if (!calc->IsOk()) {
        // A fit that failed has no figures: the reason the run gave stands where they would.
        CLabelValueTable table(&page, CTableCellText(CStr(GetReportHeading()), {}), 75, 775);
        const std::vector<CStr>& errors = GetErrorTexts();
        // The last collected error text wins. With none collected, the text is derived from the
        // status code, so the row has a reason in either case.
        table.AddRow(CStr(), errors.empty() ? GetFailureText(calc->GetStatus(), nullptr) : errors.back());
        return table.GetItem(previous);
    }
    if (IsPoreSizeKind()) {
        CColumnTable table(&page, CTableCellText(CStr(GetReportHeading()), {}), 5, 75, 775);
        AddPoreSummaryRows(table, calc);
        return table.GetItem(previous);
    }
    CLabelValueTable table(&page, CTableCellText(), 75, 775);
    AddSurfaceEnergySummaryRows(table, calc);
    return table.GetItem(previous);
}

// Pairs the widths with the values of the requested graph type and converts each axis on its own.
// A missing calculation, a missing column, a type without values or unequal lengths all leave the
// curve empty.
void CDFTReportType::FillResultCurve(CReportGraphCurve& curve, const std::shared_ptr<const CDFTCalc>& calc, int type) {
    curve.ClearPoints();
    if (!calc || !curve.GetXData() || !curve.GetYData()) return;
    CNumVector<double> x, y;
    const CUnits* yUnits = nullptr;
    if (!ResultValues(*calc, type, y, yUnits)) return;
    calc->GetWidths(x);
    // Points are paired by index, so unequal lengths cannot be drawn and would read past the
    // shorter vector.
    if (x.GetCount() != y.GetCount()) return;
    const bool energy = calc->GetModelCategory() == eDFTSurfaceEnergy;
    // GetWidths returns energies for a surface-energy model, so the x unit follows the model
    // category, not the graph type.
    const CDisplayConversion toX(energy ? DSurfaceEnergy::Descriptor().format.units : DPoreWidth::Descriptor().format.units);
    std::vector<double> xs(x.GetCount()), ys(y.GetCount());
    if (yUnits) {
        const CDisplayConversion toY(*yUnits);
        for (std::uint32_t i = 0; i < x.GetCount(); ++i) ys[i] = toY(y[i]);
    } else {
        // No unit was given for this quantity, so the numbers are taken over as they are.
        std::copy(y.begin(), y.end(), ys.begin());
    }
    for (std::uint32_t i = 0; i < x.GetCount(); ++i) xs[i] = toX(x[i]);
    curve.SetPoints(std::move(xs), std::move(ys));
}

// Draws the fitted amounts of the half-open index range from first up to, but not including, end.
// Both isotherms of a dual fit lie one after the other in the same vectors, and the two callers
// below cut them apart.
void CDFTReportType::FillFitCurve(CReportGraphCurve& curve, const std::shared_ptr<const CDFTCalc>& calc, std::uint32_t first,
                                  std::uint32_t end) {
    curve.ClearPoints();
    if (!calc) return;
    const CNumVector<double>& p = calc->GetFitPressures();
    const CNumVector<double>& q = calc->GetFitCalculated();
    // Limits the range to what both vectors hold, so a caller may pass a larger end. If first is
    // at or past the limit, the loop does not run and the curve gets no points.
    end = std::min({end, p.GetCount(), q.GetCount()});
    std::vector<double> xs, ys;
    for (std::uint32_t i = first; i < end; ++i) {
        xs.push_back(p[i]);
        ys.push_back(q[i]);
    }
    curve.SetPoints(std::move(xs), std::move(ys));
}

// Takes the points from 0 up to the first isotherm's count. With 5 of 8 points in the first
// isotherm this draws indexes 0 to 4, and FillSecondFitCurve draws 5 to 7.
void CDFTReportType::FillFirstFitCurve(CReportGraphCurve& curve, const std::shared_ptr<const CDFTCalc>& calc) {
    const std::int32_t count = calc ? calc->GetFirstIsothermCount() : 0;
    // The count is signed, so a negative one is raised to 0 before the cast, which would otherwise
    // turn it into a huge end.
    FillFitCurve(curve, calc, 0, static_cast<std::uint32_t>(std::max(0, count)));
}

// Starts where FillFirstFitCurve stops; both must take the boundary from the same count, or points
// would be drawn twice or dropped.
void CDFTReportType::FillSecondFitCurve(CReportGraphCurve& curve, const std::shared_ptr<const CDFTCalc>& calc) {
    const std::int32_t first = calc ? calc->GetFirstIsothermCount() : 0;
    FillFitCurve(curve, calc, static_cast<std::uint32_t>(std::max(0, first)), calc ? calc->GetFitPressures().GetCount() : 0);
}

// Draws the second isotherm as collected, converted to display units. It needs no calculation, so
// it works before a fit has run.
void CDFTReportType::FillSecondPointsCurve(CReportGraphCurve& curve) const {
    if (curve.GetXData()) ClearDataSetColumn(*curve.GetXData());
    if (curve.GetYData()) ClearDataSetColumn(*curve.GetYData());
    const CDisplayConversion toX(UT_RelativePressure());
    const CDisplayConversion toY(UT_GasAmountAdsorbed());
    std::vector<double> xs, ys;
    for (const CVHPoint& point : m_secondPoints) {
        xs.push_back(toX(point.X()));
        ys.push_back(toY(point.Y()));
    }
    curve.SetPoints(std::move(xs), std::move(ys));
}

// Adds one flag per point to the second isotherm's curve: 1 for a point that takes part in the
// fit, 0 for one that does not. The points must be filled first, because the flags match them by
// row.
void CDFTReportType::FillSecondPointsUsedCurve(CReportGraphCurve& curve) const {
    FillSecondPointsCurve(curve);
    const std::shared_ptr<CDataSetColumn> x = curve.GetXData();
    if (!x || x->GetRowCount() == 0) return;
    std::shared_ptr<CDataSetColumn> used = curve.GetSlot(CURVE_SLOT_MARKERS).data;
    // An existing marker column is reused, so whatever already holds it sees the new flags; one is
    // created only if the slot is empty.
    if (!used) {
        used = CDataSetColumn::Create();
        curve.SetSlotData(CURVE_SLOT_MARKERS, used, 0);
    }
    // The flags belong to the points as collected; the x column holds the same points in display
    // units, so the range test takes the collected pressures.
    std::vector<double> flags;
    for (std::size_t i = 0; i < m_secondPoints.GetCount(); ++i) {
        const double p = m_secondPoints[static_cast<std::uint16_t>(i)].X();
        // Both limits count as inside: with a range of 0.01 to 0.3, a point at 0.3 is flagged 1
        // and one at 0.31 is flagged 0.
        const bool inside = p >= m_secondRange.GetLowerLimit() && p <= m_secondRange.GetUpperLimit();
        // The exclusion list may be shorter than the point list; points past its end count as not
        // excluded.
        const bool excluded = i < m_secondExcluded.size() && m_secondExcluded[i] != 0;
        flags.push_back(inside && !excluded ? 1.0 : 0.0);
    }
    used->SetValues(std::move(flags));
}

void CDFTReportType::SetUpInteractiveResultGraph(CReportGraphData& graph) {
    // The result graph is found by its position among the sub-reports, so reordering them changes
    // what is found here. An entry of another class makes the cast null and nothing is set up.
    if (auto* result = dynamic_cast<CDFTResultGraph*>(m_subReports->GetAt(2))) result->SetUpInteractiveGraph(graph);
}

// Rebuilds the graph from nothing: first the report's own result curves, then two curves for each
// imported distribution. The overlays need an interactive pore-size report with overlays switched
// on and a complete calculation.
void CDFTReportType::FillInteractiveResultGraph(CReportGraphData& graph, GADList& list) {
    auto* result = dynamic_cast<CDFTResultGraph*>(m_subReports->GetAt(2));
    if (!result) return;
    graph.ClearCurves();
    result->FillInteractiveGraph(graph, m_results, list);
    if (!IsPoreSizeKind() || !IsInteractive() || !ShowsImportedOverlays() || !IsCalculationComplete(list)) return;
    const CImportedPoreDataSetList* sets = DFTImportedSetsOfSample(list.GetAt(0));
    if (!sets) return;
    // Imported widths are drawn in the same unit as the calculated ones, since they share the
    // graph's x axis.
    const CUnits& widthUnits = DPoreWidth::Descriptor().format.units;
    for (std::uint32_t k = 0; k < sets->CountImportedPoreDistributions(); ++k) {
        const CImportedPoreDataSet& set = sets->GetImportedPoreDistribution(k);
        const CImportedPoreDistribution distribution(set);
        // Counted before either curve of this set is added, so both get the same series number and
        // differ in the last style argument. With two result curves present, the first set uses 2
        // and, once both its curves are added, the next uses 4.
        const auto n = static_cast<std::uint16_t>(graph.GetCurves().size());
        const CStr cumulative = DFTFormatText(u"%s : %s", set.m_name, CStr(7568u));
        if (CReportGraphCurve* curve = graph.AddCurve(cumulative, 1, 2, 0)) {
            SetCurveSeriesStyle(*curve, CURVE_LINE, n, 0);
            distribution.FillCurve(*curve, 0, widthUnits, false, false);
        }
        const CStr perWidth = DFTFormatText(u"%s : %s", set.m_name, CStr(7577u));
        if (CReportGraphCurve* curve = graph.AddCurve(perWidth, 1, 3, 0)) {
            SetCurveSeriesStyle(*curve, CURVE_LINE, n, 1);
            distribution.FillCurve(*curve, 2, widthUnits, false, false);
        }
    }
}

void CDFTReportType::SetUpGoodnessVsSmoothing(CReportGraphData& graph) { m_goodnessVsSmoothing->SetUpGraph(graph); }

void CDFTReportType::FillGoodnessVsSmoothing(CReportGraphData& graph) {
    // The series of smoothing values is kept by the report type, so the graph does not depend on a
    // single calculation.
    m_goodnessVsSmoothing->UpdateGraph(graph, m_smoothingSeries);
}

// Appends one sample's widths and incremental volumes, matched by index, to the two result series
// in the calculation's own units. An index out of range or a missing calculation leaves the
// results untouched.
void CDFTReportType::AddScriptResults(SReportResults& results, int sampleIndex) {
    // The tests run from left to right, so the entry is read only after the index is known to be
    // in range.
    if (sampleIndex < 0 || static_cast<std::size_t>(sampleIndex) >= m_results.size() || !m_results[sampleIndex]) return;
    const CDFTCalc& calc = *m_results[static_cast<std::size_t>(sampleIndex)];
    results.label = CStr(u"incremental distribution");
    CNumVector<double> widths, volumes;
    calc.GetWidths(widths);
    calc.GetIncrementalVolume(volumes);
    // Values are added after those already there, while the label is replaced; a caller that wants
    // one sample alone must pass empty series.
    results.first.insert(results.first.end(), widths.begin(), widths.end());
    results.second.insert(results.second.end(), volumes.begin(), volumes.end());
}
