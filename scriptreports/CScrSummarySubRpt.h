#pragma once
// A summary sub-report: one named result of a summary report, a formula over the summary's
// variables with a label, units, decimals and fail and warning limits on both sides. It lives only
// in a summary report, which reads and writes it; the data report's item reader refuses it.

#include "scriptreports/CScrRptItem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CLabelValueTable;
class CScrRptSummaryVar;
class CSymExpressionContextScrFormula;
class SScrDataSetList;

class CScrSummarySubRpt : public CScrRptItem, public CScrShowIfBase {
public:
    using Variables = std::vector<std::unique_ptr<CScrRptSummaryVar>>;
    // Limit k = 2 x side + level: 0 low fail, 1 low warning, 2 high fail, 3 high warning.
    enum : int { kLowFail = 0, kLowWarning = 1, kHighFail = 2, kHighWarning = 3 };
    // Status of a result: no limit, within, fail or warning limit violated, no value.
    enum : int { kNoLimit = 0, kWithin = 1, kFail = 2, kWarning = 3, kNoValue = 4 };

    // `variables` is the summary's list; both it and the data sets outlive the sub-report.
    CScrSummarySubRpt(int scriptKind, const Variables* variables, const SScrDataSetList* dataSets);
    CScrSummarySubRpt(const CScrSummarySubRpt& other);
    CScrSummarySubRpt& operator=(const CScrSummarySubRpt&) = delete;
    // Counts the copy here; the copy's title and label name it.
    std::unique_ptr<CScrSummarySubRpt> Clone();

    void Reset() override;
    std::uint8_t GetVersion() const override { return 2; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CStr GetName() const override { return title; }
    int GetKind() const override { return kSummarySub; }
    CReportDataItemBase* Build(CReportPageData& page, CReportModel& model, CReportDataItemBase* previous,
                               const SScrDataSet* dataSet, const CScrCollTableData* table,
                               const std::shared_ptr<CSampleLog>& log, const CStr& reportName) override;
    bool IsShown(const CScrCollectedData* data) const override;
    std::unique_ptr<CVHDrawView> CreateView(ui::Window* parent, ui::Window* host, const ui::Rect& rect, const SScrDataSet* dataSet,
                                            const CScrCollTableData* table, const std::shared_ptr<CSampleLog>& log) override;
    CheckResultEntry GetPassFail(const SScrDataSet* dataSet, const CScrCollTableData* table) const override;
    CReportDataItemBase* DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const override;
    bool Edit(ui::Window* parent, const SScrDataSet* dataSet) override;

    CLabelValueTable MakeTable(CReportPageData& page, CReportDataItemBase* previous) const;
    // `sets` null: the sub-report's own data-set list.
    void FillTable(CLabelValueTable& table, const CScrCollectedData* data, const SScrDataSetList* sets = nullptr) const;
    // Adds the result row; the status code.
    int AppendResultRow(std::vector<std::pair<CStr, CStr>>& rows, double value, const CStr& resultLabel) const;
    std::pair<CStr, int> CheckLimits(double value) const;
    // The status of the formula over the run's data: -1 when it cannot be computed.
    int ComputeStatus(const CScrCollectedData* data, const SScrDataSetList* sets = nullptr) const;
    // Parses the formula and resolves its names: the parser's lines when that fails.
    void CheckFormula(CSymExpressionContextScrFormula& context, CStr& errors) const;
    CStr GetResultLabel() const;

    int scriptKind;
    const Variables* variables;
    const SScrDataSetList* dataSets;
    std::int32_t copyCounter = 0;
    CStr title;
    CStr label;
    CStr units;
    std::int16_t decimals = 9;
    CStr formula;
    std::array<std::uint16_t, 4> limitOn{};
    std::array<CStr, 4> limitText;
    std::array<double, 4> limit{};
};
