#pragma once
// A window object: the C++ side of a window, with the operations and message routing the
// program's windows and controls expect. See README.md.

#include "platform/ui/MessageMap.h"
#include "platform/ui/Types.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class DC;
class Menu;

// Where a top-level window is and how it is shown, as the system's placement record holds it.
struct WindowPlacement {
    unsigned flags = 0;
    int showCommand = 0;
    Point minPosition;
    Point maxPosition;
    Rect normalPosition;
};

// What a window is made of; controls keep their own behaviour behind DefWindowProc.
enum class WindowKind {
    Generic,
    Dialog,
    Frame,
    PushButton,
    CheckBox,
    RadioButton,
    GroupBox,
    Edit,
    Static,
    StaticImage,
    ListBox,
    ComboBox,
    StatusBar,
    MdiFrame,
    MdiChild,
    Grid,
    FormView,
    ListView,
    TabControl,
    UpDown,
    DateTimePicker,
};

// The control kind for a template's control class and style.
WindowKind KindFromClass(unsigned controlClass, unsigned style);

class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND GetHandle() const;
    bool Exists() const;

    // Creates the window; a child when `parent` is given. Text, enable and show remembered
    // before are applied. False when it cannot be created (no parent window for a control).
    bool Create(WindowKind kind, std::u16string_view text, unsigned style, const Rect& rect, Window* parent,
                int controlId);
    // Destroys the window and its children (WM_DESTROY parent first, WM_NCDESTROY children first).
    void DestroyWindow();

    // Attaches this object to the control `id` of `parent`: from now on the control's messages
    // reach this object first. Remembered state is applied. False when there is no such control.
    bool SubclassDlgItem(int controlId, Window* parent);
    bool SubclassWindow(HWND hwnd);
    // Gives the window back to the object that held it before; answers the handle.
    HWND UnsubclassWindow();

    // State that works with and without a window.
    void SetWindowText(std::u16string_view text);
    std::u16string GetWindowText() const;
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    void ShowWindow(int showCommand);
    bool IsWindowVisible() const;
    unsigned GetStyle() const;
    void ModifyStyle(unsigned remove, unsigned add);

    // Focus: the window gets the keyboard focus; WM_KILLFOCUS reaches the old one first.
    void SetFocus();
    bool HasFocus() const;

    int GetDlgCtrlID() const;
    Window* GetDlgItem(int controlId) const;
    HWND GetDlgItemHandle(int controlId) const;
    Window* GetParent() const;
    HWND GetParentHandle() const;
    // Child windows in Z order (top first, which is creation order for controls).
    std::vector<HWND> GetChildren() const;
    // The top-level window of this one.
    Window* GetTopLevel() const;

    // Rectangles: the window's in screen coordinates, the client area from (0, 0).
    Rect GetWindowRect() const;
    Rect GetClientRect() const;
    // Position relative to the parent's client area (the screen for top-level windows).
    void MoveWindow(const Rect& rect, bool repaint = true);

    // Placement of a top-level window: answers false without a window.
    bool GetWindowPlacement(WindowPlacement& placement) const;
    bool SetWindowPlacement(const WindowPlacement& placement);

    // WM_TIMER with `id` every `milliseconds` until KillTimer. Setting an id again restarts it.
    bool SetTimer(unsigned id, unsigned milliseconds);
    bool KillTimer(unsigned id);

    void Invalidate(bool erase = true);
    void UpdateWindow();

    LResult SendMessage(Msg msg, WParam wParam = 0, LParam lParam = 0);
    bool PostMessage(Msg msg, WParam wParam = 0, LParam lParam = 0);

    // Text colours of a control (edit error colours); a negative value restores the default.
    void SetControlColors(long textRgb, long backgroundRgb);

    // The window's menu (frames).
    bool SetMenu(Menu* menu);
    Menu* GetMenu() const;

    virtual LResult WindowProc(Msg msg, WParam wParam, LParam lParam);
    // Offered a key message (WM_KEYDOWN, WM_SYSCHAR) before it is dispatched to the focused
    // window: first the focused window's object, then each parent's up to the top-level window.
    // True consumes the message.
    virtual bool PreTranslateMessage([[maybe_unused]] Msg msg, [[maybe_unused]] WParam wParam,
                                     [[maybe_unused]] LParam lParam) {
        return false;
    }
    // The window kind's own behaviour.
    LResult DefWindowProc(Msg msg, WParam wParam, LParam lParam);
    // Only the message maps; nothing when no entry takes the message.
    std::optional<LResult> RouteMessage(Msg msg, WParam wParam, LParam lParam);

    static const MessageMap* Map();

    // Layer-internal state.
    struct Impl;
    Impl& GetImpl() const { return *impl_; }

protected:
    virtual const MessageMap* GetMessageMap() const { return Map(); }
    // Painting inside WM_PAINT of generic windows; the default does nothing.
    virtual void OnPaint(DC& dc);
    // The last message the window gets; the object may delete itself here.
    virtual void PostNcDestroy() {}

private:
    friend struct WindowAccess;
    std::unique_ptr<Impl> const impl_;
};

// Files dropped on a window that accepts them: WM_DROPFILES carries the address of this record
// in wParam, valid while the message is handled.
struct DropFiles {
    std::vector<std::u16string> files;  // full paths, in drop order
};
// F1: WM_HELP carries the address of this record in lParam, valid while the message is handled.
// It goes to the window with the focus; a window that leaves it to DefWindowProc passes it on
// to its parent.
struct HelpInfo {
    static constexpr int kWindow = 1;  // help asked for a window (the only kind sent)
    int contextType = kWindow;
    int controlId = 0;                  // of the window that had the focus
    HWND window = 0;                    // the window that had the focus
    Point mouse;                        // the cursor, in screen coordinates
};
// The dialog manager's keyboard navigation inside any window holding controls: WM_KEYDOWN of
// VK_TAB moves the focus to the next (Shift held: previous) tab stop among `container`'s
// children, wrapping around; WM_SYSCHAR with the Alt bit (29) is the mnemonic of one of its
// controls. Answers whether it took the message; other messages are not taken.
bool IsDialogMessage(Window& container, Msg msg, WParam wParam, LParam lParam);
// Whether a key is down while a key or mouse message is handled (VK_SHIFT, VK_CONTROL, VK_MENU;
// the mouse buttons 1 and 2 while a mouse message is):
// negative when down, as the system answers.
short GetKeyState(int virtualKey);
// Whether a top-level window or a list box takes files dropped from the desktop.
void DragAcceptFiles(HWND hwnd, bool accept);

// Operations on handles.
Window* FromHandle(HWND hwnd);
// The kind of a window (Generic for none).
WindowKind GetWindowKind(HWND hwnd);
// The next (or, with `previous`, the one before) visible, enabled tab stop after `from` among
// the dialog's controls, wrapping around; from 0 the first (or last). 0 when there is none.
HWND GetNextDlgTabItem(const Window& dialog, HWND from, bool previous);
// Checks `check` and clears the other radio buttons with ids first..last of the dialog.
void CheckRadioButton(const Window& dialog, int first, int last, int check);
// Converts a rectangle from the client coordinates of `from` to those of `to` (0: the screen).
Rect MapWindowPoints(HWND from, HWND to, const Rect& rect);
// Moves, sizes, orders and shows a window in one call (SWP_ flags). Sizing works on the
// fixed-size windows of templates too. A top-level window is asked WM_GETMINMAXINFO first.
bool SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, unsigned flags);
// Puts `replacement` in place of the sibling `placeholder`: its id, rectangle and tab place;
// the placeholder is destroyed. False (nothing changed) unless both are children of one window.
bool ReplaceControl(HWND placeholder, HWND replacement);
// Moves the child `hwnd` right after its sibling `after` in the tab order.
bool PlaceAfterInTabOrder(HWND hwnd, HWND after);
// A tool tip over a control (empty: none).
void SetToolTip(HWND hwnd, std::u16string_view text);
std::u16string GetToolTip(HWND hwnd);
// The system colour of a display element (COLOR_), 0x00BBGGRR, from the style's palette.
unsigned long GetSysColor(int index);
bool IsWindow(HWND hwnd);
// Whether the window is minimised (IsIconic) or maximised (IsZoomed); false for no window.
bool IsIconic(HWND hwnd);
bool IsZoomed(HWND hwnd);
LResult SendMessage(HWND hwnd, Msg msg, WParam wParam = 0, LParam lParam = 0);
bool PostMessage(HWND hwnd, Msg msg, WParam wParam = 0, LParam lParam = 0);
// The window with the keyboard focus, 0 when none.
HWND GetFocus();
// One message number per name, from 0xC000 up; the same name gives the same number.
Msg RegisterWindowMessage(std::u16string_view name);

// Scroll bars of a window (SB_HORZ, SB_VERT), kept as the system keeps them: the page is
// brought inside the range (0 to max - min + 1) and the position inside min..max - (page - 1).
// A bar shows only while the range exceeds the page (SIF_DISABLENOSCROLL keeps it, disabled);
// showing or hiding one shrinks or grows the client area, which the window hears as WM_SIZE.
// The user's scrolling reaches the window as WM_VSCROLL / WM_HSCROLL (SB_ codes; SB_THUMBTRACK
// and SB_THUMBPOSITION with the position in the high word, which nTrackPos also gives).
struct ScrollInfo {
    unsigned fMask = 0;
    int nMin = 0;
    int nMax = 0;
    unsigned nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};
// Answers the position it keeps. Without a window: 0.
int SetScrollInfo(HWND hwnd, int bar, const ScrollInfo& info, bool redraw = true);
bool GetScrollInfo(HWND hwnd, int bar, ScrollInfo& info);
int GetScrollPos(HWND hwnd, int bar);
// Moves the window's children by (dx, dy) and repaints its client area.
bool ScrollWindow(HWND hwnd, int dx, int dy);
// Mouse capture: every mouse message goes to the window until ReleaseCapture.
HWND SetCapture(HWND hwnd);
bool ReleaseCapture();
HWND GetCapture();
// TME_LEAVE: the window gets WM_MOUSELEAVE once when the pointer leaves its client area.
bool TrackMouseEvent(HWND hwnd, unsigned flags);
// The cursor shown over the window's client area (IDC_ARROW, IDC_SIZENS), as a window class
// names it.
void SetClassCursor(HWND hwnd, int cursorId);
int GetClassCursor(HWND hwnd);
// Whether `child` lies below `parent` in the window tree (a child, or a child's child, ...).
bool IsChild(HWND parent, HWND child);
// Deferred window positions: collected, then made in order by EndDeferWindowPos.
using HDWP = std::uint32_t;
HDWP BeginDeferWindowPos(int expected);
HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, unsigned flags);
bool EndDeferWindowPos(HDWP batch);

} // namespace ui
