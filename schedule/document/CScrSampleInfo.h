#pragma once
// The schedule's sample information: a test name and an operator in the user fields, the name
// text that begins unique schedule file names, and two values of its own (confirm flag, count).

#include "datafiles/CSampleInformationBase.h"

#include <cstdint>
#include <memory>

class CReportDataItemBase;
class CReportPageData;
class CSampleLog;

class CScrSampleInfo : public CSampleInformationBase {
public:
    // Its table on `page`, 12 below `placement`; the last item added.
    CReportDataItemBase* AddReportPart(CReportPageData& page, CReportDataItemBase* placement) const;
    CScrSampleInfo(int scriptKind, CCoordSubset* schedule);

    std::uint16_t GetSubsetId() const override { return 1051; }
    // Only this class's defaults: the base's other members keep their values.
    void Reset() override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    void SetSampleLog(std::shared_ptr<CSampleLog> log) { m_log = std::move(log); }
    const std::shared_ptr<CSampleLog>& GetSampleLog() const { return m_log; }
    int GetScriptKind() const { return m_kind; }
    // The first part of unique schedule file names.
    const CStr& GetNameText() const { return shortCode; }
    void SetNameText(const CStr& text) { shortCode = text; }
    std::uint32_t GetRunCount() const override { return count; }
    bool IsConfirmFlagSet() const override { return confirmFlag != 0; }

    std::uint16_t confirmFlag = 0;
    std::uint16_t count = 60;

private:
    int m_kind;
    std::shared_ptr<CSampleLog> m_log;
};
