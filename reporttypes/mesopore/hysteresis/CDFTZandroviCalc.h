#pragma once
// The loop difference of successive hysteresis scans: for every grid width of every scan the
// scan's incremental pore volume and the previous included scan's volume at the same bin; the
// positive increase over the bin width and the step between the two scans' upper widths is a
// density of pore volume over (pore width, upper width of the scan). Runs in the constructor;
// the status tells how it went and the object never changes afterwards.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CDFTCalc;

// What the loop difference reads of one scan's DFT fit.
struct SDFTScanResult {
    bool ok = false;
    std::vector<double> widths;   // ascending, angstrom
    std::vector<double> volumes;  // incremental pore volume per width, cm3/g
    std::vector<double> grid;     // the model's whole width grid, ascending
    double totalVolume = 0.0;
};

class CDFTZandroviCalc {
public:
    enum EStatus : std::int32_t {
        eNotComputed = 0,
        eTooFewScans = 1,
        eTooManyFailed = 2,
        eLastScanFailed = 3,
        eUpperNotIncreasing = 4,
        eDone = 5,
    };

    struct SBin {
        double m_prevScanUpper = 0.0;
        double m_scanUpper = 0.0;
        double m_lowerEdge = 0.0;
        double m_upperEdge = 0.0;
        double m_width = 0.0;
        double m_volume = 0.0;
        double m_prevVolume = 0.0;
        bool m_hasPrevScan = false;
        bool m_hasPrevVolume = false;

        bool HasDifference() const { return m_hasPrevScan && m_hasPrevVolume; }
        // max(volume - previous volume, 0) for a bin with a difference, else 0.
        double GetDifference() const;
        double GetBinWidth() const { return m_upperEdge - m_lowerEdge; }
        double GetDensity() const;
    };
    // One list's bins, which live in the calculation's own store: valid while it lives.
    struct BinList : std::span<const SBin> {
        using std::span<const SBin>::span;
        const SBin& at(std::size_t k) const;
    };

    // Not computed: status 0, no bins.
    CDFTZandroviCalc() = default;
    // The bin lists are views into the calculation's own store: a copy would share it.
    CDFTZandroviCalc(const CDFTZandroviCalc&) = delete;
    CDFTZandroviCalc& operator=(const CDFTZandroviCalc&) = delete;
    CDFTZandroviCalc(CDFTZandroviCalc&&) = default;
    CDFTZandroviCalc& operator=(CDFTZandroviCalc&&) = default;
    explicit CDFTZandroviCalc(std::vector<std::shared_ptr<const CDFTCalc>> calcs);
    // The same over plain results (a missing calculation is one that is not ok).
    explicit CDFTZandroviCalc(const std::vector<SDFTScanResult>& scans);

    bool IsDone() const { return m_status == eDone; }
    std::int32_t GetStatus() const { return m_status; }
    const std::vector<BinList>& GetAllBins() const { return m_scanBins; }
    // By the scan's index among the calculations: a skipped scan answers the empty list.
    const BinList& GetScanBins(std::size_t scan) const;
    double GetScanUpper(std::size_t scan) const;
    double GetScanDifference(std::size_t scan) const;
    // The calculation index of included list k.
    std::size_t GetListScanIndex(std::size_t list) const { return list < m_scanIndex.size() ? m_scanIndex[list] : 0; }
    // The density of every bin of included list k, in order: GetDensity() for a bin with a
    // difference, else 0. Worked out once here, for the maximum and for the density map.
    std::span<const double> GetListDensities(std::size_t list) const;
    // When every included list's bins are consecutive points of one grid on which no two values
    // and no two bin edges lie within 0.1 per cent of each other, and the lists together cover
    // consecutive points: the distinct upper edges ascending, and the column of each list's first
    // bin (its bins follow one a column). That is what comparing the edges would find. False
    // otherwise, and for no lists.
    bool GetRunLayout(std::vector<double>& columns, std::vector<std::size_t>& offsets) const;

    static std::size_t CountFailed(const std::vector<std::shared_ptr<const CDFTCalc>>& calcs);

    std::int32_t m_status = eNotComputed;
    double m_totalDifference = 0.0;
    double m_maxDifference = 0.0;
    double m_maxDensity = 0.0;
    double m_lastScanVolume = 0.0;
    std::vector<BinList> m_scanBins;

private:
    void Calculate(const std::vector<SDFTScanResult>& scans);

    // Every list's bins and their densities, list after list; reserved whole before the first.
    std::vector<SBin> m_binStore;
    std::vector<double> m_densityStore;
    std::vector<std::size_t> m_scanIndex;  // the calculation each bin list came from
    std::vector<std::size_t> m_densityStart;  // where list k's bins and densities begin
    std::vector<double> m_gridEdges;          // grid point k spans edges k and k + 1
    std::vector<std::size_t> m_runStart;      // list k's first grid point, when its bins are a run
};

// |a - b| < 0.001 a.
bool IsSameWidth(double a, double b);
// Bin edges of x on the grid: the midpoints to its neighbours, the end bins mirrored; 0 when
// x is not on the grid or the grid holds fewer than two values.
double BinUpperEdge(const std::vector<double>& grid, double x);
double BinLowerEdge(const std::vector<double>& grid, double x);
// The first bin of the list whose upper edge is the same width as the bin's; null for none.
const CDFTZandroviCalc::SBin* FindBinByUpperEdge(std::span<const CDFTZandroviCalc::SBin> list, const CDFTZandroviCalc::SBin& bin);
