#pragma once
// Layer-internal: the handle table and Qt helpers. Included only by this folder's .cpp files.
// Where each part lives: README.md, "The layer's files".

#include "platform/ui/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Window.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QAction;
class QImage;
class QEvent;
class QKeyEvent;
class QMenu;
class QPainter;
class QPixmap;
class QTimer;

namespace ui {

// A memory bitmap's pixels; `monochrome` for a two-colour picture loaded from the resources,
// whose black and white take the DC's text and background colours when it is blitted.
struct Bitmap::Impl {
    QImage image;
    bool monochrome = false;
};

struct DrawItem;

// Owned by the handle table; widgets are deleted later so that a control may end its own
// dialog from inside its click.
struct Window::Impl {
    HWND hwnd = 0;
    std::optional<std::u16string> text;
    std::optional<bool> enabled;
    std::optional<bool> visible;
    unsigned style = 0;
    bool createdHere = false;
    Menu* menu = nullptr;
};

struct WindowAccess {
    static Window::Impl& Of(const Window& w) { return *w.impl_; }
    static void Paint(Window& w, DC& dc) { w.OnPaint(dc); }
    static void NcDestroy(Window& w) { w.PostNcDestroy(); }
};

} // namespace ui

namespace ui::detail {

struct HandleEntry {
    HWND hwnd = 0;
    QPointer<QWidget> widget;
    QWidget* client = nullptr;          // where child windows go (the frame's central widget)
    WindowKind kind = WindowKind::Generic;
    int id = 0;
    unsigned style = 0;
    HWND parent = 0;
    Window* object = nullptr;           // receives the window's messages
    std::vector<Window*> subclassed;    // objects the handle was taken from, innermost last
    std::unique_ptr<Window> ownedObject; // the default object of a template control
    std::map<unsigned, std::unique_ptr<QTimer>> timers;
    HMENU menu = 0;
    std::map<HMENU, QPointer<QMenu>> qmenus;
    bool destroying = false;
    // Status bars: the texts of the parts and of the simple mode.
    std::vector<std::u16string> parts;
    std::u16string simpleText;
    bool simple = false;
    // Frames: accelerator keys (Qt key combination) and their command ids.
    std::vector<std::pair<int, unsigned>> accelerators;
    // MDI frames: the popup that lists the children.
    HMENU windowMenu = 0;
    int programmatic = 0;               // >0 while the layer itself changes the control
    std::uint32_t font = 0;             // the font WM_SETFONT gave (0: the dialog font)
    HICON icons[2] = {0, 0};            // WM_SETICON: small, big
    // The control that had the focus when the window was disabled, given it back when the
    // window is enabled again and nothing has it then (Window.cpp).
    QPointer<QWidget> focusBeforeDisable;
    // Generic windows with a border, scroll bars or insets of their own: the non-client area
    // around `client` (NonClient.cpp).
    std::shared_ptr<struct NonClient> nc;
    bool trackLeave = false;            // TrackMouseEvent(TME_LEAVE) asked, not yet told
    int cursor = 0;                     // the class cursor (IDC_), 0: the arrow
    // The place among the siblings that SetWindowPos gave (negative: moved to the top, positive:
    // to the bottom; 0: creation order). The sibling order is the tab order.
    long long zRank = 0;
    // The colours SetControlColors last gave the widget and the style its palette came from:
    // fields colour themselves several times over as they attach and change.
    const QStyle* paletteStyle = nullptr;
    long paletteText = -1;
    long paletteBackground = -1;
};

struct Registry {
    std::map<HWND, std::unique_ptr<HandleEntry>> entries;
    // A window's widget (and a frame's client) to its entry: the lookups that walk a window's
    // children go straight to each child's entry.
    std::unordered_map<const QWidget*, HandleEntry*> byWidget;
    HWND next = 1;
};

// The handle table (HandleTable.cpp).
Registry& Handles();
// A new handle for `object`, with no widget yet.
HWND RegisterHandle(Window& object, WindowKind kind, unsigned style, int id, HWND parent);
HandleEntry* Entry(HWND hwnd);
HWND HandleOf(const QWidget* widget);
// The live entry of the window whose widget (or client) this is, else null.
HandleEntry* EntryOf(const QWidget* widget);
// The handle of the nearest widget at or above `widget` that has one.
HWND HandleAbove(const QWidget* widget);
std::vector<HandleEntry*> AllEntries();

QString ToQ(std::u16string_view text);
std::u16string FromQ(const QString& text);

// Where child windows go: the client widget of frames, else the window's own widget.
QWidget* ClientOf(HandleEntry* e);

// Marks changes the layer makes itself, so that controls raise no user notification for them.
struct ProgrammaticScope {
    HandleEntry* e;
    explicit ProgrammaticScope(HandleEntry* entry) : e(entry) { ++e->programmatic; }
    ~ProgrammaticScope() { --e->programmatic; }
};

// A control tells its parent: WM_COMMAND (id, code) with the control's handle.
void NotifyParent(HWND control, unsigned code);
// The QApplication exists (made by Application::Instance()).
void EnsureApplication();
// Marks a message for idle counting (any message resets the count).
void NoteMessage();
// True while a paint runs: pumping is refused.
bool InPaint();
// The painter of the paint in progress, nullptr outside one.
QPainter* CurrentPainter();
// A device context over the painter of a paint in progress.
DC MakePaintDC(QPainter& painter);
// The painter a DC draws with (raster operations work on it directly).
QPainter& DCPainter(const DC& dc);
// Draws one owner-drawn item on `painter`: WM_DRAWITEM offered to the control's own object
// first (reflected), then to its parent. `item.dc` is set here; the painter's state is kept.
void SendDrawItem(HandleEntry* e, DrawItem& item, QPainter& painter);
// Whether the last WM_KEYDOWN / WM_CHAR reached DefWindowProc (the object left it to the
// control); reading clears it.
bool ConsumeKeyReachedDefault();
// A key a list box with LBS_WANTKEYBOARDINPUT was left: asked as WM_VKEYTOITEM; true when the
// box's own handling is to follow.
bool ListBoxKeyToItem(HandleEntry* e, unsigned key);
void NoteKeyReachedDefault();
// A key press seen by the application's event filter: accelerators, the focused object's
// WM_KEYDOWN / WM_CHAR, then the dialog manager. True when it is consumed (Keyboard.cpp).
bool KeyPress(QWidget* widget, QKeyEvent* key);
// Qt's shortcut check of a key (QEvent::ShortcutOverride): Alt+letter outside dialogs is handled
// here as a press, so the views' mnemonics come before the menu bar's; true when it was taken.
bool ShortcutOverride(QWidget* widget, QKeyEvent* key);
// Told to a kind's procedure after ModifyStyle changed the style bits.
constexpr Msg WM_STYLECHANGED_INTERNAL = 0x007D;
// Whether an entry of an edit's standard context menu is its Paste (Edit.cpp).
bool IsPasteAction(const QAction* action);
// A key release as WM_KEYUP to the focused object (Keyboard.cpp).
void KeyRelease(QWidget* widget, QKeyEvent* key);
// WM_SETFONT and WM_GETFONT of every window (Font.cpp).
std::optional<LResult> FontMessage(HandleEntry* e, Msg msg, WParam wParam, LParam lParam);
// Whether the font database knows the face (Font.cpp); remembered per face, since asking
// resolves aliases through the system's font configuration every time.
bool HasFontFamily(const QString& face);
// The installed family that draws `face`: the face itself, or for the faces stored report styles
// and dialogs name ("Arial", "Microsoft Sans Serif", "Times New Roman", "Courier New", ...) the
// metric-compatible family installed in their place, so that widths laid out for them hold.
// Empty when neither is installed.
QString InstalledFamily(const QString& face);
// WM_SYSCHAR with the Alt bit: the mnemonic of the window's dialog (Keyboard.cpp).
bool SysCharMnemonic(HWND hwnd, char16_t character);
// The picture of a loaded icon, null for none (Icon.cpp).
QPixmap IconPixmap(HICON icon);
// The painter and text colour under a device context (DC.cpp).
QPainter& PainterOf(DC& dc);
unsigned long TextColorOf(const DC& dc);
// A device-independent bitmap as an image: `info` holds `infoSize` bytes from its BITMAPINFO
// header on, `bits` `bitsSize` bytes of pixels. Null unless the header is a kind the program
// reads and colour table and pixels lie inside what is given (DCPictures.cpp).
QImage DibToImage(const std::uint8_t* info, std::size_t infoSize, const std::uint8_t* bits, std::size_t bitsSize);
// WM_SETICON / WM_GETICON of any window: the window shows its icons (title bar, task bar).
LResult WindowIconMessage(HandleEntry* e, Msg msg, WParam wParam, LParam lParam);
// A device context drawing into an image the caller keeps (DC.cpp).
std::unique_ptr<DC> MakeImageDC(QImage& image);
// Generic windows: whether the window has a non-client area (a border, scroll bars, or insets
// it answers WM_NCCALCSIZE with), and the outer widget that draws it around `client`.
bool WantsNonClient(HandleEntry* e);
QWidget* MakeNonClientOuter(HandleEntry* e, QWidget* parentWidget);
// Places the client area and the scroll bars inside the window again (WM_NCCALCSIZE), then
// WM_NCPAINT.
void LayoutNonClient(HWND hwnd);
// WM_NCCALCSIZE and WM_NCPAINT of generic windows: the border and the scroll bars.
std::optional<LResult> NonClientMessage(HandleEntry* e, Msg msg, WParam wParam, LParam lParam);
// The mouse over a window drawn by its object: buttons, moves and leaving (Mouse.cpp).
void MouseEvent(QWidget* widget, QEvent* event);
// Modifier keys and mouse buttons of the input being handled, for GetKeyState (bits: 1 Shift,
// 2 Ctrl, 4 Alt, 8 left button, 16 right button); none outside such a scope.
std::optional<unsigned> HeldInput();
struct InputModifiersScope {
    explicit InputModifiersScope(unsigned modifiers);
    ~InputModifiersScope();
    unsigned previous;
};
// Makes the controls of a template inside `host` (Dialog.cpp): in template order, statics'
// mnemonics wired to the control after them.
void CreateTemplateControls(Window& host, const DialogTemplate& t);
// Opens the popup of a frame's menu bar whose mnemonic is `character`; false when none has it
// (FrameWindow.cpp).
bool OpenMenuBarMnemonic(HWND frame, char16_t character);
// Forms made from templates inside other windows (HostWindows.cpp): the scroll size, the
// scroll position and the viewport (the form's client area).
void SetFormScrollSize(HandleEntry* e, int cx, int cy);
Size GetFormScrollSize(HandleEntry* e);
Point GetFormScrollPosition(HandleEntry* e);
void SetFormScrollPosition(HandleEntry* e, Point at);
Size GetFormViewportSize(HandleEntry* e);
// The rectangle of a child frame made without one: cascaded in the frame's client area, three
// quarters of its size (MdiFrameWindow.cpp).
Rect DefaultMdiChildRect(HandleEntry* frame);
// Before a child frame that holds the activation goes: the activation (and with it the focus
// the frame's top-level window gives back when it is activated again) passes to the child frame
// active before it (MdiFrameWindow.cpp).
void HandOnMdiActivation(QWidget* closing);
// Whether the window's top-level window is a dialog (Keyboard.cpp).
bool InDialog(HWND hwnd);
// Scrolls a form by a wheel delta; false when it has nothing to scroll (HostWindows.cpp).
bool ScrollFormByWheel(HandleEntry* e, int delta);
// Places the docked status bars of a window at its client's bottom (WindowGeometry.cpp).
void DockStatusBars(HandleEntry* parent);
// A widget's resize or move as WM_SIZE / WM_MOVE (WindowGeometry.cpp).
void GeometryEvent(QWidget* widget, QEvent* event);
// Puts a dialog in the middle of the window the user sees as its owner (the document window or
// top-level window of `parent`, else the main window), inside that screen's work area (Dialog.cpp).
void CentreOnOwner(QWidget* dialog, Window* parent);
// Gives the activation back to the window that had it before a modal dialog, and the focus to
// the control that had it, or to the active document window when the dialog activated another
// one (Dialog.cpp).
void GiveBackFocus(const QPointer<QWidget>& active, const QPointer<QWidget>& focused);
// Keeps the frame of a top-level window that is shown or placed (`placed`) inside the work area,
// again at each move or resize until the window manager has framed it (WindowGeometry.cpp).
void KeepFrameInWorkArea(QWidget* widget, bool placed);
// The same once a window the program placed is first exposed, framed: a window manager that keeps
// the client where it was asked to be adds its frame without moving it (WindowGeometry.cpp).
void KeepFrameInWorkAreaOnExpose(QObject* window);

} // namespace ui::detail
