#pragma once
// Posting to a window from a thread other than the GUI thread.

#include "platform/ui/Types.h"

namespace ui {

// PostMessage from any thread: the message is queued on the GUI thread, dropped when the window
// is gone by then.
void PostMessageFromAnyThread(HWND hwnd, Msg msg, WParam wParam = 0, LParam lParam = 0);

} // namespace ui
