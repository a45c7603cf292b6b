#pragma once
// The window of a table item: an optional title and row of column headings over the columns'
// cells, wrapped in the style's fonts, numbers of centred columns aligned on their decimal
// point. A long table can run in side-by-side blocks; the headings stay at the top of the part
// the page window shows; printed, the table is split by rows over the sheets with title and
// headings repeated. Written as aligned text (export, clipboard) and as tab-separated rows.
// The page header's small tables are shown by it as well, one cell of them being the page number.

#include "foundation/CStr.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "reportwindows/CReportDataItemViewBase.h"
#include "reportwindows/ItemWindowDrawing.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ui {
class Menu;
}
class CReportTableData;
class CStreamTextWriter;
class CTableColumnInfo;

// One visible column as the text export lays it out.
struct STableTextColumn {
    std::vector<CStr> titleLines;
    std::vector<CStr> cells;
    int width = 0;       // characters
    int margin = 2;
    int alignment = 0;   // 0 left, 1 right, 2 centred
};

class CReportTableWin : public CReportItemWnd, public CUnitSelectionChangeNotify {
public:
    // Title font, heading font.
    static constexpr int kTitleFont = 2;
    static constexpr int kHeadingFont = 3;

    CReportTableWin();
    ~CReportTableWin() override;

    void OnItemUpdate(int code) override;
    void AttachItem(CReportDataItemBase* item) override;
    void OnRangeChanged() override { Invalidate(true); }
    bool CreateItemWindow(CReportDataItemBase* item, ui::Window* parent) override;
    void FitToContent() override;
    void SetVisibleBand(int top, int height, int left, int width) override;
    unsigned PaginateForPrint(ui::DC& dc, const ui::Rect& page, const ui::Rect& band) override;
    ui::Rect PrintPage(ui::DC& dc, int page, const ui::Rect& area) override;
    void WriteText(std::wostream& out) override;
    void WriteTabSeparated(std::wostream& out) override;
    bool CanFocus() const override { return IsSelectableItem(); }
    void OnUnitSelectionChanged() override;

    // Measures title, headings, blocks and rows on `dc`, or on the window's screen context.
    void LayoutTable(ui::DC* dc);
    void DrawTableTitle(ui::DC& dc, const ui::Rect& area);
    void DrawColumnHeaders(ui::DC& dc, int left, int top, int first, int rows, bool fill);
    void DrawTableRows(ui::DC& dc, int left, int top, int first, int rows, bool fill);
    void DrawTableCell(ui::DC& dc, const ui::Rect& rect, const CTableColumnInfo& column, int row);
    // A table with columns and no rows says so, by its title, within its own item: on the
    // screen and on paper. A table without columns is a heading and says nothing.
    bool ShowsNoRowsNotice() const;
    CStr GetNoRowsNotice() const;
    int MeasureNoRowsNotice(ui::DC& dc);
    // Word-wrapped and centred across `area`, from its top; not drawn when taller than it.
    void DrawNoRowsNotice(ui::DC& dc, const ui::Rect& area);
    int MeasureTableCell(ui::DC& dc, const ui::Rect& rect, const CTableColumnInfo& column, int row);
    // DrawText's measured height (DT_CALCRECT) of a title or heading in `width`: every update
    // lays the table out twice, with the same ones.
    int MeasureHeading(ui::DC& dc, const CStr& text, int width, unsigned format);
    // The text with blanks where DrawText may break it to fit `width`; unchanged when it fits
    // or the width leaves no room.
    static CStr FitTextToWidth(const CStr& text, ui::DC& dc, int width);
    static std::vector<CStr> SplitWords(const CStr& text, std::u16string_view delimiters);
    static void WritePadded(CStreamTextWriter& out, const CStr& text, int leftBlanks, int rightBlanks);
    static void WriteColumnCell(const STableTextColumn& column, CStreamTextWriter& out, int row);
    void CopyTableToClipboard();
    // The context menu (menu 201, first popup) at (x, y) of the client area; selectable only.
    void ShowTableMenu(int x, int y);
    // Text cells only; the empty text otherwise.
    CStr GetCellText(int row, int column) const;
    void SetCellText(int row, int column, const CStr& text);

    // The popup last shown (0 when none) and where, in screen coordinates.
    ui::HMENU GetShownMenu() const { return m_shownMenu; }
    ui::Point GetMenuPoint() const { return m_menuPoint; }

    CReportTableData* GetTable() const { return m_table; }
    int GetTitleHeight() const { return m_titleHeight; }
    int GetHeaderHeight() const { return m_headerHeight; }
    int GetBlocks() const { return m_blocks; }
    int GetBlockGap() const { return m_blockGap; }
    int GetRowHeight() const { return m_rowHeight; }
    int GetLeftMargin() const { return m_leftMargin; }
    const std::vector<int>& GetRowOffsets() const { return m_rowOffsets; }
    int GetBandTop() const { return m_bandTop; }
    int GetBandHeight() const { return m_bandHeight; }
    // The largest row count of the visible columns.
    int GetMaxRows() const;
    int RowsPerBlock() const;

    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;

protected:
    void OnPaint(ui::DC& dc) override;

public:
    // What WM_PAINT draws, on any context.
    void PaintTable(ui::DC& dc);

private:
    std::vector<const CTableColumnInfo*> VisibleColumns() const;
    int ItemWidthHundredths() const;

    CReportTableData* m_table = nullptr;
    int m_bandTop = 0;
    int m_bandHeight = 0;
    SItemClientSize m_client;
    int m_titleHeight = 0;
    int m_headerHeight = 0;
    int m_blocks = 1;
    int m_blockGap = 0;
    int m_rowHeight = 0;
    std::vector<int> m_rowOffsets;
    int m_rowCount = 0;
    int m_resolutionX = 0;
    int m_resolutionY = 0;
    int m_leftMargin = 0;
    std::unique_ptr<ui::Menu> m_menu;  // stays while its popup is up
    ui::HMENU m_shownMenu = 0;
    ui::Point m_menuPoint;
    // Cell heights by text, format and width, for the font below: those of the last layout and
    // those of the one under way.
    struct STableMeasureFont {
        ui::LogFont font;
        int logPixelsX = 0;
        int logPixelsY = 0;
        int technology = 0;
        friend bool operator==(const STableMeasureFont&, const STableMeasureFont&) = default;
    };
    STableMeasureFont m_measureFont;
    std::unordered_map<std::u16string, int> m_measured;
    std::unordered_map<std::u16string, int> m_measuring;
    std::unordered_map<std::u16string, int> m_headingHeights;  // by text, width, format, font, device
};

// Column titles mark their line breaks with a backspace; drawn, each becomes a line feed.
CStr ColumnTitleForDrawing(const CTableColumnInfo& column);
