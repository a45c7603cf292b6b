#pragma once
// What the application shell asks of the program-wide defaults and of the file subsystem. The
// shell reaches both only through these two interfaces, so the objects that fill them can grow
// on their own; the application object creates them through its factory operations.

#include "foundation/CFileSpec.h"

#include <cstdint>

class CBaseApp;
class CVHMenu;

class IAppDefaults {
public:
    virtual ~IAppDefaults() = default;
    // True when the .INI file was found.
    virtual bool IsValid() const = 0;
    virtual CFileSpec GetIniSpec() const = 0;
    // The .INI file's folder with an empty file name.
    virtual CFileSpec GetIniFolder() const = 0;
    virtual CFileSpec GetDefaultDocumentSpec() const = 0;
    virtual void SaveUnitSelections() {}
    // Subscribes the defaults' own menu commands (service mode, units).
    virtual void AttachMenu(CVHMenu& menu) { (void)menu; }
    // One tick of the main window's service-mode timer.
    virtual void OnServiceModeTimer() {}
};

class IAppFileSubsystem {
public:
    virtual ~IAppFileSubsystem() = default;
    // Builds the folder records of the document kinds and loads the user options.
    virtual void BuildFileTypes() {}
    // The application's validation may refuse the subsystem; start-up then stops.
    virtual void SetUsable(bool usable) { usable_ = usable; }
    virtual bool IsUsable() const { return usable_; }
    // Subscribes the subsystem's option commands and their menu-state update on the menu.
    virtual void UpdateMenuState(CVHMenu& menu) { (void)menu; }
    // Opens the default documents through the application's factory operations.
    virtual bool OpenDefaultDocuments(CBaseApp& app) = 0;
    // The file manager's last open error (13: access refused).
    virtual int GetLastOpenError() const { return 0; }
    // "ShowSplash" in section "private" equals 1.
    virtual bool WantsSplash() const { return false; }
    // Nonzero while the file subsystem is locked (the mode that menu item 1093 shows).
    virtual std::uint32_t GetLockWord() const { return 0; }

private:
    bool usable_ = true;
};

// The program-wide objects while they exist; null before start-up made them and after shut-down.
IAppDefaults* GetAppDefaults();
IAppFileSubsystem* GetAppFileSubsystem();
void SetAppDefaults(IAppDefaults* defaults);
void SetAppFileSubsystem(IAppFileSubsystem* fileSubsystem);
