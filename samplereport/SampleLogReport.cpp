/*
 * Builds the sample log's table of date, time and text, on a report page or standing alone. Both
 * ways go through MakeTable, which sets up the columns and has FillSampleLogTable write the
 * entries.
 */
#include "samplereport/SampleLogReport.h"

#include "datafiles/CSampleLog.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/CTableCellText.h"
#include "report/model/CColumnTable.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "resources/ids/DataFiles.h"

namespace {

constexpr int kAuditOption = 7;
constexpr std::size_t kShownEntries = 2000;

CColumnTable MakeTable(const CSampleLog& log, CReportPageData* page) {
    CColumnTable table(page, CTableCellText(CStr(GetSampleLogTitleId()), {}), 3, 75, 775);
    // The three arrays run in parallel, in the column order FillSampleLogTable writes. The widths
    // add up to 700, the span from 75 to 775.
    const unsigned headings[] = {res::IDS_SAMPLE_LOG_DATE, res::IDS_SAMPLE_LOG_TIME, res::IDS_SAMPLE_LOG_TEXT};
    const std::int32_t widths[] = {100, 100, 500};
    const std::int32_t alignments[] = {COLUMN_ALIGN_CENTRE, COLUMN_ALIGN_CENTRE, COLUMN_ALIGN_LEFT};
    for (std::uint16_t i = 0; i < 3; ++i) {
        table.SetColumnTitle(i, CStr(headings[i]));
        if (const auto column = table.GetColumn(i)) {
            column->width = widths[i];
            column->alignment = alignments[i];
        }
    }
    FillSampleLogTable(log, table);
    return table;
}

} // namespace

unsigned GetSampleLogTitleId() {
    return GetOptionFlag(kAuditOption) ? res::IDS_SAMPLE_LOG_TITLE_AUDITED : res::IDS_SAMPLE_LOG_TITLE;
}

CReportTableData* AddSampleLogTable(const CSampleLog& log, CReportPageData* page, CReportDataItemBase* previous) {
    // MakeTable accepts a null page, as the standalone table uses it, so the missing page has to
    // be caught here.
    if (!page) return nullptr;
    return MakeTable(log, page).GetItem(previous);
}

std::unique_ptr<CReportTableData> MakeSampleLogTable(const CSampleLog& log, CReportDataItemBase* previous) {
    CColumnTable table = MakeTable(log, nullptr);
    // Called for its effect, with the result dropped: `previous` must be passed before TakeItem
    // moves the item out of the local table.
    table.GetItem(previous);
    return table.TakeItem();
}

void FillSampleLogTable(const CSampleLog& log, CColumnTable& table) {
    table.ClearAll();
    const std::size_t count = log.GetEntryCount();
    if (count == 0) {
        for (std::uint16_t i = 0; i < 3; ++i) table.AddColumnText(i, CStr());
        return;
    }
    const auto& entries = log.GetEntries();
    // With 2500 entries the loop runs from 500 to 2499. Comparing first keeps the unsigned
    // subtraction from wrapping when there are fewer than 2000.
    for (std::size_t i = count > kShownEntries ? count - kShownEntries : 0; i < count; ++i) {
        // The stamp formats into texts it keeps: a copy, as the log is not changed here.
        CTimeStamp stamp = entries[i].time;
        // Each entry adds one text to every column, which keeps the rows aligned.
        table.AddColumnText(0, stamp.FormatLocalDate());
        table.AddColumnText(1, stamp.FormatLocalTime());
        table.AddColumnText(2, entries[i].text);
    }
}
