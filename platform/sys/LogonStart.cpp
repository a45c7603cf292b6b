/*
 * Registers a program for the next logon by writing one small desktop entry file per name, and
 * unregisters it by deleting that file. Both operations build the path from the same folder and
 * the same cleaned name, so a removal finds what an earlier registration wrote. Callers reach the
 * object in force through one static pointer, which a scope object swaps and puts back.
 */
#include "platform/sys/LogonStart.h"

#include "platform/sys/FileBytes.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace sys {

namespace {

// Only names fit for a file of the folder: the entry's name comes from the program's file name.
std::string EntryName(const std::string& name) {
    std::string out;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Dropping the separators keeps the file inside the folder: "../x" becomes "..x". A line
        // break in the name would start a new line in the entry.
        if (u < 0x20 || u == 0x7F || c == '/' || c == '\\') continue;
        out.push_back(c);
    }
    if (out.empty() || out == "." || out == "..") out = "program";
    return out;
}

class XdgLogonStart : public LogonStart {
public:
    bool Add(const std::string& name, const std::string& programPath) override {
        const std::string folder = AutostartFolder();
        const std::string exec = DesktopExecArgument(programPath);
        // An empty path or one with a control character is refused before anything is created on
        // disk.
        if (folder.empty() || exec.empty()) return false;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const std::string file = folder + EntryName(name) + ".desktop";
        return ReplaceFileBytes(file, "[Desktop Entry]\nType=Application\nName=" + EntryName(name) + "\nExec=" + exec +
                                          "\nNoDisplay=true\n");
    }

    bool Remove(const std::string& name) override {
        const std::string folder = AutostartFolder();
        if (folder.empty()) return false;
        std::error_code error;
        std::filesystem::remove(folder + EntryName(name) + ".desktop", error);
        // Removing a file that does not exist sets no error, so a name that was never registered
        // also gives true.
        return !error;
    }
};

LogonStart*& Current() {
    static LogonStart* current = &SystemLogonStart();
    return current;
}

} // namespace

LogonStart& SystemLogonStart() {
    static XdgLogonStart start;
    return start;
}

LogonStart& CurrentLogonStart() { return *Current(); }

// Nested scopes must end in reverse order, and the given object must outlive its scope.
ScopedLogonStart::ScopedLogonStart(LogonStart& start) : m_previous(Current()) { Current() = &start; }
ScopedLogonStart::~ScopedLogonStart() { Current() = m_previous; }

std::string ProgramPath() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

std::string AutostartFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config && config[0] == '/') return std::string(config) + "/autostart/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.config/autostart/";
    return {};
}

std::string DesktopExecArgument(const std::string& path) {
    if (path.empty()) return {};
    // First the Exec line's quoting, then the escapes of every string value.
    std::string quoted = "\"";
    for (char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) return {};
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted.push_back('\\');
        // A field code would be expanded by the launcher.
        if (c == '%') quoted.push_back('%');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    // Every backslash doubles here, including those the quoting just added: the path /a$b is first
    // "/a\$b" and ends as "/a\\$b".
    std::string value;
    for (char c : quoted) {
        if (c == '\\') value.push_back('\\');
        value.push_back(c);
    }
    return value;
}

} // namespace sys
