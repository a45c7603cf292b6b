// The BET points of a data set, the run over a report's data sets with its notices, the
// validation checks and what the kind hands to user-defined reports and other kinds.

#include "foundation/CInterpolationTable.h"
#include "foundation/MessageFormat.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "reporttypebase/GAD.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "resources/ids/BETReport.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>

namespace {

// CheckBETRange passes fitted relative pressures from 0.05 to 0.3, the usual BET range, with both
// ends allowed.
constexpr double kBETRangeLow = 0.05;
constexpr double kBETRangeHigh = 0.3;
// CheckCorrelation fails below this, so a fit at exactly 0.9975 passes and one at 0.9974 does not.
constexpr double kBETCorrelationLimit = 0.9975;
constexpr double kBETConstantLimit = 300.0;

double BETRelativeOf(const CPressureTableBase& table, std::uint16_t row) {
    return table.GetRow(row).GetPointValue(GAD::kRelativeColumn);
}

// Why a record of status 1 has no line, from the points of its fit window: the status is said
// of fewer than two points, but amounts without a transform or one shared pressure fail it too.
unsigned BETTooFewReason(const CBETResults& result) {
    const std::uint32_t n = std::min(result.betX.GetCount(), result.betY.GetCount());
    if (n < 2) return res::IDS_BET_REASON_TOO_FEW_POINTS;
    bool anyNumber = false, anyAmount = false, allAmounts = true, spread = false;
    for (std::uint32_t k = 0; k < n; ++k) {
        const double y = result.betY[k];
        anyNumber = anyNumber || std::isfinite(y);
        const bool amount = std::isfinite(y) && y > 0.0 && std::isfinite(result.betX[k]);
        anyAmount = anyAmount || amount;
        allAmounts = allAmounts && amount;
        spread = spread || result.betX[k] != result.betX[0];
    }
    // The order of the tests decides the notice. Amounts 5 and -1 give a number and an amount but
    // not all amounts, hence no transform; amounts -1 and -2 already stop at no amount.
    if (!anyNumber) return res::IDS_BET_REASON_NO_NUMBER;
    if (!anyAmount) return res::IDS_BET_REASON_NO_AMOUNT;
    if (!allAmounts) return res::IDS_BET_REASON_NO_TRANSFORM;
    if (!spread) return res::IDS_BET_REASON_ONE_PRESSURE;
    // A line whose figures are not numbers or whose area is below 0 (a damaged cross-section).
    return res::IDS_BET_REASON_OTHER;
}

} // namespace

// Fills points with one entry per exclusion flag of the data set. With report pressures in use
// outside interactive work, the measured points are replaced at the end by spline values at those
// pressures.
void CBETReportType::PrepareDataSet(SBETPoints& points, const GAD& dataSet) {
    points.crossSectionalArea = dataSet.crossSectionalArea;
    // The window and range come from the sample's own settings, the report-pressures mode from
    // the object that computes.
    const auto* own = dynamic_cast<const CBETReportType*>(dataSet.FindReportType(kReportId));
    // Without BET settings of its own the data set yields no points. The arrays are emptied
    // because DoPlotReport uses the same points object for one data set after another.
    if (!own) {
        points.x.Resize(0);
        points.y.Resize(0);
        points.flags.Resize(0);
        return;
    }
    const double from = own->m_BETFrom;
    const double to = own->m_BETTo;
    const double lower = own->range.lowerLimit;
    const double upper = own->range.upperLimit;

    GADFlagVector excluded;
    dataSet.GetExclusionFlags(true, kReportId, excluded);
    const std::uint32_t n = excluded.GetCount();
    const std::uint16_t rows = dataSet.points.GetCount();
    points.x.ResizeForOverwrite(n);
    points.y.ResizeForOverwrite(n);
    points.flags.ResizeForOverwrite(n);
    // The rows read in one pass over the table's storage, not through a call a value.
    auto row = dataSet.points.begin();
    for (std::uint32_t k = 0; k < n; ++k) {
        // There can be more flags than table rows; entries past the table get 0.0 and row is not
        // advanced beyond the end.
        const bool inTable = k < rows;
        const double x = inTable ? row->Values.Columns[GAD::kRelativeColumn] : 0.0;
        const double y = inTable ? row->Values.Columns[GAD::kQuantityColumn] : 0.0;
        if (inTable) ++row;
        points.x[k] = x;
        points.y[k] = y;
        std::uint16_t flags = SBETPoints::kPresent;
        // At relative pressure 1 the BET transform divides by 1 - x = 0, so x must stay below 1
        // whatever the limits say.
        if (lower <= x && x <= upper && x < 1.0 && excluded[k] == 0) flags |= SBETPoints::kInRange;
        points.flags[k] = flags;
    }

    // Interactive use works on the measured points even when report pressures are switched on.
    if (m_UseReportPressures == 0 || IsInteractive()) {
        for (std::uint32_t k = 0; k < n; ++k) {
            const double x = points.x[k];
            // The window bit ignores exclusions: with a window of 0.05 to 0.3, an excluded point
            // at 0.2 gets kInWindow but not kInRange.
            if (from <= x && x <= to && x < 1.0) points.flags[k] |= SBETPoints::kInWindow;
        }
        return;
    }

    const std::uint16_t tableRows = m_ReportPressures.GetCount();
    std::uint16_t rising = 0;
    double before = -1.0;
    // Only the leading run of pressures that never fall is used; equal neighbours stay in it. From
    // 0.05, 0.1, 0.2, 0.15, 0.3 the first three count and no point is made for the last two.
    while (rising < tableRows) {
        const double p = BETRelativeOf(m_ReportPressures, rising);
        if (p < before) break;
        before = p;
        ++rising;
    }
    // On this return and the next one the measured points stay, with none of them flagged
    // kInWindow.
    if (tableRows == 0 || rising < 3) {
        AddErrorMessage(res::IDS_BET_REPORT_PRESSURES_UNUSABLE);
        return;
    }
    if (!CheckReportPressures(dataSet)) return;

    CInterpolationTable spline(points.x, points.y, CInterpolationTable::Spline);
    SBETPoints interpolated;
    interpolated.crossSectionalArea = points.crossSectionalArea;
    interpolated.x.Resize(rising);
    interpolated.y.Resize(rising);
    interpolated.flags.Resize(rising);
    for (std::uint16_t r = 0; r < rising; ++r) {
        const double p = BETRelativeOf(m_ReportPressures, r);
        interpolated.x[r] = p;
        interpolated.y[r] = spline.Evaluate(p);
        std::uint16_t flags = SBETPoints::kPresent | SBETPoints::kInterpolated;
        // Interpolated points are judged by the window and the limit of 1 alone; range limits and
        // exclusions play no part.
        if (p < 1.0) flags = (from <= p && p <= to) ? 15 : 11;
        interpolated.flags[r] = flags;
    }
    points = interpolated;
}

// Tests that the measured data reach around the report pressures. Fewer than 3 rows pass at once,
// which also keeps tableRows - 2 from going below 0 further down.
bool CBETReportType::CheckReportPressures(const GAD& dataSet) {
    const std::uint16_t tableRows = m_ReportPressures.GetCount();
    if (m_UseReportPressures == 0 || tableRows < 3) return true;
    const std::uint16_t rows = dataSet.points.GetCount();
    bool passes = rows > 0 && BETRelativeOf(m_ReportPressures, 0) > BETRelativeOf(dataSet.points, 0);
    if (passes) {
        // Some measured point after the first must lie above the second to last report pressure.
        // For 0.05, 0.1, 0.2, 0.3 a highest measured pressure of 0.25 is enough, since 0.25 > 0.2.
        const double secondToLast = BETRelativeOf(m_ReportPressures, static_cast<std::uint16_t>(tableRows - 2));
        bool above = false;
        for (std::uint16_t r = 1; r < rows && !above; ++r) above = BETRelativeOf(dataSet.points, r) > secondToLast;
        passes = above;
    }
    if (!passes) AddErrorMessage(res::IDS_BET_REPORT_PRESSURES_OUTSIDE);
    return passes;
}

// An index past the run or an empty slot gives the shared default record, so callers need no test.
// Do not keep the reference across DoPlotReport, which overwrites or drops the records.
const CBETResults& CBETReportType::GetResults(std::size_t index) const {
    static const CBETResults defaultRecord;
    if (index >= m_Results.size() || !m_Results[index]) return defaultRecord;
    return *m_Results[index];
}

bool CBETReportType::DoPlotReport(GADList& list, std::int32_t count) {
    // Cleared first and set again only at the end, so a refused or broken-off run leaves it 0.
    m_Computed = 0;
    if (!AcceptsDataSetCount(count)) return false;
    // The previous run's records are computed again in their own buffers: a report made again
    // allocates nothing for them. A record someone else still holds is left to them.
    std::vector<std::shared_ptr<CBETResults>> previous;
    previous.swap(m_Results);
    SBETPoints points;
    const bool done = RunDataSets(list, count, m_failures, [&](const GAD& dataSet, std::size_t i) {
        // A heading goes in once for this object; an overlay's only when overlays are drawn.
        if (i == 0 || OverlaysSamples()) AddDataSetHeading(dataSet, i, m_PrimaryNotice, m_OverlayNotices);
        PrepareDataSet(points, dataSet);
        std::shared_ptr<CBETResults> record;
        if (i < previous.size() && previous[i].use_count() == 1) {
            record = std::move(previous[i]);
            record->Compute(points);
        } else {
            record = std::make_shared<CBETResults>(points);
        }
        // Pushed before any return of this lambda, so a failed data set still has its record and
        // later ones keep their index.
        m_Results.push_back(std::move(record));
        const CBETResults& result = *m_Results.back();
        bool ok = result.IsUsable();
        if (!ok) {
            // The bits above the lowest four hold the reason: status 1 gives 0, 17 gives 1 and 33
            // gives 2.
            const int reason = result.status >> 4;
            AddErrorMessage(reason == 0   ? BETTooFewReason(result)
                            : reason == 1 ? res::IDS_BET_REASON_ZERO_INTERCEPT
                                          : res::IDS_BET_REASON_OTHER);
        }
        ok = ok && CheckReportPressures(dataSet);
        if (i == 0 && !ok) {
            AddErrorMessage(res::IDS_BET_FIRST_SET_FAILED);
            return EDataSetOutcome::FailedUnflagged;
        }
        // Outside the overlay modes no data set is flagged and no result notice goes in.
        if (!OverlaysSamples() && !(IsInteractive() && UsesAllSamples())) return EDataSetOutcome::Usable;
        if (!ok) return EDataSetOutcome::Failed;
        AddResultNotice(m_ResultNotice);
        return EDataSetOutcome::Usable;
    });
    if (!done) return false;
    m_Computed = 1;
    return true;
}

void CBETReportType::AddCheckRows(CLabelValueTable* table, unsigned labelId, const CStr& status,
                                  const CStr& remark) const {
    // 5180 also labels a result row, with its colon; a check's name stands without it.
    if (table) table->AddRowPair(LabelWithoutColon(CStr(labelId)), status, remark);
}

// Like the other three checks it judges data set 0 only and returns true for a pass. Validate
// passes no table and wants the result alone; AddCheckRows then writes nothing.
bool CBETReportType::CheckBETConstant(CLabelValueTable* table) const {
    const double c = GetResults(0).C;
    if (c < 0.0) {
        AddCheckRows(table, res::IDS_BET_CHECK_CONSTANT, CStr(res::IDS_BET_CONSTANT_NEGATIVE),
                     CStr(res::IDS_BET_CONSTANT_NEGATIVE_REMARK));
        return false;
    }
    if (c > kBETConstantLimit) {
        AddCheckRows(table, res::IDS_BET_CHECK_CONSTANT, CStr(res::IDS_BET_CONSTANT_HIGH), CStr());
        return false;
    }
    AddCheckRows(table, res::IDS_BET_CHECK_CONSTANT, CStr(res::IDS_BET_CHECK_PASSED), CStr());
    return true;
}

bool CBETReportType::CheckCorrelation(CLabelValueTable* table) const {
    if (GetResults(0).correlation < kBETCorrelationLimit) {
        boost::wformat status = FormatFromResource(res::IDS_BET_CORRELATION_LOW);
        // The prefix ends in the blank that part titles need; the text puts its own.
        status % CStr(res::IDS_BET_PREFIX).TrimRight();
        AddCheckRows(table, res::IDS_BET_CHECK_CORRELATION, CStr(status), CStr(res::IDS_BET_CORRELATION_REMARK));
        return false;
    }
    AddCheckRows(table, res::IDS_BET_CHECK_CORRELATION, CStr(res::IDS_BET_CHECK_PASSED), CStr());
    return true;
}

bool CBETReportType::CheckSurfaceArea(CLabelValueTable* table) const {
    if (GetResults(0).surfaceArea < 0.0) {
        AddCheckRows(table, res::IDS_BET_CHECK_AREA, CStr(res::IDS_BET_AREA_NEGATIVE),
                     CStr(res::IDS_BET_AREA_NEGATIVE_REMARK));
        return false;
    }
    AddCheckRows(table, res::IDS_BET_CHECK_AREA, CStr(res::IDS_BET_CHECK_PASSED), CStr());
    return true;
}

// Looks at the first and last fitted pressures only, so it relies on betX being in ascending
// order. Without fitted points it passes and adds no row. A fit from 0.06 to 0.32 fails because
// 0.32 > 0.3.
bool CBETReportType::CheckBETRange(CLabelValueTable* table) const {
    const CNumVector<double>& fitted = GetResults(0).betX;
    if (fitted.GetCount() == 0) return true;
    if (fitted[0] < kBETRangeLow || fitted[fitted.GetCount() - 1] > kBETRangeHigh) {
        AddCheckRows(table, res::IDS_BET_CHECK_RANGE, CStr(res::IDS_BET_RANGE_OUTSIDE),
                     CStr(res::IDS_BET_RANGE_OUTSIDE_REMARK));
        return false;
    }
    AddCheckRows(table, res::IDS_BET_CHECK_RANGE, CStr(res::IDS_BET_CHECK_PASSED), CStr());
    return true;
}

// Runs the whole computation and then the checks; the result is true when at least one check
// failed, the reverse of what the checks themselves return.
bool CBETReportType::Validate(GADList& list) {
    DoPlotReport(list, GetSampleCount(list));
    // Every check runs, even after one failed.
    const bool constant = CheckBETConstant(nullptr);
    const bool correlation = CheckCorrelation(nullptr);
    const bool area = CheckSurfaceArea(nullptr);
    const bool betRange = CheckBETRange(nullptr);
    return !(constant && correlation && area && betRange);
}

// Adds the four checks as one table, from the records the last run left. If AddNotGeneratedNotice
// adds an item, that takes the table's place.
CReportDataItemBase* CBETReportType::AppendValidationDetails(CReportPageData& page, CReportModel& model, GADList& list,
                                                             CReportDataItemBase* previous) {
    (void)model;
    CReportDataItemBase* notice = AddNotGeneratedNotice(list, page, previous);
    if (notice != previous) return notice;
    CLabelValueTable table(&page, CTableCellText(GetReportName(), {}), 75, 775);
    CheckBETConstant(&table);
    CheckCorrelation(&table);
    CheckSurfaceArea(&table);
    CheckBETRange(&table);
    table.AddBlankRow();
    return table.GetItem(previous);
}

// The keys are the names under which the figures are looked up, so renaming one breaks its users.
// An index outside 0 to 25 or an unusable record adds nothing.
void CBETReportType::AddScriptResults(SReportResults& results, int sampleIndex) {
    if (sampleIndex < 0 || sampleIndex >= 26) return;
    const CBETResults& result = GetResults(static_cast<std::size_t>(sampleIndex));
    if (!result.IsUsable()) return;
    results.values["surface area"] = result.surfaceArea;
    results.values["bet constant"] = result.C;
    results.values["monolayer capacity"] = result.Vm;
}

// Works on a local record, so m_Results keeps the last run's figures; PrepareDataSet can still add
// error messages to this object.
double CBETReportType::ComputeSurfaceArea(const GAD& dataSet) {
    SBETPoints points;
    PrepareDataSet(points, dataSet);
    return CBETResults(points).surfaceArea;
}
