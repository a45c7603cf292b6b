#pragma once
// Starting the program again at the user's next logon: an entry in the desktop's autostart
// folder ($XDG_CONFIG_HOME/autostart, else ~/.config/autostart). Tests put a fake in force.

#include <string>

namespace sys {

class LogonStart {
public:
    virtual ~LogonStart() = default;
    // Registers the program at `programPath` under `name`; false when it could not be stored.
    virtual bool Add(const std::string& name, const std::string& programPath) = 0;
    virtual bool Remove(const std::string& name) = 0;
};

// The desktop's autostart folder.
LogonStart& SystemLogonStart();
// The one in force: the system's unless a ScopedLogonStart replaces it.
LogonStart& CurrentLogonStart();

class ScopedLogonStart {
public:
    explicit ScopedLogonStart(LogonStart& start);
    ~ScopedLogonStart();
    ScopedLogonStart(const ScopedLogonStart&) = delete;
    ScopedLogonStart& operator=(const ScopedLogonStart&) = delete;

private:
    LogonStart* m_previous;
};

// The running executable's full path (UTF-8).
std::string ProgramPath();

// The autostart folder (UTF-8, ending with "/"); empty when neither variable is set.
std::string AutostartFolder();

// The path as one argument of a desktop entry's Exec line: quoted, with the quoting's and the
// value's escapes; empty for a path holding a control character.
std::string DesktopExecArgument(const std::string& path);

} // namespace sys
