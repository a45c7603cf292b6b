#include "platform/ui/MdiFrameWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/Internal.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuModel.h"

#include <QEvent>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>

#include <sys/stat.h>

#include <algorithm>

namespace ui {

struct MdiFrameWindow::Impl {
    // The empty client area's pictures; `ownBackground` once the frame chose to paint it.
    bool ownBackground = false;
    QImage background;
    QImage centre;
    int centreAlpha = 255;
};

namespace {

QMdiArea* AreaOf(HWND frame) {
    auto* e = detail::Entry(frame);
    return e ? qobject_cast<QMdiArea*>(e->client) : nullptr;
}

QMdiSubWindow* SubWindowOf(HWND child) {
    auto* e = detail::Entry(child);
    return e ? qobject_cast<QMdiSubWindow*>(e->widget.data()) : nullptr;
}

void RepaintClient(HWND frame) {
    if (QMdiArea* area = AreaOf(frame)) area->viewport()->update();
}

// Only an existing file goes to the image reader: for a name it cannot open, the reader loads
// every image-format plugin and probes the name with each format's extension.
bool IsPictureFile(const std::string& utf8Path) {
    struct stat st {};
    return !utf8Path.empty() && ::stat(utf8Path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

} // namespace

// Paints the empty client area (the area's viewport) for frames that chose their pictures.
struct MdiClientAccess : QObject {
    explicit MdiClientAccess(HWND frame, QObject* parent) : QObject(parent), frame_(frame) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* frame = dynamic_cast<MdiFrameWindow*>(FromHandle(frame_));
        auto* viewport = qobject_cast<QWidget*>(watched);
        if (!frame || !viewport || !frame->impl_->ownBackground) return false;
        const MdiFrameWindow::Impl& pictures = *frame->impl_;
        const QRect r = viewport->rect();
        QPainter painter(viewport);
        if (pictures.background.isNull()) painter.fillRect(r, viewport->palette().color(QPalette::Shadow));
        else painter.drawImage(r, pictures.background);
        if (!pictures.centre.isNull()) {
            painter.setOpacity(pictures.centreAlpha / 255.0);
            painter.drawImage(QPoint(r.width() / 2 - pictures.centre.width() / 2,
                                     r.height() / 2 - pictures.centre.height() / 2),
                              pictures.centre);
        }
        return true;
    }

private:
    HWND frame_;
};

MdiFrameWindow::MdiFrameWindow() : impl_(std::make_unique<Impl>()) {}
MdiFrameWindow::~MdiFrameWindow() {
    if (Exists()) DestroyWindow();
}

const MessageMap* MdiFrameWindow::Map() {
    static const MessageMap map(FrameWindow::Map(), {
        OnCommandRange(kFirstMdiChildCommand, kFirstMdiChildCommand + 0xFF, &MdiFrameWindow::OnWindowListCommand),
        OnMessage(WM_MDIACTIVATE, &MdiFrameWindow::OnMdiActivate),
        OnMessage(WM_MDIRESTORE, &MdiFrameWindow::OnMdiRestore),
        OnMessage(WM_MDIGETACTIVE, &MdiFrameWindow::OnMdiGetActive),
    });
    return &map;
}

bool MdiFrameWindow::CreateFrame(std::u16string_view title, const Rect& rect) {
    return Create(WindowKind::MdiFrame, title, WS_OVERLAPPEDWINDOW, rect, nullptr, 0);
}

LResult MdiFrameWindow::WindowProc(Msg msg, WParam wParam, LParam lParam) {
    // The client area is wired before any handler of WM_CREATE runs, whoever created the frame.
    if (msg == WM_CREATE) AttachClient();
    return FrameWindow::WindowProc(msg, wParam, lParam);
}

void MdiFrameWindow::AttachClient() {
    QMdiArea* area = AreaOf(GetHandle());
    if (!area) return;
    const HWND frame = GetHandle();
    // A child frame that closes hands the activation to the one active before it, as the
    // system's MDI client does: in creation order the first frame made (a unit's status) took
    // it, and a maximised document window under the one that closed was restored for it.
    area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // A child frame shown or activated over a maximised one keeps its own size, and the
    // maximised one stays so under it: a document window's pane opened at the client area's
    // size, empty, and the document window was restored for it.
    area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    // The child losing and the one getting the activation both hear of it.
    auto previous = std::make_shared<HWND>(0);
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [previous](QMdiSubWindow* sub) {
        HWND now = sub ? detail::HandleOf(sub) : 0;
        HWND before = IsWindow(*previous) ? *previous : 0;
        if (now == before) return;
        *previous = now;
        Application::Instance().Guard([&] {
            // The caption changes first (WM_NCACTIVATE), then the activation is told.
            if (before) ui::SendMessage(before, WM_NCACTIVATE, 0, 0);
            if (before && IsWindow(before)) ui::SendMessage(before, WM_MDIACTIVATE, before, static_cast<LParam>(now));
            if (now && IsWindow(now)) ui::SendMessage(now, WM_NCACTIVATE, 1, 0);
            if (now && IsWindow(now)) ui::SendMessage(now, WM_MDIACTIVATE, before, static_cast<LParam>(now));
        });
    });
    // Scroll bars asked of the frame belong to its client area, which then scrolls to children
    // lying outside it.
    const unsigned scroll = GetStyle() & (WS_HSCROLL | WS_VSCROLL);
    if (scroll & WS_HSCROLL) area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (scroll & WS_VSCROLL) area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ModifyStyle(scroll, 0);
    area->viewport()->installEventFilter(new MdiClientAccess(frame, area));
}

unsigned MdiFrameWindow::GetClientStyle() const {
    QMdiArea* area = AreaOf(GetHandle());
    if (!area) return 0;
    unsigned style = WS_CHILD | (area->isVisible() ? WS_VISIBLE : 0u);
    if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) style |= WS_HSCROLL;
    if (area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) style |= WS_VSCROLL;
    return style;
}

bool MdiFrameWindow::SetClientBackgroundPicture(const std::string& utf8Path) {
    impl_->ownBackground = true;
    const bool read = IsPictureFile(utf8Path) && impl_->background.load(QString::fromStdString(utf8Path));
    if (!read) impl_->background = QImage();
    RepaintClient(GetHandle());
    return read;
}

bool MdiFrameWindow::SetClientCentrePicture(const std::string& utf8Path, int alpha) {
    impl_->ownBackground = true;
    impl_->centreAlpha = std::clamp(alpha, 0, 255);
    const bool read = IsPictureFile(utf8Path) && impl_->centre.load(QString::fromStdString(utf8Path));
    if (!read) impl_->centre = QImage();
    RepaintClient(GetHandle());
    return read;
}

std::vector<HWND> MdiFrameWindow::GetMdiChildren() const {
    std::vector<HWND> children;
    if (QMdiArea* area = AreaOf(GetHandle()))
        for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
            if (HWND h = detail::HandleOf(sub)) children.push_back(h);
    return children;
}

std::vector<HWND> MdiFrameWindow::GetMdiChildrenInZOrder() const {
    std::vector<HWND> children;
    QMdiArea* area = AreaOf(GetHandle());
    if (!area) return children;
    // Qt lists the stack from the bottom up.
    const auto stack = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (HWND h = detail::HandleOf(*it)) children.push_back(h);
    return children;
}

bool MdiFrameWindow::IsMdiChild(HWND hwnd) const {
    QMdiSubWindow* sub = SubWindowOf(hwnd);
    return sub && sub->mdiArea() && sub->mdiArea() == AreaOf(GetHandle());
}

HWND MdiFrameWindow::MDIGetActive() const {
    QMdiArea* area = AreaOf(GetHandle());
    QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
    return sub ? detail::HandleOf(sub) : 0;
}

void MdiFrameWindow::MDIActivate(HWND child) {
    QMdiArea* area = AreaOf(GetHandle());
    if (area && IsMdiChild(child)) area->setActiveSubWindow(SubWindowOf(child));
}

void MdiFrameWindow::MDIRestore(HWND child) {
    if (!IsMdiChild(child)) return;
    if (Window* w = FromHandle(child)) w->ShowWindow(SW_RESTORE);
}

void MdiFrameWindow::MDICascade() {
    if (QMdiArea* area = AreaOf(GetHandle())) area->cascadeSubWindows();
}

void MdiFrameWindow::MDITile() {
    if (QMdiArea* area = AreaOf(GetHandle())) area->tileSubWindows();
}

LResult MdiFrameWindow::OnMdiActivate(WParam wParam, LParam) {
    MDIActivate(static_cast<HWND>(wParam));
    return 0;
}

LResult MdiFrameWindow::OnMdiRestore(WParam wParam, LParam) {
    MDIRestore(static_cast<HWND>(wParam));
    return 0;
}

LResult MdiFrameWindow::OnMdiGetActive(WParam, LParam) { return static_cast<LResult>(MDIGetActive()); }

void MdiFrameWindow::SetWindowMenu(HMENU popup) {
    if (auto* e = detail::Entry(GetHandle())) e->windowMenu = popup;
}

HMENU MdiFrameWindow::GetWindowMenuPopup() const {
    auto* e = detail::Entry(GetHandle());
    if (!e || !e->menu) return 0;
    if (e->windowMenu) return e->windowMenu;
    auto* bar = detail::MenuOf(e->menu);
    if (!bar) return 0;
    for (auto it = bar->items.rbegin(); it != bar->items.rend(); ++it)
        if (it->popup && it->text == u"&Window") return it->popup;
    return 0;
}

void MdiFrameWindow::OnWindowListCommand(unsigned id) {
    auto children = GetMdiChildren();
    const unsigned index = id - kFirstMdiChildCommand;
    if (index < children.size()) MDIActivate(children[index]);
}

namespace detail {

void HandOnMdiActivation(QWidget* closing) {
    auto* sub = qobject_cast<QMdiSubWindow*>(closing);
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    // The current one also while the frame's top-level window is inactive (a question asked
    // before the close): its focus, gone with it, was what that window gave back on activation,
    // and the window fell back to the first control in its focus chain, in the first child frame
    // made (a unit's status).
    if (!area || area->currentSubWindow() != sub) return;
    const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.rbegin(); it != history.rend(); ++it)
        if (*it != sub && (*it)->isVisible() && !(*it)->isMinimized()) return area->setActiveSubWindow(*it);
}

Rect DefaultMdiChildRect(HandleEntry* frame) {
    QMdiArea* area = frame ? qobject_cast<QMdiArea*>(frame->client) : nullptr;
    if (!area) return {0, 0, 320, 240};
    const QSize size = area->viewport()->size();
    const int step = 24;
    const int n = static_cast<int>(area->subWindowList().size()) % 8;
    const int w = std::max(160, size.width() * 3 / 4), h = std::max(120, size.height() * 3 / 4);
    return {n * step, n * step, n * step + w, n * step + h};
}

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
