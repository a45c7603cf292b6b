// The items list boxes and combo boxes share.
#include "platform/ui/Controls.h"

#include <QComboBox>
#include <QListWidget>

namespace ui::detail {

namespace {

// A widget that is neither kind counts as empty, which makes every index fail the range checks
// built on this count.
int ItemCount(HandleEntry* e) {
    if (auto* lb = qobject_cast<QListWidget*>(e->widget.data())) return lb->count();
    if (auto* cb = qobject_cast<QComboBox*>(e->widget.data())) return cb->count();
    return 0;
}

// For a list box the index must be valid, because item() returns null outside the range; callers
// check it against ItemCount first.
QString ItemText(HandleEntry* e, int index) {
    if (auto* lb = qobject_cast<QListWidget*>(e->widget.data())) return lb->item(index)->text();
    if (auto* cb = qobject_cast<QComboBox*>(e->widget.data())) return cb->itemText(index);
    return {};
}

// Returns the row the item really got, which callers need because sorting or an index out of range
// can change it. Null text is stored as an empty string.
LResult InsertItem(HandleEntry* e, int index, const char16_t* text, bool sorted) {
    QString t = text ? QString::fromUtf16(text) : QString();
    const int n = ItemCount(e);
    if (index < 0 || index > n) index = n;
    if (sorted) {
        // A linear search that ignores case and passes equal texts, so a duplicate goes after
        // those already there: "pear" added to "apple", "Pear" lands at 2, "banana" at 1. It
        // relies on the existing lines being in order already.
        index = 0;
        while (index < n && QString::compare(ItemText(e, index), t, Qt::CaseInsensitive) <= 0) ++index;
    }
    ProgrammaticScope scope(e);
    if (auto* lb = qobject_cast<QListWidget*>(e->widget.data())) {
        auto* item = new QListWidgetItem(t);
        // This role holds the value that LB_GETITEMDATA returns and the owner-draw delegate passes
        // on as itemData. It is set before the item joins the list, so no itemChanged is raised
        // for it.
        item->setData(Qt::UserRole, qlonglong{0});
        lb->insertItem(index, item);
    } else if (auto* cb = qobject_cast<QComboBox*>(e->widget.data())) {
        cb->insertItem(index, t, qlonglong{0});
        // A combo box that is not editable selects its first item by itself when it stops being
        // empty; this puts it back to no selection.
        if (!cb->isEditable() && cb->count() == 1) cb->setCurrentIndex(-1);
    }
    return index;
}

} // namespace

// Both kinds of control run through one switch: combo messages are first translated to their list
// counterparts, and replies use the same -1 for errors.
std::optional<LResult> ListItemsProc(HandleEntry* e, Msg msg, WParam wParam, LParam lParam) {
    const bool isList = e->kind == WindowKind::ListBox;
    auto* lb = qobject_cast<QListWidget*>(e->widget.data());
    auto* cb = qobject_cast<QComboBox*>(e->widget.data());
    const LResult err = -1;
    const int n = ItemCount(e);
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    const bool inRange = index >= 0 && index < n;
    // Map combo messages onto the list ones.
    Msg m = msg;
    if (!isList) {
        switch (msg) {
        case CB_ADDSTRING: m = LB_ADDSTRING; break;
        case CB_INSERTSTRING: m = LB_INSERTSTRING; break;
        case CB_DELETESTRING: m = LB_DELETESTRING; break;
        case CB_RESETCONTENT: m = LB_RESETCONTENT; break;
        case CB_GETCOUNT: m = LB_GETCOUNT; break;
        case CB_GETCURSEL: m = LB_GETCURSEL; break;
        case CB_SETCURSEL: m = LB_SETCURSEL; break;
        case CB_GETLBTEXT: m = LB_GETTEXT; break;
        case CB_GETLBTEXTLEN: m = LB_GETTEXTLEN; break;
        case CB_GETITEMDATA: m = LB_GETITEMDATA; break;
        case CB_SETITEMDATA: m = LB_SETITEMDATA; break;
        case CB_FINDSTRINGEXACT: m = LB_FINDSTRINGEXACT; break;
        // A combo box sent some other message, even a list box one, must reach the default branch
        // below instead of a list case.
        default: m = 0; break;
        }
    }
    ProgrammaticScope scope(e);
    switch (m) {
    case LB_ADDSTRING:
        // Index -1 means append, and it gives way to the sorted position when the control's own
        // sort style is set. LB_INSERTSTRING, by contrast, keeps the caller's position even in a
        // sorted control.
        return InsertItem(e, -1, reinterpret_cast<const char16_t*>(lParam),
                          isList ? (e->style & LBS_SORT) != 0 : (e->style & CBS_SORT) != 0);
    case LB_INSERTSTRING: return InsertItem(e, index, reinterpret_cast<const char16_t*>(lParam), false);
    case LB_DELETESTRING:
        if (!inRange) return err;
        // takeItem hands ownership of the item to the caller, so it has to be deleted here.
        if (lb) delete lb->takeItem(index);
        if (cb) cb->removeItem(index);
        // n was read before the removal, so this is the number of items left.
        return n - 1;
    case LB_RESETCONTENT:
        if (lb) lb->clear();
        if (cb) cb->clear();
        return 0;
    case LB_GETCOUNT: return n;
    case LB_GETCURSEL:
        // A single-selection box can have a current row that is not selected, as after
        // LB_SETCARETINDEX, so the selection decides whether there is an answer. In the other
        // modes the caret row is returned, selected or not.
        if (lb) return lb->selectionMode() == QAbstractItemView::SingleSelection && !lb->selectedItems().isEmpty()
                           ? lb->currentRow() : (lb->selectionMode() == QAbstractItemView::SingleSelection ? err : lb->currentRow());
        return cb->currentIndex();
    case LB_SETCURSEL:
        if (lb) {
            // Both -1 and a bad index clear the selection; the reply tells them apart, 0 for -1
            // and an error otherwise. A combo box is cleared in the same way but answers -1 in
            // both cases.
            if (!inRange) {
                lb->clearSelection();
                lb->setCurrentRow(-1);
                return index == -1 ? 0 : err;
            }
            lb->setCurrentRow(index);
            return index;
        }
        cb->setCurrentIndex(inRange ? index : -1);
        return inRange ? index : err;
    case LB_GETTEXT: return inRange ? CopyItemText(ItemText(e, index), lParam) : err;
    // The length is in UTF-16 units and leaves out a terminator.
    case LB_GETTEXTLEN: return inRange ? ItemText(e, index).size() : err;
    case LB_GETITEMDATA:
        if (!inRange) return err;
        return static_cast<LResult>(lb ? lb->item(index)->data(Qt::UserRole).toLongLong()
                                       : cb->itemData(index).toLongLong());
    case LB_SETITEMDATA:
        if (!inRange) return err;
        if (lb) lb->item(index)->setData(Qt::UserRole, qlonglong{lParam});
        else cb->setItemData(index, qlonglong{lParam});
        return 0;
    case LB_FINDSTRINGEXACT: {
        QString t = QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam));
        for (int i = 0; i < n; ++i) {
            // The search starts after the given row and wraps round to end on that row itself:
            // with 4 items and index 1 the order is 2, 3, 0, 1. An index outside the list searches
            // from 0 upwards. With no items the loop never runs, so the division by n is not
            // reached.
            int at = (index + 1 + i) % n;
            if (index < 0 || index >= n) at = i;
            if (QString::compare(ItemText(e, at), t, Qt::CaseInsensitive) == 0) return at;
        }
        return err;
    }
    default: return std::nullopt;
    }
}

} // namespace ui::detail
