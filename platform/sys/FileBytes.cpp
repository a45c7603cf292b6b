#include "platform/sys/FileBytes.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

// Opens without waiting: O_NONBLOCK keeps a FIFO with no writer from blocking the open.
int OpenRegularForReading(const std::string& path, int& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

FileReadResult ReadFileBytes(const std::string& pathUtf8, std::string& bytes) {
    bytes.clear();
    int error = 0;
    const int fd = OpenRegularForReading(pathUtf8, error);
    if (fd < 0) {
        errno = error;
        return error == ENOENT ? FileReadResult::Missing : FileReadResult::Unreadable;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno;
            ::close(fd);
            bytes.clear();
            errno = error;
            return FileReadResult::Unreadable;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return FileReadResult::Read;
}

bool IsReadableRegularFile(const std::string& pathUtf8) {
    int error = 0;
    const int fd = OpenRegularForReading(pathUtf8, error);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool WriteFileReplacing(const std::string& path, const std::function<void(std::ostream&)>& write) {
    const std::filesystem::path target(path);
    std::filesystem::path temporary = target;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        write(out);
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

} // namespace sys
