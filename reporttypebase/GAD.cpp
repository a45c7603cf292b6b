/*
 * Holds one sample's isotherm and hands report kinds the points they may use. FillPoints copies
 * the collected rows, and when they reach past the two branch counts it indexes the further cycles
 * and cuts the point table back to the first. The branch counts must be set before that, because
 * the branch bounds are worked out from them and the current size of the point table. Readers then
 * take a branch's rows, drop those masked for a kind or outside its pressure range, and return x
 * and quantity pairs. Exclusion edits go the other way, from the point table into the sample's
 * collected table.
 */
#include "reporttypebase/GAD.h"

#include "adsorptive/CGasCompressibilityBase.h"
#include "conditions/BranchTurningPoints.h"
#include "foundation/CFileSpec.h"
#include "foundation/CInterpolationTable.h"
#include "foundation/MessageFormat.h"
#include "foundation/PositionalFormat.h"
#include "report/model/CReportListBase.h"
#include "reporttypebase/CReportType.h"
#include "reporttypebase/IGADSample.h"
#include "resources/ids/SurfaceReports.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>

namespace {

// The reference outlives the call, so the empty list for a missing sample is static.
const CReportListBase& GADReportKinds(const IGADSample* sample) {
    static const CReportListBase none;
    return sample ? sample->GetReportKinds() : none;
}

// Position of the kind among the table's kinds that take a point selection; past every bit
// (so no row reads as excluded and none is written) when the kind is not among them.
std::uint16_t GADExclusionBit(const CPressureTableBase& table, ReportID reportId) {
    // A negative index means the kind is not in the list. The result belongs to this table's own
    // list, so look it up again for another table instead of reusing it.
    const int index = table.GetReportList().IndexOfId(reportId);
    return index < 0 ? CPressureData::kMaxReportIds : static_cast<std::uint16_t>(index);
}

// The limits may come in either order: 0.3 and 0.05 accept 0.1 just as 0.05 and 0.3 do. An x that
// is not a number fails both comparisons and lies outside.
bool GADWithin(double lower, double upper, double x) {
    return (lower <= x && x <= upper) || (upper <= x && x <= lower);
}

// In place: a temporary point would cost a constructor and an out-of-line destructor a row.
void GADSetPoint(CVHPoint& point, double x, double y) {
    point.At(0) = x;
    point.At(1) = y;
}

// Drops the point once the table holds 65535 rows. One more would wrap the 16-bit size to 0 and
// empty the table.
void GADAppendPoint(GADPointTable& points, const CVHPoint& point) {
    const std::uint16_t n = points.GetCount();
    if (n == 0xFFFF) return;
    points.SetSize(static_cast<std::uint16_t>(n + 1));
    points[n] = point;
}

} // namespace

GAD::GAD(IGADSample* sample)
    : points(GADReportKinds(sample)), fullPoints(GADReportKinds(sample)), m_sample(sample) {
    points.RemoveAll();
}

GAD::~GAD() = default;

// The pressure range, the display letter and the sample pointer keep their values.
void GAD::Reset() {
    densityFactor = 0.0;
    crossSectionalArea = 0.0;
    adsorptiveValue = 0.0;
    analysisTemperature = 0.0;
    adsorptionCount = 0;
    desorptionCount = 0;
    gasName = CStr(u"N2");
    points.RemoveAll();
    // A refill must not keep the cycles of the previous one: the flag goes with its lists.
    fullPoints.RemoveAll();
    cycleAdsorptionEnds.clear();
    cycleDesorptionEnds.clear();
    hasFurtherCycles = 0;
}

void GAD::CopyPoints(const CPressureTableBase& table) {
    points.AssignFrom(table);
}

// With counts 20 and 15, a collected table of 34 or 35 rows is kept whole, while one of 60 rows is
// indexed and cut to 34. The single-cycle path returns without touching the cycle lists, so a
// refill depends on Reset having cleared them.
void GAD::FillPoints(const CPressureTableBase& collected) {
    CopyPoints(collected);
    if (collected.GetCount() <= adsorptionCount + desorptionCount) return;
    // Has to run while the point table still has all the rows, since SharedRow compares the counts
    // with its size.
    BuildCycleIndex(collected);
    const std::uint16_t firstCycle = GetBranchEnd(false);
    // The larger end matters when there is no desorption: counts 20 and 0 in 60 rows give a
    // desorption end of 19, and cutting there would lose the last adsorption row.
    points.SetSize(std::max(firstCycle, GetBranchEnd(true)));
}

// 0 becomes A and 2 becomes C, while 66 is already the code of B and stays.
void GAD::SetDisplayLetter(std::uint8_t value) {
    if (value < 32)
        displayLetter = static_cast<char16_t>(u'A' + value);
    else if (value >= 127)
        displayLetter = u'Z';
    else
        displayLetter = static_cast<char16_t>(value);
}

// Counts 20 and 15 give 0 for a table of 35 rows and 1 for 34. Any other mismatch also gives 1, so
// the answer can change whenever the point table is resized.
std::uint16_t GAD::SharedRow() const {
    return adsorptionCount + desorptionCount != points.GetCount() ? 1 : 0;
}

std::uint16_t GAD::GetBranchStart(bool adsorption) const {
    if (adsorption) return 0;
    const std::uint16_t s = SharedRow();
    // With a shared turning point and 20 adsorption rows, desorption starts at row 19, which is
    // also the last adsorption row. The test keeps a count of 0 from going below row 0.
    const std::uint16_t start = adsorptionCount > s ? static_cast<std::uint16_t>(adsorptionCount - s) : 0;
    return std::min(start, points.GetCount());
}

std::uint16_t GAD::GetBranchEnd(bool adsorption) const {
    // Counts that promise more rows than the table holds never reach its default row.
    if (adsorption) return std::min(adsorptionCount, points.GetCount());
    // Summed in 32 bits, so two large 16-bit counts cannot wrap before the clamp. Counts 20 and 15
    // with a shared row end at 34.
    const std::uint32_t end = std::uint32_t{adsorptionCount} + desorptionCount;
    const std::uint32_t s = SharedRow();
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(end > s ? end - s : 0, points.GetCount()));
}

// For both branches the rows run from 0 to the desorption end, so a shared turning point is read
// once. An end before the start is raised to it, which lets callers subtract the two without
// wrapping.
void GAD::BranchRows(int branchMode, std::uint16_t& first, std::uint16_t& end) const {
    first = branchMode == GAD_DESORPTION ? GetBranchStart(false) : 0;
    end = branchMode == GAD_ADSORPTION ? GetBranchEnd(true) : GetBranchEnd(false);
    if (end < first) end = first;
}

void GAD::CollectPointsForReport(GADPointTable& out, std::uint32_t xColumn, ReportID reportId, const CPressureRange& range,
                                 int branchMode, bool skipNegative, bool skipNonFinite) const {
    const std::uint16_t bit = GADExclusionBit(points, reportId);
    // The range's mode decides which pressure its limits are compared with. This is independent of
    // the x column, so x may be another column than the one tested.
    const std::uint32_t rangeColumn = range.GetMode() != 0 ? kRelativeColumn : kAbsoluteColumn;
    std::uint16_t first = 0;
    std::uint16_t end = 0;
    BranchRows(branchMode, first, end);
    // Every kind reads its points here, several times a report: the rows are read where they
    // lie and the points written over the output's own (a refill of the same size neither
    // destroys nor makes a point), cut back to those taken.
    const std::uint32_t x = std::min(xColumn, NPressureData::kColumnCount - 1);
    // A kind without a bit gets an empty mask, which matches no row, so none is skipped as
    // excluded.
    const std::uint32_t mask = bit < CPressureData::kMaxReportIds ? 1u << bit : 0u;
    out.SetSize(static_cast<std::uint16_t>(end - first));
    std::uint16_t taken = 0;
    for (auto row = points.begin() + first, last = points.begin() + end; row != last; ++row) {
        if ((row->AssignedMask & mask) != 0) continue;
        const double quantity = row->Values.Columns[kQuantityColumn];
        // A quantity that is not a number passes this test, as the comparison is false. Only
        // skipNonFinite removes it.
        if (skipNegative && quantity < 0.0) continue;
        if (skipNonFinite && !(std::isfinite(quantity) && std::isfinite(row->Values.Columns[x]))) continue;
        if (!range.Contains(row->Values.Columns[rangeColumn])) continue;
        GADSetPoint(out[taken++], row->Values.Columns[x], quantity);
    }
    out.SetSize(taken);
}

std::uint16_t GAD::GetExclusionBit(ReportID reportId) const { return GADExclusionBit(points, reportId); }

// GetReportAndAllPoints repeats this choice of range, branch and filters in its own loop. Change
// both together, or the same kind gets different points from the two.
void GAD::GetReportPoints(GADPointTable& out, std::uint32_t xColumn, const CReportType& kind) const {
    const ReportID id = kind.GetReportId();
    const CReportType* own = FindReportType(id);
    const CPressureRange& range = own ? own->range : kind.range;
    const int branch = id == 107 || id == 121 ? GAD_BOTH : GAD_ADSORPTION;
    CollectPointsForReport(out, xColumn, id, range, branch, true, true);
}

// Walks the table in three stretches: rows before the branch, the branch, and rows after it. With
// 34 rows and 20 in adsorption, the first is empty, 20 rows are tested for `out`, and 14 go into
// `all` alone.
void GAD::GetReportAndAllPoints(GADPointTable& out, GADPointTable& all, std::uint32_t xColumn,
                                const CReportType& kind) const {
    const ReportID id = kind.GetReportId();
    const CReportType* own = FindReportType(id);
    const CPressureRange& range = own ? own->range : kind.range;
    const int branch = id == 107 || id == 121 ? GAD_BOTH : GAD_ADSORPTION;
    const std::uint16_t bit = GADExclusionBit(points, id);
    const std::uint32_t rangeColumn = range.GetMode() != 0 ? kRelativeColumn : kAbsoluteColumn;
    std::uint16_t first = 0;
    std::uint16_t end = 0;
    BranchRows(branch, first, end);
    const std::uint32_t x = std::min(xColumn, NPressureData::kColumnCount - 1);
    const std::uint32_t mask = bit < CPressureData::kMaxReportIds ? 1u << bit : 0u;
    // A row is large and the tables long: each is read once for both outputs.
    out.SetSize(static_cast<std::uint16_t>(end - first));
    all.SetSize(points.GetCount());
    // The range's test where the rows are read: a call a row costs as much as the reading.
    const double lower = range.lowerLimit;
    const double upper = range.upperLimit;
    auto row = points.begin();
    auto to = all.begin();
    // Rows outside the branch go into `all` only; the branch's rows are tested for `out` too.
    const auto allOnly = [&](auto stop) {
        for (; row != stop; ++row, ++to) GADSetPoint(*to, row->Values.Columns[x], row->Values.Columns[kQuantityColumn]);
    };
    allOnly(points.begin() + first);
    auto taken = out.begin();
    // The write position in `all` advances in the loop header, so a `continue` still moves it on.
    // Entry i of `all` therefore stays row i of the point table, even for excluded or non-finite
    // rows.
    for (const auto last = points.begin() + end; row != last; ++row, ++to) {
        const double quantity = row->Values.Columns[kQuantityColumn];
        const double xValue = row->Values.Columns[x];
        GADSetPoint(*to, xValue, quantity);
        if ((row->AssignedMask & mask) != 0) continue;
        const double ranged = row->Values.Columns[rangeColumn];
        if (quantity < 0.0 || !std::isfinite(quantity) || !std::isfinite(xValue) || !GADWithin(lower, upper, ranged))
            continue;
        GADSetPoint(*taken++, xValue, quantity);
    }
    allOnly(points.end());
    out.SetSize(static_cast<std::uint16_t>(taken - out.begin()));
}

// Appends to both vectors without clearing them, so branches or samples can be gathered by
// repeated calls. Negative quantities are left out, but values that are not finite are kept.
void GAD::CollectPointColumns(std::vector<double>& xs, std::vector<double>& ys, std::uint32_t xColumn, ReportID reportId,
                              const CPressureRange& range, int branchMode) const {
    GADPointTable selected;
    CollectPointsForReport(selected, xColumn, reportId, range, branchMode, true);
    for (const CVHPoint& point : selected) {
        xs.push_back(point.X());
        ys.push_back(point.Y());
    }
}

bool GAD::GetQuantityAtPressure(double& pressure, double& quantity, ReportID reportId, const CPressureRange& range,
                                int branchMode, bool interpolate) const {
    double lower = range.GetLowerLimit();
    double upper = range.GetUpperLimit();
    // A range whose lower limit is not below its upper one counts as unset, and the sample's own
    // kind supplies the limits. If that kind is not found, the given limits stay.
    if (!(lower < upper)) {
        if (const CReportType* kind = FindReportType(reportId)) {
            lower = kind->range.GetLowerLimit();
            upper = kind->range.GetUpperLimit();
        }
    }
    const std::uint16_t bit = GADExclusionBit(points, reportId);
    std::uint16_t first = 0;
    std::uint16_t end = 0;
    BranchRows(branchMode, first, end);
    std::vector<double> ps;
    std::vector<double> qs;
    // Also the cut-off for the nearest row: one at a distance of 10 or more is not taken.
    double nearestDistance = 10.0;
    const CPressureData* nearest = nullptr;
    for (std::uint16_t r = first; r < end; ++r) {
        const CPressureData& row = points.GetRow(r);
        // The limits are compared with the relative pressure here, whatever the range's mode.
        const double p = row.GetPointValue(kRelativeColumn);
        if (!GADWithin(lower, upper, p) || row.IsAssigned(bit)) continue;
        const double q = row.GetPointValue(kQuantityColumn);
        // The first exact match ends the search in both modes. Its quantity is written even when
        // it is zero or negative, and the answer is then false.
        if (p == pressure) {
            quantity = q;
            return quantity > 0.0;
        }
        if (interpolate) {
            ps.push_back(p);
            qs.push_back(q);
        } else if (std::fabs(p - pressure) < nearestDistance) {
            nearestDistance = std::fabs(p - pressure);
            nearest = &row;
        }
    }
    if (!interpolate) {
        if (nearest) {
            pressure = nearest->GetPointValue(kRelativeColumn);
            quantity = nearest->GetPointValue(kQuantityColumn);
        }
        return quantity > 0.0;
    }
    // A spline needs two rows. With fewer, pressure and quantity stay as the caller set them, even
    // if one row was counted.
    if (ps.size() < 2) return quantity > 0.0;
    // The span runs between the first and last counted rows in table order, not between the
    // smallest and largest pressure.
    if (GADWithin(ps.front(), ps.back(), pressure)) {
        CInterpolationTable spline(static_cast<std::uint32_t>(ps.size()), ps.data(), qs.data(), CInterpolationTable::Spline);
        quantity = spline.Evaluate(pressure);
    } else {
        // For rows from 0.1 to 0.3 and a pressure of 0.35, the distances are 0.25 and 0.05, so the
        // last row is taken and the pressure becomes 0.3. A tie also goes to the last row.
        const std::size_t end_ = std::fabs(ps.back() - pressure) > std::fabs(ps.front() - pressure) ? 0 : ps.size() - 1;
        pressure = ps[end_];
        quantity = qs[end_];
    }
    return quantity > 0.0;
}

void GAD::GetExclusionFlags(bool adsorption, ReportID reportId, GADFlagVector& flags) const {
    const std::uint16_t bit = GADExclusionBit(points, reportId);
    const std::uint16_t first = GetBranchStart(adsorption);
    const std::uint16_t end = std::max(first, GetBranchEnd(adsorption));
    const std::uint32_t mask = bit < CPressureData::kMaxReportIds ? 1u << bit : 0u;
    // The old contents need no clearing, as the loop writes one entry for each row of the branch.
    flags.ResizeForOverwrite(static_cast<std::uint32_t>(end - first));
    std::uint16_t* flag = flags.data();
    for (auto row = points.begin() + first, last = points.begin() + end; row != last; ++row)
        *flag++ = (row->AssignedMask & mask) != 0 ? 1 : 0;
}

// Flag i belongs to row first + i: with desorption starting at row 19, flag 3 goes to row 22.
// Flags past the branch end are ignored, and rows without a flag keep their bit. A shared turning
// point is one row, so setting it through one branch changes it for the other.
const GADFlagVector& GAD::ApplyBranchExclusionFlags(bool adsorption, ReportID reportId, const GADFlagVector& flags) {
    const std::uint16_t bit = GADExclusionBit(points, reportId);
    CPressureTable* collected = m_sample ? m_sample->GetCollectedPressureTable() : nullptr;
    // The collected table has its own list of kinds, so the bit is looked up there separately.
    const std::uint16_t collectedBit = collected ? GADExclusionBit(*collected, reportId) : CPressureData::kMaxReportIds;
    const std::uint16_t first = GetBranchStart(adsorption);
    const std::uint16_t end = std::max(first, GetBranchEnd(adsorption));
    for (std::uint32_t i = 0; i < flags.GetCount() && first + i < end; ++i) {
        const auto r = static_cast<std::uint16_t>(first + i);
        points.GetRow(r).SetAssigned(bit, flags[i] != 0);
        // The same row number fits both tables because the point table holds the leading rows of
        // the collected one.
        if (collected && r < collected->GetCount()) collected->GetRow(r).SetAssigned(collectedBit, flags[i] != 0);
    }
    return flags;
}

// Copies cleared bits as well as set ones, so a point taken back in is also restored in the
// collected table. Rows beyond the point table, such as those of further cycles, keep their bits.
void GAD::CommitExclusions(ReportID reportId) {
    CPressureTable* collected = m_sample ? m_sample->GetCollectedPressureTable() : nullptr;
    if (!collected) return;
    const std::uint16_t bit = GADExclusionBit(points, reportId);
    const std::uint16_t collectedBit = GADExclusionBit(*collected, reportId);
    const std::uint16_t rows = std::min(points.GetCount(), collected->GetCount());
    for (std::uint16_t r = 0; r < rows; ++r) collected->GetRow(r).SetAssigned(collectedBit, points.GetRow(r).IsAssigned(bit));
}

// The full table is filled by BuildCycleIndex, so after a Reset and a single-cycle fill both
// outputs are empty.
void GAD::GetFullTablePoints(GADPointTable& relative, GADPointTable& absolute) const {
    fullPoints.CollectPoints(relative, kRelativeColumn);
    fullPoints.CollectPoints(absolute, kAbsoluteColumn);
}

void GAD::GetCyclePoints(GADPointTable& relative, GADPointTable& absolute, std::uint32_t cycle, int part) const {
    relative.RemoveAll();
    absolute.RemoveAll();
    const std::size_t entries = std::min(cycleAdsorptionEnds.size(), cycleDesorptionEnds.size());
    if (cycle < 1 || cycle + 1 > entries) return;
    // The stored ends are inclusive row numbers, and a part starts on the row where the previous
    // one ended, so the curves join. With adsorption ends 19 and 45 and desorption ends 33 and 59,
    // cycle 1 gives rows 33 to 45 for part 0, 45 to 59 for part 1 and 33 to 59 for part 2.
    std::uint32_t first = cycleDesorptionEnds[cycle - 1];
    std::uint32_t last = cycleAdsorptionEnds[cycle];
    if (part == 1) {
        first = cycleAdsorptionEnds[cycle];
        last = cycleDesorptionEnds[cycle];
    } else if (part == 2) {
        last = cycleDesorptionEnds[cycle];
    }
    for (std::uint32_t r = first; r <= last && r < fullPoints.GetCount(); ++r) {
        const CPressureData& row = fullPoints.GetRow(static_cast<std::uint16_t>(r));
        const double q = row.GetPointValue(kQuantityColumn);
        GADAppendPoint(relative, CVHPoint(row.GetPointValue(kRelativeColumn), q));
        GADAppendPoint(absolute, CVHPoint(row.GetPointValue(kAbsoluteColumn), q));
    }
}

// The first cycle has an entry in the lists too, so their size is the full count.
std::uint32_t GAD::GetCycleCount() const {
    return HasFurtherCycles() ? static_cast<std::uint32_t>(cycleAdsorptionEnds.size()) : 1;
}

void GAD::BuildCycleIndex(const CPressureTableBase& fullTable) {
    fullPoints.AssignFrom(fullTable);
    const std::size_t rows = fullPoints.GetCount();
    if (rows == 0) return;
    std::vector<double> pressures(rows);
    for (std::size_t r = 0; r < rows; ++r)
        pressures[r] = fullPoints.GetRow(static_cast<std::uint16_t>(r)).GetPointValue(kRelativeColumn);
    // One tolerance for the whole series: taking it per cycle would scan the series each time.
    const double tolerance = TurningPointTolerance(pressures.data(), rows);
    cycleAdsorptionEnds.clear();
    cycleDesorptionEnds.clear();
    const std::uint32_t s = SharedRow();
    const std::uint32_t a = adsorptionCount;
    // First row after the first cycle: 20 + 15 - 1 = 34 with a shared turning point. Entry 0 then
    // holds the ends 19 and 33, and the search for further cycles begins at row 34.
    const std::uint32_t firstEnd = a + desorptionCount - s;
    cycleAdsorptionEnds.push_back(a > 0 ? a - 1 : 0);
    cycleDesorptionEnds.push_back(firstEnd > 0 ? firstEnd - 1 : 0);
    const std::size_t last = rows - 1;
    std::size_t m = firstEnd;
    for (std::size_t added = 0; m < rows && added < kMaxFurtherCycles; ++added) {
        STurningPoints turn;
        FindBranchTurningPoints(pressures.data(), rows, m, true, tolerance, turn);
        // Both turning points are held inside the table, and the bottom is never before the top. A
        // cycle that stops while still rising gets the same row for both.
        const std::size_t top = std::min(turn.top, last);
        const std::size_t bottom = std::min(std::max(turn.bottom, top), last);
        cycleAdsorptionEnds.push_back(static_cast<std::uint32_t>(top));
        cycleDesorptionEnds.push_back(static_cast<std::uint32_t>(bottom));
        hasFurtherCycles = 1;
        // A cycle that reaches the last row leaves nothing to search.
        if (top == last || bottom == last) break;
        m = bottom + 1;
    }
}

bool GAD::IsBehindCollectedData() const {
    const CPressureTable* collected = m_sample ? m_sample->GetCollectedPressureTable() : nullptr;
    if (!collected) return false;
    // Both tables must be shorter. With several cycles the point table is cut back on purpose, say
    // to 34 of 60 rows, and the full table with its 60 shows that nothing is outstanding.
    return points.GetCount() < collected->GetCount() && fullPoints.GetCount() < collected->GetCount();
}

// Gives 0 and a temperature change of 0 when there is no adsorption point, sample or gas model.
// The change may be passed as null.
double GAD::EvaluateGasModelAtLastPoint(double* temperatureChange) const {
    if (temperatureChange) *temperatureChange = 0.0;
    if (adsorptionCount == 0 || !m_sample) return 0.0;
    const CGasCompressibilityBase* model = m_sample->GetGasModel();
    if (!model) return 0.0;
    const double pressure = points.GetRow(static_cast<std::uint16_t>(adsorptionCount - 1)).GetPointValue(kAbsoluteColumn);
    // Starts at the analysis temperature, so the change is 0 if the model leaves it alone.
    double used = analysisTemperature;
    const double value = model->EvaluateBelowSaturation(pressure, analysisTemperature, &used);
    if (temperatureChange) *temperatureChange = used - analysisTemperature;
    return value;
}

CStr GAD::GetDataSetLabel() const {
    const CFileSpec file = GetSampleFile();
    const CStr name = file.GetName();
    const CStr comment = m_sample ? m_sample->GetSampleComment() : CStr();
    const CStr text(res::IDS_SURF_DATA_SET_LABEL);
    // Graphs label every curve with it: the plain substitution when the text allows it.
    if (std::optional<CStr> label = SubstitutePositional(text, {&name, &comment})) return *std::move(label);
    boost::wformat label = FormatFromText(text);
    // With the error bits off, a text whose placeholders do not match the two arguments still
    // yields a label instead of throwing.
    label.exceptions(boost::io::no_error_bits);
    label % name % comment;
    return CStr(label);
}

CReportType* GAD::FindReportType(ReportID reportId) const {
    if (!m_sample) return nullptr;
    // Also null when the entry found is not a CReportType.
    return dynamic_cast<CReportType*>(m_sample->GetReportKinds().FindById(reportId));
}

CFileSpec GAD::GetSampleFile() const {
    return m_sample ? m_sample->GetSampleFileSpec() : CFileSpec();
}
