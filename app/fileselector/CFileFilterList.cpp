/*
 * Keeps a selector's filters in order and free of duplicates: both ways of adding ask Contains
 * first and leave the list as it is when the filter is there.
 */
#include "app/fileselector/CFileFilterList.h"

#include "app/fileselector/SBrowseInfo.h"

CFileFilterList::CFileFilterList(const SBrowseInfo* request) : m_pRequest(request) {
    // Without a request the list starts with no filter at all.
    if (request) {
        m_Filters.push_back({CStr(), request->pattern});
        m_DefaultExtension = request->pattern;
    }
}

bool CFileFilterList::Contains(const SFileFilter& filter) const {
    for (const SFileFilter& own : m_Filters)
        if (own.name.CompareNoCase(filter.name) == 0 && own.pattern.CompareNoCase(filter.pattern) == 0) return true;
    return false;
}

bool CFileFilterList::Add(const SFileFilter& filter) {
    if (Contains(filter)) return false;
    m_Filters.push_back(filter);
    return true;
}

bool CFileFilterList::InsertFront(const SFileFilter& filter) {
    if (Contains(filter)) return false;
    m_Filters.insert(m_Filters.begin(), filter);
    return true;
}
