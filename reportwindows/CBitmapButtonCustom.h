#pragma once
// An image button of the report toolbar: a template button taken over by id and drawn by its
// owner as a picture of the resource library (another one while the pointer is over it),
// stretched to its drawn width and the height the picture's proportion gives.

#include "platform/ui/Window.h"

namespace ui {
class DC;
}

class CBitmapButtonCustom : public ui::Window {
public:
    // Pictures by image id; a hover id of 0 has none.
    CBitmapButtonCustom(unsigned normalImageId, unsigned hoverImageId, double scale);

    double GetDrawnWidth() const { return m_drawnWidth; }
    void SetDrawnWidth(double width) { m_drawnWidth = width; }
    double GetScale() const { return m_scale; }
    bool IsHover() const { return m_hover; }
    bool HasImage() const { return m_normal != 0; }
    // The picture stretched to the button's size (the owner's WM_DRAWITEM).
    void DrawButton(ui::DC& dc) const;
    // Width by drawn width / scale, in pixels.
    ui::Size GetButtonSize() const;

    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;

private:
    ui::HICON m_normal = 0;
    ui::HICON m_hoverImage = 0;
    double m_drawnWidth = 0;
    double m_scale;
    bool m_hover = false;
    bool m_erasePending = true;
};
