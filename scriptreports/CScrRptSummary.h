#pragma once
// The summary report (kind 2 of a schedule's report list): named results of the run, each a
// formula over summary variables with pass/fail limits. It owns its variables and sub-reports.

#include "schedule/document/CScrRpt.h"
#include "scriptreports/CScrRptSummaryVar.h"
#include "scriptreports/CScrSummarySubRpt.h"

#include <memory>
#include <vector>

class CScrRptSummary : public CScrRpt {
public:
    explicit CScrRptSummary(int scriptKind);
    // Through the record: the copy owns copies of every variable and sub-report.
    CScrRptSummary(const CScrRptSummary& other);
    CScrRptSummary& operator=(const CScrRptSummary&) = delete;

    void Reset() override;
    std::uint8_t GetVersion() const override { return 1; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::unique_ptr<CScrRpt> Clone() const override { return std::make_unique<CScrRptSummary>(*this); }
    int GetKind() const override { return kSummary; }
    CStr GetName() const override { return m_name; }
    bool IsEnabled() const override { return m_enabled != 0; }
    void SetEnabled(bool enabled) override { m_enabled = enabled ? 1 : 0; }
    bool Edit(ui::Window* parent, const SScrDataSetList* dataSets) override;
    CReportDataItemBase* Build(CReportPageData& page, CReportModel& model, CReportDataItemBase* previous,
                               const SScrDataSetList* dataSets, const CScrCollectedData* data,
                               const std::shared_ptr<CSampleLog>& log) override;
    bool HasContent(const CScrCollectedData* data) const override;
    CheckResultList GetPassFail(const SScrDataSetList* dataSets, const CScrCollectedData* data) const override;
    bool HasEditor() const override { return true; }
    CReportDataItemBase* DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const override;

    int GetScriptKind() const { return m_kind; }
    CStr& Name() { return m_name; }
    std::vector<std::unique_ptr<CScrRptSummaryVar>>& Variables() { return m_variables; }
    const std::vector<std::unique_ptr<CScrRptSummaryVar>>& Variables() const { return m_variables; }
    std::vector<std::unique_ptr<CScrSummarySubRpt>>& SubReports() { return m_subReports; }
    const std::vector<std::unique_ptr<CScrSummarySubRpt>>& SubReports() const { return m_subReports; }
    // New entries that know this report and the data sets.
    std::unique_ptr<CScrRptSummaryVar> MakeVariable(const SScrDataSetList* dataSets);
    std::unique_ptr<CScrSummarySubRpt> MakeSubReport(const SScrDataSetList* dataSets) const;

private:
    int m_kind;
    CStr m_name;
    std::uint8_t m_enabled = 1;
    std::vector<std::unique_ptr<CScrRptSummaryVar>> m_variables;
    std::vector<std::unique_ptr<CScrSummarySubRpt>> m_subReports;
};
