#pragma once
// The base of every document window: a child frame of the main window's MDI frame with a
// status bar and a list of clients (views and panels) among which Tab, Shift+Tab and Alt+letter
// move the keyboard activation.

#include "platform/ui/MdiFrameWindow.h"

#include <vector>

namespace ui {
class DC;
struct MinMaxInfo;
}

class CVHFrameInterface;
class CStr;

class CVHViewFrame : public ui::MdiChildWindow {
public:
    CVHViewFrame();
    // The status bar and the client list go; clients are not deleted.
    ~CVHViewFrame() override;

    // Creates the frame inside the application's main window (an MDI frame); an empty rectangle
    // takes the default one. Then CreateContent; when it fails the frame is destroyed. False when
    // the window cannot be made or CreateContent fails.
    bool CreateChildFrame(const ui::Rect& rect);
    // Removes the client first, then appends it (negative position) or puts it into an existing
    // position; a position outside the list is refused. Null is ignored.
    void RegisterClient(CVHFrameInterface* client, int position);
    void SetMinTrackRect(const ui::Rect& rect) { m_MinTrackRect = rect; }
    void SetMaxTrackRect(const ui::Rect& rect) { m_MaxTrackRect = rect; }

    // The first entry equal to the client becomes empty (positions stay); no active client when
    // it was the active one.
    virtual void UnregisterClient(CVHFrameInterface* client);
    // Activates this frame in the MDI frame (restoring it when minimised), then the active client.
    virtual void ActivateFrame();
    // The status bar's simple part (255), when the bar has a window.
    virtual void SetStatusText(const CStr& text);
    virtual void OnClientErrorState([[maybe_unused]] bool hasErrors) {}
    // The next client that accepts the activation after the active one, wrapping around; it
    // gets PrepareFocusFirst and Activate. True without an active client (nothing moves); false
    // when no client accepts.
    virtual bool ActivateNextClient();
    // The mirror: the client before the active one, PrepareFocusLast and Activate.
    virtual bool ActivatePreviousClient();
    // A client that differs from the active one, accepts and is in the list becomes the active
    // client; nothing is focused.
    virtual void SetActiveClient(CVHFrameInterface* client);
    // Derived frames build their views here.
    virtual bool CreateContent() { return false; }
    virtual void OnCloseCleanup() {}
    virtual bool CanClose() { return true; }
    virtual void OnDestroyFrame() {}
    virtual void OnSizeFrame([[maybe_unused]] unsigned type, [[maybe_unused]] int cx, [[maybe_unused]] int cy) {}
    // The default processing: the wheel goes on to the main window.
    virtual void OnMouseWheelFrame(unsigned flags, short delta, int x, int y);
    virtual void OnMoveFrame([[maybe_unused]] int x, [[maybe_unused]] int y) {}
    virtual void OnActivateFrame([[maybe_unused]] bool activating, [[maybe_unused]] ui::HWND activated,
                                 [[maybe_unused]] ui::HWND deactivated) {}
    // Minimum and maximum tracking sizes from the two rectangles, each only where nonzero.
    virtual void ApplyTrackSizes(ui::MinMaxInfo& info);
    // Fills the client area with the background colour.
    virtual bool EraseBackground(ui::DC& dc);

    const std::vector<CVHFrameInterface*>& GetClients() const { return m_Clients; }
    CVHFrameInterface* GetActiveClient() const { return m_pActiveClient; }
    ui::Window& GetStatusBar() { return m_StatusBar; }
    ui::Size GetStatusBarSize() const { return m_StatusBarSize; }
    unsigned long GetBackgroundColour() const { return m_BackgroundColour; }

    static const ui::MessageMap* Map();

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }
    void PostNcDestroy() override;
    // Makes the status bar in simple mode: along the bottom over the whole width when `rect` is
    // empty (it follows the frame's size), else at `rect` with the given style. Records its size.
    bool CreateStatusBar(const ui::Rect& rect = {}, unsigned style = 0);

    std::vector<CVHFrameInterface*> m_Clients;
    ui::Window m_StatusBar;
    ui::Size m_StatusBarSize;
    CVHFrameInterface* m_pActiveClient = nullptr;
    unsigned long m_BackgroundColour = 0;
    ui::Rect m_MinTrackRect;
    ui::Rect m_MaxTrackRect;

private:
    ui::LResult OnSizeMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnMoveMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnCloseMessage(ui::WParam wParam, ui::LParam lParam);
    std::optional<ui::LResult> OnDestroyMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnMdiActivateMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnNcActivateMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnEraseMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnMinMaxMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnSysCommandMessage(ui::WParam wParam, ui::LParam lParam);
    ui::LResult OnMouseWheelMessage(ui::WParam wParam, ui::LParam lParam);
    int PositionOf(const CVHFrameInterface* client) const;
};
