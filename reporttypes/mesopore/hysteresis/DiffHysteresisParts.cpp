// What a difference-hysteresis report shows: the settings listing, the summary and model rows,
// the density and difference maps and the scans' distributions.
#include "reporttypes/mesopore/hysteresis/CDiffHysteresisReport.h"

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CUnitsContext.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportSeriesBlock.h"
#include "report/model/CReportTableData.h"
#include "report/model/ItemRect.h"
#include "report/model/ReportColor.h"
#include "resources/ids/DiffHysteresis.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int32_t kLeft = 75;
constexpr std::int32_t kRight = 775;
// Ids by which curves and the series block refer to their axes, so an axis has to be added under
// the id its data names. kAxisValues serves two graphs: the map's values on one, volume per width
// on the other.
constexpr std::int32_t kAxisX = 1;
constexpr std::int32_t kAxisValues = 2;
constexpr std::int32_t kAxisY = 3;
constexpr std::int32_t kAxisDensity = 4;

// The pattern is often resource text, so FormatFromText turns it into a format object first. It
// has to hold one placeholder here and two in the overload below.
CStr Format(const CStr& pattern, const CStr& a) {
    CStr text;
    text.AssignFormat(FormatFromText(pattern) % a);
    return text;
}

CStr Format(const CStr& pattern, const CStr& a, const CStr& b) {
    CStr text;
    text.AssignFormat(FormatFromText(pattern) % a % b);
    return text;
}

// Adds the axis and sets its units and scale in one step; the returned pointer lets a caller
// adjust it further, as SetupDensityGraph does to hide the value axis.
CReportGraphAxis* AddAxis(CReportGraphData& graph, std::int32_t position, std::int32_t id, const CStr& title,
                          const CUnits& units, bool linear) {
    CReportGraphAxis* axis = graph.AddAxis(position, id, title);
    axis->units = units;
    axis->linear = linear ? 1 : 0;
    return axis;
}

// Takes the values by value, so a caller that moves its vector in hands over the storage without a
// copy.
std::shared_ptr<CDataSetColumn> Column(std::vector<double> values) {
    auto column = CDataSetColumn::Create();
    column->SetValues(std::move(values));
    return column;
}

} // namespace

// Settings

CReportDataItemBase* CDiffHysteresisReport::AppendOptionsItems(CReportPageData* page, std::int32_t value,
                                                               const CBaseReport* context, CReportDataItemBase* previous) {
    (void)value;
    (void)context;
    CLabelValueTable table =
        CLabelValueTable::Create(true, page, CTableCellText(CStr(res::IDS_DH_REPORT_NAME), {}), kLeft, kRight);
    // Any non-zero geometry is listed as a cylinder, zero as a slit.
    table.AddRowById(res::IDS_DH_ROW_GEOMETRY, CStr(m_model.m_geometry != 0 ? res::IDS_DH_CYLINDER : res::IDS_DH_SLIT));
    table.AddRowById(res::IDS_DH_ROW_MODEL, m_model.m_identifier);
    table.AddRowById(res::IDS_DH_ROW_SMOOTHING, m_regularization.GetValueText());
    return table.GetItem(previous);
}

// Parts

int CDiffHysteresisReport::GetPartKind(int part) const {
    // The array position is the kind, so this order has to match the ePart enumerators and the
    // titles in GetPartTitle.
    const bool shown[4] = {m_showSummary, m_showDensityGraph, m_showDifferenceGraph, m_showScanGraph};
    int present = 0;
    for (int kind = 0; kind < 4; ++kind) {
        if (!shown[kind]) continue;
        if (present == part) return kind;
        ++present;
    }
    // Reached when no shown part has that number, for instance when all four are off. The caller
    // can't tell this from a real summary, which is why GetPartTitle checks the range first.
    return ePartSummary;
}

// Counts the same four flags that GetPartKind walks; a new kind has to be added in both, or
// numbers and kinds drift apart.
std::uint16_t CDiffHysteresisReport::GetPartCount() const {
    return static_cast<std::uint16_t>(int{m_showSummary} + int{m_showDensityGraph} + int{m_showDifferenceGraph} +
                                      int{m_showScanGraph});
}

CStr CDiffHysteresisReport::GetPartTitle(int part) const {
    // Indexed by kind, not by part number, so hiding one part does not shift the titles of the
    // others.
    static constexpr unsigned kTitles[4] = {res::IDS_DH_PART_SUMMARY, res::IDS_DH_PART_DENSITY, res::IDS_DH_PART_DIFFERENCE,
                                            res::IDS_DH_PART_SCANS};
    if (part < 0 || part >= GetPartCount()) return CStr();
    return CStr(kTitles[GetPartKind(part)]);
}

CReportDataItemBase* CDiffHysteresisReport::MakeReportPart(int part, CReportModel& model, CReportPageData& page,
                                                           GADList& list, CReportDataItemBase* previous) {
    (void)model;
    (void)list;
    // The error table replaces a part only when the loop is not done and a failure is recorded.
    // Without a recorded failure the part is still built, and AddSummaryRows then leaves its rows
    // out.
    if (!m_loopCalc->IsDone() && HasCalcFailure()) return AddReportErrorTable(page, previous);
    const int kind = GetPartKind(part);
    if (kind == ePartSummary) {
        CLabelValueTable totals(&page, CTableCellText(CStr(res::IDS_DH_PART_SUMMARY), {}), kLeft, kRight);
        AddSummaryRows(totals);
        // The totals go below the previous item and the sentences below the totals. The lower item
        // is returned, so that what is chained to it follows both tables.
        CReportDataItemBase* above = totals.GetItem(previous);
        CLabelValueTable sentences(&page, CTableCellText(), kLeft, kRight);
        AddModelRows(sentences);
        return sentences.GetItem(above);
    }
    CReportGraphData* graph = page.AddGraphItem(previous, kLeft, kRight);
    // The last argument is 20 less when another item precedes the graph.
    graph->SetRect(MakeItemRect(kLeft, 0, kRight, previous ? 630 : 650), true);
    if (kind == ePartScans) {
        SetupScanGraph(*graph);
        // Scan -1 asks for the curves of all usable scans and no density bars.
        AddScanCurves(*graph, -1);
    } else {
        // The part kind is passed on as the map mode, so the density and difference kinds have to
        // equal eMapDensity and eMapDifference.
        SetupDensityGraph(*graph, kind);
        FillDensityData(*graph, kind);
    }
    return graph;
}

// Tables

void CDiffHysteresisReport::AddSummaryRows(CLabelValueTable& table) const {
    // The totals are results of the loop calculation, so no rows are added until it is done.
    if (!m_loopCalc->IsDone()) return;
    table.AddQuantityRow(CStr(res::IDS_DH_TOTAL_DIFFERENCE) + CStr(u":"), DPoreVolume(m_loopCalc->m_totalDifference), nullptr);
    table.AddQuantityRow(CStr(res::IDS_DH_LAST_SCAN_VOLUME) + CStr(u":"), DPoreVolume(m_loopCalc->m_lastScanVolume), nullptr);
}

void CDiffHysteresisReport::AddModelRows(CLabelValueTable& table) const {
    // The rows below are whole sentences, so they pass an empty label and put their text in the
    // value.
    table.SetSentenceLayout();
    const CStr none;
    table.AddRow(none, Format(CStr(res::IDS_DH_MODEL_SENTENCE), m_model.GetCategoryText(), m_model.m_label));
    table.AddRow(none, Format(CStr(res::IDS_DH_IDENTIFIER_SENTENCE), m_model.m_identifier));
    // Joined first, because the isotherm row takes both branch names as its one second argument.
    const CStr branches = Format(CStr(u"%s + %s"), CStr(res::IDS_DH_ADSORPTION), CStr(res::IDS_DH_DESORPTION));
    table.AddRow(none, Format(CStr(u"%s: %s"), CStr(res::IDS_DH_ISOTHERM), branches));
    table.AddRow(none, Format(CStr(res::IDS_DH_SMOOTHING_SENTENCE), m_regularization.GetValueText()));
}

// Graphs

void CDiffHysteresisReport::SetupDensityGraph(CReportGraphData& graph, int mode) const {
    graph.SetPlaceholderContext(GetUnitsContextGasLib());
    graph.SetTitleText(
        CTableCellText(CStr(mode == eMapDifference ? res::IDS_DH_GRAPH_DIFFERENCE : res::IDS_DH_GRAPH_DENSITY), {}));
    AddAxis(graph, AXIS_BOTTOM, kAxisX, CStr(res::IDS_DH_AXIS_WIDTH), UT_SmallLength(), false);
    // The value axis takes its units from the mode: a plain volume for differences, a differential
    // volume per length for densities.
    CReportGraphAxis* values =
        mode == eMapDifference
            ? AddAxis(graph, AXIS_RIGHT, kAxisValues, CStr(res::IDS_DH_AXIS_DIFFERENCE), UT_Volume(), true)
            : AddAxis(graph, AXIS_RIGHT, kAxisValues, CStr(res::IDS_DH_DENSITY),
                      UT_DifferentialVolume().Combine(UT_SmallLength_Inv()), true);
    // Hidden from the drawing, but still needed, since the series block names it as the axis of
    // its values.
    values->visible = 0;
    AddAxis(graph, AXIS_LEFT, kAxisY, CStr(res::IDS_DH_AXIS_SCAN_UPPER), UT_SmallLength(), false);
    CReportSeriesBlock* block = graph.SetSeriesBlock(kAxisX, kAxisValues, kAxisY);
    // Empty columns stand in until a fill replaces them, so an unfilled graph has a block without
    // points.
    block->SetXData(CDataSetColumn::Create());
    block->SetThirdData(CDataSetColumn::Create());
}

namespace {
// Every bin's upper edge, ascending, each value once (compared exactly). Each list ascends
// already, so merging them list by list gives what sorting every edge gives, without the sort;
// lists that do not all strictly ascend over positive edges are sorted together.
std::vector<double> DistinctUpperEdges(const std::vector<CDFTZandroviCalc::BinList>& lists) {
    // One pass adds up the sizes for the reserve and tests the order. After the first violation
    // the inner loop is skipped, but the counting goes on.
    std::size_t total = 0;
    bool ascending = true;
    for (const auto& bins : lists) {
        total += bins.size();
        for (std::size_t j = 0; j < bins.size() && ascending; ++j) {
            const double u = bins[j].m_upperEdge;
            // A repeated edge fails as well as a falling one, and so does a NaN, because every
            // comparison with it is false.
            ascending = u > 0.0 && (j == 0 || bins[j - 1].m_upperEdge < u);
        }
    }
    std::vector<double> merged;
    merged.reserve(total);
    if (!ascending) {
        for (const auto& list : lists)
            for (const CDFTZandroviCalc::SBin& bin : list) merged.push_back(bin.m_upperEdge);
        std::sort(merged.begin(), merged.end());
        // unique removes neighbouring equals only, so it depends on the sort before it.
        merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
        return merged;
    }
    // Declared outside the loop so that the swap below hands its storage back and forth between
    // lists instead of allocating anew.
    std::vector<double> next;
    for (const auto& bins : lists) {
        if (bins.empty()) continue;
        // Neighbouring scans share most of their bins: skip the merged edges below the list's
        // first, then the run the two have in common, and append what lies beyond the merged
        // ones. Only a list that interleaves with them is merged in full.
        std::size_t a = static_cast<std::size_t>(
            std::lower_bound(merged.begin(), merged.end(), bins.front().m_upperEdge) - merged.begin());
        // With merged edges 1, 2, 3, 4 and a list 3, 4, 5, the search gives a = 2, the run ends at
        // a = 4 and b = 2, and 5 is appended.
        std::size_t b = 0;
        while (a < merged.size() && b < bins.size() && merged[a] == bins[b].m_upperEdge) ++a, ++b;
        // All merged edges are used up, and the list strictly ascends, so its remaining edges are
        // larger than any merged one. The first non-empty list is taken over whole this way.
        if (a == merged.size()) {
            for (; b < bins.size(); ++b) merged.push_back(bins[b].m_upperEdge);
            continue;
        }
        // The list ended within the shared run, so it adds nothing new.
        if (b == bins.size()) continue;
        // Everything before a is final, shared run included. With merged 1, 2, 4 and a list 2, 3,
        // 4, this copies 1, 2 and the loop adds 3, then 4 once.
        next.assign(merged.begin(), merged.begin() + static_cast<std::ptrdiff_t>(a));
        while (a < merged.size() || b < bins.size()) {
            double v;
            // The size tests come before the element reads, so neither side is read past its end
            // once it has run out.
            if (b == bins.size() || (a < merged.size() && merged[a] < bins[b].m_upperEdge)) v = merged[a++];
            else if (a == merged.size() || bins[b].m_upperEdge < merged[a]) v = bins[b++].m_upperEdge;
            else v = (++b, merged[a++]);  // equal: kept once
            next.push_back(v);
        }
        merged.swap(next);
    }
    return merged;
}
} // namespace

// Replaces the graph's map with one row per scan and one column per pore width. Rows, their scan
// widths and the shared x column have to agree in number. A graph without a series block only
// loses its curves.
void FillDensityBlock(CReportGraphData& graph, const CDFTZandroviCalc& loop, int mode) {
    graph.ClearCurves();
    CReportSeriesBlock* block = graph.GetSeriesBlock();
    if (!block) return;
    // Rows are appended below, so those of an earlier fill have to go first or they would pile up.
    block->ClearYData();
    if (loop.IsDone()) {
        // {%0%} and {%1%} stand for the two volumes in the list that follows, in that order, so
        // the text and the list have to change together.
        const CStr subtitle = CStr(res::IDS_DH_LAST_SCAN_VOLUME) + CStr(u": {%0%}\n") + CStr(res::IDS_DH_TOTAL_DIFFERENCE) +
                              CStr(u": {%1%}\n");
        graph.SetSubtitle(
            CTableCellText(subtitle, {DPoreVolume(loop.m_lastScanVolume), DPoreVolume(loop.m_totalDifference)}));
    }
    const auto& lists = loop.GetAllBins();
    std::vector<double> xs;
    std::vector<double> ys;
    ys.reserve(lists.size());
    std::vector<std::size_t> offsets;
    if (loop.GetRunLayout(xs, offsets)) {
        // The lists lie on consecutive grid points: each bin's column is known without a walk.
        for (std::size_t list = 0; list < lists.size(); ++list) {
            const CDFTZandroviCalc::BinList& bins = lists[list];
            // Reads the first bin unchecked, so this branch relies on GetRunLayout refusing
            // layouts with an empty list.
            ys.push_back(bins.front().m_scanUpper);
            std::vector<double> values(xs.size(), 0.0);
            // With six widths, an offset of 2 and three bins, columns 2 to 4 are written and 0, 1
            // and 5 stay 0. Offset plus bin count must not exceed the width count, as the writes
            // are not checked.
            double* const row = values.data() + offsets[list];
            if (mode == CDiffHysteresisReport::eMapDifference) {
                for (std::size_t b = 0; b < bins.size(); ++b) row[b] = bins[b].GetDifference();
            } else {
                const std::span<const double> densities = loop.GetListDensities(list);
                std::copy(densities.begin(), densities.end(), row);
            }
            block->AddYData(Column(std::move(values)));
        }
        // Moved only after the loop, because xs.size() sets the length of every row.
        block->SetXData(Column(std::move(xs)));
        block->SetThirdData(Column(std::move(ys)));
        return;
    }
    // The assignment discards whatever GetRunLayout may have left in xs.
    xs = DistinctUpperEdges(lists);
    const std::size_t columns = xs.size();
    for (std::size_t list = 0; list < lists.size(); ++list) {
        const CDFTZandroviCalc::BinList& bins = lists[list];
        // An empty list (every bin of the scan skipped) has no upper width to place it at.
        if (bins.empty()) continue;
        // Pushed only for lists that also add a row, so rows and scan widths stay paired when a
        // list is skipped.
        ys.push_back(bins.front().m_scanUpper);
        const std::span<const double> densities = loop.GetListDensities(list);
        // Each bin takes the first width from where the last one stopped that lies within 0.1
        // per cent of its upper edge; the widths no bin takes stay 0. A bin that finds none
        // leaves the rest of the row at 0.
        std::vector<double> values(columns, 0.0);
        std::size_t c = 0;
        for (std::size_t b = 0; b < bins.size(); ++b) {
            // For an upper edge of 10 the match has to lie strictly between 9.99 and 10.01. The
            // index never moves back, which relies on bins and widths both ascending.
            const double u = bins[b].m_upperEdge;
            while (c < columns && !(std::fabs(u - xs[c]) < 0.001 * u)) ++c;
            if (c == columns) break;
            // Stepping past the column just filled keeps the next bin from overwriting it.
            values[c++] = mode == CDiffHysteresisReport::eMapDifference ? bins[b].GetDifference() : densities[b];
        }
        block->AddYData(Column(std::move(values)));
    }
    block->SetXData(Column(std::move(xs)));
    block->SetThirdData(Column(std::move(ys)));
}

void CDiffHysteresisReport::FillDensityData(CReportGraphData& graph, int mode) const { FillDensityBlock(graph, *m_loopCalc, mode); }

// Two vertical axes share the pore width axis: volume per width for the scan curves, density for
// the bars that AddScanCurves adds when one scan is chosen.
void CDiffHysteresisReport::SetupScanGraph(CReportGraphData& graph) const {
    graph.SetPlaceholderContext(GetUnitsContextGasLib());
    graph.SetTitleText(CTableCellText(CStr(res::IDS_DH_GRAPH_SCANS), {}));
    AddAxis(graph, AXIS_BOTTOM, kAxisX, CStr(res::IDS_DH_AXIS_PORE_WIDTH), UT_SmallLength(), false);
    AddAxis(graph, AXIS_LEFT, kAxisValues, CStr(res::IDS_DH_AXIS_VOLUME_PER_WIDTH), UT_DifferentialVolume(), true);
    CReportGraphAxis* density = AddAxis(graph, AXIS_RIGHT, kAxisDensity, CStr(res::IDS_DH_DENSITY),
                                        UT_DifferentialVolume().Combine(UT_SmallLength_Inv()), true);
    SetAxisScaleFlags(*density, false, false);
}

// The scan number counts from zero, and a negative one means all. Scan 3 draws the curves at
// indexes 2 and 3, the pair its difference comes from; scan 0 draws just its own.
void CDiffHysteresisReport::AddScanCurves(CReportGraphData& graph, int scan) const {
    graph.ClearCurves();
    // Counts the curves drawn rather than the scans, so skipped scans leave no gaps in the colours
    // and markers.
    std::uint16_t running = 0;
    for (std::size_t i = 0; i < m_scanCalcs.size(); ++i) {
        const auto& calc = m_scanCalcs[i];
        if (!calc || !calc->IsOk()) continue;
        const int index = static_cast<int>(i);
        if (scan >= 0 && index != scan && index != scan - 1) continue;
        CStr title;
        // The doubled percent signs survive this format as {%0%}, which the cell text later fills
        // with the width. Index 2 is shown as scan 3.
        title.AssignFormat(boost::wformat(L"%s %d, %s = {%%0%%}") % CStr(res::IDS_DH_SCAN) % (index + 1) %
                           CStr(res::IDS_DH_UPPER_WIDTH));
        CReportGraphCurve* curve = graph.AddCurveWithData(CStr(), CDataSetColumn::Create(), kAxisX,
                                                          CDataSetColumn::Create(), kAxisValues, nullptr, 0, {});
        curve->SetTitle(CTableCellText(title, {DPoreSize(m_loopCalc->GetScanUpper(i))}));
        SetCurveDrawMode(*curve, CURVE_LINE_AND_MARKERS);
        SetCurveColor(*curve, CReportGraphData::GetCurveColor(running));
        SetCurveMarker(*curve, GetMarkerIndex(running), 0);
        SetCurveSplitSegments(*curve, 0);
        ++running;
        CNumVector<double> widths, perWidth;
        calc->GetWidths(widths);
        calc->GetVolumePerWidth(perWidth);
        curve->SetPoints(std::vector<double>(widths.begin(), widths.end()), std::vector<double>(perWidth.begin(), perWidth.end()));
    }
    // The bars belong to a single chosen scan and need the finished loop; the curves above are
    // kept either way.
    if (scan < 0 || !m_loopCalc->IsDone()) return;
    // The range comes from the largest density of the whole loop, not of this scan, so bars keep
    // the same scale when another scan is chosen.
    if (CReportGraphAxis* density = graph.FindAxis(kAxisDensity)) SetAxisRange(*density, 0.0, m_loopCalc->m_maxDensity);
    const auto chosen = static_cast<std::size_t>(scan);
    CStr title;
    title.AssignFormat(boost::wformat(L"%s, %s = {%%0%%}, %s = {%%1%%}") % CStr(res::IDS_DH_DENSITY) %
                       CStr(res::IDS_DH_UPPER_WIDTH) % CStr(res::IDS_DH_SCAN_DIFFERENCE));
    CReportGraphCurve* curve = graph.AddCurveWithData(CStr(), CDataSetColumn::Create(), kAxisX, CDataSetColumn::Create(),
                                                      kAxisDensity, nullptr, 0, {});
    curve->SetTitle(CTableCellText(
        title, {DPoreSize(m_loopCalc->GetScanUpper(chosen)), DPoreVolume(m_loopCalc->GetScanDifference(chosen))}));
    SetCurveDrawMode(*curve, CURVE_BARS);
    SetCurveColor(*curve, CReportGraphData::GetCurveColor(running));
    std::vector<double> xs, ys;
    for (const CDFTZandroviCalc::SBin& bin : m_loopCalc->GetScanBins(chosen)) {
        if (!bin.HasDifference()) continue;
        // Places the bar at the middle of its bin: an upper edge of 10 and a width of 2 give 9.
        // Bins without a difference get no bar.
        xs.push_back(bin.m_upperEdge - bin.GetBinWidth() / 2);
        ys.push_back(bin.GetDensity());
    }
    curve->SetPoints(std::move(xs), std::move(ys));
}
