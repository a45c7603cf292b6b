#pragma once
// The calls that start-up, the main frame and shut-down make into subsystems built later (the
// instrument side, the sample document, report types and windows, splash, user accounts, the
// script engine). Each subsystem fills its hooks when it is linked in; an empty hook does
// nothing and gives the neutral answer, so the shell runs before those subsystems exist.

#include "platform/ui/Types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CCoordSubset;
class CFileSpec;
class CStr;
class CMainFrameBase;
class CVHMenu;

struct SShellHooks {
    // Start-up, in the order the application object calls them.
    std::function<bool()> initUserAccountMode;        // user-account mode set up; false stops
    std::function<bool()> checkLoggedInUser;          // false: message 3707 was shown
    std::function<void()> registerDocumentTypes;      // compatibility sets, feature sets, factories
    std::function<bool()> registerApplicationTypes;  // the sample's report list; false: unusable
    std::function<void(CMainFrameBase& frame)> configureMainFrame;  // kinds, exporters, libraries
    std::function<void()> applyAccountType;           // user type of the file subsystem
    std::function<void()> showSplash;                 // the splash picture, run modally
    std::function<void()> openInstruments;            // the chain of units
    // The sample object over a file with an access mode (the sample file's factory); the file
    // subsystem makes its template from it. Empty: no document kind to open yet.
    std::function<CCoordSubset*(const CFileSpec& spec, int access)> createSample;
    // Dialogs and queries the defaults and the file subsystem ask for.
    std::function<bool(ui::HWND owner, int flag)> presentationPassword;  // true when passed
    std::function<void()> balancePortDialog;
    std::function<void()> selectiveAdsorptionDialog;
    std::function<void()> reportStyleDialog;
    std::function<bool()> isUserAccountTypeZero;
    // Main frame.
    std::function<void(int type)> runPendingStartup;  // messages 1334 + type
    std::function<void(std::uint32_t msg, std::intptr_t call)> runDeferredCall;  // messages 1524..1543
    std::function<bool()> canCloseAllUnits;           // answer 0 keeps the program open
    std::function<void()> shutDownAllUnits;
    std::function<void()> closeAllReportFrames;
    std::function<void(const std::vector<std::u16string>& files)> openFiles;
    std::function<void()> showMessageLogWindow;
    // Shut-down.
    std::function<void()> stopStartupWorker;          // start-up type 0's worker
};

// The hooks of the process.
SShellHooks& ShellHooks();

// Fresh, empty hooks for the scope of a test; the previous ones come back afterwards.
class ScopedShellHooks {
public:
    ScopedShellHooks();
    ~ScopedShellHooks();
    ScopedShellHooks(const ScopedShellHooks&) = delete;
    ScopedShellHooks& operator=(const ScopedShellHooks&) = delete;

private:
    SShellHooks saved_;
};
