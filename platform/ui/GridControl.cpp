// The grid control's widget: a scroll area of our own that draws the cells, with a line edit
// (or, for combo cells, a drop-down list) as the in-place editor.
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridWidget.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

namespace ui::detail {

namespace {

// Centre wins over right, and left is what remains, because DT_LEFT has no bit to test.
// DT_SINGLELINE centres vertically even without DT_VCENTER and cancels word wrapping. DT_CENTER |
// DT_WORDBREAK thus gives horizontal centring, top alignment and wrapping.
int ToQtAlignment(unsigned format) {
    int a = format & DT_CENTER ? Qt::AlignHCenter : format & DT_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    a |= format & DT_VCENTER || format & DT_SINGLELINE ? Qt::AlignVCenter : Qt::AlignTop;
    if (format & DT_WORDBREAK && !(format & DT_SINGLELINE)) a |= Qt::TextWordWrap;
    return a;
}

// Red is in the low byte: 0x000000FF is pure red and 0x00FF0000 pure blue.
QColor FromRgb(unsigned long rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

bool ReadOnly(const GridCell* cell) { return cell && (cell->state & kCellReadOnly); }

} // namespace

GridWidget::GridWidget(HWND h, QWidget* parent) : QAbstractScrollArea(parent), hwnd(h) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    lineEditor = new QLineEdit(viewport());
    lineEditor->setFrame(false);
    lineEditor->hide();
    lineEditor->installEventFilter(this);
    comboEditor = new QComboBox(viewport());
    comboEditor->hide();
    comboEditor->installEventFilter(this);
    // textEdited fires for the user's changes and not for setText, so filling the editor in
    // StartEdit does not call the hook. The combo editor has no such connection.
    QObject::connect(lineEditor, &QLineEdit::textEdited, this, [this] {
        const CellId at = edit;
        Application::Instance().Guard([&] {
            if (Grid* g = Hooks(); g && Valid(at.row, at.column)) g->OnEditorTextChanged(at.row, at.column);
        });
    });
    // The order works because a row made while there are no columns is empty, and SetColumns then
    // adds a cell to it along with the column's width.
    SetRows(1);
    SetColumns(1);
}

GridWidget::~GridWidget() {
    // The editors go with the widget's base: no editing may end through hooks by then.
    edit = {};
    lineEditor->removeEventFilter(this);
    comboEditor->removeEventFilter(this);
}

// The grid keeps ownership. The pointer is good until the cell is replaced or its row or column is
// deleted.
GridCell* GridWidget::Cell(int row, int column) const {
    return Valid(row, column) ? cells[static_cast<size_t>(row)][static_cast<size_t>(column)].get() : nullptr;
}

int GridWidget::RowHeight() const { return fontMetrics().height() + 4; }

// Worked out from row 0 on each call, with no cache. A new heading text or column width can
// therefore move the rows below, and the scroll ranges follow at the next Relayout.
int GridWidget::HeadingHeight() const {
    if (fixedRows <= 0 || cells.empty()) return 0;
    int lines = 1;
    // Hidden (zero-width) columns do not count. A heading that breaks at words takes the lines
    // it wraps to in its column's width, as it is drawn: a row of one line cut it in half.
    const QFontMetrics metrics = fontMetrics();
    for (std::size_t c = 0; c < cells.front().size() && c < widths.size(); ++c) {
        if (widths[c] <= 0) continue;
        const GridCell& cell = *cells.front()[c];
        const std::u16string& text = cell.text;
        // Explicit breaks count whatever the format says: "A\nB" has one newline and needs two
        // lines.
        lines = std::max(lines, 1 + static_cast<int>(std::count(text.begin(), text.end(), u'\n')));
        if (text.empty() || !(cell.format & DT_WORDBREAK) || (cell.format & DT_SINGLELINE)) continue;
        // A 64 pixel column leaves 59 for text. The lower bound of 1 keeps very narrow columns
        // from giving a rectangle without width.
        const int inner = std::max(1, widths[c] - 5);  // as PaintCell's inner rectangle
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, inner, 1 << 20), Qt::TextWordWrap, ToQ(text));
        // Rounds up to whole lines: a height of 31 at a spacing of 15 gives (31 + 14) / 15 = 3.
        lines = std::max(lines, (wrapped.height() + metrics.lineSpacing() - 1) / metrics.lineSpacing());
    }
    return lines == 1 ? RowHeight() : lines * fontMetrics().lineSpacing() + 4;
}

// Shift selects from the anchor and leaves the anchor in place, so with anchor 3 a Shift+click on
// 6 gives 3 to 6 and a further one on 1 gives 1 to 3. With Ctrl as well, the range is added to
// what was selected. If the anchor is out of range, Shift is ignored.
void GridWidget::SelectRow(int row, unsigned keys) {
    if (row < fixedRows || row >= Rows()) return;
    if ((keys & MK_SHIFT) && anchorRow >= fixedRows && anchorRow < Rows()) {
        if (!(keys & MK_CONTROL)) selectedRows.clear();
        for (int r = std::min(anchorRow, row); r <= std::max(anchorRow, row); ++r) selectedRows.insert(r);
    } else if (keys & MK_CONTROL) {
        // erase answers 0 when the row was not selected, which makes this a toggle.
        if (!selectedRows.erase(row)) selectedRows.insert(row);
        anchorRow = row;
    } else {
        selectedRows = {row};
        anchorRow = row;
    }
    Repaint();
}

int GridWidget::FirstScrolledRow() const { return fixedRows + verticalScrollBar()->value(); }

// The vertical scroll value counts rows, the horizontal one pixels. With one fixed row, a heading
// and rows 20 high and a scroll value of 2, row 3 is at 20 + (3 - 1 - 2) * 20 = 20, right below
// the heading. Rows scrolled off the top get a smaller y, so a rectangle does not mean the cell
// can be seen.
QRect GridWidget::CellRect(int row, int column) const {
    if (!Valid(row, column)) return {};
    const int h = RowHeight();
    const int heading = HeadingHeight();
    const int y = row < fixedRows ? 0 : heading + (row - fixedRows - verticalScrollBar()->value()) * h;
    int x = 0;
    for (int c = 0; c < column; ++c) x += widths[static_cast<size_t>(c)];
    if (column >= fixedColumns) x -= horizontalScrollBar()->value();
    return QRect(x, y, widths[static_cast<size_t>(column)], row < fixedRows ? heading : h);
}

// The reverse of CellRect. With one fixed row, a heading and rows 20 high and a scroll value of 2,
// y = 45 gives 1 + 25 / 20 + 2 = row 4, which CellRect puts at 40 to 59.
CellId GridWidget::CellAt(QPoint p) const {
    const int h = RowHeight();
    const int heading = HeadingHeight();
    if (p.y() < 0 || p.x() < 0) return {};
    const int row = fixedRows > 0 && p.y() < heading ? 0 : fixedRows + (p.y() - heading) / h + verticalScrollBar()->value();
    int fixedWidth = 0;
    for (int c = 0; c < std::min(fixedColumns, Columns()); ++c) fixedWidth += widths[static_cast<size_t>(c)];
    // Over the fixed columns the scroll offset does not apply, as they cover whatever has slid
    // beneath them.
    const int x = p.x() < fixedWidth ? p.x() : p.x() + horizontalScrollBar()->value();
    int left = 0;
    for (int c = 0; c < Columns(); ++c) {
        left += widths[static_cast<size_t>(c)];
        // A hidden column leaves `left` unchanged, so a point that missed the column before it
        // misses it too.
        if (x < left) return Valid(row, c) ? CellId{row, c} : CellId{};
    }
    return {};
}

void GridWidget::SetRows(int rows) {
    rows = std::max(rows, 0);
    // Editing, focus and selection are cut back before the cells go, so none of them names a row
    // that has been deleted. Text in an editor on such a row is dropped.
    if (edit.row >= rows) CancelEdit();
    if (focus.row >= rows) focus = {};
    // The set is ordered, so everything from the first row past the end can go at once: with 3
    // rows left, {1, 3, 5} becomes {1}.
    selectedRows.erase(selectedRows.lower_bound(rows), selectedRows.end());
    const size_t before = cells.size();
    cells.resize(static_cast<size_t>(rows));
    for (size_t r = before; r < cells.size(); ++r) {
        cells[r].reserve(widths.size());
        // One cell for each entry in `widths`: every row must stay as long as that list, because
        // cells and widths are indexed by the same column.
        for (size_t c = 0; c < widths.size(); ++c) cells[r].push_back(std::make_unique<GridCell>());
    }
    Relayout();
}

// Works one column at a time at the right end, so the remaining columns keep their numbers, and
// leaves it to InsertColumn and DeleteColumn to keep cells and widths in step.
void GridWidget::SetColumns(int columns) {
    columns = std::max(columns, 0);
    while (Columns() > columns) DeleteColumn(Columns() - 1);
    while (Columns() < columns) InsertColumn(Columns());
}

// `at` must lie between 0 and the row count; it is not checked here.
void GridWidget::InsertRow(int at) {
    std::vector<std::unique_ptr<GridCell>> row;
    for (int c = 0; c < Columns(); ++c) row.push_back(std::make_unique<GridCell>());
    cells.insert(cells.begin() + at, std::move(row));
    // Set elements cannot be changed in place, so a new set is built: inserting at 2 turns {1, 2,
    // 4} into {1, 3, 5}.
    std::set<int> moved;
    for (int r : selectedRows) moved.insert(r >= at ? r + 1 : r);
    selectedRows.swap(moved);
    // Focus and editing follow their cell to its new row; no notification is sent.
    if (focus.row >= at && focus.row >= 0) ++focus.row;
    if (edit.row >= at && edit.row >= 0) ++edit.row;
    Relayout();
}

void GridWidget::InsertColumn(int at) {
    // `at` must lie between 0 and the column count. The cells and the width are inserted together
    // before anything is laid out.
    for (auto& row : cells) row.insert(row.begin() + at, std::make_unique<GridCell>());
    widths.insert(widths.begin() + at, 64);
    if (focus.column >= at && focus.column >= 0) ++focus.column;
    if (edit.column >= at && edit.column >= 0) ++edit.column;
    Relayout();
}

void GridWidget::DeleteRow(int row) {
    // Comes before the erase, while the edited row still exists. It resets `edit` to -1, so the
    // shift further down leaves it alone.
    if (row == edit.row) CancelEdit();
    cells.erase(cells.begin() + row);
    // Drops the deleted row and moves up those below it: deleting 2 turns {1, 2, 4} into {1, 3}.
    std::set<int> moved;
    for (int r : selectedRows)
        if (r != row) moved.insert(r > row ? r - 1 : r);
    selectedRows.swap(moved);
    if (focus.row == row) focus = {};
    else if (focus.row > row) --focus.row;
    if (edit.row > row) --edit.row;
    Relayout();
}

void GridWidget::DeleteColumn(int column) {
    if (column == edit.column) CancelEdit();
    for (auto& row : cells) row.erase(row.begin() + column);
    widths.erase(widths.begin() + column);
    // The focus is cleared rather than handed to a neighbour, as DeleteRow does too.
    if (focus.column == column) focus = {};
    else if (focus.column > column) --focus.column;
    if (edit.column > column) --edit.column;
    Relayout();
}

bool GridWidget::Replace(int row, int column, std::unique_ptr<GridCell>& cell) {
    // A cell under edit is refused because StartEdit set up the editor for that cell's kind and
    // text.
    if (!Valid(row, column) || !cell || edit == CellId{row, column}) return false;
    cells[static_cast<size_t>(row)][static_cast<size_t>(column)] = std::move(cell);
    Repaint();
    return true;
}

// `user` tells the user's moves from the program's: a notification goes out just for the former,
// and then only if the focus changed. Losing the focus by moving to a fixed or missing cell counts
// as a change, with row and column -1.
void GridWidget::SetFocus(int row, int column, bool user) {
    CellId to{row, column};
    if (!Valid(row, column) || row < fixedRows || column < fixedColumns) to = {};
    const bool changed = !(to == focus);
    focus = to;
    Repaint();
    if (!user || !changed) return;
    Window* object = FromHandle(hwnd);
    auto* e = Entry(hwnd);
    if (!object || !e) return;
    // Lives on the stack, so a receiver must copy what it needs before returning. If the grid's
    // own object answers nonzero, the parent is not told.
    GridNotify nm{hwnd, e->id, kGridSelectionChanged, focus.row, focus.column};
    // The grid's own object sees its notification first, as reflected messages are.
    if (object->RouteMessage(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WParam>(e->id), reinterpret_cast<LParam>(&nm)))
        return;
    if (e->parent) ui::SendMessage(e->parent, WM_NOTIFY, static_cast<WParam>(e->id), reinterpret_cast<LParam>(&nm));
}

void GridWidget::Scroll(int row, int column) {
    if (!Valid(row, column)) return;
    const int h = RowHeight();
    if (row >= fixedRows) {
        const int visible = std::max(1, (viewport()->height() - HeadingHeight()) / h);
        auto* bar = verticalScrollBar();
        const int offset = row - fixedRows;
        if (offset < bar->value()) bar->setValue(offset);
        else if (offset >= bar->value() + visible) bar->setValue(offset - visible + 1);
    }
    if (column >= fixedColumns) {
        int fixedWidth = 0, left = 0;
        for (int c = 0; c < fixedColumns; ++c) fixedWidth += widths[static_cast<size_t>(c)];
        for (int c = fixedColumns; c < column; ++c) left += widths[static_cast<size_t>(c)];
        // The same in pixels: a column from 200 to 264 with 180 of room needs a scroll value of
        // 264 - 180 = 84.
        const int right = left + widths[static_cast<size_t>(column)];
        const int room = std::max(0, viewport()->width() - fixedWidth);
        auto* bar = horizontalScrollBar();
        if (left < bar->value()) bar->setValue(left);
        else if (right > bar->value() + room) bar->setValue(right - room);
    }
}

bool GridWidget::StartEdit(int row, int column, QChar first) {
    GridCell* cell = Cell(row, column);
    if (!editable || !cell || row < fixedRows || column < fixedColumns || ReadOnly(cell)) return false;
    if (cell->Kind() == GridCellKind::Check) return false;
    // Tested before the running edit is ended, so that a refused character disturbs nothing.
    if (!first.isNull() && !cell->IsCharAllowed(first.unicode())) return false;
    if (Valid(edit.row, edit.column)) {
        // Ending the previous edit runs the program's hooks, which may delete this widget or the
        // wanted cell. The cell is compared by address and not read until that check has passed.
        QPointer<GridWidget> self(this);
        EndEdit();
        if (!self || Cell(row, column) != cell) return false;
    }
    if (!(focus == CellId{row, column})) SetFocus(row, column, false);
    // Must precede CellRect, whose answer depends on the scroll position.
    Scroll(row, column);
    edit = {row, column};
    const QRect rect = CellRect(row, column).adjusted(1, 1, -1, -1);
    if (cell->Kind() == GridCellKind::Combo) {
        auto* combo = static_cast<GridComboCell*>(cell);
        comboEditor->clear();
        for (const auto& option : combo->options) comboEditor->addItem(ToQ(option));
        // A text that is not among the options gives index -1, so no option is chosen.
        comboEditor->setCurrentIndex(comboEditor->findText(ToQ(cell->text)));
        comboEditor->setGeometry(rect);
        comboEditor->show();
        comboEditor->setFocus(Qt::OtherFocusReason);
    } else {
        lineEditor->setText(first.isNull() ? ToQ(cell->text) : QString(first));
        lineEditor->setAlignment(Qt::Alignment(ToQtAlignment(cell->format) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        lineEditor->setGeometry(rect);
        lineEditor->show();
        lineEditor->setFocus(Qt::OtherFocusReason);
        // Puts the cursor after the text with nothing selected, so further typing adds to the
        // first character instead of replacing it.
        lineEditor->end(false);
    }
    return true;
}

bool GridWidget::EndEdit() {
    if (!Valid(edit.row, edit.column)) {
        edit = {};
        return true;
    }
    // Position, editor kind and text are read first, because CancelEdit resets `edit` and hides
    // both editors.
    const CellId at = edit;
    const bool combo = comboEditor->isVisible();
    const std::u16string text = FromQ(combo ? comboEditor->currentText() : lineEditor->text());
    CancelEdit();
    // The text goes into the cell before the validation, so a refused text stays there.
    Cell(at.row, at.column)->text = text;
    bool ok = true;
    QPointer<GridWidget> self(this);
    Application::Instance().Guard([&] {
        Grid* g = Hooks();
        ok = g ? g->ValidateEdit(at.row, at.column, text) : Cell(at.row, at.column)->CheckText(text);
        // ValidateEdit is the program's code and may delete the widget or the row, so both are
        // checked again before the second hook.
        if (g && self && Valid(at.row, at.column)) g->OnEndEdit(at.row, at.column);
    });
    if (self) Repaint();
    return ok;
}

void GridWidget::CancelEdit() {
    // Read before hiding, since a hidden widget loses the focus. The grid takes the focus back
    // just when an editor had it, so cancelling from elsewhere does not steal it.
    const bool hadFocus = lineEditor->hasFocus() || comboEditor->hasFocus();
    // Cleared before the editors are hidden, so that events set off by the hiding find no editing
    // under way.
    edit = {};
    lineEditor->hide();
    comboEditor->hide();
    if (hadFocus) setFocus(Qt::OtherFocusReason);
    Repaint();
}

// Has to run after a change to the counts, the widths or the fixed parts. With 100 rows, one of
// them fixed, and room for 10, the vertical range is 0 to 99 - 10 = 89. Qt pulls a scroll value
// beyond the new range back into it.
void GridWidget::Relayout() {
    const int h = RowHeight();
    const int scrolledRows = std::max(0, Rows() - fixedRows);
    const int visibleRows = std::max(1, (viewport()->height() - HeadingHeight()) / std::max(h, 1));
    verticalScrollBar()->setRange(0, std::max(0, scrolledRows - visibleRows));
    verticalScrollBar()->setPageStep(visibleRows);
    int fixedWidth = 0, scrolledWidth = 0;
    for (int c = 0; c < Columns(); ++c) (c < fixedColumns ? fixedWidth : scrolledWidth) += widths[static_cast<size_t>(c)];
    horizontalScrollBar()->setRange(0, std::max(0, scrolledWidth - std::max(0, viewport()->width() - fixedWidth)));
    horizontalScrollBar()->setPageStep(std::max(1, viewport()->width() - fixedWidth));
    Repaint();
}

void GridWidget::Repaint() {
    if (redraw) viewport()->update();
}

// Null when no object holds the handle or the object is not a Grid. Editing still works then, with
// the cell's own check as the validation.
Grid* GridWidget::Hooks() const { return dynamic_cast<Grid*>(FromHandle(hwnd)); }

QColor GridWidget::Background(int row, int column) const {
    const GridCell* cell = Cell(row, column);
    // A cell's own colour comes first, so a coloured row-number cell does not show that its row is
    // selected.
    if (cell && cell->background != kDefaultColour) return FromRgb(static_cast<unsigned long>(cell->background));
    // A selected row shows in its row-number cell.
    if (column < fixedColumns && row >= fixedRows && IsRowSelected(row)) return palette().color(QPalette::Highlight);
    return row < fixedRows || column < fixedColumns ? palette().color(QPalette::Button) : QColor(Qt::white);
}

QColor GridWidget::Foreground(int row, int column) const {
    const GridCell* cell = Cell(row, column);
    if (cell && cell->foreground != kDefaultColour) return FromRgb(static_cast<unsigned long>(cell->foreground));
    return palette().color(QPalette::WindowText);
}

// The cell must exist, since it is used without a null test; paintEvent passes just rows and
// columns within the counts.
void GridWidget::PaintCell(QPainter& painter, int row, int column, const QRect& rect) {
    const GridCell* cell = Cell(row, column);
    painter.fillRect(rect, Background(row, column));
    painter.setPen(QColor(192, 192, 192));
    // Only the right and bottom edges are drawn; the lines of the neighbours above and to the left
    // close the box.
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    const QRect inner = rect.adjusted(2, 0, -3, -1);
    painter.setPen(Foreground(row, column));
    if (cell->Kind() == GridCellKind::Check) {
        // The box is at most 13 pixels and shrinks with the row: an inner height of 12 gives 10.
        const int side = std::min(13, inner.height() - 2);
        QRect box(0, 0, side, side);
        box.moveCenter(inner.center());
        painter.drawRect(box);
        if (static_cast<const GridCheckCell*>(cell)->checked) {
            painter.drawLine(box.left() + 2, box.center().y(), box.center().x(), box.bottom() - 2);
            painter.drawLine(box.center().x(), box.bottom() - 2, box.right() - 2, box.top() + 2);
        }
    } else if (!cell->text.empty()) {
        // A copy, so that dropping the single-line flag for drawing leaves the cell's format as
        // the program set it.
        unsigned format = cell->format;
        // A heading broken into lines is drawn on as many lines.
        if (row < fixedRows && cell->text.find(u'\n') != std::u16string::npos) format &= ~DT_SINGLELINE;
        painter.drawText(inner, ToQtAlignment(format), ToQ(cell->text));
    }
    if (focus == CellId{row, column}) {
        painter.setPen(QPen(Qt::black, hasFocus() || lineEditor->hasFocus() ? 2 : 1));
        painter.drawRect(rect.adjusted(1, 1, -2, -2));
    }
}

void GridWidget::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    painter.fillRect(area, palette().color(QPalette::Window));
    const int h = RowHeight();
    auto paintRow = [&](int row) {
        // Scrolled columns first, so that the fixed ones cover what slides under them.
        for (int pass = 0; pass < 2; ++pass)
            for (int c = pass == 0 ? fixedColumns : 0; c < (pass == 0 ? Columns() : std::min(fixedColumns, Columns())); ++c) {
                const QRect r = CellRect(row, c);
                // A column of width 0 is hidden: not even its border lines are drawn.
                if (r.width() > 0 && r.right() >= 0 && r.left() <= area.right()) PaintCell(painter, row, c, r);
            }
    };
    const int heading = HeadingHeight();
    // Starts at the first row scrolled into view and stops once a row's top lies below the
    // viewport, so the cost depends on the window's height and not on the number of rows.
    for (int row = FirstScrolledRow();
         row < Rows() && heading + (row - fixedRows - verticalScrollBar()->value()) * h <= area.bottom(); ++row)
        paintRow(row);
    for (int row = 0; row < std::min(fixedRows, Rows()); ++row) paintRow(row);
}

// Answers nullopt for messages it does not take. Coordinates are read as signed 16-bit values, so
// 0xFFFF becomes -1, which CellAt treats as outside.
std::optional<LResult> GridWidget::Message(Msg msg, WParam wParam, LParam lParam) {
    const QPoint p(static_cast<short>(LoWord(static_cast<std::uintptr_t>(lParam))),
                   static_cast<short>(HiWord(static_cast<std::uintptr_t>(lParam))));
    switch (msg) {
    case WM_LBUTTONDOWN: {
        QPointer<GridWidget> self(this);
        if (Valid(edit.row, edit.column)) EndEdit();
        if (!self) return 0;
        if (!hasFocus()) setFocus(Qt::MouseFocusReason);
        // Looked up after the edit has ended, because the hooks may have changed the rows or
        // columns under the pointer.
        const CellId at = CellAt(p);
        // Also catches a click on empty space, where the row is -1.
        if (at.row < fixedRows) return 0;
        SelectRow(at.row, static_cast<unsigned>(wParam));
        if (at.column < fixedColumns) return 0;
        // Sends the selection notification, whose handler may delete the grid or replace the cell.
        // That is why `self` is tested and the cell is looked up again below.
        SetFocus(at.row, at.column, true);
        if (!self) return 0;
        if (GridCell* cell = Cell(at.row, at.column);
            editable && cell && cell->Kind() == GridCellKind::Check && !ReadOnly(cell)) {
            auto* check = static_cast<GridCheckCell*>(cell);
            check->checked = !check->checked;
            Repaint();
        }
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        const CellId at = CellAt(p);
        // Outside the cells this passes {-1, -1}, which StartEdit refuses.
        StartEdit(at.row, at.column, QChar());
        return 0;
    }
    case WM_RBUTTONDOWN: return 0;
    case WM_CANCELMODE:
        // Whatever was typed goes through the validation rather than being lost.
        if (Valid(edit.row, edit.column)) EndEdit();
        return 0;
    case WM_VSCROLL:
        if (LoWord(wParam) == SB_BOTTOM) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        else if (LoWord(wParam) == SB_TOP) verticalScrollBar()->setValue(0);
        return 0;
    case WM_GETDLGCODE: {
        // While editing Tab, Enter and Escape end the editing; otherwise Tab moves between cells
        // when the grid takes it. Mnemonics stay the dialog's.
        const bool editing = Valid(edit.row, edit.column);
        if (wParam == VK_TAB) return editing || handleTab ? DLGC_WANTALLKEYS : 0;
        return editing && (wParam == VK_RETURN || wParam == VK_ESCAPE) ? DLGC_WANTALLKEYS : 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: Repaint(); return 0;
    default: return std::nullopt;
    }
}

namespace {

QWidget* MakeGrid(HandleEntry* e, std::u16string_view, QWidget* parentWidget) {
    auto* grid = new GridWidget(e->hwnd, parentWidget);
    if (!(e->style & WS_BORDER)) grid->setFrameShape(QFrame::NoFrame);
    return grid;
}

std::optional<LResult> GridProc(HandleEntry* e, Msg msg, WParam wParam, LParam lParam) {
    // The widget may already be gone or be of another class; the message is then left unhandled.
    auto* grid = dynamic_cast<GridWidget*>(e->widget.data());
    if (!grid) return std::nullopt;
    return grid->Message(msg, wParam, lParam);
}

} // namespace

const ControlClass kGridClass{MakeGrid, GridProc};

} // namespace ui::detail
