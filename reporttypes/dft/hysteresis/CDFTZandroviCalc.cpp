#include "reporttypes/dft/hysteresis/CDFTZandroviCalc.h"

#include "platform/sys/CpuFeatures.h"
#include "reporttypes/dft/calc/CDFTCalc.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>

namespace {

// Three failed scans out of the list refuse the comparison.
constexpr std::size_t kMaxFailed = 3;

// The bin block starts on a cache line, so that each bin fills exactly one.
constexpr std::align_val_t kBlockAlign{64};

// Two neighbouring doubles, loaded and stored as one.
using VPair = double __attribute__((vector_size(2 * sizeof(double))));
// What comparing two pairs answers: all bits set in a lane where the comparison holds.
using VMask = long long __attribute__((vector_size(2 * sizeof(double))));
// Four: half a bin.
using VQuad = double __attribute__((vector_size(4 * sizeof(double))));

VPair LoadPair(const double* from) {
    VPair pair;
    std::memcpy(&pair, from, sizeof pair);
    return pair;
}

void StorePair(double* to, VPair pair) { std::memcpy(to, &pair, sizeof pair); }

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

// Each value above the one before it and not the same width (IsSameWidth), two neighbours at a
// time.
bool ApartAscending(const double* values, std::size_t n) {
    const VPair share{0.001, 0.001};
    VMask close{0, 0};
    std::size_t k = 1;
    for (; k + 1 < n; k += 2) {
        const VPair before = LoadPair(values + k - 1);
        const VPair at = LoadPair(values + k);
        const VPair limit = share * at;
        // |at - before| < limit, the difference's two signs compared in turn.
        close |= ~(before < at) | ((at - before < limit) & (before - at < limit));
    }
    bool apart = (close[0] | close[1]) == 0;
    for (; k < n; ++k) apart = apart && values[k - 1] < values[k] && !IsSameWidth(values[k], values[k - 1]);
    return apart;
}

bool IsSeparated(const std::vector<double>& grid, const std::vector<double>& edges) {
    if (edges.empty() || !(grid[0] > 0.0) || !(edges[1] > 0.0) || !(edges[0] < edges[1])) return false;
    return ApartAscending(grid.data(), grid.size()) && ApartAscending(edges.data() + 1, edges.size() - 1);
}

// A list whose bins are the grid points first .. first + count - 1 in order, with the scan's
// volumes.
struct SGridRun {
    std::size_t first;
    std::size_t count;
    const double* volumes;
};

constexpr std::size_t kNotOnRun = static_cast<std::size_t>(-1);

// Where the scan's widths are the grid's own values at consecutive places on a separated grid,
// the place of the first; else kNotOnRun. There the walks' answers are known beforehand: width
// j is grid point first + j, its bin is never empty, and it meets the previous list's bin at
// the same grid point, if that list has one. Scans mostly start where the one before started,
// so the search goes on from `hint` when it can.
std::size_t RunStart(const double* widths, std::size_t n, const SScanGrid& on, std::size_t hint) {
    if (!on.separated) return kNotOnRun;
    const double* const end = on.values + on.size;
    const double* at = hint < on.size && !(widths[0] < on.values[hint]) ? on.values + hint : on.values;
    while (at != end && *at < widths[0]) ++at;
    if (at == end || *at != widths[0] || static_cast<std::size_t>(end - at) < n) return kNotOnRun;
    // Bytes compare as values here: the grid holds neither zeros nor NaNs.
    if (std::memcmp(widths, at, n * sizeof(double)) != 0) return kNotOnRun;
    return static_cast<std::size_t>(at - on.values);
}

using SBin = CDFTZandroviCalc::SBin;
static_assert(sizeof(SBin) == 64 && std::is_standard_layout_v<SBin>);
static_assert(offsetof(SBin, m_scanUpper) == offsetof(SBin, m_prevScanUpper) + sizeof(double) &&
              offsetof(SBin, m_lowerEdge) == offsetof(SBin, m_scanUpper) + sizeof(double) &&
              offsetof(SBin, m_upperEdge) == offsetof(SBin, m_lowerEdge) + sizeof(double) &&
              offsetof(SBin, m_width) == offsetof(SBin, m_upperEdge) + sizeof(double) &&
              offsetof(SBin, m_volume) == offsetof(SBin, m_width) + sizeof(double) &&
              offsetof(SBin, m_prevVolume) == offsetof(SBin, m_volume) + sizeof(double) &&
              offsetof(SBin, m_hasPrevScan) == offsetof(SBin, m_prevVolume) + sizeof(double) &&
              offsetof(SBin, m_hasPrevVolume) == offsetof(SBin, m_hasPrevScan) + 1 && sizeof(bool) == 1);

// The bytes of a bin's two flags and the padding after them, as the second half of a pair.
double FlagBytes(bool hasPrevScan, bool hasPrevVolume) {
    unsigned char bytes[sizeof(double)] = {};
    bytes[0] = hasPrevScan;
    bytes[1] = hasPrevVolume;
    double flags;
    std::memcpy(&flags, bytes, sizeof flags);
    return flags;
}

// Writes a whole bin into the block's raw storage (a bin is written once, and the stores are
// what a run's walk spends its time on): the scan's upper widths and the edges, then width and
// volume and the previous volume with the flags (FlagBytes), two members a store.
struct SPairStores {
    void operator()(SBin* bin, VPair uppers, VPair edges, VPair sample, VPair tail) const {
        auto* const bytes = reinterpret_cast<unsigned char*>(bin);
        std::memcpy(bytes + offsetof(SBin, m_prevScanUpper), &uppers, sizeof uppers);
        std::memcpy(bytes + offsetof(SBin, m_lowerEdge), &edges, sizeof edges);
        std::memcpy(bytes + offsetof(SBin, m_width), &sample, sizeof sample);
        std::memcpy(bytes + offsetof(SBin, m_prevVolume), &tail, sizeof tail);
    }
};

// The first elements of two pairs, and the second ones.
VPair Lows(VPair a, VPair b) { return __builtin_shufflevector(a, b, 0, 2); }
VPair Highs(VPair a, VPair b) { return __builtin_shufflevector(a, b, 1, 3); }

// std::max(most, x) lane by lane (a NaN x leaves the lane as it was).
VPair MaxPair(VPair most, VPair x) { return most < x ? x : most; }

// The bins of a scan on a run of the grid (see RunStart), as AddScanBins makes them, written
// from `out` on by putBin (SPairStores or its AVX form below).
template <class Put>
[[gnu::always_inline]] inline void AddRunBinsIn(const double* widths, const double* volumes, std::size_t n,
                                                std::size_t first, const SScanGrid& on, double upper, bool havePrev,
                                                double prevUpper, const SGridRun* previous, SBin* out,
                                                double* densities, SLoopTotals& totals, Put putBin) {
    const double* const edges = on.edges + first;  // bin j spans edges[j] .. edges[j + 1]
    const double prevScanUpper = havePrev ? prevUpper : 0.0;
    const double step = upper - prevScanUpper;
    const VPair uppers{prevScanUpper, upper};
    const double aloneFlags = FlagBytes(havePrev, false);
    const double metFlags = FlagBytes(true, true);
    // A bin that meets none has no difference and density 0.
    const auto putAlone = [&](std::size_t j) {
        putBin(out + j, uppers, LoadPair(edges + j), VPair{widths[j], volumes[j]}, VPair{0.0, aloneFlags});
        densities[j] = 0.0;
    };
    // The bins j in [from, to) meet a bin of the previous list.
    std::size_t from = 0, to = 0;
    if (previous) {
        const std::size_t low = std::max(first, previous->first);
        const std::size_t high = std::min(first + n, previous->first + previous->count);
        if (low < high) from = low - first, to = high - first;
    }
    for (std::size_t j = 0; j < from; ++j) putAlone(j);
    if (from < to) {
        const double* const prevVolumes = previous->volumes;
        const std::size_t shift = first - previous->first;  // modulo: j + shift is the previous bin
        // What GetDifference and GetDensity answer (a previous list means a previous scan), two
        // bins at a time: the two divisions run as one, beside the sum, which must keep its
        // order and so adds one difference after the other. The maxima run in two lanes, even
        // and odd bins, joined after: the same value as one after the other, and the same bits,
        // since the only equal values with other bits are 0 and -0, and a maximum of 0 stays
        // the 0 it starts from.
        double total = totals.total;
        const VPair zero{0.0, 0.0};
        const VPair steps{step, step};
        const VPair tailFlags{metFlags, metFlags};
        VPair maxDifferences{totals.maxDifference, totals.maxDifference};
        VPair maxDensities{totals.maxDensity, totals.maxDensity};
        std::size_t j = from;
        for (; j + 1 < to; j += 2) {
            // Every value is read before any bin is written: the block might, as far as the
            // compiler knows, hold the scan's own lists.
            const VPair width = LoadPair(widths + j);
            const VPair volume = LoadPair(volumes + j);
            const VPair prevVolume = LoadPair(prevVolumes + (j + shift));
            const VPair lower = LoadPair(edges + j);      // bin j's edges
            const VPair upper = LoadPair(edges + j + 1);  // bin j + 1's edges
            const VPair increase = volume - prevVolume;
            const VPair d = increase < zero ? zero : increase;  // std::max(increase, 0.0)
            const VPair area = (upper - lower) * steps;
            const VPair density = area > zero ? d / area : zero;
            StorePair(densities + j, density);
            putBin(out + j, uppers, lower, Lows(width, volume), Lows(prevVolume, tailFlags));
            putBin(out + j + 1, uppers, upper, Highs(width, volume), Highs(prevVolume, tailFlags));
            total += d[0];
            total += d[1];
            maxDifferences = MaxPair(maxDifferences, d);
            maxDensities = MaxPair(maxDensities, density);
        }
        double maxDifference = std::max(maxDifferences[0], maxDifferences[1]);
        double maxDensity = std::max(maxDensities[0], maxDensities[1]);
        if (j < to) {
            const double prevVolume = prevVolumes[j + shift];
            const double d = std::max(volumes[j] - prevVolume, 0.0);
            const double area = (edges[j + 1] - edges[j]) * step;
            densities[j] = area > 0.0 ? d / area : 0.0;
            putBin(out + j, uppers, LoadPair(edges + j), VPair{widths[j], volumes[j]}, VPair{prevVolume, metFlags});
            total += d;
            maxDifference = std::max(maxDifference, d);
            maxDensity = std::max(maxDensity, densities[j]);
        }
        totals = {total, maxDifference, maxDensity};
    }
    for (std::size_t j = std::max(from, to); j < n; ++j) putAlone(j);
}

[[gnu::noinline]] void AddRunBinsBase(const double* widths, const double* volumes, std::size_t n, std::size_t first,
                                      const SScanGrid& on, double upper, bool havePrev, double prevUpper,
                                      const SGridRun* previous, SBin* out, double* densities, SLoopTotals& totals) {
    AddRunBinsIn(widths, volumes, n, first, on, upper, havePrev, prevUpper, previous, out, densities, totals,
                 SPairStores{});
}

#if defined(__x86_64__)
// The same operations on the same lanes (AVX adds no fused multiply-add, so every result rounds
// as it does without it); each half of a bin goes out in one 32-byte store, twice the rate of
// pairs.
[[gnu::target("avx"), gnu::noinline]] void AddRunBinsAvx(const double* widths, const double* volumes, std::size_t n,
                                                        std::size_t first, const SScanGrid& on, double upper,
                                                        bool havePrev, double prevUpper, const SGridRun* previous,
                                                        SBin* out, double* densities, SLoopTotals& totals) {
    const auto putHalves = [](SBin* bin, VPair uppers, VPair edges, VPair sample, VPair tail)
                               __attribute__((target("avx"))) {
        auto* const bytes = reinterpret_cast<unsigned char*>(bin);
        VQuad front = __builtin_shufflevector(uppers, edges, 0, 1, 2, 3);
        VQuad back = __builtin_shufflevector(sample, tail, 0, 1, 2, 3);
        // Seen as joined pairs, the halves would be stored as the pairs again.
        asm("" : "+x"(front), "+x"(back));
        std::memcpy(bytes + offsetof(SBin, m_prevScanUpper), &front, sizeof front);
        std::memcpy(bytes + offsetof(SBin, m_width), &back, sizeof back);
    };
    AddRunBinsIn(widths, volumes, n, first, on, upper, havePrev, prevUpper, previous, out, densities, totals,
                 putHalves);
}
#endif

void AddRunBins(const double* widths, const double* volumes, std::size_t n, std::size_t first, const SScanGrid& on,
                double upper, bool havePrev, double prevUpper, const SGridRun* previous, SBin* out, double* densities,
                SLoopTotals& totals) {
#if defined(__x86_64__)
    if (sys::HasAvx()) {
        AddRunBinsAvx(widths, volumes, n, first, on, upper, havePrev, prevUpper, previous, out, densities, totals);
        return;
    }
#endif
    AddRunBinsBase(widths, volumes, n, first, on, upper, havePrev, prevUpper, previous, out, densities, totals);
}

// One scan's bins, compared with the previous included list, written from `bins` on (room for
// n); each bin's density goes to `densities` and the totals grow by its difference. Answers how
// many bins were made. The walk calls nothing, so its cursors and sums stay in registers.
[[gnu::noinline]] std::size_t AddScanBins(const double* widths, const double* volumes, std::size_t n,
                                          const SScanGrid& on, double upper, bool havePrev, double prevUpper,
                                          const CDFTZandroviCalc::BinList* previousList, CDFTZandroviCalc::SBin* bins,
                                          double* densities, SLoopTotals& totals) {
    using SBin = CDFTZandroviCalc::SBin;
    // No grid of two values: no width has a bin to spread its volume over.
    if (!on.edges) return 0;
    const double* const grid = on.values;
    const double* const edges = on.edges;
    const std::size_t gridSize = on.size;
    const SBin* const previous = previousList ? previousList->data() : nullptr;
    const std::size_t previousSize = previousList ? previousList->size() : 0;
    const double prevScanUpper = havePrev ? prevUpper : 0.0;
    const double step = upper - prevScanUpper;
    double total = totals.total, maxDifference = totals.maxDifference, maxDensity = totals.maxDensity;
    SBin* out = bins;
    // Widths and bins ascend: both searches go on from where the last width stopped, which
    // finds what the edge and matching rules find, in one pass over each list.
    std::size_t k = 0;
    std::size_t p = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const double width = widths[j];
        if (j > 0 && width < widths[j - 1]) k = p = 0;
        bool onGrid = false;
        for (; k < gridSize; ++k) {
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
        for (; p < previousSize; ++p) {
            const double other = previous[p].m_upperEdge;
            if (std::fabs(upperEdge - other) < 0.001 * upperEdge) {
                hasPrevVolume = true;
                prevVolume = previous[p].m_volume;
                break;
            }
            if (!(other < upperEdge)) break;
        }
        const double volume = volumes[j];
        // What GetDifference and GetDensity answer, written out on the bin's own values.
        double density = 0.0;
        if (havePrev && hasPrevVolume) {
            const double d = std::max(volume - prevVolume, 0.0);
            total += d;
            maxDifference = std::max(maxDifference, d);
            const double area = (upperEdge - lowerEdge) * step;
            density = area > 0.0 ? d / area : 0.0;
            maxDensity = std::max(maxDensity, density);
        }
        *densities++ = density;
        ::new (static_cast<void*>(out++))
            SBin{prevScanUpper, upper, lowerEdge, upperEdge, width, volume, prevVolume, havePrev, hasPrevVolume};
    }
    totals = {total, maxDifference, maxDensity};
    return static_cast<std::size_t>(out - bins);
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

void CDFTZandroviCalc::SFreeBlock::operator()(std::byte* block) const { ::operator delete(block, kBlockAlign); }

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
    // Room for every width's bin and density; the lists take what they use, one after the other.
    const std::size_t binBytes = allWidths * sizeof(SBin);
    if (allWidths > 0)
        m_block.reset(static_cast<std::byte*>(::operator new(binBytes + allWidths * sizeof(double), kBlockAlign)));
    SBin* const binStore = reinterpret_cast<SBin*>(m_block.get());
    double* const densityStore = reinterpret_cast<double*>(m_block.get() + binBytes);
    std::size_t densityCount = 0;
    const SScanGrid on{grid.data(), gridSize, edges.empty() ? nullptr : edges.data(), IsSeparated(grid, edges)};
    // The previous list as a run of the grid, when it was made as one.
    SGridRun run{};
    bool previousOnRun = false;
    double prevUpper = 0.0;
    bool havePrev = false;
    for (std::size_t i = 0; i < scans.size(); ++i) {
        const SDFTScanResult& scan = scans[i];
        const std::size_t n = std::min(scan.widths.size(), scan.volumes.size());
        if (!scan.ok || n < 2) continue;
        const std::size_t first =
            havePrev && !previousOnRun ? kNotOnRun : RunStart(scan.widths.data(), n, on, previousOnRun ? run.first : 0);
        // On a run the last width is grid point first + n - 1 itself, whose upper edge is known.
        const double upper = first != kNotOnRun ? edges[first + n] : BinUpperEdge(grid, scan.widths[n - 1]);
        if (havePrev && prevUpper >= upper) {
            m_densities = {densityStore, densityCount};
            m_status = eUpperNotIncreasing;
            return;
        }
        const BinList* previous = m_scanBins.empty() ? nullptr : &m_scanBins.back();
        // Bins and densities fill the block in step: a list's bins start where its densities do.
        SBin* const bins = binStore + densityCount;
        std::size_t count = n;
        if (first != kNotOnRun) {
            AddRunBins(scan.widths.data(), scan.volumes.data(), n, first, on, upper, havePrev, prevUpper,
                       havePrev ? &run : nullptr, bins, densityStore + densityCount, totals);
            run = {first, n, scan.volumes.data()};
        } else {
            count = AddScanBins(scan.widths.data(), scan.volumes.data(), n, on, upper, havePrev, prevUpper, previous,
                                bins, densityStore + densityCount, totals);
        }
        previousOnRun = first != kNotOnRun;
        m_runStart.push_back(first);
        m_densityStart.push_back(densityCount);
        densityCount += count;
        m_scanBins.emplace_back(bins, count);
        m_scanIndex.push_back(i);
        prevUpper = upper;
        havePrev = true;
    }
    m_densities = {densityStore, densityCount};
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
    const std::size_t end = list + 1 < m_densityStart.size() ? m_densityStart[list + 1] : m_densities.size();
    return {m_densities.data() + m_densityStart[list], end - m_densityStart[list]};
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
