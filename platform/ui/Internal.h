#pragma once
// Layer-internal: the handle table and Qt helpers. Included only by this folder's .cpp files.

#include "platform/ui/DC.h"
#include "platform/ui/Window.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMenu;
class QPainter;
class QTimer;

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
};

HandleEntry* Entry(HWND hwnd);
HWND HandleOf(const QWidget* widget);
// The handle of the nearest widget at or above `widget` that has one.
HWND HandleAbove(const QWidget* widget);
std::vector<HandleEntry*> AllEntries();

QString ToQ(std::u16string_view text);
std::u16string FromQ(const QString& text);

// A control tells its parent: WM_COMMAND (id, code) with the control's handle.
void NotifyParent(HWND control, unsigned code);
// The QApplication exists (made by Application::Instance()).
void EnsureApplication();
// Marks a message for idle counting (any message resets the count).
void NoteMessage();
// True while a paint runs: pumping is refused.
bool InPaint();
// A device context over the painter of a paint in progress.
DC MakePaintDC(QPainter& painter);
// Whether the last WM_KEYDOWN / WM_CHAR reached DefWindowProc (the object left it to the
// control); reading clears it.
bool ConsumeKeyReachedDefault();

} // namespace ui::detail
