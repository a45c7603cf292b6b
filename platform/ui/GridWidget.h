#pragma once
// Layer-internal: the grid control's widget, which holds the grid's state (GridControl.cpp).

#include "platform/ui/Grid.h"
#include "platform/ui/Internal.h"

#include <QAbstractScrollArea>

#include <memory>
#include <set>
#include <vector>

class QComboBox;
class QLineEdit;

namespace ui::detail {

class GridWidget : public QAbstractScrollArea {
public:
    GridWidget(HWND hwnd, QWidget* parent);
    ~GridWidget() override;

    int Rows() const { return static_cast<int>(cells.size()); }
    int Columns() const { return static_cast<int>(widths.size()); }
    bool Valid(int row, int column) const { return row >= 0 && column >= 0 && row < Rows() && column < Columns(); }
    GridCell* Cell(int row, int column) const;
    int RowHeight() const;
    // The fixed heading row is as tall as its tallest text (headings may hold line breaks).
    int HeadingHeight() const;
    // A cell's rectangle in viewport coordinates (fixed cells stay in place when scrolled).
    QRect CellRect(int row, int column) const;
    CellId CellAt(QPoint point) const;

    void SetRows(int rows);
    void SetColumns(int columns);
    void InsertRow(int at);
    void InsertColumn(int at);
    void DeleteRow(int row);
    void DeleteColumn(int column);
    bool Replace(int row, int column, std::unique_ptr<GridCell>& cell);

    // The focus cell as the grid corrects it; `user` tells the owner (selection changed).
    void SetFocus(int row, int column, bool user);
    void Scroll(int row, int column);
    bool StartEdit(int row, int column, QChar first);
    bool EndEdit();
    void CancelEdit();
    void Relayout();
    void Repaint();
    // Row selection by a click (`keys`: MK_SHIFT extends from the anchor, MK_CONTROL toggles)
    // or by a keyboard move.
    void SelectRow(int row, unsigned keys);
    bool IsRowSelected(int row) const { return selectedRows.count(row) != 0; }
    // The owner's grid object, null when the handle is held by a plain window object.
    Grid* Hooks() const;
    QColor Background(int row, int column) const;
    QColor Foreground(int row, int column) const;

    // The kind's messages: mouse, keys, scrolling.
    std::optional<LResult> Message(Msg msg, WParam wParam, LParam lParam);

    HWND hwnd;
    std::vector<std::vector<std::unique_ptr<GridCell>>> cells;  // [row][column]
    std::vector<int> widths;
    int fixedRows = 1;
    int fixedColumns = 1;
    CellId focus;
    int focusStart = -1;
    bool editable = true;
    bool handleTab = true;
    bool redraw = true;
    CellId edit;
    std::set<int> selectedRows;
    int anchorRow = -1;
    QLineEdit* lineEditor = nullptr;
    QComboBox* comboEditor = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    bool Key(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    bool EditorKey(int key, Qt::KeyboardModifiers modifiers);
    void Move(int dRow, int dColumn);
    void PaintCell(QPainter& painter, int row, int column, const QRect& rect);
    int FirstScrolledRow() const;
};

} // namespace ui::detail
