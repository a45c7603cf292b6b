#include "platform/sys/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace sys {
namespace {

std::string LockFolder() {
    for (const char* var : {"DRAVELIN_LOCK_DIR", "XDG_RUNTIME_DIR", "TMPDIR"}) {
        const char* value = std::getenv(var);
        if (value && *value) return value;
    }
    return "/tmp";
}

// Only letters, digits, '-', '_' and '.' survive, so the name can never leave the folder.
std::string SafeFileName(const std::string& name) {
    std::string out;
    for (char c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.';
        out += keep ? c : '_';
    }
    if (out.empty() || out[0] == '.') out.insert(out.begin(), '_');
    return out + ".lock";
}

} // namespace

InstanceLockResult MakeInstanceLock(const std::string& name) {
    InstanceLockResult result;
    const std::string path = LockFolder() + "/" + SafeFileName(name);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        result.error = static_cast<std::uint32_t>(errno);
        return result;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        result.error = errno == EWOULDBLOCK ? kLockAlreadyHeld : static_cast<std::uint32_t>(errno);
        if (result.error != kLockAlreadyHeld) {
            ::close(fd);
            return result;
        }
    }
    // The handle stays open even when the name is held: the caller decides, as with a named mutex.
    result.handle = fd;
    return result;
}

void CloseInstanceLock(int handle) {
    if (handle >= 0) ::close(handle);
}

} // namespace sys
