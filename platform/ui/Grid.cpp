// ui::Grid: the grid's operations, on the state its control's widget holds.
#include "platform/ui/GridWidget.h"

#include <QFontMetrics>

#include <algorithm>

namespace ui {

namespace {

// Finds the widget afresh on each call, so a Grid holds no pointer that could outlive it. Null
// when the handle has no entry or its widget is not a grid; the callers then answer a neutral
// value or do nothing.
detail::GridWidget* WidgetOf(const Window& w) {
    auto* e = detail::Entry(w.GetHandle());
    return e ? dynamic_cast<detail::GridWidget*>(e->widget.data()) : nullptr;
}

unsigned long ToRgb(const QColor& c) { return Rgb(static_cast<unsigned>(c.red()), static_cast<unsigned>(c.green()), static_cast<unsigned>(c.blue())); }

} // namespace

// Copies just what the base class holds. A check cell's `checked` and a combo cell's `options`
// stay as they are in the target, so code that changes a cell's kind has to fill them in itself.
void GridCell::CopyProperties(const GridCell& other) {
    text = other.text;
    format = other.format;
    state = other.state;
    background = other.background;
    foreground = other.foreground;
    error = other.error;
    setting = other.setting;
}

std::unique_ptr<GridCell> MakeGridCell(GridCellKind kind) {
    switch (kind) {
    case GridCellKind::Check: return std::make_unique<GridCheckCell>();
    case GridCellKind::Combo: return std::make_unique<GridComboCell>();
    case GridCellKind::Plain: break;
    }
    return std::make_unique<GridCell>();
}

CellId Grid::CellFromPoint(Point client) const {
    const detail::GridWidget* w = WidgetOf(*this);
    return w ? w->CellAt(QPoint(client.x, client.y)) : CellId{};
}

bool Grid::Create(const Rect& rect, Window* parent, int controlId, unsigned style) {
    return Window::Create(WindowKind::Grid, {}, style, rect, parent, controlId);
}

bool Grid::SetRowCount(int rows) {
    auto* g = WidgetOf(*this);
    // The widget would turn a negative count into 0; here it is refused instead, so a bad count
    // cannot empty the grid.
    if (!g || rows < 0) return false;
    g->SetRows(rows);
    return true;
}

bool Grid::SetColumnCount(int columns) {
    auto* g = WidgetOf(*this);
    if (!g || columns < 0) return false;
    g->SetColumns(columns);
    return true;
}

int Grid::GetRowCount() const {
    auto* g = WidgetOf(*this);
    return g ? g->Rows() : 0;
}

int Grid::GetColumnCount() const {
    auto* g = WidgetOf(*this);
    return g ? g->Columns() : 0;
}

bool Grid::SetFixedRowCount(int rows) {
    auto* g = WidgetOf(*this);
    if (!g || rows < 0 || rows > 1) return false;
    g->fixedRows = rows;
    // A grid with too few rows grows, so that the heading row exists once it is declared fixed.
    if (g->Rows() < rows) g->SetRows(rows);
    // Setting the focus to where it already is makes the widget check it against the new fixed
    // count: a focus in row 0 is cleared once that row is fixed. False keeps this from sending a
    // notification.
    g->SetFocus(g->focus.row, g->focus.column, false);
    g->Relayout();
    return true;
}

bool Grid::SetFixedColumnCount(int columns) {
    auto* g = WidgetOf(*this);
    if (!g || columns < 0 || columns > 1) return false;
    g->fixedColumns = columns;
    if (g->Columns() < columns) g->SetColumns(columns);
    // Clears a focus that now lies in the fixed column, as for rows.
    g->SetFocus(g->focus.row, g->focus.column, false);
    g->Relayout();
    return true;
}

int Grid::GetFixedRowCount() const {
    auto* g = WidgetOf(*this);
    return g ? g->fixedRows : 0;
}

int Grid::GetFixedColumnCount() const {
    auto* g = WidgetOf(*this);
    return g ? g->fixedColumns : 0;
}

// With one fixed row and three rows in all, `before` may be 1 to 3, and 0 is refused. In a grid
// without rows 0 is accepted, and that row becomes the heading. The heading text is stored just
// when there is a fixed column to hold it.
int Grid::InsertRow(std::u16string_view heading, int before) {
    auto* g = WidgetOf(*this);
    if (!g) return -1;
    if (before < 0) before = g->Rows();
    // Rows go below the heading row, unless the grid has none yet.
    if (before > g->Rows() || (before < g->fixedRows && before < g->Rows())) return -1;
    g->InsertRow(before);
    if (g->fixedColumns > 0 && g->Columns() > 0) g->Cell(before, 0)->text = std::u16string(heading);
    return before;
}

int Grid::InsertColumn(std::u16string_view heading, unsigned format, int before) {
    auto* g = WidgetOf(*this);
    if (!g) return -1;
    if (before < 0) before = g->Columns();
    // Unlike InsertRow, this takes 0 even with a fixed column; the new column then becomes the
    // fixed one.
    if (before > g->Columns()) return -1;
    g->InsertColumn(before);
    if (g->fixedRows > 0 && g->Rows() > 0) {
        GridCell* cell = g->Cell(0, before);
        cell->text = std::u16string(heading);
        cell->format = format;
    }
    return before;
}

bool Grid::DeleteRow(int row) {
    auto* g = WidgetOf(*this);
    if (!g || row < 0 || row >= g->Rows()) return false;
    g->DeleteRow(row);
    return true;
}

bool Grid::DeleteColumn(int column) {
    auto* g = WidgetOf(*this);
    if (!g || column < 0 || column >= g->Columns()) return false;
    g->DeleteColumn(column);
    return true;
}

void Grid::DeleteNonFixedRows() {
    // The smaller of the two keeps this from adding rows: with one fixed row declared but no rows
    // present, the count stays 0.
    if (auto* g = WidgetOf(*this)) g->SetRows(std::min(g->fixedRows, g->Rows()));
}

bool Grid::SetColumnWidth(int column, int pixels) {
    auto* g = WidgetOf(*this);
    // A width of 0 is allowed and hides the column.
    if (!g || column < 0 || column >= g->Columns() || pixels < 0) return false;
    g->widths[static_cast<size_t>(column)] = pixels;
    g->Relayout();
    return true;
}

int Grid::GetColumnWidth(int column) const {
    auto* g = WidgetOf(*this);
    return g && column >= 0 && column < g->Columns() ? g->widths[static_cast<size_t>(column)] : 0;
}

std::vector<int> Grid::GetSelectedRows() const {
    auto* g = WidgetOf(*this);
    // The set is ordered and free of duplicates, so the answer is ascending whatever order the
    // rows were selected in.
    return g ? std::vector<int>(g->selectedRows.begin(), g->selectedRows.end()) : std::vector<int>{};
}

void Grid::SetSelectedRows(const std::vector<int>& rows) {
    auto* g = WidgetOf(*this);
    if (!g) return;
    g->selectedRows.clear();
    for (int row : rows)
        if (row >= g->fixedRows && row < g->Rows()) g->selectedRows.insert(row);
    // The last row passed becomes the start of a later Shift+click: after {2, 5}, Shift+click on 8
    // selects 5 to 8. It is taken even if the loop left it out, because SelectRow checks the
    // anchor's range before using it.
    g->anchorRow = rows.empty() ? -1 : rows.back();
    g->Repaint();
}

int Grid::GetRowHeight() const {
    auto* g = WidgetOf(*this);
    return g ? g->RowHeight() : 0;
}

int Grid::GetHeadingHeight() const {
    auto* g = WidgetOf(*this);
    return g ? g->HeadingHeight() : 0;
}

Size Grid::GetTextExtent(int, int, std::u16string_view text) const {
    auto* g = WidgetOf(*this);
    if (!g) return {};
    // Measured as the layer's other text extents are: the advance, one line high.
    const QFontMetrics m = g->fontMetrics();
    return {m.horizontalAdvance(detail::ToQ(text)), m.height()};
}

GridCell* Grid::GetCell(int row, int column) const {
    auto* g = WidgetOf(*this);
    return g ? g->Cell(row, column) : nullptr;
}

bool Grid::IsValid(int row, int column) const { return GetCell(row, column) != nullptr; }

namespace {

// Common path of the cell setters: finds the cell, runs `change` on it once, and answers false
// outside the grid. Nothing is repainted or laid out again, so a caller that wants the change seen
// follows up with RedrawCell, RedrawColumn or SetRedraw.
template <typename F>
bool Change(const Grid& grid, int row, int column, F&& change) {
    auto* g = WidgetOf(grid);
    GridCell* cell = g ? g->Cell(row, column) : nullptr;
    if (!cell) return false;
    change(*cell);
    return true;
}

} // namespace

bool Grid::SetItemText(int row, int column, std::u16string_view text) {
    return Change(*this, row, column, [&](GridCell& c) { c.text = std::u16string(text); });
}

std::u16string Grid::GetItemText(int row, int column) const {
    const GridCell* c = GetCell(row, column);
    return c ? c->text : std::u16string();
}

bool Grid::SetItemFormat(int row, int column, unsigned format) {
    return Change(*this, row, column, [&](GridCell& c) { c.format = format; });
}

unsigned Grid::GetItemFormat(int row, int column) const {
    const GridCell* c = GetCell(row, column);
    return c ? c->format : 0;
}

bool Grid::SetItemState(int row, int column, unsigned state) {
    return Change(*this, row, column, [&](GridCell& c) { c.state = state; });
}

unsigned Grid::GetItemState(int row, int column) const {
    const GridCell* c = GetCell(row, column);
    return c ? c->state : 0;
}

// Passing kDefaultColour gives the cell back to the grid's own colours.
bool Grid::SetItemBkColour(int row, int column, long rgb) {
    return Change(*this, row, column, [&](GridCell& c) { c.background = rgb; });
}

bool Grid::SetItemFgColour(int row, int column, long rgb) {
    return Change(*this, row, column, [&](GridCell& c) { c.foreground = rgb; });
}

// Follows the same rules as painting, so a selected row's number cell answers the highlight
// colour. Without a widget the answer is 0, which reads as black.
unsigned long Grid::GetDrawnBkColour(int row, int column) const {
    auto* g = WidgetOf(*this);
    return g ? ToRgb(g->Background(row, column)) : 0;
}

unsigned long Grid::GetDrawnFgColour(int row, int column) const {
    auto* g = WidgetOf(*this);
    return g ? ToRgb(g->Foreground(row, column)) : 0;
}

unsigned long Grid::GetDefaultBkColour() const { return Rgb(255, 255, 255); }

bool Grid::ReplaceCell(int row, int column, std::unique_ptr<GridCell>& cell) {
    auto* g = WidgetOf(*this);
    return g && g->Replace(row, column, cell);
}

bool Grid::SetCellKind(int row, int column, GridCellKind kind) {
    const GridCell* old = GetCell(row, column);
    if (!old) return false;
    auto cell = MakeGridCell(kind);
    // The copy has to come before ReplaceCell, which deletes `old`. A pointer the caller got
    // earlier from GetCell is stale after a successful change.
    cell->CopyProperties(*old);
    return ReplaceCell(row, column, cell);
}

void Grid::SetFocusCell(int row, int column) {
    if (auto* g = WidgetOf(*this)) g->SetFocus(row, column, false);
}

CellId Grid::GetFocusCell() const {
    auto* g = WidgetOf(*this);
    return g ? g->focus : CellId{};
}

void Grid::SetFocusStartColumn(int column) {
    if (auto* g = WidgetOf(*this)) g->focusStart = column;
}

int Grid::GetFocusStartColumn() const {
    auto* g = WidgetOf(*this);
    return g ? g->focusStart : -1;
}

CellId Grid::GetTopLeftNonFixedCell() const {
    auto* g = WidgetOf(*this);
    if (!g) return {};
    // With one fixed row and column and no start column this gives {1, 1}; with start column 3 it
    // gives {1, 3}. If the heading is the only row, Valid fails and the answer is {-1, -1}.
    const int column = g->focusStart >= 0 ? g->focusStart : g->fixedColumns;
    const int row = g->fixedRows;
    return g->Valid(row, column) ? CellId{row, column} : CellId{};
}

void Grid::EnsureVisible(int row, int column) {
    if (auto* g = WidgetOf(*this)) g->Scroll(row, column);
}

void Grid::RedrawCell(int row, int column) {
    auto* g = WidgetOf(*this);
    // Updates the viewport directly instead of through Repaint, so the redraw switch has to be
    // tested here.
    if (g && g->redraw && g->Valid(row, column)) g->viewport()->update(g->CellRect(row, column));
}

void Grid::RedrawColumn(int column) {
    auto* g = WidgetOf(*this);
    if (!g || !g->redraw || column < 0 || column >= g->Columns()) return;
    // Row 0 serves just to find the column's left edge and width. The update then spans the
    // viewport's full height, which includes the blank part below the last row. In a grid without
    // rows the rectangle is empty.
    const QRect r = g->CellRect(0, column);
    g->viewport()->update(QRect(r.left(), 0, r.width(), g->viewport()->height()));
}

void Grid::SetRedraw(bool on, bool resetScrollBars) {
    auto* g = WidgetOf(*this);
    if (!g) return;
    g->redraw = on;
    // While drawing is off Repaint does nothing, so the single Repaint below makes up for whatever
    // was skipped. The scroll ranges come first, since they can move the cells.
    if (!on) return;
    if (resetScrollBars) g->Relayout();
    g->Repaint();
}

void Grid::SetEditable(bool editable) {
    auto* g = WidgetOf(*this);
    if (!g) return;
    // Text still in the editor is dropped, not validated; call EndEditing first to keep it.
    if (!editable) g->CancelEdit();
    g->editable = editable;
}

bool Grid::IsEditable() const {
    auto* g = WidgetOf(*this);
    return g && g->editable;
}

void Grid::SetHandleTabKey(bool handle) {
    if (auto* g = WidgetOf(*this)) g->handleTab = handle;
}

bool Grid::GetHandleTabKey() const {
    auto* g = WidgetOf(*this);
    return g && g->handleTab;
}

CellId Grid::GetEditCell() const {
    auto* g = WidgetOf(*this);
    return g ? g->edit : CellId{};
}

bool Grid::EditCell(int row, int column, char16_t first) {
    auto* g = WidgetOf(*this);
    // A null QChar tells StartEdit to open with the cell's present text, where a real character
    // would replace it.
    return g && g->StartEdit(row, column, first ? QChar(first) : QChar());
}

bool Grid::EndEditing() {
    auto* g = WidgetOf(*this);
    // Without a widget nothing is being edited, which counts as success.
    return !g || g->EndEdit();
}

void Grid::CancelEditing() {
    if (auto* g = WidgetOf(*this)) g->CancelEdit();
}

void Grid::OnEditorTextChanged(int, int) {}

bool Grid::ValidateEdit(int row, int column, std::u16string_view text) {
    const GridCell* c = GetCell(row, column);
    // A cell that no longer exists has nothing to object to, so the text passes.
    return !c || c->CheckText(text);
}

void Grid::OnEndEdit(int, int) {}

} // namespace ui
