#pragma once
// A test of this executable run in a process of its own, as the program would run a script: what
// a case breaks in the process (or a signal that ends it) stays in that child. The child says
// "ok" or what went wrong in a file; its exit code or the signal that ended it is reported too.

#include <sys/mount.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace udrtest {

inline constexpr char kChildVariable[] = "DRAVELIN_UDR_TEST_CHILD";
inline constexpr char kChildOutVariable[] = "DRAVELIN_UDR_TEST_CHILD_OUT";
// The exit code of a child that could not have the private mount namespace it asked for.
inline constexpr int kNoNamespace = 77;

struct SChildEnd {
    int code = -1;     // the exit code; -1000 - the signal when one ended it; -1 when it did not end in time
    std::string said;  // the child's last word: "ok" or what went wrong
};

// Writes `text` to a file of the process, as the child's answer to open and write: only calls
// that are safe after fork.
inline void WriteProcFile(const char* path, const char* text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return;
    const ssize_t ignored = ::write(fd, text, std::char_traits<char>::length(text));
    (void)ignored;
    ::close(fd);
}

// Runs the test `filter` of this executable with the case name in kChildVariable. With
// `privateMounts` the child gets a mount namespace of its own before it starts (as root, or
// through a user namespace of its own where the kernel lets users have one), so that what it
// mounts is seen by nobody else; a child that cannot have one ends with kNoNamespace. With
// `groupNotLed` the child runs in a process group of its own that it does not lead, as a program
// a script starts (xvfb-run) does: a signal to that group ends a keeper process too, and the
// child's end is reported as the keeper's, but it never reaches this process.
inline SChildEnd RunTestChild(const std::string& filter, const std::string& which, const std::filesystem::path& out,
                              std::chrono::seconds limit, bool privateMounts = false, bool groupNotLed = false) {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind(kChildVariable, 0) != 0) environment.push_back(entry);
    }
    environment.push_back(std::string(kChildVariable) + "=" + which);
    environment.push_back(std::string(kChildOutVariable) + "=" + out.string());
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe", filterArgument = "--gtest_filter=" + filter;
    char* argv[] = {program.data(), filterArgument.data(), nullptr};
    char uidMap[64], gidMap[64];
    std::snprintf(uidMap, sizeof uidMap, "0 %u 1", static_cast<unsigned>(::geteuid()));
    std::snprintf(gidMap, sizeof gidMap, "0 %u 1", static_cast<unsigned>(::getegid()));
    std::filesystem::remove(out);
    SChildEnd end;
    const pid_t pid = ::fork();
    if (pid < 0) return end;
    if (pid == 0) {
        if (privateMounts) {
            // Root may have a mount namespace of its own; a user only inside a user namespace
            // of its own, where it is root over what it mounts there.
            if (::unshare(CLONE_NEWNS) != 0) {
                if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) ::_exit(kNoNamespace);
                WriteProcFile("/proc/self/setgroups", "deny");
                WriteProcFile("/proc/self/uid_map", uidMap);
                WriteProcFile("/proc/self/gid_map", gidMap);
            }
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) ::_exit(kNoNamespace);
        }
        if (groupNotLed) {
            // The keeper leads the group; it takes no handler or blocked signal of this process's.
            ::setpgid(0, 0);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            for (int number = 1; number < NSIG; ++number) ::signal(number, SIG_DFL);
            const pid_t child = ::fork();
            if (child < 0) ::_exit(127);
            if (child > 0) {
                int childStatus = 0;
                while (::waitpid(child, &childStatus, 0) < 0 && errno == EINTR) {
                }
                if (WIFSIGNALED(childStatus)) ::kill(::getpid(), WTERMSIG(childStatus));
                ::_exit(WIFEXITED(childStatus) ? WEXITSTATUS(childStatus) : 127);
            }
        }
        ::execve(program.c_str(), argv, envp.data());
        ::_exit(127);
    }
    if (groupNotLed) ::setpgid(pid, pid);
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(groupNotLed ? -pid : pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return end;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    end.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    std::ifstream in(out);
    std::stringstream said;
    said << in.rdbuf();
    end.said = said.str();
    return end;
}

// The case this process runs as a child, or null in the test run itself.
inline const char* ChildCase() { return std::getenv(kChildVariable); }

// The child's last word, then its end: "ok" when `problem` is empty.
[[noreturn]] inline void EndChild(const std::string& problem) {
    if (const char* out = std::getenv(kChildOutVariable)) std::ofstream(out) << (problem.empty() ? std::string("ok") : problem);
    std::fflush(nullptr);
    std::_Exit(problem.empty() ? 0 : 1);
}

} // namespace udrtest
