#pragma once
// The physical-parameter set of the micropore pore-size report: a table of adsorbents, a table
// of adsorptives, the adsorbent in use (by position) and the adsorptive in use (by name). Stored
// inside the Horvath-Kawazoe kind's record (version 3: name, selection, both tables).

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/TDynamicTableDC.h"
#include "sample/CPhysParameter.h"

#include <cstdint>
#include <istream>
#include <ostream>

// Always eight rows: a stored count other than 8 changes nothing, and the rows read are the
// table's own eight.
class CPhysParameterTable : public TDynamicTableDC<CPhysParameter, 8, 0> {
public:
    std::uint16_t SetSize(std::uint16_t n) override {
        if (n == 8) TDynamicTableDC<CPhysParameter, 8, 0>::SetSize(n);
        return GetCount();
    }
};

class CHKPhysicalParams : public CDataContainer {
public:
    static constexpr std::uint16_t kRowCount = 8;

    // Both tables with eight free rows and no adsorptive name; the owner resets it before use.
    CHKPhysicalParams() = default;

    // The built-in materials: six adsorbents (position 2 selected) and "N2", "Ar", "CO2".
    void Reset() override;
    std::uint8_t GetVersion() const override { return 3; }

    // Version 3 written; 2 (narrow name) and 1 (older layout over a reset set) read. The
    // answer is the stream's state.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;
    // A refused version or a broken record leaves the built-in materials.
    bool ReadFromStream(std::istream& in) override;

    // Row `index`; a negative index is the selected row, one past the rows the default element.
    const CPhysParameter& GetAdsorbent(int index) const;
    CPhysParameter& GetAdsorbent(int index);
    // Only a row that exists is selected; a negative index changes nothing.
    void SetSelectedAdsorbent(int index);
    const CPhysParameter& GetAdsorbate(std::uint16_t index) const;
    std::uint16_t GetAdsorbateCount() const { return m_adsorbates.GetCount(); }

    // Position of the adsorptive of that name (case ignored), or -1.
    int FindAdsorbateIndex(const CStr& name) const;
    // The adsorptive of that name, or g_hkFallbackAdsorbate ("N2").
    const CPhysParameter& FindAdsorbate(const CStr& name) const;
    // Into the adsorptive of the same name, else the first free row; the row, or -1 (nothing
    // stored) when neither exists.
    int StoreAdsorbate(const CPhysParameter& record);

    CPhysParameterTable m_adsorbents;
    CPhysParameterTable m_adsorbates;
    std::uint16_t m_selectedAdsorbent = 0;
    CStr m_adsorbateName;
};

// The member tables of the physical parameter and of the set; registering again changes nothing.
void RegisterPhysParameterDescriptors();
