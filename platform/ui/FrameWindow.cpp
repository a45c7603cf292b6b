/*
 * Puts a title, a menu bar and a status line on a QMainWindow reached through the window's handle.
 * RenderMenuBar rebuilds the bar from the menu model, so a change to the model shows after the
 * next DrawMenuBar. Plain items post WM_COMMAND to the frame, while popups are wired through
 * WirePopup.
 */
#include "platform/ui/FrameWindow.h"

#include "platform/ui/Internal.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuModel.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace ui {

FrameWindow::FrameWindow() = default;
FrameWindow::~FrameWindow() {
    if (Exists()) DestroyWindow();
}

const MessageMap* FrameWindow::Map() {
    static const MessageMap map(Window::Map(), {});
    return &map;
}

bool FrameWindow::CreateFrame(std::u16string_view title, const Rect& rect) {
    return Create(WindowKind::Frame, title, WS_OVERLAPPEDWINDOW, rect, nullptr, 0);
}

void FrameWindow::SetStatusText(std::u16string_view text) {
    auto* e = detail::Entry(GetHandle());
    if (!e) return;
    auto* frame = qobject_cast<QMainWindow*>(e->widget.data());
    if (frame) frame->statusBar()->showMessage(detail::ToQ(text));
}

std::u16string FrameWindow::GetStatusText() const {
    auto* e = detail::Entry(GetHandle());
    auto* frame = e ? qobject_cast<QMainWindow*>(e->widget.data()) : nullptr;
    return frame ? detail::FromQ(frame->statusBar()->currentMessage()) : std::u16string();
}

void FrameWindow::DrawMenuBar() { detail::RenderMenuBar(GetHandle()); }

bool detail::OpenMenuBarMnemonic(HWND hwnd, char16_t character) {
    auto* e = detail::Entry(hwnd);
    auto* frame = e ? qobject_cast<QMainWindow*>(e->widget.data()) : nullptr;
    // The menu is checked before menuBar() is called, since Qt would create a bar on a frame that
    // has none.
    if (!frame || !e->menu) return false;
    QMenuBar* bar = frame->menuBar();
    const QChar wanted = QChar(character).toLower();
    for (QAction* action : bar->actions()) {
        const QString text = action->text();
        const qsizetype at = text.indexOf(QLatin1Char('&'));
        // Just the first '&' counts: in "E&xit" it is at 1, so the mnemonic is the 'x' at 2. A '&'
        // at the very end names nothing.
        if (at < 0 || at + 1 >= text.size() || text[at + 1].toLower() != wanted || !action->isEnabled()) continue;
        bar->setActiveAction(action);
        return true;
    }
    return false;
}

void detail::RenderMenuBar(HWND hwnd) {
    auto* e = detail::Entry(hwnd);
    auto* frame = e ? qobject_cast<QMainWindow*>(e->widget.data()) : nullptr;
    if (!frame) return;
    QMenuBar* bar = frame->menuBar();
    bar->clear();
    auto* m = detail::MenuOf(e->menu);
    if (!m) return;
    // Counts separators too, so that it stays the item's position in the model: with File, a
    // separator and Help, Help gets 2.
    int index = 0;
    for (const auto& item : m->items) {
        if (item.popup) {
            QMenu* popup = bar->addMenu(detail::ToQ(item.text));
            popup->setEnabled(!(item.flags & (MF_GRAYED | MF_DISABLED)));
            detail::WirePopup(popup, item.popup, e->hwnd, index);
            e->qmenus[item.popup] = popup;
        } else if (!(item.flags & MF_SEPARATOR)) {
            QAction* action = bar->addAction(detail::ToQ(item.text));
            // The id and handle are copied for the lambda, which runs long after `item` and `e`
            // have left scope.
            const unsigned id = item.id;
            const HWND h = e->hwnd;
            QObject::connect(action, &QAction::triggered, action,
                             [h, id] { PostMessage(h, WM_COMMAND, MakeWParam(id, 0), 0); });
        }
        ++index;
    }
}

} // namespace ui
