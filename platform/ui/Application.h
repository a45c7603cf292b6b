#pragma once
// The application: the Qt application underneath, the queue of posted messages and the message
// loop with idle passes counted as the program expects (see README.md).

#include "platform/ui/Types.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {

// The mouse cursor shown over the program's windows.
using Cursor = unsigned;
constexpr Cursor kArrowCursor = 0, kWaitCursor = 3;
Cursor GetCursor();
// Shows `cursor` (ending any wait cursor); answers the one shown before.
Cursor SetCursor(Cursor cursor);
// The mouse pointer's position on the screen.
Point GetCursorPos();
void SetCursorPos(int x, int y);

class Application {
public:
    // The one application of the process, made on first use.
    static Application& Instance();

    // Pumps messages until PostQuitMessage; answers its exit code.
    int Run();
    // Runs until `done` answers true (modal loops). Answers false when the loop was ended by a
    // quit message (which stays posted for the outer loop).
    bool RunModalLoop(const std::function<bool()>& done);
    // Delivers what is pending without blocking: posted messages and Qt events; no idle pass.
    void ProcessPending();
    // One turn of the loop: a message when there is one, else an idle pass when one is wanted,
    // else blocks until something arrives. False inside a paint, where pumping is refused.
    bool PumpMessage();

    void PostQuitMessage(int exitCode);

    // The idle handler gets the idle count (0 for the first pass after a message) and answers
    // whether it wants more idle time. Without a handler the loop never makes idle passes.
    void SetIdleHandler(std::function<bool(long count)> handler);
    long IdleCount() const;

    // What the loop guard does with an exception that reached it; the default writes to stderr.
    void SetExceptionHandler(std::function<void(const std::string& what)> handler);
    // Runs `work` under the loop guard.
    void Guard(const std::function<void()>& work);

    // The thread's main window (0 when none).
    void SetMainWindow(HWND hwnd);
    HWND GetMainWindow() const;

    // The wait cursor, counted (begin/end pairs may nest).
    void BeginWaitCursor();
    void EndWaitCursor();
    bool IsWaitCursorShown() const;

    // Layer-internal.
    struct Impl;
    Impl& GetImpl() { return *impl_; }

private:
    Application();
    ~Application();
    std::unique_ptr<Impl> const impl_;
};

} // namespace ui
