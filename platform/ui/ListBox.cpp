// List boxes: single, multiple and extended selection.
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DC.h"
#include "platform/ui/OwnerDraw.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include <QDropEvent>
#include <algorithm>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>

namespace ui::detail {

namespace {

// Files dropped on a list box that accepts them reach it as WM_DROPFILES, as on a frame; the
// view's own item dragging never sees them.
class FileDropFilter : public QObject {
public:
    // The list box is the filter's QObject parent, so the filter is deleted along with the view it
    // points to.
    FileDropFilter(QListWidget* lb, HWND h) : QObject(lb), lb_(lb), h_(h) {}

protected:
    // Returning true ends the event here, before the view sees it; returning false lets the view
    // handle it. acceptDrops is read at each event, so switching it later takes effect without
    // reinstalling the filter.
    bool eventFilter(QObject*, QEvent* event) override {
        const auto type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
        // Qt derives the drag-enter and drag-move events from QDropEvent, so one cast serves the
        // three types let through above.
        auto* drag = static_cast<QDropEvent*>(event);
        if (!lb_->acceptDrops() || !drag->mimeData()->hasUrls()) return false;
        drag->acceptProposedAction();
        if (type != QEvent::Drop) return true;
        DropFiles drop;
        for (const QUrl& url : drag->mimeData()->urls())
            if (url.isLocalFile()) drop.files.push_back(FromQ(url.toLocalFile()));
        // The receiver of WM_DROPFILES may destroy the list box, and this filter with it, so the
        // lambda works on locals and no member is read after the send. The drop itself lives on
        // this stack frame: a receiver must copy what it wants to keep. A drop without local files
        // sends nothing but is still consumed.
        const HWND h = h_;
        if (!drop.files.empty())
            Application::Instance().Guard([&] { SendMessage(h, WM_DROPFILES, reinterpret_cast<WParam>(&drop), 0); });
        return true;
    }

private:
    QListWidget* lb_;
    HWND h_;
};

// Owner-drawn lines: each paint of a line is the owner's WM_DRAWITEM.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(QObject* parent, HWND h) : QStyledItemDelegate(parent), h_(h) {}

    // The base class's paint is not called, so text and highlight appear only as far as the owner
    // draws them. With the entry gone, the line stays unpainted.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        auto* e = Entry(h_);
        if (!e) return;
        DrawItem item;
        item.ctlId = e->id;
        item.itemId = index.row();
        item.itemState = ((option.state & QStyle::State_Selected) ? ODS_SELECTED : 0u) |
                         ((option.state & QStyle::State_HasFocus) ? ODS_FOCUS : 0u);
        item.hwndItem = h_;
        const QRect r = option.rect;
        // QRect::right() is left + width - 1, while the right and bottom edges passed on lie one
        // past the last pixel: left 10 and width 50 give 60, not 59.
        item.rcItem = Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        item.itemData = static_cast<std::intptr_t>(index.data(Qt::UserRole).toLongLong());
        SendDrawItem(e, item, *painter);
    }

private:
    HWND h_;
};

// The signal handlers capture the handle rather than the entry and look the entry up at each call,
// so a signal that comes after the entry is gone does nothing.
QWidget* MakeListBox(HandleEntry* e, std::u16string_view, QWidget* parentWidget) {
    const HWND h = e->hwnd;
    const unsigned style = e->style;
    auto* lb = new QListWidget(parentWidget);
    // A list box's lines are all of one height: the view need not lay out every line to place them.
    lb->setUniformItemSizes(true);
    // With both styles set, multiple selection wins; with neither, QListWidget keeps its default
    // of single selection.
    if (style & LBS_MULTIPLESEL) lb->setSelectionMode(QAbstractItemView::MultiSelection);
    else if (style & LBS_EXTENDEDSEL) lb->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QObject::connect(lb, &QListWidget::itemSelectionChanged, lb, [h] {
        auto* entry = Entry(h);
        if (!entry || entry->programmatic || !(entry->style & LBS_NOTIFY)) return;
        Application::Instance().Guard([h] { detail::NotifyParent(h, LBN_SELCHANGE); });
    });
    QObject::connect(lb, &QListWidget::itemDoubleClicked, lb, [h] {
        auto* entry = Entry(h);
        if (!entry || !(entry->style & LBS_NOTIFY)) return;
        Application::Instance().Guard([h] { detail::NotifyParent(h, LBN_DBLCLK); });
    });
    // A check-list box's toggle by the user makes the item the caret, then notifies.
    QObject::connect(lb, &QListWidget::itemChanged, lb, [h, lb](QListWidgetItem* item) {
        auto* entry = Entry(h);
        // Qt raises itemChanged for new flags and data as well as for a user's click, so changes
        // made by messages are kept out through programmatic.
        if (!entry || entry->programmatic || !lb->property("checkList").toBool()) return;
        {
            // The scope closes before the parent is notified: the parent's handler may destroy the
            // box, and a scope still open would then outlive the entry it was given.
            ProgrammaticScope scope(entry);
            lb->setCurrentItem(item);
        }
        Application::Instance().Guard([h] { detail::NotifyParent(h, CLBN_CHKCHANGE); });
    });
    // A scroll area's drag events arrive at its viewport, so a filter on the list box itself would
    // miss them.
    lb->viewport()->installEventFilter(new FileDropFilter(lb, h));
    // A view does not own its delegate; the parent passed here is what deletes it.
    if (style & LBS_OWNERDRAWFIXED) lb->setItemDelegate(new OwnerDrawDelegate(lb, h));
    return lb;
}

// The selection of multiple- and extended-selection boxes.
std::optional<LResult> SelectionProc(HandleEntry* e, QListWidget* lb, Msg msg, WParam wParam, LParam lParam) {
    const LResult err = -1;
    const int n = lb->count();
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    const bool inRange = index >= 0 && index < n;
    ProgrammaticScope scope(e);
    switch (msg) {
    case LB_SETSEL: {
        // Here wParam is the on/off flag and lParam the row, so the index computed above has no
        // meaning for this message. A row of -1 addresses every line in turn.
        const int at = static_cast<int>(lParam);
        if (at == -1) {
            for (int i = 0; i < n; ++i) lb->item(i)->setSelected(wParam != 0);
            return 0;
        }
        if (at < 0 || at >= n) return err;
        lb->item(at)->setSelected(wParam != 0);
        return 0;
    }
    case LB_GETSEL: return inRange ? (lb->item(index)->isSelected() ? 1 : 0) : err;
    case LB_GETSELCOUNT:
        return lb->selectionMode() == QAbstractItemView::SingleSelection ? err : lb->selectedItems().size();
    default: return std::nullopt;
    }
}

// The state is written only when the item has none, so a repeated call keeps an existing mark.
// Both writes can raise itemChanged; callers therefore hold a ProgrammaticScope, or the owner
// would hear of toggles the user never made.
void MakeCheckable(QListWidgetItem* item) {
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    if (!item->data(Qt::CheckStateRole).isValid()) item->setCheckState(Qt::Unchecked);
}

// Caret, horizontal extent and check marks.
std::optional<LResult> ListBoxOwnProc(HandleEntry* e, QListWidget* lb, Msg msg, WParam wParam, LParam lParam) {
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    const bool inRange = index >= 0 && index < lb->count();
    switch (msg) {
    case LB_GETCARETINDEX: return std::max(0, lb->currentRow());
    case LB_SETCARETINDEX: {
        if (!inRange) return LB_ERR;
        ProgrammaticScope scope(e);
        // NoUpdate moves the caret and leaves the selection as it is, so the current row and the
        // selected row can differ afterwards.
        lb->setCurrentRow(index, QItemSelectionModel::NoUpdate);
        return 0;
    }
    case LB_GETTOPINDEX: {
        // The line under a point just inside the viewport's corner is the top one. An empty list
        // has no line there and answers 0.
        const QModelIndex top = lb->indexAt(QPoint(1, 1));
        return top.isValid() ? top.row() : 0;
    }
    case LB_SETTOPINDEX:
        if (!inRange) return LB_ERR;
        lb->scrollToItem(lb->item(index), QAbstractItemView::PositionAtTop);
        return 0;
    case LB_GETITEMHEIGHT: {
        const int row = lb->count() == 0 ? -1 : (inRange ? index : 0);
        const int height = row < 0 ? lb->fontMetrics().height() : lb->sizeHintForRow(row);
        return height > 0 ? height : lb->fontMetrics().height();
    }
    case LB_GETHORIZONTALEXTENT: return lb->property("horizontalExtent").toInt();
    case LB_SETHORIZONTALEXTENT: lb->setProperty("horizontalExtent", static_cast<int>(wParam)); return 0;
    case LBX_SETCHECKLIST: {
        ProgrammaticScope scope(e);
        lb->setProperty("checkList", wParam != 0);
        if (wParam)
            for (int i = 0; i < lb->count(); ++i) MakeCheckable(lb->item(i));
        return 0;
    }
    case LBX_SETCHECK: {
        if (!inRange || lParam < 0 || lParam > 2) return LB_ERR;
        ProgrammaticScope scope(e);
        auto* item = lb->item(index);
        MakeCheckable(item);
        if (lParam == 2) item->setFlags(item->flags() | Qt::ItemIsAutoTristate);
        // Qt numbers partially checked 1 and checked 2, the messages the other way round, so the
        // states are mapped by name here and in LBX_GETCHECK. A plain cast would swap the two.
        item->setCheckState(lParam == 0 ? Qt::Unchecked : lParam == 1 ? Qt::Checked : Qt::PartiallyChecked);
        return 0;
    }
    case LBX_GETCHECK: {
        if (!inRange) return LB_ERR;
        const QVariant v = lb->item(index)->data(Qt::CheckStateRole);
        if (!v.isValid()) return 0;
        const auto state = static_cast<Qt::CheckState>(v.toInt());
        return state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
    }
    default: return std::nullopt;
    }
}

// The shared item messages are tried first, then caret and check marks, then selection. The first
// to return a value ends the search; nullopt from the last leaves the message unhandled.
std::optional<LResult> ListBoxProc(HandleEntry* e, Msg msg, WParam wParam, LParam lParam) {
    switch (msg) {
    case WM_SETFOCUS:
        if (e->style & LBS_NOTIFY) NotifyParent(e->hwnd, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (e->style & LBS_NOTIFY) NotifyParent(e->hwnd, LBN_KILLFOCUS);
        return 0;
    default: break;
    }
    auto* lb = qobject_cast<QListWidget*>(e->widget.data());
    if (auto r = ListItemsProc(e, msg, wParam, lParam)) {
        // New items of a check list get their box too.
        if (lb && lb->property("checkList").toBool() && (msg == LB_ADDSTRING || msg == LB_INSERTSTRING) && *r >= 0 &&
            *r < lb->count()) {
            // In a sorted box a new line can land anywhere, so the index returned by the
            // insertion, not the last row, tells which item needs a box.
            ProgrammaticScope scope(e);
            MakeCheckable(lb->item(static_cast<int>(*r)));
        }
        return r;
    }
    if (!lb) return std::nullopt;
    if (auto r = ListBoxOwnProc(e, lb, msg, wParam, lParam)) return r;
    return SelectionProc(e, lb, msg, wParam, lParam);
}

} // namespace

const ControlClass kListBoxClass{MakeListBox, ListBoxProc};

// Returns true when the key is left to its usual handling, and false when the object or the parent
// has dealt with it.
bool ListBoxKeyToItem(HandleEntry* e, unsigned key) {
    // The dialog manager's keys are never the box's to keep.
    if (key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE || key == VK_F1) return true;
    auto* lb = qobject_cast<QListWidget*>(e->widget.data());
    if (!lb) return true;
    // Handle and parent are copied first because the handlers called below may destroy the window
    // and its entry.
    const HWND h = e->hwnd;
    const HWND parent = e->parent;
    const int caret = std::max(0, lb->currentRow());
    const WParam wParam = MakeWParam(key, static_cast<unsigned>(caret));
    std::optional<LResult> answer;
    // The window's own object is asked first, through the reflected message; the parent is asked
    // only if the object gives no answer. No answer from either counts as -1.
    if (Window* object = e->object) answer = object->RouteMessage(WM_REFLECT_BASE + WM_VKEYTOITEM, wParam, h);
    if (!answer && parent) answer = SendMessage(parent, WM_VKEYTOITEM, wParam, h);
    const LResult a = answer.value_or(-1);
    if (a == -1) return true;
    if (a >= 0 && IsWindow(h) && a < lb->count()) {
        ProgrammaticScope scope(Entry(h));
        lb->setCurrentRow(static_cast<int>(a));
    }
    return false;
}

} // namespace ui::detail
