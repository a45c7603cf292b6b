/*
 * Replaces entries by position and lists the sub-reports in a report table, one row for each
 * filled slot.
 */
#include "report/model/CBaseReportList.h"

#include "report/model/CLabelValueTable.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/ReportModel.h"

#include <boost/format.hpp>

CBaseReportList::CBaseReportList(std::uint16_t initialCount, bool owning) : TDynamicPtrTable<CBaseReport, 0>(initialCount, owning) {}

CBaseReportList::~CBaseReportList() = default;

CBaseReport* CBaseReportList::SetAt(std::uint16_t index, CBaseReport* report) {
    TDynamicPtrTable<CBaseReport, 0>::SetAt(index, report);
    // Read back from the list instead of returning `report`, so the caller learns whether the
    // entry was taken.
    return GetAt(index);
}

CReportTableData* CBaseReportList::AddSubReportTable(CReportPageData& page, bool showLabels, CReportDataItemBase* anchor) const {
    CLabelValueTable table = CLabelValueTable::Create(showLabels, &page, CTableCellText(CStr(res::IDS_SUBREPORT_TABLE_TITLE), {}), 75, 775);
    for (const CBaseReport* report : m_elements) {
        // An empty slot gets no row, so a row number can differ from the list index.
        if (report == nullptr) continue;
        table.AddRow(CStr(boost::wformat(L"%s:") % report->GetName()),
                     CStr(report->IsEnabled() ? res::IDS_ANSWER_YES : res::IDS_ANSWER_NO));
    }
    return table.GetItem(anchor);
}
