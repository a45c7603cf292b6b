/*
 * Adds just a title and an on flag to the report base class, so Reset, ReadBody and WriteBody
 * cover those two and Clone can rely on the copy constructor.
 */
#pragma once
// The log report: the schedule's sample log as a table.

#include "schedule/document/CScrRpt.h"

#include <cstdint>

class CScrRptLog : public CScrRpt {
public:
    CScrRptLog();

    void Reset() override;
    // ReadBody picks the layout by comparing the stored version with 2; a new layout needs a
    // higher number here and a branch there.
    std::uint8_t GetVersion() const override { return 2; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::unique_ptr<CScrRpt> Clone() const override;
    int GetKind() const override { return kLog; }
    CStr GetName() const override { return m_name; }
    bool IsEnabled() const override { return m_enabled != 0; }
    void SetEnabled(bool enabled) override { m_enabled = enabled ? 1 : 0; }
    CReportDataItemBase* Build(CReportPageData& page, CReportModel& model, CReportDataItemBase* previous,
                               const SScrDataSetList* dataSets, const CScrCollectedData* data,
                               const std::shared_ptr<CSampleLog>& log) override;
    bool HasContent(const CScrCollectedData*) const override { return true; }
    CheckResultList GetPassFail(const SScrDataSetList* dataSets, const CScrCollectedData* data) const override;
    CReportDataItemBase* DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const override;

    void SetName(const CStr& name) { m_name = name; }

private:
    CStr m_name;
    // SetEnabled writes 0 or 1, but ReadBody takes the stored number as it is; IsEnabled counts a
    // value such as 5 as on.
    std::uint16_t m_enabled = 1;
};
