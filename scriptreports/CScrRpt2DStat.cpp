/*
 * Reports the statistics of one recorded parameter against another parameter or against time,
 * checks them against limits, and loads and stores the item's settings. `Run2DStatistics` gathers
 * both fits, the X and Y moments and the band in one result, and `Compute2DStatistic` draws each
 * figure from it. `EvaluateLimits` then scales, formats and checks the figure. `FillTable` and
 * `GetPassFail` go through the same steps and must treat figures that cannot be computed alike, or
 * the page and the verdict would disagree.
 */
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

using namespace scr2d;
using namespace scrstat;

namespace {
// Indices of the statistics whose decimals, label and limits `DescribeSettings` spells out. They
// follow the numbering of the statistics, so renumbering those means changing this list too.
constexpr int kRowSettings[] = {0, 1, 2, 3, 6, 11, 12, 13, 14};
} // namespace

CScrRpt2DStat::CScrRpt2DStat(int kind) : CScrShowIfBase(kind), scriptKind(kind) { Reset(); }

// `ReadBody` starts from this state, so every field that an older version does not store gets its
// value here.
void CScrRpt2DStat::Reset() {
    m_showIf.Reset();
    selection.Reset();
    for (auto* flags : {&shown, &lowOn, &highOn, &lowOn2, &highOn2}) flags->fill(0);
    for (auto* limits : {&low, &high, &low2, &high2}) limits->fill(0);
    for (auto* texts : {&lowText, &highText, &lowText2, &highText2, &label, &decimals})
        for (CStr& text : *texts) text.Empty();
    name = CStr(res::IDS_STAT2D_NAME);
}

// Versions 1 to 6 share one flat layout that grew over time: more flags in versions 2 and 3, the
// primary limits in version 4, and the unit choices, secondary limits and texts in version 5.
// Version 6 only changes the meaning of the first field.
bool CScrRpt2DStat::ReadLegacy(std::istream& in, std::uint8_t version) {
    std::uint16_t mode = 0;
    if (!ReadLE(in, mode)) return false;
    // Up to version 5 a time flag stood where the mode stands: set means absolute time.
    selection.xMode = version >= 6 ? mode
                                    : static_cast<std::uint16_t>(mode != 0 ? CScr2DComboBoxData::kTime : CScr2DComboBoxData::kParameter);
    if (!ReadLE(in, selection.xParameter) || !ReadLE(in, selection.yParameter) || !ReadLE(in, selection.rangeOn) ||
        !ReadLE(in, selection.xMin) || !ReadLE(in, selection.xMax))
        return false;
    // Version 1 stored 11 flags and version 2 stored 14. The statistics added since then stay
    // hidden, as `Reset` left them.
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
    // Failed text reads are noticed only here, through the state of the stream.
    return in.good();
}

bool CScrRpt2DStat::ReadBody(std::istream& in) {
    const std::uint8_t version = GetStoredVersion();
    // Checked before `Reset`, so an item given an unknown version keeps its settings.
    if (version < 1 || version > 10) return false;
    Reset();
    if (version <= 6) return ReadLegacy(in, version);
    // Version 10 stores the show condition as a record and version 9 as a 32-bit number. Versions
    // 7 and 8 have none and keep the reset condition.
    if (version == 10) {
        if (!m_showIf.ReadFromStream(in)) return false;
    } else if (version == 9) {
        std::int32_t legacy = 0;
        if (!ReadLE(in, legacy)) return false;
        m_showIf.SetFromLegacyNumber(legacy);
    }
    // Version 7 lists the selection's fields one by one, without the unit choices, which follow
    // after the limits. From version 8 on the selection reads itself as a nested record.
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
    // Must stay between the primary limits and the tail: this is where version 7 has the unit
    // choices, and skipping them would shift everything read after.
    if (version == 7 && (!ReadLE(in, selection.xUnitChoice) || !ReadLE(in, selection.yUnitChoice))) return false;
    return ReadScrStatLimitTail(in, *this);
}

bool CScrRpt2DStat::WriteBody(std::ostream& out) const {
    // The condition goes ahead of the body, where `ReadBody` looks for it.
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
    // Time has no parameter whose number format could be used, so it gets a fixed four decimals.
    if (IsTimeMode(selection.xMode)) return FormatWithDecimals(4, value);
    return FormatParameterValue(selection.xParameter, scriptKind, value);
}

// The tests run from the special to the general: the user's decimals first, then the figures with
// a format of their own, then X figures, and whatever is left is formatted like the Y parameter.
CStr CScrRpt2DStat::FormatValue(int statistic, double value) const {
    if (statistic >= 0 && statistic < kStatistics) {
        const std::optional<int> n = ParseScrDecimals(decimals[static_cast<std::size_t>(statistic)]);
        if (n && *n >= 0 && *n <= 9) return FormatWithDecimals(*n, value);
    }
    // These figures combine the units of both axes, so neither parameter's number format suits
    // them. The general form keeps very small and very large values readable.
    if (statistic == kSlope || statistic == kCovariance || statistic == kBandSlope) return FormatScrGeneral(value);
    if (statistic == kCorrelation || statistic == kRelativeDeviation) return FormatWithDecimals(6, value);
    if (IsXFigure(statistic)) return FormatX(value);
    return FormatParameterValue(selection.yParameter, scriptKind, value);
}

CStr CScrRpt2DStat::GetStatisticUnit(int statistic) const {
    // Each unit text is looked up only where the statistic shows it.
    const auto x = [this] { return GetXUnitText2D(scriptKind, selection); };
    const auto y = [this] { return GetYUnitText2D(scriptKind, selection); };
    // With "a" as the X unit and "b" as the Y unit, a quotient reads "b / a", the covariance "a b"
    // and the largest difference "a - b".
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
    // The label ids must run on from the slope's in the order of the statistics. The index is not
    // checked, so it has to lie below `kStatistics`.
    return own.IsEmpty() ? CStr(res::IDS_STAT2D_SLOPE + static_cast<unsigned>(statistic)) : own;
}

CScrRpt2DStat::SLimitResult CScrRpt2DStat::EvaluateLimits(int statistic, double value) const {
    // Which axis factors apply depends on the statistic, so its index goes along with the value.
    // Text, unit and limits all refer to the scaled figure from here on.
    const double g = ScaleStatistic2D(scriptKind, statistic, value, selection);
    return EvaluateScrStatLimits(*this, statistic, g, FormatValue(statistic, g), GetStatisticUnit(statistic));
}

CStr CScrRpt2DStat::DescribeLimits(int statistic, bool secondary) const { return DescribeScrStatLimits(*this, statistic, secondary); }

CLabelValueTable CScrRpt2DStat::MakeTable(CReportPageData& page, CReportDataItemBase* previous) const {
    CLabelValueTable table(&page, CTableCellText(name, {}), kTableLeft, kTableRight);
    table.SetLabelFraction(0.33);
    // Places the table below `previous` while it is still empty; the returned item is not needed
    // until `Build` asks for it.
    table.GetItem(previous);
    return table;
}

void CScrRpt2DStat::FillTable(CLabelValueTable& table, const SScrDataSet* dataSet, const CScrCollTableData* data) const {
    // One run serves all rows. Its record count decides below whether there are any figures to
    // show.
    const SScr2DRun run = Run2DStatistics(dataSet, data, *this);
    std::vector<std::pair<CStr, CStr>> rows;
    rows.reserve(kStatistics);
    if (run.records > 0) {
        for (int i = 0; i < kStatistics; ++i) {
            if (!shown[static_cast<std::size_t>(i)]) continue;
            const SScr2DValue v = Compute2DStatistic(i, run.fit, run.bandFit, run.x, run.y, run.band);
            CStr value;
            // The marker value means "unavailable" only for the two band figures, so the index is
            // tested as well; another statistic could happen to have that value. This test comes
            // before the one for too few points, so the band message, with its two Y levels, takes
            // precedence. Figures that need no fit are still shown with a single record.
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
    // The columns are looked up apart from the run, because the messages about missing parameters
    // are needed even when the run found no records.
    const SScr2DColumns columns = FindColumns2D(dataSet, data, *this);
    const SScrStepRegistry& registry = GetScriptStepRegistry(scriptKind);
    table.ClearColumns();
    const bool parameterX = selection.xMode == CScr2DComboBoxData::kParameter;
    // Only parameter mode needs an X column; in both time modes its absence means nothing.
    if (parameterX && !columns.xPresent) table.AddRow(u" ", CStr(res::IDS_STAT_NO_PARAMETER));
    const CStr xName = selection.xMode == CScr2DComboBoxData::kTime      ? CStr(res::IDS_STAT_TIME)
                       : selection.xMode == CScr2DComboBoxData::kElapsed ? CStr(res::IDS_STAT_ELAPSED_TIME)
                                                                         : CStr(registry.GetParameterDesc(selection.xParameter).name);
    table.AddRow(JoinScrText({CStr(registry.GetParameterDesc(selection.yParameter).name).Str(), u" ", CStr(res::IDS_STAT2D_AGAINST).Str()}),
                 xName);
    if (selection.rangeOn) {
        // In the time modes both bounds go into one row as plain numbers. For a parameter each
        // bound has its own row in that parameter's number format, and the second row also carries
        // the unit label.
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
    // Figures are collected only when there are records, so nothing is lost by leaving here.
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
    // The limits are tested before anything else, so without them the records are not walked and a
    // missing parameter gives an empty entry, not "no data". The one-dimensional item tests its
    // column first.
    if (!anyLimits) return MakeEmptyPassFail();
    const SScr2DRun run = Run2DStatistics(dataSet, data, *this);
    if (run.records == 0) return MakeNoDataPassFail(name);
    std::uint8_t flags[4] = {0, 0, 0, 0};
    // Every shown statistic counts, with limits or without.
    for (int i = 0; i < kStatistics; ++i) {
        // Once one shown statistic has limits, the others matter too: a shown slope with fewer
        // than two fitted points sets the fourth flag even if it has no limits itself.
        if (!shown[static_cast<std::size_t>(i)]) continue;
        const SScr2DValue v = Compute2DStatistic(i, run.fit, run.bandFit, run.x, run.y, run.band);
        // The same two conditions for which `FillTable` prints a message instead of a figure. A
        // change to one needs the same change to the other.
        if ((v.value == kScrBandUnavailable && (i == kBandSlope || i == kBandSpan)) || (v.needsFit && run.fit.GetCount() < 2)) {
            flags[3] = 1;
            continue;
        }
        // A statistic without limits notes nothing.
        const int status = EvaluateLimits(i, v.value).status;
        // The status doubles as the index of the first three flags, and outcomes add up over the
        // statistics rather than replacing one another.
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
    // Both axis names are kept as resource ids, because the rows below take ids and not texts.
    const unsigned xNameId = selection.xMode == CScr2DComboBoxData::kTime      ? res::IDS_STAT_TIME
                             : selection.xMode == CScr2DComboBoxData::kElapsed ? res::IDS_STAT_ELAPSED_TIME
                                                                               : registry.GetParameterDesc(selection.xParameter).name;
    table.AddRowByIds(res::IDS_STAT2D_X, xNameId);
    table.AddRowByIds(res::IDS_STAT2D_Y, registry.GetParameterDesc(selection.yParameter).name);
    for (int i = 0; i < kStatistics; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const unsigned labelId = res::IDS_STAT2D_SLOPE + static_cast<unsigned>(i);
        // Hidden statistics, and those outside `kRowSettings`, get a plain yes or no; any limits
        // such a statistic has are not listed here.
        if (!HasRowSettings(i) || !shown[k]) {
            table.AddYesNoRow(labelId, shown[k] != 0);
            continue;
        }
        CStr value(res::IDS_STAT_YES);
        if (!decimals[k].IsEmpty()) value += CStr(res::IDS_STAT_DESC_DECIMALS) + decimals[k];
        if (!label[k].IsEmpty()) value += CStr(res::IDS_STAT_DESC_LABEL) + label[k];
        // The row carries the standard label, since the user's own is already part of the value.
        table.AddRow(CStr(labelId), value);
        for (bool secondary : {false, true}) {
            const CStr limits = DescribeLimits(i, secondary);
            // A description of one character is the blank that stands for a pair without limits.
            if (limits.GetLength() > 1)
                table.AddRow(CStr(), CStr(FormatFromResource(secondary ? res::IDS_STAT_DESC_LIMITS2 : res::IDS_STAT_DESC_LIMITS) % limits));
        }
    }
    return table.GetItem(previous);
}
