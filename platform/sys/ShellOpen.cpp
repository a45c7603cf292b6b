/*
 * Passes a path or address to the installed opener, or to DesktopOpen when none is installed.
 * DesktopOpen starts xdg-open by way of a short-lived child and turns the child's exit code into
 * the answer. The installed opener is shared state, read and replaced under OpenerLock.
 */
#include "platform/sys/ShellOpen.h"

#include "platform/sys/FileSizeSignal.h"

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace sys {
namespace {

constexpr std::intptr_t kStarted = 42;
constexpr std::intptr_t kFileNotFound = 2;
constexpr std::intptr_t kNoAssociation = 31;

bool LooksLikeAddress(const std::string& text) { return text.find("://") != std::string::npos; }

// The opener runs in a grandchild, so nothing is left to reap and the program never waits.
std::intptr_t DesktopOpen(const std::string& target) {
    std::error_code ec;
    // A text with "://" is not a file path, so the existence test is skipped for it.
    if (!LooksLikeAddress(target) && !std::filesystem::exists(target, ec)) return kFileNotFound;
    // Everything the child needs is made before the fork: it only spawns and exits.
    char program[] = "xdg-open";
    // The argument vector takes writable, zero-terminated text, hence the copy.
    std::vector<char> argument(target.begin(), target.end());
    argument.push_back('\0');
    char* argv[] = {program, argument.data(), nullptr};
    posix_spawnattr_t attributes;
    if (::posix_spawnattr_init(&attributes) != 0) return kNoAssociation;
    const bool prepared = RestoreFileSizeSignalFor(attributes);
    // Failed preparation is treated like a failed fork: both leave -1 and end as 31.
    const pid_t child = prepared ? ::fork() : -1;
    // The child leaves by _exit, so exit handlers and buffers copied from the parent are not run
    // or flushed a second time.
    if (child == 0) {
        pid_t grandchild = 0;
        const int spawned = ::posix_spawnp(&grandchild, program, nullptr, &attributes, argv, environ);
        ::_exit(spawned == 0 ? 0 : 1);
    }
    ::posix_spawnattr_destroy(&attributes);
    if (child < 0) return kNoAssociation;
    int status = 0;
    // Only the short-lived child is waited for, again if a signal interrupts the wait.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // 42 says that xdg-open was started, not that it found an application.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? kStarted : kNoAssociation;
}

std::mutex& OpenerLock() {
    static std::mutex lock;
    return lock;
}

ShellOpener& Opener() {
    static ShellOpener opener;
    return opener;
}

} // namespace

std::intptr_t OpenWithDefaultApplication(const std::string& utf8PathOrAddress) {
    ShellOpener opener;
    {
        // The opener is copied under the lock and called outside it, so it may itself call
        // SetShellOpener without a deadlock.
        const std::lock_guard<std::mutex> guard(OpenerLock());
        opener = Opener();
    }
    return opener ? opener(utf8PathOrAddress) : DesktopOpen(utf8PathOrAddress);
}

ShellOpener SetShellOpener(ShellOpener opener) {
    const std::lock_guard<std::mutex> guard(OpenerLock());
    ShellOpener previous = std::move(Opener());
    Opener() = std::move(opener);
    return previous;
}

} // namespace sys
