#pragma once
// The mass-spectrometer library: the fragment patterns of every known gas, kept in the library
// document "MS-GAS.DAT" (section 1490) in the settings folder and seeded from the definitions
// file "MS-GAS.DEF" beside it whenever the document has no library section.

#include "adsorptive/CMassSpecList.h"
#include "datafiles/CCoordSubset.h"

#include <cstdint>
#include <iosfwd>

class CMassSpecTable : public CCoordSubset {
public:
    static constexpr std::uint16_t kSubsetId = 1490;

    // Opens the library document; one without its section is filled from the definitions and
    // written back, and one that cannot be opened (a read-only folder) still takes them.
    CMassSpecTable(const CFileSpec& spec, std::int32_t mode);
    ~CMassSpecTable() override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    // The definitions file beside the document, read afresh.
    void Reset() override;
    std::uint8_t GetVersion() const override { return 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // The entry of that name, or the shared empty entry.
    const SMassSpecTableEntry& FindByName(const CStr& name) const;
    const SMassSpecTableEntry& GetAt(int index) const { return m_list.GetAt(index); }
    int IndexOf(const CStr& name) const { return m_list.IndexOf(name); }
    int GetCount() const { return m_list.GetCount(); }
    const CMassSpecList& GetList() const { return m_list; }

private:
    CMassSpecList m_list;
    // Whether the last reset read the definitions file whole and found entries in it.
    bool m_definitionsRead = false;
};

// The process-wide library: "MS-GAS.DAT" in the settings folder, made on first use.
CMassSpecTable& GetMassSpecTable();
// Forgets the process-wide library, so that the next use opens it again (tests, which set the
// settings folder first).
void ResetMassSpecTable();

// The definitions: per gas a line of its name and ten masses, then a line of ten intensities,
// fields separated by tabs; "#" lines are comments; an empty line ends the file. Lines are at
// most 255 characters; a longer one, or a missing or non-numeric field, ends the import there
// (the gas being read is dropped). Each gas goes to the front of `list`, or replaces the numbers
// of the gas of its name at the front. Answers whether the whole file was read.
bool ReadMassSpecDefinitions(std::istream& in, CMassSpecList& list);
