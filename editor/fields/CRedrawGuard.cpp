/*
 * Pairs WM_SETREDRAW off with on around a window's bulk change; the stored handle marks an open
 * suspension.
 */
#include "editor/fields/CRedrawGuard.h"

#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

CRedrawGuard::CRedrawGuard(ui::HWND window, bool repaint) { SuspendRedraw(window, repaint); }

CRedrawGuard::~CRedrawGuard() { ResumeRedraw(); }

void CRedrawGuard::SuspendRedraw(ui::HWND window, bool repaint) {
    if (!ui::IsWindow(window)) return;
    m_hWnd = window;
    m_bRepaint = repaint;
    ui::SendMessage(window, ui::WM_SETREDRAW, 0, 0);
}

void CRedrawGuard::ResumeRedraw() {
    const ui::HWND window = m_hWnd;
    // Cleared first, so a second call, such as the destructor's after an early resume, does
    // nothing.
    m_hWnd = 0;
    if (!ui::IsWindow(window)) return;
    ui::SendMessage(window, ui::WM_SETREDRAW, 1, 0);
    if (!m_bRepaint) return;
    ui::Window* w = ui::FromHandle(window);
    // Switching drawing on paints nothing by itself, so the window is invalidated and updated
    // here.
    w->Invalidate(true);
    w->UpdateWindow();
}
