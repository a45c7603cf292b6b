#pragma once
// A multiple-document frame: child frames inside its client area, activation, cascade and
// tile, and the window list appended to one popup of its menu.

#include "platform/ui/FrameWindow.h"

#include <vector>

namespace ui {

class MdiFrameWindow : public FrameWindow {
public:
    MdiFrameWindow();
    ~MdiFrameWindow() override;

    bool CreateFrame(std::u16string_view title, const Rect& rect);

    // Child frames in the order they were made.
    std::vector<HWND> GetMdiChildren() const;
    HWND MDIGetActive() const;
    // The child becomes the active one (WM_MDIACTIVATE to the one losing and the one getting it).
    void MDIActivate(HWND child);
    void MDICascade();
    void MDITile();
    // The popup whose end lists the children ("&1 title", the active one checked); choosing an
    // entry activates that child.
    void SetWindowMenu(HMENU popup);

    static const MessageMap* Map();

protected:
    const MessageMap* GetMessageMap() const override { return Map(); }

private:
    void OnWindowListCommand(unsigned id);
};

// A child frame of an MDI frame.
class MdiChildWindow : public Window {
public:
    bool CreateChild(MdiFrameWindow& frame, std::u16string_view title, const Rect& rect);
};

} // namespace ui
