#pragma once
// The grid control: a fixed heading row and row-number column over editable cells, with an
// in-place editor. Its state lives in the control, so a grid made from a template and a
// ui::Grid that subclasses it later see the same cells. See README.md, "Grids".

#include "platform/ui/DC.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Cell state bits.
constexpr unsigned kCellFocused = 0x0002, kCellReadOnly = 0x0008, kCellMarked = 0x0080;
// A cell's text format is a set of DrawText flags (DC.h).
// A colour left to the grid's default.
constexpr long kDefaultColour = -1;
// The grid's selection-changed notification code (WM_NOTIFY, reflected to the grid first).
constexpr int kGridSelectionChanged = -101;

// WM_NOTIFY's record from a grid: lParam points at it while the message is handled.
struct GridNotify {
    HWND from = 0;
    int id = 0;
    int code = 0;
    int row = -1;
    int column = -1;
};

struct CellId {
    int row = -1;
    int column = -1;
    friend bool operator==(const CellId&, const CellId&) = default;
};

enum class GridCellKind { Plain, Check, Combo };

// One cell. Kinds derive from it; the program's own cell classes derive from those.
class GridCell {
public:
    virtual ~GridCell() = default;
    virtual GridCellKind Kind() const { return GridCellKind::Plain; }
    // Filters a character typed into the cell's editor; a refused one is dropped.
    virtual bool IsCharAllowed(char16_t) const { return true; }
    // The cell's own check of an edited text, before the grid's validation.
    virtual bool CheckText(std::u16string_view) const { return true; }
    // Copies text, format, state, colours, error flag and setting from another cell.
    void CopyProperties(const GridCell& other);

    std::u16string text;
    unsigned format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    unsigned state = 0;
    long background = kDefaultColour;  // 0x00BBGGRR or kDefaultColour
    long foreground = kDefaultColour;
    int error = 0;                     // 0 or 1
    std::uint32_t setting = 0;         // a 32-bit value the cell's owner keeps with it
};

// A check box: clicking it, or Space while it has the focus, toggles the check.
class GridCheckCell : public GridCell {
public:
    GridCellKind Kind() const override { return GridCellKind::Check; }
    bool checked = false;
};

// A choice among texts: its editor is a drop-down list of them.
class GridComboCell : public GridCell {
public:
    GridCellKind Kind() const override { return GridCellKind::Combo; }
    std::vector<std::u16string> options;
};

// A new cell of a kind, empty.
std::unique_ptr<GridCell> MakeGridCell(GridCellKind kind);

class Grid : public Window {
public:
    // A child grid of `parent`.
    bool Create(const Rect& rect, Window* parent, int controlId,
                unsigned style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER);

    // Shape. Counts include the fixed heading row and row-number column. Setting a count keeps
    // the cells that remain; new cells are plain and empty.
    bool SetRowCount(int rows);
    bool SetColumnCount(int columns);
    int GetRowCount() const;
    int GetColumnCount() const;
    bool SetFixedRowCount(int rows);      // 0 or 1
    bool SetFixedColumnCount(int columns); // 0 or 1
    int GetFixedRowCount() const;
    int GetFixedColumnCount() const;
    // Inserts an empty row before `before` (-1: appends); answers its index, -1 when refused.
    int InsertRow(std::u16string_view heading, int before = -1);
    int InsertColumn(std::u16string_view heading, unsigned format = DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                     int before = -1);
    bool DeleteRow(int row);
    bool DeleteColumn(int column);
    // Deletes every row below the fixed ones.
    void DeleteNonFixedRows();

    bool SetColumnWidth(int column, int pixels);
    int GetColumnWidth(int column) const;
    int GetRowHeight() const;
    // The height of the fixed heading row: its headings' lines, broken or wrapped.
    int GetHeadingHeight() const;
    // The size of a text in the grid's font (the cell's font: every cell uses the grid's).
    Size GetTextExtent(int row, int column, std::u16string_view text) const;

    // Cells: null and no effect outside the grid.
    GridCell* GetCell(int row, int column) const;
    bool IsValid(int row, int column) const;
    bool SetItemText(int row, int column, std::u16string_view text);
    std::u16string GetItemText(int row, int column) const;
    bool SetItemFormat(int row, int column, unsigned format);
    unsigned GetItemFormat(int row, int column) const;
    bool SetItemState(int row, int column, unsigned state);
    unsigned GetItemState(int row, int column) const;
    bool SetItemBkColour(int row, int column, long rgb);
    bool SetItemFgColour(int row, int column, long rgb);
    // The colours a cell is drawn with (its own, else the grid's defaults), 0x00BBGGRR.
    unsigned long GetDrawnBkColour(int row, int column) const;
    unsigned long GetDrawnFgColour(int row, int column) const;
    // The background of a cell with the default colour.
    unsigned long GetDefaultBkColour() const;
    // Puts `cell` in place of the cell there, which is deleted. Refused (false, `cell` stays
    // the caller's) outside the grid or while that cell is being edited.
    bool ReplaceCell(int row, int column, std::unique_ptr<GridCell>& cell);
    // Replaces the cell by a new cell of `kind` carrying its properties.
    bool SetCellKind(int row, int column, GridCellKind kind);

    // The focus cell: never a fixed cell; a cell outside the grid or a fixed one clears it.
    void SetFocusCell(int row, int column);
    CellId GetFocusCell() const;
    // The selected rows, in order: a click on a row (or its number) selects it alone, with
    // Shift extends from the last clicked row, with Ctrl adds or removes it; moving the focus by
    // the arrow keys selects the focus row (with Shift, extends). Rows keep their selection
    // when other rows are inserted or deleted.
    std::vector<int> GetSelectedRows() const;
    void SetSelectedRows(const std::vector<int>& rows);
    // The first column that can take the focus when the grid looks for its top-left cell; a
    // negative value means the first non-fixed column.
    void SetFocusStartColumn(int column);
    int GetFocusStartColumn() const;
    // The top-left non-fixed cell (from the focus start column); invalid in an empty grid.
    CellId GetTopLeftNonFixedCell() const;
    // The cell under a point of the client area (as mouse messages give it); invalid when none.
    CellId CellFromPoint(Point client) const;
    // Scrolls so that the cell is shown whole (as far as the window allows).
    void EnsureVisible(int row, int column);
    // Redraws one cell, or one column.
    void RedrawCell(int row, int column);
    void RedrawColumn(int column);
    // Switches drawing off and on; switched on, the grid is drawn once (scroll bars re-ranged
    // when asked).
    void SetRedraw(bool on, bool resetScrollBars = false);

    void SetEditable(bool editable);
    bool IsEditable() const;
    // Whether Tab moves between cells (else it moves to the next control).
    void SetHandleTabKey(bool handle);
    bool GetHandleTabKey() const;
    // The cell being edited, invalid when none.
    CellId GetEditCell() const;
    // Opens the editor on a cell as typing would (with `first` typed, 0 for none): refused for
    // a fixed, read-only or check cell, or when the grid is not editable.
    bool EditCell(int row, int column, char16_t first = 0);
    // Ends the editing (validation included); false when the validation refused the text, which
    // then stays in the editor.
    bool EndEditing();
    // Drops the editing without changing the cell.
    void CancelEditing();

    // Hooks of the program's grid classes, called on the object that holds the grid's handle.
    // The editor's text changed (each keystroke).
    virtual void OnEditorTextChanged(int row, int column);
    // Validates an edited text when the editing ends; false keeps the editor open with the text.
    // The default answers the cell's own check.
    virtual bool ValidateEdit(int row, int column, std::u16string_view text);
    // The editing ended and the text went into the cell.
    virtual void OnEndEdit(int row, int column);
};

} // namespace ui
