/*
 * Draws a fixed-size text box from plain rectangles instead of a bitmap strip. Two helpers derive
 * the frame and the text area from position, size, margin and border width, and Draw uses both.
 * SetText only stores the text, so the caller has to repaint when it answers true.
 */
#include "instrument/manualcontrol/CMCCtrlBorderText.h"

#include "instrument/manualcontrol/DialogLogFont.h"
#include "platform/ui/DC.h"

// The base gets no bitmap and is not selectable, so the box stays out of the tab order. Being
// keyed, it takes the character after its layout character as its suffix.
CMCCtrlBorderText::CMCCtrlBorderText(ui::Size size, ui::Point margin, std::uint16_t borderWidth, std::uint16_t alignFlags,
                                     char layoutChar, std::uint16_t formatFlags)
    : CMCCtrlBitmap(0, 1, false, 0, 0, false, 0),
      m_Margin(margin),
      m_uiBorderWidth(borderWidth),
      m_uiAlignFlags(alignFlags),
      m_uiFormatFlags(formatFlags) {
    SetSize(size.cx, size.cy);
    m_cLayoutChar = layoutChar;
    m_bKeyed = 1;
}

bool CMCCtrlBorderText::SetText(const CStr& text) {
    if (text.Str() == m_Text.Str()) return false;
    m_Text = text;
    return true;
}

ui::Rect CMCCtrlBorderText::GetFrameRect() const {
    return {m_x + m_Margin.x, m_y + m_Margin.y, m_x + m_cx - m_Margin.x - 1, m_y + m_cy - 1};
}

// With a border of 1 and a frame from 2 to 97 across, the inner box runs from 4 to 95.
ui::Rect CMCCtrlBorderText::GetInnerRect() const {
    const ui::Rect f = GetFrameRect();
    const int b = m_uiBorderWidth;
    return {f.left + b + 1, f.top + b + 1, f.right - b - 1, f.bottom - b};
}

void CMCCtrlBorderText::Draw(ui::DC* dc) {
    if (!dc) return;
    dc->SaveDC();
    dc->SelectFont(DialogLogFont());
    const unsigned long background = dc->GetBkColor();
    dc->SelectPen({ui::PS_SOLID, 1, 0});
    dc->SelectBrush({ui::Brush::Solid, 0, background});
    dc->SetBkMode(ui::TRANSPARENT);
    const ui::Rect f = GetFrameRect();
    // Drawn from the outside in: each rectangle also fills its interior and would wipe frames
    // already drawn inside it.
    for (int k = 0; k < m_uiBorderWidth; ++k) dc->Rectangle({f.left + k, f.top + k, f.right - k, f.bottom - k});
    dc->SelectPen({ui::PS_SOLID, 1, background});
    dc->SelectBrush({ui::Brush::Solid, 0, background});
    ui::Rect inner = GetInnerRect();
    dc->Rectangle(inner);
    dc->SetTextColor(0);
    dc->DrawText(m_Text.Str(), inner, static_cast<unsigned>(m_uiAlignFlags | m_uiFormatFlags) | ui::DT_VCENTER);
    dc->RestoreDC(-1);
}

void CMCCtrlBorderText::DrawHidden(ui::DC* dc) {
    if (!dc) return;
    dc->FillSolidRect({m_x + m_Margin.x, m_y + m_Margin.y, m_x + m_cx - m_Margin.x, m_y + m_cy - m_Margin.y}, dc->GetBkColor());
}

CMCControl* CMCCtrlBorderText::Clone(ui::Point point, char suffix) {
    auto* copy = new CMCCtrlBorderText({m_cx, m_cy}, m_Margin, m_uiBorderWidth, m_uiAlignFlags, m_cLayoutChar, m_uiFormatFlags);
    // PlaceCopy sets a size too, so the explicit size has to follow it. The text is not carried
    // over.
    PlaceCopy(copy, point, suffix);
    copy->SetSize(m_cx, m_cy);  // it has no bitmap to take a size from
    return copy;
}
