#pragma once
// Mass-spectrometer fragment patterns: one gas's masses (m/z) and their relative intensities,
// and the ordered list of such patterns that the library and each adsorptive record keep.

#include "foundation/CDataContainer.h"
#include "foundation/CNumVector.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <iosfwd>
#include <list>

struct SMassSpecTableEntry {
    static constexpr std::uint32_t kFragments = 10;

    // Ten fragments, all 0.
    SMassSpecTableEntry();

    // Same name (case-sensitive) and the same counts and elements in both arrays.
    bool operator==(const SMassSpecTableEntry& other) const;
    // A non-blank name and no fragment of mass 0 with a non-zero intensity.
    bool IsValid() const;
    // The share of the fragment at mass m (within 1e-6) in the intensities up to the first 0.
    double GetFragmentFraction(double mass) const;
    // The first ten fragments by decreasing intensity, stable; each mass moves with its intensity.
    void SortFragments();

    CStr name;
    CNumVector<double> intensities;
    CNumVector<double> masses;
};

class CMassSpecList : public CDataContainer {
public:
    using const_iterator = std::list<SMassSpecTableEntry>::const_iterator;

    CMassSpecList() = default;
    CMassSpecList(const CMassSpecList& other);
    CMassSpecList& operator=(const CMassSpecList& other);

    // Refuses (false) an invalid entry; else appends a copy.
    bool Add(const SMassSpecTableEntry& entry);
    // Refuses an invalid entry. A run of entries at the front with the entry's name: the last
    // of them takes the new numbers; otherwise a copy goes to the front. Then its fragments
    // are sorted.
    bool InsertOrReplace(const SMassSpecTableEntry& entry);
    bool RemoveByName(const CStr& name);
    void Clear() { m_entries.clear(); }
    int IndexOf(const CStr& name) const;
    // The shared empty entry out of range.
    const SMassSpecTableEntry& GetAt(int index) const;
    int GetCount() const { return static_cast<int>(m_entries.size()); }
    // Clears, then adds the other's entries in order up to the first refused one.
    void Assign(const CMassSpecList& other);

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    void Reset() override { Clear(); }
    std::uint8_t GetVersion() const override { return 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    static const SMassSpecTableEntry& EmptyEntry();

private:
    std::list<SMassSpecTableEntry> m_entries;
};

// Member tables of the entry and the list. Called from start-up (and tests); again changes nothing.
void RegisterMassSpecDescriptors();
