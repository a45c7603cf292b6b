/*
 * Joins two kernels, each already matched to its own isotherm, into a single one on a shared grid.
 * The constructor does all the work in one pass: it merges the grids, then uses the membership
 * flags from that step to place the kernel rows and to translate the usable column ranges. The
 * flags link these stages, since the k-th set flag stands for column k of the source kernel. A
 * failure sets the error code and returns early, leaving the object only partly filled.
 */
#include "reporttypes/dft/models/CDFTDualModel.h"

#include "reporttypes/dft/models/CDFTModel.h"

#include <algorithm>
#include <cmath>

namespace {

// Grid points within this distance of each other are one merged point.
constexpr double kMergeTolerance = 0.6;

// The positive point of `grid` nearest to x and closer than the tolerance (the first on ties),
// or -1.
std::int64_t NearestPositive(const CNumVector<double>& grid, double x) {
    std::int64_t best = -1;
    double bestDistance = 0.0;
    for (std::uint32_t k = 0; k < grid.GetCount(); ++k) {
        // The negated comparisons here and below also reject NaN, which fails every ordering test.
        if (!(grid[k] > 0.0)) continue;
        const double distance = std::fabs(grid[k] - x);
        if (!(distance < kMergeTolerance)) continue;
        if (best < 0 || distance < bestDistance) {
            best = k;
            bestDistance = distance;
        }
    }
    return best;
}

// Where point `index` of grid a lies in grid b, kept only when the nearest point of a to that
// point of b is `index` itself.
std::int64_t MutualNearest(const CNumVector<double>& a, std::uint32_t index, const CNumVector<double>& b) {
    const std::int64_t k = NearestPositive(b, a[index]);
    if (k < 0) return -1;
    // The way back matters when points lie close together: with a = {1.0, 1.4} and b = {1.5},
    // index 0 finds 1.5, but 1.5 is nearer to 1.4, so the result is -1.
    return NearestPositive(a, b[static_cast<std::uint32_t>(k)]) == index ? k : -1;
}

std::uint32_t CountSet(const std::vector<unsigned char>& members) {
    return static_cast<std::uint32_t>(std::count_if(members.begin(), members.end(), [](unsigned char m) { return m != 0; }));
}

// The measured rows of a kernel, in row order.
std::vector<std::uint32_t> MeasuredRows(const CDFTModelBase& model) {
    std::vector<std::uint32_t> rows;
    // The mask, pressures, amounts and kernel are all indexed by the same row number, so the
    // shortest of them sets the limit.
    const std::size_t limit = std::min<std::size_t>({model.GetRowMask().size(), model.GetPressures().GetCount(),
                                                     model.GetAmounts().GetCount(), model.GetKernel().GetRowCount()});
    for (std::size_t i = 0; i < limit; ++i)
        if (model.GetRowMask()[i] != 0) rows.push_back(static_cast<std::uint32_t>(i));
    return rows;
}

} // namespace

// The grids are aligned once, at their starts; from there points pair by position and distances
// are not measured again. For {1, 2, 3} and {2, 3, 4}, s1 is 1 and s2 is 0: 1 comes from the first
// grid alone, 2 and 3 from both, 4 from the second alone, with flags 1110 and 0111.
void CDFTDualModel::MergeWidthGrids(const CNumVector<double>& g1, const CNumVector<double>& g2,
                                    CNumVector<double>& merged, std::vector<unsigned char>& firstMembers,
                                    std::vector<unsigned char>& secondMembers) {
    merged.Resize(0);
    firstMembers.clear();
    secondMembers.clear();
    const std::uint32_t n1 = g1.GetCount();
    const std::uint32_t n2 = g2.GetCount();
    if (n1 == 0 || n2 == 0) return;

    // s1: where g2 starts within g1; s2: where g1 starts within g2.
    std::int64_t s1 = 0;
    std::int64_t s2 = 0;
    if (!(std::fabs(g1[0] - g2[0]) <= kMergeTolerance)) {
        // The grid that starts lower usually has no partner for its first point; turning that -1
        // into 0 lets it begin at the first step.
        s2 = std::max<std::int64_t>(MutualNearest(g1, 0, g2), 0);
        s1 = std::max<std::int64_t>(MutualNearest(g2, 0, g1), 0);
    }

    std::vector<double> values;
    values.reserve(std::size_t{n1} + n2);
    std::uint32_t i = 0;
    std::uint32_t j = 0;
    bool took1 = false;
    bool took2 = false;
    // Each step that takes a point advances an index, so n1 + n2 steps are enough; the bound also
    // ends the loop when nothing is taken.
    for (std::uint64_t step = 0; step < std::uint64_t{n1} + n2; ++step) {
        if (i >= n1 && j >= n2) break;
        // The start index matches only briefly, so the took flags keep a grid running once it has
        // begun, until its points run out.
        const bool take2 = (i == s1 || took2) && j < n2;
        const bool take1 = (j == s2 || took1) && i < n1;
        firstMembers.push_back(take1 ? 1 : 0);
        secondMembers.push_back(take2 ? 1 : 0);
        // If both starts were above zero, neither grid could begin and each step would add 0.0
        // with clear flags; the constructor's flag count rejects that result.
        if (take1 && take2)
            values.push_back((g1[i] + g2[j]) / 2.0);
        else if (take1)
            values.push_back(g1[i]);
        else if (take2)
            values.push_back(g2[j]);
        else
            values.push_back(0.0);
        if (take1) ++i;
        if (take2) ++j;
        took1 = take1;
        took2 = take2;
    }
    merged = CNumVector<double>(static_cast<std::uint32_t>(values.size()), values.data());
}

void CDFTDualModel::ExpandRowToMergedGrid(const CNumVector<double>& row, const std::vector<unsigned char>& members,
                                          CNumVector<double>& merged) {
    merged.Resize(static_cast<std::uint32_t>(members.size()));
    merged.Fill(0.0);
    std::uint32_t k = 0;
    for (std::size_t c = 0; c < members.size() && k < row.GetCount(); ++c)
        if (members[c] != 0) merged[c] = row[k++];
}

std::int32_t CDFTDualModel::MergedIndexOfMember(const std::vector<unsigned char>& members, std::int32_t n) {
    std::int32_t seen = 0;
    for (std::size_t c = 0; c < members.size(); ++c) {
        if (members[c] == 0) continue;
        if (seen == n) return static_cast<std::int32_t>(c);
        ++seen;
    }
    // An empty flag list gives -1 here.
    return static_cast<std::int32_t>(members.size()) - 1;
}

CDFTDualModel::CDFTDualModel(const CDFTModel* first, const CDFTModel* second) {
    if (!first || !second) {
        m_error = eMissingKernel;
        return;
    }
    m_geometry = first->GetGeometry(0);

    std::vector<unsigned char> members1;
    std::vector<unsigned char> members2;
    MergeWidthGrids(first->GetGrid(), second->GetGrid(), m_grid, members1, members2);
    // Every column of both kernels must find its merged column, or values would be lost.
    if (members1.size() != members2.size() || members1.size() != m_grid.GetCount() || m_grid.IsEmpty()
        || CountSet(members1) != first->GetGrid().GetCount() || CountSet(members2) != second->GetGrid().GetCount()) {
        // m_grid may already be filled at this point, while the rows and the kernel are not.
        m_error = eNoMerge;
        return;
    }

    const std::vector<std::uint32_t> rows1 = MeasuredRows(*first);
    const std::vector<std::uint32_t> rows2 = MeasuredRows(*second);
    if (rows1.size() > first->GetRowCount() || rows2.size() > second->GetRowCount()) {
        m_error = eMissingKernel;
        return;
    }
    const auto total = static_cast<std::uint32_t>(rows1.size() + rows2.size());
    // Merged rows below this index come from the first kernel, the rest from the second.
    m_firstModelRows = static_cast<std::uint32_t>(rows1.size());
    const std::uint32_t columns = m_grid.GetCount();
    m_pressures.Resize(total);
    m_amounts.Resize(total);
    m_kernel.Resize(total, columns);
    std::uint32_t out = 0;
    // The shared counter `out` carries on from one call to the next, so the order of the calls
    // decides the row order. Pressures are not re-sorted and may drop where the second block
    // starts.
    const auto take = [&](const CDFTModel& model, const std::vector<std::uint32_t>& rows,
                          const std::vector<unsigned char>& members) {
        for (std::uint32_t row : rows) {
            m_pressures[out] = model.GetPressures()[row];
            m_amounts[out] = model.GetAmounts()[row];
            ExpandRowToMergedGrid(model.GetKernel()[row], members, m_kernel[out]);
            ++out;
        }
    };
    take(*first, rows1, members1);
    take(*second, rows2, members2);

    m_firstRow = 0;
    // The count is unsigned, so total - 1 would wrap around with no rows.
    m_lastRow = total > 0 ? total - 1 : 0;
    m_rowCount = total;
    m_rowMask.assign(total, 1);

    const std::int32_t first1 = MergedIndexOfMember(members1, first->GetFirstColumn());
    const std::int32_t first2 = MergedIndexOfMember(members2, second->GetFirstColumn());
    const std::int32_t last1 = MergedIndexOfMember(members1, first->GetLastColumn());
    const std::int32_t last2 = MergedIndexOfMember(members2, second->GetLastColumn());
    // The merged range spans both usable ranges: merged columns 0 to 2 and 1 to 3 give 0 to 3.
    m_firstColumn = static_cast<std::int32_t>(std::min(static_cast<std::uint32_t>(first1), static_cast<std::uint32_t>(first2)));
    m_lastColumn = static_cast<std::int32_t>(std::max(static_cast<std::uint32_t>(last1), static_cast<std::uint32_t>(last2)));
    BuildColumnMask(columns);
}

std::int32_t CDFTDualModel::GetGeometry(std::uint32_t column) const {
    (void)column;
    return m_geometry;
}
