#pragma once
// What a schedule report found when it checked its data: a named list of entries, each a text
// with four flags (a: noted, b, c, d: problems of three kinds). The check summary page lists
// the lists with findings.

#include "foundation/CStr.h"

#include <array>
#include <cstdint>
#include <vector>

class CheckResultEntry {
public:
    CheckResultEntry(const CStr& text, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d)
        : m_text(text), m_flags{a, b, c, d} {}

    bool HasAnyFlag() const { return m_flags[0] || m_flags[1] || m_flags[2] || m_flags[3]; }
    // The second, third or fourth flag.
    bool IsProblem() const { return m_flags[1] || m_flags[2] || m_flags[3]; }
    const CStr& GetText() const { return m_text; }
    std::uint8_t GetFlag(int index) const { return index >= 0 && index < 4 ? m_flags[static_cast<std::size_t>(index)] : 0; }
    // The summary's text for the flags (messages 2713 to 2717); empty without a flag.
    CStr GetFindingText() const;

private:
    CStr m_text;
    std::array<std::uint8_t, 4> m_flags;
};

class CheckResultList {
public:
    static CheckResultList ConstructTitledList(const CStr& name) { return CheckResultList(name); }

    void Append(const CheckResultEntry& entry) { m_entries.push_back(entry); }
    bool HasFindings() const;
    // No entry is a problem (an empty list has passed).
    bool HasPassed() const;
    const CStr& GetName() const { return m_name; }
    const std::vector<CheckResultEntry>& GetEntries() const { return m_entries; }

private:
    explicit CheckResultList(const CStr& name) : m_name(name) {}

    CStr m_name;
    std::vector<CheckResultEntry> m_entries;
};
