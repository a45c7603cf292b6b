#pragma once
// A program started as a user's session starts one: every signal at its default action and none
// blocked, whatever the test process set aside for itself, with the session's file-size limit
// (an account's "fsize") in force before it starts. What it writes to its output is kept.

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace sessiontest {

struct SEnded {
    int code = -1;    // the exit code, -1 when a signal ended it
    int signal = 0;   // the signal that ended it, 0 when it exited
    std::string output;
};

// Runs `argv` (its first element looked for on PATH) with `environment` added to this process's,
// its output and errors in one stream. `fileSizeLimit` (bytes, soft and hard) as `prlimit
// --fsize` gives it; RLIM_INFINITY leaves the limit as it is.
inline SEnded RunAsSessionStarts(const std::vector<std::string>& argv, const std::vector<std::string>& environment = {},
                                 rlim_t fileSizeLimit = RLIM_INFINITY) {
    SEnded ended;
    std::vector<std::string> arguments(argv), variables(environment);
    for (char** e = environ; *e; ++e) variables.emplace_back(*e);
    std::vector<char*> args, envp;
    for (std::string& a : arguments) args.push_back(a.data());
    args.push_back(nullptr);
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    int out[2];
    if (args.size() < 2 || ::pipe2(out, O_CLOEXEC) != 0) return ended;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(out[0]);
        ::close(out[1]);
        return ended;
    }
    if (pid == 0) {
        // Only calls that are safe after fork.
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(out[1], STDERR_FILENO);
        struct sigaction plain {};
        plain.sa_handler = SIG_DFL;
        sigemptyset(&plain.sa_mask);
        for (int number = 1; number < NSIG; ++number) ::sigaction(number, &plain, nullptr);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (fileSizeLimit != RLIM_INFINITY) {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        }
        ::execvpe(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n > 0) ended.output.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR) break;
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) ended.code = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) ended.signal = WTERMSIG(status);
    return ended;
}

// The command line of this test executable's test `name` (a disabled one too), by the
// executable's own path, so that a command run before it (unshare, sh) starts it.
inline std::vector<std::string> ThisTest(const std::string& name) {
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    return {std::string(self, length > 0 ? static_cast<std::size_t>(length) : 0), "--gtest_also_run_disabled_tests",
            "--gtest_filter=" + name};
}

// How the child ended, for a failure's message.
inline std::string Described(const SEnded& ended) {
    if (ended.signal != 0) return "ended by signal " + std::to_string(ended.signal) + " (" + ::strsignal(ended.signal) + ")\n" + ended.output;
    return "exit code " + std::to_string(ended.code) + "\n" + ended.output;
}

} // namespace sessiontest
