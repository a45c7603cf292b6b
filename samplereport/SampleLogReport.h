#pragma once
// The sample log as a report table: date, time and text of the last 2000 entries.

#include <cstdint>
#include <memory>

class CColumnTable;
class CReportDataItemBase;
class CReportPageData;
class CReportTableData;
class CSampleLog;

// 3724 when user rights are checked (option flag 7), else 3313.
unsigned GetSampleLogTitleId();
// The log's table on `page`, placed below `previous` when given; the table item.
CReportTableData* AddSampleLogTable(const CSampleLog& log, CReportPageData* page, CReportDataItemBase* previous);
// The same table standing alone, for a report view; the caller owns it.
std::unique_ptr<CReportTableData> MakeSampleLogTable(const CSampleLog& log, CReportDataItemBase* previous);
// Clears the three columns and fills them from the log: the last 2000 entries, oldest first,
// or one row of empty texts when there are none.
void FillSampleLogTable(const CSampleLog& log, CColumnTable& table);
