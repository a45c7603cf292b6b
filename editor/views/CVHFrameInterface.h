#pragma once
// The part of a view that takes part in its frame's keyboard activation: the frame moves the
// activation from one client to the next through it (Tab past the last control, Shift+Tab
// before the first), forwards Alt+letter mnemonics and shows status texts.

#include "platform/ui/Types.h"

namespace ui {
class Window;
}

class CVHViewFrame;

class CVHFrameInterface {
public:
    // `ownerFrame`: the window the view lives in, usually a `CVHViewFrame`.
    explicit CVHFrameInterface(ui::Window* ownerFrame);
    // Leaves the owner frame's client list.
    virtual ~CVHFrameInterface();
    CVHFrameInterface(const CVHFrameInterface&) = delete;
    CVHFrameInterface& operator=(const CVHFrameInterface&) = delete;

    virtual bool ReservedFrameOperation1() { return false; }
    // Gives the client the keyboard focus.
    virtual void Activate() {}
    // The next Activate focuses the client's first (last) control.
    virtual void PrepareFocusFirst() {}
    virtual void PrepareFocusLast() {}
    // Creates the invisible tab fields that bracket the client's tab order.
    virtual void CreateTabFields() {}
    // The client's window, or null before it has one.
    virtual ui::Window* GetWnd() const = 0;
    // The client accepts the activation.
    virtual bool CanActivate() = 0;
    virtual bool ReservedFrameOperation2() { return false; }
    virtual bool ReservedFrameOperation3() { return false; }
    // True when a control of the client took the Alt+character mnemonic.
    virtual bool HandleMnemonic(char16_t character) = 0;

    // The owner frame when it is a view frame whose window still exists; else null.
    CVHViewFrame* GetOwnerFrame() const;
    ui::Window* GetOwnerWindow() const;

    ui::Rect m_MinTrackRect;
    ui::Rect m_MaxTrackRect;

private:
    ui::HWND m_hOwnerFrame = 0;
};
