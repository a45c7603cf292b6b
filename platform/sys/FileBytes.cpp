/*
 * Reads, probes and replaces whole files through POSIX descriptors. Reading and probing share one
 * open helper, which turns away whatever is not a regular file; replacing writes a temporary file
 * first and renames it over the target last.
 */
#include "platform/sys/FileBytes.h"

#include <cerrno>
#include <filesystem>
#include <fcntl.h>
#include <stdlib.h>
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
    // Checked on the open descriptor rather than the path, so the file tested is the very one that
    // gets read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return -1;
    }
    return fd;
}

bool WriteAllBytes(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A write may take fewer bytes than asked: if 4096 of 10000 go through, the next round
        // starts at offset 4096 with 5904 left.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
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
            // Saved before close, which may overwrite errno; the bytes read so far are dropped so
            // no caller sees part of a file.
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

bool ReplaceFileBytes(const std::string& pathUtf8, std::string_view bytes) {
    std::string target = pathUtf8;
    std::error_code ec;
    // A rename replaces the link itself, so the link is resolved first and the temporary file is
    // made beside its target.
    if (std::filesystem::is_symlink(pathUtf8, ec)) {
        auto resolved = std::filesystem::weakly_canonical(pathUtf8, ec);
        if (ec) {
            errno = ec.value();
            return false;
        }
        target = resolved.string();
    }

    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;

    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    bool ok = WriteAllBytes(fd, bytes);
    // mkstemp creates the file for its owner alone, so the mode is set explicitly. The mask drops
    // the file type and keeps the permission, set-id and sticky bits.
    ok = ok && ::fchmod(fd, existed ? (old.st_mode & 07777) : 0644) == 0;
    ok = ok && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    // A late write error can surface at close, so it must pass before the rename; an earlier error
    // is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        errno = error;
    }
    return ok;
}

} // namespace sys
