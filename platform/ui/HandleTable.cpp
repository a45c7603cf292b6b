/*
 * Maps numeric window handles to their entries and carries messages to the objects behind them.
 * RegisterHandle creates an entry, which is then found by number; lookup by widget uses a second
 * map, byWidget, that RegisterHandle does not fill. SendMessage resolves the handle and calls the
 * object's WindowProc directly, so the answer is there on return. An entry marked as destroying is
 * hidden from Entry, and with it from FromHandle, IsWindow and SendMessage.
 */
#include "platform/ui/Internal.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QTimer>

namespace ui {

namespace detail {

Registry& Handles() {
    // Never destroyed, as the application is not: a window still open when the process ends (a
    // modeless dialog nobody closed) keeps its entry, and the default objects of its controls,
    // which the entry owns, would come back into a table being torn down.
    static Registry* registry = new Registry;
    return *registry;
}

HWND RegisterHandle(Window& object, WindowKind kind, unsigned style, int id, HWND parent) {
    auto& r = Handles();
    auto e = std::make_unique<HandleEntry>();
    e->hwnd = r.next++;
    e->kind = kind;
    e->style = style;
    e->id = id;
    e->parent = parent;
    e->object = &object;
    // Read before the move, which leaves e empty.
    HWND h = e->hwnd;
    r.entries.emplace(h, std::move(e));
    return h;
}

HandleEntry* Entry(HWND hwnd) {
    auto& r = Handles();
    auto it = r.entries.find(hwnd);
    return it == r.entries.end() || it->second->destroying ? nullptr : it->second.get();
}

// Unlike EntryOf, still answers for a window being destroyed; 0 means no handle.
HWND HandleOf(const QWidget* widget) {
    auto& r = Handles();
    auto it = r.byWidget.find(widget);
    return it == r.byWidget.end() ? 0 : it->second->hwnd;
}

HandleEntry* EntryOf(const QWidget* widget) {
    auto& r = Handles();
    auto it = r.byWidget.find(widget);
    return it == r.byWidget.end() || it->second->destroying ? nullptr : it->second;
}

// Starts at the widget itself, so an inner part without a handle resolves to the nearest enclosing
// window.
HWND HandleAbove(const QWidget* widget) {
    for (auto* w = widget; w; w = w->parentWidget())
        if (HWND h = HandleOf(w)) return h;
    return 0;
}

// The list is a snapshot, but its pointers die with their entries: take care when destroying
// windows while walking it.
std::vector<HandleEntry*> AllEntries() {
    std::vector<HandleEntry*> all;
    for (auto& [h, e] : Handles().entries)
        if (!e->destroying) all.push_back(e.get());
    return all;
}

QWidget* ClientOf(HandleEntry* e) { return e->client ? e->client : e->widget.data(); }

// QChar and char16_t are both one UTF-16 unit, so the text is copied unconverted. The length is
// passed because a view need not end in a null.
QString ToQ(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

std::u16string FromQ(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

void NotifyParent(HWND control, unsigned code) {
    auto* e = Entry(control);
    if (!e || !e->parent) return;
    SendMessage(e->parent, WM_COMMAND, MakeWParam(static_cast<unsigned>(e->id), code), static_cast<LParam>(control));
}

} // namespace detail

Window* FromHandle(HWND hwnd) {
    auto* e = detail::Entry(hwnd);
    return e ? e->object : nullptr;
}

bool IsWindow(HWND hwnd) { return detail::Entry(hwnd) != nullptr; }

// An unknown handle yields 0, which a caller cannot tell from a window answering 0.
LResult SendMessage(HWND hwnd, Msg msg, WParam wParam, LParam lParam) {
    Window* w = FromHandle(hwnd);
    return w ? w->WindowProc(msg, wParam, lParam) : 0;
}

Msg RegisterWindowMessage(std::u16string_view name) {
    static std::map<std::u16string, Msg> names;
    // The first name gets 0xC000, the second 0xC001; a known name inserts nothing and keeps its
    // number. Numbers follow the order of registration, so they hold only within one run.
    auto [it, inserted] = names.emplace(std::u16string(name), static_cast<Msg>(0xC000 + names.size()));
    return it->second;
}

void DragAcceptFiles(HWND hwnd, bool accept) {
    auto* e = detail::Entry(hwnd);
    if (!e || !e->widget) return;
    e->widget->setAcceptDrops(accept);
    // A scrolled control (a list box) takes drops on its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(e->widget.data())) area->viewport()->setAcceptDrops(accept);
}

} // namespace ui
