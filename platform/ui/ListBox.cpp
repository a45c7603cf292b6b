// List boxes: single, multiple and extended selection.
#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"

#include <QListWidget>

namespace ui::detail {

namespace {

QWidget* MakeListBox(HandleEntry* e, std::u16string_view, QWidget* parentWidget) {
    const HWND h = e->hwnd;
    const unsigned style = e->style;
    auto* lb = new QListWidget(parentWidget);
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
    if (auto r = ListItemsProc(e, msg, wParam, lParam)) return r;
    if (auto* lb = qobject_cast<QListWidget*>(e->widget.data())) return SelectionProc(e, lb, msg, wParam, lParam);
    return std::nullopt;
}

} // namespace

const ControlClass kListBoxClass{MakeListBox, ListBoxProc};

} // namespace ui::detail
