/*
 * Owns the data sets through raw pointers in the base table, plus one fallback entry made at
 * construction. Any index can be read, but the fallback is shared: a change written through it
 * shows in later reads past the end.
 */
#include "reporttypebase/GADList.h"

#include <algorithm>

GADList::GADList() : PtrTable<GAD>(true), m_fallback(std::make_unique<GAD>(nullptr)) {}

GADList::~GADList() = default;

GAD& GADList::GetAt(std::uint16_t index) {
    GAD* entry = index < GetCount() ? m_elements[index] : nullptr;
    return entry ? *entry : *m_fallback;
}

const GAD& GADList::GetAt(std::uint16_t index) const {
    const GAD* entry = index < GetCount() ? m_elements[index] : nullptr;
    return entry ? *entry : *m_fallback;
}

bool GADList::Append(std::unique_ptr<GAD> dataSet) {
    return InsertAt(GetCount(), std::move(dataSet));
}

bool GADList::InsertAt(std::uint16_t index, std::unique_ptr<GAD> dataSet) {
    // Stopping at 65,535 entries keeps each one within reach of a 16-bit index.
    if (!dataSet || GetCount() == 0xFFFF) return false;
    const auto at = std::min<std::size_t>(index, m_elements.size());
    // With 3 entries, index 7 becomes 3, the end. The table owns the released pointer.
    m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(at), dataSet.release());
    return true;
}
