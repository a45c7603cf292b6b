/*
 * Computes the statistics of one recorded column, turns them into report rows and a pass/fail
 * entry, and loads and stores the item's settings. `FindColumn` locates the column,
 * `AccumulateColumn` walks the records once, `ComputeStatistic1D` derives each figure from the
 * sums, and `EvaluateLimits` scales, formats and checks it. `FillTable` and `GetPassFail` both
 * take this path, so the printed rows and the verdict rest on the same numbers. Reading starts
 * from `Reset`, because older stored versions carry only some of the fields.
 */
#include "scriptreports/CScrRpt1DStat.h"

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
#include "scriptreports/ScrRptCommon.h"
#include "scriptreports/ScrStatLimitsImpl.h"

#include <boost/format.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <istream>
#include <langinfo.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace scrstat;

void CScr1DComboBoxData::Reset() {
    parameterId = 0;
    windowMinutes = 60;
    unitChoice = 0;
}

// The field order is the stored format and must match `WriteBody`: parameter, window, unit choice.
bool CScr1DComboBoxData::ReadBody(std::istream& in) {
    return ReadLE(in, parameterId) && ReadLE(in, windowMinutes) && ReadLE(in, unitChoice) && in.good();
}

bool CScr1DComboBoxData::WriteBody(std::ostream& out) const {
    WriteLE(out, parameterId);
    WriteLE(out, windowMinutes);
    WriteLE(out, unitChoice);
    return out.good();
}

// Scaling is a plain multiplication without an offset, so means, deviations and ranges can all
// pass through the same function.
double ScaleToSelectedUnit(int scriptKind, double value, const CScr1DComboBoxData& selection) {
    const SScrParameterUnits& units = GetScriptStepRegistry(scriptKind).GetParameterUnits(selection.parameterId);
    return units.factors.empty() ? value : value * units.GetFactor(selection.unitChoice);
}

CStr GetParameterUnitText(int scriptKind, std::uint16_t parameterId, std::uint16_t unitChoice) {
    const SScrStepRegistry& registry = GetScriptStepRegistry(scriptKind);
    // The parameter's own label goes along as the second argument. A resulting id of 0 gives an
    // empty text instead of a resource lookup.
    const std::uint16_t id =
        registry.GetParameterUnits(parameterId).GetUnitId(unitChoice, registry.GetParameterDesc(parameterId).label);
    return id != 0 ? CStr(id) : CStr();
}

// Windows follow one another without overlap; each starts at the first record that no longer fits
// the one before. With a one-minute window, values 1, 4 and 9 at 0, 30000 and 70000 ms give a
// first window with range 3 and a second with the single value 9, so the best range is 3. The step
// from 4 to 9 crosses a boundary and is not counted.
SScr1DAccumulation AccumulateColumn(const CScrCollTableData& table, std::uint16_t column, std::uint16_t windowMinutes) {
    SScr1DAccumulation result;
    // Reading the records loads their blocks: a cache of the table, not a change to it.
    auto& records = const_cast<CScrCollTableData&>(table);
    // The widest window, 65535 minutes, is 3932100000 ms and still fits 32 unsigned bits. The cast
    // comes first so that the product is formed in unsigned arithmetic.
    const std::uint32_t window = static_cast<std::uint32_t>(windowMinutes) * 60000u;
    // Plain locals stay in registers; the result, written through for every record, made each
    // sum wait on a store and a load. Only the sums the statistics read are taken (not the
    // cubes and fourth powers), in the order CRunningStatistics::Add takes them.
    double n = 0, sum = 0, sumOfSquares = 0, minimum = result.moments.GetMinimum(), maximum = result.moments.GetMaximum();
    double bestRange = result.bestRange;
    std::uint32_t count = 0, firstTime = 0, lastTime = 0;
    double lo = 0, hi = 0;
    std::uint32_t t0 = 0;
    records.ForEachPoint([&](const SScrPointView& point) {
        // Invalid records and records too narrow for the column are left out entirely: they affect
        // neither the count nor the first and last times.
        if (!point.IsValid() || column >= point.valueCount) return;
        const double v = point.Value(column);
        const std::uint32_t t = point.Time();
        n += 1.0;
        sum += v;
        sumOfSquares += v * v;
        if (v > maximum) maximum = v;
        if (v < minimum) minimum = v;
        if (count == 0) {
            firstTime = t;
            lo = hi = v;
            t0 = t;
        }
        lastTime = t;
        ++count;
        // The unsigned difference stays right when the millisecond counter wraps between two
        // records. A window of 0 minutes is never entered, so each record opens its own and the
        // range stays 0.
        if (t - t0 < window) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        } else {
            // The record that falls outside closes the running window and becomes the first of the
            // next, so its value must not widen the range being closed.
            bestRange = std::max(bestRange, hi - lo);
            lo = hi = v;
            t0 = t;
        }
    });
    // No later record closes the last window, so it is counted here. Without this step, data
    // shorter than one window would report a range of 0.
    if (count > 0) bestRange = std::max(bestRange, hi - lo);
    result.moments = CRunningStatistics::FromSums(n, sum, sumOfSquares, minimum, maximum);
    result.bestRange = bestRange;
    result.records = count;
    result.firstTime = firstTime;
    result.lastTime = lastTime;
    return result;
}

double GetDataDurationMinutes(std::uint32_t firstTime, std::uint32_t lastTime) {
    // Integer division gives whole minutes, and the added 29000 ms rounds up from 31 seconds on:
    // 90000 ms gives 119000 / 60000 = 1, while 91000 ms gives 120000 / 60000 = 2.
    return static_cast<double>((lastTime - firstTime + 29000u) / 60000u);
}

std::optional<double> ComputeStatistic1D(const SScr1DAccumulation& data, int statistic) {
    // Without a record there is no duration, and nothing else worth a row.
    if (data.records == 0) return std::nullopt;
    // The figures are not yet in the selected unit; `EvaluateLimits` applies the factor
    // afterwards.
    switch (statistic) {
    case CScrRpt1DStat::kMean: return data.moments.GetMean();
    case CScrRpt1DStat::kDeviation: return data.moments.GetStandardDeviation();
    case CScrRpt1DStat::kVariation: return data.moments.GetCoefficientOfVariation();
    case CScrRpt1DStat::kMinimum: return data.moments.GetMinimum();
    case CScrRpt1DStat::kMaximum: return data.moments.GetMaximum();
    case CScrRpt1DStat::kDuration: return GetDataDurationMinutes(data.firstTime, data.lastTime);
    case CScrRpt1DStat::kWindowRange: return data.bestRange;
    default: return std::nullopt;
    }
}

// An optional sign and digits only; anything else is no number.
std::optional<int> ParseScrDecimals(const CStr& text) {
    const std::u16string& s = text.Str();
    std::size_t i = 0;
    bool negative = false;
    // The index steps past the sign whichever it is, and only a minus sets the flag.
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) negative = s[i++] == u'-';
    // An empty text and a lone sign both end here, which callers take as "no setting".
    if (i == s.size()) return std::nullopt;
    long value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < u'0' || s[i] > u'9') return std::nullopt;
        // Capping at every digit keeps long input from overflowing: "99999" runs 9, 99, 999, 1000,
        // 1000. The cap lies above the 9 decimals that `FormatValue` accepts, so a capped number
        // is still refused there.
        value = std::min(value * 10 + (s[i] - u'0'), 1000L);
    }
    return static_cast<int>(negative ? -value : value);
}

// The format must hold exactly one conversion, and that one must take a double.
CStr FormatScrPrintf(const char* format, double value) {
    char buffer[400];
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    // `snprintf` returns the length the full text would have, not the length written, so it has to
    // be limited to the 399 characters the buffer can hold before the terminator.
    if (n < 0) return CStr();
    // A huge value cut at the buffer still reads as a number's start.
    return CStr::FromUtf8(std::string(buffer, static_cast<std::size_t>(std::min(n, static_cast<int>(sizeof buffer) - 1))));
}
namespace {
// printf's text of `value` in `form` and `precision` without printf, which costs as much as the
// rest of a table row: std::to_chars writes what printf writes in the "C" numeric form. Empty
// for what only printf renders: another decimal point, infinities, NaN.
CStr FormatScrNumberFast(double value, std::chars_format form, int precision) {
    if (!std::isfinite(value)) return CStr();
    // printf follows the decimal point of the current locale and `std::to_chars` does not, so the
    // fast path is taken only where that point is a plain ".".
    const char* point = nl_langinfo(RADIXCHAR);
    if (!point || point[0] != '.' || point[1] != '\0') return CStr();
    char buffer[400];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, form, precision);
    // The text did not fit the buffer. The empty result sends the caller to printf.
    if (error != std::errc()) return CStr();
    return CStr::FromUtf8(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}
} // namespace

CStr FormatScrGeneral(double value) {
    // 6 is the precision printf uses for "%g" when none is given, so both paths give the same
    // text.
    CStr text = FormatScrNumberFast(value, std::chars_format::general, 6);
    return text.IsEmpty() ? FormatScrPrintf("%g", value) : text;
}

CStr FormatWithDecimals(int decimals, double value) {
    // "%.<n>lf" and "%.*f" with n are one conversion; a negative n keeps its literal form.
    if (decimals >= 0) {
        // Up to nine decimals the buffer is ample: the largest double has 309 digits before the
        // point, which makes 320 characters with sign, point and decimals.
        if (decimals <= 9) {
            CStr text = FormatScrNumberFast(value, std::chars_format::fixed, decimals);
            if (!text.IsEmpty()) return text;
        }
        char buffer[400];
        const int n = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
        if (n >= 0 && n < static_cast<int>(sizeof buffer)) return CStr::FromUtf8(std::string_view(buffer, static_cast<std::size_t>(n)));
    }
    // The doubled percent sign leaves a single one in the result, so 450 decimals build "%.450lf".
    // Non-negative counts get here only when the text did not fit above, and `FormatScrPrintf`
    // then cuts it.
    const std::string format = (boost::format("%%.%dlf") % decimals).str();
    return FormatScrPrintf(format.c_str(), value);
}

CScrRpt1DStat::CScrRpt1DStat(int kind) : CScrShowIfBase(kind), scriptKind(kind) { Reset(); }

// `ReadBody` relies on these values for whatever an older version does not store: nothing shown,
// no limit switched on, no texts. A new field needs its default here, or a loaded item would keep
// the value it had before.
void CScrRpt1DStat::Reset() {
    m_showIf.Reset();
    selection.Reset();
    shown.fill(0);
    lowOn.fill(0);
    highOn.fill(0);
    lowOn2.fill(0);
    highOn2.fill(0);
    low.fill(0);
    high.fill(0);
    low2.fill(0);
    high2.fill(0);
    for (auto* texts : {&lowText, &highText, &lowText2, &highText2, &label, &decimals})
        for (CStr& text : *texts) text.Empty();
    name = CStr(res::IDS_STAT1D_NAME);
}

// Versions 1 to 4 grow by appending: version 2 adds the window, version 3 the primary limits, and
// version 4 the unit choice, the secondary limits and the texts. What a version lacks keeps the
// value `ReadBody` prepared.
bool CScrRpt1DStat::ReadLegacy(std::istream& in, std::uint8_t version) {
    if (!ReadLE(in, selection.parameterId)) return false;
    if (!ReadArray(in, shown, version == 1 ? 5 : kStatistics)) return false;
    // Version 1 knew only the first five statistics, so duration and window range are not shown.
    if (version == 1) shown[5] = shown[6] = 0;
    name.ReadNarrowText(in, kOldNameBytes);
    // For version 1 the window stays at the one the item had before loading.
    if (version >= 2 && !ReadLE(in, selection.windowMinutes)) return false;
    if (version >= 3) {
        if (!ReadArray(in, lowOn) || !ReadArray(in, highOn) || !ReadArray(in, low) || !ReadArray(in, high)) return false;
    }
    if (version >= 4) {
        if (!ReadLE(in, selection.unitChoice)) return false;
        if (!ReadArray(in, lowOn2) || !ReadArray(in, highOn2) || !ReadArray(in, low2) || !ReadArray(in, high2)) return false;
        for (CStr& text : decimals) text.ReadNarrowText(in, kOldDecimalsBytes);
        for (CStr& text : label) text.ReadNarrowText(in, kOldLabelBytes);
        ReadTexts(in, lowText);
        ReadTexts(in, highText);
        ReadTexts(in, lowText2);
        ReadTexts(in, highText2);
    }
    // The text reads above are not checked one by one; the stream state tells at the end whether
    // one of them failed.
    return in.good();
}

bool CScrRpt1DStat::ReadBody(std::istream& in) {
    const std::uint8_t version = GetStoredVersion();
    // An unknown version is refused before `Reset`, so the item keeps its settings.
    if (version < 1 || version > 8) return false;
    // The window is carried over `Reset` for the sake of version 1, which stores none. The later
    // versions overwrite it with their own.
    const std::uint16_t window = selection.windowMinutes;
    Reset();
    selection.windowMinutes = window;
    if (version <= 4) return ReadLegacy(in, version);
    // The show condition is a record of its own in version 8 and a 32-bit number in version 7.
    // Versions 5 and 6 have none, so it stays as `Reset` left it.
    if (version == 8) {
        if (!m_showIf.ReadFromStream(in)) return false;
    } else if (version == 7) {
        std::int32_t legacy = 0;
        if (!ReadLE(in, legacy)) return false;
        m_showIf.SetFromLegacyNumber(legacy);
    }
    // Version 5 scatters the selection: parameter first, window after the name, unit choice after
    // the primary limits. From version 6 on it is one nested record ahead of the flags.
    if (version == 5) {
        if (!ReadLE(in, selection.parameterId) || !ReadArray(in, shown)) return false;
        name.Read(in);
        if (!ReadLE(in, selection.windowMinutes) || !ReadArray(in, lowOn) || !ReadArray(in, highOn) || !ReadArray(in, low) ||
            !ReadArray(in, high) || !ReadLE(in, selection.unitChoice))
            return false;
    } else {
        if (!selection.ReadFromStream(in) || !ReadArray(in, shown)) return false;
        name.Read(in);
        if (!ReadArray(in, lowOn) || !ReadArray(in, highOn) || !ReadArray(in, low) || !ReadArray(in, high)) return false;
    }
    // From version 5 on the remaining limit fields come last, so one shared reader serves them
    // all.
    return ReadScrStatLimitTail(in, *this);
}

bool CScrRpt1DStat::WriteBody(std::ostream& out) const {
    // The condition must come first, where `ReadBody` expects it in version 8.
    m_showIf.WriteToStream(out);
    return WriteScrStatBody(out, *this);
}

bool CScrRpt1DStat::IsShown(const CScrCollectedData* data) const {
    return m_showIf.Evaluate(data ? &data->GetStepMap() : nullptr);
}

bool CScrRpt1DStat::HasLimits(int i) const { return ScrStatHasLimits(*this, i); }

// `data` may be null, and then only the data set decides. A table without points also passes, so
// callers have to test for records themselves.
std::optional<std::uint16_t> CScrRpt1DStat::FindColumn(const SScrDataSet* dataSet, const CScrCollTableData* data) const {
    if (!dataSet) return std::nullopt;
    const std::uint16_t c = GetParameterColumn(selection.parameterId, dataSet);
    if (c >= dataSet->GetParameterCount()) return std::nullopt;
    // A column the records are too narrow for is as absent as one the set does not name.
    if (data && data->GetTotalPoints() > 0 && c >= data->GetValueCount()) return std::nullopt;
    return c;
}

CStr CScrRpt1DStat::FormatValue(int statistic, double value) const {
    CStr text;
    if (statistic >= 0 && statistic < kStatistics) {
        const std::optional<int> n = ParseScrDecimals(decimals[static_cast<std::size_t>(statistic)]);
        // A usable decimals setting wins for every statistic, even the variation, which then loses
        // its percentage: 0.0526 reads "0.05" with the setting "2" and "0.052600 (5.2600%)"
        // without one. Settings outside 0 to 9 fall through to the defaults.
        if (n && *n >= 0 && *n <= 9) text = FormatWithDecimals(*n, value);
    }
    if (!text.IsEmpty()) return text;
    // "%.6f (%.4f%%)"
    if (statistic == kVariation)
        return JoinScrText({FormatWithDecimals(6, value).Str(), u" (", FormatWithDecimals(4, value * 100).Str(), u"%)"});
    if (statistic == kDuration) return FormatWithDecimals(0, value);
    return FormatParameterValue(selection.parameterId, scriptKind, value);
}

// This is the parameter's own label, whatever unit choice is selected; `GetUnitText` is the one
// that follows the choice.
CStr CScrRpt1DStat::GetStatisticUnit(int statistic) const {
    if (statistic == kVariation) return CStr();
    if (statistic == kDuration) return CStr(res::IDS_STAT_MINUTES);
    return CStr(GetScriptStepRegistry(scriptKind).GetParameterDesc(selection.parameterId).label);
}

CStr CScrRpt1DStat::GetUnitText(int statistic) const {
    // A ratio has no unit and a duration is in minutes, whatever the parameter's unit.
    if (statistic == kVariation || statistic == kDuration) return GetStatisticUnit(statistic);
    return GetParameterUnitText(scriptKind, selection.parameterId, selection.unitChoice);
}

// `value` comes in as computed. It is scaled before anything else, so the limits, the printed text
// and the unit all refer to the selected unit.
CScrRpt1DStat::SLimitResult CScrRpt1DStat::EvaluateLimits(int statistic, double value) const {
    // Ratios and durations do not change with the parameter's unit.
    const double g =
        statistic == kVariation || statistic == kDuration ? value : ScaleToSelectedUnit(scriptKind, value, selection);
    return EvaluateScrStatLimits(*this, statistic, g, FormatValue(statistic, g), GetUnitText(statistic));
}

CStr CScrRpt1DStat::DefaultRowLabel(int statistic) const {
    if (statistic == kWindowRange) return CStr(FormatFromResource(res::IDS_STAT1D_WINDOW_RANGE) % selection.windowMinutes);
    // The label ids must stay consecutive and in the order of the statistics: the maximum, index
    // 4, takes the fourth id after the mean's.
    return CStr(res::IDS_STAT1D_MEAN + static_cast<unsigned>(statistic));
}

CStr CScrRpt1DStat::GetRowLabel(int statistic) const {
    const CStr& own = label[static_cast<std::size_t>(statistic)];
    return own.IsEmpty() ? DefaultRowLabel(statistic) : own;
}

CStr CScrRpt1DStat::DescribeLimits(int statistic, bool secondary) const {
    return DescribeScrStatLimits(*this, statistic, secondary);
}

CLabelValueTable CScrRpt1DStat::MakeTable(CReportPageData& page, CReportDataItemBase* previous) const {
    CLabelValueTable table(&page, CTableCellText(name, {}), kTableLeft, kTableRight);
    table.SetLabelFraction(0.33);
    // Called for its effect of placing the still empty table below `previous`. `Build` fetches the
    // item itself once the rows are in.
    table.GetItem(previous);
    return table;
}

void CScrRpt1DStat::FillTable(CLabelValueTable& table, const SScrDataSet* dataSet, const CScrCollTableData* data) const {
    const std::optional<std::uint16_t> column = FindColumn(dataSet, data);
    std::vector<std::pair<CStr, CStr>> rows;
    rows.reserve(kStatistics);
    // The column can be known while there is no table; then only the heading row appears.
    if (column && data) {
        const SScr1DAccumulation acc = AccumulateColumn(*data, *column, selection.windowMinutes);
        for (int i = 0; i < kStatistics; ++i) {
            if (!shown[static_cast<std::size_t>(i)]) continue;
            const std::optional<double> v = ComputeStatistic1D(acc, i);
            // A table whose records are all unusable gives no figure, and so no row.
            if (!v) continue;
            const SLimitResult result = EvaluateLimits(i, *v);
            rows.emplace_back(JoinScrText({GetRowLabel(i).Str(), u":"}), JoinScrText({result.first.Str(), u" ", result.second.Str()}));
        }
    }
    table.ClearColumns();
    // The heading row is added in either case, so a missing parameter shows as a message instead
    // of an empty table.
    table.AddRow(u" ", column ? CStr(GetScriptStepRegistry(scriptKind).GetParameterDesc(selection.parameterId).name)
                              : CStr(res::IDS_STAT_NO_PARAMETER));
    for (const auto& [rowLabel, value] : rows) table.AddRow(rowLabel, value);
}

CReportDataItemBase* CScrRpt1DStat::Build(CReportPageData& page, CReportModel&, CReportDataItemBase* previous,
                                          const SScrDataSet* dataSet, const CScrCollTableData* table,
                                          const std::shared_ptr<CSampleLog>&, const CStr&) {
    CLabelValueTable items = MakeTable(page, previous);
    FillTable(items, dataSet, table);
    return items.GetReportItem();
}

CheckResultEntry CScrRpt1DStat::GetPassFail(const SScrDataSet* dataSet, const CScrCollTableData* data) const {
    const std::optional<std::uint16_t> column = FindColumn(dataSet, data);
    // The column is tested before the limits, so a missing parameter reports "no data" even when
    // no limit is set.
    if (!column) return MakeNoDataPassFail(name);
    bool anyLimits = false;
    for (int i = 0; i < kStatistics; ++i) anyLimits = anyLimits || (shown[static_cast<std::size_t>(i)] && HasLimits(i));
    if (!anyLimits) return MakeEmptyPassFail();
    // The column check lets an empty table through, so it is caught here before the walk.
    if (!data || data->GetTotalPoints() == 0) return MakeNoDataPassFail(name);
    const SScr1DAccumulation acc = AccumulateColumn(*data, *column, selection.windowMinutes);
    // The first three places are indexed by the limit status itself, from `kInside` to
    // `kSecondary`; the fourth notes a figure that could not be computed. Several can be set at
    // once, one for each outcome that occurred.
    std::uint8_t flags[4] = {0, 0, 0, 0};
    for (int i = 0; i < kStatistics; ++i) {
        if (!shown[static_cast<std::size_t>(i)] || !HasLimits(i)) continue;
        const std::optional<double> v = ComputeStatistic1D(acc, i);
        // Happens when the table has points but none of them was usable; each shown statistic with
        // limits then ends up here.
        if (!v) {
            flags[3] = 1;
            continue;
        }
        const int status = EvaluateLimits(i, *v).status;
        if (status >= kInside && status <= kSecondary) flags[status] = 1;
        else if (status == SScrLimitResult::kNotComputable) flags[3] = 1;
    }
    return CheckResultEntry(name, flags[0], flags[1], flags[2], flags[3]);
}

CReportDataItemBase* CScrRpt1DStat::DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const {
    CLabelValueTable table(&page, CTableCellText(CStr(res::IDS_STAT1D_SETTINGS_TITLE), {}), kTableLeft, kTableRight);
    table.SetLabelFraction(0.5);
    table.AddRowById(res::IDS_SCR_RPT_NAME_LABEL, name);
    AddShowIfRows(m_showIf, table);
    table.AddRowById(res::IDS_STAT_PARAMETER, CStr(GetScriptStepRegistry(scriptKind).GetParameterDesc(selection.parameterId).name));
    for (int i = 0; i < kStatistics; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!shown[k]) {
            // The standard label names the row even where the user set another, because the user's
            // label is listed as part of the value.
            table.AddRow(DefaultRowLabel(i), CStr(res::IDS_STAT_NO));
            continue;
        }
        CStr value(res::IDS_STAT_YES);
        if (!decimals[k].IsEmpty()) value += CStr(res::IDS_STAT_DESC_DECIMALS) + decimals[k];
        if (!label[k].IsEmpty()) value += CStr(res::IDS_STAT_DESC_LABEL) + label[k];
        table.AddRow(DefaultRowLabel(i), value);
        for (bool secondary : {false, true}) {
            const CStr limits = DescribeLimits(i, secondary);
            // A pair without limits is described by a single space, so only a longer text earns a
            // row.
            if (limits.GetLength() > 1)
                table.AddRow(CStr(), CStr(FormatFromResource(secondary ? res::IDS_STAT_DESC_LIMITS2 : res::IDS_STAT_DESC_LIMITS) % limits));
        }
    }
    return table.GetItem(previous);
}
