/*
 * Drives the program's windows as a user would, with made-up key, mouse, wheel, drop and menu
 * actions, and looks at the result through pictures and a search for cut-off controls. A handle is
 * turned into its entry, the entry's widget gets Qt events or direct calls, and the input
 * functions then run ProcessPending so that queued work is done when they return. Handlers run
 * inside these calls and may destroy windows, so several functions look the entry up again before
 * going on. Menu functions work on two levels: the menu model gives the path to a command, and the
 * entry's QMenus give the action to trigger.
 */
#include "platform/ui/TestKit.h"

#include "platform/ui/Application.h"
#include "platform/ui/Internal.h"
#include "platform/ui/MenuModel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace ui::test {

void ProcessPending() { Application::Instance().ProcessPending(); }

HWND Control(const Window& parent, int id) { return parent.GetDlgItemHandle(id); }

void Focus(HWND hwnd) {
    if (Window* w = FromHandle(hwnd)) w->SetFocus();
}

namespace {

// An editable combo box takes its text through an inner line edit. sendEvent goes straight to the
// widget it is given, so that line edit has to be picked here.
QWidget* KeyTarget(QWidget* w) {
    if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit()) return cb->lineEdit();
    return w;
}

// Sends a press and then a release, both delivered before it returns. The events live on the
// stack, which sendEvent allows because it does not take them over.
void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
    // A plain key leaves no modifiers behind, so it needs no reset.
    if (modifiers == Qt::NoModifier) return;
    // Qt takes the keyboard's state from the modifiers of the last key press it sent as a shortcut
    // override, and no release clears it: a later plain key would read as Ctrl+key. A bare press
    // on a widget outside every window lets the modifiers go without reaching the program.
    QWidget outside;
    QKeyEvent letGo(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
    QApplication::sendEvent(&outside, &letGo);
}

} // namespace

void Type(HWND hwnd, std::u16string_view text) {
    auto* e = detail::Entry(hwnd);
    if (!e) return;
    // The focus moves only if it is elsewhere, so typing in pieces causes no extra focus changes.
    if (GetFocus() != hwnd) Focus(hwnd);
    QWidget* target = KeyTarget(e->widget);
    for (char16_t c : text) {
        // The key code is the upper-case character and the text is the character itself: 'a' goes
        // out as key 0x41 with the text "a". Capitals carry no Shift modifier.
        SendKey(target, QChar(c).toUpper().unicode(), Qt::NoModifier, QString(QChar(c)));
        // A key may close the window, and the target goes with it. Checking after each character
        // ends the typing there.
        if (!detail::Entry(hwnd)) return;
    }
    ProcessPending();
}

// Sends the key to the widget with the focus, or to the active window if none has it. With
// neither, nothing happens.
void PressKey(unsigned virtualKey, unsigned modifiers) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) return;
    const bool shift = modifiers & kShift;
    Qt::KeyboardModifiers qtModifiers;
    if (shift) qtModifiers |= Qt::ShiftModifier;
    if (modifiers & kCtrl) qtModifiers |= Qt::ControlModifier;
    if (modifiers & kAlt) qtModifiers |= Qt::AltModifier;
    int key = 0;
    QString text;
    switch (virtualKey) {
    // Qt reports Shift+Tab as a key of its own, Key_Backtab, still with the Shift modifier set.
    case VK_TAB: key = shift ? Qt::Key_Backtab : Qt::Key_Tab; text = QStringLiteral("\t"); break;
    case VK_RETURN: key = Qt::Key_Return; text = QStringLiteral("\r"); break;
    case VK_ESCAPE: key = Qt::Key_Escape; text = QString(QChar(0x1B)); break;
    case VK_SPACE: key = Qt::Key_Space; text = QStringLiteral(" "); break;
    case VK_LEFT: key = Qt::Key_Left; break;
    case VK_RIGHT: key = Qt::Key_Right; break;
    case VK_UP: key = Qt::Key_Up; break;
    case VK_DOWN: key = Qt::Key_Down; break;
    case VK_PRIOR: key = Qt::Key_PageUp; break;
    case VK_NEXT: key = Qt::Key_PageDown; break;
    case VK_END: key = Qt::Key_End; break;
    case VK_HOME: key = Qt::Key_Home; break;
    default:
        // For digits and letters the virtual key and Qt's key code are the same number, so the
        // value passes straight through. Function keys are moved by their distance from F1: VK_F1
        // + 4 becomes Key_F5.
        key = static_cast<int>(virtualKey);
        if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 24) key = Qt::Key_F1 + static_cast<int>(virtualKey - VK_F1);
        // Letters carry text only without Ctrl and Alt, so that a shortcut types nothing. Adding
        // 32 gives the lower case: 'A' is 65 and 'a' is 97.
        if (virtualKey >= 'A' && virtualKey <= 'Z' && !(modifiers & (kCtrl | kAlt)))
            text = QString(QChar(shift ? virtualKey : virtualKey + 32));
        break;
    }
    SendKey(target, key, qtModifiers, text);
    ProcessPending();
}

void Click(HWND button) {
    auto* e = detail::Entry(button);
    if (!e) return;
    detail::NoteMessage();
    // A disabled or hidden button is left alone, since a user could not click it either.
    if (auto* b = qobject_cast<QAbstractButton*>(e->widget.data()); b && b->isEnabled() && b->isVisible()) b->click();
    ProcessPending();
}

// The point is in the coordinates of the entry's client widget. No button is held, so this is a
// plain move and not a drag.
void MoveMouse(HWND hwnd, int x, int y) {
    auto* e = detail::Entry(hwnd);
    if (!e) return;
    QWidget* client = detail::ClientOf(e);
    const QPointF local(x, y);
    QMouseEvent move(QEvent::MouseMove, local, client->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(client, &move);
    ProcessPending();
}

// delta is the vertical angle in Qt's units, where 120 is one notch of an ordinary wheel and
// positive values turn away from the user. The pixel delta stays empty.
void TurnWheel(HWND hwnd, int x, int y, int delta) {
    auto* e = detail::Entry(hwnd);
    if (!e) return;
    QWidget* client = detail::ClientOf(e);
    const QPointF local(x, y);
    QWheelEvent wheel(local, client->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(client, &wheel);
    ProcessPending();
}

void SelectItem(HWND control, int index) {
    auto* e = detail::Entry(control);
    if (!e) return;
    detail::NoteMessage();
    if (auto* lb = qobject_cast<QListWidget*>(e->widget.data())) {
        lb->setCurrentRow(index);
    } else if (auto* cb = qobject_cast<QComboBox*>(e->widget.data())) {
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted
        // by hand. The programmatic count is raised just for the index change and is back down
        // before activated goes out, so handlers can tell the two apart.
        ++e->programmatic;
        cb->setCurrentIndex(index);
        --e->programmatic;
        emit cb->activated(index);
    }
    ProcessPending();
}

// Removes the whole FileDialog group, where Qt keeps its file dialog's state, from the current
// user's settings. That store is shared with the user's other Qt programs.
void ForgetFileDialogState() {
    detail::EnsureApplication();
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
}

// Opens the list, notes where it appeared on the screen and closes it again. The result is empty
// if the handle is not a combo box or no separate list window came up.
Rect OpenDropDown(HWND combo) {
    auto* e = detail::Entry(combo);
    auto* cb = e ? qobject_cast<QComboBox*>(e->widget.data()) : nullptr;
    if (!cb) return {};
    detail::NoteMessage();
    cb->showPopup();
    ProcessPending();
    Rect shown;
    // The view's window is the popup that holds the list. If it is the combo box's own window, the
    // list is not on show as a popup and there is nothing to measure.
    if (const QWidget* list = cb->view() ? cb->view()->window() : nullptr; list && list->isVisible() && list != cb->window()) {
        const QRect r = list->frameGeometry();
        shown = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    // Handlers that ran while the list was open may have destroyed the combo box, so it is looked
    // up again before being touched.
    if (detail::Entry(combo)) cb->hidePopup();
    ProcessPending();
    return shown;
}

void ToggleCheck(HWND control, int index) {
    auto* e = detail::Entry(control);
    auto* lb = e ? qobject_cast<QListWidget*>(e->widget.data()) : nullptr;
    if (!lb || index < 0 || index >= lb->count()) return;
    detail::NoteMessage();
    auto* item = lb->item(index);
    // A partly checked item becomes checked, as only Qt::Checked turns into Qt::Unchecked.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    ProcessPending();
}

void DropFiles(HWND target, const std::vector<std::u16string>& paths) {
    auto* e = detail::Entry(target);
    if (!e || !e->widget) return;
    QWidget* at = e->widget;
    // A scroll area takes drops on its viewport, so the events go there and the position is the
    // viewport's middle.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(at)) at = area->viewport();
    QMimeData data;
    QList<QUrl> urls;
    for (const auto& p : paths) urls.push_back(QUrl::fromLocalFile(detail::ToQ(p)));
    data.setUrls(urls);
    detail::NoteMessage();
    const QPointF pos(at->width() / 2.0, at->height() / 2.0);
    // Qt sends a drag enter before a drop, and widgets may rely on that order. Both events point
    // to the same data, which stays alive on this stack frame until they have been handled.
    QDragEnterEvent enter(pos.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(at, &enter);
    QDropEvent drop(pos, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(at, &drop);
    ProcessPending();
}

// Ticks each running timer once, whatever its interval. The timers are listed first because a
// handler may set or kill timers or close windows, which would upset a walk over the live entries.
// A timer set during these ticks waits for the next call.
void StepTimers() {
    std::vector<std::pair<HWND, unsigned>> due;
    for (auto* e : detail::AllEntries())
        for (auto& [id, timer] : e->timers) due.emplace_back(e->hwnd, id);
    for (const auto& [hwnd, timerId] : due) {
        auto* e = detail::Entry(hwnd);
        if (!e || !e->timers.count(timerId)) continue;  // killed by an earlier tick
        detail::NoteMessage();
        // Plain copies: clang 14 cannot capture structured bindings.
        const HWND h = hwnd;
        const unsigned id = timerId;
        Application::Instance().Guard([h, id] { SendMessage(h, WM_TIMER, id, 0); });
    }
}

namespace {

// The popups from the bar down to the one holding `commandId`.
bool PathTo(HMENU menu, unsigned commandId, std::vector<HMENU>& path) {
    // Searches depth first, taking the commands of a level before going into its popups. A command
    // in submenu B of popup A gives the path A, B, and one directly in the bar gives an empty
    // path. When nothing is found, path is left as it was.
    auto* m = detail::MenuOf(menu);
    if (!m) return false;
    for (auto& item : m->items)
        if (!item.popup && item.id == commandId && !(item.flags & MF_SEPARATOR)) return true;
    for (auto& item : m->items) {
        if (!item.popup) continue;
        path.push_back(item.popup);
        if (PathTo(item.popup, commandId, path)) return true;
        path.pop_back();
    }
    return false;
}

// Looks at this menu's own actions only, not at those of its submenus. The isValid test matters
// for command 0: an action without data would also read as 0.
QAction* FindAction(QMenu* menu, unsigned commandId) {
    for (QAction* a : menu->actions())
        if (!a->menu() && !a->isSeparator() && a->data().isValid() && a->data().toUInt() == commandId) return a;
    return nullptr;
}

} // namespace

bool OpenMenu(Window& frame, int position) {
    auto* e = detail::Entry(frame.GetHandle());
    auto* bar = e ? detail::MenuOf(e->menu) : nullptr;
    if (!bar || position < 0 || position >= static_cast<int>(bar->items.size())) return false;
    HMENU popup = bar->items[static_cast<size_t>(position)].popup;
    auto it = e->qmenus.find(popup);
    if (!popup || it == e->qmenus.end() || !it->second) return false;
    QMenu* q = it->second;
    // Showing the popup lets the program fill it or update its items as it would for a user. It is
    // hidden again once the pending work is done.
    q->popup(QPoint(0, 0));
    ProcessPending();
    q->hide();
    ProcessPending();
    return true;
}

// Finds the popups that lead to the command, opens them from the outside in and triggers the
// action in the last one. The answer is true only if the action was found there and enabled.
bool ChooseMenuItem(Window& frame, unsigned commandId) {
    auto* e = detail::Entry(frame.GetHandle());
    if (!e) return false;
    std::vector<HMENU> path;
    if (!PathTo(e->menu, commandId, path)) {
        // Items that exist only once their popup opened (the window list): open each in turn.
        if (auto* bar = detail::MenuOf(e->menu))
            for (int i = 0; i < static_cast<int>(bar->items.size()); ++i) OpenMenu(frame, i);
        path.clear();
        if (!PathTo(e->menu, commandId, path)) return false;
    }
    // A command that sits directly in the bar has no popup to open, so it is not chosen.
    if (path.empty()) return false;
    std::vector<QMenu*> opened;
    QAction* action = nullptr;
    // Each popup is shown before its action is looked up, because opening it can change which
    // items exist and which are enabled.
    for (HMENU popup : path) {
        auto* entry = detail::Entry(frame.GetHandle());
        auto it = entry->qmenus.find(popup);
        // Without a QMenu for this level the walk stops. action is then still null, so nothing is
        // triggered, but the popups opened so far are hidden below.
        if (it == entry->qmenus.end() || !it->second) break;
        QMenu* q = it->second;
        q->popup(QPoint(0, 0));
        opened.push_back(q);
        if (popup == path.back()) action = FindAction(q, commandId);
    }
    // Noted before the trigger, as the command may rebuild the menu or disable its own item.
    const bool enabled = action && action->isEnabled();
    if (enabled) action->trigger();
    // Closes the innermost popup first, the reverse of the order of opening.
    for (auto it = opened.rbegin(); it != opened.rend(); ++it) (*it)->hide();
    ProcessPending();
    return enabled;
}

// Follows the texts in path from the menu bar down and answers the id of the command at the end.
// It reads the menu model only and opens nothing. The answer is 0 for an empty path, for a text
// that is not found and for a path that ends on a popup.
unsigned FindMenuCommand(Window& frame, const std::vector<std::u16string>& path) {
    auto* e = detail::Entry(frame.GetHandle());
    HMENU menu = e ? e->menu : 0;
    // Gives an item's text as the user sees it, without the shortcut after the tab and without
    // mnemonic marks: "&Save\tCtrl+S" becomes "Save", and "A && B" becomes "A & B". A single & at
    // the very end is kept.
    const auto shown = [](const std::u16string& text) {
        std::u16string out;
        for (std::size_t i = 0; i < text.size() && text[i] != u'\t'; ++i) {
            if (text[i] == u'&' && i + 1 < text.size()) ++i;
            out += text[i];
        }
        return out;
    };
    for (std::size_t level = 0; level < path.size(); ++level) {
        auto* m = detail::MenuOf(menu);
        if (!m) return 0;
        const detail::MenuItem* found = nullptr;
        for (const auto& item : m->items)
            if (!(item.flags & MF_SEPARATOR) && shown(item.text) == path[level]) {
                found = &item;
                break;
            }
        if (!found) return 0;
        // At the last level only a command counts; before that, the search goes on in the item's
        // popup.
        if (level + 1 == path.size()) return found->popup ? 0 : found->id;
        menu = found->popup;
    }
    return 0;
}

// Reports the state the QMenus have now, without opening them, so it shows what the last update
// left. A command in none of them answers false.
bool MenuItemShownEnabled(Window& frame, unsigned commandId) {
    auto* e = detail::Entry(frame.GetHandle());
    if (!e) return false;
    for (auto& [h, q] : e->qmenus)
        if (q)
            if (QAction* a = FindAction(q, commandId)) return a->isEnabled();
    return false;
}

// Works on a popup that the owner's entry already has a QMenu for, and does not open it itself.
// The popup is hidden even when the item is absent or disabled.
bool ChoosePopupItem(Window& owner, HMENU popup, unsigned commandId) {
    auto* e = detail::Entry(owner.GetHandle());
    if (!e) return false;
    auto it = e->qmenus.find(popup);
    if (it == e->qmenus.end() || !it->second) return false;
    QMenu* q = it->second;
    QAction* action = FindAction(q, commandId);
    // Read before the trigger, because the command may change or remove the action.
    const bool enabled = action && action->isEnabled();
    if (enabled) action->trigger();
    q->hide();
    ProcessPending();
    return enabled;
}

// The colour has red in the lowest byte: red 255, green 128, blue 0 gives 0x000080FF. The top byte
// of a colour is 0, so the failure value 0xFFFFFFFF cannot be mistaken for one.
unsigned long GrabPixel(HWND hwnd, int x, int y) {
    auto* e = detail::Entry(hwnd);
    if (!e) return 0xFFFFFFFFul;
    QImage image = e->widget->grab().toImage();
    if (!image.valid(x, y)) return 0xFFFFFFFFul;
    QRgb c = image.pixel(x, y);
    return static_cast<unsigned long>(qRed(c)) | (static_cast<unsigned long>(qGreen(c)) << 8) |
           (static_cast<unsigned long>(qBlue(c)) << 16);
}

bool GrabPng(HWND hwnd, const std::string& utf8Path) {
    auto* e = detail::Entry(hwnd);
    if (!e) return false;
    // Pending work runs first so that the picture shows the window after its outstanding changes.
    ProcessPending();
    return e->widget->grab().save(QString::fromStdString(utf8Path), "PNG");
}

namespace {

// The window's picture under a title bar as a window manager would draw it; `barHeight` gets
// the bar's height (0 for a child window).
QPixmap FramedPixmap(QWidget* w, int& barHeight) {
    const QPixmap content = w->grab();
    barHeight = 0;
    // A child window has no title bar, so its picture is returned as it is, with a bar height of
    // 0.
    if (!w->isWindow()) return content;
    QStyleOptionTitleBar bar;
    bar.initFrom(w);
    bar.text = w->windowTitle();
    bar.icon = w->windowIcon();
    bar.titleBarState = w->windowState();
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                        Qt::WindowCloseButtonHint;
    bar.state |= QStyle::State_Active;
    bar.subControls = QStyle::SC_All;
    // The style names the bar's height from the options filled in above. The bar's rectangle and
    // the size of the whole picture depend on it, so it has to come first.
    barHeight = w->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, w);
    bar.rect = QRect(0, 0, content.width(), barHeight);
    QPixmap framed(content.width(), barHeight + content.height());
    framed.fill(bar.palette.color(QPalette::Window));
    {
        // The inner block ends the painter before the pixmap it paints on is returned.
        QPainter painter(&framed);
        w->style()->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, w);
        painter.drawPixmap(0, barHeight, content);
    }
    return framed;
}

} // namespace

bool GrabFramedPng(HWND hwnd, const std::string& utf8Path) {
    return GrabFramedPngWithPopups(hwnd, {}, utf8Path);
}

// Draws the window with its title bar and then each visible popup at its place on the screen
// relative to the window. Later popups cover earlier ones, and whatever lies outside the window's
// picture is cut off.
bool GrabFramedPngWithPopups(HWND hwnd, const std::vector<HWND>& popups, const std::string& utf8Path) {
    auto* e = detail::Entry(hwnd);
    if (!e) return false;
    ProcessPending();
    int barHeight = 0;
    QPixmap picture = FramedPixmap(e->widget, barHeight);
    // The screen position of the picture's top left corner, which lies one bar height above the
    // content. With the content at (100, 200) and a bar of 20 it is (100, 180), so a popup without
    // a bar at (130, 250) is drawn at (30, 70).
    const QPoint origin = e->widget->mapToGlobal(QPoint(0, 0)) - QPoint(0, barHeight);
    {
        // The block ends the painter before the picture is saved.
        QPainter painter(&picture);
        for (HWND popup : popups) {
            auto* p = detail::Entry(popup);
            if (!p || !p->widget->isVisible()) continue;
            int popupBar = 0;
            const QPixmap shot = FramedPixmap(p->widget, popupBar);
            painter.drawPixmap(p->widget->mapToGlobal(QPoint(0, 0)) - QPoint(0, popupBar) - origin, shot);
        }
    }
    return picture.save(QString::fromStdString(utf8Path), "PNG");
}

bool PasteFromContextMenu(HWND control) {
    auto* e = detail::Entry(control);
    if (!e || !e->widget) return false;
    QWidget* target = e->widget;
    // A scroll area's mouse events arrive at its viewport, so the context menu is asked for there.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target)) target = area->viewport();
    const QPoint at(2, 2);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &event);
    // The edit's own menu is its child while it is open.
    QMenu* menu = nullptr;
    // Menus that are children but not on show are passed over. Without a visible one there is
    // nothing to choose from, and the answer is false.
    for (QMenu* m : e->widget->findChildren<QMenu*>())
        if (m->isVisible()) menu = m;
    if (!menu) return false;
    bool chosen = false;
    for (QAction* a : menu->actions()) {
        // The first enabled paste action is taken. If there is none, the menu is still closed
        // below and the answer is false.
        if (!detail::IsPasteAction(a) || !a->isEnabled()) continue;
        a->trigger();
        chosen = true;
        break;
    }
    menu->close();
    ProcessPending();
    return chosen;
}

} // namespace ui::test

namespace ui::test {

namespace {

// The handle must belong to a window, as the object is used unchecked; both ControlsCut functions
// test theirs first.
Rect ScreenClientRect(HWND hwnd) { return MapWindowPoints(hwnd, 0, FromHandle(hwnd)->GetClientRect()); }

// Shared edges count as inside, so a control that exactly fills its parent is not cut.
bool Encloses(const Rect& outer, const Rect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right && inner.bottom <= outer.bottom;
}

// Walks down the visible children and lists those that reach outside visible, which is in screen
// coordinates like the rectangles compared with it. Hidden children are skipped with everything in
// them.
void CollectCut(HWND parent, const Rect& visible, HWND top, std::vector<std::string>& cut) {
    for (HWND child : FromHandle(parent)->GetChildren()) {
        const Window* w = FromHandle(child);
        if (!w || !w->IsWindowVisible()) continue;
        const Rect r = w->GetWindowRect();
        if (r.IsEmpty()) continue;  // nothing to show (the tab stops that end a page)
        if (!Encloses(visible, r)) {
            // Reported in the coordinates of top, so the numbers do not depend on where the window
            // stands on the screen.
            const Rect at = MapWindowPoints(0, top, r);
            cut.push_back(std::to_string(w->GetDlgCtrlID()) + " \"" + detail::ToQ(w->GetWindowText()).toStdString() +
                          "\" (" + std::to_string(at.left) + ", " + std::to_string(at.top) + ", " +
                          std::to_string(at.right) + ", " + std::to_string(at.bottom) + ")");
            // The children of a cut control are not examined, so one fault in the layout is listed
            // once.
            continue;
        }
        const Rect inner = ScreenClientRect(child);
        // A grandchild must fit into what all its ancestors leave visible, so the areas are
        // intersected on the way down: 0 to 100 and 50 to 150 leave 50 to 100.
        const Rect both{std::max(visible.left, inner.left), std::max(visible.top, inner.top),
                        std::min(visible.right, inner.right), std::min(visible.bottom, inner.bottom)};
        CollectCut(child, both, top, cut);
    }
}

} // namespace

std::vector<std::string> ControlsCut(HWND window) {
    std::vector<std::string> cut;
    if (!FromHandle(window)) return cut;
    CollectCut(window, ScreenClientRect(window), window, cut);
    return cut;
}

// Checks only the controls inside form, but against what window really shows of it.
std::vector<std::string> ControlsCut(HWND window, HWND form) {
    std::vector<std::string> cut;
    if (!FromHandle(window) || !FromHandle(form)) return cut;
    Rect visible = ScreenClientRect(form);
    // Climbs from the form's parent up to window and narrows the area at each level, so a form
    // that is larger than its surroundings counts only with its visible piece.
    for (HWND at = FromHandle(form)->GetParentHandle(); at; at = FromHandle(at)->GetParentHandle()) {
        const Rect inner = ScreenClientRect(at);
        visible = {std::max(visible.left, inner.left), std::max(visible.top, inner.top),
                   std::min(visible.right, inner.right), std::min(visible.bottom, inner.bottom)};
        if (at == window) break;
    }
    CollectCut(form, visible, window, cut);
    return cut;
}

// Returns at once and leaves a timer watching. It has to be called before the message box opens,
// since a modal box keeps its caller waiting while its own event loop lets the timer run.
void PressWhenAMessageBoxShows(std::u16string button, int withinMs) {
    // The application owns the timer, which otherwise deletes itself after the click or when the
    // time is up.
    auto* poll = new QTimer(qApp);
    const QString wanted = QString::fromStdU16String(button);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(withinMs);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, wanted, giveUp] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Waits until the box is also the active window, so one that is only just coming up is
        // left for a later round.
        if (box && box->isActiveWindow()) {
            for (QAbstractButton* b : box->buttons())
                if (QString(b->text()).remove(u'&') == wanted) {
                    // The timer is given up before the click, because the click runs the program's
                    // code. The return leaves the loop at once, as the box and its buttons may be
                    // gone by then.
                    poll->deleteLater();
                    b->click();
                    return;
                }
        }
        // Tested after the look at the box, so a box that is ready in the last round is still
        // answered. Running out of time is silent.
        if (std::chrono::steady_clock::now() > giveUp) poll->deleteLater();
    });
    poll->start(50);
}

} // namespace ui::test
