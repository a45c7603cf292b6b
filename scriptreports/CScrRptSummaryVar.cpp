#include "scriptreports/CScrRptSummaryVar.h"

#include "foundation/BinaryStream.h"
#include "foundation/CSymExpressionImpBinary.h"
#include "foundation/CSymExpressionImpUnary.h"
#include "resources/ids/Schedule.h"
#include "resources/ids/ScheduleStatistics.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"

#include <boost/format.hpp>

#include <cmath>
#include <istream>
#include <ostream>

CScrRptSummaryVar::CScrRptSummaryVar(int kind, CScrRptSummary* owner, const SScrDataSetList* sets)
    : scriptKind(kind), summary(owner), dataSets(sets) {
    // Inside a constructor the virtual call reaches this class's own Reset, which leaves the
    // script kind and the two borrowed pointers alone.
    Reset();
}

// Takes over everything but the copy counter, which starts again at 0. The copy shares the summary
// and data set list pointers with its source.
CScrRptSummaryVar::CScrRptSummaryVar(const CScrRptSummaryVar& other)
    : CDataContainer(other), C2DCommonDataInterface(other), scriptKind(other.scriptKind), copyCounter(0),
      dataSetName(other.dataSetName), name(other.name), label(other.label), decimals(other.decimals),
      showValue(other.showValue), summary(other.summary), dataSets(other.dataSets), selection1D(other.selection1D),
      selection2D(other.selection2D), statisticMode(other.statisticMode), statistic1D(other.statistic1D),
      statistic2D(other.statistic2D) {}

CStr MakeCopyName(const CStr& text, int counter) {
    CStr copy = text + CStr(u"-Copy");
    if (counter > 0) copy += CStr::FromUtf8(std::to_string(counter));
    return copy;
}

// The counter goes up before the copy is made, so the first copy of "Variable" is "Variable-Copy1"
// and the next "Variable-Copy2". A copy counts its own copies from 0, so copying the first one
// gives "Variable-Copy1-Copy1". The counter is stored with the variable, so the numbering goes on
// after a reload.
std::unique_ptr<CScrRptSummaryVar> CScrRptSummaryVar::Clone() {
    ++copyCounter;
    auto copy = std::make_unique<CScrRptSummaryVar>(*this);
    copy->name = MakeCopyName(name, copyCounter);
    copy->label = MakeCopyName(label, copyCounter);
    return copy;
}

void CScrRptSummaryVar::Reset() {
    selection1D.Reset();
    selection2D.Reset();
    dataSetName = CStr(u"Continuous");
    name = CStr(u"Variable");
    label.Empty();
    decimals = 9;
    showValue = 0;
    statisticMode = OneDimensional;
    copyCounter = 0;
    statistic1D = 0;
    statistic2D = 0;
}

// Reads the fields in exactly the order WriteBody puts them. There is no Reset first, so after a
// false answer the fields read so far hold the new values and the rest the old ones.
bool CScrRptSummaryVar::ReadBody(std::istream& in) {
    if (GetStoredVersion() != 1) return false;
    dataSetName.Read(in);
    name.Read(in);
    label.Read(in);
    if (!in || !ReadLE(in, decimals) || !ReadLE(in, showValue)) return false;
    if (!selection1D.ReadFromStream(in) || !selection2D.ReadFromStream(in)) {
        // Marks the stream as failed too, so that a caller who looks only at the stream also
        // notices the broken selection.
        in.setstate(std::ios::failbit);
        return false;
    }
    if (!ReadLE(in, statisticMode) || !ReadLE(in, copyCounter) || !ReadLE(in, statistic1D) || !ReadLE(in, statistic2D)) return false;
    return in.good();
}

// The order and the member types are the stored format: a change to either needs a new version
// number and a matching branch in ReadBody. The script kind and the pointers are not stored, as
// the constructor supplies them.
bool CScrRptSummaryVar::WriteBody(std::ostream& out) const {
    dataSetName.Write(out);
    name.Write(out);
    label.Write(out);
    WriteLE(out, decimals);
    WriteLE(out, showValue);
    selection1D.WriteToStream(out);
    selection2D.WriteToStream(out);
    WriteLE(out, statisticMode);
    WriteLE(out, copyCounter);
    WriteLE(out, statistic1D);
    WriteLE(out, statistic2D);
    return out.good();
}

// In two dimensions the unit is Y's over X's: "mV" and "min" give "mV/min".
CStr CScrRptSummaryVar::GetUnitText() const {
    if (statisticMode == OneDimensional) return GetParameterUnitText(scriptKind, selection1D.parameterId, selection1D.unitChoice);
    if (statisticMode == TwoDimensional)
        return GetYUnitText2D(scriptKind, selection2D) + CStr(u"/") + GetXUnitText2D(scriptKind, selection2D);
    return CStr();
}

// The variable list is held by reference and the data sets and records by pointer, so all of them
// must outlive the context.
CSymExpressionContextScrFormula::CSymExpressionContextScrFormula(int kind, const std::vector<std::unique_ptr<CScrRptSummaryVar>>& variables,
                                                                 const SScrDataSetList* sets, const CScrCollectedData* data)
    : m_kind(kind), m_variables(variables), m_dataSets(sets), m_data(data) {}

// Compares the UTF-8 form exactly, so case matters. Empty slots are skipped, and of two variables
// with the same name the earlier one answers.
int CSymExpressionContextScrFormula::FindVariable(const std::string& identifier) const {
    for (std::size_t i = 0; i < m_variables.size(); ++i)
        if (m_variables[i] && m_variables[i]->name.ToUtf8() == identifier) return static_cast<int>(i);
    return -1;
}

// Variables are looked up before the engine's own constants and so hide one of the same name.
// MakeConstant must keep the same order, or the two would disagree about a name.
bool CSymExpressionContextScrFormula::IsConstant(const std::string& name) {
    return FindVariable(name) >= 0 || CSymExpressionContext::IsConstant(name);
}

CSymExpression CSymExpressionContextScrFormula::MakeConstant(const std::string& name) {
    const int index = FindVariable(name);
    if (index < 0) return CSymExpressionContext::MakeConstant(name);
    return CSymExpression(new CSymExpressionImpVar(*this, *m_variables[static_cast<std::size_t>(index)]));
}

// The map is keyed by the code alone: if variables on the absent sets "A" and "B" both fail, only
// "A", met first, is named.
double CSymExpressionContextScrFormula::ReportError(int code, const CScrRptSummaryVar& variable) {
    m_errors.emplace(code, variable.dataSetName);
    return kFailed;
}

void CSymExpressionContextScrFormula::AppendErrorText(CStr& text) const {
    for (const auto& [code, dataSet] : m_errors) {
        switch (code) {
        case kNoDataSet:
            text += CStr(boost::wformat(L"Error: %s : %s\n") % CStr(res::IDS_SCR_RPT_NO_DATASET) % dataSet);
            break;
        case kNoRecords:
            text += CStr(boost::wformat(L"Error: %s : %s\n") % CStr(res::IDS_SCR_RPT_NO_RECORDS) % dataSet);
            break;
        case kNoLinePoints: text += CStr(u"Error: The number of line points is 0.\n"); break;
        case kDivisionByZero: text += CStr(u"Error: Division by zero.\n"); break;
        case kNotFinite: text += CStr(u"Error: The result is not a finite number.\n"); break;
        default: text += CStr(u"Error: Unsupported statistic.\n"); break;
        }
    }
}

// Decimals outside 0 to 9 leave the value blank but keep the label and unit. An index past the
// list gives an empty text.
CStr CSymExpressionContextScrFormula::FormatValueLine(std::size_t index) const {
    if (index >= m_values.size() || !m_values[index].variable) return CStr();
    const CScrRptSummaryVar& v = *m_values[index].variable;
    const CStr value = v.decimals >= 0 && v.decimals <= 9 ? FormatWithDecimals(v.decimals, m_values[index].value) : CStr();
    return v.label + CStr(u" = ") + value + CStr(u" ") + v.GetUnitText();
}

double CSymExpressionContextScrFormula::Compute(const CScrRptSummaryVar& variable, bool& listed) {
    // Without the data set or its records there is no value to list.
    listed = false;
    const SScrDataSet* set = m_dataSets ? m_dataSets->Find(variable.dataSetName) : nullptr;
    if (!set) return ReportError(kNoDataSet, variable);
    // Tables are found by the data set's position in the list, not by name. m_data is not tested
    // here because Evaluate answers before this call when there is none.
    const CScrCollTableData* table = m_data->FindTable(m_dataSets->IndexOf(variable.dataSetName));
    // A missing table is a table without records.
    if (!table || table->GetTotalPoints() == 0) return ReportError(kNoRecords, variable);
    // From here on a failure still gets an entry in the value list, holding kFailed.
    listed = true;
    if (variable.statisticMode == CScrRptSummaryVar::OneDimensional) {
        const std::uint16_t column = GetParameterColumn(variable.selection1D.parameterId, set);
        // The column must exist both in the set's parameter list and in the width of the stored
        // records, since the two can differ.
        if (column >= set->GetParameterCount() || column >= table->GetValueCount()) return ReportError(kNoRecords, variable);
        const SScr1DAccumulation acc = AccumulateColumn(*table, column, variable.selection1D.windowMinutes);
        const std::optional<double> v = ComputeStatistic1D(acc, variable.statistic1D);
        // An unknown statistic code computes nothing: 0, as the item would show no row.
        return ScaleToSelectedUnit(m_kind, v.value_or(0.0), variable.selection1D);
    }
    if (variable.statisticMode == CScrRptSummaryVar::TwoDimensional) {
        const SScr2DRun run = Run2DStatistics(set, table, variable);
        // Caught before the statistic is computed, as a fit over no records has no meaning.
        if (run.records == 0) return ReportError(kNoLinePoints, variable);
        const SScr2DValue v = Compute2DStatistic(variable.statistic2D, run.fit, run.bandFit, run.x, run.y, run.band);
        return ScaleStatistic2D(m_kind, variable.statistic2D, v.value, variable.selection2D);
    }
    return ReportError(kUnsupported, variable);
}

// Nothing is cached: a formula that uses a variable twice computes it twice and lists it twice, in
// the order of evaluation.
double CSymExpressionContextScrFormula::Evaluate(const CScrRptSummaryVar& variable) {
    if (!m_data) {
        m_values.push_back({&variable, 0.0});
        return 0.0;
    }
    bool listed = true;
    const double value = Compute(variable, listed);
    if (listed) m_values.push_back({&variable, value});
    return value;
}

double CSymExpressionContextScrFormula::EvaluateFormula(const CSymExpression& formula, bool& error) {
    if (!m_data) return formula.Evaluate(this, error);
    return EvaluateNode(formula.GetNode(), error);
}

// The engine's evaluation, node by node in the same order, with the arithmetic left to the
// engine's own nodes; the quotient by a vanishing divisor is caught first, and every value on
// the way, not only the result, must be a number: NaN ^ 0 is 1 and 1 / inf is 0, so a value
// without a number would otherwise pass on as a plausible result.
double CSymExpressionContextScrFormula::EvaluateNode(const CSymExpressionImp* node, bool& error) {
    if (!node) return 0.0;
    double value = 0.0;
    if (const auto* binary = dynamic_cast<const CSymExpressionImpBinary*>(node)) {
        // Both operands are evaluated before the error flag is tested, so the right one's failures
        // are recorded even when the left one has failed.
        const double l = EvaluateNode(binary->GetLeft().GetNode(), error);
        const double r = EvaluateNode(binary->GetRight().GetNode(), error);
        if (error) return 0.0;
        // Operation 1 is the quotient. A divisor of 1e-60 counts as zero here, while 1e-50 is
        // divided by. The error flag stays clear, so the rest of the formula is still evaluated.
        if (binary->GetOperation() == 1 && std::fabs(r) <= 2e-52) {
            m_errors.emplace(kDivisionByZero, CStr());
            return 0.0;
        }
        // The engine's arithmetic runs on a new node over the two finished numbers. Evaluating the
        // original node would visit its operands again and list their variables a second time.
        value = CSymExpressionImpBinary(MakeSymConstant(l), binary->GetOperation(), MakeSymConstant(r)).Evaluate(this, error);
    } else if (const auto* unary = dynamic_cast<const CSymExpressionImpUnary*>(node)) {
        const double v = EvaluateNode(unary->GetOperand().GetNode(), error);
        if (error) return 0.0;
        value = CSymExpressionImpUnary(unary->GetOperation(), MakeSymConstant(v)).Evaluate(this, error);
    } else {
        // Leaves end up here, among them the variables, which come back through Evaluate above.
        // Any other kind of node is left whole to the engine, without checks on the values inside
        // it.
        value = node->Evaluate(this, error);
    }
    // A failed variable has said why already; its stand-in overflowing says nothing more.
    if (!error && m_errors.empty() && !std::isfinite(value)) m_errors.emplace(kNotFinite, CStr());
    return value;
}

// The passed environment is ignored: the leaf always answers from the context it was built with.
double CSymExpressionImpVar::Evaluate(void*, bool&) const { return m_context.Evaluate(m_variable); }
