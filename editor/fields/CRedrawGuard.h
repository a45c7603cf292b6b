#pragma once
// Switches a window's drawing off for a bulk change of a list or grid and on again when the
// guard ends, repainting the whole window at once when asked.

#include "platform/ui/Types.h"

class CRedrawGuard {
public:
    CRedrawGuard(ui::HWND window, bool repaint);
    ~CRedrawGuard();
    CRedrawGuard(const CRedrawGuard&) = delete;
    CRedrawGuard& operator=(const CRedrawGuard&) = delete;

    // Nothing when the handle is not a live window.
    void SuspendRedraw(ui::HWND window, bool repaint);
    void ResumeRedraw();

private:
    ui::HWND m_hWnd = 0;
    bool m_bRepaint = false;
};
