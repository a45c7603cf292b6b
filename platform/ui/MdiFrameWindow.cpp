#include "platform/ui/MdiFrameWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/Internal.h"
#include "platform/ui/MenuModel.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace ui {

namespace {

QMdiArea* AreaOf(HWND frame) {
    auto* e = detail::Entry(frame);
    return e ? qobject_cast<QMdiArea*>(e->client) : nullptr;
}

} // namespace

MdiFrameWindow::MdiFrameWindow() = default;
MdiFrameWindow::~MdiFrameWindow() {
    if (Exists()) DestroyWindow();
}

const MessageMap* MdiFrameWindow::Map() {
    static const MessageMap map(FrameWindow::Map(), {
        OnCommandRange(kFirstMdiChildCommand, kFirstMdiChildCommand + 0xFF, &MdiFrameWindow::OnWindowListCommand),
    });
    return &map;
}

bool MdiFrameWindow::CreateFrame(std::u16string_view title, const Rect& rect) {
    if (!Create(WindowKind::MdiFrame, title, WS_OVERLAPPEDWINDOW, rect, nullptr, 0)) return false;
    QMdiArea* area = AreaOf(GetHandle());
    HWND frame = GetHandle();
    // The child losing and the one getting the activation both hear of it.
    auto previous = std::make_shared<HWND>(0);
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [frame, previous](QMdiSubWindow* sub) {
        HWND now = sub ? detail::HandleOf(sub) : 0;
        HWND before = IsWindow(*previous) ? *previous : 0;
        if (now == before) return;
        *previous = now;
        Application::Instance().Guard([&] {
            if (before) ui::SendMessage(before, WM_MDIACTIVATE, before, static_cast<LParam>(now));
            if (now) ui::SendMessage(now, WM_MDIACTIVATE, before, static_cast<LParam>(now));
        });
        (void)frame;
    });
    return true;
}

std::vector<HWND> MdiFrameWindow::GetMdiChildren() const {
    std::vector<HWND> children;
    if (QMdiArea* area = AreaOf(GetHandle()))
        for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
            if (HWND h = detail::HandleOf(sub)) children.push_back(h);
    return children;
}

HWND MdiFrameWindow::MDIGetActive() const {
    QMdiArea* area = AreaOf(GetHandle());
    QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
    return sub ? detail::HandleOf(sub) : 0;
}

void MdiFrameWindow::MDIActivate(HWND child) {
    QMdiArea* area = AreaOf(GetHandle());
    auto* e = detail::Entry(child);
    if (!area || !e) return;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(e->widget.data())) area->setActiveSubWindow(sub);
}

void MdiFrameWindow::MDICascade() {
    if (QMdiArea* area = AreaOf(GetHandle())) area->cascadeSubWindows();
}

void MdiFrameWindow::MDITile() {
    if (QMdiArea* area = AreaOf(GetHandle())) area->tileSubWindows();
}

void MdiFrameWindow::SetWindowMenu(HMENU popup) {
    if (auto* e = detail::Entry(GetHandle())) e->windowMenu = popup;
}

void MdiFrameWindow::OnWindowListCommand(unsigned id) {
    auto children = GetMdiChildren();
    const unsigned index = id - kFirstMdiChildCommand;
    if (index < children.size()) MDIActivate(children[index]);
}

namespace detail {

// Called before a popup of an MDI frame is shown: its window list is written again.
void UpdateWindowList(HWND frame, HMENU popup) {
    auto* e = Entry(frame);
    if (!e || e->kind != WindowKind::MdiFrame || !popup || e->windowMenu != popup) return;
    auto* m = MenuOf(popup);
    if (!m) return;
    std::erase_if(m->items, [](const MenuItem& item) {
        return item.id >= kFirstMdiChildCommand && item.id <= kFirstMdiChildCommand + 0xFF && !item.popup;
    });
    while (!m->items.empty() && (m->items.back().flags & MF_SEPARATOR) && m->items.back().text == u"\x1") m->items.pop_back();
    auto* frameObject = dynamic_cast<MdiFrameWindow*>(FromHandle(frame));
    if (!frameObject) return;
    auto children = frameObject->GetMdiChildren();
    if (children.empty()) return;
    m->items.push_back({0, MF_SEPARATOR, u"\x1", 0});  // marks the list's own separator
    HWND active = frameObject->MDIGetActive();
    unsigned i = 0;
    for (HWND child : children) {
        std::u16string text = u"&" + std::u16string(1, static_cast<char16_t>(u'1' + (i % 9))) + u" " +
                              FromHandle(child)->GetWindowText();
        m->items.push_back({kFirstMdiChildCommand + i, child == active ? MF_CHECKED : 0u, text, 0});
        ++i;
    }
}

} // namespace detail

bool MdiChildWindow::CreateChild(MdiFrameWindow& frame, std::u16string_view title, const Rect& rect) {
    return Create(WindowKind::MdiChild, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rect, &frame, 0);
}

} // namespace ui
