/*
 * Puts the schedule's sample log into a report as a table and stores the item's title and on flag.
 * WriteBody and ReadBody must keep the same order, title first and flag second. Build passes on
 * the item it gets back, so that the next report item can follow it.
 */
#include "scriptreports/CScrRptLog.h"

#include "datafiles/CSampleLog.h"
#include "foundation/BinaryStream.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/DataFiles.h"
#include "resources/ids/Schedule.h"
#include "samplereport/SampleLogReport.h"
#include "schedule/document/CheckResults.h"
#include "scriptreports/ScrRptCommon.h"

#include <istream>
#include <ostream>

CScrRptLog::CScrRptLog() { Reset(); }

void CScrRptLog::Reset() {
    m_name = CStr(res::IDS_SAMPLE_LOG_TITLE);
    m_enabled = 1;
}

bool CScrRptLog::ReadBody(std::istream& in) {
    // Bodies stored before version 2 hold the title as narrow text bounded by kScrRptV1TextBytes.
    // WriteBody no longer produces that form, but this branch must stay for old data.
    if (GetStoredVersion() < 2) m_name.ReadNarrowText(in, kScrRptV1TextBytes);
    else m_name.Read(in);
    return ReadLE(in, m_enabled) && in.good();
}

bool CScrRptLog::WriteBody(std::ostream& out) const {
    m_name.Write(out);
    WriteLE(out, m_enabled);
    return out.good();
}

std::unique_ptr<CScrRpt> CScrRptLog::Clone() const { return std::make_unique<CScrRptLog>(*this); }

CReportDataItemBase* CScrRptLog::Build(CReportPageData& page, CReportModel&, CReportDataItemBase* previous, const SScrDataSetList*,
                                       const CScrCollectedData*, const std::shared_ptr<CSampleLog>& log) {
    // Without a log nothing is added, and the caller's chain goes on from the same item.
    if (!log) return previous;
    return AddSampleLogTable(*log, &page, previous);
}

CheckResultList CScrRptLog::GetPassFail(const SScrDataSetList*, const CScrCollectedData*) const {
    return CheckResultList::ConstructTitledList(m_name);
}

CReportDataItemBase* CScrRptLog::DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const {
    CLabelValueTable table = MakeScrRptSettingsTable(page, m_name);
    table.AddYesNoRow(res::IDS_SCR_RPT_ENABLED_LABEL, IsEnabled());
    return table.GetItem(previous);
}
