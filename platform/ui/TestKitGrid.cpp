// The test kit's grid operations: clicking cells, typing into their editor, reading cells.
#include "platform/ui/GridWidget.h"
#include "platform/ui/TestKit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace ui::test {

namespace {

// Plays the user on a grid with synthetic Qt events and reads back what it shows. Clicks go to the
// grid's viewport and keys to whatever has the focus, and both end in ProcessPending, so that
// posted messages are delivered before the test looks. Handlers run inside each event and may
// close the window, so the handle is looked up again between events; a handle without a grid
// widget gives null.
detail::GridWidget* GridOf(HWND grid) {
    auto* e = detail::Entry(grid);
    return e ? dynamic_cast<detail::GridWidget*>(e->widget.data()) : nullptr;
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint at) {
    const QPointF local(at);
    // Qt wants the buttons still down after the event, so a release carries none.
    QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

void ClickCell(HWND grid, int row, int column, bool doubleClick) {
    auto* g = GridOf(grid);
    if (!g || !g->Valid(row, column)) return;
    const QRect rect = g->CellRect(row, column);
    // A valid cell may be scrolled out of view, where no user could click it.
    if (!rect.intersects(g->viewport()->rect())) return;
    detail::NoteMessage();
    QWidget* target = g->viewport();
    const QPoint at = rect.center();
    SendMouse(target, QEvent::MouseButtonPress, at);
    // The press may have destroyed the grid, and `target` with it.
    if (!GridOf(grid)) return;
    SendMouse(target, QEvent::MouseButtonRelease, at);
    if (doubleClick && GridOf(grid)) {
        // The double-click event stands in for the second press, so the sequence is press,
        // release, double click, release.
        SendMouse(target, QEvent::MouseButtonDblClick, at);
        if (GridOf(grid)) SendMouse(target, QEvent::MouseButtonRelease, at);
    }
    ProcessPending();
}

void TypeInGrid(HWND grid, std::u16string_view text) {
    if (!GridOf(grid)) return;
    if (GetFocus() != grid) Focus(grid);
    for (char16_t c : text) {
        // Asked anew for each key: once the first key opens an editor, the rest must go there.
        QWidget* target = QApplication::focusWidget();
        if (!target || !GridOf(grid)) return;
        const QString s(QChar{c});
        // Qt's letter key codes are the upper case ones: 'a' goes as key 0x41 with the text "a".
        QKeyEvent press(QEvent::KeyPress, QChar(c).toUpper().unicode(), Qt::NoModifier, s);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, QChar(c).toUpper().unicode(), Qt::NoModifier, s);
        QApplication::sendEvent(target, &release);
    }
    ProcessPending();
}

ShownCell ReadCell(HWND grid, int row, int column) {
    ShownCell shown;
    auto* g = GridOf(grid);
    const GridCell* cell = g ? g->Cell(row, column) : nullptr;
    if (!cell) return shown;
    // Red goes in the low byte: red 0x12, green 0x34, blue 0x56 give 0x563412.
    auto rgb = [](const QColor& c) {
        return static_cast<unsigned long>(c.red()) | (static_cast<unsigned long>(c.green()) << 8) |
               (static_cast<unsigned long>(c.blue()) << 16);
    };
    shown.text = cell->text;
    shown.state = cell->state;
    shown.background = rgb(g->Background(row, column));
    shown.foreground = rgb(g->Foreground(row, column));
    if (cell->Kind() == GridCellKind::Check) shown.checked = static_cast<const GridCheckCell*>(cell)->checked;
    return shown;
}

} // namespace ui::test
