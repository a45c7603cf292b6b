/*
 * Lays out one report table and draws it on screen or paper, as one block of rows or several side
 * by side. LayoutTable measures title, headings and rows and keeps block count, margin and heights
 * in members, in pixels of the device it measured; the drawing methods read these, so a layout on
 * the same device must come first. PaintTable turns the visible band into a range of rows, while
 * PaginateForPrint cuts the rows into slices that PrintPage draws sheet by sheet. Both paths end
 * in DrawColumnHeaders and DrawTableRows. Item updates, unit changes and resizing run the layout
 * again.
 */
#include "reportwindows/CReportTableWin.h"

#include "foundation/CStr.h"
#include "foundation/CUnits.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/DC.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportNumberText.h"
#include "report/model/ReportStyleFont.h"
#include "reportwindows/ItemWindowDrawing.h"
#include "resources/ids/ReportWindows.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

constexpr unsigned kTableVK_F10 = 0x79;

// A column without data counts as having 0 rows, so callers can loop over it without checking the
// pointer.
int TableColumnRows(const CTableColumnInfo& column) {
    return column.data ? static_cast<int>(column.data->GetRowCount()) : 0;
}

// False for text columns, missing data and rows outside the values, so true means there is a
// number slot holding NaN. Such a cell is measured as 0 high and drawn as nothing.
bool TableCellIsNaN(const CTableColumnInfo& column, int row) {
    if (!column.data || !column.data->IsNumeric() || row < 0) return false;
    const auto& values = column.data->GetValues();
    return static_cast<std::size_t>(row) < values.size() && std::isnan(values[static_cast<std::size_t>(row)]);
}

// Centred numbers are lined up on their decimal point instead of being centred as text. Measuring
// and drawing both ask here, so they agree on which cells are treated that way.
bool TableDecimalColumn(const CTableColumnInfo& column) {
    return column.alignment == COLUMN_ALIGN_CENTRE && column.data && column.data->IsNumeric();
}

// Whether every number of the column surely lays out in one line of `width`, as each cell's
// measuring would find: the longest text its fixed style can give for the largest value fits.
// Spares laying out every number twice a layout.
bool TableNumbersFitOneLine(ui::DC& dc, const CTableColumnInfo& column, int width) {
    // False means only that the quick answer is not available; the caller then measures cell by
    // cell.
    if (!column.data || !column.data->IsNumeric()) return false;
    const CDisplayConversion units(column.numericFormat.units);
    const bool complement = column.complement.Applies();
    double largest = 0;
    for (const double value : column.data->GetValues()) {
        if (std::isnan(value)) continue;  // no text: measures 0
        // The bound must be taken on the number as shown: complement first, then unit conversion,
        // since either can make a small stored value a long text. With base 100, a stored 1 is
        // shown as 99 before conversion.
        const double shown = units(complement ? column.complement.base - value : value);
        if (!std::isfinite(shown)) return false;
        largest = std::max(largest, std::fabs(shown));
    }
    const std::size_t longest = LongestFixedNumberText(column.numericFormat, largest, ui::DC::QuickNumberCharacters());
    return longest > 0 && dc.IsNumberTextSurelyNarrower(longest, width);
}

// Includes the external leading, so it is the distance from one line to the next and not just the
// height of the characters.
int TableLineHeight(ui::DC& dc) {
    const ui::TextMetrics m = dc.GetTextMetrics();
    return m.height + m.externalLeading;
}

} // namespace

// A backspace character in a title marks a line break and becomes a line feed here. LayoutTable
// and DrawColumnHeaders both use this form, so the measured height fits the drawn heading.
CStr ColumnTitleForDrawing(const CTableColumnInfo& column) {
    std::u16string title = column.GetTitleText(true).Str();
    std::replace(title.begin(), title.end(), u'\b', u'\n');
    return CStr(title);
}

CReportTableWin::CReportTableWin() = default;

CReportTableWin::~CReportTableWin() {
    DestroyWindow();
    m_rowOffsets.clear();
}

// The cast gives null when the item is not a table, which is why the methods below test m_table
// before they use it.
void CReportTableWin::AttachItem(CReportDataItemBase* item) {
    CReportDataItemViewBase::AttachItem(item);
    m_table = dynamic_cast<CReportTableData*>(item);
}

// The update is dispatched before the layout, so the layout measures what the update left behind,
// and the repaint is asked for last.
void CReportTableWin::OnItemUpdate(int code) {
    DispatchItemUpdate(code);
    LayoutTable(nullptr);
    Invalidate(true);
}

// Other units change the number texts and with them their widths and line breaks, so the rows need
// measuring again and not just repainting.
void CReportTableWin::OnUnitSelectionChanged() {
    LayoutTable(nullptr);
    Invalidate(true);
}

bool CReportTableWin::CreateItemWindow(CReportDataItemBase* item, ui::Window* parent) {
    return CreateItemWindowWithStyle(item, parent, ui::WS_CLIPCHILDREN | ui::WS_BORDER | ui::WS_TABSTOP);
}

// The pointers belong to the table's own columns and are good only while those columns stay in
// place, so the list is built anew for each use and not kept. Empty without a table or item.
std::vector<const CTableColumnInfo*> CReportTableWin::VisibleColumns() const {
    std::vector<const CTableColumnInfo*> columns;
    if (!m_table || !GetItem()) return columns;
    for (const auto& column : m_table->GetColumns())
        if (column && column->visible) columns.push_back(column.get());
    return columns;
}

// The rectangle includes its right edge, hence the + 1: left 100 and right 699 give 600.
int CReportTableWin::ItemWidthHundredths() const {
    const ui::Rect r = GetItemRect();
    return r.right - r.left + 1;
}

int CReportTableWin::GetMaxRows() const {
    int rows = 0;
    for (const CTableColumnInfo* column : VisibleColumns()) rows = std::max(rows, TableColumnRows(*column));
    return rows;
}

// Rounds up so the last block may be short but no row is lost: 10 rows in 3 blocks give (10 + 2) /
// 3 = 4 per block. Needs m_blocks from the last layout.
int CReportTableWin::RowsPerBlock() const {
    const int rows = GetMaxRows();
    const int blocks = std::max(m_blocks, 1);
    return (rows + blocks - 1) / blocks;
}

// With a null DC it measures on the screen and does nothing while the window does not exist,
// leaving the old results. A print DC replaces the screen's figures with the printer's, so the
// members hold printer pixels until the next layout on screen.
void CReportTableWin::LayoutTable(ui::DC* given) {
    if (!m_table || !GetItem()) return;
    if (!given && !Exists()) return;
    std::optional<CItemScreenDC> screen;
    if (!given) screen.emplace(*this);
    ui::DC& dc = given ? *given : screen->Get();
    const int rx = dc.GetDeviceCaps(ui::LOGPIXELSX), ry = dc.GetDeviceCaps(ui::LOGPIXELSY);
    m_resolutionX = rx;
    m_resolutionY = ry;
    const int W = ItemWidthHundredths();
    const std::vector<const CTableColumnInfo*> columns = VisibleColumns();

    m_titleHeight = 0;
    if (m_table->IsShowTitle()) {
        SStyleFontSelection font;
        SelectReportStyleFont(font, kTitleFont, dc);
        // A quarter of the text height is added as space below the title: 40 pixels of text
        // reserve 50. DrawTableTitle uses the same 5 / 4 and has to keep in step.
        m_titleHeight = MeasureHeading(dc, m_table->GetTitleText(), static_cast<int>(W * rx / 100.0), 0x0D10) * 5 / 4;
        RestoreReportStyleFont(font);
    }
    m_headerHeight = 0;
    if (m_table->IsShowColumnHeaders()) {
        SStyleFontSelection font;
        SelectReportStyleFont(font, kHeadingFont, dc);
        int tallest = 0;
        for (const CTableColumnInfo* column : columns) {
            // Column widths are in hundredths of an inch, and 6 of them are kept free between
            // columns. A width of 106 at 96 dpi gives (106 - 6) * 96 / 100 = 96 pixels for the
            // text. The same formula sets the cell widths when drawing.
            tallest = std::max(tallest, MeasureHeading(dc, ColumnTitleForDrawing(*column), (column->width - 6) * rx / 100, 0x0C11));
        }
        // The extra height holds the rule under the headings, which DrawColumnHeaders places ry /
        // 16 + 1 pixels above the bottom. At 96 dpi the addition is 14 pixels.
        m_headerHeight = tallest + ry / 8 + 2;
        RestoreReportStyleFont(font);
    }

    int S = 0;
    // Each column is rounded down by itself, just as the drawing code steps from column to column.
    // Rounding the sum instead could make the blocks drift from the computed margin and gap.
    for (const CTableColumnInfo* column : columns) S += rx * column->width / 100;
    const int A = W * rx / 100;
    m_blocks = 1;
    m_blockGap = 0;
    // As many whole blocks as fit, with the leftover width shared between them: 1000 pixels and
    // columns of 300 give 3 blocks and a gap of 100 / 2 = 50. The S > 0 test guards the division,
    // and one block has no gap to divide by.
    if (m_table->IsSideBySide() && !m_table->GetColumns().empty() && S > 0) {
        m_blocks = A / S;
        if (m_blocks < 2) m_blocks = 1;
        else m_blockGap = (A % S) / (m_blocks - 1);
    }
    const int M = GetMaxRows();
    const int e = (M + m_blocks - 1) / m_blocks;
    // Drops blocks that would get no rows. With 4 rows and room for 3 blocks, e is 2 and only 2
    // blocks are used. Without rows e is 0, and the count is set to 1 instead of dividing by it.
    m_blocks = e < 1 ? 1 : (M + e - 1) / e;
    // Centres the blocks that are really used. The gap stays as computed for the full count, so in
    // the example of 1000 pixels with 2 blocks left the margin is (1000 - 50 - 600) / 2 = 175.
    m_leftMargin = (A - (m_blocks - 1) * m_blockGap - S * m_blocks) / 2;

    SStyleFontSelection body;
    SelectReportStyleFont(body, m_table->GetCellStyleSlot(), dc);
    if (m_blocks == 1) {
        // One entry more than there are rows. Slot r + 1 first collects the tallest cell of row r,
        // while slot 0 stays 0 as the top of the table. These offsets and m_rowCount are set only
        // for a single block, so readers check m_blocks first.
        m_rowOffsets.assign(static_cast<std::size_t>(M) + 1, 0);
        m_rowCount = M;
        for (const CTableColumnInfo* column : columns) {
            const int rows = std::min(M, TableColumnRows(*column));
            const ui::Rect cell{0, 0, (column->width - 6) * rx / 100, 0};
            // Numbers aligned on their point measure one line of the font (leading included) already.
            const bool oneLine = !TableDecimalColumn(*column) && TableNumbersFitOneLine(dc, *column, cell.Width());
            const int line = oneLine ? dc.GetTextExtent(std::u16string_view()).cy : 0;
            for (int r = 0; r < rows; ++r) {
                // A NaN adds no height, so a row whose cells are all NaN collapses to 0 pixels.
                const int h = oneLine ? (TableCellIsNaN(*column, r) ? 0 : line) : MeasureTableCell(dc, cell, *column, r);
                m_rowOffsets[static_cast<std::size_t>(r) + 1] = std::max(m_rowOffsets[static_cast<std::size_t>(r) + 1], h);
            }
        }
        // Turns the heights into running offsets: 20 and 30 become 0, 20, 50. Row r then spans
        // entries r to r + 1, and the last entry is the height of all rows.
        for (int r = 0; r < M; ++r) m_rowOffsets[static_cast<std::size_t>(r) + 1] += m_rowOffsets[static_cast<std::size_t>(r)];
    } else {
        // Blocks side by side share one row height, the tallest needed anywhere, so rows line up
        // across blocks. Only text columns are measured cell by cell; the others count as one
        // line.
        m_rowHeight = 0;
        for (const CTableColumnInfo* column : columns) {
            int candidate = TableLineHeight(dc);
            if (column->data && column->data->IsText()) {
                const ui::Rect cell{0, 0, (column->width - 6) * rx / 100, 0};
                for (int r = 0; r < TableColumnRows(*column); ++r) candidate = std::max(candidate, MeasureTableCell(dc, cell, *column, r));
            }
            m_rowHeight = std::max(m_rowHeight, candidate);
        }
    }
    RestoreReportStyleFont(body);
    // What this layout measured is what the next one (the page's update fits and then
    // refreshes every item) most likely meets again; older heights go.
    m_measured = std::move(m_measuring);
    // A moved-from map is valid but its contents are not specified, so it is cleared explicitly
    // before the next layout fills it.
    m_measuring.clear();
}

// The wanted font must already be selected into the DC, because it is read from there for the key.
// The result is the text height alone; callers add their own spacing.
int CReportTableWin::MeasureHeading(ui::DC& dc, const CStr& text, int width, unsigned format) {
    // The height depends only on the text, the width, the format and the font on its device.
    const ui::LogFont font = dc.GetFont();
    std::u16string key = text.Str();
    key += u'\0';
    // Each number takes exactly four 16-bit units and the text ends in a zero, so the parts keep
    // their places in the key. The face name, whose length varies, goes last.
    for (const long long v : {static_cast<long long>(format), static_cast<long long>(width), static_cast<long long>(font.height),
                              static_cast<long long>(font.weight), static_cast<long long>(font.escapement),
                              static_cast<long long>(font.italic) * 2 + font.underline,
                              static_cast<long long>(dc.GetDeviceCaps(ui::LOGPIXELSX)),
                              static_cast<long long>(dc.GetDeviceCaps(ui::LOGPIXELSY)),
                              static_cast<long long>(dc.GetDeviceCaps(ui::TECHNOLOGY))})
        for (int shift = 0; shift < 64; shift += 16) key += static_cast<char16_t>((v >> shift) & 0xFFFF);
    key += font.faceName;
    if (auto found = m_headingHeights.find(key); found != m_headingHeights.end()) return found->second;
    ui::Rect r{0, 0, width, 0};
    const int height = dc.DrawText(text.Str(), r, format);
    // A table has a title and a few headings: more means they changed; older ones go.
    if (m_headingHeights.size() >= 64) m_headingHeights.clear();
    m_headingHeights.emplace(std::move(key), height);
    return height;
}

// Tries the cheapest answer first: NaN, decimal column, text surely on one line, cached height,
// and only then real measuring. The caller must have selected the cell font, and the row must
// exist in the column.
int CReportTableWin::MeasureTableCell(ui::DC& dc, const ui::Rect& rect, const CTableColumnInfo& column, int row) {
    if (TableCellIsNaN(column, row)) return 0;
    if (TableDecimalColumn(column)) return TableLineHeight(dc);
    static constexpr unsigned kFormats[] = {0x0C10, 0x0C11, 0x0C12};
    // An alignment outside 0 to 2 falls back to the first format. DrawTableCell does the same with
    // its own table, so both tables must keep the same order.
    const unsigned format = column.alignment >= 0 && column.alignment <= 2 ? kFormats[column.alignment] : 0x0C10;
    const CStr cell = column.GetCellText(static_cast<std::size_t>(row));
    const int width = rect.Width();
    // Most cells are a number plainly narrower than their column: it stays whole and DrawText
    // breaks no line of it (none of its beginnings is wider either), so one line, nothing shaped.
    const std::u16string& s = cell.Str();
    if (s.find(u'\n') == std::u16string::npos &&
        (dc.IsTextSurelyNarrower(s, width) || (width <= 0 && s.find(u' ') == std::u16string::npos)))
        return dc.GetTextExtent(std::u16string_view()).cy;
    // A height depends only on the text, the width, the format and the font on its device.
    const STableMeasureFont font{dc.GetFont(), dc.GetDeviceCaps(ui::LOGPIXELSX), dc.GetDeviceCaps(ui::LOGPIXELSY),
                                 dc.GetDeviceCaps(ui::TECHNOLOGY)};
    // Unlike the heading keys, these keys leave the font out to stay short. Heights from another
    // font or device would match by mistake, so both maps are emptied when it changes.
    if (!(font == m_measureFont)) {
        m_measureFont = font;
        m_measured.clear();
        m_measuring.clear();
    }
    // Made unsigned so that a negative width, possible for a very narrow column, splits into two
    // well-defined 16-bit halves.
    const auto bits = static_cast<std::uint32_t>(width);
    std::u16string key = cell.Str();
    key += {u'\0', static_cast<char16_t>(format), static_cast<char16_t>(bits & 0xFFFF), static_cast<char16_t>(bits >> 16)};
    if (auto found = m_measuring.find(key); found != m_measuring.end()) return found->second;
    // A height found in the previous layout's map is copied into the current one. Without this it
    // would be lost when LayoutTable replaces the older map.
    if (auto found = m_measured.find(key); found != m_measured.end()) return m_measuring.emplace(std::move(key), found->second).first->second;

    // The text is fitted just as DrawTableCell fits it. Measuring the raw text could give other
    // line breaks than the drawn cell has.
    const CStr text = FitTextToWidth(cell, dc, width);
    int height = 0;
    // Without a blank or a line feed DrawText makes one line whatever its width: its height is
    // the font's, and the text need not be shaped again.
    if (text.Str().find_first_of(u" \n") == std::u16string::npos) {
        height = dc.GetTextExtent(std::u16string_view()).cy;
    } else {
        ui::Rect r = rect;
        dc.DrawText(text.Str(), r, format);
        height = r.Height();
    }
    m_measuring.emplace(std::move(key), height);
    return height;
}

void CReportTableWin::DrawTableCell(ui::DC& dc, const ui::Rect& rect, const CTableColumnInfo& column, int row) {
    if (TableCellIsNaN(column, row)) return;
    const CStr text = column.GetCellText(static_cast<std::size_t>(row));
    if (TableDecimalColumn(column)) {
        const std::u16string& s = text.Str();
        // Without a point, find returns npos and the minimum becomes the text's length, so the
        // whole number goes left of the middle. "12.5" splits into "12" and ".5", and "12" into
        // "12" and an empty part.
        const std::size_t point = std::min(s.find(u'.'), s.size());
        const int mid = (rect.left + rect.right) / 2;
        ui::Rect before{rect.left, rect.top, mid, rect.bottom};
        ui::Rect after{mid, rect.top, rect.right, rect.bottom};
        dc.DrawText(std::u16string_view(s).substr(0, point), before, 0x0922);
        dc.DrawText(std::u16string_view(s).substr(point), after, 0x0920);
        return;
    }
    static constexpr unsigned kFormats[] = {0x0910, 0x0911, 0x0912};
    ui::Rect r = rect;
    const unsigned format = column.alignment >= 0 && column.alignment <= 2 ? kFormats[column.alignment] : 0x0910;
    dc.DrawText(FitTextToWidth(text, dc, rect.Width()).Str(), r, format);
}

void CReportTableWin::DrawTableTitle(ui::DC& dc, const ui::Rect& area) {
    SStyleFontSelection font;
    SelectReportStyleFont(font, kTitleFont, dc);
    const int mode = dc.SetBkMode(ui::TRANSPARENT);
    const unsigned align = dc.SetTextAlign(ui::TA_LEFT);
    ui::Rect r = area;
    dc.DrawText(m_table->GetTitleText().Str(), r, 0x0D10);
    // Measuring changes the rectangle to suit the text. The right edge is put back so the title is
    // laid out across the full area, while the measured bottom stays, as PaintTable passes an area
    // with bottom 0.
    r.right = area.right;
    const int h = dc.DrawText(m_table->GetTitleText().Str(), r, 0x0811);
    // The height is stored again from the actual drawing, and PaintTable reads it right afterwards
    // to place what follows. The title must therefore be drawn before headings and rows.
    m_titleHeight = h * 5 / 4;
    dc.SetTextAlign(align);
    dc.SetBkMode(mode);
    RestoreReportStyleFont(font);
}

// Columns keep their places in every row and block, also where one has no value there, so
// columns of different lengths stay under their headings.
void CReportTableWin::DrawColumnHeaders(ui::DC& dc, int left, int top, int first, int rows, bool fill) {
    SStyleFontSelection font;
    SelectReportStyleFont(font, kHeadingFont, dc);
    const int mode = dc.SetBkMode(ui::TRANSPARENT);
    const int rx = m_resolutionX, ry = m_resolutionY;
    const std::vector<const CTableColumnInfo*> columns = VisibleColumns();
    for (int i = 0; i < m_blocks; ++i) {
        for (const CTableColumnInfo* column : columns) {
            const int step = rx * column->width / 100;
            // A block shows a column's heading only if the column has a row there. With first 0
            // and 4 rows per block, a column of 5 rows is headed in blocks 0 and 1 (5 > 4) but not
            // in block 2 (5 > 8).
            if (TableColumnRows(*column) > first + i * rows) {
                ui::Rect r{left, top, left + (column->width - 6) * rx / 100, top + m_headerHeight};
                dc.SetBkColor(ui::GetSysColor(ui::COLOR_WINDOW));
                dc.SetTextColor(0);
                if (fill) dc.FillSolidRect(r, ui::GetSysColor(ui::COLOR_WINDOW));
                const CStr title = ColumnTitleForDrawing(*column);
                // A heading wider than its column (one long word) starts at the column's left
                // edge and is cut at its end; centred it would lose its first characters.
                ui::Rect measure{r.left, r.top, r.right, r.top};
                dc.DrawText(title.Str(), measure, 0x0C11);
                const unsigned format = measure.Width() > r.Width() ? 0x0810 : 0x0811;
                ui::Rect text = r;
                dc.DrawText(title.Str(), text, format);
                const int bottom = r.bottom - (ry / 16 + 1);
                dc.FillSolidRect({r.left + 1, bottom - 1, r.right - 1, bottom}, 0);
            }
            // The step is taken even when the heading was left out; otherwise the columns after it
            // would slide left, away from their cells.
            left += step;
        }
        left += m_blockGap;
    }
    dc.SetBkMode(mode);
    RestoreReportStyleFont(font);
}

void CReportTableWin::DrawTableRows(ui::DC& dc, int left, int top, int first, int rows, bool fill) {
    SStyleFontSelection font;
    SelectReportStyleFont(font, m_table->GetCellStyleSlot(), dc);
    if (fill) dc.SetBkColor(ui::GetSysColor(ui::COLOR_WINDOW));
    const int mode = dc.SetBkMode(ui::TRANSPARENT);
    const int rx = m_resolutionX;
    const std::vector<const CTableColumnInfo*> columns = VisibleColumns();
    // Draws one table row and returns the x position after its last column, from which the next
    // block starts. A row past a column's end gets its background but no text, so shorter columns
    // leave blanks.
    auto drawRow = [&](int x, int y, int height, int row) {
        for (const CTableColumnInfo* column : columns) {
            const ui::Rect cell{x, y, x + (column->width - 6) * rx / 100, y + height};
            if (fill) dc.FillSolidRect(cell, ui::GetSysColor(ui::COLOR_WINDOW));
            if (row >= 0 && row < TableColumnRows(*column)) DrawTableCell(dc, cell, *column, row);
            x += rx * column->width / 100;
        }
        return x;
    };
    if (m_blocks == 1) {
        for (int r = first; r < first + rows && r < m_rowCount; ++r) {
            const int height = m_rowOffsets[static_cast<std::size_t>(r) + 1] - m_rowOffsets[static_cast<std::size_t>(r)];
            drawRow(left, top, height, r);
            top += height;
        }
    } else {
        for (int k = 0; k < rows; ++k) {
            int x = left;
            // Rows run down a block before going on in the next: with first 0 and 4 rows per
            // block, line k = 2 shows row 2 in block 0 and row 6 in block 1.
            for (int i = 0; i < m_blocks; ++i) x = drawRow(x, top, m_rowHeight, first + k + i * rows) + m_blockGap;
            top += m_rowHeight;
        }
    }
    dc.SetBkMode(mode);
    RestoreReportStyleFont(font);
}

// Relies on the last layout: m_rowCount is set only for a single block, and a table without rows
// is laid out as one block.
bool CReportTableWin::ShowsNoRowsNotice() const {
    // A table without columns is a heading: it has no rows to miss.
    return m_table && m_blocks == 1 && m_rowCount == 0 && !VisibleColumns().empty();
}

CStr CReportTableWin::GetNoRowsNotice() const {
    const CStr title = m_table ? m_table->GetTitleText() : CStr();
    if (title.IsBlank()) return CStr(res::IDS_REPORT_TABLE_NO_ROWS);
    return CStr(FormatFromResource(res::IDS_REPORT_TABLE_NAMED_NO_ROWS) % title);
}

// Uses m_resolutionX, so a layout on the same DC must have run. PaginateForPrint does that before
// it reserves room for the notice.
int CReportTableWin::MeasureNoRowsNotice(ui::DC& dc) {
    SStyleFontSelection font;
    SelectReportStyleFont(font, m_table->GetCellStyleSlot(), dc);
    ui::Rect measure{0, 0, static_cast<int>(ItemWidthHundredths() * m_resolutionX / 100.0), 0};
    const int height = dc.DrawText(GetNoRowsNotice().Str(), measure, 0x0D10);
    RestoreReportStyleFont(font);
    return height;
}

void CReportTableWin::DrawNoRowsNotice(ui::DC& dc, const ui::Rect& area) {
    SStyleFontSelection font;
    SelectReportStyleFont(font, m_table->GetCellStyleSlot(), dc);
    const int mode = dc.SetBkMode(ui::TRANSPARENT);
    const CStr notice = GetNoRowsNotice();
    ui::Rect measure{area.left, 0, area.right, 0};
    const int height = dc.DrawText(notice.Str(), measure, 0x0D10);
    // A notice that does not fit the height is left out altogether, not cut.
    if (height <= area.bottom - area.top) {
        ui::Rect r{area.left, area.top, area.right, area.top + height};
        dc.DrawText(notice.Str(), r, 0x0811);
    }
    dc.SetBkMode(mode);
    RestoreReportStyleFont(font);
}

void CReportTableWin::PaintTable(ui::DC& dc) {
    // The resolution is set by the first layout, so this also keeps an item that has never been
    // measured from being painted.
    if (!m_table || !GetItem() || m_resolutionX <= 0) return;
    int y = m_bandTop;
    if (m_bandTop < m_titleHeight && m_table->IsShowTitle()) {
        DrawTableTitle(dc, {0, 0, static_cast<int>(ItemWidthHundredths() * m_resolutionX / 100.0), 0});
        y = m_titleHeight;
    }
    // Headings scroll with the table until they reach the top of the band and then stay there,
    // above the visible rows.
    const int headerTop = std::max(m_titleHeight, m_bandTop);
    if (m_table->IsShowColumnHeaders()) y = headerTop + m_headerHeight;
    int first = 0, count = 0;
    if (m_bandTop == 0 && m_bandHeight == 0) {
        count = GetMaxRows();
    } else if (m_blocks == 1) {
        // How far the band has moved past the title, in row offsets. With title 50, headings 30
        // and band top 120, y is 150 and from is 70; offsets 0, 20, 40, 60, 80 make row 4 the
        // first. A row partly scrolled away is skipped, so drawing begins with a whole row.
        const int from = y - m_headerHeight - m_titleHeight;
        while (first < m_rowCount && m_rowOffsets[static_cast<std::size_t>(first)] < from) ++first;
        const int room = m_bandHeight + m_bandTop - y;
        int used = 0;
        for (int r = first; r < m_rowCount; ++r) {
            const int h = m_rowOffsets[static_cast<std::size_t>(r) + 1] - m_rowOffsets[static_cast<std::size_t>(r)];
            if (used + h > room) break;
            used += h;
            ++count;
        }
        // Draws at least one row even if it is taller than the band, or it could never be seen.
        // When first is already past the end, DrawTableRows stops at m_rowCount and draws nothing.
        if (m_rowCount > 0) count = std::max(count, 1);
    } else if (m_rowHeight >= 1) {
        count = std::max(0, (m_bandHeight + m_bandTop - y) / m_rowHeight);
        first = m_blocks * (y - m_headerHeight - m_titleHeight) / m_rowHeight;
    }
    if (m_table->IsShowColumnHeaders()) DrawColumnHeaders(dc, m_leftMargin, headerTop, first, count, true);
    DrawTableRows(dc, m_leftMargin, y, first, count, true);
    if (!ShowsNoRowsNotice()) return;
    // Across the item: at the window's top without a title, else halfway down below it.
    const ui::Rect px = GetItemRectPixels();
    const int itemHeight = px.bottom - px.top;
    const int top = m_titleHeight == 0 ? 0 : (itemHeight - m_titleHeight) / 2;
    const int width = static_cast<int>(ItemWidthHundredths() * m_resolutionX / 100.0);
    DrawNoRowsNotice(dc, {0, top, width, top + itemHeight - m_titleHeight});
}

void CReportTableWin::OnPaint(ui::DC& dc) {
    PaintItemBuffered(dc, m_client.width, m_client.height, [this](ui::DC& target) { PaintTable(target); });
}

// An unchanged band returns early, which spares a repaint. The height is capped before the
// comparison, so requests beyond the window's height count as equal.
void CReportTableWin::SetVisibleBand(int top, int height, int, int) {
    height = std::min(height, m_client.height);
    if (top == m_bandTop && height == m_bandHeight) return;
    m_bandTop = top;
    m_bandHeight = height;
    Invalidate(true);
}

// Sizes the item to its title, headings and rows plus the allowance for the frame. The layout runs
// first because the sum is taken from its results.
void CReportTableWin::FitToContent() {
    if (!m_table || !GetItem()) return;
    LayoutTable(nullptr);
    int height = (m_table->IsShowTitle() ? m_titleHeight : 0) + (m_table->IsShowColumnHeaders() ? m_headerHeight : 0);
    if (m_blocks == 1) height += m_rowOffsets.empty() ? 0 : m_rowOffsets[static_cast<std::size_t>(m_rowCount)];
    else height += RowsPerBlock() * m_rowHeight;
    SetItemHeightPixels(height + 2 * ui::GetSystemMetrics(ui::SM_CYFRAME) + 4, false);
}

// Lays the table out on the printer, finds the sheet and height where it starts, and cuts its rows
// into slices for PrintPage. Returns the sheet of the last slice, which is at least the one it
// starts on.
unsigned CReportTableWin::PaginateForPrint(ui::DC& dc, const ui::Rect& page, const ui::Rect& band) {
    const ui::Rect r = GetItemRectDevice(dc);
    LayoutTable(&dc);
    // Where the item falls on the sheets, as the base places any item, the clamps left out.
    const int H = page.bottom - page.top;
    const float U = static_cast<float>(H - band.top + 1);
    const float pages = U > 0 ? static_cast<float>(r.top - band.top) / U : 0.0f;
    // The cap keeps the value within range of unsigned, as converting a larger float would be
    // undefined. Positions above the band go to sheet 0.
    unsigned n = pages > 0 ? static_cast<unsigned>(std::min(pages, 4.0e9f)) : 0u;
    const float whole = static_cast<float>(H + 1);
    const float into = static_cast<float>(band.top * static_cast<int>(n) + r.top) / whole;
    // Apart from rounding this is r.top - n * U, the position on sheet n. With H 1000 and band top
    // 100, U is 901, and an item at 1100 lands on sheet 1 at about 199.
    int y = H + 1 - static_cast<int>(std::trunc((static_cast<float>(n + 1) - into) * whole));
    const SItemLayoutLink& links = GetLayoutLinks();
    // A table attached below another item starts under that item's last slice instead, so the
    // upper item's slices must already be there. The vertical gap is in hundredths of an inch and
    // is scaled to the device.
    if (links.verticalAttach == SItemLayoutLink::kBelow && links.above) {
        if (const CReportDataItemViewBase* latest = links.above->LatestSliceInRow(3)) {
            const SPrintSlice* last = latest->LastSlice();
            const int gap = GetItem() ? GetItem()->GetVerticalGap() : 0;
            n = last->page;
            y = last->rect.bottom + gap * dc.GetDeviceCaps(ui::LOGPIXELSY) / 100;
            if (y >= band.bottom) ++n, y = band.top;
        }
    }
    const int e = RowsPerBlock();
    auto rowHeight = [&](int w) {
        return m_blocks == 1 ? m_rowOffsets[static_cast<std::size_t>(w) + 1] - m_rowOffsets[static_cast<std::size_t>(w)] : m_rowHeight;
    };
    // Title, headings and the first two rows, or the only one, have to fit together. Otherwise the
    // table starts on the next sheet, and the headings do not stand above a single row at the foot
    // of the page.
    const int t = std::min(e, 2);
    const int firstRows = m_blocks == 1 ? (m_rowOffsets.empty() ? 0 : m_rowOffsets[static_cast<std::size_t>(t)]) : t * m_rowHeight;
    const int heads = m_titleHeight + m_headerHeight;
    // On paper the notice of a table without rows stands where its rows would.
    const int notice = ShowsNoRowsNotice() ? MeasureNoRowsNotice(dc) : 0;
    if (y + heads + firstRows + notice >= band.bottom) ++n, y = band.top;

    std::vector<SPrintSlice>& slices = Slices();
    slices.clear();
    SPrintSlice slice{n, 0, 0, {r.left, y, r.right, r.bottom}, true};
    y += heads;
    for (int w = 0; w < e; ++w) {
        const int a = rowHeight(w);
        // A row taller than the band stays in a slice that has no row yet, cut at the band's
        // bottom, so no sheet is left with title and headings alone.
        if (y + a > band.bottom && w > slice.firstRow) {
            slice.endRow = w;
            slice.rect.bottom = std::min(y, band.bottom);
            slices.push_back(slice);
            slice = {slice.page + 1, w, 0, {r.left, band.top, r.right, r.bottom}, false};
            // Title and headings are repeated on each following sheet, so their height is reserved
            // again there.
            y = band.top + heads;
        }
        y += a;
    }
    // The last slice is stored outside the loop, so a table without rows still gets one slice for
    // its title, headings and notice.
    slice.endRow = e;
    slice.rect.bottom = std::min(y + notice, band.bottom);
    slices.push_back(slice);
    return slice.page;
}

// Draws what PaginateForPrint assigned to this sheet and depends on its layout still being in
// place. Returns an empty rectangle when the table has no slice here.
ui::Rect CReportTableWin::PrintPage(ui::DC& dc, int page, const ui::Rect&) {
    const SPrintSlice* slice = FindSlice(page);
    if (!slice || !m_table || !GetItem()) return {};
    int y = slice->rect.top;
    if (m_table->IsShowTitle()) {
        DrawTableTitle(dc, {slice->rect.left, y, slice->rect.right, slice->rect.bottom});
        y += m_titleHeight;
    }
    const int d = slice->firstRow * m_blocks;
    const int c = slice->endRow - slice->firstRow;
    const int left = slice->rect.left + m_leftMargin;
    if (m_table->IsShowColumnHeaders()) {
        DrawColumnHeaders(dc, left, y, d, c, false);
        y += m_headerHeight;
    }
    DrawTableRows(dc, left, y, d, c, false);
    if (c == 0 && ShowsNoRowsNotice()) DrawNoRowsNotice(dc, {slice->rect.left, y, slice->rect.right, slice->rect.bottom});
    return slice->rect;
}

ui::LResult CReportTableWin::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    switch (msg) {
    case ui::WM_ERASEBKGND:
        if (auto* dc = reinterpret_cast<ui::DC*>(wParam)) dc->FillSolidRect(GetClientRect(), ui::GetSysColor(ui::COLOR_WINDOW));
        return CReportItemWnd::WindowProc(msg, wParam, lParam);
    case ui::WM_SIZE: {
        const ui::LResult r = CReportItemWnd::WindowProc(msg, wParam, lParam);
        // The base class handles the size first. The table is measured again only when Take
        // returns true, since line breaks and block count depend on the width.
        if (m_client.Take(lParam)) {
            LayoutTable(nullptr);
            Invalidate(true);
        }
        return r;
    }
    case ui::WM_RBUTTONUP:
        // The position is packed as two signed 16-bit values; the casts to short keep negative
        // coordinates negative.
        ShowTableMenu(static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF));
        return CReportItemWnd::WindowProc(msg, wParam, lParam);
    case ui::WM_KEYDOWN:
        // GetKeyState is negative while the key is held, so this is Shift+F10, the keyboard's way
        // to a context menu. It opens at the window's corner, as there is no mouse position.
        if (wParam == kTableVK_F10 && ui::GetKeyState(ui::VK_SHIFT) < 0) ShowTableMenu(0, 0);
        return CReportItemWnd::WindowProc(msg, wParam, lParam);
    case ui::WM_COMMAND:
        // A high word of 0 is what a menu choice sends. Every nonzero id copies the table, so
        // another menu entry would need its own case here.
        if (ui::HiWord(wParam) == 0 && ui::LoWord(wParam) != 0) {
            CopyTableToClipboard();
            TakeFocus();
        }
        return CReportItemWnd::WindowProc(msg, wParam, lParam);
    default: return CReportItemWnd::WindowProc(msg, wParam, lParam);
    }
}
