// Rectangles, moves, placement, and Qt's resize and move events as WM_SIZE / WM_MOVE.
#include "platform/ui/Application.h"
#include "platform/ui/Internal.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <map>
#include <vector>

namespace ui {

Rect Window::GetWindowRect() const {
    auto* e = detail::Entry(impl_->hwnd);
    if (!e) return {};
    QWidget* w = e->widget;
    QRect g = w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

Rect Window::GetClientRect() const {
    auto* e = detail::Entry(impl_->hwnd);
    if (!e) return {};
    if (e->kind == WindowKind::FormView) {
        const Size v = detail::GetFormViewportSize(e);
        return {0, 0, v.cx, v.cy};
    }
    QWidget* c = detail::ClientOf(e);
    return {0, 0, c->width(), c->height()};
}

namespace {
// The decoration around a top-level window: frame geometry minus geometry.
QMargins FrameMargins(QWidget* w) {
    const QRect g = w->geometry(), f = w->frameGeometry();
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

// A window rectangle (decoration included) to the geometry Qt sets, and back.
void SetOuterRect(QWidget* w, const Rect& r) {
    const QMargins m = FrameMargins(w);
    w->move(r.left, r.top);
    w->resize(std::max(0, r.Width() - m.left() - m.right()), std::max(0, r.Height() - m.top() - m.bottom()));
}

// Top-level windows shown or placed by the program that the window manager has not yet put its
// decoration round: their frames are fitted again as it arrives. Once framed, a window is the
// user's to move, partly off the screen if he likes.
std::vector<QPointer<QWidget>>& Unframed() {
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

bool IsPlacedWindow(const QWidget* w) {
    if (!w || !w->isWindow()) return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

// Moves the window, and shrinks it where it can be sized, so that its frame lies inside the
// work area; a window inside it keeps its place and size.
void FitFrame(QWidget* w) {
    if (!w->isVisible() || w->isMinimized() || w->isMaximized() || w->isFullScreen()) return;
    const QScreen* screen = w->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = w->frameGeometry();
    if (!area.isValid() || area.contains(frame)) return;
    const QMargins m = FrameMargins(w);
    QSize size = frame.size();
    if (w->minimumSize() != w->maximumSize()) {
        size = size.boundedTo(area.size());
        const QSize inner(std::max(w->minimumWidth(), size.width() - m.left() - m.right()),
                          std::max(w->minimumHeight(), size.height() - m.top() - m.bottom()));
        if (inner != w->size()) w->resize(inner);
        size = QSize(inner.width() + m.left() + m.right(), inner.height() + m.top() + m.bottom());
    }
    // Larger than the area even so: its top-left corner shows, with the title bar.
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - size.height()));
    if (x != frame.left() || y != frame.top()) w->move(x, y);
}
} // namespace

namespace detail {

void KeepFrameInWorkArea(QWidget* widget, bool placed) {
    if (!IsPlacedWindow(widget)) return;
    auto& unframed = Unframed();
    std::erase_if(unframed, [](const QPointer<QWidget>& w) { return !w; });
    const auto at = std::find(unframed.begin(), unframed.end(), widget);
    if (at == unframed.end()) {
        if (!placed) return;
        unframed.push_back(widget);
    }
    FitFrame(widget);
    if (widget->isVisible() && widget->frameGeometry() != widget->geometry())
        std::erase(unframed, QPointer<QWidget>(widget));
}

void KeepFrameInWorkAreaOnExpose(QObject* window) {
    auto* exposed = qobject_cast<QWindow*>(window);
    if (!exposed) return;
    for (const QPointer<QWidget>& w : Unframed()) {
        if (!w || w->windowHandle() != exposed) continue;
        // Not while the exposure is handled: the move and resize come after it.
        QTimer::singleShot(0, w.data(), [w] {
            if (w) KeepFrameInWorkArea(w.data(), false);
        });
        return;
    }
}

} // namespace detail

void Window::MoveWindow(const Rect& rect, bool repaint) {
    auto* e = detail::Entry(impl_->hwnd);
    if (!e) return;
    QWidget* w = e->widget;
    if (w->isWindow()) {
        SetOuterRect(w, rect);
        detail::KeepFrameInWorkArea(w, true);
    } else {
        w->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    }
    if (repaint) w->update();
}

bool Window::GetWindowPlacement(WindowPlacement& placement) const {
    auto* e = detail::Entry(impl_->hwnd);
    if (!e) return false;
    QWidget* w = e->widget;
    QRect n = w->isWindow() ? w->normalGeometry() : w->geometry();
    if (!n.isValid()) n = w->geometry();
    placement.flags = 0;
    placement.showCommand = w->isMinimized() ? SW_SHOWMINIMIZED
                            : w->isMaximized() ? SW_SHOWMAXIMIZED
                            : w->isVisible()   ? SW_SHOWNORMAL
                                               : SW_HIDE;
    placement.minPosition = {-1, -1};
    placement.maxPosition = {-1, -1};
    placement.normalPosition = {n.left(), n.top(), n.left() + n.width(), n.top() + n.height()};
    return true;
}

bool Window::SetWindowPlacement(const WindowPlacement& placement) {
    auto* e = detail::Entry(impl_->hwnd);
    if (!e) return false;
    QWidget* w = e->widget;
    const Rect& n = placement.normalPosition;
    if (w->isMaximized() || w->isMinimized()) w->showNormal();
    if (!n.IsEmpty()) {
        // The normal rectangle is kept without the decoration, which Qt knows only once the
        // window is shown, so that a placement read back equals the one set.
        w->setGeometry(n.left, n.top, n.Width(), n.Height());
    }
    switch (placement.showCommand) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMAXIMIZED: w->showMaximized(); break;
    case SW_SHOWMINIMIZED: case SW_MINIMIZE: w->showMinimized(); break;
    default: w->showNormal(); break;
    }
    detail::KeepFrameInWorkArea(w, true);
    return true;
}

bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, unsigned flags) {
    auto* e = detail::Entry(hwnd);
    if (!e || !e->widget) return false;
    QWidget* w = e->widget;
    if (!(flags & SWP_NOSIZE) && (w->isWindow() || e->kind == WindowKind::MdiChild)) {
        // The window may bound its size (WM_GETMINMAXINFO), as it does when the user sizes it.
        MinMaxInfo info;
        info.minTrackSize = {0, 0};
        info.maxTrackSize = {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
        SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LParam>(&info));
        cx = std::clamp(cx, info.minTrackSize.x, std::max(info.minTrackSize.x, info.maxTrackSize.x));
        cy = std::clamp(cy, info.minTrackSize.y, std::max(info.minTrackSize.y, info.maxTrackSize.y));
    }
    if (!detail::Entry(hwnd)) return false;
    // Shown first: a top-level window's decoration is known only once it is shown.
    if (flags & SWP_SHOWWINDOW) FromHandle(hwnd)->ShowWindow(SW_SHOW);
    const Rect now = FromHandle(hwnd)->GetWindowRect();
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE)) {
        if (w->isWindow()) {
            const QMargins m = FrameMargins(w);
            const int innerW = std::max(0, (flags & SWP_NOSIZE ? now.Width() : cx) - m.left() - m.right());
            const int innerH = std::max(0, (flags & SWP_NOSIZE ? now.Height() : cy) - m.top() - m.bottom());
            // Dialogs made from templates are fixed in size: sizing them fixes the new size.
            const bool fixed = w->minimumSize() == w->maximumSize();
            if (!(flags & SWP_NOSIZE) && fixed) w->setFixedSize(innerW, innerH);
            if (!(flags & SWP_NOMOVE)) w->move(x, y);
            if (!(flags & SWP_NOSIZE)) w->resize(innerW, innerH);
            detail::KeepFrameInWorkArea(w, true);
        } else {
            const QRect g = w->geometry();
            w->setGeometry(flags & SWP_NOMOVE ? g.x() : x, flags & SWP_NOMOVE ? g.y() : y,
                           flags & SWP_NOSIZE ? g.width() : cx, flags & SWP_NOSIZE ? g.height() : cy);
        }
    }
    if (!(flags & SWP_NOZORDER)) {
        if (w->isWindow() || e->kind == WindowKind::MdiChild) {
            if (insertAfter == HWND_BOTTOM) w->lower();
            else w->raise();
        } else {
            // Among siblings the order is the tab order: the top one is the first tab stop.
            static long long rank = 0;
            e->zRank = insertAfter == HWND_BOTTOM ? ++rank + (1LL << 40) : -(++rank);
            if (insertAfter == HWND_BOTTOM) w->lower();
            else w->raise();
        }
    }
    if (flags & SWP_FRAMECHANGED) detail::LayoutNonClient(hwnd);
    if (flags & SWP_HIDEWINDOW) FromHandle(hwnd)->ShowWindow(SW_HIDE);
    return true;
}

bool ReplaceControl(HWND placeholder, HWND replacement) {
    auto* pe = detail::Entry(placeholder);
    auto* re = detail::Entry(replacement);
    if (!pe || !re || !pe->widget || !re->widget || placeholder == replacement || !pe->parent || pe->parent != re->parent)
        return false;
    re->id = pe->id;
    re->widget->setGeometry(pe->widget->geometry());
    // Just below the placeholder in Qt's order, with its rank: once it goes, its tab place.
    re->zRank = pe->zRank;
    re->widget->stackUnder(pe->widget);
    if (Window* old = FromHandle(placeholder)) old->DestroyWindow();
    return true;
}

bool PlaceAfterInTabOrder(HWND hwnd, HWND after) {
    auto* e = detail::Entry(hwnd);
    auto* ae = detail::Entry(after);
    if (!e || !ae || !e->widget || !ae->widget || hwnd == after || !e->parent || e->parent != ae->parent) return false;
    Window* parent = FromHandle(e->parent);
    if (!parent) return false;
    const std::vector<HWND> order = parent->GetChildren();
    auto it = std::find(order.begin(), order.end(), after);
    HWND next = 0;
    for (++it; it < order.end(); ++it)
        if (*it != hwnd) {
            next = *it;
            break;
        }
    e->zRank = ae->zRank;
    if (next && detail::Entry(next)->zRank == ae->zRank) e->widget->stackUnder(detail::Entry(next)->widget);
    else e->widget->raise();
    return true;
}

namespace {
struct DeferredPos {
    HWND hwnd;
    HWND insertAfter;
    int x, y, cx, cy;
    unsigned flags;
};
std::map<HDWP, std::vector<DeferredPos>>& Batches() {
    static std::map<HDWP, std::vector<DeferredPos>> batches;
    return batches;
}
} // namespace

HDWP BeginDeferWindowPos(int expected) {
    static HDWP next = 1;
    const HDWP batch = next++;
    Batches()[batch].reserve(static_cast<size_t>(std::max(expected, 0)));
    return batch;
}

HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, unsigned flags) {
    auto it = Batches().find(batch);
    if (it == Batches().end()) return 0;
    // A window that is not there spoils the whole batch, as the system's does.
    if (!detail::Entry(hwnd)) {
        Batches().erase(it);
        return 0;
    }
    it->second.push_back({hwnd, insertAfter, x, y, cx, cy, flags});
    return batch;
}

bool EndDeferWindowPos(HDWP batch) {
    auto node = Batches().extract(batch);
    if (node.empty()) return false;
    bool all = true;
    for (const DeferredPos& p : node.mapped())
        all = SetWindowPos(p.hwnd, p.insertAfter, p.x, p.y, p.cx, p.cy, p.flags) && all;
    return all;
}

bool IsChild(HWND parent, HWND child) {
    if (!parent) return false;
    for (auto* e = detail::Entry(child); e && e->parent; e = detail::Entry(e->parent))
        if (e->parent == parent) return true;
    return false;
}

Rect MapWindowPoints(HWND from, HWND to, const Rect& rect) {
    auto origin = [](HWND h) {
        auto* e = detail::Entry(h);
        if (!e || !e->widget) return QPoint(0, 0);
        return detail::ClientOf(e)->mapToGlobal(QPoint(0, 0));
    };
    const QPoint d = origin(from) - origin(to);
    return {rect.left + d.x(), rect.top + d.y(), rect.right + d.x(), rect.bottom + d.y()};
}

namespace detail {

// Status bars made along the bottom (CCS_BOTTOM) without CCS_NORESIZE keep to the bottom edge of
// their parent's client area over its whole width.
void DockStatusBars(HandleEntry* parent) {
    QWidget* client = ClientOf(parent);
    for (HWND c : FromHandle(parent->hwnd)->GetChildren()) {
        auto* ce = Entry(c);
        if (!ce || ce->kind != WindowKind::StatusBar || (ce->style & CCS_NORESIZE) || (ce->style & 0x3) != CCS_BOTTOM)
            continue;
        const int height = std::max(ce->widget->height(), ce->widget->sizeHint().height());
        ce->widget->setGeometry(0, client->height() - height, client->width(), height);
    }
}

void GeometryEvent(QWidget* widget, QEvent* event) {
    HWND h = widget ? HandleOf(widget) : 0;
    auto* e = Entry(h);
    if (!e) return;
    // Forms report their viewport themselves.
    if (e->kind == WindowKind::FormView) return;
    // The client's size: frames report it when their client area changes.
    QWidget* client = e->client ? e->client : e->widget.data();
    if (event->type() == QEvent::Resize && widget == client) {
        DockStatusBars(e);
        QWidget* outer = e->widget;
        const WParam kind = outer->isMinimized() ? SIZE_MINIMIZED : outer->isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
        Application::Instance().Guard([&] {
            SendMessage(h, WM_SIZE, kind, MakeLParam(static_cast<unsigned>(client->width()), static_cast<unsigned>(client->height())));
        });
    } else if (event->type() == QEvent::Move && widget == e->widget) {
        const QPoint at = widget->pos();
        Application::Instance().Guard([&] {
            SendMessage(h, WM_MOVE, 0, MakeLParam(static_cast<unsigned>(at.x()), static_cast<unsigned>(at.y())));
        });
    }
}

} // namespace detail

} // namespace ui
