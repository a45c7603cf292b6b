// The grid control's keyboard and mouse: moving the focus cell, starting and ending the
// in-place editor, and the widget's events.
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/GridWidget.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

namespace ui::detail {

namespace {

// A null cell counts as not read-only, so the caller has to test for a missing cell itself, as Key
// does.
bool IsGridInputCellReadOnly(const GridCell* cell) { return cell && (cell->state & kCellReadOnly); }

} // namespace

void GridWidget::Move(int dRow, int dColumn) {
    // With no cell outside the fixed rows and columns there is nowhere to go. The check also keeps
    // the upper bound of the clamps below from falling under the lower one, which std::clamp does
    // not allow.
    if (Rows() <= fixedRows || Columns() <= fixedColumns) return;
    int row = focus.row, column = focus.column;
    // Without a valid focus cell the key only places the focus; its direction is ignored.
    if (!Valid(row, column)) {
        row = fixedRows;
        column = std::max(fixedColumns, focusStart);
    } else {
        row = std::clamp(row + dRow, fixedRows, Rows() - 1);
        column += dColumn;
        // Tab runs on into the next or previous row.
        if (column >= Columns() && dRow == 0) column = row + 1 < Rows() ? (++row, fixedColumns) : Columns() - 1;
        // With 5 columns, 1 of them fixed, Move(0, 1) from row 2, column 4 reaches column 5 and
        // wraps to row 3, column 1 if that row exists; Move(0, -1) from there reaches column 0 and
        // wraps back. In the last row, or the first below the fixed ones, the column stops at the
        // edge instead.
        if (column < fixedColumns && dRow == 0) column = row > fixedRows ? (--row, Columns() - 1) : fixedColumns;
        column = std::clamp(column, fixedColumns, Columns() - 1);
    }
    Scroll(row, column);
    SetFocus(row, column, true);
}

// Returns whether the grid used the key; keyPressEvent hands the others to the base class.
bool GridWidget::Key(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    const bool back = key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
    switch (key) {
    case Qt::Key_Tab: case Qt::Key_Backtab:
        if (!handleTab) return false;
        Move(0, back ? -1 : 1);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Move comes first because SelectRow needs the row where the focus ended up, which at the
        // top or bottom edge is the old one.
        Move(key == Qt::Key_Up ? -1 : 1, 0);
        // Shift with the arrows extends the row selection; a plain move selects the row alone.
        SelectRow(focus.row, (modifiers & Qt::ShiftModifier) ? MK_SHIFT : 0);
        return true;
    case Qt::Key_Left: Move(0, -1); return true;
    case Qt::Key_Right: Move(0, 1); return true;
    case Qt::Key_F2: StartEdit(focus.row, focus.column, QChar()); return true;
    case Qt::Key_Space:
        // Space toggles a writable check cell in place. On other cells it leaves the switch and,
        // being printable, starts an edit below like a letter.
        if (GridCell* cell = Cell(focus.row, focus.column);
            editable && cell && cell->Kind() == GridCellKind::Check && !IsGridInputCellReadOnly(cell)) {
            auto* check = static_cast<GridCheckCell*>(cell);
            check->checked = !check->checked;
            Repaint();
            return true;
        }
        break;
    default: break;
    }
    // The typed character is handed to StartEdit so that it is not lost. The key counts as used
    // even when StartEdit returns false.
    if (!text.isEmpty() && text[0].isPrint() && !(modifiers & (Qt::ControlModifier | Qt::AltModifier)))
        return StartEdit(focus.row, focus.column, text[0]) || true;
    return false;
}

// True swallows the key; false leaves it to the editor, for instance to move its cursor.
bool GridWidget::EditorKey(int key, Qt::KeyboardModifiers modifiers) {
    // Becomes null if the grid is destroyed during EndEdit, so that Move is not called on a dead
    // object.
    QPointer<GridWidget> self(this);
    // Both flags are false while the line editor is hidden, which leaves Left and Right to the
    // combo box. In "abc", Right moves the cursor until it stands at 3, and the next Right leaves
    // the cell.
    const bool atStart = lineEditor->isVisible() && lineEditor->cursorPosition() == 0;
    const bool atEnd = lineEditor->isVisible() && lineEditor->cursorPosition() == lineEditor->text().size();
    int dRow = 0, dColumn = 0;
    switch (key) {
    case Qt::Key_Escape: CancelEdit(); return true;
    case Qt::Key_Return: case Qt::Key_Enter: EndEdit(); return true;
    case Qt::Key_Tab: case Qt::Key_Backtab:
        dColumn = key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier) ? -1 : 1;
        break;
    // In a combo cell's list the arrows choose; elsewhere they end the editing.
    case Qt::Key_Up: if (comboEditor->isVisible()) return false; dRow = -1; break;
    case Qt::Key_Down: if (comboEditor->isVisible()) return false; dRow = 1; break;
    case Qt::Key_Left: if (!atStart) return false; dColumn = -1; break;
    case Qt::Key_Right: if (!atEnd) return false; dColumn = 1; break;
    default: return false;
    }
    // A refused text keeps the focus on its cell.
    if (EndEdit() && self && (dRow || handleTab || key != Qt::Key_Tab)) Move(dRow, dColumn);
    return true;
}

bool GridWidget::event(QEvent* e) {
    // Tab moves between the cells, not to the next widget, while the grid takes it.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // QWidget::event turns Tab into a change of focus widget before keyPressEvent is called,
        // so it has to be caught here.
        if ((k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) && handleTab) {
            Application::Instance().Guard([&] { Key(k->key(), k->modifiers(), QString()); });
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

bool GridWidget::eventFilter(QObject* watched, QEvent* e) {
    if (watched != lineEditor && watched != comboEditor) return QAbstractScrollArea::eventFilter(watched, e);
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        bool consumed = false;
        Application::Instance().Guard([&] {
            consumed = EditorKey(k->key(), k->modifiers());
            // The order matters: once EditorKey has used the key the edit may be over, so consumed
            // is tested before any member is read. Backspace and other control characters are not
            // printable and skip the cell's filter.
            if (consumed || watched != lineEditor || k->text().isEmpty() || !k->text()[0].isPrint()) return;
            // The cell filters what is typed into its editor.
            GridCell* cell = Cell(edit.row, edit.column);
            consumed = cell && !cell->IsCharAllowed(k->text()[0].unicode());
        });
        return consumed;
    }
    if (e->type() == QEvent::FocusOut && Valid(edit.row, edit.column)) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // A popup, such as the combo box's list, takes the focus only for a while and must not end
        // the edit. The line editor losing it while the combo box is visible does not end it
        // either.
        if (reason != Qt::PopupFocusReason && (watched != lineEditor || !comboEditor->isVisible()))
            Application::Instance().Guard([&] { EndEdit(); });
    }
    return false;
}

void GridWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const Msg msg = event->button() == Qt::RightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
    unsigned keys = event->button() == Qt::RightButton ? MK_RBUTTON : MK_LBUTTON;
    if (event->modifiers() & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier) keys |= MK_CONTROL;
    // The click goes through the window's message procedure, so the owning object sees it first.
    // The position is in viewport coordinates, as CellRect's are.
    Application::Instance().Guard([&] {
        ui::SendMessage(hwnd, msg, keys, MakeLParam(static_cast<unsigned>(p.x()), static_cast<unsigned>(p.y())));
    });
}

// Qt reports the second press of a double click here, so that press sends no WM_LBUTTONDOWN.
void GridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint p = event->position().toPoint();
    Application::Instance().Guard([&] {
        ui::SendMessage(hwnd, WM_LBUTTONDBLCLK, 0, MakeLParam(static_cast<unsigned>(p.x()), static_cast<unsigned>(p.y())));
    });
}

void GridWidget::keyPressEvent(QKeyEvent* event) {
    bool consumed = false;
    Application::Instance().Guard([&] { consumed = Key(event->key(), event->modifiers(), event->text()); });
    // Page Up and Page Down, for example, are left to the scroll area, which scrolls by them.
    if (!consumed) QAbstractScrollArea::keyPressEvent(event);
}

void GridWidget::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // A new font (WM_SETFONT) changes the row height and the text extents.
    if (event->type() == QEvent::FontChange) {
        lineEditor->setFont(font());
        comboEditor->setFont(font());
        Relayout();
    }
}

void GridWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    Relayout();
}

void GridWidget::scrollContentsBy(int, int) {
    // CellRect depends on the scroll position, so an open editor has to be moved along with its
    // cell. The inset leaves a one-pixel border: an 80 by 20 cell gets a 78 by 18 editor.
    if (Valid(edit.row, edit.column)) {
        const QRect rect = CellRect(edit.row, edit.column).adjusted(1, 1, -1, -1);
        lineEditor->setGeometry(rect);
        comboEditor->setGeometry(rect);
    }
    Repaint();
}

} // namespace ui::detail
