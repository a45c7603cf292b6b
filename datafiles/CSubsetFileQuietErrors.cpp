/*
 * Each scope links to the one outside it through m_outer, forming a per-thread stack, and an error
 * goes to its top or straight to ReportErrorNumber.
 */
#include "datafiles/CSubsetFileQuietErrors.h"

#include "foundation/LogDispatch.h"

namespace {
thread_local CSubsetFileQuietErrors* t_innermost = nullptr;
} // namespace

CSubsetFileQuietErrors::CSubsetFileQuietErrors() : m_outer(t_innermost) { t_innermost = this; }

// Scopes must end in reverse order on their own thread; errors kept here are not handed to the
// outer scope.
CSubsetFileQuietErrors::~CSubsetFileQuietErrors() { t_innermost = m_outer; }

void CSubsetFileQuietErrors::ReportKept() const {
    for (const SKept& kept : m_kept) ReportErrorNumber(kept.code, kept.path, 2);
}

bool CSubsetFileQuietErrors::Keep(int code, const CStr& path) {
    if (!t_innermost) return false;
    t_innermost->m_kept.push_back({code, path});
    return true;
}

void CSubsetFileQuietErrors::KeepOrReport(int code, const CStr& path) {
    if (!Keep(code, path)) ReportErrorNumber(code, path, 2);
}
