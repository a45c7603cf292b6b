/*
 * Keeps the process-wide hook table and two pointers that are null until set and never deleted
 * here.
 */
#include "app/shell/ShellHooks.h"

#include "app/shell/IAppDefaults.h"

SShellHooks& ShellHooks() {
    // Built on first call, so static initialisers elsewhere can already fill hooks.
    static SShellHooks hooks;
    return hooks;
}

// The initialiser copies the current hooks before the body empties them, so nested scopes restore
// correctly.
ScopedShellHooks::ScopedShellHooks() : saved_(ShellHooks()) { ShellHooks() = SShellHooks(); }
ScopedShellHooks::~ScopedShellHooks() { ShellHooks() = saved_; }

namespace {
IAppDefaults* gDefaults = nullptr;
IAppFileSubsystem* gFileSubsystem = nullptr;
} // namespace

IAppDefaults* GetAppDefaults() { return gDefaults; }
IAppFileSubsystem* GetAppFileSubsystem() { return gFileSubsystem; }
void SetAppDefaults(IAppDefaults* defaults) { gDefaults = defaults; }
void SetAppFileSubsystem(IAppFileSubsystem* fileSubsystem) { gFileSubsystem = fileSubsystem; }
