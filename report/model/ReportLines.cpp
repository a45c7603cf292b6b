/*
 * Cuts free text into lines and puts them on a report page as a table. SplitTextLines does the
 * cutting, and SplitReportLines simply passes its text on to it. AddLinesTable then takes ready
 * lines, so a caller can count or shorten them in between.
 */
#include "report/model/ReportLines.h"

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "resources/ids/ReportModel.h"

#include <string_view>

namespace {

constexpr std::size_t kLineLength = 41;

bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c < 0xDC00;
}

} // namespace

std::vector<CStr> SplitTextLines(const CStr& text) {
    std::vector<CStr> lines;
    const std::u16string_view all = text.Str();
    std::size_t pos = 0;
    // Each CR-LF is looked for once: the tail after the last one is cut into many lines, and
    // searching that tail again for every line made long texts quadratic.
    std::size_t breakAt = all.find(u"\r\n");
    while (pos < all.size()) {
        if (breakAt != std::u16string_view::npos) {
            // Two breaks in a row yield an empty line, so blank lines survive: "ab", CR-LF, CR-LF,
            // "cd" gives "ab", "" and "cd". A line that ends in a break is kept whole, whatever
            // its length.
            lines.emplace_back(all.substr(pos, breakAt - pos));
            pos = breakAt + 2;
            breakAt = all.find(u"\r\n", pos);
            continue;
        }
        std::size_t cut = std::min(all.size() - pos, kLineLength);
        // If the piece would end on the first half of a surrogate pair, it gives that unit up to
        // the next piece. This happens only when text follows, where the piece has the full 41
        // units, so at least 40 remain and the loop moves on.
        if (pos + cut < all.size() && IsHighSurrogate(all[pos + cut - 1])) --cut;
        lines.emplace_back(all.substr(pos, cut));
        pos += cut;
    }
    return lines;
}

std::vector<CStr> SplitReportLines(const CStr& text) {
    return SplitTextLines(text);
}

bool HasManyLines(const std::vector<CStr>& lines) {
    // Six lines still count as few; the seventh makes the difference.
    return lines.size() > 6;
}

CReportTableData* AddLinesTable(CReportPageData& page, const std::vector<CStr>& lines) {
    CReportTableData* table = page.AddTableItem();
    table->SetTitle(CStr(res::IDS_REPORT_LINES_TITLE));
    table->SetRect(MakeItemRect(75, 0, 775, 50), true);
    table->ResetPlacement();
    table->SetShowColumnHeaders(false);
    auto data = CDataSetColumn::Create();
    for (const CStr& line : lines) data->AddText(line);
    // The heading is empty because column headers were switched off above; the data is already
    // filled, one text per line in order.
    auto column = table->AddColumn(CStr(), data);
    column->width = 500;
    column->alignment = COLUMN_ALIGN_LEFT;
    return table;
}
