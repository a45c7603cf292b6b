/*
 * Provides a child window that fills its background with one colour and passes size changes to a
 * hook, plus a free function that draws a labelled percent bar. Window messages arrive through the
 * map, whose handlers unpack them and call EraseBackground or OnSizeHook.
 */
#include "editor/views/CVHDrawView.h"

#include "editor/views/CVHViewFrame.h"
#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"

#include <algorithm>

CVHDrawView::CVHDrawView(ui::Window* parent, int left, int top, int right, int bottom, unsigned long backgroundColour)
    : CVHEditorBase(0), CVHFrameInterface(parent), m_BackgroundColour(backgroundColour) {
    ui::Rect rect{left, top, right, bottom};
    // Zero height with a nonzero width means "fill the parent": 0, 0, 1, 0 takes the parent's
    // whole client area.
    if (top == bottom && left != right && parent) rect = parent->GetClientRect();
    if (parent) Create(ui::WindowKind::Generic, u"", ui::WS_CHILD | ui::WS_VISIBLE, rect, parent, 0);
}

CVHDrawView::~CVHDrawView() {
    // The owner frame must drop its pointer before this object is gone.
    if (CVHViewFrame* frame = GetOwnerFrame()) frame->UnregisterClient(this);
    if (Exists()) DestroyWindow();
}

const ui::MessageMap* CVHDrawView::Map() {
    static const ui::MessageMap map(ui::Window::Map(), {
        ui::OnMessage(ui::WM_SIZE, &CVHDrawView::OnSizeMessage),
        ui::OnMessage(ui::WM_ERASEBKGND, &CVHDrawView::OnEraseMessage),
    });
    return &map;
}

ui::Window* CVHDrawView::GetWindow() const { return Exists() ? const_cast<CVHDrawView*>(this) : nullptr; }

void CVHDrawView::SetBounds(const ui::Rect& rect) {
    MoveWindow(rect, true);
    Invalidate();
}

bool CVHDrawView::EraseBackground(ui::DC& dc) {
    dc.FillSolidRect(GetClientRect(), m_BackgroundColour);
    return true;
}

ui::LResult CVHDrawView::OnSizeMessage(ui::WParam wParam, ui::LParam lParam) {
    DefWindowProc(ui::WM_SIZE, wParam, lParam);
    // The low word is the width and the high word the height: 0x00C80140 gives 320 by 200.
    OnSizeHook(static_cast<unsigned>(wParam), static_cast<int>(ui::LoWord(static_cast<ui::WParam>(lParam))),
               static_cast<int>(ui::HiWord(static_cast<ui::WParam>(lParam))));
    return 0;
}

ui::LResult CVHDrawView::OnEraseMessage(ui::WParam wParam, ui::LParam) {
    // wParam carries a pointer to a ui::DC here; a null one reports the background as not erased.
    auto* dc = reinterpret_cast<ui::DC*>(wParam);
    return dc && EraseBackground(*dc) ? 1 : 0;
}

void DrawPercentBar(ui::DC& dc, int left, int top, int right, int bottom, unsigned long colour, const CStr& text,
                    int percent) {
    percent = std::clamp(percent, 0, 100);
    const int saved = dc.SaveDC();
    dc.FillSolidRect({left, top, right, bottom}, 0xFFFFFF);
    // Integer division rounds down: 33 percent of 50 pixels fills 16, and 1 percent fills none.
    const int filled = (right - left) * percent / 100;
    if (filled > 0) dc.FillSolidRect({left, top, left + filled, bottom}, colour);
    dc.SetTextColor(0xA0A0A0);
    // Keeps the bar's colour visible behind the text.
    dc.SetBkMode(ui::TRANSPARENT);
    ui::Rect box{left, top, right, bottom};
    dc.DrawText(text.Str(), box, ui::DT_CENTER | ui::DT_VCENTER | ui::DT_SINGLELINE);
    dc.MoveTo(left, top);
    dc.LineTo(right, top);
    dc.LineTo(right, bottom);
    dc.LineTo(left, bottom);
    dc.LineTo(left, top);
    // Gives the caller back its text colour and background mode.
    dc.RestoreDC(saved);
}
