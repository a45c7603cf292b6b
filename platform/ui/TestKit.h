#pragma once
// The test kit of the window layer: open dialogs, find controls, type, click, move the focus,
// choose menu items, step timers, answer modal interactions, grab windows to PNG. Used by the
// tests of every folder that builds windows.

#include "platform/ui/ModalService.h"
#include "platform/ui/ProgramFileDialog.h"
#include "platform/ui/Window.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {
class Dialog;
}

namespace ui::test {

// Delivers everything pending (posted messages, Qt events) without idle passes.
void ProcessPending();
// The control `id` of a window, 0 when missing.
HWND Control(const Window& parent, int id);
// Gives the focus as a user would (WM_KILLFOCUS, WM_SETFOCUS).
void Focus(HWND hwnd);
// Types `text` into the control (it gets the focus first), one key at a time.
void Type(HWND hwnd, std::u16string_view text);
// A key press to the focused window (or the active window): VK_TAB, VK_RETURN, VK_ESCAPE,
// VK_F1 and the other function keys, letters 'A'..'Z', … with modifiers.
enum KeyModifier : unsigned { kShift = 1, kCtrl = 2, kAlt = 4 };
void PressKey(unsigned virtualKey, unsigned modifiers);
inline void PressKey(unsigned virtualKey, bool shift = false) { PressKey(virtualKey, shift ? unsigned{kShift} : 0u); }
// Clicks a button as the user does.
void Click(HWND button);
// Moves the mouse over a window to (x, y) of its client area, as the user does.
void MoveMouse(HWND hwnd, int x, int y);
// Turns the mouse wheel over (x, y) of a window's client area by `delta` (120 a notch, positive
// away from the user).
void TurnWheel(HWND hwnd, int x, int y, int delta);
// Selects an item of a list or combo box as the user does (notifications included).
void SelectItem(HWND control, int index);
// Forgets what file dialogs keep of their last opening in the toolkit's own settings (the folder,
// the widths of the places and of the columns), so that the next one opens as for a new user.
void ForgetFileDialogState();
// Opens a combo box's list as the user does, and closes it again; answers where the list showed
// (screen coordinates, empty when it did not).
Rect OpenDropDown(HWND combo);
// Toggles the check box of a check-list item as the user does.
void ToggleCheck(HWND control, int index);
// Drops files (full paths) from the desktop on a window, as the user does.
void DropFiles(HWND target, const std::vector<std::u16string>& paths);
// Grids: clicks cell (row, column) with the left button as the user does (twice: a double
// click, which opens its editor). Nothing when the cell is not shown.
void ClickCell(HWND grid, int row, int column, bool doubleClick = false);
// Types into the grid or the cell editor it opened, one key at a time to whatever has the
// focus (the first key of a cell opens its editor). End the editing with PressKey.
void TypeInGrid(HWND grid, std::u16string_view text);
// A cell as it shows: its text and state bits, the colours it is drawn with (0x00BBGGRR), and
// whether its check box (a check cell) is ticked.
struct ShownCell {
    std::u16string text;
    unsigned state = 0;
    unsigned long background = 0;
    unsigned long foreground = 0;
    bool checked = false;
};
ShownCell ReadCell(HWND grid, int row, int column);
// Sends WM_TIMER once for every running timer of every window, in order of handles and ids.
void StepTimers();
// Opens popup `position` of the frame's menu bar (update messages run), and closes it again.
// Answers whether it was opened.
bool OpenMenu(Window& frame, int position);
// Chooses the item with `commandId` from the frame's menu bar as a user does: opens the popups
// on its way (update messages run), triggers it when it is enabled, and delivers WM_COMMAND.
// Answers whether the item was there and enabled when shown.
bool ChooseMenuItem(Window& frame, unsigned commandId);
// The command of the item that the texts `path` lead to on the frame's menu bar ({u"File",
// u"New..."}: mnemonics and accelerator texts aside), 0 when no item shows those texts.
unsigned FindMenuCommand(Window& frame, const std::vector<std::u16string>& path);
// Whether the frame's menu showed the item enabled / checked the last time it opened.
bool MenuItemShownEnabled(Window& frame, unsigned commandId);
// Chooses `commandId` of a context menu that TrackPopupMenu opened for `owner`, then closes it.
bool ChoosePopupItem(Window& owner, HMENU popup, unsigned commandId);
// Opens an edit's own context menu as a right click does and chooses its Paste entry; false
// when the menu has no enabled Paste entry.
bool PasteFromContextMenu(HWND control);
// The colour (0x00BBGGRR) of a pixel of the window as it paints itself.
unsigned long GrabPixel(HWND hwnd, int x, int y);
// Renders a window to a PNG file.
bool GrabPng(HWND hwnd, const std::string& utf8Path);
// The same, a top-level window under the title bar a window manager would give it (its icon and
// title, drawn by the style), since the test platforms draw no decoration of their own.
bool GrabFramedPng(HWND hwnd, const std::string& utf8Path);
// The same with other top-level windows (popups) drawn over it where they stand on the screen,
// each under its own title bar.
bool GrabFramedPngWithPopups(HWND hwnd, const std::vector<HWND>& popups, const std::string& utf8Path);

// A scripted answerer of modal interactions. Installed for its lifetime; answers the
// interactions in order; anything unexpected (or left unanswered at the end) is reported
// through `fail` and answered with Cancel.
struct Interaction {
    enum Kind { MessageBoxKind, DialogKind, FileDialogKind, ColorDialogKind, FontDialogKind } kind;
    std::u16string text;  // message text, dialog caption or file dialog title
    unsigned type = 0;
};

// For a test on a real screen, where modal interactions are the program's own (no ModalScript):
// the next message box shown is answered by pressing its button whose text (mnemonic left out)
// is `button`, as the user clicks it, once the window manager has shown it. Looked for from
// each pass of the message loop for up to `withinMs`.
void PressWhenAMessageBoxShows(std::u16string button, int withinMs = 10000);

// Templates of dialogs that end themselves (a dialog shown while work outlasts its quiet wait):
// one met where the script has no dialog answer next is waited out, as a user waits, not failed;
// a load that slows the work must not fail a test. Not counted in Seen().
std::vector<unsigned>& DialogsWaitedOut();

class ModalScript : public ModalService {
public:
    explicit ModalScript(std::function<void(const std::string&)> fail);
    ~ModalScript() override;

    // The next message box is answered with `answer`; when `containing` is given, its text must
    // contain it.
    ModalScript& AnswerMessageBox(int answer, std::u16string containing = {});
    // The next modal dialog is worked by `work`, which must end it.
    ModalScript& AnswerDialog(std::function<void(Dialog&)> work);
    ModalScript& AnswerDialog(int endCode);
    // The next file dialog chooses `paths` (empty: the user cancels).
    ModalScript& AnswerFileDialog(std::vector<std::u16string> paths);
    // The next program file dialog is worked live by `work`, which must end it. Paths given to
    // AnswerFileDialog answer it too, through its own checks: a refused choice leaves it open
    // for the next file-dialog answer.
    ModalScript& AnswerProgramFileDialog(std::function<void(ProgramFileDialog&)> work);
    // The next colour dialog chooses `color`, or is cancelled (negative); the request it was
    // given is kept for Seen()'s type (its flags).
    ModalScript& AnswerColorDialog(long color);
    // The next font dialog is answered by `work`: it sees the request and answers whether the
    // user chose (what it leaves in the request is the choice).
    ModalScript& AnswerFontDialog(std::function<bool(FontDialogRequest&)> work);

    const std::vector<Interaction>& Seen() const { return seen_; }
    bool Done() const { return steps_.empty(); }

    int MessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, unsigned type) override;
    int RunDialog(Dialog& dialog) override;
    bool FileDialog(HWND owner, FileDialogRequest& request) override;
    bool RunProgramFileDialog(ProgramFileDialog& dialog, HWND owner) override;
    bool ColorDialog(HWND owner, ColorDialogRequest& request) override;
    bool FontDialog(HWND owner, FontDialogRequest& request) override;

private:
    struct Step {
        Interaction::Kind kind;
        int answer = 0;
        std::u16string containing;
        std::function<void(Dialog&)> work;
        std::vector<std::u16string> paths;
        std::function<bool(FontDialogRequest&)> fontWork;
    };
    // The live works of program file dialogs, in order (their steps carry answer kLiveWork).
    static constexpr int kLiveWork = -1;
    std::deque<std::function<void(ProgramFileDialog&)>> fileWorks_;
    bool Take(Interaction::Kind kind, Step& step, const std::u16string& what);
    std::function<void(const std::string&)> fail_;
    std::deque<Step> steps_;
    std::vector<Interaction> seen_;
    ModalService* previous_;
};

// The mouse over a window's client area (client coordinates) as the user works it: a button
// pressed or released (left, or right), the pointer leaving. Nothing for a window without a
// widget. (Moves: MoveMouse.)
void MouseButton(HWND hwnd, Point at, bool down, bool right = false);
void MouseClick(HWND hwnd, Point at, bool right = false);
void MouseLeave(HWND hwnd);
// The shown controls of a window that the user sees cut: each visible control whose rectangle
// does not lie whole inside the client area of every window it sits in, up to `window`. One
// line a control: its id, its text and its rectangle in `window`'s client coordinates.
std::vector<std::string> ControlsCut(HWND window);
// The same for the controls of `form`, a window inside `window` (a page of a document window):
// the form's own rectangle may reach past the window, its controls may not.
std::vector<std::string> ControlsCut(HWND window, HWND form);

// Modifier keys held (kShift, kCtrl, kAlt) for GetKeyState, while the scope lives.
class HeldKeys {
public:
    explicit HeldKeys(unsigned modifiers);
    ~HeldKeys();
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    void* scope_;
};

} // namespace ui::test
