#pragma once
// Report tables as text for the section-report tests: a table's title ("-" when hidden), then
// each row " [label=value]" of a label-value table, or each column " [heading|cell|...]" of a
// column table. A page lists its tables in order.

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"

#include <string>
#include <vector>

inline std::string SectionTableText(const CReportTableData& table) {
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

// Every table of the page in order. Each must stand below the one before it, the first below
// `first` (null: free).
inline std::vector<std::string> SectionPageText(const CReportPageData& page, const CReportDataItemBase* first = nullptr) {
    std::vector<std::string> tables;
    const CReportDataItemBase* previous = first;
    bool chained = true;
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it) {
        const auto* table = dynamic_cast<const CReportTableData*>(it->get());
        if (table == nullptr) continue;
        if (table->GetAnchor() != previous) chained = false;
        previous = table;
        tables.push_back(SectionTableText(*table));
    }
    if (!chained) tables.push_back("(not chained)");
    return tables;
}
