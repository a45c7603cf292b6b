#include "scriptreports/CScrRpt2DStat.h"

#include "foundation/BinaryStream.h"
#include "foundation/CTableCellText.h"
#include "foundation/MessageFormat.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/Schedule.h"
#include "resources/ids/ScheduleStatistics.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"
#include "schedule/document/CheckResults.h"
#include "scriptreports/CScrRpt1DStat.h"
#include "scriptreports/ScrRptCommon.h"
#include "scriptreports/ScrStatLimitsImpl.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

using namespace scrstat;

namespace {
constexpr int kRowSettings[] = {0, 1, 2, 3, 6, 11, 12, 13, 14};


bool IsTimeMode(std::uint16_t mode) { return mode != CScr2DComboBoxData::kParameter; }

// The statistics that are figures of X, of Y, or ratios of Y to X.
bool IsXFigure(int i) { return i == 2 || i == 4 || i == 7 || i == 8 || i == 13; }
bool IsYFigure(int i) { return i == 1 || i == 5 || i == 9 || i == 10 || i == 14; }
bool IsQuotient(int i) { return i == 0 || i == 12; }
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

CScrRpt2DStat::CScrRpt2DStat(int kind) : CScrShowIfBase(kind), scriptKind(kind) { Reset(); }

void CScrRpt2DStat::Reset() {
    m_showIf.Reset();
    selection.Reset();
    for (auto* flags : {&shown, &lowOn, &highOn, &lowOn2, &highOn2}) flags->fill(0);
    for (auto* limits : {&low, &high, &low2, &high2}) limits->fill(0);
    for (auto* texts : {&lowText, &highText, &lowText2, &highText2, &label, &decimals})
        for (CStr& text : *texts) text.Empty();
    name = CStr(res::IDS_STAT2D_NAME);
}

bool CScrRpt2DStat::ReadLegacy(std::istream& in, std::uint8_t version) {
    std::uint16_t mode = 0;
    if (!ReadLE(in, mode)) return false;
    // Up to version 5 a time flag stood where the mode stands: set means absolute time.
    selection.xMode = version >= 6 ? mode
                                    : static_cast<std::uint16_t>(mode != 0 ? CScr2DComboBoxData::kTime : CScr2DComboBoxData::kParameter);
    if (!ReadLE(in, selection.xParameter) || !ReadLE(in, selection.yParameter) || !ReadLE(in, selection.rangeOn) ||
        !ReadLE(in, selection.xMin) || !ReadLE(in, selection.xMax))
        return false;
    if (!ReadArray(in, shown, version == 1 ? 11 : version == 2 ? 14 : kStatistics)) return false;
    name.ReadNarrowText(in, kOldNameBytes);
    if (version >= 4 && (!ReadArray(in, lowOn) || !ReadArray(in, highOn) || !ReadArray(in, low) || !ReadArray(in, high)))
        return false;
    if (version >= 5) {
        if (!ReadLE(in, selection.xUnitChoice) || !ReadLE(in, selection.yUnitChoice)) return false;
        if (!ReadArray(in, lowOn2) || !ReadArray(in, highOn2) || !ReadArray(in, low2) || !ReadArray(in, high2)) return false;
        for (CStr& text : decimals) text.ReadNarrowText(in, kOldDecimalsBytes);
        for (CStr& text : label) text.ReadNarrowText(in, kOldLabelBytes);
        ReadTexts(in, lowText);
        ReadTexts(in, highText);
        ReadTexts(in, lowText2);
        ReadTexts(in, highText2);
    }
    return in.good();
}

bool CScrRpt2DStat::ReadBody(std::istream& in) {
    const std::uint8_t version = GetStoredVersion();
    if (version < 1 || version > 10) return false;
    Reset();
    if (version <= 6) return ReadLegacy(in, version);
    if (version == 10) {
        if (!m_showIf.ReadFromStream(in)) return false;
    } else if (version == 9) {
        std::int32_t legacy = 0;
        if (!ReadLE(in, legacy)) return false;
        m_showIf.SetFromLegacyNumber(legacy);
    }
    if (version == 7) {
        if (!ReadLE(in, selection.xMode) || !ReadLE(in, selection.xParameter) || !ReadLE(in, selection.yParameter) ||
            !ReadLE(in, selection.rangeOn) || !ReadLE(in, selection.xMin) || !ReadLE(in, selection.xMax))
            return false;
    } else if (!selection.ReadFromStream(in)) {
        return false;
    }
    if (!ReadArray(in, shown)) return false;
    name.Read(in);
    if (!ReadArray(in, lowOn) || !ReadArray(in, highOn) || !ReadArray(in, low) || !ReadArray(in, high)) return false;
    if (version == 7 && (!ReadLE(in, selection.xUnitChoice) || !ReadLE(in, selection.yUnitChoice))) return false;
    return ReadScrStatLimitTail(in, *this);
}

bool CScrRpt2DStat::WriteBody(std::ostream& out) const {
    m_showIf.WriteToStream(out);
    return WriteScrStatBody(out, *this);
}

bool CScrRpt2DStat::IsShown(const CScrCollectedData* data) const {
    return m_showIf.Evaluate(data ? &data->GetStepMap() : nullptr);
}

bool CScrRpt2DStat::HasLimits(int i) const { return ScrStatHasLimits(*this, i); }

bool CScrRpt2DStat::HasRowSettings(int statistic) {
    for (int i : kRowSettings)
        if (i == statistic) return true;
    return false;
}

CStr CScrRpt2DStat::FormatX(double value) const {
    if (IsTimeMode(selection.xMode)) return FormatWithDecimals(4, value);
    return FormatParameterValue(selection.xParameter, scriptKind, value);
}

CStr CScrRpt2DStat::FormatValue(int statistic, double value) const {
    if (statistic >= 0 && statistic < kStatistics) {
        const std::optional<int> n = ParseScrDecimals(decimals[static_cast<std::size_t>(statistic)]);
        if (n && *n >= 0 && *n <= 9) return FormatWithDecimals(*n, value);
    }
    if (statistic == kSlope || statistic == kCovariance || statistic == kBandSlope) return FormatScrGeneral(value);
    if (statistic == kCorrelation || statistic == kRelativeDeviation) return FormatWithDecimals(6, value);
    if (IsXFigure(statistic)) return FormatX(value);
    return FormatParameterValue(selection.yParameter, scriptKind, value);
}

CStr CScrRpt2DStat::GetStatisticUnit(int statistic) const {
    // Each unit text is looked up only where the statistic shows it.
    const auto x = [this] { return GetXUnitText2D(scriptKind, selection); };
    const auto y = [this] { return GetYUnitText2D(scriptKind, selection); };
    if (IsQuotient(statistic)) return JoinScrText({y().Str(), u" / ", x().Str()});
    if (statistic == kCovariance) return JoinScrText({x().Str(), u" ", y().Str()});
    if (statistic == kLargestDifference) return JoinScrText({x().Str(), u" - ", y().Str()});
    // The band span is a stretch of X; the relative deviation and the correlation are ratios.
    if (IsXFigure(statistic)) return x();
    if (IsYFigure(statistic)) return y();
    return CStr();
}

CStr CScrRpt2DStat::GetRowLabel(int statistic) const {
    const CStr& own = label[static_cast<std::size_t>(statistic)];
    return own.IsEmpty() ? CStr(res::IDS_STAT2D_SLOPE + static_cast<unsigned>(statistic)) : own;
}

CScrRpt2DStat::SLimitResult CScrRpt2DStat::EvaluateLimits(int statistic, double value) const {
    const double g = ScaleStatistic2D(scriptKind, statistic, value, selection);
    return EvaluateScrStatLimits(*this, statistic, g, FormatValue(statistic, g), GetStatisticUnit(statistic));
}

CStr CScrRpt2DStat::DescribeLimits(int statistic, bool secondary) const { return DescribeScrStatLimits(*this, statistic, secondary); }

CLabelValueTable CScrRpt2DStat::MakeTable(CReportPageData& page, CReportDataItemBase* previous) const {
    CLabelValueTable table(&page, CTableCellText(name, {}), kTableLeft, kTableRight);
    table.SetLabelFraction(0.33);
    table.GetItem(previous);
    return table;
}

void CScrRpt2DStat::FillTable(CLabelValueTable& table, const SScrDataSet* dataSet, const CScrCollTableData* data) const {
    const SScr2DRun run = Run2DStatistics(dataSet, data, *this);
    std::vector<std::pair<CStr, CStr>> rows;
    rows.reserve(kStatistics);
    if (run.records > 0) {
        for (int i = 0; i < kStatistics; ++i) {
            if (!shown[static_cast<std::size_t>(i)]) continue;
            const SScr2DValue v = Compute2DStatistic(i, run.fit, run.bandFit, run.x, run.y, run.band);
            CStr value;
            if (v.value == kScrBandUnavailable && (i == kBandSlope || i == kBandSpan))
                value = CStr(u" ") + CStr(FormatFromResource(res::IDS_STAT2D_BAND_UNAVAILABLE) % run.band.y10 % run.band.y90);
            else if (v.needsFit && run.fit.GetCount() < 2)
                value = CStr(u" ") + CStr(res::IDS_STAT2D_TOO_FEW_POINTS);
            else {
                const SLimitResult result = EvaluateLimits(i, v.value);
                value = JoinScrText({result.first.Str(), u" ", result.second.Str()});
            }
            rows.emplace_back(JoinScrText({GetRowLabel(i).Str(), u":"}), value);
        }
    }
    const SScr2DColumns columns = FindColumns2D(dataSet, data, *this);
    const SScrStepRegistry& registry = GetScriptStepRegistry(scriptKind);
    table.ClearColumns();
    const bool parameterX = selection.xMode == CScr2DComboBoxData::kParameter;
    if (parameterX && !columns.xPresent) table.AddRow(u" ", CStr(res::IDS_STAT_NO_PARAMETER));
    const CStr xName = selection.xMode == CScr2DComboBoxData::kTime      ? CStr(res::IDS_STAT_TIME)
                       : selection.xMode == CScr2DComboBoxData::kElapsed ? CStr(res::IDS_STAT_ELAPSED_TIME)
                                                                         : CStr(registry.GetParameterDesc(selection.xParameter).name);
    table.AddRow(JoinScrText({CStr(registry.GetParameterDesc(selection.yParameter).name).Str(), u" ", CStr(res::IDS_STAT2D_AGAINST).Str()}),
                 xName);
    if (selection.rangeOn) {
        if (!parameterX) {
            const unsigned id = selection.xMode == CScr2DComboBoxData::kTime ? res::IDS_STAT2D_TIME_RANGE : res::IDS_STAT2D_ELAPSED_RANGE;
            table.AddRow(u" ", CStr(FormatFromResource(id) % selection.xMin % selection.xMax));
        } else {
            table.AddRow(u" ", CStr(FormatFromResource(res::IDS_STAT2D_X_FROM) %
                                    FormatParameterValue(selection.xParameter, scriptKind, selection.xMin)));
            table.AddRow(u" ", CStr(FormatFromResource(res::IDS_STAT2D_X_TO) %
                                    FormatParameterValue(selection.xParameter, scriptKind, selection.xMax) %
                                    CStr(registry.GetParameterDesc(selection.xParameter).label)));
        }
    }
    if (!columns.yPresent) table.AddRow(u" ", CStr(res::IDS_STAT_NO_PARAMETER));
    if (run.records == 0) {
        table.AddRow(u" ", CStr(res::IDS_STAT2D_TOO_FEW_POINTS));
        return;
    }
    for (const auto& [rowLabel, value] : rows) table.AddRow(rowLabel, value);
}

CReportDataItemBase* CScrRpt2DStat::Build(CReportPageData& page, CReportModel&, CReportDataItemBase* previous,
                                          const SScrDataSet* dataSet, const CScrCollTableData* table,
                                          const std::shared_ptr<CSampleLog>&, const CStr&) {
    CLabelValueTable items = MakeTable(page, previous);
    FillTable(items, dataSet, table);
    return items.GetReportItem();
}

CheckResultEntry CScrRpt2DStat::GetPassFail(const SScrDataSet* dataSet, const CScrCollTableData* data) const {
    bool anyLimits = false;
    for (int i = 0; i < kStatistics; ++i) anyLimits = anyLimits || (shown[static_cast<std::size_t>(i)] && HasLimits(i));
    if (!anyLimits) return MakeEmptyPassFail();
    const SScr2DRun run = Run2DStatistics(dataSet, data, *this);
    if (run.records == 0) return MakeNoDataPassFail(name);
    std::uint8_t flags[4] = {0, 0, 0, 0};
    // Every shown statistic counts, with limits or without.
    for (int i = 0; i < kStatistics; ++i) {
        if (!shown[static_cast<std::size_t>(i)]) continue;
        const SScr2DValue v = Compute2DStatistic(i, run.fit, run.bandFit, run.x, run.y, run.band);
        if ((v.value == kScrBandUnavailable && (i == kBandSlope || i == kBandSpan)) || (v.needsFit && run.fit.GetCount() < 2)) {
            flags[3] = 1;
            continue;
        }
        // A statistic without limits notes nothing.
        const int status = EvaluateLimits(i, v.value).status;
        if (status >= SScrLimitResult::kInside && status <= SScrLimitResult::kSecondary) flags[status] = 1;
        else if (status == SScrLimitResult::kNotComputable) flags[3] = 1;
    }
    return CheckResultEntry(name, flags[0], flags[1], flags[2], flags[3]);
}

CReportDataItemBase* CScrRpt2DStat::DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const {
    CLabelValueTable table(&page, CTableCellText(CStr(res::IDS_STAT2D_SETTINGS_TITLE), {}), kTableLeft, kTableRight);
    table.SetLabelFraction(0.5);
    table.AddRowById(res::IDS_SCR_RPT_NAME_LABEL, name);
    AddShowIfRows(m_showIf, table);
    const SScrStepRegistry& registry = GetScriptStepRegistry(scriptKind);
    const unsigned xNameId = selection.xMode == CScr2DComboBoxData::kTime      ? res::IDS_STAT_TIME
                             : selection.xMode == CScr2DComboBoxData::kElapsed ? res::IDS_STAT_ELAPSED_TIME
                                                                               : registry.GetParameterDesc(selection.xParameter).name;
    table.AddRowByIds(res::IDS_STAT2D_X, xNameId);
    table.AddRowByIds(res::IDS_STAT2D_Y, registry.GetParameterDesc(selection.yParameter).name);
    for (int i = 0; i < kStatistics; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const unsigned labelId = res::IDS_STAT2D_SLOPE + static_cast<unsigned>(i);
        if (!HasRowSettings(i) || !shown[k]) {
            table.AddYesNoRow(labelId, shown[k] != 0);
            continue;
        }
        CStr value(res::IDS_STAT_YES);
        if (!decimals[k].IsEmpty()) value += CStr(res::IDS_STAT_DESC_DECIMALS) + decimals[k];
        if (!label[k].IsEmpty()) value += CStr(res::IDS_STAT_DESC_LABEL) + label[k];
        table.AddRow(CStr(labelId), value);
        for (bool secondary : {false, true}) {
            const CStr limits = DescribeLimits(i, secondary);
            if (limits.GetLength() > 1)
                table.AddRow(CStr(), CStr(FormatFromResource(secondary ? res::IDS_STAT_DESC_LIMITS2 : res::IDS_STAT_DESC_LIMITS) % limits));
        }
    }
    return table.GetItem(previous);
}
