#pragma once
// The file types a selector offers, in order ({name, pattern}), and the current default
// extension (the selector's current pattern).

#include "foundation/CStr.h"

#include <vector>

struct SBrowseInfo;

struct SFileFilter {
    CStr name;
    CStr pattern;  // one pattern, or several joined by "; "
    bool IsCombined() const { return pattern.Str().find(u"; ") != std::u16string::npos; }
};

class CFileFilterList {
public:
    // Starts with one filter: no name, the request's pattern.
    explicit CFileFilterList(const SBrowseInfo* request);

    const std::vector<SFileFilter>& GetFilters() const { return m_Filters; }
    std::size_t GetCount() const { return m_Filters.size(); }
    // False when a filter of equal name and pattern (ignoring case) is there already.
    bool Add(const SFileFilter& filter);
    bool InsertFront(const SFileFilter& filter);
    bool Contains(const SFileFilter& filter) const;
    void Clear() { m_Filters.clear(); }

    const CStr& GetDefaultExtension() const { return m_DefaultExtension; }
    void SetDefaultExtension(const CStr& pattern) { m_DefaultExtension = pattern; }
    const SBrowseInfo* GetRequest() const { return m_pRequest; }

private:
    const SBrowseInfo* m_pRequest;
    std::vector<SFileFilter> m_Filters;
    CStr m_DefaultExtension;
};
