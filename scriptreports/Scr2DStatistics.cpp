#include "scriptreports/Scr2DStatistics.h"

#include "foundation/BinaryStream.h"
#include "resources/ids/ScheduleStatistics.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrCollTableData.h"
#include "scriptreports/CScrRpt1DStat.h"
#include "scriptreports/CScrRpt2DStat.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <istream>
#include <memory>
#include <ostream>

using namespace scr2d;

namespace {

bool NeedsFit(int i) { return i == 0 || i == 1 || i == 2 || i == 3 || i == 6 || i == 11; }

// The walk for one X mode and range setting: the loop keeps live only what its case reads,
// which leaves the registers to the caller's sums.
template <std::uint16_t Mode, bool Ranged, class Take>
std::uint32_t WalkRecordsAs(CScrCollTableData& records, const SScr2DColumns& columns, std::uint16_t needed, double lo, double hi,
                            Take& take) {
    double t0 = 0;
    bool first = true;
    std::uint32_t taken = 0;
    records.ForEachPoint([&](const SScrPointView& point) {
        if constexpr (Mode == CScr2DComboBoxData::kElapsed) {
            const bool isFirst = first;
            first = false;
            if (!point.IsValid()) return;
            if (isFirst) t0 = static_cast<double>(point.Time());
        } else if (!point.IsValid()) {
            return;
        }
        if (needed >= point.valueCount) return;
        double x = 0;
        if constexpr (Mode == CScr2DComboBoxData::kTime) x = static_cast<double>(point.Time()) / 60000.0;
        else if constexpr (Mode == CScr2DComboBoxData::kParameter) x = point.Value(columns.x);
        else x = (static_cast<double>(point.Time()) - t0) / 60000.0;
        if constexpr (Ranged) {
            if (!(lo <= x && x <= hi)) return;
        }
        take(x, static_cast<double>(point.Value(columns.y)));
        ++taken;
    });
    return taken;
}

// Calls `take(x, y)` for every record in the X range. Elapsed time counts from the first
// record when it is valid (from 0 otherwise); any mode but time and parameter is elapsed time.
template <class Take>
std::uint32_t WalkRecords(const SScrDataSet* dataSet, const CScrCollTableData& table, const C2DCommonDataInterface& selection,
                          Take take) {
    const SScr2DColumns columns = FindColumns2D(dataSet, &table, selection);
    if (!columns.xPresent || !columns.yPresent) return 0;
    auto& records = const_cast<CScrCollTableData&>(table);  // loads blocks: a cache, not a change
    const std::uint16_t mode = selection.GetXMode();
    const bool ranged = selection.GetXRangeFlag() != 0;
    const double lo = selection.GetXMin(), hi = selection.GetXMax();
    const std::uint16_t needed = std::max<std::uint16_t>(columns.y, mode == CScr2DComboBoxData::kParameter ? columns.x : 0);
    using Box = CScr2DComboBoxData;
    if (mode == Box::kTime)
        return ranged ? WalkRecordsAs<Box::kTime, true>(records, columns, needed, lo, hi, take)
                      : WalkRecordsAs<Box::kTime, false>(records, columns, needed, lo, hi, take);
    if (mode == Box::kParameter)
        return ranged ? WalkRecordsAs<Box::kParameter, true>(records, columns, needed, lo, hi, take)
                      : WalkRecordsAs<Box::kParameter, false>(records, columns, needed, lo, hi, take);
    return ranged ? WalkRecordsAs<Box::kElapsed, true>(records, columns, needed, lo, hi, take)
                  : WalkRecordsAs<Box::kElapsed, false>(records, columns, needed, lo, hi, take);
}

// The second pass over the pairs in [begin, end).
void SecondPassOverPairs(const SScr2DPoint* begin, const SScr2DPoint* end, const CLinearRegression& fit, CLinearRegression& bandFit,
                         SScr2DBand& band);

// The first pass from empty accumulators, in two loops: the walk gathers the pairs, and a
// loop over them takes the fit's sums and the extremes. The moments of X and Y the statistics
// read are the fit's own sums (the same additions in the same order), so the moments' copies
// (and their cubes and fourth powers, which no statistic reads) are not kept. In one loop with
// the walk (a block load call in it; every xmm register is caller-saved) the sums lived in
// memory, each addition waiting on a store and a load.
std::uint32_t Run2DFirstPass(const SScrDataSet* dataSet, const CScrCollTableData& table, const C2DCommonDataInterface& selection,
                             SScr2DRun& run, std::unique_ptr<SScr2DPoint[]>& taken) {
    // The walk visits each block entry's points once: their sum bounds the pairs taken.
    std::size_t bound = 0;
    for (const CScrCollTableData::SBlockEntry& block : table.GetBlocks()) bound += block.points;
    taken = std::make_unique_for_overwrite<SScr2DPoint[]>(bound);
    SScr2DPoint* out = taken.get();
    const std::uint32_t count = WalkRecords(dataSet, table, selection, [&](double x, double y) { *out++ = {x, y}; });
    // A copy of the run's empty fit: one made here would pass its address to the out-of-line Reset.
    CLinearRegression fit = run.fit;
    // The empty moments' extremes.
    double xMin = DBL_MAX, xMax = -DBL_MAX, yMin = DBL_MAX, yMax = -DBL_MAX;
    for (const SScr2DPoint* point = taken.get(); point != out; ++point) {
        const double x = point->x, y = point->y;
        fit.AddPoint(x, y);
        // As CRunningStatistics::Add compares: a NaN moves neither extreme.
        if (x > xMax) xMax = x;
        if (x < xMin) xMin = x;
        if (y > yMax) yMax = y;
        if (y < yMin) yMin = y;
    }
    run.fit = fit;
    run.x = CRunningStatistics::FromSums(fit.GetWeight(), fit.GetSumX(), fit.GetSumXX(), xMin, xMax);
    run.y = CRunningStatistics::FromSums(fit.GetWeight(), fit.GetSumY(), fit.GetSumYY(), yMin, yMax);
    return count;
}

} // namespace

void CScr2DComboBoxData::Reset() {
    xMode = kElapsed;
    xParameter = 0;
    yParameter = 0;
    rangeOn = 0;
    xMin = 0;
    xMax = 1;
    xUnitChoice = 0;
    yUnitChoice = 0;
}

bool CScr2DComboBoxData::ReadBody(std::istream& in) {
    return ReadLE(in, xMode) && ReadLE(in, xParameter) && ReadLE(in, yParameter) && ReadLE(in, rangeOn) && ReadLE(in, xMin) &&
           ReadLE(in, xMax) && ReadLE(in, xUnitChoice) && ReadLE(in, yUnitChoice) && in.good();
}

bool CScr2DComboBoxData::WriteBody(std::ostream& out) const {
    WriteLE(out, xMode);
    WriteLE(out, xParameter);
    WriteLE(out, yParameter);
    WriteLE(out, rangeOn);
    WriteLE(out, xMin);
    WriteLE(out, xMax);
    WriteLE(out, xUnitChoice);
    WriteLE(out, yUnitChoice);
    return out.good();
}

SScr2DColumns FindColumns2D(const SScrDataSet* dataSet, const CScrCollTableData* table, const C2DCommonDataInterface& selection) {
    SScr2DColumns columns;
    if (!dataSet) {
        columns.xPresent = selection.GetXMode() != CScr2DComboBoxData::kParameter;
        return columns;
    }
    // A column the records are too narrow for is as absent as one the set does not name.
    const std::uint16_t width = table && table->GetTotalPoints() > 0 ? table->GetValueCount() : 0xFFFF;
    auto present = [&](std::uint16_t c) { return c < dataSet->GetParameterCount() && c < width; };
    columns.y = GetParameterColumn(selection.GetYParameter(), dataSet);
    columns.yPresent = present(columns.y);
    if (selection.GetXMode() == CScr2DComboBoxData::kParameter) {
        columns.x = GetParameterColumn(selection.GetXParameter(), dataSet);
        columns.xPresent = present(columns.x);
    }
    return columns;
}

void SetBandLevels(const CRunningStatistics& yMoments, SScr2DBand& band) {
    const double lo = yMoments.GetMinimum(), hi = yMoments.GetMaximum();
    band.y10 = lo + 0.1 * (hi - lo);
    band.y90 = lo + 0.9 * (hi - lo);
}

namespace {
// The second pass's work for one record.
class CScr2DSecondPassStep {
public:
    CScr2DSecondPassStep(const CLinearRegression& fit, CLinearRegression& bandFit, SScr2DBand& band)
        : m_fitted(fit.GetCount() >= 2), m_slope(fit.GetSlope()), m_intercept(fit.GetIntercept()), m_bandFit(bandFit), m_band(band) {
        band.largestRelativeDeviation = 0;
        band.largestDifference = 0;
    }
    void operator()(double x, double y) const {
        if (m_band.y10 <= y && y <= m_band.y90) m_bandFit.AddPoint(x, y);
        if (m_fitted) {
            const double p = m_slope * x + m_intercept;
            // A prediction at or below zero has no relative deviation.
            if (p > 0) m_band.largestRelativeDeviation = std::max(m_band.largestRelativeDeviation, std::fabs(y - p) / p);
        }
        m_band.largestDifference = std::max(m_band.largestDifference, std::fabs(x - y));
    }

private:
    bool m_fitted;
    double m_slope;
    double m_intercept;
    CLinearRegression& m_bandFit;
    SScr2DBand& m_band;
};
} // namespace

namespace {
void SecondPassOverPairs(const SScr2DPoint* begin, const SScr2DPoint* end, const CLinearRegression& fit, CLinearRegression& bandFit,
                         SScr2DBand& band) {
    CLinearRegression localFit = bandFit;
    SScr2DBand localBand = band;
    const CScr2DSecondPassStep step(fit, localFit, localBand);
    for (const SScr2DPoint* point = begin; point != end; ++point) step(point->x, point->y);
    bandFit = localFit;
    band = localBand;
}
} // namespace

SScr2DRun Run2DStatistics(const SScrDataSet* dataSet, const CScrCollTableData* table, const C2DCommonDataInterface& selection) {
    SScr2DRun run;
    if (!table) return run;
    std::unique_ptr<SScr2DPoint[]> taken;
    run.records = Run2DFirstPass(dataSet, *table, selection, run, taken);
    if (run.records == 0) return run;
    SetBandLevels(run.y, run.band);
    SecondPassOverPairs(taken.get(), taken.get() + run.records, run.fit, run.bandFit, run.band);
    return run;
}

SScr2DValue Compute2DStatistic(int i, const CLinearRegression& fit, const CLinearRegression& bandFit, const CRunningStatistics& xm,
                               const CRunningStatistics& ym, const SScr2DBand& band) {
    SScr2DValue r;
    r.computable = i >= 0 && i < CScrRpt2DStat::kStatistics;
    r.needsFit = NeedsFit(i);
    const bool bandFitted = bandFit.GetCount() >= 2;
    switch (i) {
    case 0: r.value = fit.GetSlope(); break;
    case 1: r.value = fit.GetIntercept(); break;
    case 2: r.value = fit.GetInverseIntercept(); break;
    case 3: r.value = fit.GetCorrelation(); break;
    case 4: r.value = xm.GetStandardDeviation(); break;
    case 5: r.value = ym.GetStandardDeviation(); break;
    case 6: r.value = fit.GetCovariance(); break;
    case 7: r.value = xm.GetMinimum(); break;
    case 8: r.value = xm.GetMaximum(); break;
    case 9: r.value = ym.GetMinimum(); break;
    case 10: r.value = ym.GetMaximum(); break;
    case 11: r.value = band.largestRelativeDeviation; break;
    case 12: r.value = bandFitted ? bandFit.GetSlope() : kScrBandUnavailable; break;
    case 13: {
        const double slope = bandFit.GetSlope();
        r.value = !bandFitted ? kScrBandUnavailable : slope == 0 ? 0.0 : (band.y90 - band.y10) / slope;
        break;
    }
    case 14: r.value = band.largestDifference; break;
    default: break;
    }
    return r;
}

double ScaleStatistic2D(int scriptKind, int i, double value, const CScr2DComboBoxData& selection) {
    const SScrStepRegistry& registry = GetScriptStepRegistry(scriptKind);
    const double yFactor = registry.GetParameterUnits(selection.yParameter).GetFactor(selection.yUnitChoice);
    const double xFactor = selection.xMode == CScr2DComboBoxData::kParameter
                               ? registry.GetParameterUnits(selection.xParameter).GetFactor(selection.xUnitChoice)
                               : 1.0;
    if (IsQuotient(i)) return value * yFactor / xFactor;
    if (i == CScrRpt2DStat::kCovariance) return value * xFactor * yFactor;
    if (IsXFigure(i)) return value * xFactor;
    if (IsYFigure(i)) return value * yFactor;
    return value;
}

CStr GetYUnitText2D(int scriptKind, const CScr2DComboBoxData& selection) {
    return GetParameterUnitText(scriptKind, selection.yParameter, selection.yUnitChoice);
}

CStr GetXUnitText2D(int scriptKind, const CScr2DComboBoxData& selection) {
    if (IsTimeMode(selection.xMode)) return CStr(res::IDS_STAT_MINUTES);
    return GetParameterUnitText(scriptKind, selection.xParameter, selection.xUnitChoice);
}
