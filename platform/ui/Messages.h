#pragma once
// Window message, notification and style numbers, with the values of the system the program
// was written for, so that numbers named by the program's design mean what they meant there.

#include "platform/ui/Types.h"

namespace ui {

// Window messages.
constexpr Msg WM_NULL = 0x0000, WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_MOVE = 0x0003,
              WM_SIZE = 0x0005, WM_ACTIVATE = 0x0006, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008,
              WM_ENABLE = 0x000A, WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D, WM_GETTEXTLENGTH = 0x000E,
              WM_PAINT = 0x000F, WM_CLOSE = 0x0010, WM_QUIT = 0x0012, WM_ERASEBKGND = 0x0014,
              WM_SHOWWINDOW = 0x0018, WM_SETFONT = 0x0030, WM_GETFONT = 0x0031, WM_SETREDRAW = 0x000B,
              WM_SYSCHAR = 0x0106, WM_PASTE = 0x0302, WM_GETMINMAXINFO = 0x0024,
              WM_NOTIFY = 0x004E, WM_HELP = 0x0053, WM_GETICON = 0x007F, WM_SETICON = 0x0080,
              WM_NCDESTROY = 0x0082, WM_KEYDOWN = 0x0100, WM_KEYUP = 0x0101,
              WM_CHAR = 0x0102, WM_INITDIALOG = 0x0110, WM_COMMAND = 0x0111, WM_SYSCOMMAND = 0x0112,
              WM_TIMER = 0x0113, WM_INITMENU = 0x0116, WM_INITMENUPOPUP = 0x0117, WM_MENUSELECT = 0x011F,
              WM_CTLCOLOREDIT = 0x0133, WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202,
              WM_LBUTTONDBLCLK = 0x0203, WM_RBUTTONUP = 0x0205, WM_CONTEXTMENU = 0x007B,
              WM_DROPFILES = 0x0233, WM_MDIACTIVATE = 0x0222, WM_USER = 0x0400, WM_APP = 0x8000;
// Mouse, background, frame activation and the system menu's commands. WM_MOUSEMOVE and the
// buttons carry the MK_ keys in wParam and the client position in lParam; WM_MOUSEWHEEL the keys
// and the signed delta (120 a notch) in wParam, the screen position in lParam. WM_ERASEBKGND
// carries the address of a ui::DC in wParam (nonzero answer: erased). WM_SYSCOMMAND with
// SC_KEYMENU carries the character of Alt+character in lParam.
constexpr Msg WM_MOUSEMOVE = 0x0200, WM_MOUSEWHEEL = 0x020A, WM_NCACTIVATE = 0x0086;
constexpr unsigned MK_LBUTTON = 0x1, MK_RBUTTON = 0x2, MK_SHIFT = 0x4, MK_CONTROL = 0x8;
constexpr WParam SC_KEYMENU = 0xF100;
// WM_SETICON / WM_GETICON: which of a window's two icons.
constexpr unsigned ICON_SMALL = 0, ICON_BIG = 1;
// A control's own notification, reflected back to it before its parent handles it.
constexpr Msg WM_REFLECT_BASE = 0xBC00;

// Button.
constexpr Msg BM_GETCHECK = 0x00F0, BM_SETCHECK = 0x00F1, BM_GETSTATE = 0x00F2, BM_SETSTATE = 0x00F3,
              BM_SETSTYLE = 0x00F4, BM_CLICK = 0x00F5, BM_GETIMAGE = 0x00F6, BM_SETIMAGE = 0x00F7;
// BM_SETIMAGE / BM_GETIMAGE: the kind of image in wParam.
constexpr WParam IMAGE_BITMAP = 0, IMAGE_ICON = 1;
constexpr unsigned BN_CLICKED = 0, BN_DOUBLECLICKED = 5, BN_SETFOCUS = 6, BN_KILLFOCUS = 7;
constexpr unsigned BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2;

// Edit.
constexpr Msg EM_GETSEL = 0x00B0, EM_SETSEL = 0x00B1, EM_REPLACESEL = 0x00C2, EM_LIMITTEXT = 0x00C5,
              EM_SETREADONLY = 0x00CF, EM_GETLIMITTEXT = 0x00D5, EM_SCROLLCARET = 0x00B7;
constexpr unsigned EN_SETFOCUS = 0x0100, EN_KILLFOCUS = 0x0200, EN_CHANGE = 0x0300, EN_UPDATE = 0x0400,
                   EN_MAXTEXT = 0x0501;

// List box.
constexpr Msg LB_ADDSTRING = 0x0180, LB_INSERTSTRING = 0x0181, LB_DELETESTRING = 0x0182,
              LB_RESETCONTENT = 0x0184, LB_SETSEL = 0x0185, LB_SETCURSEL = 0x0186, LB_GETSEL = 0x0187,
              LB_GETCURSEL = 0x0188, LB_GETTEXT = 0x0189, LB_GETTEXTLEN = 0x018A, LB_GETCOUNT = 0x018B,
              LB_GETSELCOUNT = 0x0190, LB_GETITEMDATA = 0x0199, LB_SETITEMDATA = 0x019A,
              LB_FINDSTRINGEXACT = 0x01A2, LB_GETHORIZONTALEXTENT = 0x0193, LB_SETHORIZONTALEXTENT = 0x0194,
              LB_GETCARETINDEX = 0x019F, LB_GETTOPINDEX = 0x018E, LB_SETTOPINDEX = 0x0197,
              LB_SETCARETINDEX = 0x019E, LB_GETITEMHEIGHT = 0x01A1;
constexpr unsigned LBN_SELCHANGE = 1, LBN_DBLCLK = 2, LBN_SETFOCUS = 4, LBN_KILLFOCUS = 5;
// Check-list boxes: the layer's own messages, since the system's check lists were drawn by its
// class library. LBX_SETCHECKLIST (wParam nonzero) gives every item, present and later, a check
// box; LBX_SETCHECK (index, state 0/1/2) and LBX_GETCHECK (index) -> state or LB_ERR. The user's
// toggling notifies CLBN_CHKCHANGE with the toggled item as caret.
constexpr Msg LBX_SETCHECKLIST = 0xBB00, LBX_SETCHECK = 0xBB01, LBX_GETCHECK = 0xBB02;
constexpr unsigned CLBN_CHKCHANGE = 40;
constexpr LResult LB_ERR = -1;

// Combo box.
constexpr Msg CB_LIMITTEXT = 0x0141, CB_ADDSTRING = 0x0143, CB_DELETESTRING = 0x0144, CB_GETCOUNT = 0x0146,
              CB_GETCURSEL = 0x0147, CB_GETLBTEXT = 0x0148, CB_GETLBTEXTLEN = 0x0149,
              CB_INSERTSTRING = 0x014A, CB_RESETCONTENT = 0x014B, CB_SETCURSEL = 0x014E,
              CB_GETITEMDATA = 0x0150, CB_SETITEMDATA = 0x0151, CB_FINDSTRINGEXACT = 0x0158;
constexpr unsigned CBN_SELCHANGE = 1, CBN_DBLCLK = 2, CBN_SETFOCUS = 3, CBN_KILLFOCUS = 4,
                   CBN_EDITCHANGE = 5, CBN_DROPDOWN = 7;
constexpr LResult CB_ERR = -1;

// Status bar.
constexpr Msg SB_SETTEXT = WM_USER + 11, SB_GETTEXTLENGTH = WM_USER + 12, SB_GETTEXT = WM_USER + 13,
              SB_SETPARTS = WM_USER + 4, SB_GETPARTS = WM_USER + 6, SB_SIMPLE = WM_USER + 9,
              SB_ISSIMPLE = WM_USER + 14;
constexpr unsigned SB_SIMPLEID = 0xFF;

// Messages the grid and its owners use; WM_GETDLGCODE asks a control which keys it keeps from
// the dialog manager (DLGC_WANTALLKEYS: all, Tab and Enter included).
constexpr Msg WM_CANCELMODE = 0x001F, WM_GETDLGCODE = 0x0087, WM_VSCROLL = 0x0115, WM_RBUTTONDOWN = 0x0204;
constexpr LResult DLGC_WANTALLKEYS = 0x0004;
// WM_VSCROLL requests.
constexpr unsigned SB_TOP = 6, SB_BOTTOM = 7;
// The grid's control class in templates (ours: not one of the system's atoms).
constexpr unsigned kClassGrid = 0x0100;

// MDI: the window list's first command id.
constexpr unsigned kFirstMdiChildCommand = 0xFF00;

// WM_SIZE kinds.
constexpr WParam SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2;

// Static.
constexpr Msg STM_SETIMAGE = 0x0172;

// SetWindowPos.
constexpr HWND HWND_TOP = 0, HWND_BOTTOM = 0xFFFFFFFFu;
constexpr unsigned SWP_NOSIZE = 0x1, SWP_NOMOVE = 0x2, SWP_NOZORDER = 0x4, SWP_NOACTIVATE = 0x10,
                   SWP_SHOWWINDOW = 0x40, SWP_HIDEWINDOW = 0x80;
// WM_GETMINMAXINFO: lParam points at this record; the window may change it.
struct MinMaxInfo {
    Point maxSize;
    Point maxPosition;
    Point minTrackSize;
    Point maxTrackSize;
};
// WM_ACTIVATE's state in the low word of wParam; lParam the other window.
constexpr unsigned WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2;
// System colours.
constexpr int COLOR_WINDOW = 5, COLOR_WINDOWTEXT = 8, COLOR_BTNFACE = 15, COLOR_GRAYTEXT = 17;
// Common-control styles (status bars).
constexpr unsigned CCS_BOTTOM = 0x3, CCS_NORESIZE = 0x4;

// Window styles.
constexpr unsigned WS_POPUP = 0x80000000u, WS_CHILD = 0x40000000u, WS_MINIMIZE = 0x20000000u,
                   WS_VISIBLE = 0x10000000u, WS_DISABLED = 0x08000000u, WS_CLIPSIBLINGS = 0x04000000u, WS_CLIPCHILDREN = 0x02000000u, WS_MAXIMIZE = 0x01000000u,
                   WS_CAPTION = 0x00C00000u, WS_BORDER = 0x00800000u, WS_VSCROLL = 0x00200000u,
                   WS_HSCROLL = 0x00100000u, WS_SYSMENU = 0x00080000u, WS_GROUP = 0x00020000u,
                   WS_TABSTOP = 0x00010000u, WS_OVERLAPPEDWINDOW = 0x00CF0000u;
constexpr unsigned BS_PUSHBUTTON = 0, BS_DEFPUSHBUTTON = 1, BS_CHECKBOX = 2, BS_AUTOCHECKBOX = 3,
                   BS_RADIOBUTTON = 4, BS_3STATE = 5, BS_AUTO3STATE = 6, BS_GROUPBOX = 7,
                   BS_AUTORADIOBUTTON = 9, BS_TYPEMASK = 0xF, BS_ICON = 0x40;
constexpr unsigned ES_CENTER = 0x1, ES_RIGHT = 0x2, ES_MULTILINE = 0x4, ES_UPPERCASE = 0x8, ES_LOWERCASE = 0x10,
                   ES_PASSWORD = 0x20, ES_AUTOVSCROLL = 0x40, ES_AUTOHSCROLL = 0x80, ES_READONLY = 0x800,
                   ES_WANTRETURN = 0x1000, ES_NUMBER = 0x2000;
constexpr unsigned SS_LEFT = 0, SS_CENTER = 1, SS_RIGHT = 2, SS_ICON = 3, SS_BITMAP = 0xE, SS_TYPEMASK = 0x1F;
constexpr unsigned LBS_NOTIFY = 0x1, LBS_SORT = 0x2, LBS_MULTIPLESEL = 0x8, LBS_OWNERDRAWFIXED = 0x10,
                   LBS_HASSTRINGS = 0x40, LBS_USETABSTOPS = 0x80, LBS_EXTENDEDSEL = 0x800;
constexpr unsigned CBS_SIMPLE = 1, CBS_DROPDOWN = 2, CBS_DROPDOWNLIST = 3, CBS_SORT = 0x100;

// Control classes of dialog templates.
constexpr unsigned kClassButton = 0x80, kClassEdit = 0x81, kClassStatic = 0x82, kClassListBox = 0x83,
                   kClassComboBox = 0x85;

// Show commands.
constexpr int SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOWMAXIMIZED = 3, SW_SHOW = 5,
              SW_MINIMIZE = 6, SW_RESTORE = 9;

// Dialog results and message-box types.
constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7;
constexpr unsigned MB_OK = 0, MB_OKCANCEL = 1, MB_ABORTRETRYIGNORE = 2, MB_YESNOCANCEL = 3, MB_YESNO = 4,
                   MB_RETRYCANCEL = 5, MB_TYPEMASK = 0xF, MB_ICONERROR = 0x10, MB_ICONQUESTION = 0x20,
                   MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40, MB_ICONMASK = 0xF0;

// Menu item flags.
constexpr unsigned MF_BYCOMMAND = 0, MF_ENABLED = 0, MF_GRAYED = 0x1, MF_DISABLED = 0x2, MF_CHECKED = 0x8,
                   MF_POPUP = 0x10, MF_BYPOSITION = 0x400, MF_SEPARATOR = 0x800, MF_STRING = 0;

// Virtual keys.
constexpr unsigned VK_DELETE = 0x2E, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11, VK_MENU = 0x12, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
                   VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_F1 = 0x70;

// Mouse, scroll bars and the non-client area.
constexpr Msg WM_NCCALCSIZE = 0x0083, WM_NCHITTEST = 0x0084, WM_NCPAINT = 0x0085, WM_HSCROLL = 0x0114,
              WM_RBUTTONDBLCLK = 0x0206, WM_CAPTURECHANGED = 0x0215, WM_MOUSELEAVE = 0x02A3;
// WM_VSCROLL / WM_HSCROLL requests (with SB_TOP and SB_BOTTOM above).
constexpr unsigned SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2,
                   SB_PAGELEFT = 2, SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4,
                   SB_THUMBTRACK = 5, SB_LEFT = 6, SB_RIGHT = 7, SB_ENDSCROLL = 8;
// Which scroll bar of a window; what a ScrollInfo carries.
constexpr int SB_HORZ = 0, SB_VERT = 1;
constexpr unsigned SIF_RANGE = 0x1, SIF_PAGE = 0x2, SIF_POS = 0x4, SIF_DISABLENOSCROLL = 0x8, SIF_TRACKPOS = 0x10,
                   SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
// A wheel notch.
constexpr int WHEEL_DELTA = 120;
// WM_NCHITTEST answers.
constexpr LResult HTNOWHERE = 0, HTCLIENT = 1, HTVSCROLL = 7, HTHSCROLL = 6, HTBORDER = 18;
// TrackMouseEvent: WM_MOUSELEAVE once the pointer leaves the client area.
constexpr unsigned TME_LEAVE = 0x2;
// More of SetWindowPos.
constexpr unsigned SWP_FRAMECHANGED = 0x20, SWP_NOOWNERZORDER = 0x200;
// Window class styles and cursors.
constexpr unsigned CS_VREDRAW = 0x1, CS_HREDRAW = 0x2, CS_PARENTDC = 0x80;
constexpr int IDC_ARROW = 32512, IDC_SIZEWE = 32644, IDC_SIZENS = 32645;
// System colours of 3-D edges.
constexpr int COLOR_3DSHADOW = 16, COLOR_3DHIGHLIGHT = 20, COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22,
              COLOR_WINDOWFRAME = 6;
// More virtual keys.
constexpr unsigned VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23,
                   VK_HOME = 0x24;

} // namespace ui
