#include "sample/CHKPhysicalParams.h"

#include <array>

namespace {

void PhysCopyRecord(CPhysParameterTable& table, std::uint16_t row, const CPhysParameter& record) {
    // GetAt answers the default element for a row the table lacks.
    table.GetAt(row) = record;
}

} // namespace

void CHKPhysicalParams::Reset() {
    m_adsorbents.Reset();
    // Aluminophosphate, Aluminosilicate, the two graphites, Zeolite, Other.
    constexpr std::array<int, 6> adsorbents = {5, 6, 3, 4, 7, 8};
    for (std::uint16_t i = 0; i < adsorbents.size(); ++i)
        PhysCopyRecord(m_adsorbents, i, GetBuiltInPhysParameter(adsorbents[i]));
    m_selectedAdsorbent = 2;
    m_adsorbates.Reset();
    for (std::uint16_t i = 0; i < 3; ++i) PhysCopyRecord(m_adsorbates, i, GetBuiltInPhysParameter(i));
    m_adsorbateName = GetBuiltInPhysParameter(0).m_name;
}

int CHKPhysicalParams::FindByName(const CStr& name) const {
    for (std::uint16_t i = 0; i < m_adsorbates.GetCount(); ++i)
        if (m_adsorbates.GetAt(i).m_name.CompareNoCase(name) == 0) return i;
    return -1;
}

const CPhysParameter& CHKPhysicalParams::GetAdsorptive(const CStr& name) const {
    const int row = FindByName(name);
    return row < 0 ? GetDefaultPhysParameter() : m_adsorbates.GetAt(static_cast<std::uint16_t>(row));
}

int CHKPhysicalParams::Store(const CPhysParameter& record) {
    int row = FindByName(record.m_name);
    for (std::uint16_t i = 0; row < 0 && i < m_adsorbates.GetCount(); ++i)
        if (m_adsorbates.GetAt(i).m_name.IsEmpty()) row = i;
    if (row >= 0) m_adsorbates.GetAt(static_cast<std::uint16_t>(row)) = record;
    return row;
}
