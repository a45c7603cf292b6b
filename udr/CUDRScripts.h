#pragma once
// The scripts a user-defined report carries inside its own record: a list in order of
// addition, keyed by ids that are never reused (the next id only grows and is stored).

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <vector>

class CUDRScripts : public CDataContainer {
public:
    struct SEntry {
        std::int32_t id = 0;
        CStr name;
        CStr text;  // the whole Python script
        std::int32_t flag = 1;
    };

    explicit CUDRScripts(std::int32_t maximum = 10) : m_nMaximum(maximum) {}
    ~CUDRScripts() override;

    // Next id 1, no scripts; the maximum is kept.
    void Reset() override;
    std::uint8_t GetVersion() const override { return 2; }
    // Count, next id, then per script id, name, text and (from version 2) flag. The count is not
    // trusted: more than the maximum fails the record, and the entries are read one by one.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The new id; 0 when the list is full.
    std::int32_t AddScript(const CStr& name, const CStr& text);
    // A copy of an entry with its id (a cloned report's list); false when full or the id is taken.
    bool AddEntry(const SEntry& entry);
    bool RemoveScript(std::int32_t id);
    CStr GetName(std::int32_t id) const;
    CStr GetText(std::int32_t id) const;
    // False when there is no such script.
    bool SetName(std::int32_t id, const CStr& name);
    bool SetText(std::int32_t id, const CStr& text);
    bool Contains(std::int32_t id) const { return Find(id) != nullptr; }
    // Whether the script's text holds the word between two quotes (text 39), case-sensitive.
    bool ScriptMentions(std::int32_t id, const CStr& word) const;

    std::int32_t GetMaximum() const { return m_nMaximum; }
    std::int32_t GetNextId() const { return m_nNextId; }
    const std::vector<SEntry>& GetScripts() const { return m_Scripts; }
    // "[p] name (CRC)" for the script at position p (from 1): the CRC-16/XMODEM of its text's
    // stream bytes, upper-case hexadecimal.
    static CStr MakeEntryText(int position, const SEntry& entry);

private:
    const SEntry* Find(std::int32_t id) const;

    std::int32_t m_nMaximum;
    std::int32_t m_nNextId = 1;
    std::vector<SEntry> m_Scripts;
};

// The stream bytes of a text (as CStr::Write writes it) and their CRC-16/XMODEM.
std::uint16_t ScriptTextCrc(const CStr& text);
