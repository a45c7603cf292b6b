/*
 * Holds a growable list of pore sizes, streams it and lists it as settings rows. The stream form
 * is a count, a reserved word, the default size and then the sizes, and reader and writer must
 * keep that order in step. Sizes stay in their stored unit and are converted only when listed.
 */
#include "reporttypes/mesopore/records/CFixedPoreTable.h"

#include "foundation/BinaryStream.h"
#include "foundation/CUnitSelection.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CLabelValueTable.h"
#include "resources/ids/MesoporeReport.h"

#include <boost/format.hpp>

#include <istream>
#include <ostream>

// The default element too, so a read that failed after it leaves nothing of the stream behind.
void CFixedPoreTable::Reset() {
    m_default.Reset();
    SetSize(2);
    GetAt(0).m_Value = 10.0;
    GetAt(1).m_Value = 5.0;
}

bool CFixedPoreTable::ReadBody(std::istream& in) {
    std::uint16_t count = 0;
    std::uint16_t reserved = 0;
    if (!ReadLE(in, count) || !ReadLE(in, reserved)) return false;
    // The default size precedes the counted ones, hence the extra one: a count of 3 needs 4 * 8 =
    // 32 bytes. Checking before SetSize leaves the old sizes in place when the count is refused.
    if (!TableBytesRemain(in, (count + std::uint64_t{1}) * sizeof(double))) return false;
    if (!ReadLE(in, m_default.m_Value)) return false;
    SetSize(count);
    for (CFixedPoreData& entry : m_elements)
        if (!ReadLE(in, entry.m_Value)) return false;
    return in.good();
}

bool CFixedPoreTable::WriteBody(std::ostream& out) const {
    WriteLE<std::uint16_t>(out, GetCount());
    WriteLE<std::uint16_t>(out, 0);
    WriteLE(out, m_default.m_Value);
    for (const CFixedPoreData& entry : m_elements) WriteLE(out, entry.m_Value);
    return out.good();
}

void CFixedPoreTable::AppendSettingsRows(CLabelValueTable& table) const {
    table.AddRowById(res::IDS_FIXED_PORES_HEADING, CStr(u" "));
    CStr unitLine;
    unitLine.AssignFormat(FormatFromResource(res::IDS_FIXED_PORES_UNIT_LINE)
                          % GetUnitSelectionBJHPoreDim()->GetChoiceLabel() % UT_SmallLength().GetLabel());
    table.AddRow(CStr(u" "), unitLine);
    // The combined unit is built once, so the converted numbers and the label beside them come
    // from the same unit.
    const CUnits units = UT_BJHPoreDim().Combine(UT_SmallLength());
    const CStr unitText = units.GetLabel();
    for (std::uint16_t i = 0; i < GetCount(); ++i) {
        CStr label;
        label.AssignFormat(FormatFromText(CStr(u"%d")) % static_cast<int>(i));
        table.AddNumericRow(label, 2, units.ToDisplay(GetAt(i).m_Value), unitText.GetText());
    }
    table.AddBlankRow();
}
