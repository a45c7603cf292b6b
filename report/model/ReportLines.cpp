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
    std::u16string_view rest = text.Str();
    while (!rest.empty()) {
        const std::size_t breakAt = rest.find(u"\r\n");
        if (breakAt != std::u16string_view::npos) {
            lines.emplace_back(rest.substr(0, breakAt));
            rest.remove_prefix(breakAt + 2);
            continue;
        }
        std::size_t cut = std::min(rest.size(), kLineLength);
        if (cut < rest.size() && IsHighSurrogate(rest[cut - 1])) --cut;
        lines.emplace_back(rest.substr(0, cut));
        rest.remove_prefix(cut);
    }
    return lines;
}

std::vector<CStr> SplitReportLines(const CStr& text) {
    return SplitTextLines(text);
}

bool HasManyLines(const std::vector<CStr>& lines) {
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
    auto column = table->AddColumn(CStr(), data);
    column->width = 500;
    column->alignment = COLUMN_ALIGN_LEFT;
    return table;
}
