#pragma once
// The base of the custom-drawn child views (status, report and diagnostic views): a plain view
// that paints itself and takes part in its frame's client scheme without fields.

#include "editor/fields/CVHEditorBase.h"
#include "editor/views/CVHFrameInterface.h"
#include "platform/ui/Window.h"

namespace ui {
class DC;
}

class CVHDrawView : public ui::Window, public CVHEditorBase, public CVHFrameInterface {
public:
    // When top equals bottom while left differs from right, the view covers the parent's whole
    // client area; (0, 0, 0, 0) keeps a zero size until it is moved.
    CVHDrawView(ui::Window* parent, int left, int top, int right, int bottom, unsigned long backgroundColour);
    ~CVHDrawView() override;

    virtual void ReservedDrawHook1([[maybe_unused]] int a, [[maybe_unused]] int b, [[maybe_unused]] int c) {}
    virtual void ReservedDrawHook2() {}
    virtual void ReservedDrawHook3() {}
    // Moves the view to the rectangle and repaints it.
    virtual void SetBounds(const ui::Rect& rect);
    // Each derived view paints itself.
    virtual void DrawContent(ui::DC& dc) = 0;
    // Fills the client area with the background colour.
    virtual bool EraseBackground(ui::DC& dc);
    virtual void OnSizeHook([[maybe_unused]] unsigned type, [[maybe_unused]] int cx, [[maybe_unused]] int cy) {}

    bool HasFields() const override { return false; }
    bool HandleMnemonic(char16_t) override { return false; }
    ui::Window* GetWindow() const override;
    ui::Window* GetWnd() const override { return GetWindow(); }
    bool CanActivate() override { return false; }

    unsigned long GetBackgroundColour() const { return m_BackgroundColour; }

    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }
    void OnPaint(ui::DC& dc) override { DrawContent(dc); }

    unsigned long m_BackgroundColour;

private:
    ui::LResult OnSizeMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnEraseMessage(ui::WParam wParam, ui::LParam lParam);
};

// The progress bar the draw views share: white, the part `percent` (clamped to 0..100) of the
// width from the left in `colour`, `text` centred on one line in grey over it, and a border in
// the current pen. The context's state is kept.
void DrawPercentBar(ui::DC& dc, int left, int top, int right, int bottom, unsigned long colour, const CStr& text,
                    int percent);
