/*
 * Keeps the ordered list of dose entries, loads and saves it with the low-pressure group, finds
 * the place for a new start pressure and lays the section out for a report. Pressures are compared
 * through their displayed text first, so the order follows what the user sees and not the last
 * digits stored. GetRisingLength splits the list into its two runs, FindInsertPosition searches
 * one of them, and its answer can serve as the index for InsertEntry. WriteBody puts m_entryCount
 * ahead of the entries, so code that changes the vector must update the count too. The edits do
 * not check the order themselves; IsEntryOrderValid is a separate call.
 */
#include "conditions/CGasAdsDoseOpt.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "report/model/CColumnTable.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/ConditionSectionReports.h"

#include <boost/format.hpp>

#include <algorithm>
#include <istream>
#include <ostream>

namespace {

// A start pressure as the editor shows it.
CStr DoseOptShownPressure(double stored, bool absolute) {
    // The factor is applied before formatting, so 0.5 is formatted as 500 in absolute mode. The
    // two modes round different numbers and may disagree on whether two pressures look equal.
    return absolute ? DPressureAbs(stored * 1000.0).Format() : DPressureRel(stored).Format();
}

// -1, 0 or 1 as `a` shows below, the same as, or above `b`.
int DoseOptCompareShown(double a, double b, bool absolute) {
    if (DoseOptShownPressure(a, absolute) == DoseOptShownPressure(b, absolute)) return 0;
    if (a < b) return -1;
    return a > b ? 1 : 0;
}

} // namespace

void CGasAdsDoseOpt::Reset() {
    m_entries.clear();
    m_entryCount = 0;
    m_lowPressureDose = 0;
    m_lowPressureAmount = 0.01;
    m_rangeMin = 0.0;
    m_rangeMax = 999.0;
    // ReadBody leaves these six untouched, so after a load they keep whatever they held before.
    m_firstOption = 0;
    m_secondOption = 0;
    m_firstOptionValue = 0.01;
    m_secondOptionValue = 25.0;
    m_absTolerance = 5.0;
    m_percentTolerance = 5.0;
}

bool CGasAdsDoseOpt::InsertEntry(const CGasAdsDoseOptEntry& entry, std::uint16_t index) {
    // An index equal to the size is allowed and appends; anything beyond would form an invalid
    // iterator.
    if (m_entries.size() >= kMaxEntries || index > m_entries.size()) return false;
    m_entries.insert(m_entries.begin() + index, entry);
    m_entryCount = static_cast<std::uint16_t>(m_entries.size());
    return true;
}

bool CGasAdsDoseOpt::RemoveEntry(std::uint16_t index) {
    if (index >= m_entries.size()) return false;
    m_entries.erase(m_entries.begin() + index);
    m_entryCount = static_cast<std::uint16_t>(m_entries.size());
    return true;
}

bool CGasAdsDoseOpt::ReadBody(std::istream& in) {
    m_entries.clear();
    m_entryCount = 0;
    std::uint16_t count = 0;
    if (!ReadLE(in, count)) return false;
    // Checked before any entry is read. The failbit lets a caller that looks only at the stream
    // see the refusal too, and the list stays empty.
    if (count > kMaxEntries) {
        in.setstate(std::ios_base::failbit);
        return false;
    }
    for (std::uint16_t i = 0; i < count; ++i) {
        CGasAdsDoseOptEntry entry;
        if (!entry.ReadFromStream(in)) return false;
        m_entries.push_back(entry);
        // Updated on each pass, so if a later entry fails to read, the count still matches the
        // entries already kept.
        m_entryCount = static_cast<std::uint16_t>(m_entries.size());
    }
    // A version 1 body ends after the entries. Reading on would consume bytes that belong to
    // whatever follows.
    if (GetStoredVersion() < 2) {
        m_lowPressureDose = 0;
        m_lowPressureAmount = 0.01;
        m_rangeMin = 0.0;
        m_rangeMax = 999.0;
        return in.good();
    }
    if (!ReadLE(in, m_lowPressureDose) || !ReadLE(in, m_lowPressureAmount) || !ReadLE(in, m_rangeMin) ||
        !ReadLE(in, m_rangeMax))
        return false;
    return in.good();
}

bool CGasAdsDoseOpt::WriteBody(std::ostream& out) const {
    WriteLE(out, m_entryCount);
    for (const auto& entry : m_entries)
        if (!entry.WriteToStream(out)) return false;
    // Written whether or not the owner has the low-pressure feature, since ReadBody expects the
    // group in each version 2 body.
    WriteLE(out, m_lowPressureDose);
    WriteLE(out, m_lowPressureAmount);
    WriteLE(out, m_rangeMin);
    WriteLE(out, m_rangeMax);
    return out.good();
}

std::uint16_t CGasAdsDoseOpt::GetRisingLength(bool absolute) const {
    if (m_entries.empty()) return 0;
    std::uint16_t n = 1;
    // Equal neighbours still count as rising here, unlike in IsEntryOrderValid. For 0.1, 0.3, 0.5,
    // 0.4, 0.2 the loop stops at 0.4 and the length is 3.
    while (n < m_entries.size() &&
           DoseOptCompareShown(m_entries[n].m_startPressure.Get(), m_entries[n - 1].m_startPressure.Get(), absolute) >= 0)
        ++n;
    return n;
}

std::optional<std::uint16_t> CGasAdsDoseOpt::FindInsertPosition(double pressure, int selection, bool absolute) const {
    if (m_entries.empty()) return 0;
    const std::uint16_t n = GetRisingLength(absolute);
    const auto count = static_cast<std::uint16_t>(m_entries.size());
    // The list is not empty, so n is at least 1 and a selection of -1 searches the rising run.
    // Inserting 0.4 into 0.1, 0.3, 0.5, 0.4, 0.2 passes 0.1 and 0.3, meets 0.5 and returns 2.
    if (selection < n) {
        for (std::uint16_t i = 0; i < n; ++i) {
            const int order = DoseOptCompareShown(m_entries[i].m_startPressure.Get(), pressure, absolute);
            if (order == 0) return std::nullopt;
            if (order > 0) return i;
        }
        return n;
    }
    // Starts at the peak, the last entry of the rising run, so its pressure cannot be repeated. In
    // 0.1, 0.3, 0.5, 0.4, 0.2 a new 0.3 stops at 0.2 and returns 4. A new 0.6 already exceeds the
    // peak at index 2, and max(2, 3) puts it just after, as the new peak.
    for (auto i = static_cast<std::uint16_t>(n - 1); i < count; ++i) {
        const int order = DoseOptCompareShown(m_entries[i].m_startPressure.Get(), pressure, absolute);
        if (order == 0) return std::nullopt;
        if (order < 0) return std::max(i, n);
    }
    return count;
}

bool CGasAdsDoseOpt::IsEntryOrderValid(bool absolute) const {
    const std::size_t count = m_entries.size();
    auto order = [&](std::size_t i) {
        return DoseOptCompareShown(m_entries[i].m_startPressure.Get(), m_entries[i - 1].m_startPressure.Get(), absolute);
    };
    // One index runs through both loops and stops at the first pair that fits neither. 0.1, 0.3,
    // 0.2 reaches the end and passes; 0.3, 0.1, 0.2 stops at the second rise and fails, as does a
    // pair that looks equal.
    std::size_t i = 1;
    while (i < count && order(i) > 0) ++i;
    while (i < count && order(i) < 0) ++i;
    return i >= count;
}

CReportTableData* CGasAdsDoseOpt::AppendReportSettings(CReportPageData* page, CReportDataItemBase* previous,
                                                       bool showLabels) const {
    if (!page) return nullptr;
    const CStr title(res::IDS_CSR_DOSE_TITLE);
    CColumnTable table = CColumnTable::Create(showLabels, page, CTableCellText(title, {}), 3, 75, 775);
    table.SetColumnTitle(0, CStr(FormatFromResource(res::IDS_CSR_DOSE_START) % DPressureRel().GetUnitLabel()));
    table.SetColumnTitle(1, CStr(FormatFromResource(res::IDS_CSR_DOSE_INCREMENT) % DDoseIncrement().GetUnitLabel()));
    table.SetColumnTitle(2, CStr(res::IDS_CSR_DOSE_PARAMETER));
    for (const CGasAdsDoseOptEntry& entry : m_entries) {
        table.AddColumnText(0, entry.m_startPressure.Format());
        // A stored type other than these two sets neither flag, and the row then shows both the
        // increment and the parameter.
        const bool byParameter = entry.m_doseType == CGasAdsDoseOptEntry::DoseByParameter;
        const bool byIncrement = entry.m_doseType == CGasAdsDoseOptEntry::DoseByIncrement;
        table.AddColumnText(1, byParameter ? CStr(u" ") : entry.m_doseIncrement.Format());
        table.AddColumnText(2, byIncrement ? CStr(u" ") : CStr(boost::wformat(L"%.2f") % entry.m_doseParameter));
    }
    CReportTableData* last = table.GetItem(previous);
    if (!GetOwnerFeatureSet(GetOwner()).IsEnabled(kFeatureLowPressureGroup)) return last;

    const CStr groupTitle(boost::wformat(L"%s options") % title);
    CLabelValueTable group = CLabelValueTable::Create(showLabels, page, CTableCellText(groupTitle, {}), 75, 775);
    group.AddYesNoRow(res::IDS_CSR_LOW_DOSE_ON, m_lowPressureDose != 0);
    if (m_lowPressureDose != 0) {
        const CStr unit(res::IDS_CSR_UNIT_HOURS);
        group.AddQuantityRowById(res::IDS_CSR_LOW_DOSE_AMOUNT, DLowPressDose(m_lowPressureAmount), nullptr);
        group.AddNumericRowById(res::IDS_CSR_RANGE_MIN, 2, m_rangeMin, unit.GetText());
        group.AddNumericRowById(res::IDS_CSR_RANGE_MAX, 2, m_rangeMax, unit.GetText());
    }
    return group.GetItem(last);
}
