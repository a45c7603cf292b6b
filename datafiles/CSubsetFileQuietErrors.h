#pragma once
// While one stands, the errors of container files on this thread are kept instead of being
// reported: a folder scan must not show boxes about files nobody asked to open, and an open
// that fails is reported once, in the words of the caller. Scopes nest; the innermost keeps.

#include "foundation/CStr.h"

#include <vector>

class CSubsetFileQuietErrors {
public:
    struct SKept {
        int code = 0;
        CStr path;
    };

    CSubsetFileQuietErrors();
    ~CSubsetFileQuietErrors();
    CSubsetFileQuietErrors(const CSubsetFileQuietErrors&) = delete;
    CSubsetFileQuietErrors& operator=(const CSubsetFileQuietErrors&) = delete;

    const std::vector<SKept>& GetKept() const { return m_kept; }
    // Reports what was kept, as it would have been reported without the scope.
    void ReportKept() const;

    // Keeps the error in the innermost scope; false when no scope stands.
    static bool Keep(int code, const CStr& path);
    // Keeps the error, or reports it at once when no scope stands.
    static void KeepOrReport(int code, const CStr& path);

private:
    std::vector<SKept> m_kept;
    CSubsetFileQuietErrors* m_outer;
};
