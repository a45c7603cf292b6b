/*
 * Turns one result record of a script into report items on a page, each placed below the item
 * handed in as previous. BuildOutputPage deals with a missing Python and with error text, and
 * passes the rest to BuildOutputItems, which picks graph, tables or summary by the pointer that is
 * set. A graph is filled in two passes that must keep their order: FillGraphItem creates axes and
 * curve slots, then FillGraphCurves finds the slots by index and gives them style and points.
 * Column tables get their widths from the measured text before their cells are added.
 */
#include "udr/UDROutputPage.h"

#include "foundation/CTableCellText.h"
#include "platform/ui/DC.h"
#include "report/model/CColumnTable.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReport.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ItemRect.h"
#include "report/model/ReportColor.h"
#include "report/model/ReportStyleFont.h"
#include "resources/ids/ScriptedReports.h"
#include "udr/CPyManager.h"
#include "udr/CUDRSubReport.h"

#include <cmath>

namespace {

// Identifiers that tie a curve to its axes: AddAxis registers them, FindAxis and AddCurve refer to
// them.
constexpr int kAxisX = 1;
constexpr int kAxisY = 2;
constexpr int kAxisYY = 3;
constexpr float kFirstCurveDesaturation = 0.4F;
// Both the width each column begins with and the limit above which its text counts as overflowing.
constexpr int kStartWidth = 100;

// A null axis is accepted because the yy axis exists only when a curve needs it.
void ScaleAxis(CReportGraphAxis* axis, const SUDRRange& range, bool linear, bool inverted) {
    if (!axis) return;
    SetAxisScaleFlags(*axis, range.autoMinimum, range.autoMaximum);
    if (linear) {
        axis->linear = 1;
        // Just a starting value: a fixed minimum, say 5, replaces this 0 below, while an automatic
        // one leaves it in place.
        axis->min = 0.0;
    } else {
        axis->linear = 0;
    }
    axis->reversed = inverted ? 1 : 0;
    if (!range.autoMinimum) axis->min = range.minimum;
    if (!range.autoMaximum) axis->max = range.maximum;
}

} // namespace

CStr GetKindText(int kind) {
    switch (kind) {
    case 1: return CStr(res::IDS_UDR_KIND_GRAPH);
    case 2: return CStr(res::IDS_UDR_KIND_TABLE);
    case 3: return CStr(res::IDS_UDR_KIND_SUMMARY);
    default: return {};
    }
}

CReportDataItemBase* BuildOutputPage(CReport& report, const OutputItemRef& item, CReportModel&, CReportPageData& page,
                                     CReportDataItemBase* previous) {
    if (!CPyManager::IsPythonAvailable()) return report.AddReportErrorTable(page, previous);
    if (item.output) {
        // A run that left no text adds nothing to the page, so the next item follows directly on
        // previous.
        if (item.output->combinedText.IsEmpty()) return previous;
        report.AddErrorText(item.output->combinedText);
        return report.AddReportErrorTable(page, previous);
    }
    return BuildOutputItems(item, page, previous);
}

CReportDataItemBase* BuildOutputItems(const OutputItemRef& item, CReportPageData& page, CReportDataItemBase* previous) {
    if (item.graph) {
        CReportGraphData* graph = page.AddGraphItem(previous, kUDRItemLeft, kUDRItemRight);
        if (!graph) return previous;
        graph->SetRect(MakeItemRect(kUDRItemLeft, 0, kUDRItemRight, previous ? kUDRGraphBottomBelow : kUDRGraphBottomTop),
                       true);
        graph->SetTitleText(CTableCellText(item.graph->title, {}));
        FillGraphItem(item.graph.get(), graph);
        FillGraphCurves(item.graph.get(), graph);
        return graph;
    }
    if (item.table) {
        for (const SUDRTableData& data : item.table->tables) {
            CColumnTable table(&page, CTableCellText(data.name, {}), static_cast<std::uint16_t>(data.columns.size()),
                               kUDRItemLeft, kUDRItemRight);
            // Asked for before the filling, because ComputeColumnWidths takes the cell font and
            // the free width from the table's report item.
            table.GetItem(previous);
            // Without an item the next table is still placed below the last one that succeeded.
            if (CReportDataItemBase* placed = FillColumnTable(data, table)) previous = placed;
        }
        return previous;
    }
    if (item.summary) {
        for (const SUDRSummarySection& section : item.summary->sections) {
            CLabelValueTable table(&page, CTableCellText(section.name, {}), kUDRItemLeft, kUDRItemRight);
            FillLabelValueTable(section, table);
            // Here the rows go in first and the item is asked for afterwards, the reverse of the
            // column tables.
            previous = table.GetItem(previous);
        }
        return previous;
    }
    return previous;
}

void FillGraphItem(const SUDRGraph* graph, CReportGraphData* item) {
    if (!graph || !item) return;
    item->AddAxis(AXIS_BOTTOM, kAxisX, graph->xLabel);
    item->AddAxis(AXIS_LEFT, kAxisY, graph->yLabel);
    bool anyOnYY = false;
    // One curve that is not on the y axis is enough to need the right-hand axis.
    for (const SUDRCurve& curve : graph->curves) anyOnYY = anyOnYY || !curve.onYAxis;
    if (anyOnYY) item->AddAxis(AXIS_RIGHT, kAxisYY, graph->yyLabel);
    ScaleAxis(item->FindAxis(kAxisX), graph->xRange, graph->xLinear, graph->xInverted);
    ScaleAxis(item->FindAxis(kAxisY), graph->yRange, graph->yLinear, graph->yInverted);
    ScaleAxis(item->FindAxis(kAxisYY), graph->yyRange, graph->yyLinear, graph->yyInverted);
    item->SetGraphMode(2);
    for (const SUDRCurve& curve : graph->curves) {
        // Slots are created in the order of the records; FillGraphCurves relies on that when it
        // pairs them by index.
        CReportGraphCurve* added = item->AddCurve(curve.name, kAxisX, curve.onYAxis ? kAxisY : kAxisYY, 0);
        if (added) SetCurveSplitSegments(*added, curve.smooth ? 1 : 0);
    }
}

void FillGraphCurves(const SUDRGraph* graph, CReportGraphData* item) {
    if (!graph || !item) return;
    for (std::size_t i = 0; i < graph->curves.size(); ++i) {
        CReportGraphCurve* curve = item->GetCurve(i);
        if (!curve) break;
        const SUDRCurve& record = graph->curves[i];
        curve->ClearPoints();
        const auto series = static_cast<std::uint16_t>(i);
        // A colour of 0 or more is the script's own; a negative one takes the palette colour for
        // the curve's position.
        COLORREF colour = record.colour >= 0 ? static_cast<COLORREF>(record.colour) : CReportGraphData::GetCurveColor(series);
        // Exactly -1 softens the first curve's palette colour; another negative value, such as -2,
        // keeps it at full strength.
        if (i == 0 && record.colour == -1) colour = DesaturateColor(colour, kFirstCurveDesaturation);
        // Markers 0 to 11 are used as given; outside that range the curve's position picks one, so
        // -1 and 12 are treated alike.
        const std::int32_t marker = record.marker >= 0 && record.marker <= 11 ? record.marker : GetMarkerIndex(series);
        SetCurveDrawMode(*curve, record.graphType);
        SetCurveColor(*curve, colour);
        SetCurveFillColor(*curve, colour);
        SetCurvePenStyle(*curve, record.lineStyle);
        SetCurveMarker(*curve, marker, 0);
        ShowCurve(*curve);
        std::vector<double> xs, ys;
        xs.reserve(record.points.size());
        ys.reserve(record.points.size());
        for (const auto& [x, y] : record.points) {
            xs.push_back(x);
            ys.push_back(y);
        }
        curve->SetPoints(xs, ys);
    }
}

// Shares out the whole free width, not just what the text lacks. For two columns measuring 160 and
// 130 on an item from 75 to 775, the overflows are 60 and 30, the free width is 700 - 200 + 1 =
// 501, and the shares 334 and 167 give widths of 434 and 267.
std::vector<int> ComputeColumnWidths(const SUDRTableData& data, const CColumnTable& table) {
    std::vector<int> widths(data.columns.size(), kStartWidth);
    const CReportTableData* item = table.GetReportItem();
    if (!item || data.columns.empty()) return widths;
    std::vector<const CStr*> longest;
    for (const std::vector<CStr>& column : data.columns) {
        // One column without entries leaves all columns at the starting width.
        if (column.empty()) return widths;
        const CStr* best = &column.front();
        // Longest means most characters, not widest on screen, and the title and alignment entries
        // count too. Only this one entry per column is measured.
        for (const CStr& entry : column)
            if (entry.GetLength() > best->GetLength()) best = &entry;
        longest.push_back(best);
    }
    // Measured as the screen shows the table's cell font.
    ui::Bitmap screen(1, 1);
    ui::DC dc(screen);
    SStyleFontSelection font;
    SelectReportStyleFont(font, item->GetCellStyleSlot(), dc);
    std::vector<float> overflow;
    float total = 0.0F;
    for (const CStr* text : longest) {
        const int measured = dc.GetTextExtent(text->Str()).cx;
        const float over = measured > kStartWidth ? std::ceil(static_cast<float>(measured - kStartWidth)) : 0.0F;
        overflow.push_back(over);
        total += over;
    }
    // Restored ahead of the returns below, so none of them leaves with the font still selected.
    RestoreReportStyleFont(font);
    // Nothing overflows, and going on would divide by zero.
    if (total < 1.0F) return widths;
    int sum = 0;
    for (int w : widths) sum += w;
    const SItemRect& rect = item->GetRect();
    const int free = rect.right - rect.left - sum + 1;
    // Eight columns already take 800 of 700, which gives -99: there is nothing to share, and the
    // text stays wider than its column.
    if (free < 1) return widths;
    for (std::size_t i = 0; i < widths.size(); ++i)
        widths[i] += static_cast<int>(std::floor(overflow[i] * static_cast<float>(free) / total));
    return widths;
}

// Each column carries its own header: entry 0 is the title, entry 1 the alignment letter, the
// cells follow. {"P", "c", "1", "2"} gives a centred column P with two cells.
CReportDataItemBase* FillColumnTable(const SUDRTableData& data, CColumnTable& table) {
    const std::vector<int> widths = ComputeColumnWidths(data, table);
    for (std::size_t i = 0; i < data.columns.size(); ++i) {
        const std::vector<CStr>& column = data.columns[i];
        // Without an alignment entry the column is skipped, since column[1] is read below and
        // size() - 2 would wrap round.
        if (column.size() <= 1) continue;
        const auto index = static_cast<std::uint16_t>(i);
        table.SetColumnTitle(index, column[0]);
        if (const std::shared_ptr<CTableColumnInfo> info = table.GetColumn(index)) {
            const CStr& align = column[1];
            // A letter other than l or c, or an empty entry, aligns to the right.
            info->alignment = align == u"l" ? COLUMN_ALIGN_LEFT : align == u"c" ? COLUMN_ALIGN_CENTRE : COLUMN_ALIGN_RIGHT;
            info->width = widths[i];
        }
        table.ReserveRows(column.size() - 2);
        for (std::size_t k = 2; k < column.size(); ++k) table.AddColumnText(index, column[k]);
    }
    return table.GetReportItem();
}

CReportDataItemBase* FillLabelValueTable(const SUDRSummarySection& section, CLabelValueTable& table) {
    for (const auto& [label, value] : section.rows) table.AddRow(label, value);
    return table.GetReportItem();
}
