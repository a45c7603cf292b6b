/*
 * Ties Window objects to Qt widgets through a table of numbered handles, and carries messages
 * between them. A message reaches WindowProc, which tries the message maps from the most derived
 * class to the base; what they leave goes to DefWindowProc, then to the procedure of the window's
 * kind, and last to the title handling. Several objects may share one handle, the newest on top of
 * a subclass chain. Text, enabled state and visibility set before a window exists are remembered
 * and applied once it does. Handlers can destroy windows during a call, so entries are often
 * looked up again by handle.
 */
#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/DC.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuModel.h"
#include "platform/ui/OwnerDraw.h"

#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace ui {

using detail::Entry;
using detail::HandleEntry;

// Walks this map, then its bases, so a derived class's entry comes before an inherited one. A
// handler that answers nullopt has declined, and the search goes on with the next matching entry;
// nullopt from here means nobody took the message.
std::optional<LResult> MessageMap::Dispatch(Window& window, Msg msg, WParam wParam, LParam lParam) const {
    for (const MessageMap* map = this; map; map = map->base_) {
        for (const auto& entry : map->entries_) {
            if (entry.msg != msg) continue;
            if (entry.matchCommand) {
                // A command entry matches one code and an inclusive range of ids: wParam
                // 0x000103E8 is id 1000 with code 1.
                unsigned id = LoWord(wParam), code = HiWord(wParam);
                if (code != entry.code || id < entry.idLow || id > entry.idHigh) continue;
            }
            if (auto r = entry.handler(window, wParam, lParam)) return r;
        }
    }
    return std::nullopt;
}

Window::Window() : impl_(std::make_unique<Impl>()) {}

// An object that created its window destroys it. One that only subclassed the window steps out of
// the chain and leaves the window alive, so that the entry keeps no pointer to a dead object.
Window::~Window() {
    HWND h = impl_->hwnd;
    if (!h) return;
    if (impl_->createdHere) {
        DestroyWindow();
    } else if (auto* e = Entry(h); e && e->object == this) {
        UnsubclassWindow();
    } else if (e) {
        // Still further down a subclass chain: take it out.
        std::erase(e->subclassed, this);
    }
}

// The root of the chain of maps: no entries and no base, which ends the walk in Dispatch.
const MessageMap* Window::Map() {
    static const MessageMap map(nullptr, {});
    return &map;
}

HWND Window::GetHandle() const { return impl_->hwnd; }
bool Window::Exists() const { return impl_->hwnd && Entry(impl_->hwnd); }


namespace {

// Applies what was set while there was no window. Each value is copied and cleared before its
// setter runs; the setter finds the window now and acts on it instead of remembering the value
// again.
void ApplyRemembered(Window& w) {
    auto& impl = WindowAccess::Of(w);
    if (impl.text) {
        auto t = *impl.text;
        impl.text.reset();
        w.SetWindowText(t);
    }
    if (impl.enabled) {
        bool en = *impl.enabled;
        impl.enabled.reset();
        w.EnableWindow(en);
    }
    if (impl.visible) {
        bool v = *impl.visible;
        impl.visible.reset();
        w.ShowWindow(v ? SW_SHOW : SW_HIDE);
    }
}

} // namespace

bool Window::Create(WindowKind kind, std::u16string_view text, unsigned style, const Rect& rect, Window* parent,
                    int controlId) {
    detail::EnsureApplication();
    if (Exists()) return false;
    HandleEntry* pe = parent ? Entry(parent->GetHandle()) : nullptr;
    const bool topLevelKind = kind == WindowKind::Dialog || kind == WindowKind::Frame || kind == WindowKind::MdiFrame;
    // A control with a living parent is a child even without WS_CHILD. A dialog or frame becomes
    // one only when the style asks for it; otherwise the parent merely owns it.
    const bool child = (style & WS_CHILD) || (!topLevelKind && pe);
    if (child && !pe) return false;
    if (kind == WindowKind::MdiChild && pe->kind != WindowKind::MdiFrame) return false;
    if (child) style |= WS_CHILD;
    if (impl_->enabled && !*impl_->enabled) style |= WS_DISABLED;
    HWND h = detail::RegisterHandle(*this, kind, style, controlId, child ? pe->hwnd : 0);
    auto* e = Entry(h);
    // A child's widget goes into the parent's client widget, while an owned window is hung on the
    // parent's top-level widget. The entry records a parent handle only in the first case.
    QWidget* parentWidget = pe ? (child ? detail::ClientOf(pe) : pe->widget->window()) : nullptr;
    // Text set before creation wins over the argument.
    std::u16string initialText = impl_->text ? *impl_->text : std::u16string(text);
    impl_->text.reset();
    QWidget* w = detail::ClassOf(kind).create(e, initialText, parentWidget);
    // The object's own handle is not set yet, so removing the entry is enough to leave it without
    // a window.
    if (!w) {
        detail::Handles().entries.erase(h);
        return false;
    }
    e->widget = w;
    detail::Handles().byWidget[w] = e;
    // Both the outer widget and its client lead back to the same entry, so DestroyWindow has to
    // erase both.
    if (e->client) detail::Handles().byWidget[e->client] = e;
    impl_->hwnd = h;
    impl_->createdHere = true;
    impl_->style = style;
    // Captures the handle, not the object, which may be gone or no longer on top when Qt deletes
    // the widget. DestroyWindow takes the entry out before it has the widget deleted, so in the
    // usual course the lookup here finds nothing.
    QObject::connect(w, &QObject::destroyed, [h] {
        // Deleted under us (by Qt): forget the handle.
        auto& r = detail::Handles();
        auto it = r.entries.find(h);
        if (it == r.entries.end() || it->second->destroying) return;
        if (auto* dead = FromHandle(h)) dead->DestroyWindow();
    });
    Rect at = rect;
    if (kind == WindowKind::MdiChild && rect.IsEmpty()) at = detail::DefaultMdiChildRect(pe);
    if (child) {
        const Rect& rect = at;
        int height = rect.Height();
        // A combo box's template height includes its dropped-down list.
        if (kind == WindowKind::ComboBox) height = std::min(height, w->sizeHint().height());
        w->setGeometry(rect.left, rect.top, rect.Width(), height);
    } else {
        if (!rect.IsEmpty()) {
            w->move(rect.left, rect.top);
            w->resize(rect.Width(), rect.Height());
        }
    }
    w->setEnabled(!(style & WS_DISABLED));
    // Sent once handle, geometry and enabled state are in place, so a handler can make children
    // and use the window, and before the window is shown here. A handler may also destroy the
    // window, which makes Create fail.
    SendMessage(WM_CREATE, 0, 0);
    if (!Exists()) return false;
    // A ShowWindow call made before creation overrides the WS_VISIBLE bit of the style.
    if (impl_->visible) {
        bool v = *impl_->visible;
        impl_->visible.reset();
        if (!v) style &= ~WS_VISIBLE;
        else style |= WS_VISIBLE;
    }
    if (child) w->setVisible(style & WS_VISIBLE);
    else if (style & WS_VISIBLE) w->show();
    if (kind == WindowKind::StatusBar && pe) detail::DockStatusBars(pe);
    return true;
}

// Works in two passes over the window and its descendants: WM_DESTROY goes out while the handles
// still work, then each entry is taken from the table before its object gets the last call. Only
// the topmost widget is deleted explicitly; Qt deletes the widgets inside it. Without an entry it
// just clears the handle, so a second call does no harm.
void Window::DestroyWindow() {
    HWND h = impl_->hwnd;
    auto* e = Entry(h);
    if (!e) {
        impl_->hwnd = 0;
        return;
    }
    // The child frames of an MDI frame close before it, each as a whole.
    if (e->kind == WindowKind::MdiFrame)
        if (auto* mdi = dynamic_cast<MdiFrameWindow*>(FromHandle(h)))
            for (HWND child : mdi->GetMdiChildren())
                if (Window* c = FromHandle(child)) c->DestroyWindow();
    // Closing the child frames ran their handlers, which may have destroyed this window too.
    e = Entry(h);
    if (!e) return;
    // WM_DESTROY reaches the parent before its children, WM_NCDESTROY the children first.
    std::vector<HWND> order;
    // The handles are gathered before messages go out, because handlers may change the tree. For a
    // window P with children A and B the order is P, A, B; walked backwards it gives B, A, P.
    std::function<void(HWND)> collect = [&](HWND at) {
        order.push_back(at);
        if (auto* w = FromHandle(at))
            for (HWND c : w->GetChildren()) collect(c);
    };
    collect(h);
    for (HWND at : order) ui::SendMessage(at, WM_DESTROY, 0, 0);
    // The loop removes the entry that names the widget, so the widget is held here. The pointer
    // turns null if a handler deletes the widget meanwhile.
    QPointer<QWidget> widget = e->widget;
    auto& r = detail::Handles();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* ce = Entry(*it);
        if (!ce) continue;
        // Tells the destroyed handler set up in Create to leave this entry alone.
        ce->destroying = true;
        ce->timers.clear();
        for (auto& [hm, qm] : ce->qmenus)
            if (qm) qm->deleteLater();
        Window* receiver = ce->object;
        // Every object in the subclass chain loses its handle, so none of them refers to a window
        // that is gone. Only the one on top gets the final call.
        std::vector<Window*> objects = ce->subclassed;
        objects.push_back(receiver);
        for (Window* o : objects) WindowAccess::Of(*o).hwnd = 0, WindowAccess::Of(*o).createdHere = false;
        r.byWidget.erase(ce->widget.data());
        if (ce->client) r.byWidget.erase(ce->client);
        // Moved into a local so that an object owned by the entry lives through NcDestroy below.
        auto owned = std::move(ce->ownedObject);
        auto node = r.entries.extract(*it);
        // The last message; the object may delete itself here.
        WindowAccess::NcDestroy(*receiver);
    }
    if (widget) {
        detail::HandOnMdiActivation(widget);
        widget->hide();
        // Deferred, since this may be running inside one of the widget's own event handlers.
        widget->deleteLater();
    }
}

bool Window::SubclassDlgItem(int controlId, Window* parent) {
    if (!parent) return false;
    HWND h = parent->GetDlgItemHandle(controlId);
    return h && SubclassWindow(h);
}

// Puts this object on top of the window's chain and the former one beneath it. The object must
// have no window yet. Clearing createdHere makes the destructor step out of the chain instead of
// destroying the window.
bool Window::SubclassWindow(HWND hwnd) {
    auto* e = Entry(hwnd);
    if (!e || Exists() || e->object == this) return false;
    e->subclassed.push_back(e->object);
    e->object = this;
    impl_->hwnd = hwnd;
    impl_->createdHere = false;
    impl_->style = e->style;
    ApplyRemembered(*this);
    return true;
}

// Gives the window back to the object beneath. This works only from the top of the chain;
// otherwise the answer is 0, though the object's own handle is cleared in either case.
HWND Window::UnsubclassWindow() {
    HWND h = impl_->hwnd;
    auto* e = Entry(h);
    impl_->hwnd = 0;
    if (!e || e->object != this || e->subclassed.empty()) return 0;
    e->object = e->subclassed.back();
    e->subclassed.pop_back();
    return h;
}

void Window::SetWindowText(std::u16string_view text) {
    if (!Exists()) {
        impl_->text = std::u16string(text);
        return;
    }
    // The message carries a bare pointer, and a string_view need not end in a null, so a
    // terminated copy is made.
    std::u16string t(text);
    SendMessage(WM_SETTEXT, 0, reinterpret_cast<LParam>(t.c_str()));
}

std::u16string Window::GetWindowText() const {
    if (!Exists()) return impl_->text.value_or(std::u16string());
    auto* self = const_cast<Window*>(this);
    LResult n = self->SendMessage(WM_GETTEXTLENGTH, 0, 0);
    // One place more than the length, for the terminator: five characters get a buffer of six. The
    // result is then cut to what was copied, at most five.
    std::u16string t(static_cast<size_t>(std::max<LResult>(n, 0)) + 1, u'\0');
    LResult got = self->SendMessage(WM_GETTEXT, t.size(), reinterpret_cast<LParam>(t.data()));
    t.resize(static_cast<size_t>(std::clamp<LResult>(got, 0, n)));
    return t;
}

void Window::EnableWindow(bool enable) {
    auto* e = Entry(impl_->hwnd);
    if (!e) {
        impl_->enabled = enable;
        return;
    }
    // An unchanged state ends here, so WM_ENABLE goes out only on a real change.
    if (e->widget->isEnabled() == enable) return;
    QWidget* w = e->widget;
    // Disabling a window leaves the focus where it was, as the system's does. Qt takes it from a
    // control it disables, and the window activated again then gave it to the first control
    // that takes it: in the main window, the first document window made (a unit's status
    // window came to the front after each export, which disables the main window meanwhile).
    if (!enable) {
        QWidget* focus = w->window()->focusWidget();
        // Remembered only when the focus is in this window or inside it; focus elsewhere is not
        // affected by disabling it.
        if (focus && (focus == w || w->isAncestorOf(focus))) e->focusBeforeDisable = focus;
    }
    w->setEnabled(enable);
    if (enable && e->focusBeforeDisable) {
        const QPointer<QWidget> focus = e->focusBeforeDisable;
        e->focusBeforeDisable = nullptr;
        // The focus goes back only if the widget still exists, can take it, and nothing else in
        // the window has received it in the meantime.
        if (focus && focus->isVisible() && focus->isEnabled() && !w->window()->focusWidget())
            focus->setFocus(Qt::OtherFocusReason);
    }
    if (enable) e->style &= ~WS_DISABLED;
    else e->style |= WS_DISABLED;
    SendMessage(WM_ENABLE, enable ? 1 : 0, 0);
}

bool Window::IsWindowEnabled() const {
    auto* e = Entry(impl_->hwnd);
    if (!e) return impl_->enabled.value_or(true);
    return e->widget->isEnabled();
}

void Window::ShowWindow(int showCommand) {
    auto* e = Entry(impl_->hwnd);
    if (!e) {
        // Only shown or hidden is remembered: a request to maximize before creation counts as
        // plain visible.
        impl_->visible = showCommand != SW_HIDE;
        return;
    }
    QWidget* w = e->widget;
    switch (showCommand) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMAXIMIZED: w->showMaximized(); break;
    case SW_SHOWMINIMIZED: case SW_MINIMIZE: w->showMinimized(); break;
    case SW_RESTORE: case SW_SHOWNORMAL:
        // The normal state applies to top-level windows and MDI children; other children are
        // simply shown.
        if (w->isWindow() || e->kind == WindowKind::MdiChild) w->showNormal();
        else w->show();
        break;
    default: w->show(); break;
    }
    if (showCommand == SW_HIDE) e->style &= ~WS_VISIBLE;
    else e->style |= WS_VISIBLE;
}

bool Window::IsWindowVisible() const {
    auto* e = Entry(impl_->hwnd);
    if (!e) return impl_->visible.value_or(false);
    return e->widget->isVisible();
}

unsigned Window::GetStyle() const {
    auto* e = Entry(impl_->hwnd);
    // Without a window the object's own copy answers, which Create and SubclassWindow fill in.
    return e ? e->style : impl_->style;
}

void Window::ModifyStyle(unsigned remove, unsigned add) {
    auto* e = Entry(impl_->hwnd);
    unsigned& s = e ? e->style : impl_->style;
    // Removal comes before adding, so a bit named in both ends up set.
    s = (s & ~remove) | add;
    if (!e) return;
    // The kind applies what it can change after creation (read-only, letter case, Enter).
    if (auto proc = detail::ClassOf(e->kind).proc) proc(e, detail::WM_STYLECHANGED_INTERNAL, 0, 0);
}

WindowKind GetWindowKind(HWND hwnd) {
    auto* e = Entry(hwnd);
    return e ? e->kind : WindowKind::Generic;
}


int Window::GetDlgCtrlID() const {
    auto* e = Entry(impl_->hwnd);
    return e ? e->id : 0;
}

HWND Window::GetDlgItemHandle(int controlId) const {
    // The child GetChildren would list first, found without building and sorting the list: a
    // form attaches every field by id, which made opening it quadratic in its controls.
    auto* e = Entry(impl_->hwnd);
    if (!e || !e->widget) return 0;
    HWND found = 0;
    long long foundRank = 0;
    for (QObject* o : detail::ClientOf(e)->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        auto* ce = w ? detail::EntryOf(w) : nullptr;
        if (!ce || ce == e || ce->parent != e->hwnd || ce->id != controlId) continue;
        // The strict comparison keeps the earlier child when ranks are equal, which matches the
        // stable sort in GetChildren.
        if (!found || ce->zRank < foundRank) found = ce->hwnd, foundRank = ce->zRank;
    }
    return found;
}

Window* Window::GetDlgItem(int controlId) const { return FromHandle(GetDlgItemHandle(controlId)); }

HWND Window::GetParentHandle() const {
    auto* e = Entry(impl_->hwnd);
    return e ? e->parent : 0;
}

Window* Window::GetParent() const { return FromHandle(GetParentHandle()); }

std::vector<HWND> Window::GetChildren() const {
    std::vector<HWND> children;
    auto* e = Entry(impl_->hwnd);
    if (!e || !e->widget) return children;
    std::vector<HandleEntry*> entries;
    for (QObject* o : detail::ClientOf(e)->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        auto* ce = w ? detail::EntryOf(w) : nullptr;
        if (ce && ce != e && ce->parent == e->hwnd) entries.push_back(ce);
    }
    // Qt lists the bottom child first; Win32 walks from the top of the Z order, which for
    // controls made in template order is the first one made. SetWindowPos moves a child to
    // the top or the bottom of that order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const HandleEntry* a, const HandleEntry* b) { return a->zRank < b->zRank; });
    children.reserve(entries.size());
    for (const HandleEntry* ce : entries) children.push_back(ce->hwnd);
    return children;
}

Window* Window::GetTopLevel() const {
    Window* w = const_cast<Window*>(this);
    while (Window* p = w->GetParent()) w = p;
    return w;
}

bool Window::SetTimer(unsigned id, unsigned milliseconds) {
    auto* e = Entry(impl_->hwnd);
    if (!e) return false;
    // A timer id used again keeps its QTimer, and the start below restarts it with the new
    // interval instead of adding a second timer.
    auto& timer = e->timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        HWND h = impl_->hwnd;
        // Captures the handle and id rather than this object, so each tick goes to whichever
        // object is on top of the chain by then.
        QObject::connect(timer.get(), &QTimer::timeout, [h, id] {
            detail::NoteMessage();
            Application::Instance().Guard([&] { ui::SendMessage(h, WM_TIMER, id, 0); });
        });
    }
    // An interval of 0 is raised to 1 ms, because a QTimer of 0 would fire on every pass of the
    // event loop.
    timer->start(static_cast<int>(std::max(1u, milliseconds)));
    return true;
}

bool Window::KillTimer(unsigned id) {
    auto* e = Entry(impl_->hwnd);
    return e && e->timers.erase(id) > 0;
}

void Window::Invalidate(bool) {
    if (auto* e = Entry(impl_->hwnd)) detail::ClientOf(e)->update();
}

void Window::UpdateWindow() {
    // Repaints at once, except during painting, where Qt does not allow a nested repaint.
    if (auto* e = Entry(impl_->hwnd); e && !detail::InPaint()) detail::ClientOf(e)->repaint();
}

LResult Window::SendMessage(Msg msg, WParam wParam, LParam lParam) {
    return ui::SendMessage(impl_->hwnd, msg, wParam, lParam);
}

bool Window::PostMessage(Msg msg, WParam wParam, LParam lParam) {
    return ui::PostMessage(impl_->hwnd, msg, wParam, lParam);
}

void Window::SetControlColors(long textRgb, long backgroundRgb) {
    auto* e = Entry(impl_->hwnd);
    if (!e) return;
    QWidget* w = e->widget;
    // Fields colour themselves on every change of their text: the style's palette is built once
    // per style, and colours already in place are not set again. Only this sets a palette.
    if (e->paletteStyle == w->style() && e->paletteText == textRgb && e->paletteBackground == backgroundRgb &&
        w->testAttribute(Qt::WA_SetPalette))
        return;
    static QPointer<QStyle> paletteStyle;
    static auto* standard = new QPalette;  // left alive at exit, as the style's own data
    // The shared palette is rebuilt when the style differs from the last one used. The guarded
    // pointer also turns null when that style is deleted.
    if (paletteStyle != w->style()) {
        paletteStyle = w->style();
        *standard = paletteStyle->standardPalette();
    }
    QPalette p = *standard;
    // Red is in the lowest byte: 0x0000FF gives pure red and 0xFF0000 pure blue. A negative colour
    // is not converted and leaves the standard one.
    auto color = [](long rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); };
    // Edits draw their text in Text, labels in WindowText: a text colour is for either.
    if (textRgb >= 0) {
        p.setColor(QPalette::Text, color(textRgb));
        p.setColor(QPalette::WindowText, color(textRgb));
    }
    if (backgroundRgb >= 0) p.setColor(QPalette::Base, color(backgroundRgb));
    e->paletteStyle = w->style();
    e->paletteText = textRgb;
    e->paletteBackground = backgroundRgb;
    if (w->testAttribute(Qt::WA_SetPalette) && w->palette() == p) return;
    w->setPalette(p);
}

bool Window::SetMenu(Menu* menu) {
    auto* e = Entry(impl_->hwnd);
    if (!e || (e->kind != WindowKind::Frame && e->kind != WindowKind::MdiFrame)) return false;
    // Keeps the caller's pointer, not a copy, so the menu must outlive its use through GetMenu.
    impl_->menu = menu;
    e->menu = menu ? menu->GetHandle() : 0;
    detail::RenderMenuBar(e->hwnd);
    return true;
}

Menu* Window::GetMenu() const { return Exists() ? impl_->menu : nullptr; }

void Window::OnPaint(DC&) {}

std::optional<LResult> Window::RouteMessage(Msg msg, WParam wParam, LParam lParam) {
    return GetMessageMap()->Dispatch(*this, msg, wParam, lParam);
}

// Reflection comes first, then this object's own map, then the default handling. A control that
// answers the reflected command ends it there, and this window's map never sees it.
LResult Window::WindowProc(Msg msg, WParam wParam, LParam lParam) {
    // A control's notification is offered to the control itself first.
    if (msg == WM_COMMAND && lParam != 0 && static_cast<HWND>(lParam) != impl_->hwnd) {
        if (Window* child = FromHandle(static_cast<HWND>(lParam)))
            if (child->RouteMessage(WM_REFLECT_BASE + WM_COMMAND, wParam, lParam)) return 0;
    }
    if (auto r = RouteMessage(msg, wParam, lParam)) return *r;
    return DefWindowProc(msg, wParam, lParam);
}

LResult Window::DefWindowProc(Msg msg, WParam wParam, LParam lParam) {
    auto* e = Entry(impl_->hwnd);
    if (!e || !e->widget) return 0;
    QWidget* w = e->widget;
    switch (msg) {
    case WM_KEYDOWN:
    case WM_CHAR:
        // When the list box may pass its keys on, ListBoxKeyToItem can settle the key. The key is
        // then not noted as having reached the default handling.
        if (msg == WM_KEYDOWN && e->kind == WindowKind::ListBox && (e->style & LBS_WANTKEYBOARDINPUT) &&
            !detail::ListBoxKeyToItem(e, static_cast<unsigned>(wParam)))
            return 0;
        detail::NoteKeyReachedDefault();
        return 0;
    case WM_PAINT:
        // Painting happens only while a painter is current; a WM_PAINT sent at another time does
        // nothing.
        if (QPainter* painter = detail::CurrentPainter()) {
            DC dc = detail::MakePaintDC(*painter);
            WindowAccess::Paint(*this, dc);
        }
        return 0;
    case WM_VKEYTOITEM: return -1;  // the list box's own handling
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_SETFONT:
    case WM_GETFONT: return *detail::FontMessage(e, msg, wParam, lParam);
    case WM_SETREDRAW:
        w->setUpdatesEnabled(wParam != 0);
        return 0;
    case WM_SYSCHAR:
        // Alt held (context bit 29): the dialog's mnemonic for the character; outside dialogs
        // the keyboard-menu command, which climbs to the frame and opens its menu.
        if (!(lParam & (LParam{1} << 29))) return 1;
        if (detail::SysCharMnemonic(e->hwnd, static_cast<char16_t>(wParam))) return 0;
        if (detail::InDialog(e->hwnd)) return 1;
        ui::SendMessage(e->hwnd, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LParam>(wParam));
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command are not part of its number, so they are masked
        // off. The command climbs from parent to parent, and the window without one opens the
        // menu.
        if ((wParam & 0xFFF0) == SC_KEYMENU) {
            if (e->parent) return ui::SendMessage(e->parent, WM_SYSCOMMAND, wParam, lParam);
            detail::OpenMenuBarMnemonic(e->hwnd, static_cast<char16_t>(lParam));
        }
        return 0;
    case WM_MOUSEWHEEL:
        // A form scrolls; any other window passes the wheel to its parent.
        if (e->kind == WindowKind::FormView && detail::ScrollFormByWheel(e, static_cast<short>(HiWord(wParam)))) return 0;
        return e->parent ? ui::SendMessage(e->parent, WM_MOUSEWHEEL, wParam, lParam) : 0;
    case WM_HELP:
        // Help nobody answered goes up to the parent, as the system's does.
        return e->parent ? ui::SendMessage(e->parent, WM_HELP, wParam, lParam) : 0;
    case WM_SETICON:
    case WM_GETICON:
        return detail::WindowIconMessage(e, msg, wParam, lParam);
    default: break;
    }
    // A nullopt from the kind's procedure means it does not handle the message, which then falls
    // through to the title below.
    if (auto proc = detail::ClassOf(e->kind).proc)
        if (auto r = proc(e, msg, wParam, lParam)) return *r;
    // What no kind takes: the window's title (frames, dialogs, any top-level window).
    if (msg == WM_SETTEXT) {
        detail::ProgrammaticScope scope(e);
        w->setWindowTitle(detail::MessageText(lParam));
        return 1;
    }
    if (msg == WM_GETTEXT || msg == WM_GETTEXTLENGTH) {
        const QString t = w->windowTitle();
        return msg == WM_GETTEXTLENGTH ? t.size() : detail::CopyText(t, wParam, lParam);
    }
    return 0;
}

} // namespace ui
