#pragma once
// A report table as text for tests: its title ("-" when hidden), then each row " [label=value]"
// of a label-value table, or each column " [heading|cell|...]" of a column table.

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"

#include <string>

inline std::string DescribeTable(const CReportTableData& table) {
    std::string text = table.IsShowTitle() ? table.GetTitleText().ToUtf8() : "-";
    const auto& columns = table.GetColumns();
    if (table.IsShowColumnHeaders()) {
        for (const auto& column : columns) {
            text += " [" + column->GetTitleText(false).ToUtf8();
            for (std::size_t row = 0; row < column->data->GetRowCount(); ++row) text += "|" + column->GetCellText(row).ToUtf8();
            text += "]";
        }
    } else if (columns.size() == 2) {
        for (std::size_t row = 0; row < columns[0]->data->GetRowCount(); ++row)
            text += " [" + columns[0]->GetCellText(row).ToUtf8() + "=" + columns[1]->GetCellText(row).ToUtf8() + "]";
    }
    return text;
}
