#pragma once
// Operations that must survive a reboot register the program to start at the next logon while
// any of them runs; they nest.

// Enters a protected operation; the first registers the program.
void BeginAutoRestart();
// Leaves one; the last removes the registration. Calls beyond the matching begins do nothing.
void EndAutoRestart();
bool IsAutoRestartActive();
// Frees the counter; the next begin starts from 0.
void ReleaseAutoRestart();
// At start-up: removes the registration a protected operation of an earlier run left behind, as
// the system forgets a run-once entry once it has started it. A protected operation of this run
// registers again.
void ConsumeAutoRestartEntry();
