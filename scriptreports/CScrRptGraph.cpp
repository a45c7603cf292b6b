/*
 * Stores the settings of a graph item and turns them, with a table of collected records, into a
 * report graph. Slot 0 stands for the horizontal axis and slots 1 to 6 for the curves; the slot
 * arrays share that index. SetUpGraph must run before FillGraph, because the first creates the
 * curves and the second only finds them by position and gives them points. UpdateAxes follows once
 * the points are in place. Reading accepts seven stored layouts, while writing produces the newest
 * one.
 */
#include "scriptreports/CScrRptGraph.h"

#include "foundation/BinaryStream.h"
#include "foundation/CTableCellText.h"
#include "foundation/MessageFormat.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/ReportColor.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/Schedule.h"
#include "resources/ids/ScheduleStatistics.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"
#include "scriptreports/ScrStatLimitsImpl.h"

#include <boost/format.hpp>

#include <istream>
#include <optional>
#include <ostream>
#include <vector>

using namespace scrstat;

namespace {
constexpr std::int32_t kGraphItemLeft = 75, kGraphItemRight = 775;
constexpr COLORREF kGraphAxisGrey = 0x808080;

CStr GraphParameterName(int kind, std::uint16_t parameter) {
    const std::uint16_t id = GetScriptStepRegistry(kind).GetParameterDesc(parameter).name;
    return id != 0 ? CStr(id) : CStr();
}

CStr GraphAxisTitled(const CStr& label, const CStr& unit) { return CStr(boost::wformat(L"%s (%s)") % label % unit); }
} // namespace

// Reset leaves slot 0's parameter alone, so it needs a value here first. 0xFFFF stays until a
// stored item or the editor replaces it.
CScrRptGraph::CScrRptGraph(int kind) : CScrShowIfBase(kind), scriptKind(kind) {
    parameter[0] = 0xFFFF;
    Reset();
}

void CScrRptGraph::Reset() {
    m_showIf.Reset();
    name = CStr(res::IDS_GRAPH_NAME);
    stride = 1;
    useStart = useEnd = 0;
    startMinutes = 0;
    endMinutes = 10000.0;
    windowMode = 1;
    firstN = lastN = 2000;
    drawMarkers = 0;
    drawLines = 1;
    // Slot 0's parameter survives a reset: the horizontal mode says whether it is plotted.
    parameter[1] = 0;
    for (int s = 2; s < kSlots; ++s) parameter[static_cast<std::size_t>(s)] = 1;
    scale.fill(1);
    automatic.fill(1);
    minimum.fill(0);
    maximum.fill(1.0);
    used.fill(0);
    used[0] = used[1] = 1;
    horizontalMode = kElapsedTime;
    timeOrigin = 1;
}

// Reset comes first so that whatever an older layout lacks keeps its default; versions 1 to 4, for
// instance, carry no show-if condition. The fields have no tags, so each version branch must
// consume exactly the bytes its version wrote, or everything after it is read from the wrong
// place. A false return can leave the item partly filled.
bool CScrRptGraph::ReadBody(std::istream& in) {
    const std::uint8_t version = GetStoredVersion();
    if (version < 1 || version > 7) return false;
    Reset();
    if (version >= 6) {
        if (!m_showIf.ReadFromStream(in)) return false;
    } else if (version == 5) {
        std::int32_t legacy = 0;
        if (!ReadLE(in, legacy)) return false;
        m_showIf.SetFromLegacyNumber(legacy);
    }
    if (!ReadLE(in, stride) || !ReadLE(in, useStart) || !ReadLE(in, startMinutes) || !ReadLE(in, useEnd) ||
        !ReadLE(in, endMinutes) || !ReadLE(in, windowMode))
        return false;
    if (version >= 7) {
        if (!ReadLE(in, firstN) || !ReadLE(in, lastN)) return false;
    } else {
        // Before version 7 the two counts took 16 bits each. Reading them straight into the 32-bit
        // members would swallow the fields that follow.
        std::uint16_t first = 0, last = 0;
        if (!ReadLE(in, first) || !ReadLE(in, last)) return false;
        firstN = first;
        lastN = last;
    }
    if (!ReadLE(in, drawMarkers) || !ReadLE(in, drawLines)) return false;
    const std::size_t slots = version < 2 ? 3 : kSlots;
    if (!ReadArray(in, parameter, slots) || !ReadArray(in, scale, slots) || !ReadArray(in, automatic, slots) ||
        !ReadArray(in, minimum, slots) || !ReadArray(in, maximum, slots))
        return false;
    // Version 1 stored three slots. The others get a 0 to 0 range, which SetUpGraph does not apply
    // because automatic is 1.
    for (std::size_t s = slots; s < kSlots; ++s) {
        parameter[s] = 1;
        scale[s] = 1;
        automatic[s] = 1;
        minimum[s] = 0;
        maximum[s] = 0;
    }
    // Versions 1 and 2 held a single flag here: nonzero meant record time and 0 meant a parameter.
    // Elapsed time could not be expressed, and no time origin was stored.
    if (version <= 2) {
        std::uint16_t v = 0;
        if (!ReadLE(in, v)) return false;
        horizontalMode = v != 0 ? kRecordTime : kParameterX;
        timeOrigin = 0;
    } else if (!ReadLE(in, horizontalMode) || !ReadLE(in, timeOrigin)) {
        return false;
    }
    // Version 1 stored a use flag for slot 2 only, and ahead of the name; from version 2 the whole
    // array follows the name.
    if (version < 2) {
        used.fill(0);
        used[0] = used[1] = 1;
        if (!ReadLE(in, used[2])) return false;
    }
    if (version < 4) name.ReadNarrowText(in, kOldNameBytes);
    else name.Read(in);
    if (version >= 2 && !ReadArray(in, used)) return false;
    return in.good();
}

// The order and the width of each field must match the version 7 path of ReadBody. Changing a
// member's type changes the stored layout too, and then needs a new version number and a branch
// for the old one.
bool CScrRptGraph::WriteBody(std::ostream& out) const {
    m_showIf.WriteToStream(out);
    WriteLE(out, stride);
    WriteLE(out, useStart);
    WriteLE(out, startMinutes);
    WriteLE(out, useEnd);
    WriteLE(out, endMinutes);
    WriteLE(out, windowMode);
    WriteLE(out, firstN);
    WriteLE(out, lastN);
    WriteLE(out, drawMarkers);
    WriteLE(out, drawLines);
    WriteArray(out, parameter);
    WriteArray(out, scale);
    WriteArray(out, automatic);
    WriteArray(out, minimum);
    WriteArray(out, maximum);
    WriteLE(out, horizontalMode);
    WriteLE(out, timeOrigin);
    name.Write(out);
    WriteArray(out, used);
    return out.good();
}

// Without collected data the condition is evaluated against a null step map.
bool CScrRptGraph::IsShown(const CScrCollectedData* data) const {
    return m_showIf.Evaluate(data ? &data->GetStepMap() : nullptr);
}

// The values are matched by position, and the order differs from the stored one: both use flags
// come before both times.
SScrRecordWindowSettings CScrRptGraph::GetWindowSettings() const {
    return {stride, useStart, useEnd, startMinutes, endMinutes, windowMode, firstN, lastN, timeOrigin};
}

// A zero resource id becomes empty text, but the pattern stays, so a parameter with neither name
// nor label gives a blank followed by empty parentheses.
CStr CScrRptGraph::AxisTitle(std::uint16_t id) const {
    const SScrParameterRow& row = GetScriptStepRegistry(scriptKind).GetParameterDesc(id);
    return GraphAxisTitled(row.name != 0 ? CStr(row.name) : CStr(), row.label != 0 ? CStr(row.label) : CStr());
}

void CScrRptGraph::SetUpGraph(CReportGraphData& graph) const {
    graph.SetTitleText(CTableCellText(name, {}));
    CStr horizontal;
    if (horizontalMode == kRecordTime) horizontal = GraphAxisTitled(CStr(res::IDS_STAT_TIME), CStr(res::IDS_UNIT_MINUTES));
    else if (horizontalMode == kElapsedTime) horizontal = GraphAxisTitled(CStr(res::IDS_STAT_ELAPSED_TIME), CStr(res::IDS_UNIT_MINUTES));
    else horizontal = AxisTitle(parameter[0]);
    std::array<CReportGraphAxis*, kSlots> axes{};
    axes[0] = graph.AddAxis(AXIS_BOTTOM, 1, horizontal);
    // Slot s owns axis number s + 1, and its curve below is added with the same number, so slot 3
    // goes with axis 4. Axes are made for unused slots as well; curves are not.
    for (int s = 1; s < kSlots; ++s)
        axes[static_cast<std::size_t>(s)] = graph.AddAxis(s == 1 ? AXIS_LEFT : AXIS_RIGHT, s + 1, AxisTitle(parameter[static_cast<std::size_t>(s)]));
    // Counts the used slots from 2 up. From two on, the vertical axes take their curves' colors:
    // with slots 2 and 4 in use, slot 4's axis and curve both get series color 3. With fewer, the
    // axis colors are left as AddAxis set them.
    int extra = 0;
    for (int s = 2; s < kSlots; ++s) extra += used[static_cast<std::size_t>(s)] ? 1 : 0;
    for (int s = 0; s < kSlots; ++s) {
        const auto k = static_cast<std::size_t>(s);
        CReportGraphAxis* axis = axes[k];
        if (!axis) continue;
        axis->autoMin = axis->autoMax = automatic[k] ? 1 : 0;
        if (!automatic[k]) {
            axis->min = minimum[k];
            axis->max = maximum[k];
        }
        axis->linear = scale[k] == 1 ? 1 : 0;
        axis->reversed = 0;
        if (s == 0) {
            axis->labelColor = kGraphAxisGrey;
            axis->titleColor = 0;
        } else if (extra >= 2) {
            axis->labelColor = axis->titleColor = GetSeriesColor(static_cast<std::uint16_t>(s - 1));
        }
    }
    // Lines and markers together is also the result when both flags are clear.
    const std::int32_t mode = drawLines && !drawMarkers ? CURVE_LINE : drawMarkers && !drawLines ? CURVE_MARKERS : CURVE_LINE_AND_MARKERS;
    for (int s = 1; s < kSlots; ++s) {
        const auto k = static_cast<std::size_t>(s);
        if (s > 1 && !used[k]) continue;
        CReportGraphCurve* curve = graph.AddCurve(GraphParameterName(scriptKind, parameter[k]), 1, s + 1, 0);
        if (!curve) continue;
        curve->markerShape = s;
        curve->lineColor = curve->fillColor = GetSeriesColor(static_cast<std::uint16_t>(s - 1));
        curve->split = 0;
        curve->visible = 1;
        curve->penStyle = 0;
        curve->drawMode = mode;
    }
    graph.SetGraphMode(2);
}

// Points are cleared before any check, so each early return leaves empty curves instead of those
// of an earlier fill.
void CScrRptGraph::FillGraph(CReportGraphData& graph, const SScrDataSet* dataSet, const CScrCollTableData* table) const {
    for (std::size_t c = 0; c < graph.GetCurves().size(); ++c)
        if (CReportGraphCurve* curve = graph.GetCurve(c)) curve->ClearPoints();
    if (!dataSet || !table || table->GetTotalPoints() == 0) return;
    const std::uint16_t width = table->GetValueCount();
    // A parameter outside the set, or past the records' width, leaves every curve empty.
    auto column = [&](std::uint16_t id) -> std::optional<std::uint16_t> {
        const std::uint16_t c = GetParameterColumn(id, dataSet);
        if (c >= dataSet->GetParameterCount() || c >= width) return std::nullopt;
        return c;
    };
    std::optional<std::uint16_t> x;
    if (horizontalMode == kParameterX && !(x = column(parameter[0]))) return;
    // Columns are gathered under the same rule by which SetUpGraph adds curves, so position i here
    // is curve i there. With slots 1, 3 and 5 in use, curve 1 belongs to slot 3. If the use flags
    // change in between, values land on the wrong curves.
    std::vector<std::uint16_t> ys;
    for (int s = 1; s < kSlots; ++s) {
        const auto k = static_cast<std::size_t>(s);
        if (s > 1 && !used[k]) continue;
        const std::optional<std::uint16_t> y = column(parameter[k]);
        if (!y) return;
        ys.push_back(*y);
    }
    auto& records = const_cast<CScrCollTableData&>(*table);
    const std::uint32_t count = records.GetTotalPoints();
    // Elapsed time counts from the very first record, even when the window starts later.
    const std::uint32_t t0 = records.GetPoint(0).Time();
    const SScrRecordWindow window =
        ComputeScrRecordWindow(GetWindowSettings(), count, t0, [&records](std::uint32_t t) { return records.FindPointAtTime(t); });
    // The division rounds down, which keeps each index below the end: a window from 0 to 10 with
    // stride 3 gives three points, at records 0, 3 and 6.
    const std::uint32_t points = (window.end - window.start) / window.stride;
    std::vector<double> xs;
    std::vector<std::vector<double>> values(ys.size());
    xs.reserve(points);
    for (auto& v : values) v.reserve(points);
    for (std::uint32_t j = 0; j < points; ++j) {
        const SScrPointView point = records.GetPoint(static_cast<std::uint32_t>(window.start + std::uint64_t{j} * window.stride));
        // An invalid record is skipped for the horizontal values and all curves at once, so the
        // vectors keep equal lengths.
        if (!point.IsValid()) continue;
        // Times are in milliseconds and the axis is in minutes: 90000 becomes 1.5.
        if (horizontalMode == kRecordTime) xs.push_back(static_cast<double>(point.Time()) / 60000.0);
        else if (horizontalMode == kElapsedTime) xs.push_back(static_cast<double>(point.Time() - t0) / 60000.0);
        else xs.push_back(point.Value(*x));
        for (std::size_t i = 0; i < ys.size(); ++i) values[i].push_back(point.Value(ys[i]));
    }
    // Each curve receives its own copy of the horizontal values, while its vertical values can be
    // moved because they are used once.
    for (std::size_t i = 0; i < ys.size(); ++i)
        if (CReportGraphCurve* curve = graph.GetCurve(i)) curve->SetPoints(std::vector<double>(xs), std::move(values[i]));
}

// If the page gives no graph item, the previous item is returned so that the caller's chain of
// items stays intact.
CReportDataItemBase* CScrRptGraph::Build(CReportPageData& page, CReportModel&, CReportDataItemBase* previous,
                                         const SScrDataSet* dataSet, const CScrCollTableData* table,
                                         const std::shared_ptr<CSampleLog>&, const CStr&) {
    CReportGraphData* graph = page.AddGraphItem(previous, kGraphItemLeft, kGraphItemRight);
    if (!graph) return previous;
    SetUpGraph(*graph);
    FillGraph(*graph, dataSet, table);
    graph->UpdateAxes();
    return graph;
}

CReportDataItemBase* CScrRptGraph::DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const {
    CLabelValueTable table(&page, CTableCellText(CStr(res::IDS_GRAPH_SETTINGS_TITLE), {}), kGraphItemLeft, kGraphItemRight);
    table.SetLabelFraction(0.5);
    table.AddRowById(res::IDS_SCR_RPT_NAME_LABEL, name);
    AddShowIfRows(m_showIf, table);
    table.AddRowById(res::IDS_GRAPH_DRAW_MARKERS, CStr(drawMarkers ? res::IDS_STAT_YES : res::IDS_STAT_NO));
    table.AddRowById(res::IDS_GRAPH_DRAW_LINES, CStr(drawLines ? res::IDS_STAT_YES : res::IDS_STAT_NO));
    table.AddRowById(res::IDS_STAT2D_X, horizontalMode == kRecordTime    ? CStr(res::IDS_STAT_TIME)
                                        : horizontalMode == kElapsedTime ? CStr(res::IDS_STAT_ELAPSED_TIME)
                                                                         : GraphParameterName(scriptKind, parameter[0]));
    for (int s = 1; s < kSlots; ++s) {
        const auto k = static_cast<std::size_t>(s);
        // Slot 1 is plotted whatever its use flag says, but this row, like those of the other
        // slots, goes by the flag.
        table.AddRow(CStr(FormatFromResource(res::IDS_GRAPH_SLOT_N) % s),
                     used[k] ? GraphParameterName(scriptKind, parameter[k]) : CStr(res::IDS_TABLE_CHOICE_NONE));
    }
    return table.GetItem(previous);
}
