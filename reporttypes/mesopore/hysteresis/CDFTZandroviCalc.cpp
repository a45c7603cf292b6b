#include "reporttypes/mesopore/hysteresis/CDFTZandroviCalc.h"

#include "reporttypes/dft/calc/CDFTCalc.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace {

// Three failed scans out of the list refuse the comparison.
constexpr std::size_t kMaxFailed = 3;

// The grid ascends, so the first value within 0.1 per cent of x is the first one above the
// window's lower end.
std::size_t FindOnGrid(const std::vector<double>& grid, double x) {
    const auto first = std::partition_point(grid.begin(), grid.end(), [x](double g) { return !(std::fabs(x - g) < 0.001 * x) && g < x; });
    return first != grid.end() && IsSameWidth(x, *first) ? static_cast<std::size_t>(first - grid.begin()) : grid.size();
}

struct SLoopTotals {
    double total;
    double maxDifference;
    double maxDensity;
};

// The grid all scans are placed on and its bin edges (null for a grid without bins).
struct SScanGrid {
    const double* values;
    std::size_t size;
    const double* edges;
    // Positive, ascending, and neither two neighbouring values nor two neighbouring edges within
    // 0.1 per cent of each other: then a grid value matches no other value, nor an edge another
    // edge, under the 0.1 per cent rule.
    bool separated;
};

// Each value above the one before it and not the same width (IsSameWidth).
bool ApartAscending(const double* values, std::size_t n) {
    for (std::size_t k = 1; k < n; ++k)
        if (!(values[k - 1] < values[k]) || IsSameWidth(values[k], values[k - 1])) return false;
    return true;
}

bool IsSeparated(const std::vector<double>& grid, const std::vector<double>& edges) {
    if (edges.empty() || !(grid[0] > 0.0) || !(edges[1] > 0.0) || !(edges[0] < edges[1])) return false;
    return ApartAscending(grid.data(), grid.size()) && ApartAscending(edges.data() + 1, edges.size() - 1);
}

constexpr std::size_t kNotOnRun = static_cast<std::size_t>(-1);

// Where the scan's widths are the grid's own values at consecutive places on a separated grid,
// the place of the first; else kNotOnRun. Then each bin is grid point first + j and matches the
// previous list's bin at the same grid point: the maps place such lists by grid point.
std::size_t RunStart(const double* widths, std::size_t n, const SScanGrid& on) {
    if (!on.separated) return kNotOnRun;
    const double* const end = on.values + on.size;
    const double* const at = std::lower_bound(on.values, end, widths[0]);
    if (at == end || *at != widths[0] || static_cast<std::size_t>(end - at) < n) return kNotOnRun;
    return std::equal(widths, widths + n, at) ? static_cast<std::size_t>(at - on.values) : kNotOnRun;
}

// One scan's bins, compared with the previous included list, appended to `bins`, with each
// bin's density to `densities`; the totals grow by each difference. Widths and bins ascend:
// both searches go on from where the last width stopped, which finds what the edge and
// matching rules find, in one pass over each list.
void AddScanBins(const double* widths, const double* volumes, std::size_t n, const SScanGrid& on, double upper,
                 bool havePrev, double prevUpper, std::span<const CDFTZandroviCalc::SBin> previous,
                 std::vector<CDFTZandroviCalc::SBin>& bins, std::vector<double>& densities, SLoopTotals& totals) {
    // No grid of two values: no width has a bin to spread its volume over.
    if (!on.edges) return;
    const double* const grid = on.values;
    const double* const edges = on.edges;
    const double prevScanUpper = havePrev ? prevUpper : 0.0;
    const std::size_t start = bins.size();
    std::size_t k = 0;
    std::size_t p = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const double width = widths[j];
        if (j > 0 && width < widths[j - 1]) k = p = 0;
        bool onGrid = false;
        for (; k < on.size; ++k) {
            if (IsSameWidth(width, grid[k])) {
                onGrid = true;
                break;
            }
            if (!(grid[k] < width)) break;
        }
        // A width off the grid has no bin to spread its volume over.
        if (!onGrid) continue;
        const double lowerEdge = edges[k];
        const double upperEdge = edges[k + 1];
        if (upperEdge - lowerEdge <= 0.0) continue;
        bool hasPrevVolume = false;
        double prevVolume = 0.0;
        for (; p < previous.size(); ++p) {
            const double other = previous[p].m_upperEdge;
            if (std::fabs(upperEdge - other) < 0.001 * upperEdge) {
                hasPrevVolume = true;
                prevVolume = previous[p].m_volume;
                break;
            }
            if (!(other < upperEdge)) break;
        }
        bins.push_back({prevScanUpper, upper, lowerEdge, upperEdge, width, volumes[j], prevVolume, havePrev, hasPrevVolume});
    }
    // What GetDifference and GetDensity answer, written out on the new bins' values; the totals
    // in the bins' order.
    const double step = upper - prevScanUpper;
    double total = totals.total, maxDifference = totals.maxDifference, maxDensity = totals.maxDensity;
    densities.resize(bins.size());
    for (std::size_t b = start; b < bins.size(); ++b) {
        const CDFTZandroviCalc::SBin& bin = bins[b];
        double density = 0.0;
        if (bin.HasDifference()) {
            const double d = std::max(bin.m_volume - bin.m_prevVolume, 0.0);
            total += d;
            maxDifference = std::max(maxDifference, d);
            const double area = bin.GetBinWidth() * step;
            density = area > 0.0 ? d / area : 0.0;
            maxDensity = std::max(maxDensity, density);
        }
        densities[b] = density;
    }
    totals = {total, maxDifference, maxDensity};
}

SDFTScanResult ResultOf(const std::shared_ptr<const CDFTCalc>& calc) {
    SDFTScanResult result;
    if (!calc) return result;
    result.ok = calc->IsOk();
    CNumVector<double> widths, volumes;
    calc->GetWidths(widths);
    calc->GetIncrementalVolume(volumes);
    result.widths.assign(widths.begin(), widths.end());
    result.volumes.assign(volumes.begin(), volumes.end());
    result.grid = calc->GetGrid();
    result.totalVolume = calc->GetTotalVolume();
    return result;
}

} // namespace

bool IsSameWidth(double a, double b) { return std::fabs(a - b) < 0.001 * a; }

double BinUpperEdge(const std::vector<double>& grid, double x) {
    if (grid.size() < 2) return 0.0;
    const std::size_t k = FindOnGrid(grid, x);
    if (k == grid.size()) return 0.0;
    const std::size_t last = grid.size() - 1;
    return k < last ? (grid[k] + grid[k + 1]) / 2 : grid[last] + (grid[last] - grid[last - 1]) / 2;
}

double BinLowerEdge(const std::vector<double>& grid, double x) {
    if (grid.size() < 2) return 0.0;
    const std::size_t k = FindOnGrid(grid, x);
    if (k == grid.size()) return 0.0;
    return k > 0 ? (grid[k - 1] + grid[k]) / 2 : 1.5 * grid[0] - 0.5 * grid[1];
}

const CDFTZandroviCalc::SBin* FindBinByUpperEdge(std::span<const CDFTZandroviCalc::SBin> list, const CDFTZandroviCalc::SBin& bin) {
    // Bin lists ascend by width, so by upper edge: the first match is found by halving.
    const double u = bin.m_upperEdge;
    const auto matches = [u](const CDFTZandroviCalc::SBin& other) { return std::fabs(u - other.m_upperEdge) < 0.001 * u; };
    const auto first = std::partition_point(list.begin(), list.end(), [&](const CDFTZandroviCalc::SBin& other) {
        return !matches(other) && other.m_upperEdge < u;
    });
    return first != list.end() && matches(*first) ? &*first : nullptr;
}

const CDFTZandroviCalc::SBin& CDFTZandroviCalc::BinList::at(std::size_t k) const {
    if (k >= size()) throw std::out_of_range("CDFTZandroviCalc::BinList::at");
    return (*this)[k];
}

double CDFTZandroviCalc::SBin::GetDifference() const {
    return HasDifference() ? std::max(m_volume - m_prevVolume, 0.0) : 0.0;
}

double CDFTZandroviCalc::SBin::GetDensity() const {
    const double step = m_scanUpper - (m_hasPrevScan ? m_prevScanUpper : 0.0);
    const double area = GetBinWidth() * step;
    return area > 0.0 ? GetDifference() / area : 0.0;
}

CDFTZandroviCalc::CDFTZandroviCalc(std::vector<std::shared_ptr<const CDFTCalc>> calcs) {
    std::vector<SDFTScanResult> scans;
    scans.reserve(calcs.size());
    for (const auto& calc : calcs) scans.push_back(ResultOf(calc));
    Calculate(scans);
}

CDFTZandroviCalc::CDFTZandroviCalc(const std::vector<SDFTScanResult>& scans) { Calculate(scans); }

std::size_t CDFTZandroviCalc::CountFailed(const std::vector<std::shared_ptr<const CDFTCalc>>& calcs) {
    return static_cast<std::size_t>(
        std::count_if(calcs.begin(), calcs.end(), [](const auto& calc) { return !calc || !calc->IsOk(); }));
}

void CDFTZandroviCalc::Calculate(const std::vector<SDFTScanResult>& scans) {
    // A scan that claims success with a width, volume or grid value that is not a number counts
    // as failed: none of its bins could be compared.
    const auto finite = [](const std::vector<double>& values) {
        return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    };
    const auto spoilt = [&](const SDFTScanResult& s) {
        return s.ok && !(finite(s.widths) && finite(s.volumes) && finite(s.grid) && std::isfinite(s.totalVolume));
    };
    if (std::any_of(scans.begin(), scans.end(), spoilt)) {
        std::vector<SDFTScanResult> checked = scans;
        for (SDFTScanResult& s : checked)
            if (spoilt(s)) s.ok = false;
        Calculate(checked);
        return;
    }
    if (scans.size() < 2) {
        m_status = eTooFewScans;
        return;
    }
    const auto failed = static_cast<std::size_t>(
        std::count_if(scans.begin(), scans.end(), [](const SDFTScanResult& s) { return !s.ok; }));
    if (failed >= kMaxFailed) {
        m_status = eTooManyFailed;
        return;
    }
    if (!scans.back().ok) {
        m_status = eLastScanFailed;
        return;
    }
    m_lastScanVolume = scans.back().totalVolume;
    // The grid of the first scan that fitted: a failed scan has none, which would zero every
    // edge and end the walk with a misleading status.
    const auto firstOk = std::find_if(scans.begin(), scans.end(), [](const SDFTScanResult& s) { return s.ok; });
    const std::vector<double>& grid = firstOk->grid;
    const std::size_t gridSize = grid.size();
    // Every grid width's edges, computed once for all scans: width k spans edges[k] to
    // edges[k + 1] (the midpoints to its neighbours, the end bins mirrored). None for a grid of
    // fewer than two values.
    std::vector<double>& edges = m_gridEdges;
    if (gridSize >= 2) {
        const std::size_t last = gridSize - 1;
        edges.resize(gridSize + 1);
        edges[0] = 1.5 * grid[0] - 0.5 * grid[1];
        for (std::size_t k = 1; k < gridSize; ++k) edges[k] = (grid[k - 1] + grid[k]) / 2;
        edges[gridSize] = grid[last] + (grid[last] - grid[last - 1]) / 2;
    }

    // The totals run along with the bins, in the same order a pass over the finished lists
    // would take; they are kept only when every scan was compared.
    SLoopTotals totals{m_totalDifference, m_maxDifference, m_maxDensity};
    m_scanBins.reserve(scans.size());
    m_scanIndex.reserve(scans.size());
    m_densityStart.reserve(scans.size());
    m_runStart.reserve(scans.size());
    std::size_t allWidths = 0;
    for (const SDFTScanResult& scan : scans) allWidths += scan.ok ? std::min(scan.widths.size(), scan.volumes.size()) : 0;
    // Room for every width's bin and density up front: the lists are views into the stores, so
    // these never move.
    m_binStore.reserve(allWidths);
    m_densityStore.reserve(allWidths);
    const SScanGrid on{grid.data(), gridSize, edges.empty() ? nullptr : edges.data(), IsSeparated(grid, edges)};
    double prevUpper = 0.0;
    bool havePrev = false;
    for (std::size_t i = 0; i < scans.size(); ++i) {
        const SDFTScanResult& scan = scans[i];
        const std::size_t n = std::min(scan.widths.size(), scan.volumes.size());
        if (!scan.ok || n < 2) continue;
        const double upper = BinUpperEdge(grid, scan.widths[n - 1]);
        if (havePrev && prevUpper >= upper) {
            m_status = eUpperNotIncreasing;
            return;
        }
        const std::span<const SBin> previous = m_scanBins.empty() ? std::span<const SBin>() : m_scanBins.back();
        const std::size_t start = m_binStore.size();
        AddScanBins(scan.widths.data(), scan.volumes.data(), n, on, upper, havePrev, prevUpper, previous, m_binStore,
                    m_densityStore, totals);
        m_runStart.push_back(RunStart(scan.widths.data(), n, on));
        m_densityStart.push_back(start);
        m_scanBins.emplace_back(m_binStore.data() + start, m_binStore.size() - start);
        m_scanIndex.push_back(i);
        prevUpper = upper;
        havePrev = true;
    }
    m_totalDifference = totals.total;
    m_maxDifference = totals.maxDifference;
    m_maxDensity = totals.maxDensity;
    m_status = eDone;
}

bool CDFTZandroviCalc::GetRunLayout(std::vector<double>& columns, std::vector<std::size_t>& offsets) const {
    if (m_runStart.empty()) return false;
    std::size_t low = kNotOnRun, high = 0;
    for (std::size_t list = 0; list < m_runStart.size(); ++list) {
        if (m_runStart[list] == kNotOnRun) return false;
        low = std::min(low, m_runStart[list]);
        high = std::max(high, m_runStart[list] + m_scanBins[list].size());
    }
    std::vector<char> covered(high - low, 0);
    for (std::size_t list = 0; list < m_runStart.size(); ++list)
        std::fill_n(covered.begin() + static_cast<std::ptrdiff_t>(m_runStart[list] - low), m_scanBins[list].size(), 1);
    if (std::find(covered.begin(), covered.end(), 0) != covered.end()) return false;
    // Grid point k's upper edge is edge k + 1.
    columns.assign(m_gridEdges.begin() + static_cast<std::ptrdiff_t>(low + 1), m_gridEdges.begin() + static_cast<std::ptrdiff_t>(high + 1));
    offsets.resize(m_runStart.size());
    for (std::size_t list = 0; list < m_runStart.size(); ++list) offsets[list] = m_runStart[list] - low;
    return true;
}

std::span<const double> CDFTZandroviCalc::GetListDensities(std::size_t list) const {
    if (list >= m_densityStart.size()) return {};
    return {m_densityStore.data() + m_densityStart[list], m_scanBins[list].size()};
}

const CDFTZandroviCalc::BinList& CDFTZandroviCalc::GetScanBins(std::size_t scan) const {
    static const BinList empty;
    for (std::size_t k = 0; k < m_scanIndex.size(); ++k)
        if (m_scanIndex[k] == scan) return m_scanBins[k];
    return empty;
}

double CDFTZandroviCalc::GetScanUpper(std::size_t scan) const {
    const BinList& bins = GetScanBins(scan);
    return bins.empty() ? 0.0 : bins.front().m_scanUpper;
}

double CDFTZandroviCalc::GetScanDifference(std::size_t scan) const {
    double sum = 0.0;
    for (const SBin& bin : GetScanBins(scan))
        if (bin.HasDifference()) sum += bin.GetDifference();
    return sum;
}
