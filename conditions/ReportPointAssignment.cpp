// The report point assignment of the gas-collection pressure table: older records kept each
// report's points as a selection; the ranges and assignment bits are rebuilt from them.

#include "conditions/CGasCollPressTable.h"
#include "conditions/ISummaryBranchPressure.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "report/model/CPressureRange.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportOptionsBase.h"
#include "report/model/CReportTypeBase.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

constexpr ReportID kAssignSummaryId = 100;
constexpr ReportID kAssignIsothermId = 102;

// For these reports the branch is the rows from the adsorption end onward; other ids use the rows
// before it.
bool AssignIsDesorptionReport(ReportID id) { return id == 107 || id == 121; }

} // namespace

// Works through the report positions one by one: reads the old bits at a position, derives the
// pressure range, then overwrites the bits. A run changes what the bits mean, so it is refused for
// stored versions above 1 unless `forced`.
bool CGasCollPressTable::AssignReportPoints(CReportOptionsBase& options, std::int32_t unused, bool forced) {
    (void)unused;
    if (!forced && GetStoredVersion() > 1) return false;

    // The options' list holds the ranges to be set, while the table's own list says which report
    // owns which bit position; the report id links them.
    const CReportListBase& reports = options.GetReportList();
    const CReportListBase& own = m_points.GetReportList();
    const std::uint16_t n = GetRowCount();
    const std::uint16_t positions = std::min<std::uint16_t>(own.GetCount(), CPressureData::kMaxReportIds);
    // The new bits of one position, one per row, gathered apart because the old bits are still
    // being read.
    std::vector<std::uint16_t> s(n);

    for (std::uint16_t k = 0; k < positions; ++k) {
        std::fill(s.begin(), s.end(), std::uint16_t{0});
        const CReportTypeBase* entry = own.GetAt(k);
        if (!entry) continue;
        const ReportID id = entry->GetReportId();
        // A stored count beyond the rows ends the branch at the last row.
        const std::uint16_t e = std::min(GetAdsorptionEnd(), n);
        const bool desorption = AssignIsDesorptionReport(id);
        // The branch is rows a up to but not including b. With 10 rows and an adsorption end of 6,
        // desorption covers rows 6 to 9.
        const std::uint16_t a = desorption ? e : 0;
        const std::uint16_t b = desorption ? n : std::min(m_adsorptionCount, n);

        CReportTypeBase* reportType = reports.FindById(id);
        CPressureRange* range = reportType ? reportType->GetPressureRange() : nullptr;
        // A report without a range keeps its old bits, as does an empty list entry above.
        if (!range) continue;

        bool addBetween = false;
        std::uint32_t c = 0;
        double low = 0.0;
        double high = 0.0;
        // Here the row flags become the bits directly and the range is left as it was.
        if (m_legacySelection == 0) {
            for (std::uint16_t i = 0; i < n; ++i) s[i] = m_points.GetRow(i).HasSelectedFlag() ? 1 : 0;
        } else {
            // The range's mode picks the scale: value 1 with a top of 1.0, or value 0 with the
            // absolute pressure limit as top.
            c = range->GetMode() != 0 ? 1 : 0;
            const double top = range->GetMode() != 0 ? 1.0 : DPressureAbs::Descriptor().upperLimit;
            if (id == kAssignSummaryId) {
                // Each branch keeps the relative pressure of its last assigned row, or -1 if it
                // has none.
                double lo = -1.0;
                double hi = -1.0;
                for (std::uint16_t i = 0; i < n; ++i) {
                    const CPressureData& row = m_points.GetRow(i);
                    if (!row.IsAssigned(k)) continue;
                    (i < e ? lo : hi) = row.GetPointValue(1);
                }
                if (auto* summary = dynamic_cast<ISummaryBranchPressure*>(reportType)) {
                    summary->SetBranchPressure(0, lo);
                    summary->SetBranchPressure(1, hi);
                }
                low = 0.0;
                high = 1.0;
            } else if (id == kAssignIsothermId) {
                low = 0.0;
                high = 1.0;
            } else {
                std::uint16_t f = 0;
                std::uint16_t l = 0;
                bool found = false;
                for (std::uint16_t i = a; i < b; ++i) {
                    if (!m_points.GetRow(i).IsAssigned(k)) continue;
                    if (!found) f = i;
                    l = i;
                    found = true;
                }
                auto value = [this, c](std::uint16_t row) { return m_points.GetRow(row).GetPointValue(c); };
                // The range edge falls halfway to the unselected neighbour: 0.1 before a first
                // point at 0.3 gives 0.2. A selection starting at the branch's first row gets the
                // open end instead, 0 for adsorption and top for desorption.
                const double x = (f != 0 && f != a) ? (value(static_cast<std::uint16_t>(f - 1)) + value(f)) * 0.5
                                                    : (desorption ? top : 0.0);
                const double y = (b != 0 && l != b - 1 && l + 1 < n)
                                     ? (value(static_cast<std::uint16_t>(l + 1)) + value(l)) * 0.5
                                     : (desorption ? 0.0 : top);
                // Desorption pressures fall along the rows, so x may be the larger edge.
                low = std::max(0.0, std::min(x, y));
                high = std::max(x, y);
                // With nothing selected the range collapses to a single value, and no row can lie
                // strictly inside it.
                if (!found || low == std::numeric_limits<double>::max() || high < 0.0) low = high = top;
                addBetween = true;
            }
            range->Set(low, high, range->GetMode());
        }
        if (addBetween) {
            for (std::uint16_t i = a; i < b; ++i) {
                const CPressureData& row = m_points.GetRow(i);
                const double v = row.GetPointValue(c);
                // Marks the exceptions: rows inside the range that the old selection left out.
                // Rows that were selected end with a clear bit.
                if (!row.IsAssigned(k) && v > low && v < high) s[i] = 1;
            }
        }
        for (std::uint16_t i = 0; i < n; ++i) m_points.GetRow(i).SetAssigned(k, s[i] != 0);
    }
    return true;
}
