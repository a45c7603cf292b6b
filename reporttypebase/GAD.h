#pragma once
// One sample's isotherm as the report kinds read it: the first cycle's points split into an
// adsorption and a desorption branch, every collected row when there are further cycles, the
// adsorptive values the calculations need, and the per-kind exclusion of single points
// (bit k of a row's mask excludes it from the kind at position k of the table's list of kinds
// that take a point selection).

#include "conditions/CPressureTable.h"
#include "editor/grid/CVHPoint.h"
#include "foundation/CNumVector.h"
#include "foundation/CStr.h"
#include "foundation/TDynamicTableBase.h"
#include "report/model/CPressureRange.h"
#include "report/model/SReportResults.h"

#include <cstdint>
#include <vector>

class CFileSpec;
class CReportType;
class IGADSample;

using GADPointTable = TDynamicTableBase<CVHPoint, 0>;
using GADFlagVector = CNumVector<std::uint16_t>;

enum EGADBranch : int {
    GAD_ADSORPTION = 0,
    GAD_DESORPTION = 1,
    GAD_BOTH = 2,
};

class GAD {
public:
    // Value columns of the rows.
    static constexpr std::uint32_t kRelativeColumn = 1;
    static constexpr std::uint32_t kAbsoluteColumn = 3;
    static constexpr std::uint32_t kQuantityColumn = 4;
    static constexpr std::size_t kMaxFurtherCycles = 10000;

    // Both tables over the sample's report kinds; a data set without a sample (a list's
    // default entry) reads as empty and changes no sample.
    explicit GAD(IGADSample* sample);
    ~GAD();
    GAD(const GAD&) = delete;
    GAD& operator=(const GAD&) = delete;

    // Values, counts, gas name, point table and cycle lists back to their defaults.
    void Reset();
    void CopyPoints(const CPressureTableBase& table);
    // The point table from the collected table: the whole table when it holds one cycle, else
    // the cycle index is built and the point table cut back to the first cycle's rows.
    void FillPoints(const CPressureTableBase& collected);
    void BuildCycleIndex(const CPressureTableBase& fullTable);
    // A byte of the collected data as a letter: below 32 from "A" on, 127 and above "Z".
    void SetDisplayLetter(std::uint8_t value);

    // Branch rows of the point table, end exclusive and never past its rows.
    std::uint16_t GetBranchStart(bool adsorption) const;
    std::uint16_t GetBranchEnd(bool adsorption) const;

    // The rows of the branch inside the range and not excluded for the report id, as
    // (x column, quantity) points. `skipNonFinite` leaves out rows whose x or quantity is not a
    // number or infinite.
    void CollectPointsForReport(GADPointTable& points, std::uint32_t xColumn, ReportID reportId,
                                const CPressureRange& range, int branchMode, bool skipNegative,
                                bool skipNonFinite = false) const;
    // The kind's points with the range of the sample's own kind of that id (both branches for
    // the desorption pore kinds, else adsorption), negative quantities skipped, and so are rows
    // whose pressure or quantity is not a number or infinite.
    void GetReportPoints(GADPointTable& points, std::uint32_t xColumn, const CReportType& kind) const;
    // GetReportPoints, and every row of the point table as (x column, quantity) into `all`, in
    // one pass over the rows.
    void GetReportAndAllPoints(GADPointTable& points, GADPointTable& all, std::uint32_t xColumn,
                               const CReportType& kind) const;
    void CollectPointColumns(std::vector<double>& xs, std::vector<double>& ys, std::uint32_t xColumn, ReportID reportId,
                             const CPressureRange& range, int branchMode) const;
    // The quantity at a relative pressure: an exact row, the nearest row (moving the pressure
    // to it), or with `interpolate` the spline of the counted rows inside their span and the
    // nearer end row outside it. Leaves the quantity as it was when nothing is found (callers
    // set it first); answers whether the quantity is positive.
    bool GetQuantityAtPressure(double& pressure, double& quantity, ReportID reportId, const CPressureRange& range,
                               int branchMode, bool interpolate) const;

    // The bit of a row's mask that excludes it from the kind of that id (as the point
    // collection reads it); 31, matching no row, for a kind that takes no point selection.
    std::uint16_t GetExclusionBit(ReportID reportId) const;
    // The kind's exclusion bits of the branch rows, one 0 or 1 a row.
    void GetExclusionFlags(bool adsorption, ReportID reportId, GADFlagVector& flags) const;
    // Writes the flags into the branch rows of the point table and the sample's collected table.
    const GADFlagVector& ApplyBranchExclusionFlags(bool adsorption, ReportID reportId, const GADFlagVector& flags);
    // The kind's bit of every point-table row into the same row of the collected table.
    void CommitExclusions(ReportID reportId);

    // Every row of the full table as (relative, quantity) and (absolute, quantity).
    void GetFullTablePoints(GADPointTable& relative, GADPointTable& absolute) const;
    // `part` 0 the adsorption, 1 the desorption, 2 the whole of cycle `cycle` (1 on; cycle 0 is
    // the point table); empty outputs for a cycle the index does not hold.
    void GetCyclePoints(GADPointTable& relative, GADPointTable& absolute, std::uint32_t cycle, int part) const;
    std::uint32_t GetCycleCount() const;
    // Hysteresis scans are the cycles of the collected table: scan 0 is the first desorption
    // branch, scan i >= 1 cycle i. The scan count is the cycle count (1 without scans);
    // `kind` 0 the part before scan i, 1 the scan itself, 2 both; nothing for scan 0.
    std::uint32_t GetScanCount() const { return GetCycleCount(); }
    void CollectScanPoints(GADPointTable& relative, GADPointTable& absolute, std::uint32_t scan, int kind) const {
        GetCyclePoints(relative, absolute, scan, kind);
    }
    bool HasFurtherCycles() const { return hasFurtherCycles != 0; }
    // The collected table has grown past both tables since the data set was filled.
    bool IsBehindCollectedData() const;

    // The gas model at the last adsorption point's pressure and the analysis temperature; the
    // temperature the model moved to, less the analysis temperature, into `temperatureChange`.
    double EvaluateGasModelAtLastPoint(double* temperatureChange) const;
    CStr GetDataSetLabel() const;
    // The sample's kind of that id, null without one (or without a sample).
    CReportType* FindReportType(ReportID reportId) const;
    CFileSpec GetSampleFile() const;
    IGADSample* GetSample() const { return m_sample; }

    double densityFactor = 0.0;       // of the adsorptive at the analysis temperature
    double crossSectionalArea = 0.0;  // of the adsorptive molecule
    double adsorptiveValue = 0.0;     // stored after the density factor in the adsorptive record
    double analysisTemperature = 0.0;
    std::uint16_t adsorptionCount = 0;
    std::uint16_t desorptionCount = 0;
    CStr gasName{u"N2"};
    CPressureRange range{-380000.0, 380000.0, 0};
    std::vector<std::uint32_t> cycleAdsorptionEnds;
    std::vector<std::uint32_t> cycleDesorptionEnds;
    CPressureTable points;
    CPressureTable fullPoints;
    std::uint8_t hasFurtherCycles = 0;
    char16_t displayLetter = u'A';

private:
    // 1 when the branches share the turning point (the counts cover one row more than the table).
    std::uint16_t SharedRow() const;
    void BranchRows(int branchMode, std::uint16_t& first, std::uint16_t& end) const;

    IGADSample* m_sample;
};
