/*
 * Owns up to two report views and leaves all drawing inside its area to them. Pane 0 is the upper
 * one, any other index the lower, and setting a pane deletes the view it held.
 */
#include "schedule/servicetest/CScrResultBody.h"

#include "platform/ui/Messages.h"

CScrResultBody::CScrResultBody(ui::Window* parent, const ui::Rect& rect)
    : CVHDrawView(parent, rect.left, rect.top, rect.right, rect.bottom, kBackground) {}

CScrResultBody::~CScrResultBody() { ClosePanes(); }

void CScrResultBody::DrawContent(ui::DC&) {}

void CScrResultBody::OnSizeHook(unsigned type, int cx, int cy) {
    // Each pane gets the body's full size, packed as WM_SIZE expects: 300 by 200 becomes
    // 0x00C8012C.
    for (ui::Window* pane : {m_pUpper.get(), m_pLower.get()})
        if (pane) pane->SendMessage(ui::WM_SIZE, type, static_cast<ui::LParam>((cy << 16) | (cx & 0xFFFF)));
}

void CScrResultBody::SetPane(int pane, std::unique_ptr<ui::Window> view) { (pane == 0 ? m_pUpper : m_pLower) = std::move(view); }

ui::Window* CScrResultBody::GetPane(int pane) const { return pane == 0 ? m_pUpper.get() : m_pLower.get(); }

void CScrResultBody::ClosePanes() {
    m_pLower.reset();
    m_pUpper.reset();
}
