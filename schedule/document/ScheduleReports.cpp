// The schedule's report pages: the page header, the check summary, the file report and the
// report parts of its sections.

#include "datafiles/CSampleLog.h"
#include "foundation/CTableCellText.h"
#include "foundation/CTimeStamp.h"
#include "foundation/MessageFormat.h"
#include "platform/sys/VersionInfo.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/ItemRect.h"
#include "resources/ids/App.h"
#include "resources/ids/Schedule.h"
#include "samplereport/SampleLogReport.h"
#include "schedule/document/CScrRpt.h"
#include "schedule/document/CScrSample.h"
#include "schedule/document/CheckResults.h"

#include <boost/format.hpp>

#include <ctime>

namespace {
constexpr std::int32_t kScrReportLeft = 75;
constexpr std::int32_t kScrReportRight = 775;
constexpr int kScrReportPathLength = 100;
constexpr std::uint16_t kScrStatusNone = 8;
constexpr std::uint16_t kScrStatusQueued = 32;
constexpr std::uint16_t kScrStatusReserved = 64;

CStr ScrProgramTitle() {
    return CStr(FormatFromResource(res::IDS_APP_TITLE) % CStr::FromUtf8(sys::ProductName()) % CStr::FromUtf8(sys::ProductVersion()));
}

CStr ScrNowText() {
    CTimeStamp now;
    // Taken at the moment of the call, so pages built one after another can carry slightly
    // different times.
    now.SetFromTime64(static_cast<std::int64_t>(std::time(nullptr)));
    return now.FormatLocal();
}

// A label/value table titled `titleId` with its one row, placed below `placement`.
CReportDataItemBase* ScrOneRowTable(CReportPageData& page, CReportDataItemBase* placement, unsigned titleId,
                                    unsigned labelId, const CStr& value) {
    // The table object is a local helper that gathers the rows; the item it returns belongs to the
    // page layout and serves as the placement of whatever comes next.
    CLabelValueTable table(&page, CTableCellText(CStr(titleId), {}), kScrReportLeft, kScrReportRight);
    table.SetLabelFraction(0.5);
    table.AddRowById(labelId, value);
    return table.GetItem(placement);
}

// The header lines shared by schedule report pages and the file report.
void ScrHeaderIdentity(CReportHeaderData& header, const CScrSample& schedule) {
    header.SetProgramLine(ScrProgramTitle());
    // Without collected data the run text is empty, but the identity lines are still set, so a
    // reused header keeps no older text.
    const CScrCollectedData* data = schedule.GetScrCollectedData();
    header.SetIdentityLines(data ? data->GetRunText() : CStr(), CStr(), 0, 0, CStr());
}
} // namespace

// The second and third flags outrank the fourth, and the first counts when no other is set. The
// pair has its own text, so it must be tested before either flag alone: flags 1,1,1,0 give the BC
// text, flags 1,0,0,1 the D text, and flags 1,0,0,0 just the noted text. With no flag set the text
// is empty.
CStr CheckResultEntry::GetFindingText() const {
    const bool a = m_flags[0] != 0, b = m_flags[1] != 0, c = m_flags[2] != 0, d = m_flags[3] != 0;
    if (b && c) return CStr(res::IDS_CHECK_FINDING_BC);
    if (b) return CStr(res::IDS_CHECK_FINDING_B);
    if (c) return CStr(res::IDS_CHECK_FINDING_C);
    if (d) return CStr(res::IDS_CHECK_FINDING_D);
    if (a) return CStr(res::IDS_CHECK_NOTED);
    return CStr();
}

// Looks for any flag at all, whereas HasPassed asks for problems. The two are separate tests, so a
// list can have findings and still pass.
bool CheckResultList::HasFindings() const {
    for (const CheckResultEntry& entry : m_entries)
        if (entry.HasAnyFlag()) return true;
    return false;
}

// A list without entries passes, because there is nothing in it that could be a problem.
bool CheckResultList::HasPassed() const {
    for (const CheckResultEntry& entry : m_entries)
        if (entry.IsProblem()) return false;
    return true;
}

// Answers 0 when the schedule has no report options.
std::uint16_t CScrSample::CountSelectedReports() const {
    return m_reportOptions ? m_reportOptions->GetReportList().CountEnabled() : 0;
}

// Goes through the report list twice. The first pass gathers the check results of the reports that
// are enabled and have content, because the summary page has to be added before the report pages;
// the second pass builds one page for each such report. Both passes must use the same condition,
// or the summary would cover other reports than those printed. Without report options no page is
// added.
void CScrSample::GenerateReports(CReportModel& model) {
    if (!m_reportOptions) return;
    const CScrRptList& list = m_reportOptions->GetReportList();
    const SScrDataSetList* dataSets = list.GetDataSetList();
    const CScrCollectedData* data = m_data.get();
    std::vector<CheckResultList> lists;
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        const CScrRpt* report = list.GetAt(i);
        if (report->IsEnabled() && report->HasContent(data)) lists.push_back(report->GetPassFail(dataSets, data));
    }
    AddCheckSummaryPage(model, lists);
    const std::shared_ptr<CSampleLog> log = GetSampleLog();
    for (std::size_t i = 0; i < list.GetCount(); ++i) {
        CScrRpt* report = list.GetAt(i);
        if (!report->IsEnabled() || !report->HasContent(data)) continue;
        // The number is the report's place in the list, not a count of printed pages: with the
        // first and third reports enabled, the titles end in "- 1" and "- 3".
        const CStr title(boost::wformat(L"%s - %d") % report->GetName() % (i + 1));
        CReportPageData* page = model.AddPage(title);
        if (!page) continue;
        // The notes are left out here; the check summary page is the one that asks for them.
        AddReportHeader(*page, false);
        report->Build(*page, model, nullptr, dataSets, data, log);
    }
}

void CScrSample::AddReportHeader(CReportPageData& page, bool comment) const {
    // A header already on the page is reused, so that the page does not end up with two.
    CReportHeaderData* header = page.GetHeader() ? page.GetHeader() : page.AddHeaderItem();
    if (!header) return;
    header->SetTitle(CStr(res::IDS_SCHEDULE_REPORT_TITLE));
    ScrHeaderIdentity(*header, *this);
    header->SetNumberLine(1);
    if (const CScrSampleInfo* info = m_info.get()) {
        // The first user field is shown unconditionally; the second and third each have a flag
        // that hides them.
        header->AddField(info->GetUserLabel(1), info->GetUserValue(1));
        if (info->userField2Hidden == 0) header->AddField(info->GetUserLabel(2), info->GetUserValue(2));
        if (info->userField3Hidden == 0) header->AddField(info->GetUserLabel(3), info->GetUserValue(3));
    }
    if (const CScrCollectedData* data = m_data.get()) {
        header->AddLabelValue(CStr(res::IDS_REPORT_START_LABEL), data->GetStartTimeText());
        header->AddLabelValue(CStr(res::IDS_REPORT_END_LABEL), data->GetEndTimeText());
    }
    header->AddLabelValue(CStr(res::IDS_REPORT_TIME_LABEL), ScrNowText());
    header->AddLabelValue(CStr(res::IDS_REPORT_FILE_LABEL), GetFileSpec().GetCompactPath(kScrReportPathLength));
    // Set in either case, so that a reused header loses its old comment when none is wanted.
    header->SetComment(comment && m_info ? m_info->notes : CStr());
}

// Returns null and adds no page when no list has findings. Otherwise the page holds either a
// single passed line, when every kept list passed, or one table for each kept list.
CReportPageData* CScrSample::AddCheckSummaryPage(CReportModel& model, const std::vector<CheckResultList>& lists) const {
    // Holds pointers into `lists`, which the caller keeps unchanged for the whole call.
    std::vector<const CheckResultList*> kept;
    for (const CheckResultList& list : lists)
        if (list.HasFindings()) kept.push_back(&list);
    if (kept.empty()) return nullptr;
    CReportPageData* page = model.AddPage(CStr(res::IDS_CHECK_SUMMARY_TITLE));
    if (!page) return nullptr;
    AddReportHeader(*page, true);
    CReportTextData* heading = page->AddTextItem();
    heading->SetText(CTableCellText(CStr(res::IDS_CHECK_SUMMARY_TITLE), {}));
    heading->SetRect(MakeItemRect(30, 0, 775, 20), true);
    heading->SetAlignCenter();
    CLabelValueTable summary(page, CTableCellText(CStr(res::IDS_CHECK_TABLE_TITLE), {}), kScrReportLeft, kScrReportRight);
    // The kept lists have flagged entries but may still pass, so this has to be worked out over
    // them separately.
    bool allPassed = true;
    for (const CheckResultList* list : kept) allPassed = allPassed && list->HasPassed();
    if (allPassed) {
        // The passed line is a sentence: narrow label column, sentence value cells.
        summary.fixedSplit = true;
        summary.valueCode = true;
        summary.AddRow(CStr(), CStr(res::IDS_CHECK_PASSED));
        summary.GetItem(heading);
        return page;
    }
    // The summary table is placed without rows here, so just its title shows, and the tables of
    // the lists are chained below it.
    CReportDataItemBase* previous = summary.GetItem(heading);
    for (const CheckResultList* list : kept) {
        CLabelValueTable table(page, CTableCellText(list->GetName(), {}), kScrReportLeft, kScrReportRight);
        if (list->HasPassed()) {
            table.fixedSplit = true;
            table.valueCode = true;
            table.AddRow(CStr(), CStr(res::IDS_CHECK_PASSED));
        } else {
            // Entries without a flag are left out, so the table shows the findings and not every
            // check that was made.
            for (const CheckResultEntry& entry : list->GetEntries())
                if (entry.HasAnyFlag()) table.AddRow(entry.GetText() + u":", entry.GetFindingText());
        }
        previous = table.GetItem(previous);
    }
    return page;
}

CReportDataItemBase* CScrSample::AddFileReport(CReportPageData& page, CReportDataItemBase* placement) const {
    // With an empty label the path still gets its line in the header, but no caption.
    return AddFileReportParts(page, placement, CStr());
}

CReportPageData* CScrSample::AddFileReportPage(CReportModel& model) const {
    CReportPageData* page = model.AddPage(model.GetTitle());
    // A null placement starts the report at the top of the chain, as the page is new. If the model
    // adds no page, the null is passed on to the caller.
    if (page) AddFileReportParts(*page, nullptr, CStr(res::IDS_REPORT_FILE_LABEL));
    return page;
}

// Fills the header, then appends the parts one below another. `last` carries the item placed most
// recently: each part takes it as its placement and returns its own last item. A missing section
// is skipped and leaves `last` as it was, so the next part closes up the gap. With no parts at all
// the caller gets its own placement back.
CReportDataItemBase* CScrSample::AddFileReportParts(CReportPageData& page, CReportDataItemBase* placement,
                                                    const CStr& fileLabel) const {
    CReportHeaderData* header = page.GetHeader() ? page.GetHeader() : page.AddHeaderItem();
    if (header) {
        header->SetTitle(CStr(res::IDS_FILE_REPORT_TITLE));
        ScrHeaderIdentity(*header, *this);
        if (m_info) header->AddField(m_info->GetUserLabel(1), m_info->GetUserValue(1));
        header->AddLabelValue(fileLabel, GetFileSpec().GetCompactPath(kScrReportPathLength));
        header->AddLabelValue(CStr(res::IDS_REPORT_TIME_LABEL), ScrNowText());
    }
    CReportDataItemBase* last = placement;
    if (m_info) last = m_info->AddReportPart(page, last);
    if (m_conditions) last = m_conditions->AddReportPart(page, last);
    if (m_reportOptions) last = m_reportOptions->AddReportPart(page, last);
    // The collected data is left out for the three statuses tested below, even when the section
    // exists.
    const std::uint16_t status = GetStatus();
    if (m_data && status != kScrStatusNone && status != kScrStatusQueued && status != kScrStatusReserved)
        last = m_data->AddReportPart(page, last);
    if (const std::shared_ptr<CSampleLog> log = GetSampleLog()) last = AddSampleLogTable(*log, &page, last);
    return last;
}

// Ignores the number and the report passed in and adds the whole file report. Without a page the
// placement comes back unchanged, so a caller can go on chaining from it.
CReportDataItemBase* CScrSample::AddReportRows(CReportPageData* page, std::int32_t, const CBaseReport*,
                                               CReportDataItemBase* resultItem) {
    return page ? AddFileReport(*page, resultItem) : resultItem;
}

CReportDataItemBase* CScrSampleInfo::AddReportPart(CReportPageData& page, CReportDataItemBase* placement) const {
    CLabelValueTable table(&page, CTableCellText(CStr(res::IDS_INFO_REPORT_TITLE), {}), kScrReportLeft, kScrReportRight);
    table.SetLabelFraction(0.5);
    table.AddRow(GetUserLabel(1), GetUserValue(1));
    // Follows the same flag as the page header, so a hidden field stays out of both.
    if (userField2Hidden == 0) table.AddRow(GetUserLabel(2), GetUserValue(2));
    return table.GetItem(placement);
}

CReportDataItemBase* CScrAnalysisCond::AddReportPart(CReportPageData& page, CReportDataItemBase* placement) const {
    CReportDataItemBase* table = ScrOneRowTable(page, placement, res::IDS_COND_REPORT_TITLE, res::IDS_COND_REPORT_DESCRIPTION, m_description);
    // The step table is placed below the description table, and its last item is returned so that
    // the next section follows the steps.
    return m_script.BuildStepsTable(page, table);
}

CReportDataItemBase* CScrReportOpt::AddReportPart(CReportPageData& page, CReportDataItemBase* placement) const {
    CReportDataItemBase* table = ScrOneRowTable(page, placement, res::IDS_ROPT_REPORT_TITLE, res::IDS_ROPT_REPORT_DESCRIPTION, m_description);
    // The report list continues below the description table in the same way, and the section's
    // last item is handed on.
    return m_list.DescribeAll(page, table);
}

CReportDataItemBase* CScrCollectedData::AddReportPart(CReportPageData& page, CReportDataItemBase* placement) const {
    CLabelValueTable table(&page, CTableCellText(CStr(res::IDS_DATA_REPORT_TITLE), {}), kScrReportLeft, kScrReportRight);
    table.SetLabelFraction(0.5);
    table.AddRowById(res::IDS_DATA_REPORT_RUN, m_runText);
    table.AddRowById(res::IDS_DATA_REPORT_START, GetStartTimeText());
    table.AddRowById(res::IDS_DATA_REPORT_END, GetEndTimeText());
    return table.GetItem(placement);
}
