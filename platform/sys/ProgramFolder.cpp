/*
 * Finds the running executable through /proc/self/exe and derives its folder and its stem from
 * that path, each worked out on the first call and kept for the whole run.
 */
#include "platform/sys/ProgramFolder.h"

#include <filesystem>
#include <system_error>

namespace sys {

namespace {

std::filesystem::path ExecutablePath() {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, a path in the current folder stands in.
    return ec ? std::filesystem::current_path() / "dravelin" : path;
}

} // namespace

const std::string& ProgramFolder() {
    static const std::string folder = [] {
        std::string f = ExecutablePath().parent_path().string();
        if (f.empty() || f.back() != '/') f += '/';
        return f;
    }();
    return folder;
}

const std::string& ProgramBaseName() {
    static const std::string name = ExecutablePath().stem().string();
    return name;
}

} // namespace sys
