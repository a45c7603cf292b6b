/*
 * Keeps the heating steps in a fixed array, of which the first m_rowCount slots are in use, and
 * stores, edits and prints them. InsertRow and RemoveRow keep the used slots contiguous; slots
 * past the count keep old contents that are neither written nor printed. Both report methods share
 * one layout and differ in where the ramp-rate text and the time heading come from.
 */
#include "degas/CDegasTable.h"

#include "degas/DegasRecord.h"
#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "report/model/CColumnTable.h"
#include "resources/ids/Degas.h"

#include <boost/format.hpp>

namespace {

constexpr std::int32_t kTableReportLeft = 75;
constexpr std::int32_t kTableReportRight = 775;

// The rate a step of `kind` runs at; none for a kind that has no rate of its own.
const TFormattedNumeric<double>* RampRateOfKind(const CDegasTableEntry& row, std::uint16_t kind) {
    switch (kind) {
    case 0:
        return &row.m_zqRampRate;
    case 1:
    case 2:
        return &row.m_dvRampRate;
    case 3:
        return &row.m_hmRampRate;
    case 4:
        return &row.m_prepRampRate;
    default:
        return nullptr;
    }
}

} // namespace

// The count must be zeroed first, so that the default row becomes the only one in use.
void CDegasTable::Reset() {
    m_rowCount = 0;
    InsertRow(CDegasTableEntry(), 0);
}

bool CDegasTable::ReadFromStream(std::istream& in) { return ReadNestedRecord(*this, in) && in.good(); }

bool CDegasTable::ReadBody(std::istream& in) {
    std::uint16_t count = 0;
    // A count above five is refused before m_rowCount changes, since the loop below would
    // otherwise index past the array.
    if (!ReadLE(in, count) || count > kMaxRows) return false;
    m_rowCount = count;
    bool allRead = true;
    for (std::uint16_t i = 0; i < count && allRead; ++i) allRead = m_rows[i].ReadFromStream(in);
    // Version 2 has one more 16-bit number after its rows. It is read so that the owner's next
    // value starts at the right byte.
    if (GetStoredVersion() == 2 && allRead) {
        std::uint16_t skipped = 0;
        ReadLE(in, skipped);
    }
    // A row that did not read (an unknown version) leaves the rest of the record unreadable:
    // its length is not known, so nothing after it could be read in step.
    return allRead && in.good();
}

bool CDegasTable::WriteBody(std::ostream& out) const {
    WriteLE(out, m_rowCount);
    for (std::uint16_t i = 0; i < m_rowCount && i < kMaxRows && out; ++i) m_rows[i].WriteToStream(out);
    return out.good();
}

bool CDegasTable::InsertRow(const CDegasTableEntry& row, std::uint16_t index) {
    // An index equal to the count is allowed and appends. The full-table test also keeps the shift
    // below from writing to slot 5, outside the array.
    if (m_rowCount >= kMaxRows || index > m_rowCount) return false;
    const CDegasTableEntry copy = row; // the row may be one of ours
    // Works from the top down, so no row is overwritten before it has moved. With three rows and
    // index 1, row 2 goes to 3, row 1 goes to 2, and slot 1 is free.
    for (std::uint16_t i = m_rowCount; i > index; --i) m_rows[i] = m_rows[i - 1];
    m_rows[index] = copy;
    ++m_rowCount;
    return true;
}

bool CDegasTable::RemoveRow(std::uint16_t index) {
    if (index >= m_rowCount) return false;
    // With four rows and index 1, row 2 goes to 1 and row 3 to 2. Removing the last remaining row
    // is allowed and leaves an empty table.
    for (std::uint16_t i = index; i + 1 < m_rowCount; ++i) m_rows[i] = m_rows[i + 1];
    --m_rowCount;
    return true;
}

void CDegasTable::CopyValues(const CDegasTable& other) {
    m_rowCount = other.m_rowCount;
    for (std::uint16_t i = 0; i < m_rowCount; ++i) m_rows[i] = other.m_rows[i];
    m_rampRateKind = other.m_rampRateKind;
}

CReportTableData* CDegasTable::AddToReport(CReportPageData& page, CReportDataItemBase* previous, const CStr& title) const {
    return AddStepsToReport(page, previous, title, CStr(res::IDS_DEGAS_RPT_HEAD_SOAK_TIME), [this](std::uint16_t row) {
        // The row number comes from the loop in AddStepsToReport and is below the count, so it
        // needs no check. A kind without a rate prints an empty cell.
        const TFormattedNumeric<double>* rate = RampRateOfKind(m_rows[row], m_rampRateKind);
        return rate != nullptr ? rate->Format() : CStr();
    });
}

CReportTableData* CDegasTable::AddStepsToReport(CReportPageData& page, CReportDataItemBase* previous, const CStr& title,
                                                const CStr& timeHeading,
                                                const std::function<CStr(std::uint16_t row)>& rampRateText) const {
    CColumnTable table(&page, CTableCellText(title, {}), 4, kTableReportLeft, kTableReportRight);
    const CStr temperatureUnit = DSoakTemp().GetUnitLabel();
    table.SetColumnTitle(0, CStr(res::IDS_DEGAS_RPT_HEAD_STEP));
    table.SetColumnTitle(1, CStr(FormatFromResource(res::IDS_DEGAS_RPT_HEAD_TEMP) % temperatureUnit));
    table.SetColumnTitle(2, CStr(FormatFromResource(res::IDS_DEGAS_RPT_HEAD_RAMP) % temperatureUnit));
    table.SetColumnTitle(3, timeHeading);
    // Each pass adds one text to each of the four columns, which keeps the rows aligned. Steps are
    // numbered from 1 on paper, but rampRateText gets the zero-based index.
    for (std::uint16_t i = 0; i < m_rowCount && i < kMaxRows; ++i) {
        table.AddColumnText(0, CStr(boost::wformat(L"%d") % (i + 1)));
        table.AddColumnText(1, m_rows[i].m_soakTemp.Format());
        table.AddColumnText(2, rampRateText(i));
        table.AddColumnText(3, m_rows[i].m_soakTime.Format());
    }
    return table.GetItem(previous);
}
