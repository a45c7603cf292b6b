#pragma once
// Free text shown on a report page as a one-column table of lines.

#include "foundation/CStr.h"

#include <vector>

class CReportPageData;
class CReportTableData;

// Lines at CR-LF; a line without one is cut into pieces of 41 UTF-16 units (never inside a
// surrogate pair). An empty text gives no line, a final CR-LF no empty last line.
std::vector<CStr> SplitTextLines(const CStr& text);
std::vector<CStr> SplitReportLines(const CStr& text);
// More than 6 lines: the caller may choose to show fewer.
bool HasManyLines(const std::vector<CStr>& lines);
// A table (75, 0, 775, 50), free, without headings, titled by message 10340, with one column
// 500 wide holding the lines.
CReportTableData* AddLinesTable(CReportPageData& page, const std::vector<CStr>& lines);

// A sample's remark on report pages: its lines (as above); more than 6 make it long, and a
// long remark gets a page of its own instead of the header's remark row.
class ReportRemarkLines {
public:
    explicit ReportRemarkLines(const CStr& text) : m_lines(SplitReportLines(text)) {}
    bool IsLong() const { return HasManyLines(m_lines); }
    const std::vector<CStr>& GetLines() const { return m_lines; }
    CReportTableData* AddTable(CReportPageData& page) const { return AddLinesTable(page, m_lines); }

private:
    std::vector<CStr> m_lines;
};
