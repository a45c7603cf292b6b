#pragma once
// Stand-ins for window-layer operations the fields need and the layer does not offer yet.

#include "platform/ui/Window.h"

namespace ui {

constexpr Msg WM_SETREDRAW = 0x000B, WM_SYSCHAR = 0x0106, WM_PASTE = 0x0302, EM_SCROLLCARET = 0x00B7;
constexpr unsigned ES_UPPERCASE = 0x8, ES_LOWERCASE = 0x10, ES_WANTRETURN = 0x1000;
constexpr int COLOR_BTNFACE = 15;
constexpr unsigned VK_DELETE = 0x2E;

// WM_GETMINMAXINFO's record (lParam points at it).
struct MinMaxInfo {
    Point maxSize;
    Point maxPosition;
    Point minTrackSize;
    Point maxTrackSize;
};

// The mouse cursor (a shape id; 0 the arrow).
using Cursor = unsigned;
inline Cursor GetCursor() { return 0; }
inline Cursor SetCursor(Cursor) { return 0; }

constexpr unsigned WS_CLIPSIBLINGS = 0x04000000u, CCS_BOTTOM = 0x3, CCS_NORESIZE = 0x4;
constexpr HWND HWND_TOP = 0;
constexpr unsigned SWP_NOSIZE = 0x1, SWP_NOMOVE = 0x2, SWP_NOZORDER = 0x4, SWP_SHOWWINDOW = 0x40,
                   SWP_HIDEWINDOW = 0x80;

inline bool SetWindowPos(Window& w, HWND, int x, int y, int cx, int cy, unsigned flags) {
    Rect r = w.GetWindowRect();
    if (!(flags & SWP_NOMOVE)) r = {x, y, x + r.Width(), y + r.Height()};
    if (!(flags & SWP_NOSIZE)) r = {r.left, r.top, r.left + cx, r.top + cy};
    w.MoveWindow(r);
    if (flags & SWP_SHOWWINDOW) w.ShowWindow(SW_SHOW);
    if (flags & SWP_HIDEWINDOW) w.ShowWindow(SW_HIDE);
    return true;
}

// The window rectangle of `child` in the client coordinates of `parent`.
inline Rect ClientRectOf(const Window& child, const Window& parent) {
    Rect r = child.GetWindowRect();
    Rect p = parent.GetWindowRect();
    Rect c = parent.GetClientRect();
    const int dx = p.left + (p.Width() - c.Width()) / 2, dy = p.bottom - c.Height() - (p.Width() - c.Width()) / 2;
    return {r.left - dx, r.top - dy, r.right - dx, r.bottom - dy};
}

// Stand-ins until the layer has them.
inline std::u16string GetClipboardText() { return {}; }
inline unsigned long GetSysColor(int) { return 0xF0F0F0; }

// The next (or previous) visible, enabled tab stop after `from` among the dialog's children,
// wrapping around; 0 when there is none.
inline HWND GetNextDlgTabItem(const Window& dialog, HWND from, bool previous) {
    auto children = dialog.GetChildren();
    const size_t n = children.size();
    size_t at = n;
    for (size_t i = 0; i < n; ++i)
        if (children[i] == from) at = i;
    for (size_t step = 1; step <= n; ++step) {
        size_t i = at == n ? (previous ? n - step : step - 1) : (previous ? (at + n - step) % n : (at + step) % n);
        Window* c = FromHandle(children[i]);
        if (c && (c->GetStyle() & WS_TABSTOP) && c->IsWindowVisible() && c->IsWindowEnabled()) return children[i];
    }
    return 0;
}

// The control's kind (stand-in: unknown until the layer tells).
inline WindowKind GetControlKind(const Window&) { return WindowKind::Generic; }
// The extent of `text` in the control's own font (stand-in: none).
inline Size GetControlTextExtent(const Window&, std::u16string_view) { return {}; }

} // namespace ui
