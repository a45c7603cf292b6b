/*
 * Looks up a folder in the user-dirs file and falls back to a fixed name under HOME when no line
 * there is usable. A line that fails a check is skipped, and the first one that passes them all
 * wins.
 */
#include "platform/sys/KnownFolders.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace sys {

namespace {

std::string Home() {
    const char* home = std::getenv("HOME");
    return home ? std::string(home) : std::string();
}

// One entry of user-dirs.dirs: XDG_NAME_DIR="$HOME/Folder" or an absolute path.
std::string FromUserDirs(std::string_view variable, const std::string& home) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::string config = (xdg && *xdg) ? std::string(xdg) : home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(in, line)) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        std::string_view rest(line);
        rest.remove_prefix(start);
        if (rest.substr(0, variable.size()) != variable) continue;
        rest.remove_prefix(variable.size());
        // The prefix match alone would also accept a longer variable name that begins the same
        // way.
        if (rest.empty() || rest.front() != '=') continue;
        rest.remove_prefix(1);
        if (rest.size() < 2 || rest.front() != '"') continue;
        const auto close = rest.find('"', 1);
        if (close == std::string_view::npos) continue;
        std::string value(rest.substr(1, close - 1));
        // With home "/home/me", "$HOME/Papers" loses its first 5 characters and becomes
        // "/home/me/Papers".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (value.empty() || value.front() != '/') continue;
        return value;
    }
    return {};
}

} // namespace

std::string KnownFolderPath(KnownFolder folder) {
    const std::string home = Home();
    if (home.empty()) return {};
    const bool documents = folder == KnownFolder::Documents;
    std::string path = FromUserDirs(documents ? "XDG_DOCUMENTS_DIR" : "XDG_DESKTOP_DIR", home);
    if (path.empty()) path = home + (documents ? "/Documents" : "/Desktop");
    // The path cannot be empty here: it is either an absolute value or built on a non-empty home.
    if (path.back() != '/') path.push_back('/');
    return path;
}

} // namespace sys
