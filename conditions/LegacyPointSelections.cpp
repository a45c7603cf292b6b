// Older instruments kept, per point, which report types use it as flag bits in their data
// records; these turn the bits into the rows' report selections.

#include "conditions/CPressureTableBase.h"

#include "conditions/LegacyRecord.h"
#include "report/model/CReportListBase.h"

namespace {

constexpr std::size_t kLegacyFlagsOffset = 827;
constexpr std::size_t kLegacyRuleOffset = 8334;
constexpr std::size_t kLegacyPoOffset = 8524;
constexpr std::size_t kLegacyPressureOffset = 8604;
constexpr std::size_t kLegacyIsothermFlagsOffset = 18604;

constexpr ReportID kLegacySummary = 100;
constexpr ReportID kLegacyBET = 103;
constexpr ReportID kLegacyLangmuir = 104;
constexpr ReportID kLegacyTPlot = 105;
constexpr ReportID kLegacyBJHAds = 106;
constexpr ReportID kLegacyBJHDes = 107;
constexpr ReportID kLegacyHK = 108;
constexpr ReportID kLegacyDubinin = 109;
constexpr ReportID kLegacyMP = 110;

std::uint8_t LegacyByte(legacy::Record record, std::size_t position, std::size_t offset) {
    return legacy::Byte(record, position + offset);
}

float LegacyFloat(legacy::Record record, std::size_t position, std::size_t offset) {
    return legacy::F32(record, position + offset);
}

// A report type's position in the table's list, or -1 when the list lacks it.
int LegacyPosition(const CReportListBase& list, ReportID id) {
    // Positions from 0xFFFF up count as absent too, so the 16-bit cast in LegacySelect cannot
    // change a position.
    const int index = list.IndexOfId(id);
    return index >= 0 && index < 0xFFFF ? index : -1;
}

void LegacySelect(CPressureData& row, int position) {
    if (position >= 0) row.SetAssigned(static_cast<std::uint16_t>(position), true);
}

// Bits 1 and 2 are common to every layout; 4, 8 and 16 name `third`, `fourth` and `fifth`.
void LegacyApplyFlags(CPressureTableBase& table, std::span<const std::uint8_t> record, std::size_t position,
                      ReportID third, ReportID fourth, ReportID fifth) {
    const CReportListBase& list = table.GetReportList();
    const int bet = LegacyPosition(list, kLegacyBET);
    const int langmuir = LegacyPosition(list, kLegacyLangmuir);
    const int tplot = LegacyPosition(list, kLegacyTPlot);
    const int p4 = LegacyPosition(list, third);
    const int p8 = LegacyPosition(list, fourth);
    const int p16 = LegacyPosition(list, fifth);
    // The row loop only switches selections on, so rows are cleared first; otherwise an earlier
    // selection would survive where its bit is 0.
    table.SetAllRowsAssigned(false);
    for (std::uint16_t i = 0; i < table.GetRowCount(); ++i) {
        // One byte per row: with position 718, row 0 reads byte 718 + 827 = 1545. Past the
        // record's end the byte reads as 0, which leaves the row without selections.
        const std::uint8_t flags = LegacyByte(record, position, kLegacyFlagsOffset + i);
        CPressureData& row = table.GetRow(i);
        // Bit 1 selects two report types as a pair: if the list lacks either, neither is selected.
        // The other bits each depend on one type alone.
        if ((flags & 1) && bet >= 0 && langmuir >= 0) LegacySelect(row, bet), LegacySelect(row, langmuir);
        if (flags & 2) LegacySelect(row, tplot);
        if (flags & 4) LegacySelect(row, p4);
        if (flags & 8) LegacySelect(row, p8);
        if (flags & 16) LegacySelect(row, p16);
    }
}

} // namespace

// The table must already hold its rows, since flags are applied up to the current row count. A
// flag byte of 12 selects kLegacyHK and kLegacyDubinin here, but kLegacyBJHAds and kLegacyBJHDes
// in ApplyLegacyFlagsB.
void CPressureTableBase::ApplyLegacyFlagsA(std::span<const std::uint8_t> record, std::size_t position) {
    LegacyApplyFlags(*this, record, position, kLegacyHK, kLegacyDubinin, kLegacyMP);
}

void CPressureTableBase::ApplyLegacyFlagsB(std::span<const std::uint8_t> record, std::size_t position) {
    LegacyApplyFlags(*this, record, position, kLegacyBJHAds, kLegacyBJHDes, kLegacySummary);
}

// Only bits 1 and 2 are taken from these flag bytes. Adsorption and desorption follow from the
// order of the relative pressures, and the summary selection from a rule byte in a second pass.
void CPressureTableBase::ApplyLegacyIsothermFlags(std::span<const std::uint8_t> record, std::size_t position) {
    const CReportListBase& list = GetReportList();
    const int bet = LegacyPosition(list, kLegacyBET);
    const int langmuir = LegacyPosition(list, kLegacyLangmuir);
    const int tplot = LegacyPosition(list, kLegacyTPlot);
    const int adsorption = LegacyPosition(list, kLegacyBJHAds);
    const int desorption = LegacyPosition(list, kLegacyBJHDes);
    const int summary = LegacyPosition(list, kLegacySummary);
    SetAllRowsAssigned(false);

    const std::uint16_t n = GetRowCount();
    const float po = LegacyFloat(record, position, kLegacyPoOffset);
    bool ascending = true;
    double previous = 0.0;
    for (std::uint16_t i = 0; i < n; ++i) {
        const float pressure = LegacyFloat(record, position, kLegacyPressureOffset + 4u * i);
        const double r = legacy::SingleRatio(pressure, po);
        const std::uint8_t flags = LegacyByte(record, position, kLegacyIsothermFlagsOffset + i);
        // One fall ends the ascending part for good: ratios 0.2, 0.5, 0.9, 0.6, 0.8 give
        // adsorption to the first three rows and desorption to the last two. Equal neighbours do
        // not end it.
        if (i > 0 && previous > r) ascending = false;
        CPressureData& row = GetRow(i);
        if ((flags & 1) && bet >= 0 && langmuir >= 0) LegacySelect(row, bet), LegacySelect(row, langmuir);
        if (flags & 2) LegacySelect(row, tplot);
        if (r < 1.0) LegacySelect(row, ascending ? adsorption : desorption);
        previous = r;
    }

    const std::uint8_t rule = LegacyByte(record, position, kLegacyRuleOffset);
    if (rule == 0) return;
    int m = -1;
    float largest = 0.0f;
    for (std::uint16_t i = 0; i < n; ++i) {
        const float pressure = LegacyFloat(record, position, kLegacyPressureOffset + 4u * i);
        // The strict comparison keeps the first of several equal largest pressures.
        if (pressure > 0.0f && (m < 0 || pressure > largest)) m = i, largest = pressure;
    }
    const auto below = [&](int k) { return LegacyFloat(record, position, kLegacyPressureOffset + 4u * static_cast<std::size_t>(k)) < po; };
    int s = -1;
    // Rule 1 walks back from the largest pressure and rule 2 forward from the row after it, each
    // to the nearest pressure below Po. With Po 760 and pressures 700, 750, 765, 740, rule 1 finds
    // row 1 and rule 2 row 3.
    if (rule == 1) {
        for (int k = m; k >= 0 && s < 0; --k)
            if (below(k)) s = k;
    } else if (rule == 2) {
        for (int k = m + 1; k < n && s < 0; ++k)
            if (below(k)) s = k;
    }
    if (s < 0 || s >= n || summary < 0) return;
    LegacySelect(GetRow(static_cast<std::uint16_t>(s)), summary);
    if (!ascending || rule != 1) return;
    // `previous` now holds the last row's ratio. Ratios 0.2, 0.5, 0.9 give s = 2 and add row 1;
    // with a further 1.0 at the end s is still 2, but row 0 is added.
    if (previous < 1.0) {
        if (s >= 1) LegacySelect(GetRow(static_cast<std::uint16_t>(s - 1)), summary);
    } else if (s > 1) {
        LegacySelect(GetRow(static_cast<std::uint16_t>(s - 2)), summary);
    }
}
