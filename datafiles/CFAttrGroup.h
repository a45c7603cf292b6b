#pragma once
// A data file's attributes: numbered texts in insertion order, each id at most once.
//   0 application name   1 format version   2 object kind   3 status word (decimal)
//   4 description        8 creating application            9 source description

#include "datafiles/CFAttrDesc.h"
#include "datafiles/SFAttrItem.h"

#include <cstdint>
#include <vector>

class CFAttrGroup : public CBaseDataContainer {
public:
    static constexpr std::uint16_t kNotFound = 0xFFFF;

    CFAttrGroup() = default;
    CFAttrGroup(const CFAttrGroup& other) = default;
    CFAttrGroup& operator=(const CFAttrGroup& other);

    std::uint16_t GetCount() const { return static_cast<std::uint16_t>(m_table.size()); }
    const CStr& GetTextAt(std::uint16_t index) const;
    std::int16_t GetIdAt(std::uint16_t index) const;
    std::uint16_t FindIndex(std::int16_t id) const;
    // The text of `id`, or one shared empty text.
    const CStr& GetValue(std::int16_t id) const;

    void SetAttribute(const SFAttrItem& item);
    void SetAttribute(std::int16_t id, const CStr& text);
    int SetAttributes(const std::vector<SFAttrItem>& items);
    std::vector<SFAttrItem>& GetAttributes(std::vector<SFAttrItem>& items) const;

    bool Matches(const SFAttrItem& criterion, bool presenceOnly) const;
    bool HasValue(const SFAttrItem& criterion) const { return Matches(criterion, true); }
    bool MatchesNone(const std::vector<SFAttrItem>& criteria, bool skipStatus) const;

    void Reset() override { m_table.clear(); }
    // Reads the stored group form (marker 0xFFFF and a record table) or the older fixed narrow
    // form; the first occurrence of an id wins.
    bool DoRead(std::istream& in) override;
    bool DoWrite(std::ostream& out) const override;
    // The fixed wide form of version-1 attribute sections (duplicates kept): 12 entries, then a
    // name block of 32 UTF-16 units, or of 64 when exactly that many bytes remain.
    bool ReadVersion1(std::istream& in);

private:
    bool ReadTable(std::istream& in);
    bool ReadFixedNarrow(std::istream& in, std::uint16_t firstId);
    void DropDuplicates();

    std::vector<CFAttrDesc> m_table;
};
