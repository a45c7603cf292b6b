// The keyboard: focus, the frame's accelerators, the focused object's key messages and the
// dialog manager's keys (Tab, Enter, Escape, mnemonics).
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Internal.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>

#include <algorithm>
#include <optional>

namespace ui {

namespace {

// Set by DefWindowProc for keys, so the layer knows the object left a key to the control.
thread_local bool gKeyReachedDefault = false;
// The modifiers of the key being handled, for GetKeyState.
thread_local std::optional<Qt::KeyboardModifiers> gKeyModifiers;

// The dialog a window belongs to, when its top-level window is one.
Dialog* DialogOf(HWND hwnd) {
    Window* w = FromHandle(hwnd);
    if (!w) return nullptr;
    Window* top = w->GetTopLevel();
    auto* e = detail::Entry(top ? top->GetHandle() : 0);
    if (!e || e->kind != WindowKind::Dialog) return nullptr;
    return dynamic_cast<Dialog*>(top);
}

bool IsTabStop(HWND h) {
    auto* e = detail::Entry(h);
    return e && (e->style & WS_TABSTOP) && e->widget && e->widget->isVisible() && e->widget->isEnabled();
}

// Dialog keys as the system's dialog manager handles them.
bool DialogKey(Dialog& dialog, HWND focus, QKeyEvent* key) {
    auto children = dialog.GetChildren();
    const int k = key->key();
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab) {
        if (children.empty()) return true;
        const bool back = k == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        auto at = std::find(children.begin(), children.end(), focus);
        const int n = static_cast<int>(children.size());
        int i = at == children.end() ? (back ? 0 : n - 1) : static_cast<int>(at - children.begin());
        for (int step = 0; step < n; ++step) {
            i = (i + (back ? n - 1 : 1)) % n;
            if (IsTabStop(children[static_cast<size_t>(i)])) {
                FromHandle(children[static_cast<size_t>(i)])->SetFocus();
                break;
            }
        }
        return true;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        auto* fe = detail::Entry(focus);
        // A multi-line edit that wants Enter keeps it as a line break.
        if (fe && fe->kind == WindowKind::Edit && (fe->style & ES_MULTILINE) && (fe->style & ES_WANTRETURN)) return false;
        unsigned id = static_cast<unsigned>(dialog.GetDefaultId());
        HWND control = dialog.GetDlgItemHandle(static_cast<int>(id));
        if (fe && fe->kind == WindowKind::PushButton) {
            id = static_cast<unsigned>(fe->id);
            control = focus;
        }
        if (control && !FromHandle(control)->IsWindowEnabled()) return true;
        dialog.SendMessage(WM_COMMAND, MakeWParam(id, BN_CLICKED), static_cast<LParam>(control));
        return true;
    }
    if (k == Qt::Key_Escape) {
        dialog.SendMessage(WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), static_cast<LParam>(dialog.GetDlgItemHandle(IDCANCEL)));
        return true;
    }
    return false;
}

// The frame's accelerator table, as the loop translates keys before dispatching them.
bool TranslateAccelerator(QWidget* widget, QKeyEvent* key) {
    HWND top = detail::HandleOf(widget->window());
    auto* e = detail::Entry(top);
    if (!e || e->accelerators.empty()) return false;
    const int combined = QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())).toCombined();
    for (auto& [keys, id] : e->accelerators) {
        if (keys != combined) continue;
        PostMessage(top, WM_COMMAND, MakeWParam(id, 1), 0);
        return true;
    }
    return false;
}

// Alt+letter in a dialog: a button with that mnemonic is clicked, a static's moves the focus to
// the next control that takes it.
bool DialogMnemonicFor(const Window& dialog, char16_t letter) {
    letter = QChar(letter).toLower().unicode();
    auto children = dialog.GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        auto* e = detail::Entry(children[i]);
        if (!e || !e->widget->isVisible() || !e->widget->isEnabled()) continue;
        std::u16string text = FromHandle(children[i])->GetWindowText();
        bool match = false;
        for (size_t k = 0; k + 1 < text.size(); ++k) {
            if (text[k] != u'&') continue;
            if (text[k + 1] == u'&') {
                ++k;
                continue;
            }
            match = QChar(text[k + 1]).toLower().unicode() == letter;
            break;
        }
        if (!match) continue;
        if (e->kind == WindowKind::Static || e->kind == WindowKind::GroupBox) {
            for (size_t j = i + 1; j < children.size(); ++j)
                if (IsTabStop(children[j])) {
                    FromHandle(children[j])->SetFocus();
                    break;
                }
        } else {
            FromHandle(children[i])->SetFocus();
            if (e->kind != WindowKind::Edit) SendMessage(children[i], BM_CLICK, 0, 0);
        }
        return true;
    }
    return false;
}

// The child of `container` that is `hwnd` or holds it; 0 when none does.
HWND ChildHolding(const Window& container, HWND hwnd) {
    for (HWND at = hwnd; at; at = detail::Entry(at) ? detail::Entry(at)->parent : 0) {
        auto* e = detail::Entry(at);
        if (e && e->parent == container.GetHandle()) return at;
    }
    return 0;
}

// Tab among a container's children: the next (or previous) tab stop, wrapping around.
bool TabAmong(Window& container, HWND focus, bool back) {
    const HWND from = ChildHolding(container, focus);
    const HWND next = GetNextDlgTabItem(container, from, back);
    if (!next) return from != 0;
    FromHandle(next)->SetFocus();
    return true;
}

bool DialogMnemonic(Dialog& dialog, QKeyEvent* key) {
    if (!(key->modifiers() & Qt::AltModifier) || key->key() < Qt::Key_A || key->key() > Qt::Key_Z) return false;
    return DialogMnemonicFor(dialog, static_cast<char16_t>(u'a' + (key->key() - Qt::Key_A)));
}

unsigned VirtualKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Tab: case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return: case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Delete: return VK_DELETE;
    default:
        if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + static_cast<unsigned>(qtKey - Qt::Key_F1);
        if (qtKey >= 0x20 && qtKey < 0x7F) return static_cast<unsigned>(qtKey);
        return 0;
    }
}

// F1 left to the control: WM_HELP to the focused window.
void AskForHelp(HWND focus) {
    auto* e = detail::Entry(focus);
    HelpInfo info;
    info.controlId = e ? e->id : 0;
    info.window = focus;
    const QPoint cursor = QCursor::pos();
    info.mouse = {cursor.x(), cursor.y()};
    SendMessage(focus, WM_HELP, 0, reinterpret_cast<LParam>(&info));
}

} // namespace

namespace detail {

bool ConsumeKeyReachedDefault() {
    bool r = gKeyReachedDefault;
    gKeyReachedDefault = false;
    return r;
}

void NoteKeyReachedDefault() { gKeyReachedDefault = true; }

bool KeyPress(QWidget* widget, QKeyEvent* key) {
    if (!widget || (widget != QApplication::focusWidget() && widget != widget->window())) return false;
    if (TranslateAccelerator(widget, key)) return true;
    HWND focus = detail::HandleAbove(widget);
    if (!focus) return false;
    bool consumed = false;
    struct ModifierScope {
        std::optional<Qt::KeyboardModifiers> saved = gKeyModifiers;
        explicit ModifierScope(Qt::KeyboardModifiers m) { gKeyModifiers = m; }
        ~ModifierScope() { gKeyModifiers = saved; }
    } modifierScope(key->modifiers());
    const bool altLetter = (key->modifiers() & Qt::AltModifier) && key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z;
    const char16_t letter = altLetter ? static_cast<char16_t>(u'a' + (key->key() - Qt::Key_A)) : 0;
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    Application::Instance().Guard([&] {
        // The windows from the focused one up to its top-level window may take the key before
        // it is dispatched (the views' dialog navigation).
        if (tab || altLetter) {
            const Msg msg = tab ? WM_KEYDOWN : WM_SYSCHAR;
            const WParam wParam = tab ? VK_TAB : letter;
            const LParam lParam = tab ? 0 : LParam{1} << 29;
            for (Window* w = FromHandle(focus); w && !consumed; w = w->GetParent())
                consumed = w->PreTranslateMessage(msg, wParam, lParam);
            if (consumed) return;
        }
        // The focused object sees the key first; what it leaves to its control goes on to
        // the dialog manager and then the widget.
        detail::ConsumeKeyReachedDefault();
        if (unsigned vk = VirtualKey(key->key())) {
            SendMessage(focus, WM_KEYDOWN, vk, 0);
            if (!detail::ConsumeKeyReachedDefault()) {
                consumed = true;
                return;
            }
            if (vk == VK_F1 && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
                AskForHelp(focus);
                consumed = true;
                return;
            }
        }
        if (!key->text().isEmpty() && key->text()[0].isPrint()) {
            SendMessage(focus, WM_CHAR, key->text()[0].unicode(), 0);
            if (!detail::ConsumeKeyReachedDefault()) {
                consumed = true;
                return;
            }
        }
        // A control that keeps the key from the dialog manager (a grid moving between cells).
        if (unsigned vk = VirtualKey(key->key()); vk && (SendMessage(focus, WM_GETDLGCODE, vk, 0) & DLGC_WANTALLKEYS))
            return;
        if (Dialog* dialog = DialogOf(focus)) {
            consumed = DialogMnemonic(*dialog, key) || DialogKey(*dialog, focus, key);
            return;
        }
        // Outside dialogs: Tab among the controls of the focused window's parent; Alt+letter
        // as WM_SYSCHAR, which goes on to the frame's keyboard menu when nobody takes it.
        if (tab) {
            if (Window* parent = FromHandle(focus)->GetParent()) {
                const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
                consumed = TabAmong(*parent, focus, back);
            }
        } else if (altLetter && IsWindow(focus)) {
            consumed = SendMessage(focus, WM_SYSCHAR, letter, LParam{1} << 29) == 0;
        }
    });
    return consumed;
}

void KeyRelease(QWidget* widget, QKeyEvent* key) {
    if (!widget || widget != QApplication::focusWidget()) return;
    const HWND focus = detail::HandleAbove(widget);
    const unsigned vk = VirtualKey(key->key());
    if (!focus || !vk || key->isAutoRepeat()) return;
    Application::Instance().Guard([&] { SendMessage(focus, WM_KEYUP, vk, 0); });
}

bool SysCharMnemonic(HWND hwnd, char16_t character) {
    if (Dialog* dialog = DialogOf(hwnd)) return DialogMnemonicFor(*dialog, character);
    // Outside dialogs, the controls beside the window.
    Window* w = FromHandle(hwnd);
    Window* parent = w ? w->GetParent() : nullptr;
    return parent && DialogMnemonicFor(*parent, character);
}

bool InDialog(HWND hwnd) { return DialogOf(hwnd) != nullptr; }

} // namespace detail

bool IsDialogMessage(Window& container, Msg msg, WParam wParam, LParam lParam) {
    if (!container.Exists()) return false;
    const HWND focus = GetFocus();
    if (msg == WM_KEYDOWN && wParam == VK_TAB) {
        const HWND from = ChildHolding(container, focus);
        if (!from) return false;
        // A control that keeps Tab (a grid moving between cells) gets it.
        if (SendMessage(focus, WM_GETDLGCODE, VK_TAB, 0) & DLGC_WANTALLKEYS) return false;
        return TabAmong(container, focus, GetKeyState(VK_SHIFT) < 0);
    }
    if (msg == WM_SYSCHAR && (lParam & (LParam{1} << 29)))
        return DialogMnemonicFor(container, static_cast<char16_t>(wParam));
    return false;
}

short GetKeyState(int virtualKey) {
    const Qt::KeyboardModifiers m = gKeyModifiers ? *gKeyModifiers : QApplication::keyboardModifiers();
    bool down = false;
    switch (virtualKey) {
    case VK_SHIFT: down = m & Qt::ShiftModifier; break;
    case VK_CONTROL: down = m & Qt::ControlModifier; break;
    case VK_MENU: down = m & Qt::AltModifier; break;
    default: break;
    }
    return down ? static_cast<short>(-128) : 0;
}

HWND GetNextDlgTabItem(const Window& dialog, HWND from, bool previous) {
    const auto children = dialog.GetChildren();
    const size_t n = children.size();
    if (n == 0) return 0;
    const auto at = std::find(children.begin(), children.end(), from);
    size_t i = at == children.end() ? (previous ? 0 : n - 1) : static_cast<size_t>(at - children.begin());
    for (size_t step = 0; step < n; ++step) {
        i = previous ? (i + n - 1) % n : (i + 1) % n;
        if (children[i] != from && IsTabStop(children[i])) return children[i];
    }
    return 0;
}

void Window::SetFocus() {
    auto* e = detail::Entry(impl_->hwnd);
    if (!e) return;
    QWidget* w = e->widget;
    QWidget* top = w->window();
    if (QApplication::activeWindow() != top) {
        top->activateWindow();
        QApplication::setActiveWindow(top);
    }
    w->setFocus(Qt::OtherFocusReason);
}

bool Window::HasFocus() const { return impl_->hwnd && GetFocus() == impl_->hwnd; }

HWND GetFocus() {
    QWidget* f = QApplication::focusWidget();
    return f ? detail::HandleAbove(f) : 0;
}

} // namespace ui
