/*
 * Gives the item windows their shared behaviour: a frame showing focus or hover, and keyboard and
 * mouse handling. For selectable items WM_NCCALCSIZE reserves a band around the client area, and
 * the frame functions draw in it. Messages first update the view's focus or hover flag or draw
 * directly; PaintFrame later chooses the frame from those flags. Each frame erases the band before
 * drawing, so the previous one does not show through.
 */
#include "reportwindows/ItemViewWindowProc.h"

#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/Window.h"
#include "reportwindows/CReportDataItemViewBase.h"
#include "reportwindows/CReportPageWin.h"

#include <algorithm>

namespace {

// Gives null for a null window or one that is not an item view; the callers test for it.
CReportDataItemViewBase* ViewOf(ui::Window* window) { return dynamic_cast<CReportDataItemViewBase*>(window); }

ui::Rect OuterRect(ui::Window* window) {
    // A window context has its origin at the window's own corner, so the screen position is
    // dropped and only the size kept.
    const ui::Rect w = window->GetWindowRect();
    return {0, 0, w.Width(), w.Height()};
}

// A one-pixel outline in a colour.
void Outline(ui::DC& dc, const ui::Rect& r, unsigned long color) {
    if (r.IsEmpty()) return;
    // Right and bottom lie outside the rectangle: for a height of 8 the lower line is drawn at row
    // 7.
    dc.FillSolidRect({r.left, r.top, r.right, r.top + 1}, color);
    dc.FillSolidRect({r.left, r.bottom - 1, r.right, r.bottom}, color);
    dc.FillSolidRect({r.left, r.top, r.left + 1, r.bottom}, color);
    dc.FillSolidRect({r.right - 1, r.top, r.right, r.bottom}, color);
}

void OnKey(CReportDataItemViewBase* view, unsigned key) {
    if (key == ui::VK_TAB) {
        // Shift is tested first, so Ctrl+Shift+Tab also goes back. Ctrl+Tab alone moves nothing,
        // and Tab never reaches the page's scrolling. A negative key state means the key is down.
        if (ui::GetKeyState(ui::VK_SHIFT) < 0) view->FocusPrevious();
        else if (ui::GetKeyState(ui::VK_CONTROL) >= 0) view->FocusNext();
        return;
    }
    CReportPageWin* page = view->GetPageWindow();
    if (page && page->Exists()) page->ScrollByKey(key);
}

} // namespace

void EraseFrameBand(ui::Window* window) {
    CReportDataItemViewBase* view = ViewOf(window);
    if (!view || view->GetFrameColor() == CReportDataItemViewBase::kNoFrameColor || !window->Exists()) return;
    ui::Rect r = OuterRect(window);
    const ui::Rect client = window->GetClientRect();
    // The band is half the difference between window and client: 200 against 196 pixels gives 2 on
    // each side, filled by two nested outlines.
    const int bx = (r.Width() - client.Width()) / 2, by = (r.Height() - client.Height()) / 2;
    const int n = std::max(bx, by);
    ui::WindowDC dc(window->GetHandle());
    // SetBkColor returns the colour it replaces, so setting any colour and putting the old one
    // back reads the context's background.
    const unsigned long background = dc->SetBkColor(0xFFFFFF);
    dc->SetBkColor(background);
    for (int i = 1; i <= n; ++i) {
        Outline(dc.Get(), r, background);
        if (i <= bx) ++r.left, --r.right;
        if (i <= by) ++r.top, --r.bottom;
    }
}

void DrawNormalFrame(ui::Window* window) {
    CReportDataItemViewBase* view = ViewOf(window);
    if (!view || view->GetFrameColor() == CReportDataItemViewBase::kNoFrameColor) return;
    EraseFrameBand(window);
    ui::WindowDC dc(window->GetHandle());
    // Uses the view's own frame colour, which WM_CREATE sets to the system's window colour.
    Outline(dc.Get(), OuterRect(window), view->GetFrameColor());
}

void DrawHoverFrame(ui::Window* window) {
    CReportDataItemViewBase* view = ViewOf(window);
    if (!view || view->GetFrameColor() == CReportDataItemViewBase::kNoFrameColor) return;
    EraseFrameBand(window);
    // The request for WM_MOUSELEAVE holds for one notice only, so it is repeated with each hover
    // drawing. A window with children makes none, as moving onto a child would count as leaving.
    if (window->GetChildren().empty()) ui::TrackMouseEvent(window->GetHandle(), ui::TME_LEAVE);
    ui::WindowDC dc(window->GetHandle());
    // DrawFocusRect inverts pixels, and a second call would remove the first frame. The erasing
    // above makes repeated mouse moves leave it visible.
    dc->DrawFocusRect(OuterRect(window));
}

void DrawFocusFrame(ui::Window* window) {
    CReportDataItemViewBase* view = ViewOf(window);
    if (!view || view->GetFrameColor() == CReportDataItemViewBase::kNoFrameColor) return;
    EraseFrameBand(window);
    ui::WindowDC dc(window->GetHandle());
    dc->DrawEdge(OuterRect(window), ui::EDGE_BUMP, ui::BF_RECT);
}

void PaintFrame(ui::Window* window) {
    CReportDataItemViewBase* view = ViewOf(window);
    if (!view || !view->IsSelectableItem()) return;
    // Focus takes precedence over hover; with neither, the band is just left erased.
    if (view->IsFocused()) {
        DrawFocusFrame(window);
        return;
    }
    EraseFrameBand(window);
    if (view->IsHover()) DrawHoverFrame(window);
}

// Returns 1 for WM_NCPAINT and 0 for everything else, including a window that is not an item view.
ui::LResult ItemViewWindowProc(ui::Window* window, ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    CReportDataItemViewBase* view = ViewOf(window);
    if (!view) return 0;
    const bool selectable = view->IsSelectableItem();
    switch (msg) {
    case ui::WM_CREATE: view->SetFrameColor(ui::GetSysColor(ui::COLOR_WINDOW)); return 0;
    case ui::WM_SETFOCUS:
        if (selectable) {
            view->TakeFocus();
            view->SetFocused(true);
            DrawFocusFrame(window);
            // Scrolls the page when focus arrives by keyboard at an item out of sight.
            if (CReportPageWin* page = view->GetPageWindow()) page->EnsureItemVisible(view);
        }
        return 0;
    case ui::WM_KILLFOCUS: {
        const ui::HWND to = static_cast<ui::HWND>(wParam);
        // wParam names the window receiving the focus. If it is a child of this one, the item
        // still counts as focused. The flag is cleared before PaintFrame, which would otherwise
        // draw the focus frame again.
        if (selectable && !ui::IsChild(window->GetHandle(), to)) {
            view->SetFocused(false);
            PaintFrame(window);
        }
        return 0;
    }
    case ui::WM_NCCALCSIZE: {
        // The edge sizes are stored for every item because WM_NCHITTEST uses them, but only a
        // selectable item gives up client area for the band.
        view->SetEdgeSize(ui::GetSystemMetrics(ui::SM_CXEDGE), ui::GetSystemMetrics(ui::SM_CYEDGE));
        auto* r = reinterpret_cast<ui::Rect*>(lParam);
        if (selectable && r) {
            const int ex = view->GetEdgeWidth(), ey = view->GetEdgeHeight();
            *r = {r->left + ex, r->top + ey, r->right - ex, r->bottom - ey};
        }
        return 0;
    }
    case ui::WM_NCHITTEST: {
        const ui::Rect w = window->GetWindowRect();
        // Screen coordinates are negative on a monitor left of or above the primary one; the cast
        // to short keeps the sign, so 0xFFF6 is -10 and not 65526.
        const int x = static_cast<short>(ui::LoWord(static_cast<std::uintptr_t>(lParam)));
        const int y = static_cast<short>(ui::HiWord(static_cast<std::uintptr_t>(lParam)));
        const ui::Rect inner{w.left + view->GetEdgeWidth(), w.top + view->GetEdgeHeight(),
                             w.right - view->GetEdgeWidth(), w.bottom - view->GetEdgeHeight()};
        // Over the edge band the item no longer counts as hovered. Only the flag changes here;
        // nothing is redrawn.
        if (x < inner.left || x >= inner.right || y < inner.top || y >= inner.bottom) view->SetHover(false);
        return 0;
    }
    case ui::WM_NCPAINT: PaintFrame(window); return 1;
    case ui::WM_KEYDOWN: OnKey(view, static_cast<unsigned>(wParam)); return 0;
    case ui::WM_MOUSEMOVE:
        // A focused item keeps its focus frame while the mouse moves over it.
        if (selectable && !view->IsFocused()) {
            DrawHoverFrame(window);
            view->SetHover(true);
        }
        return 0;
    case ui::WM_LBUTTONDOWN:
    case ui::WM_RBUTTONDOWN:
        // The click only asks for the focus; flag, frame and scrolling follow in WM_SETFOCUS.
        if (selectable) window->SetFocus();
        return 0;
    case ui::WM_MOUSELEAVE:
        view->SetHover(false);
        DrawNormalFrame(window);
        return 0;
    default: return 0;
    }
}
