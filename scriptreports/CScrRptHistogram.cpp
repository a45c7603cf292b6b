/*
 * Turns a histogram item's settings into a graph: it reads and writes the settings, builds axes
 * and curves from them, and bins the recorded values into those curves. Build runs the parts in
 * order for a report page: SetUpGraph adds the curves of the used slots, Count fills them, and the
 * axes are updated last. Count finds its curves by position alone, so it relies on SetUpGraph
 * having added them for the same used slots in the same order.
 */
#include "scriptreports/CScrRptHistogram.h"

#include "foundation/BinaryStream.h"
#include "foundation/CHistogram.h"
#include "foundation/CTableCellText.h"
#include "foundation/MessageFormat.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/ReportColor.h"
#include "resources/ids/Schedule.h"
#include "resources/ids/ScheduleStatistics.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"
#include "scriptreports/ScrStatLimitsImpl.h"

#include <boost/format.hpp>

#include <algorithm>
#include <istream>
#include <ostream>
#include <vector>

using namespace scrstat;

namespace {
constexpr std::int32_t kHistItemLeft = 75, kHistItemRight = 775;
constexpr COLORREF kHistAxisGrey = 0x808080;
constexpr double kHistLogFloor = 1e-30;

CStr HistParameterName(int kind, std::uint16_t parameter) {
    const std::uint16_t id = GetScriptStepRegistry(kind).GetParameterDesc(parameter).name;
    return id != 0 ? CStr(id) : CStr();
}
} // namespace

CScrRptHistogram::CScrRptHistogram(int kind) : CScrShowIfBase(kind), scriptKind(kind) { Reset(); }

// ReadBody starts from these defaults too, so whatever an older record lacks takes its value from
// here.
void CScrRptHistogram::Reset() {
    m_showIf.Reset();
    name = CStr(res::IDS_HISTOGRAM_NAME);
    parameter.fill(1);
    parameter[0] = 0;
    used.fill(0);
    used[0] = 1;
    scale = 1;
    lower = 0;
    upper = 1.0;
    bins = 128;
}

// Fields are read in the order WriteBody stores them; version 4 is the layout written now. Version
// 3 holds a 32-bit number in place of the show-if record, and versions 1 and 2 hold neither, so
// their items stay always shown. A number of 3, for example, becomes "condition 2 must hold".
bool CScrRptHistogram::ReadBody(std::istream& in) {
    const std::uint8_t version = GetStoredVersion();
    if (version < 1 || version > 4) return false;
    Reset();
    if (version == 4) {
        if (!m_showIf.ReadFromStream(in)) return false;
    } else if (version == 3) {
        std::int32_t legacy = 0;
        if (!ReadLE(in, legacy)) return false;
        m_showIf.SetFromLegacyNumber(legacy);
    }
    if (!ReadArray(in, parameter)) return false;
    if (version == 1) name.ReadNarrowText(in, kOldNameBytes);
    else name.Read(in);
    return ReadArray(in, used) && ReadLE(in, scale) && ReadLE(in, lower) && ReadLE(in, upper) && ReadLE(in, bins) && in.good();
}

bool CScrRptHistogram::WriteBody(std::ostream& out) const {
    m_showIf.WriteToStream(out);
    WriteArray(out, parameter);
    name.Write(out);
    WriteArray(out, used);
    WriteLE(out, scale);
    WriteLE(out, lower);
    WriteLE(out, upper);
    WriteLE(out, bins);
    return out.good();
}

bool CScrRptHistogram::IsShown(const CScrCollectedData* data) const {
    return m_showIf.Evaluate(data ? &data->GetStepMap() : nullptr);
}

void CScrRptHistogram::SetUpGraph(CReportGraphData& graph) const {
    graph.SetTitleText(CTableCellText(name, {}));
    // The x axis takes its title from slot 0 alone, even when further slots add curves for other
    // parameters.
    const SScrParameterRow& row = GetScriptStepRegistry(scriptKind).GetParameterDesc(parameter[0]);
    const CStr title(boost::wformat(L"%s (%s)") % (row.name != 0 ? CStr(row.name) : CStr()) % (row.label != 0 ? CStr(row.label) : CStr()));
    if (CReportGraphAxis* x = graph.AddAxis(AXIS_BOTTOM, 1, title)) {
        x->autoMin = x->autoMax = 0;
        x->min = lower;
        x->max = upper;
        x->linear = scale == 1 ? 1 : 0;
        x->reversed = 0;
        x->labelColor = kHistAxisGrey;
        x->titleColor = 0;
    }
    if (CReportGraphAxis* y = graph.AddAxis(AXIS_LEFT, 2, CStr(u"Counts"))) {
        y->autoMin = 0;
        y->min = 0;
        y->autoMax = 1;
        y->linear = 1;
        y->reversed = 0;
    }
    for (int s = 0; s < kSlots; ++s) {
        const auto k = static_cast<std::size_t>(s);
        if (!used[k]) continue;
        CReportGraphCurve* curve = graph.AddCurve(HistParameterName(scriptKind, parameter[k]), 1, 2, 0);
        if (!curve) continue;
        curve->visible = 1;
        // The colour follows the slot, not the curve's position: with slots 0 and 3 in use, the
        // second curve gets colour 3 and keeps it if slot 1 is added later.
        curve->lineColor = curve->fillColor = GetSeriesColor(static_cast<std::uint16_t>(s));
        curve->penStyle = 0;
        curve->drawMode = CURVE_BARS;
    }
    graph.SetGraphMode(2);
}

void CScrRptHistogram::Count(CReportGraphData& graph, const SScrDataSet* dataSet, const CScrCollTableData* table) const {
    // Clearing first means that the early returns below leave empty curves rather than the counts
    // of an earlier call.
    for (std::size_t c = 0; c < graph.GetCurves().size(); ++c)
        if (CReportGraphCurve* curve = graph.GetCurve(c)) curve->ClearPoints();
    if (!dataSet) return;
    std::vector<std::uint16_t> columns;
    // Without records the width is unknown; 0xFFFF then lets any column below it through, so the
    // data set alone decides.
    const std::uint16_t width = table && table->GetTotalPoints() > 0 ? table->GetValueCount() : 0xFFFF;
    for (int s = 0; s < kSlots; ++s) {
        const auto k = static_cast<std::size_t>(s);
        if (!used[k]) continue;
        // GetParameterColumn reports an absent parameter as the parameter count, which the test
        // below catches. One absent column abandons the whole count, not just its own curve.
        const std::uint16_t c = GetParameterColumn(parameter[k], dataSet);
        // A column the records are too narrow for is as absent as one the set does not name.
        if (c >= dataSet->GetParameterCount() || c >= width) return;
        columns.push_back(c);
    }
    const bool logarithmic = scale == 0;
    // A logarithmic scale cannot start at or below zero, so such a bound is replaced: a lower
    // bound of 0 becomes 1e-30. Written as a negated test, this also catches NaN.
    const double lo = logarithmic && !(lower > 0) ? kHistLogFloor : lower;
    const double hi = logarithmic && !(upper > 0) ? kHistLogFloor : upper;
    std::vector<CHistogram> counters(columns.size());
    for (CHistogram& counter : counters) counter.Setup(bins, lo, hi, logarithmic ? CHistogram::Logarithmic : CHistogram::Linear);
    if (table) {
        auto& records = const_cast<CScrCollTableData&>(*table);
        // The cap applies to records visited, not to values counted: j also advances for invalid
        // points.
        const std::uint32_t count = std::min(records.GetTotalPoints(), kMaxRecords);
        std::uint32_t j = 0;
        records.ForEachPoint([&](const SScrPointView& point) {
            if (j++ >= count || !point.IsValid()) return;
            for (std::size_t i = 0; i < columns.size(); ++i)
                if (columns[i] < point.valueCount) counters[i].FindBin(static_cast<double>(point.Value(columns[i]))) += 1.0;
        });
    }
    if (counters.empty()) return;
    CNumVector<double> centres;
    counters.front().GetBinCentres(centres);
    const std::vector<double> xs(centres.data(), centres.data() + centres.GetCount());
    // Counter i belongs to the i-th used slot, not to slot i: slots 0, 2 and 5 give counters 0, 1
    // and 2, in step with the curves. All counters share the same bins and bounds, so the centres
    // of the first serve for every curve.
    for (std::size_t i = 0; i < counters.size(); ++i) {
        const CNumVector<double>& counts = counters[i].GetBins();
        if (CReportGraphCurve* curve = graph.GetCurve(i))
            curve->SetPoints(std::vector<double>(xs), std::vector<double>(counts.data(), counts.data() + counts.GetCount()));
    }
}

CReportDataItemBase* CScrRptHistogram::Build(CReportPageData& page, CReportModel&, CReportDataItemBase* previous,
                                             const SScrDataSet* dataSet, const CScrCollTableData* table,
                                             const std::shared_ptr<CSampleLog>&, const CStr&) {
    CReportGraphData* graph = page.AddGraphItem(previous, kHistItemLeft, kHistItemRight);
    if (!graph) return previous;
    SetUpGraph(*graph);
    Count(*graph, dataSet, table);
    // The y maximum is automatic, so the axes are updated only once the counts are in.
    graph->UpdateAxes();
    return graph;
}

// Slots are numbered from 0 here, and an unused slot shows the "none" text although its parameter
// value is still stored.
CReportDataItemBase* CScrRptHistogram::DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const {
    CLabelValueTable table(&page, CTableCellText(CStr(res::IDS_HISTOGRAM_SETTINGS_TITLE), {}), kHistItemLeft, kHistItemRight);
    table.SetLabelFraction(0.5);
    table.AddRowById(res::IDS_SCR_RPT_NAME_LABEL, name);
    AddShowIfRows(m_showIf, table);
    for (int s = 0; s < kSlots; ++s) {
        const auto k = static_cast<std::size_t>(s);
        table.AddRow(CStr(FormatFromResource(res::IDS_GRAPH_SLOT_N) % s),
                     used[k] ? HistParameterName(scriptKind, parameter[k]) : CStr(res::IDS_TABLE_CHOICE_NONE));
    }
    return table.GetItem(previous);
}
