#pragma once
// Report pages as text for the section-report tests: their tables in order, each as
// DescribeTable gives it.

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/tests/ReportTableText.h"

#include <string>
#include <vector>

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
        tables.push_back(DescribeTable(*table));
    }
    if (!chained) tables.push_back("(not chained)");
    return tables;
}
