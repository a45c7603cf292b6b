#pragma once
// Helpers the report kinds share: the settings table and the error text of a data report.

#include "foundation/CStr.h"
#include "report/model/CLabelValueTable.h"

#include <initializer_list>
#include <string_view>

// The texts back to back, exactly as a wide "%s…%s" format writes them (a lone surrogate becomes
// U+FFFD), without building a formatter for every row of a table.
CStr JoinScrText(std::initializer_list<std::u16string_view> parts);

// Text fields of version-1 report records: fixed narrow fields of this many bytes.
inline constexpr int kScrRptV1TextBytes = 64;

class CReportDataItemBase;
class CReportPageData;

// The settings table of a report (75 to 775, half for the labels) with its name row.
CLabelValueTable MakeScrRptSettingsTable(CReportPageData& page, const CStr& name);
// "Error:%s :  %s" with the message's text and the name, below `previous`.
CReportDataItemBase* AddScrRptError(CReportPageData& page, CReportDataItemBase* previous, unsigned messageId, const CStr& name);
