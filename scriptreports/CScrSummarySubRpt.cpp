/*
 * Computes one formula over a run's collected data and reports the value as table rows, as a limit
 * status and as a pass/fail entry. FillTable and ComputeStatus each build a fresh formula context,
 * pass it through Evaluate and hand the value to AppendResultRow, which asks CheckLimits; the
 * printed status and the pass/fail entry thus rest on the same comparison. DescribeSettings lists
 * the settings with no data at all. ReadBody and WriteBody must keep the same field order. The
 * variable list and the data sets are borrowed pointers, shared by copies.
 */
#include "scriptreports/CScrSummarySubRpt.h"

#include "foundation/BinaryStream.h"
#include "foundation/CTableCellText.h"
#include "foundation/MessageFormat.h"
#include "foundation/SymExpressionParser.h"
#include "report/model/CReportTableData.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportPageData.h"
#include "resources/ids/Schedule.h"
#include "resources/ids/ScheduleStatistics.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"
#include "schedule/document/CheckResults.h"
#include "scriptreports/CScrRptSummaryVar.h"
#include "scriptreports/ScrRptCommon.h"

#include <boost/format.hpp>

#include <cmath>
#include <istream>
#include <ostream>

namespace {
constexpr std::int32_t kSubLeft = 75, kSubRight = 775;
// Bound when the sub-report has no variable list. It sits at namespace scope so that a context may
// refer to it for its whole life; a vector of unique_ptr could not be copied into one.
const std::vector<std::unique_ptr<CScrRptSummaryVar>> kNoVariables;

// The double as the settings listing writes it: the stream's general form.
CStr General(double value) { return CStr(boost::wformat(L"%d") % value); }

// The parsed formula, evaluated once over the run's data (none: a check with every variable 0).
struct SEvaluation {
    // When this is set the formula was not evaluated: value is still 0 and only messages has
    // something to say.
    bool parseFailed = false;
    bool engineError = false;
    double value = 0;
    CStr messages;
    // The value counts only if this is empty and both flags are false; FillTable and ComputeStatus
    // test all three.
    CStr errors;
};

// The context belongs to the caller, who may read its values after this call, as FillTable does
// for the value rows and DescribeSettings for the list of variables.
SEvaluation Evaluate(const CStr& formula, CSymExpressionContextScrFormula& context) {
    SEvaluation e;
    bool error = false;
    const std::string text = formula.ToUtf8();
    const CSymExpression expression = ParseSymExpression(text.c_str(), context, error, e.messages);
    if (error) {
        e.parseFailed = true;
        return e;
    }
    e.value = context.EvaluateFormula(expression, error);
    e.engineError = error;
    context.AppendErrorText(e.errors);
    return e;
}

CStr Trimmed(CStr text) {
    text.Trim();
    return text;
}
} // namespace

// Reset supplies the defaults here, so a new object and one about to be read start from the same
// state.
CScrSummarySubRpt::CScrSummarySubRpt(int kind, const Variables* list, const SScrDataSetList* sets)
    : CScrShowIfBase(kind), scriptKind(kind), variables(list), dataSets(sets) {
    Reset();
}

// Everything is copied but copyCounter: a copy has no copies of its own yet and counts from 0.
CScrSummarySubRpt::CScrSummarySubRpt(const CScrSummarySubRpt& other)
    : CScrRptItem(other), CScrShowIfBase(other), scriptKind(other.scriptKind), variables(other.variables),
      dataSets(other.dataSets), copyCounter(0), title(other.title), label(other.label), units(other.units),
      decimals(other.decimals), formula(other.formula), limitOn(other.limitOn), limitText(other.limitText), limit(other.limit) {}

// Not const, because the source counts its copies. The counter is raised first, so the third clone
// of one sub-report passes 3 to MakeCopyName for both title and label. WriteBody stores the
// counter, so the numbering goes on after the report is read back.
std::unique_ptr<CScrSummarySubRpt> CScrSummarySubRpt::Clone() {
    ++copyCounter;
    auto copy = std::make_unique<CScrSummarySubRpt>(*this);
    copy->title = MakeCopyName(title, copyCounter);
    copy->label = MakeCopyName(label, copyCounter);
    return copy;
}

// Clears what the user can edit and the copy counter; scriptKind, variables and dataSets stay as
// they are.
void CScrSummarySubRpt::Reset() {
    title = CStr(u"Title");
    label = CStr(u"Sub Report");
    formula.Empty();
    units.Empty();
    decimals = 9;
    limitOn.fill(0);
    limit.fill(0);
    for (CStr& text : limitText) text.Empty();
    copyCounter = 0;
    m_showIf.Reset();
}

bool CScrSummarySubRpt::ReadBody(std::istream& in) {
    const std::uint8_t version = GetStoredVersion();
    // The version is tested before Reset, so a refused version leaves the object unchanged. A
    // failure further down leaves it partly filled.
    if (version < 1 || version > 2) return false;
    Reset();
    title.Read(in);
    label.Read(in);
    formula.Read(in);
    units.Read(in);
    if (!in || !ReadLE(in, decimals)) return false;
    for (std::uint16_t& flag : limitOn)
        if (!ReadLE(in, flag)) return false;
    for (double& value : limit)
        if (!ReadLE(in, value)) return false;
    // A limit that is not a number, or infinite, passes or fails every result alike: a damaged
    // record, refused as a short one is, whether the limit is on or not.
    for (double value : limit)
        if (!std::isfinite(value)) return false;
    for (CStr& text : limitText) text.Read(in);
    if (!in || !ReadLE(in, copyCounter)) return false;
    // The two versions differ only in their tail: version 2 ends with the full show-if conditions,
    // version 1 with a single 32-bit number that is converted to them.
    if (version == 2) return m_showIf.ReadFromStream(in);
    std::int32_t legacy = 0;
    if (!ReadLE(in, legacy)) return false;
    m_showIf.SetFromLegacyNumber(legacy);
    return in.good();
}

// Writes the layout that ReadBody expects for version 2, show-if conditions last. A field added or
// moved here needs a new version number and a branch in ReadBody.
bool CScrSummarySubRpt::WriteBody(std::ostream& out) const {
    title.Write(out);
    label.Write(out);
    formula.Write(out);
    units.Write(out);
    WriteLE(out, decimals);
    for (std::uint16_t flag : limitOn) WriteLE(out, flag);
    for (double value : limit) WriteLE(out, value);
    for (const CStr& text : limitText) text.Write(out);
    WriteLE(out, copyCounter);
    m_showIf.WriteToStream(out);
    return out.good();
}

bool CScrSummarySubRpt::IsShown(const CScrCollectedData* data) const {
    return m_showIf.Evaluate(data ? &data->GetStepMap() : nullptr);
}

// Adds a colon only where one is lacking: "Yield" gives "Yield:", and "Yield:" stays as it is.
CStr CScrSummarySubRpt::GetResultLabel() const {
    const std::u16string& s = label.Str();
    return !s.empty() && s.back() == u':' ? label : label + CStr(u":");
}

// Returns the status text and its code. With no limit switched on the text is empty and the code
// kNoLimit, which is not the same as kWithin: there was nothing to pass.
std::pair<CStr, int> CScrSummarySubRpt::CheckLimits(double value) const {
    CStr text;
    int code = kNoLimit;
    bool enabled = false;
    // NaN violates no limit: taken as inside, a result without a number would pass.
    if (!std::isfinite(value)) return {CStr(res::IDS_SUB_NOT_COMPUTABLE), kNoValue};
    // Warnings first, so that a violated fail limit wins.
    for (int k : {kHighWarning, kLowWarning, kHighFail, kLowFail}) {
        const auto i = static_cast<std::size_t>(k);
        if (!limitOn[i]) continue;
        enabled = true;
        const bool high = k >= kHighFail;
        // Strict: a value on its limit passes.
        if (high ? value > limit[i] : value < limit[i]) {
            // The limit indices carry meaning: even ones are fail limits, odd ones warnings, and
            // those from kHighFail up are high limits. With a high warning at 10 and a high fail
            // at 11, the value 12 first sets kWarning, then kFail overwrites text and code.
            const bool fail = k % 2 == 0;
            text = limitText[i].IsEmpty() ? CStr(fail ? res::IDS_SUB_FAILED : res::IDS_STAT_SECONDARY_EXCEEDED) : limitText[i];
            code = fail ? kFail : kWarning;
        }
    }
    // Some limit was on and none was violated.
    if (enabled && code == kNoLimit) return {CStr(res::IDS_SUB_PASSED), kWithin};
    return {text, code};
}

// Adds one row made of the status, the value with its unit and the limits that are on, and returns
// the status code. The caller passes the label, so a row can be headed differently from this
// object's own label.
int CScrSummarySubRpt::AppendResultRow(std::vector<std::pair<CStr, CStr>>& rows, double value, const CStr& resultLabel) const {
    // This exact number, the smallest normal positive double, counts as no value, just as NaN and
    // infinity do.
    const bool noValue = value == 2.2250738585072014e-308 || !std::isfinite(value);
    const CStr valueText = noValue ? CStr(res::IDS_SUB_NOT_COMPUTABLE) : FormatWithDecimals(decimals, value);
    const CStr unit = noValue ? CStr() : Trimmed(units);
    const auto [status, code] = CheckLimits(value);
    CStr result = status;
    const CStr resultWord(res::IDS_SUB_RESULT);
    if (unit.IsEmpty()) result += JoinScrText({u",\n", resultWord.Str(), u" = ", valueText.Str()});
    else result += JoinScrText({u",\n", resultWord.Str(), u" = ", valueText.Str(), u" ", unit.Str()});
    // Level 0 pairs the fail limits, entries 0 and 2; level 1 pairs the warning limits, entries 1
    // and 3. A level with neither limit on adds no text.
    for (int level : {0, 1}) {
        const auto lo = static_cast<std::size_t>(level), hi = static_cast<std::size_t>(2 + level);
        // Limit texts only for the limits that are on: a summary lists many results.
        auto text = [&](std::size_t k) { return FormatWithDecimals(decimals, limit[k]); };
        if (limitOn[lo] && limitOn[hi])
            result += CStr(FormatFromResource(level == 0 ? res::IDS_STAT_LIMITS_BOTH : res::IDS_STAT_LIMITS2_BOTH) % text(lo) % text(hi) % units);
        else if (limitOn[hi])
            result += CStr(FormatFromResource(level == 0 ? res::IDS_STAT_LIMITS_HIGH : res::IDS_STAT_LIMITS2_HIGH) % text(hi) % units);
        else if (limitOn[lo])
            result += CStr(FormatFromResource(level == 0 ? res::IDS_STAT_LIMITS_LOW : res::IDS_STAT_LIMITS2_LOW) % text(lo) % units);
    }
    rows.emplace_back(resultLabel, result);
    // A missing value overrides whatever code the limits gave.
    return noValue ? kNoValue : code;
}

CLabelValueTable CScrSummarySubRpt::MakeTable(CReportPageData& page, CReportDataItemBase* previous) const {
    CLabelValueTable table(&page, CTableCellText(title, {}), kSubLeft, kSubRight);
    table.SetLabelFraction(0.33);
    // The preceding item is handed over here, so FillTable needs to know nothing about the table's
    // place on the page.
    table.GetItem(previous);
    return table;
}

// Evaluates the formula and replaces the table's content. The sets passed in take precedence; when
// they are null, the object's own dataSets serve.
void CScrSummarySubRpt::FillTable(CLabelValueTable& table, const CScrCollectedData* data, const SScrDataSetList* sets) const {
    CSymExpressionContextScrFormula context(scriptKind, variables ? *variables : kNoVariables, sets ? sets : dataSets, data);
    const SEvaluation e = Evaluate(formula, context);
    const CStr resultLabel = GetResultLabel();
    std::vector<std::pair<CStr, CStr>> rows{{CStr(res::IDS_SUB_FORMULA), formula}};
    const bool shown = !e.parseFailed && !e.engineError && e.errors.IsEmpty();
    if (shown) {
        AppendResultRow(rows, e.value, resultLabel);
        // One row for each variable of the context that is marked to show its value, after the
        // result itself.
        for (std::size_t i = 0; i < context.GetValues().size(); ++i)
            if (context.GetValues()[i].variable->showValue) rows.emplace_back(CStr(res::IDS_SUB_VALUE), context.FormatValueLine(i));
    }
    // Old content goes before either outcome is written, so the same table can be filled again. A
    // failure leaves a single row with the reason, without the formula row.
    table.ClearColumns();
    if (!shown) {
        // A formula that parsed but has no value says so, with the context's reasons.
        const CStr reason = e.parseFailed ? e.messages : CStr(res::IDS_SUB_NOT_COMPUTABLE) + CStr(u"\n") + e.errors;
        table.AddRow(resultLabel, reason);
        return;
    }
    for (const auto& [rowLabel, value] : rows) table.AddRow(Trimmed(rowLabel), Trimmed(value));
    table.AddBlankRow();
}

CReportDataItemBase* CScrSummarySubRpt::Build(CReportPageData& page, CReportModel&, CReportDataItemBase* previous,
                                              const SScrDataSet* dataSet, const CScrCollTableData* table,
                                              const std::shared_ptr<CSampleLog>&, const CStr&) {
    CLabelValueTable items = MakeTable(page, previous);
    // The run's data and the data set list come from the owners of the table and the data set. A
    // null table still gives a report item, evaluated without data.
    FillTable(items, table ? table->GetOwner() : nullptr, dataSet ? dataSet->owner : nullptr);
    return items.GetReportItem();
}

// Returns -1 when the formula does not parse or evaluate, otherwise the code AppendResultRow
// gives. GetPassFail counts both -1 and kNoValue as no data.
int CScrSummarySubRpt::ComputeStatus(const CScrCollectedData* data, const SScrDataSetList* sets) const {
    CSymExpressionContextScrFormula context(scriptKind, variables ? *variables : kNoVariables, sets ? sets : dataSets, data);
    const SEvaluation e = Evaluate(formula, context);
    if (e.parseFailed || e.engineError || !e.errors.IsEmpty()) return -1;
    // The rows are thrown away; going through AppendResultRow keeps its rule for missing values in
    // one place.
    std::vector<std::pair<CStr, CStr>> discarded;
    return AppendResultRow(discarded, e.value, GetResultLabel());
}

CheckResultEntry CScrSummarySubRpt::GetPassFail(const SScrDataSet* dataSet, const CScrCollTableData* table) const {
    // Without the run's data the formula cannot be computed; a check with zeros would mislead.
    const CScrCollectedData* data = table ? table->GetOwner() : nullptr;
    const int status = data ? ComputeStatus(data, dataSet ? dataSet->owner : nullptr) : -1;
    // The outcome sets one of three counters to 1: the first for a value within its limits, the
    // second for a fail, the third for a warning. Without a limit the entry is empty, since
    // nothing was checked.
    switch (status) {
    case kNoLimit: return MakeEmptyPassFail();
    case kWithin: return CheckResultEntry(title, 1, 0, 0, 0);
    case kFail: return CheckResultEntry(title, 0, 1, 0, 0);
    case kWarning: return CheckResultEntry(title, 0, 0, 1, 0);
    default: return MakeNoDataPassFail(title);
    }
}

void CScrSummarySubRpt::CheckFormula(CSymExpressionContextScrFormula& context, CStr& errors) const {
    bool error = false;
    CStr messages;
    const std::string text = formula.ToUtf8();
    const CSymExpression expression = ParseSymExpression(text.c_str(), context, error, messages);
    // Only the parse and the names are checked: with every variable 0, a/b or log(a) would be
    // refused although they compute over real data.
    (void)expression;
    // Appends to errors and does not clear it, so messages of several sub-reports can gather in
    // one text; the label tells which one each belongs to.
    if (error) errors += label + CStr(u":\n") + messages + CStr(u"\n");
}

CReportDataItemBase* CScrSummarySubRpt::DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const {
    CLabelValueTable table(&page, CTableCellText(title, {}), kSubLeft, kSubRight);
    table.SetLabelFraction(0.5);
    table.AddRowById(res::IDS_SUB_TITLE, title);
    AddShowIfRows(m_showIf, table);
    table.AddRowById(res::IDS_SCR_RPT_NAME_LABEL, label);
    table.AddRowById(res::IDS_SUB_FORMULA, formula);
    for (int level : {0, 1}) {
        const auto lo = static_cast<std::size_t>(level), hi = static_cast<std::size_t>(2 + level);
        CStr inner;
        // The inner text names the limits of this level and is then set into the level's own
        // sentence. A level with no limit on still gets a row, left blank, so the listing keeps
        // the same number of rows.
        if (limitOn[lo] && limitOn[hi]) inner = CStr(FormatFromResource(res::IDS_STAT_DESCR_BOTH) % General(limit[lo]) % General(limit[hi]) % units);
        else if (limitOn[lo]) inner = CStr(FormatFromResource(res::IDS_STAT_DESCR_LOW) % General(limit[lo]) % units);
        else if (limitOn[hi]) inner = CStr(FormatFromResource(res::IDS_STAT_DESCR_HIGH) % General(limit[hi]) % units);
        table.AddRow(CStr(), inner.IsEmpty() ? CStr()
                                             : CStr(FormatFromResource(level == 0 ? res::IDS_STAT_DESC_LIMITS : res::IDS_STAT_DESC_LIMITS2) % inner));
    }
    table.AddRowById(res::IDS_SUB_UNITS, units);
    table.AddRowById(res::IDS_SUB_DECIMALS, CStr(boost::wformat(L"%d") % decimals));
    // The names are resolved and tried with every variable 0: no data set is looked at.
    CSymExpressionContextScrFormula context(scriptKind, variables ? *variables : kNoVariables, nullptr, nullptr);
    const SEvaluation e = Evaluate(formula, context);
    // On a parse failure the listing ends with the parser's messages, and no variables are
    // described.
    if (e.parseFailed) {
        table.AddRowById(res::IDS_SUB_FORMULA_ERROR, e.messages);
        return table.GetItem(previous);
    }
    // Only the names matter here: a division by a variable that is 0 while listing is no fault.
    table.AddBlankRow();
    const SScrStepRegistry& registry = GetScriptStepRegistry(scriptKind);
    // The variables come from the formula context, not straight from the variable list.
    for (const auto& entry : context.GetValues()) {
        const CScrRptSummaryVar& v = *entry.variable;
        table.AddRowById(res::IDS_SUB_DATA_SET, v.dataSetName);
        table.AddRowById(res::IDS_SUB_VARIABLE, v.name);
        table.AddYesNoRow(res::IDS_SUB_VALUE, v.showValue != 0);
        table.AddRowById(res::IDS_SUB_LABEL, v.label);
        table.AddRowById(res::IDS_SUB_DECIMALS, CStr(boost::wformat(L"%d") % v.decimals));
        if (v.statisticMode == CScrRptSummaryVar::OneDimensional) {
            const SScrParameterRow& row = registry.GetParameterDesc(v.selection1D.parameterId);
            table.AddRowByIds(res::IDS_STAT_PARAMETER, row.name);
            table.AddRowByIds(res::IDS_SUB_UNITS, row.label);
            table.AddYesNoRow(res::IDS_STAT1D_NAME, true);
            // The window range is the one statistic whose text needs a number, its window in
            // minutes. The others are found by adding the statistic's value to the first string
            // id, so the enumeration and the string ids must keep the same order.
            table.AddRowById(res::IDS_SUB_STATISTIC,
                             v.statistic1D == CScrRpt1DStat::kWindowRange
                                 ? CStr(FormatFromResource(res::IDS_STAT1D_WINDOW_RANGE) % v.selection1D.windowMinutes)
                                 : CStr(res::IDS_STAT1D_MEAN + v.statistic1D));
        } else {
            const CScr2DComboBoxData& s = v.selection2D;
            // Time and elapsed time both count as time on the x axis and get minutes as unit; only
            // a parameter brings its own name and unit from the registry.
            const bool time = s.xMode != CScr2DComboBoxData::kParameter;
            const unsigned xName = s.xMode == CScr2DComboBoxData::kTime      ? res::IDS_STAT_TIME
                                   : s.xMode == CScr2DComboBoxData::kElapsed ? res::IDS_STAT_ELAPSED_TIME
                                                                             : registry.GetParameterDesc(s.xParameter).name;
            table.AddYesNoRow(res::IDS_STAT2D_NAME, true);
            table.AddRowByIds(res::IDS_STAT2D_X, xName);
            table.AddRowByIds(res::IDS_SUB_UNITS, time ? res::IDS_STAT_MINUTES : registry.GetParameterDesc(s.xParameter).label);
            table.AddRowByIds(res::IDS_STAT2D_Y, registry.GetParameterDesc(s.yParameter).name);
            table.AddRowByIds(res::IDS_SUB_UNITS, registry.GetParameterDesc(s.yParameter).label);
            if (s.rangeOn)
                table.AddRowById(res::IDS_SUB_X_RANGE, CStr(FormatFromResource(res::IDS_SUB_RANGE) % FormatWithDecimals(v.decimals, s.xMin) %
                                                            FormatWithDecimals(v.decimals, s.xMax)));
            else table.AddYesNoRow(res::IDS_SUB_X_RANGE, false);
            // As with the one-dimensional statistics, the string ids must follow the order of the
            // statistic's values, starting from the slope.
            table.AddRowById(res::IDS_SUB_STATISTIC, CStr(res::IDS_STAT2D_SLOPE + v.statistic2D));
        }
        table.AddBlankRow();
    }
    return table.GetItem(previous);
}
