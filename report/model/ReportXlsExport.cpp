/*
 * Lays a report model out in worksheet cells. WriteReportModelXls adds a sheet for each page,
 * sorts the page's items and hands each one a start row; WriteXlsItem picks the writer by the
 * item's type, and the row count it answers moves the next item down. Inside a graph, the blocks
 * answer rows and columns, so that the next block goes to the right and the tallest one sets the
 * height. Cell calls name no sheet, so a page's sheet must be added before its cells are written.
 */
#include "report/model/ReportXlsExport.h"

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportImageData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportSeriesBlock.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/CXlsWorkbookWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

bool ExportReportModelToXls(const CReportModel& model, const CStr& targetPath) {
    CXlsWorkbookWriter writer(targetPath);
    WriteReportModelXls(model, writer);
    return writer.SaveXlsWorkbook();
}

void WriteReportModelXls(const CReportModel& model, CXlsWorkbookWriter& writer) {
    for (auto page = model.PagesBegin(); page != model.PagesEnd(); ++page) {
        if (!*page) continue;
        writer.AddXlsSheetForPage((*page)->GetTitle());
        // Output order without reordering the page the windows show.
        std::vector<const CReportDataItemBase*> items;
        for (auto it = (*page)->ItemsBegin(); it != (*page)->ItemsEnd(); ++it)
            if (*it) items.push_back(it->get());
        // Stable, so items that compare equal keep the order they have on the page.
        std::stable_sort(items.begin(), items.end(), [](const CReportDataItemBase* a, const CReportDataItemBase* b) {
            return CompareItemsForOutput(*a, *b);
        });
        int row = 0;
        for (const CReportDataItemBase* item : items) row += WriteXlsItem(*item, writer, row);
    }
}

int WriteXlsItem(const CReportDataItemBase& item, CXlsWorkbookWriter& writer, int row) {
    if (const auto* text = dynamic_cast<const CReportTextData*>(&item)) {
        writer.WriteXlsTextCell(row, 0, text->GetDisplayText());
        return 1;
    }
    if (const auto* table = dynamic_cast<const CReportTableData*>(&item)) return WriteXlsTable(*table, writer, row);
    if (const auto* graph = dynamic_cast<const CReportGraphData*>(&item)) return WriteXlsGraph(*graph, writer, row);
    if (const auto* header = dynamic_cast<const CReportHeaderData*>(&item)) return WriteXlsHeader(*header, writer, row);
    // Zero rows let the next item start on this same row.
    return 0;  // pictures and kinds the writer does not know
}

int WriteXlsHeader(const CReportHeaderData& header, CXlsWorkbookWriter& writer, int row) {
    int rows = 0;
    // Parts go through WriteXlsItem again, each starting below the rows taken so far, so a header
    // may hold a kind of item that has its own writer.
    for (const CReportDataItemBase* part : header.GetParts())
        if (part) rows += WriteXlsItem(*part, writer, row + rows);
    return rows;
}

int WriteXlsTable(const CReportTableData& table, CXlsWorkbookWriter& writer, int row) {
    int r = row;
    if (table.IsShowTitle()) {
        writer.WriteXlsTextCell(r, 0, table.GetTitleText());
        // One row for the title and one left empty.
        r += 2;
    }
    // Collecting the visible columns first packs them together: the index in this list is the
    // sheet column, so a hidden column leaves no gap.
    std::vector<const CTableColumnInfo*> visible;
    for (const auto& column : table.GetColumns())
        if (column && column->visible) visible.push_back(column.get());
    if (table.IsShowColumnHeaders()) {
        for (std::size_t i = 0; i < visible.size(); ++i)
            writer.WriteXlsTextCell(r, static_cast<int>(i), visible[i]->GetTitleText(true));
        ++r;
    }
    // Columns may differ in length, so the loop runs until no column has a row k. With 3 and 5
    // rows, five sheet rows are written and the first column stays blank in the last two. With no
    // visible column it ends at once.
    for (std::size_t k = 0;; ++k) {
        bool any = false;
        for (std::size_t i = 0; i < visible.size(); ++i) {
            const CTableColumnInfo& column = *visible[i];
            if (!column.data || k >= column.data->GetRowCount()) continue;
            any = true;
            if (column.data->IsText()) {
                writer.WriteXlsTextCell(r, static_cast<int>(i), column.GetCellText(k));
            } else {
                const double value = column.GetCellValue(k);
                // A NaN leaves its cell empty, but the row already counts, so later rows stay in
                // line.
                if (!std::isnan(value)) writer.WriteXlsNumberCell(r, static_cast<int>(i), value);
            }
        }
        if (!any) break;
        ++r;
    }
    // With title, headers and 3 data rows from row 10, r ends at 16 and the answer is 8: the next
    // item starts at row 18.
    return r - row + 2;
}

// A curve without data or without an axis writes nothing and takes no columns, yet its linked
// curve is still followed and then starts in the same column. Linked curves use the axes of the
// first one, and the chain of links must end, as nothing else stops the recursion.
SXlsBlockSize WriteXlsCurve(const CReportGraphCurve& curve, const CReportGraphAxis* xAxis,
                            const CReportGraphAxis* yAxis, CXlsWorkbookWriter& writer, int row, int column) {
    SXlsBlockSize size;
    const auto x = curve.GetXData();
    const auto y = curve.GetYData();
    if (x && y && xAxis && yAxis) {
        writer.WriteXlsTextCell(row, column, curve.GetTitleText());
        writer.WriteXlsTextCell(row + 1, column, xAxis->GetTitleText(true));
        writer.WriteXlsTextCell(row + 1, column + 1, yAxis->GetTitleText(true));
        // Points are pairs, so values beyond the shorter side are dropped.
        const std::size_t n = std::min(x->GetValues().size(), y->GetValues().size());
        for (std::size_t i = 0; i < n; ++i) {
            const int r = row + 2 + static_cast<int>(i);
            writer.WriteXlsNumberCell(r, column, xAxis->ToDisplay(x->GetValues()[i]));
            writer.WriteXlsNumberCell(r, column + 1, yAxis->ToDisplay(y->GetValues()[i]));
        }
        // Two rows for the curve title and the axis titles come on top of the points.
        size = {static_cast<int>(n) + 2, 2};
    }
    if (const CReportGraphCurve* linked = GetLinkedCurve(curve)) {
        const SXlsBlockSize next = WriteXlsCurve(*linked, xAxis, yAxis, writer, row, column + size.columns);
        size.columns += next.columns;
        size.rows = std::max(size.rows, next.rows);
    }
    return size;
}

// The length of x decides the rows: a shorter y leaves blank cells and a longer one is cut. A null
// y column keeps its empty place, so the width is always the number of y columns plus one.
SXlsBlockSize WriteXlsSeriesBlock(const CReportSeriesBlock& block, CXlsWorkbookWriter& writer, int row, int column) {
    if (!block.xData) return {};
    const std::vector<double>& x = block.xData->GetValues();
    for (std::size_t i = 0; i < x.size(); ++i) {
        const int r = row + static_cast<int>(i);
        writer.WriteXlsNumberCell(r, column, x[i]);
        for (std::size_t j = 0; j < block.yData.size(); ++j) {
            const auto& y = block.yData[j];
            if (y && i < y->GetValues().size())
                writer.WriteXlsNumberCell(r, column + 1 + static_cast<int>(j), y->GetValues()[i]);
        }
    }
    return {static_cast<int>(x.size()), static_cast<int>(block.yData.size()) + 1};
}

int WriteXlsGraph(const CReportGraphData& graph, CXlsWorkbookWriter& writer, int row) {
    // Written even when there is no title or subtitle, so the data starts at row + 3 in every
    // graph.
    writer.WriteXlsTextCell(row, 0, graph.GetTitleItem() ? graph.GetTitleItem()->GetDisplayText() : CStr());
    writer.WriteXlsTextCell(row + 1, 0, graph.GetSubtitleItem() ? graph.GetSubtitleItem()->GetDisplayText() : CStr());
    int column = 0;
    int rows = 0;
    for (const auto& curve : graph.GetCurves()) {
        if (!curve) continue;
        const SXlsBlockSize size =
            WriteXlsCurve(*curve, graph.FindAxis(curve->GetSlot(CURVE_SLOT_X).axisId),
                          graph.FindAxis(curve->GetSlot(CURVE_SLOT_Y).axisId), writer, row + 3, column);
        column += size.columns;
        rows = std::max(rows, size.rows);
    }
    if (const CReportSeriesBlock* block = graph.GetSeriesBlock())
        rows = std::max(rows, WriteXlsSeriesBlock(*block, writer, row + 3, column).rows);
    // Title, subtitle, a gap, the data and a closing empty row. A curve of 10 points takes 12
    // rows, so the answer is 16: data fills row + 3 to row + 14.
    return 4 + rows;
}
