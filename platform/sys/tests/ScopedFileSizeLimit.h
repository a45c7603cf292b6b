#pragma once
// For a test's scope, a file-size limit of `bytes` on this process: a write past it fails with
// EFBIG, as a session's "fsize" limit makes it. The signal the kernel raises then is set aside
// for the scope, as the program's start-up sets it aside (a test process has no such start-up).

#include <sys/resource.h>

#include <csignal>

class CScopedFileSizeLimit {
public:
    explicit CScopedFileSizeLimit(rlim_t bytes) : m_previous(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit small = m_saved;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~CScopedFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previous);
    }
    CScopedFileSizeLimit(const CScopedFileSizeLimit&) = delete;
    CScopedFileSizeLimit& operator=(const CScopedFileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_previous)(int);
};
