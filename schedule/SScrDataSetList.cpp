/*
 * Keeps the sets sorted by name and counts their users. Add does not look for an existing name, so
 * callers try Find first.
 */
#include "schedule/SScrDataSetList.h"

#include <algorithm>

void SScrDataSet::Release() {
    // With two users the first release leaves 1; the second skips the decrement and goes to
    // Remove.
    if (useCount > 1) {
        --useCount;
        return;
    }
    // Destroys this object, so no member may be touched after it.
    if (owner) owner->Remove(this);
}

SScrDataSet* SScrDataSetList::Find(const CStr& name) const {
    for (const auto& set : m_sets)
        if (set->name == name) return set.get();
    return nullptr;
}

SScrDataSet* SScrDataSetList::Add(const CStr& name) {
    auto set = std::make_unique<SScrDataSet>(m_kind, name, this);
    SScrDataSet* added = set.get();
    m_sets.push_back(std::move(set));
    // Code-unit order, not collation: the indices must not depend on the user's locale.
    std::stable_sort(m_sets.begin(), m_sets.end(),
                     [](const auto& a, const auto& b) { return a->name.Str() < b->name.Str(); });
    // Still valid after sorting, which moves the owning pointers, not the sets.
    return added;
}

std::uint16_t SScrDataSetList::IndexOf(const CStr& name) const {
    for (std::size_t i = 0; i < m_sets.size(); ++i)
        if (m_sets[i]->name == name) return static_cast<std::uint16_t>(i);
    // Also the answer for a real first set; only Find tells them apart.
    return 0;
}

void SScrDataSetList::Remove(const SScrDataSet* set) {
    auto it = std::find_if(m_sets.begin(), m_sets.end(), [set](const auto& p) { return p.get() == set; });
    if (it != m_sets.end()) m_sets.erase(it);
}
