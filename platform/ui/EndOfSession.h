#pragma once
// The end of the desktop session and the usual termination signals (SIGTERM, SIGHUP, SIGINT)
// take the program's end-of-session path: the main window is asked whether the program may end
// (WM_QUERYENDSESSION) and, when it agrees, told that the session ends (WM_ENDSESSION with
// wParam 1), which closes it as its close command does. The signal handler only wakes the
// message loop through a pipe; the asking runs in the loop. After the first signal the
// signals take their default action again, so a second one ends the program at once.

#include "platform/ui/Types.h"

namespace ui {

constexpr Msg WM_QUERYENDSESSION = 0x0011, WM_ENDSESSION = 0x0016;

// Once per process (later calls do nothing); the program calls it before it starts.
void WatchEndOfSession();
// Puts the signals back to their default action and stops watching (tests).
void StopWatchingEndOfSession();

} // namespace ui
