#include "reporttypes/dft/hysteresis/CDFTZandroviCalc.h"

#include "reporttypes/dft/calc/CDFTCalc.h"

#include <algorithm>
#include <cmath>

namespace {

// Three failed scans out of the list refuse the comparison.
constexpr std::size_t kMaxFailed = 3;

// The grid ascends, so the first value within 0.1 per cent of x is the first one above the
// window's lower end.
std::size_t FindOnGrid(const std::vector<double>& grid, double x) {
    const auto first = std::partition_point(grid.begin(), grid.end(), [x](double g) { return !(std::fabs(x - g) < 0.001 * x) && g < x; });
    return first != grid.end() && IsSameWidth(x, *first) ? static_cast<std::size_t>(first - grid.begin()) : grid.size();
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

const CDFTZandroviCalc::SBin* FindBinByUpperEdge(const CDFTZandroviCalc::BinList& list, const CDFTZandroviCalc::SBin& bin) {
    // Bin lists ascend by width, so by upper edge: the first match is found by halving.
    const double u = bin.m_upperEdge;
    const auto matches = [u](const CDFTZandroviCalc::SBin& other) { return std::fabs(u - other.m_upperEdge) < 0.001 * u; };
    const auto first = std::partition_point(list.begin(), list.end(), [&](const CDFTZandroviCalc::SBin& other) {
        return !matches(other) && other.m_upperEdge < u;
    });
    return first != list.end() && matches(*first) ? &*first : nullptr;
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
        const BinList* previous = m_scanBins.empty() ? nullptr : &m_scanBins.back();
        BinList bins;
        bins.reserve(n);
        // Widths and bins ascend: both searches go on from where the last width stopped, which
        // finds what the edge and matching rules find, in one pass over each list.
        std::size_t k = 0;
        std::size_t p = 0;
        for (std::size_t j = 0; j < n; ++j) {
            SBin bin;
            bin.m_width = scan.widths[j];
            bin.m_volume = scan.volumes[j];
            if (j > 0 && bin.m_width < scan.widths[j - 1]) k = p = 0;
            while (k < grid.size() && !IsSameWidth(bin.m_width, grid[k]) && grid[k] < bin.m_width) ++k;
            if (grid.size() >= 2 && k < grid.size() && IsSameWidth(bin.m_width, grid[k])) {
                const std::size_t last = grid.size() - 1;
                bin.m_upperEdge = k < last ? (grid[k] + grid[k + 1]) / 2 : grid[last] + (grid[last] - grid[last - 1]) / 2;
                bin.m_lowerEdge = k > 0 ? (grid[k - 1] + grid[k]) / 2 : 1.5 * grid[0] - 0.5 * grid[1];
            }
            // A width off the grid (or a grid of one value) has no bin to spread its volume over.
            if (bin.GetBinWidth() <= 0.0) continue;
            bin.m_scanUpper = upper;
            if (havePrev) {
                bin.m_hasPrevScan = true;
                bin.m_prevScanUpper = prevUpper;
            }
            if (previous) {
                const double u = bin.m_upperEdge;
                const auto matches = [u](const SBin& other) { return std::fabs(u - other.m_upperEdge) < 0.001 * u; };
                while (p < previous->size() && !matches((*previous)[p]) && (*previous)[p].m_upperEdge < u) ++p;
                if (p < previous->size() && matches((*previous)[p])) {
                    bin.m_hasPrevVolume = true;
                    bin.m_prevVolume = (*previous)[p].m_volume;
                }
            }
            bins.push_back(bin);
        }
        m_scanBins.push_back(std::move(bins));
        m_scanIndex.push_back(i);
        prevUpper = upper;
        havePrev = true;
    }
    // Summed in locals: the members, written for every bin, made each addition wait on memory.
    double total = m_totalDifference, maxDifference = m_maxDifference, maxDensity = m_maxDensity;
    for (const BinList& list : m_scanBins)
        for (const SBin& bin : list) {
            if (!bin.HasDifference()) continue;
            const double d = bin.GetDifference();
            total += d;
            maxDifference = std::max(maxDifference, d);
            maxDensity = std::max(maxDensity, bin.GetDensity());
        }
    m_totalDifference = total;
    m_maxDifference = maxDifference;
    m_maxDensity = maxDensity;
    m_status = eDone;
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
