#pragma once
// Summary variables: a name for one statistic of one recorded data set, one-dimensional (of a
// parameter) or two-dimensional (Y against time or X), and the formula context that resolves those
// names in the summary formulas and evaluates them over a run's recorded data.

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/CSymExpressionContext.h"
#include "foundation/CSymExpressionImp.h"
#include "scriptreports/CScrRpt1DStat.h"
#include "scriptreports/CScrRpt2DStat.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CScrCollectedData;
class CScrRptSummary;
class SScrDataSetList;

class CScrRptSummaryVar : public CDataContainer, public C2DCommonDataInterface {
public:
    enum EStat : std::int32_t { OneDimensional = 0, TwoDimensional = 1 };

    CScrRptSummaryVar(int scriptKind, CScrRptSummary* summary, const SScrDataSetList* dataSets);
    CScrRptSummaryVar(const CScrRptSummaryVar& other);
    CScrRptSummaryVar& operator=(const CScrRptSummaryVar&) = delete;

    // Counts the copy here, then answers a copy named and labelled "<text>-Copy<n>".
    std::unique_ptr<CScrRptSummaryVar> Clone();

    void Reset() override;
    std::uint8_t GetVersion() const override { return 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    const CStr& GetName() const { return name; }
    const CStr& GetLabel() const { return label; }
    const CStr& GetDataSetName() const { return dataSetName; }
    // The units the value is scaled to; empty for an unknown statistic mode.
    CStr GetUnitText() const;

    double GetXMax() const override { return selection2D.xMax; }
    double GetXMin() const override { return selection2D.xMin; }
    std::uint16_t GetXMode() const override { return selection2D.xMode; }
    std::uint16_t GetXParameter() const override { return selection2D.xParameter; }
    std::uint16_t GetYParameter() const override { return selection2D.yParameter; }
    std::uint16_t GetXRangeFlag() const override { return selection2D.rangeOn; }

    int scriptKind;
    std::int32_t copyCounter = 0;
    CStr dataSetName;
    CStr name;
    CStr label;
    std::int16_t decimals = 9;
    std::uint16_t showValue = 0;
    CScrRptSummary* summary;
    const SScrDataSetList* dataSets;
    CScr1DComboBoxData selection1D;
    CScr2DComboBoxData selection2D;
    std::int32_t statisticMode = OneDimensional;
    std::uint16_t statistic1D = 0;
    std::uint16_t statistic2D = 0;
};

// "<text>-Copy", followed by the counter when it is above 0.
CStr MakeCopyName(const CStr& text, int counter);

class CSymExpressionContextScrFormula : public CSymExpressionContext {
public:
    // The value every failed variable stands for.
    static constexpr double kFailed = -1.7976931348623157e308;
    enum : int { kNoDataSet = 0, kNoRecords = 1, kNoLinePoints = 2, kUnsupported = 3, kDivisionByZero = 4, kNotFinite = 5 };

    struct SValue {
        const CScrRptSummaryVar* variable;
        double value;
    };

    // `data` null: a formula check; every variable is 0.
    CSymExpressionContextScrFormula(int scriptKind, const std::vector<std::unique_ptr<CScrRptSummaryVar>>& variables,
                                    const SScrDataSetList* dataSets, const CScrCollectedData* data);

    bool IsConstant(const std::string& name) override;
    CSymExpression MakeConstant(const std::string& name) override;

    // The first variable whose name is `identifier` exactly; -1 when none is.
    int FindVariable(const std::string& identifier) const;
    // Records the code with the variable's data set unless recorded already; the failed value.
    double ReportError(int code, const CScrRptSummaryVar& variable);
    // One line per recorded code, in code order.
    void AppendErrorText(CStr& text) const;
    // "<label> = <value> <unit>" of value entry `index`.
    CStr FormatValueLine(std::size_t index) const;
    // The value of one variable, appended to the value list.
    double Evaluate(const CScrRptSummaryVar& variable);
    // The formula's value as the engine computes it, except that over collected data a divisor
    // the engine takes as 0 (it answers 0 for the quotient) and any value on the way that is not
    // a finite number (a statistic, a term, the result) are errors of this context: a summary
    // result must not pass on a made-up number. A check without data keeps the engine's rule,
    // as every variable is 0 there.
    double EvaluateFormula(const CSymExpression& formula, bool& error);

    const std::vector<SValue>& GetValues() const { return m_values; }
    const std::map<int, CStr>& GetErrors() const { return m_errors; }
    bool HasErrors() const { return !m_errors.empty(); }

private:
    double Compute(const CScrRptSummaryVar& variable, bool& listed);
    double EvaluateNode(const CSymExpressionImp* node, bool& error);

    int m_kind;
    const std::vector<std::unique_ptr<CScrRptSummaryVar>>& m_variables;
    const SScrDataSetList* m_dataSets;
    const CScrCollectedData* m_data;
    std::vector<SValue> m_values;
    std::map<int, CStr> m_errors;
};

// A variable in a formula tree, evaluated by the context that made it (which outlives the tree's
// evaluation); never sets the error flag.
class CSymExpressionImpVar : public CSymExpressionImp {
public:
    CSymExpressionImpVar(CSymExpressionContextScrFormula& context, const CScrRptSummaryVar& variable)
        : m_context(context), m_variable(variable) {}
    double Evaluate(void* environment, bool& error) const override;

private:
    CSymExpressionContextScrFormula& m_context;
    const CScrRptSummaryVar& m_variable;
};
