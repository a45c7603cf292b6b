/*
 * Builds a path template in a writable buffer and lets mkstemps or mkdtemp fill in the six X
 * characters and create the entry in one step. Both makers take the given folder or fall back on
 * TempFolder, and report failure as an empty string with errno set.
 */
#include "platform/sys/TempFiles.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace sys {

namespace {

bool IsFolder(const char* path) {
    struct stat st;
    return path && *path && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// "<folder>/<prefix>XXXXXX<suffix>" as a writable, zero-terminated buffer for mkstemps/mkdtemp.
std::vector<char> Template(std::string_view folder, std::string_view prefix, std::string_view suffix) {
    std::string path = folder.empty() ? TempFolder() : std::string(folder);
    if (!path.empty() && path.back() != '/') path += '/';
    path.append(prefix).append("XXXXXX").append(suffix);
    return std::vector<char>(path.c_str(), path.c_str() + path.size() + 1);
}

} // namespace

std::string TempFolder() {
    const char* env = getenv("TMPDIR");
    std::string folder = IsFolder(env) ? env : IsFolder("/tmp") ? "/tmp" : "";
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string MakeTempFile(std::string_view folder, std::string_view prefix) {
    // Without this check Template would give a path with no folder, which lands in the current
    // directory.
    if (folder.empty() && TempFolder().empty()) {
        errno = ENOENT;
        return {};
    }
    std::vector<char> path = Template(folder, prefix, ".TMP");
    // The 4 is the length of ".TMP", which mkstemps must leave alone after the X characters.
    int fd = mkstemps(path.data(), 4);  // O_CREAT | O_EXCL
    if (fd < 0) return {};
    close(fd);
    return path.data();
}

std::string MakeTempFolder(std::string_view parent, std::string_view prefix) {
    if (parent.empty() && TempFolder().empty()) {
        errno = ENOENT;
        return {};
    }
    std::vector<char> path = Template(parent, prefix, "");
    if (!mkdtemp(path.data())) return {};
    return std::string(path.data()) + '/';
}

} // namespace sys
