/*
 * Keeps an isotherm's points together with the number of leading rows that form the adsorption
 * branch and a mark for measured or imported points. The rows live in m_points, while the count is
 * a separate number that the methods filling the table set themselves. MergeMeasured folds in a
 * newer copy, SetImportedPoints replaces the rows from plain vectors, and ReadBody and WriteBody
 * must keep the same field order.
 */
#include "conditions/CGasCollPressTable.h"

#include "foundation/BinaryStream.h"
#include "resources/ids/Conditions.h"
#include "resources/ids/GasCollection.h"

#include <istream>
#include <ostream>

CStr NGasCollPressTable::EnteredTypeName(std::uint16_t value) {
    unsigned id = res::IDS_COND_NO_VALUE;
    if (value == EnteredMeasured) id = res::IDS_GCPT_ENTERED_MEASURED;
    if (value == EnteredImported) id = res::IDS_GCPT_ENTERED_IMPORTED;
    CStr text;
    text.LoadString(id);
    return text;
}

CGasCollPressTable::CGasCollPressTable(const CReportListBase& reportList) : m_points(reportList) {
    m_legacySelection = 1;
    CGasCollPressTable::Reset();
}

void CGasCollPressTable::Reset() {
    for (int i = m_points.GetCount() - 1; i >= 0; --i) m_points.RemoveAt(static_cast<std::uint16_t>(i));
    m_points.Reset();
    m_adsorptionCount = 0;
    m_enteredType = NGasCollPressTable::EnteredMeasured;
}

bool CGasCollPressTable::ReadBody(std::istream& in) {
    if (m_points.ReadFromStream(in) && in.good()) {
        ReadLE(in, m_adsorptionCount);
        ReadLE(in, m_enteredType);
        // WriteBody leaves this word out, so reading it from a version 3 record would swallow two
        // bytes of whatever follows. The single-Po flag is not stored in either case.
        if (GetStoredVersion() < 3) ReadLE(in, m_legacySelection);
    }
    return in.good();
}

bool CGasCollPressTable::WriteBody(std::ostream& out) const {
    if (m_points.WriteToStream(out) && out.good()) {
        WriteLE(out, m_adsorptionCount);
        WriteLE(out, m_enteredType);
    }
    return out.good();
}

CReportDataItemBase* CGasCollPressTable::AddReportItems(CReportPageData* page, CReportDataItemBase* previous,
                                                        bool enteredTitle, const CExportOptions* options) const {
    return m_points.AddPointsReportTable(page, previous, enteredTitle, options);
}

std::uint16_t CGasCollPressTable::GetAdsorptionEnd() const {
    if (m_adsorptionCount == 0) return 0;
    // With 12 adsorption points this gives row 11, or 12 when the flag is set. The zero test above
    // keeps 0 - 1 from wrapping to 65535.
    return m_singlePo ? m_adsorptionCount : static_cast<std::uint16_t>(m_adsorptionCount - 1);
}

void CGasCollPressTable::ResetToBlankRow() {
    Reset();
    m_points.RemoveAll();
    m_points.InsertRow(CPressureData(0.0, 0.0, 0.0, 0.0, 0), 0);
    m_adsorptionCount = 1;
}

int CGasCollPressTable::MergeMeasured(const CGasCollPressTable& other) {
    m_adsorptionCount = other.m_adsorptionCount;
    m_singlePo = other.m_singlePo;
    const std::uint16_t own = GetRowCount();
    const std::uint16_t theirs = other.GetRowCount();
    if (theirs < own) return 0;
    // With 5 own rows and 8 in the other copy, rows 5 to 7 are inserted whole. A failed insertion
    // shows up as a count mismatch below, before any earlier row is touched.
    for (std::uint16_t i = own; i < theirs; ++i)
        if (!m_points.InsertRow(other.m_points.GetRow(i), i)) break;
    if (GetRowCount() != theirs) return 0;
    for (std::uint16_t i = 0; i < own; ++i) {
        CPressureData& row = m_points.GetRow(i);
        const CPressureData& source = other.m_points.GetRow(i);
        // Only these columns and the elapsed time are refreshed; whatever else the row holds stays
        // as this table has it.
        for (std::uint32_t column : {0u, 3u, 2u}) row.GetPointValue(column) = source.GetPointValue(column);
        row.ElapsedMinutes = source.ElapsedMinutes;
    }
    return 1;
}

void CGasCollPressTable::TakeAssignments(const CGasCollPressTable& other) {
    for (std::uint16_t i = 0; i < GetRowCount(); ++i) {
        // Past the other's rows its default row answers.
        const CPressureData& source = other.m_points.GetRow(i);
        CPressureData& row = m_points.GetRow(i);
        for (std::uint16_t k = 0; k < kAssignmentPositions; ++k) row.SetAssigned(k, source.IsAssigned(k));
    }
}

void CGasCollPressTable::SetImportedPoints(const CNumVector<double>& absolute, const CNumVector<double>& relative,
                                           const CNumVector<double>& adsorbed, const CNumVector<double>& dosed,
                                           std::uint16_t top) {
    m_points.RemoveAll();
    const std::uint32_t n = absolute.GetCount();
    if (relative.GetCount() != n || adsorbed.GetCount() != n || dosed.GetCount() != n) return;
    // The empty case is tested first because n - 1 is unsigned and would wrap. The 0xFFFF limit
    // keeps row numbers, and top + 1 below, within 16 bits.
    if (n == 0 || top > n - 1 || n > 0xFFFF) return;
    m_adsorptionCount = static_cast<std::uint16_t>(top + 1);
    m_points.ReserveRows(static_cast<std::uint16_t>(n));
    for (std::uint32_t i = 0; i < n; ++i)
        m_points.AppendRow(absolute[i], relative[i], adsorbed[i], dosed[i], 0);
}
