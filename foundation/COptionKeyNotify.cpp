/*
 * Keeps the option flags in a table that also heads an intrusive linked list of observers. Setting
 * or clearing a flag checks the position, stores the byte in the current table and then calls the
 * observers joined to that table. A scope object swaps in a fresh table and puts the former one
 * back, so nested scopes must end in the reverse order of their creation.
 */
#include "foundation/COptionKeyNotify.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

struct COptionFlagTable {
    std::uint8_t flags[OPTION_FLAG_COUNT] = {};
    COptionKeyNotify* head = nullptr;

    bool Contains(const COptionKeyNotify* observer) const {
        for (auto* o = head; o; o = o->m_pNext)
            if (o == observer) return true;
        return false;
    }

    // The byte is stored before the calls, so a callback that reads the flag sees the new value.
    // An observer that joins during the calls is not in the snapshot and misses this change.
    void Store(int position, std::uint8_t value) {
        flags[position] = value;
        // An observer may come or go from its callback: walk a snapshot and skip the departed.
        std::vector<COptionKeyNotify*> observers;
        for (auto* o = head; o; o = o->m_pNext) observers.push_back(o);
        for (auto* o : observers)
            if (Contains(o)) o->OnOptionChanged(position, value);
    }

    void Unlink(COptionKeyNotify* observer) {
        // The walk holds the address of the pointer leading to each observer, so removing the head
        // needs no separate case.
        for (auto** link = &head; *link; link = &(*link)->m_pNext) {
            if (*link == observer) {
                *link = observer->m_pNext;
                return;
            }
        }
    }
};

namespace {

COptionFlagTable*& CurrentTable() {
    static COptionFlagTable process;
    static COptionFlagTable* current = &process;
    return current;
}

int CheckedPosition(int position) {
    if (position < 0 || position >= OPTION_FLAG_COUNT) {
        std::fprintf(stderr, "option flag position %d is outside 0 to %d\n", position, OPTION_FLAG_COUNT - 1);
        std::abort();
    }
    return position;
}

} // namespace

COptionKeyNotify::COptionKeyNotify() : m_pTable(CurrentTable()) {
    m_pNext = m_pTable->head;
    m_pTable->head = this;
}

COptionKeyNotify::~COptionKeyNotify() {
    // The table is null when the scope that owned it ended first.
    if (m_pTable) m_pTable->Unlink(this);
}

void SetOptionFlag(int position) { CurrentTable()->Store(CheckedPosition(position), 1); }

void ClearOptionFlag(int position) { CurrentTable()->Store(CheckedPosition(position), 0); }

std::uint8_t GetOptionFlag(int position) { return CurrentTable()->flags[CheckedPosition(position)]; }

CScopedOptionFlags::CScopedOptionFlags()
    : m_pTable(std::make_unique<COptionFlagTable>()), m_pPrevious(CurrentTable()) {
    CurrentTable() = m_pTable.get();
}

CScopedOptionFlags::~CScopedOptionFlags() {
    CurrentTable() = m_pPrevious;
    // Observers still joined to the table leave it with nothing to unlink from.
    for (auto* o = m_pTable->head; o;) {
        auto* next = o->m_pNext;
        o->m_pTable = nullptr;
        o = next;
    }
}
