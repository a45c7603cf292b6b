#pragma once
// The recording data sets a script's steps use, each listed once with the number of steps that
// use it. A set's position is the data-set index the step-record program and the unit's replies
// carry, so the order is part of the protocol: ordinal UTF-16 order of the names (upper case
// before lower case), whatever the user's locale.

#include "foundation/CStr.h"

#include <cstdint>
#include <memory>
#include <vector>

class SScrDataSetList;

struct SScrDataSet {
    SScrDataSet(int kind, const CStr& name, SScrDataSetList* owner) : kind(kind), name(name), owner(owner) {}

    // The parameter list becomes n zero entries for the caller to fill.
    void SetParameterCount(std::uint16_t n) { parameters.assign(n, 0); }
    std::uint16_t GetParameterCount() const { return static_cast<std::uint16_t>(parameters.size()); }
    // Lowers the use count; the last release removes the set from its list and deletes it, so
    // the caller must not touch the set afterwards.
    void Release();

    int kind;
    CStr name;
    std::vector<std::uint16_t> parameters;  // rows of the parameter table, ascending
    std::uint16_t useCount = 1;
    SScrDataSetList* owner;
};

class SScrDataSetList {
public:
    explicit SScrDataSetList(int kind) : m_kind(kind) {}
    SScrDataSetList(const SScrDataSetList&) = delete;
    SScrDataSetList& operator=(const SScrDataSetList&) = delete;

    // Names are equal by locale collation (case-sensitive), as everywhere else in the program.
    SScrDataSet* Find(const CStr& name) const;
    // A new set with use count 1 and no parameters; the list is sorted again, which can move
    // the indices of sets already listed.
    SScrDataSet* Add(const CStr& name);
    // 0, the first set's index, when the name is not listed.
    std::uint16_t IndexOf(const CStr& name) const;
    std::uint16_t GetCount() const { return static_cast<std::uint16_t>(m_sets.size()); }
    const SScrDataSet* GetAt(std::uint16_t index) const { return index < m_sets.size() ? m_sets[index].get() : nullptr; }
    int GetKind() const { return m_kind; }

private:
    friend struct SScrDataSet;
    void Remove(const SScrDataSet* set);

    int m_kind;
    std::vector<std::unique_ptr<SScrDataSet>> m_sets;
};
