#pragma once
// Message maps: a table of handlers per class, chained to the base class's table. Routing asks
// the most derived table first; the first entry that matches and takes the message ends the walk.
//
//   const ui::MessageMap* MyDialog::Map() {
//       static const ui::MessageMap map(ui::Dialog::Map(), {
//           ui::OnCommand(IDC_APPLY, &MyDialog::OnApply),
//           ui::OnMessage(WM_TIMER, &MyDialog::OnTimer),
//       });
//       return &map;
//   }

#include "platform/ui/Messages.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace ui {

class Window;

struct MessageEntry {
    Msg msg = 0;
    // For WM_COMMAND and reflected WM_COMMAND: the notification code and the id range.
    bool matchCommand = false;
    unsigned code = 0;
    unsigned idLow = 0;
    unsigned idHigh = 0;
    // Answers a result when it takes the message, nothing to let routing go on.
    std::function<std::optional<LResult>(Window&, WParam, LParam)> handler;
};

class MessageMap {
public:
    MessageMap(const MessageMap* base, std::initializer_list<MessageEntry> entries)
        : base_(base), entries_(entries) {}
    const MessageMap* Base() const { return base_; }
    // Routes through this table and its bases.
    std::optional<LResult> Dispatch(Window& window, Msg msg, WParam wParam, LParam lParam) const;

private:
    const MessageMap* base_;
    std::vector<MessageEntry> entries_;
};

// Any message: the handler gets wParam and lParam and takes the message.
template <class T>
MessageEntry OnMessage(Msg msg, LResult (T::*fn)(WParam, LParam)) {
    return {msg, false, 0, 0, 0, [fn](Window& w, WParam wp, LParam lp) -> std::optional<LResult> {
                return (static_cast<T&>(w).*fn)(wp, lp);
            }};
}

// Any message, with the handler deciding whether it takes it.
template <class T>
MessageEntry OnMessageIf(Msg msg, std::optional<LResult> (T::*fn)(WParam, LParam)) {
    return {msg, false, 0, 0, 0, [fn](Window& w, WParam wp, LParam lp) { return (static_cast<T&>(w).*fn)(wp, lp); }};
}

// WM_COMMAND with notification `code` from control / command `id` (menus: code 0).
template <class T>
MessageEntry OnControl(unsigned code, unsigned id, void (T::*fn)()) {
    return {WM_COMMAND, true, code, id, id, [fn](Window& w, WParam, LParam) -> std::optional<LResult> {
                (static_cast<T&>(w).*fn)();
                return 0;
            }};
}

template <class T>
MessageEntry OnCommand(unsigned id, void (T::*fn)()) {
    return OnControl(0, id, fn);
}

// WM_COMMAND with code 0 for any id in [low, high]; the handler gets the id.
template <class T>
MessageEntry OnCommandRange(unsigned low, unsigned high, void (T::*fn)(unsigned)) {
    return {WM_COMMAND, true, 0, low, high, [fn](Window& w, WParam wp, LParam) -> std::optional<LResult> {
                (static_cast<T&>(w).*fn)(LoWord(wp));
                return 0;
            }};
}

// The control's own notification `code`, reflected to it before its parent sees it.
template <class T>
MessageEntry OnReflect(unsigned code, void (T::*fn)()) {
    return {WM_REFLECT_BASE + WM_COMMAND, true, code, 0, 0xFFFF, [fn](Window& w, WParam, LParam) -> std::optional<LResult> {
                (static_cast<T&>(w).*fn)();
                return 0;
            }};
}

// The record WM_NOTIFY's lParam points at begins with these: the sender, its id and the code.
struct NotifyHeader {
    HWND from = 0;
    int id = 0;
    int code = 0;
};

// WM_NOTIFY with `code` from control `id`; the handler's answer is the message's (for a
// "-ING" notification, nonzero refuses the change).
template <class T>
MessageEntry OnNotify(int code, unsigned id, LResult (T::*fn)(const NotifyHeader&)) {
    return {WM_NOTIFY, false, 0, 0, 0, [code, id, fn](Window& w, WParam, LParam lp) -> std::optional<LResult> {
                const auto* nm = reinterpret_cast<const NotifyHeader*>(lp);
                if (!nm || nm->code != code || static_cast<unsigned>(nm->id) != id) return std::nullopt;
                return (static_cast<T&>(w).*fn)(*nm);
            }};
}

// The control's own WM_NOTIFY `code`, reflected to it before its parent sees it; taking it
// keeps it from the parent.
template <class T>
MessageEntry OnNotifyReflect(int code, LResult (T::*fn)(const NotifyHeader&)) {
    return {WM_REFLECT_BASE + WM_NOTIFY, false, 0, 0, 0, [code, fn](Window& w, WParam, LParam lp) -> std::optional<LResult> {
                const auto* nm = reinterpret_cast<const NotifyHeader*>(lp);
                if (!nm || nm->code != code) return std::nullopt;
                return (static_cast<T&>(w).*fn)(*nm);
            }};
}

} // namespace ui
