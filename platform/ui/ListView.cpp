// The report-view list control over a QTreeWidget without branches. The owner sorts: Qt's own
// sorting stays off, the header only shows the mark the owner sets.
#include "platform/ui/ListView.h"

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTreeWidget>

#include <algorithm>

namespace ui::detail {

namespace {

// Turns Qt's signals into list view notifications. Clicks go out as they come, while a selection
// change is compared with the snapshot in shown, so that just the newly selected rows are
// reported. Code that changes rows or selection holds a Quiet, which silences the selection
// handler and renews the snapshot at the end.
class ListViewWidget : public QTreeWidget {
public:
    ListViewWidget(HWND h, QWidget* parent) : QTreeWidget(parent), hwnd(h) {
        setRootIsDecorated(false);
        setUniformRowHeights(true);
        setAllColumnsShowFocus(true);
        setItemsExpandable(false);
        // Sorting by Qt would move rows on insertion or a header click, and the indexes handed to
        // callers would stop matching.
        setSortingEnabled(false);
        // QTreeWidget starts with one column; with none, the columns are exactly those
        // InsertColumn adds.
        setColumnCount(0);
        header()->setStretchLastSection(false);
        header()->setSectionsClickable(true);
        header()->setSortIndicatorShown(false);
        QObject::connect(header(), &QHeaderView::sectionClicked, this, [this](int column) {
            // A header click belongs to no row, hence item -1.
            Application::Instance().Guard([&] { Notify(LVN_COLUMNCLICK, -1, column, 0); });
        });
        QObject::connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
            if (programmatic) return;
            // Qt tells only that the selection changed, so the rows are found by comparison. With
            // shown {1,0,0} and now {0,0,1}, row 2 is reported; row 0, which lost its selection,
            // is not. A row beyond the old snapshot counts as unselected before.
            const std::vector<bool> now = Selection();
            std::vector<int> added;
            for (std::size_t i = 0; i < now.size(); ++i)
                if (now[i] && (i >= shown.size() || !shown[i])) added.push_back(static_cast<int>(i));
            // The snapshot is renewed before the owner is told, so a further selection change made
            // inside its handler is compared with the current state.
            shown = now;
            Application::Instance().Guard([&] {
                for (int item : added) Notify(LVN_ITEMCHANGED, item, 0, LVIS_SELECTED);
            });
        });
        QObject::connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
            Application::Instance().Guard([&] { Notify(NM_CLICK, indexOfTopLevelItem(item), column, 0); });
        });
        QObject::connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
            Application::Instance().Guard([&] { Notify(NM_DBLCLK, indexOfTopLevelItem(item), column, 0); });
        });
    }

    // One flag for each top-level row, in row order, so a snapshot is valid only until rows are
    // inserted, removed or moved.
    std::vector<bool> Selection() const {
        std::vector<bool> states(static_cast<std::size_t>(topLevelItemCount()));
        for (int i = 0; i < topLevelItemCount(); ++i) states[static_cast<std::size_t>(i)] = topLevelItem(i)->isSelected();
        return states;
    }
    void Remember() { shown = Selection(); }

    // The window's own object gets the notification first, as a reflected message; the parent is
    // told only if the object does not answer. The structure lives on this stack frame, so
    // receivers must not keep the pointer.
    void Notify(int code, int item, int column, unsigned state) {
        Window* object = FromHandle(hwnd);
        HandleEntry* e = Entry(hwnd);
        if (!object || !e) return;
        ListViewNotify nm{hwnd, e->id, code, item, column, state};
        if (object->RouteMessage(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WParam>(e->id), reinterpret_cast<LParam>(&nm)))
            return;
        if (e->parent) ui::SendMessage(e->parent, WM_NOTIFY, static_cast<WParam>(e->id), reinterpret_cast<LParam>(&nm));
    }

    HWND hwnd;
    // Set by Quiet while code changes the control; the selection handler then returns at once.
    bool programmatic = false;
    // The selection as last reported or remembered, one flag for each row.
    std::vector<bool> shown;
    // -1 while no column carries the sort mark.
    int sortColumn = -1;
    // The sign gives the order: positive ascending, negative descending, 0 no mark.
    int sortDirection = 0;
    int selectedColumn = -1;
    // Alignment is stored per cell in QTreeWidget, so the centred columns are kept here for
    // SetItemText to apply to cells filled later.
    std::vector<int> centred;
};

// Gives null for an unknown handle and for a control of another class; the functions below test
// for it before they use the widget.
ListViewWidget* Widget(HWND hwnd) {
    HandleEntry* e = Entry(hwnd);
    return e ? dynamic_cast<ListViewWidget*>(e->widget.data()) : nullptr;
}

// Guards a change made by code. It keeps the earlier flag, so an inner guard does not end the
// silence of an outer one. The widget must not be null and must outlive the guard.
struct Quiet {
    ListViewWidget* w;
    bool before;
    explicit Quiet(ListViewWidget* widget) : w(widget), before(widget->programmatic) { w->programmatic = true; }
    ~Quiet() {
        w->programmatic = before;
        // Changes can shift rows under the old flags: inserting at 0 above a selected row turns
        // {1} into {0,1}. Without a new snapshot, the next user change would report row 1 as newly
        // selected.
        w->Remember();
    }
};

// Runs at creation and again on a style change, so the single-selection bit can be switched on a
// live control.
void ApplyStyle(ListViewWidget* w, unsigned style) {
    w->setSelectionMode(style & LVS_SINGLESEL ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
}

QWidget* MakeListView(HandleEntry* e, std::u16string_view, QWidget* parentWidget) {
    auto* w = new ListViewWidget(e->hwnd, parentWidget);
    ApplyStyle(w, e->style);
    if (!(e->style & WS_BORDER)) w->setFrameShape(QFrame::NoFrame);
    return w;
}

// Only the style change is handled here; rows and columns are worked through the functions of
// ui::listview.
std::optional<LResult> ListViewProc(HandleEntry* e, Msg msg, WParam, LParam) {
    auto* w = dynamic_cast<ListViewWidget*>(e->widget.data());
    if (!w) return std::nullopt;
    switch (msg) {
    case WM_STYLECHANGED_INTERNAL: ApplyStyle(w, e->style); return 0;
    default: return std::nullopt;
    }
}

} // namespace

const ControlClass kListViewClass{MakeListView, ListViewProc};

} // namespace ui::detail

namespace ui::listview {

using detail::ListViewWidget;
using detail::Quiet;
using detail::Widget;

// Returns the position used, which is the requested one clamped to 0 up to the column count.
// Labels and widths are read before the column is added and written back as whole lists, with the
// new entry in its place.
int InsertColumn(HWND hwnd, int column, std::u16string_view title, int width) {
    ListViewWidget* w = Widget(hwnd);
    if (!w) return -1;
    const int count = w->columnCount();
    column = std::clamp(column, 0, count);
    QStringList labels;
    for (int c = 0; c < count; ++c) labels << w->headerItem()->text(c);
    labels.insert(column, detail::ToQ(title));
    std::vector<int> widths;
    for (int c = 0; c < count; ++c) widths.push_back(w->columnWidth(c));
    widths.insert(widths.begin() + column, width);
    w->setColumnCount(count + 1);
    // Texts of rows move right of an inserted column.
    for (int i = 0; i < w->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = w->topLevelItem(i);
        // Copying runs from the right so that no text is overwritten before it has moved: with 3
        // columns and an insertion at 1, cell 3 takes 2, cell 2 takes 1, and cell 1 is emptied.
        for (int c = count; c > column; --c) item->setText(c, item->text(c - 1));
        item->setText(column, QString());
    }
    w->setHeaderLabels(labels);
    for (int c = 0; c <= count; ++c) w->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
    return column;
}

int GetColumnCount(HWND hwnd) {
    ListViewWidget* w = Widget(hwnd);
    return w ? w->columnCount() : 0;
}

int GetColumnWidth(HWND hwnd, int column) {
    ListViewWidget* w = Widget(hwnd);
    return w ? w->columnWidth(column) : 0;
}

// An index out of range is clamped: a negative one puts the row first, one too large puts it last.
// The text goes into column 0; SetItemText fills the others.
int InsertItem(HWND hwnd, int index, std::u16string_view text) {
    ListViewWidget* w = Widget(hwnd);
    if (!w) return -1;
    Quiet quiet(w);
    index = std::clamp(index, 0, w->topLevelItemCount());
    auto* item = new QTreeWidgetItem();
    item->setText(0, detail::ToQ(text));
    // The caller's value is kept under column 0 with this role, where SetItemData, GetItemData and
    // SortItems look for it.
    item->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(0));
    w->insertTopLevelItem(index, item);
    return index;
}

bool SetItemText(HWND hwnd, int item, int column, std::u16string_view text) {
    ListViewWidget* w = Widget(hwnd);
    QTreeWidgetItem* it = w ? w->topLevelItem(item) : nullptr;
    // topLevelItem returns null for a bad row, but setText would accept a column past the end, so
    // the column is checked here.
    if (!it || column < 0 || column >= w->columnCount()) return false;
    it->setText(column, detail::ToQ(text));
    if (std::find(w->centred.begin(), w->centred.end(), column) != w->centred.end())
        it->setTextAlignment(column, Qt::AlignCenter);
    return true;
}

void SetColumnsSizable(HWND hwnd, bool sizable) {
    if (ListViewWidget* w = Widget(hwnd))
        w->header()->setSectionResizeMode(sizable ? QHeaderView::Interactive : QHeaderView::Fixed);
}

bool AreColumnsSizable(HWND hwnd) {
    ListViewWidget* w = Widget(hwnd);
    // SetColumnsSizable sets one mode for the whole header, so section 0 speaks for the rest.
    // Without columns there is no section to ask, and the answer is false.
    return w && w->columnCount() > 0 && w->header()->sectionResizeMode(0) != QHeaderView::Fixed;
}

void SetColumnCentred(HWND hwnd, int column) {
    ListViewWidget* w = Widget(hwnd);
    if (!w || column < 0 || column >= w->columnCount()) return;
    // Recorded for cells written later; the header and the rows already present are aligned
    // directly below.
    w->centred.push_back(column);
    w->headerItem()->setTextAlignment(column, Qt::AlignCenter);
    for (int i = 0; i < w->topLevelItemCount(); ++i) w->topLevelItem(i)->setTextAlignment(column, Qt::AlignCenter);
}

// A missing row and an empty cell both give an empty string.
std::u16string GetItemText(HWND hwnd, int item, int column) {
    ListViewWidget* w = Widget(hwnd);
    QTreeWidgetItem* it = w ? w->topLevelItem(item) : nullptr;
    return it ? detail::FromQ(it->text(column)) : std::u16string();
}

bool SetItemData(HWND hwnd, int item, std::intptr_t data) {
    ListViewWidget* w = Widget(hwnd);
    QTreeWidgetItem* it = w ? w->topLevelItem(item) : nullptr;
    if (!it) return false;
    it->setData(0, Qt::UserRole, QVariant::fromValue<qlonglong>(static_cast<qlonglong>(data)));
    return true;
}

// A missing row gives 0, the same as a row whose value was never set; check the index first where
// that matters.
std::intptr_t GetItemData(HWND hwnd, int item) {
    ListViewWidget* w = Widget(hwnd);
    QTreeWidgetItem* it = w ? w->topLevelItem(item) : nullptr;
    return it ? static_cast<std::intptr_t>(it->data(0, Qt::UserRole).toLongLong()) : 0;
}

int GetItemCount(HWND hwnd) {
    ListViewWidget* w = Widget(hwnd);
    return w ? w->topLevelItemCount() : 0;
}

bool DeleteAllItems(HWND hwnd) {
    ListViewWidget* w = Widget(hwnd);
    if (!w) return false;
    Quiet quiet(w);
    w->clear();
    return true;
}

// Selects or clears from code: the guard keeps the selection handler from sending LVN_ITEMCHANGED.
bool SetItemSelected(HWND hwnd, int item, bool selected) {
    ListViewWidget* w = Widget(hwnd);
    QTreeWidgetItem* it = w ? w->topLevelItem(item) : nullptr;
    if (!it) return false;
    Quiet quiet(w);
    it->setSelected(selected);
    // If the control has no current item yet, the selected row becomes it, so keyboard movement
    // has a place to start. NoUpdate keeps this from altering the selection.
    if (selected && !w->currentItem()) w->setCurrentItem(it, 0, QItemSelectionModel::NoUpdate);
    return true;
}

bool IsItemSelected(HWND hwnd, int item) {
    ListViewWidget* w = Widget(hwnd);
    QTreeWidgetItem* it = w ? w->topLevelItem(item) : nullptr;
    return it && it->isSelected();
}

// Row numbers come in ascending order; an unknown control gives an empty list.
std::vector<int> GetSelectedItems(HWND hwnd) {
    std::vector<int> items;
    ListViewWidget* w = Widget(hwnd);
    if (!w) return items;
    for (int i = 0; i < w->topLevelItemCount(); ++i)
        if (w->topLevelItem(i)->isSelected()) items.push_back(i);
    return items;
}

void EnsureVisible(HWND hwnd, int item) {
    ListViewWidget* w = Widget(hwnd);
    if (QTreeWidgetItem* it = w ? w->topLevelItem(item) : nullptr) w->scrollToItem(it);
}

// Sorts by the rows' data values, not their texts. The comparison gets two values and param, and a
// negative result puts the first row ahead; subtracting the second value from the first turns 3,
// 1, 2 into 1, 2, 3.
bool SortItems(HWND hwnd, const ListViewCompare& compare, std::intptr_t param) {
    ListViewWidget* w = Widget(hwnd);
    if (!w || !compare) return false;
    Quiet quiet(w);
    struct Row {
        QTreeWidgetItem* item;
        bool selected;
        std::intptr_t data;
    };
    std::vector<Row> rows;
    QTreeWidgetItem* current = w->currentItem();
    while (w->topLevelItemCount() > 0) {
        QTreeWidgetItem* item = w->topLevelItem(0);
        // Selection belongs to the view and is lost when the row is taken out, so it is read
        // first. The row's data stays with the item and can be read afterwards.
        const bool selected = item->isSelected();
        w->takeTopLevelItem(0);
        rows.push_back({item, selected, static_cast<std::intptr_t>(item->data(0, Qt::UserRole).toLongLong())});
    }
    // The sort is stable, so rows that compare equal keep their order, and an earlier sort by
    // another column survives among them.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const Row& a, const Row& b) { return compare(a.data, b.data, param) < 0; });
    for (const Row& row : rows) w->addTopLevelItem(row.item);
    // Items can be selected again only once they are back in the tree, hence a second pass after
    // the rows are added.
    for (const Row& row : rows) row.item->setSelected(row.selected);
    // Taking rows out moves Qt's current item, so the former one is put back, with NoUpdate to
    // leave the restored selection alone.
    if (current) w->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    return true;
}

// Changes the header's mark and moves no rows; the owner calls SortItems for that. Column 2 with
// direction -1 shows the descending mark on column 2, and GetSortMark then gives -1 for column 2
// and 0 for the others. Direction 0 removes the mark.
void SetSortMark(HWND hwnd, int column, int direction) {
    ListViewWidget* w = Widget(hwnd);
    if (!w) return;
    w->sortColumn = direction == 0 ? -1 : column;
    w->sortDirection = direction;
    w->header()->setSortIndicatorShown(direction != 0 && column >= 0);
    if (direction != 0 && column >= 0)
        w->header()->setSortIndicator(column, direction > 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
}

int GetSortMark(HWND hwnd, int column) {
    ListViewWidget* w = Widget(hwnd);
    // The test for column >= 0 matters because sortColumn is -1 when unset, and a query for column
    // -1 would otherwise match.
    return w && w->sortColumn == column && column >= 0 ? w->sortDirection : 0;
}

void SetSelectedColumn(HWND hwnd, int column) {
    ListViewWidget* w = Widget(hwnd);
    if (!w) return;
    // A column of -1 matches no cell in the loop below, so it clears the tint from the rows.
    w->selectedColumn = column;
    for (int i = 0; i < w->topLevelItemCount(); ++i)
        for (int c = 0; c < w->columnCount(); ++c)
            w->topLevelItem(i)->setBackground(c, c == column ? QBrush(QColor(0xF7, 0xF7, 0xF7)) : QBrush());
}

int GetSelectedColumn(HWND hwnd) {
    ListViewWidget* w = Widget(hwnd);
    return w ? w->selectedColumn : -1;
}

} // namespace ui::listview

namespace ui::test {

// Sends real mouse events to the viewport, so selection and notifications take the same path as a
// user's click. sendEvent is synchronous: the handlers have run when this returns.
void ClickListItem(HWND hwnd, int item, bool doubleClick, bool control) {
    detail::ListViewWidget* w = detail::Widget(hwnd);
    QTreeWidgetItem* it = w ? w->topLevelItem(item) : nullptr;
    if (!it) return;
    // The rectangle is in viewport coordinates, which is why the events go to the viewport and not
    // to the tree widget.
    const QRect rect = w->visualItemRect(it);
    const QPoint at = rect.center();
    const Qt::KeyboardModifiers modifiers = control ? Qt::ControlModifier : Qt::NoModifier;
    QWidget* viewport = w->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, modifiers);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(viewport, &press);
    QApplication::sendEvent(viewport, &release);
    // A double click follows a complete first click, as with a real mouse: press, release, double
    // click, release.
    if (doubleClick) {
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, modifiers);
        QApplication::sendEvent(viewport, &dbl);
        QApplication::sendEvent(viewport, &release);
    }
}

void ClickListHeader(HWND hwnd, int column) {
    detail::ListViewWidget* w = detail::Widget(hwnd);
    if (!w || column < 0 || column >= w->columnCount()) return;
    // Raises the header's signal directly, without mouse events, and so enters the handler that
    // sends LVN_COLUMNCLICK.
    emit w->header()->sectionClicked(column);
}

} // namespace ui::test
