#pragma once
// Up-down (spin) controls: two arrows that step a position within a range, usually beside an
// edit control, its buddy. Made from a template row of class kClassUpDown or by UpDown::Create
// (WindowKind::UpDown); driven by the UDM_ messages below, which UpDown wraps.
//
// A click on the upper half steps up, on the lower half down, saturating at the range's ends.
// Before a step UDN_DELTAPOS goes out as WM_NOTIFY (lParam an UpDownNotify), offered to the
// control's own object first as WM_REFLECT_BASE + WM_NOTIFY, then to the parent; a nonzero
// answer refuses the step. With UDS_SETBUDDYINT the step starts from the buddy's text when it
// holds a whole number, and the buddy gets the new position as its text (the buddy tells of
// that change as it tells of any). Then the parent gets WM_VSCROLL (SB_THUMBPOSITION, the
// position in the high word, lParam the control's handle).

#include "platform/ui/MessageMap.h"
#include "platform/ui/Window.h"

namespace ui {

// Our own class number (beside kClassGrid and kClassListView).
constexpr unsigned kClassUpDown = 0x0111;

constexpr unsigned UDS_SETBUDDYINT = 0x0002;
constexpr Msg UDM_SETBUDDY = WM_USER + 105, UDM_GETBUDDY = WM_USER + 106, UDM_SETRANGE32 = WM_USER + 111,
              UDM_GETRANGE32 = WM_USER + 112, UDM_SETPOS32 = WM_USER + 113, UDM_GETPOS32 = WM_USER + 114;
constexpr int UDN_DELTAPOS = -722;

struct UpDownNotify {
    NotifyHeader hdr;
    int pos = 0;    // the position before the step
    int delta = 0;  // +1 up, -1 down
};

class UpDown : public Window {
public:
    // A child of `parent`; UDS_ bits as above (WS_CHILD is implied).
    bool Create(unsigned style, const Rect& rect, Window* parent, int controlId);

    // Answers the buddy before; 0 for none.
    HWND SetBuddy(HWND buddy);
    HWND GetBuddy() const;
    // Either order; the position is moved into the new range.
    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    // Clamped into the range; answers the position before.
    int SetPos(int pos);
    int GetPos() const;
};

} // namespace ui
