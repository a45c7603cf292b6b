#pragma once
// A top-level frame: menu bar, client area, status bar with a simple part.

#include "platform/ui/Window.h"

namespace ui {

class FrameWindow : public Window {
public:
    FrameWindow();
    ~FrameWindow() override;

    bool CreateFrame(std::u16string_view title, const Rect& rect);
    // The simple (one-part) status bar text; the bar is made on first use.
    void SetStatusText(std::u16string_view text);
    std::u16string GetStatusText() const;
    // Redraws the menu bar from the menu's items.
    void DrawMenuBar();

    static const MessageMap* Map();

protected:
    const MessageMap* GetMessageMap() const override { return Map(); }
};

} // namespace ui
