/*
 * Keeps the material constants for a micropore pore-size calculation as two tables of named
 * records, with a current choice from each. The adsorbent in use is a position and the adsorptive
 * in use is a name, so one is found by a checked index and the other by a search. Reset fills both
 * tables from the built-in records, and a failed read falls back on it. Older stored layouts are
 * still read, but only the newest is written, field by field in the order the reader takes them.
 */
#include "sample/CHKPhysicalParams.h"

#include "foundation/BinaryStream.h"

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
    // Position 2 is the third entry of the list above, built-in 3, "Carbon-Graphite
    // (Ross/Olivier)". Reordering that list changes which material is selected by default.
    m_selectedAdsorbent = 2;
    m_adsorbates.Reset();
    for (std::uint16_t i = 0; i < 3; ++i) PhysCopyRecord(m_adsorbates, i, GetBuiltInPhysParameter(i));
    m_adsorbateName = GetBuiltInPhysParameter(0).m_name;
}

int CHKPhysicalParams::FindAdsorbateIndex(const CStr& name) const {
    for (std::uint16_t i = 0; i < m_adsorbates.GetCount(); ++i)
        if (m_adsorbates.GetAt(i).m_name.CompareNoCase(name) == 0) return i;
    return -1;
}

const CPhysParameter& CHKPhysicalParams::FindAdsorbate(const CStr& name) const {
    const int row = FindAdsorbateIndex(name);
    return row < 0 ? g_hkFallbackAdsorbate : m_adsorbates.GetAt(static_cast<std::uint16_t>(row));
}

int CHKPhysicalParams::StoreAdsorbate(const CPhysParameter& record) {
    int row = FindAdsorbateIndex(record.m_name);
    // Runs only when the name was not found and stops at the first empty name, so a known
    // adsorptive is overwritten in place instead of taking a second row.
    for (std::uint16_t i = 0; row < 0 && i < m_adsorbates.GetCount(); ++i)
        if (m_adsorbates.GetAt(i).m_name.IsEmpty()) row = i;
    if (row >= 0) m_adsorbates.GetAt(static_cast<std::uint16_t>(row)) = record;
    return row;
}

const CPhysParameter& CHKPhysicalParams::GetAdsorbent(int index) const {
    if (index < 0) index = m_selectedAdsorbent;
    // The selection read from a stream is not compared with the table size there, so this test
    // covers it too: a stored 9 with eight rows gives the default element.
    return index < m_adsorbents.GetCount() ? m_adsorbents.GetAt(static_cast<std::uint16_t>(index))
                                           : m_adsorbents.GetDefault();
}

CPhysParameter& CHKPhysicalParams::GetAdsorbent(int index) {
    return const_cast<CPhysParameter&>(static_cast<const CHKPhysicalParams*>(this)->GetAdsorbent(index));
}

void CHKPhysicalParams::SetSelectedAdsorbent(int index) {
    if (index >= 0 && index < m_adsorbents.GetCount()) m_selectedAdsorbent = static_cast<std::uint16_t>(index);
}

const CPhysParameter& CHKPhysicalParams::GetAdsorbate(std::uint16_t index) const { return m_adsorbates.GetAt(index); }

bool CHKPhysicalParams::ReadFromStream(std::istream& in) {
    const bool ok = CDataContainer::ReadFromStream(in);
    // The body may have replaced one table before failing in the next, so the whole set goes back
    // to the built-ins.
    if (!ok) Reset();
    return ok;
}

bool CHKPhysicalParams::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (v == 1) {
        // Version 1 holds neither an adsorbent table nor a selection, so both stay as set here.
        Reset();
        m_adsorbateName.ReadNarrowText(in, CPhysParameter::kNarrowNameBytes);
        // Read only to move the stream on to the adsorptive table.
        CPhysParameter ignored;
        if (ignored.ReadFromStream(in)) m_adsorbates.ReadFromStream(in);
        return in.good();
    }
    if (v == 2)
        m_adsorbateName.ReadNarrowText(in, CPhysParameter::kNarrowNameBytes);
    else
        m_adsorbateName.Read(in);
    if (ReadLE(in, m_selectedAdsorbent) && m_adsorbents.ReadFromStream(in)) m_adsorbates.ReadFromStream(in);
    return in.good();
}

bool CHKPhysicalParams::WriteBody(std::ostream& out) const {
    m_adsorbateName.Write(out);
    WriteLE(out, m_selectedAdsorbent);
    m_adsorbents.WriteToStream(out);
    m_adsorbates.WriteToStream(out);
    return out.good();
}
