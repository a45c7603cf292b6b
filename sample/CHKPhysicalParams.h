#pragma once
// The physical-parameter set of the micropore pore-size report: a table of adsorbents, a table
// of adsorptives, the adsorbent in use (by position) and the adsorptive in use (by name). Its
// stream record comes with the report kind that stores it.

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/TDynamicTableDC.h"
#include "sample/CPhysParameter.h"

#include <cstdint>

using CPhysParameterTable = TDynamicTableDC<CPhysParameter, 8, 0>;

class CHKPhysicalParams : public CDataContainer {
public:
    static constexpr std::uint16_t kRowCount = 8;

    // Both tables with eight free rows and no adsorptive name; the owner resets it before use.
    CHKPhysicalParams() = default;

    // The built-in materials: six adsorbents (position 2 selected) and "N2", "Ar", "CO2".
    void Reset() override;
    std::uint8_t GetVersion() const override { return 3; }

    // Position of the adsorptive of that name (case ignored), or -1.
    int FindByName(const CStr& name) const;
    // The adsorptive of that name, or the default record ("N2").
    const CPhysParameter& GetAdsorptive(const CStr& name) const;
    // Into the adsorptive of the same name, else the first free row; the row, or -1 (nothing
    // stored) when neither exists.
    int Store(const CPhysParameter& record);

    CPhysParameterTable m_adsorbents;
    CPhysParameterTable m_adsorbates;
    std::uint16_t m_selectedAdsorbent = 0;
    CStr m_adsorbateName;
};

// The member tables of the physical parameter and of the set; registering again changes nothing.
void RegisterPhysParameterDescriptors();
