#pragma once
// A multiple-document frame: child frames inside its client area, activation, cascade and
// tile, and the window list appended to one popup of its menu.
//
// The layer has no MDI client window of its own: the frame's handle stands for it. The child
// frames are the frame's children (their parent handle is the frame's), and the messages the
// system's MDI client answers (WM_MDIACTIVATE, WM_MDIRESTORE, WM_MDIGETACTIVE with a child's
// handle in wParam) are answered by the frame.

#include "platform/ui/FrameWindow.h"

#include <memory>
#include <string>
#include <vector>

namespace ui {

// Requests to the MDI client (WM_MDIACTIVATE itself is in Messages.h: sent to a child frame it
// reports its activation, sent to the frame it activates the child in wParam).
constexpr Msg WM_MDIRESTORE = 0x0223, WM_MDIGETACTIVE = 0x0229;

class MdiFrameWindow : public FrameWindow {
public:
    MdiFrameWindow();
    ~MdiFrameWindow() override;

    bool CreateFrame(std::u16string_view title, const Rect& rect);

    // Child frames in the order they were made.
    std::vector<HWND> GetMdiChildren() const;
    // Child frames from the top of the Z order down: the active one first, then the one active
    // before it, and so on.
    std::vector<HWND> GetMdiChildrenInZOrder() const;
    HWND MDIGetActive() const;
    // The child becomes the active one (WM_MDIACTIVATE to the one losing and the one getting it).
    void MDIActivate(HWND child);
    // A minimised or maximised child back to its normal size and place.
    void MDIRestore(HWND child);
    void MDICascade();
    void MDITile();
    // The popup whose end lists the children ("&1 title", the active one checked); choosing an
    // entry activates that child.
    void SetWindowMenu(HMENU popup);
    // The popup of the frame's menu that is its Window menu: the one given to SetWindowMenu, or
    // else the last popup of the menu bar titled "&Window" (whose list the frame writes itself;
    // the layer writes none into it). 0 when the menu has none.
    HMENU GetWindowMenuPopup() const;

    // The client area's style: WS_HSCROLL / WS_VSCROLL when it scrolls to child frames lying
    // outside it. A frame created with those styles hands them to its client area.
    unsigned GetClientStyle() const;

    // How the empty client area is painted, in place of the layer's plain fill. The picture at
    // `utf8Path` is stretched over the whole area; without a readable one the area takes the
    // system's dark 3-D shadow colour. Answers whether the picture was read.
    bool SetClientBackgroundPicture(const std::string& utf8Path);
    // Over the background, the picture at `utf8Path` at its own size, centred, blended with the
    // constant alpha `alpha` (0 to 255) and its own per-pixel alpha. Answers whether it was read;
    // without a readable one no centre picture is drawn.
    bool SetClientCentrePicture(const std::string& utf8Path, int alpha);

    static const MessageMap* Map();
    LResult WindowProc(Msg msg, WParam wParam, LParam lParam) override;

protected:
    const MessageMap* GetMessageMap() const override { return Map(); }

private:
    friend struct MdiClientAccess;
    void AttachClient();
    void OnWindowListCommand(unsigned id);
    LResult OnMdiActivate(WParam wParam, LParam lParam);
    LResult OnMdiRestore(WParam wParam, LParam lParam);
    LResult OnMdiGetActive(WParam wParam, LParam lParam);
    bool IsMdiChild(HWND hwnd) const;

    struct Impl;
    std::unique_ptr<Impl> const impl_;
};

// Puts child frame `child` directly behind child frame `above` of the same MDI frame in the Z
// order, activating neither. False when the two are not child frames of one MDI frame.
bool MDIPlaceBehind(HWND child, HWND above);

// A child frame of an MDI frame.
class MdiChildWindow : public Window {
public:
    bool CreateChild(MdiFrameWindow& frame, std::u16string_view title, const Rect& rect);
};

} // namespace ui
