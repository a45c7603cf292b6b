/*
 * Stores readings by index in a table that grows on demand, and lays them out as a three-column
 * report table. The base template supplies the storage, sizing and iteration used by both.
 */
#include "conditions/PoTable.h"

#include "foundation/MessageFormat.h"
#include "foundation/QuantityTypes.h"
#include "report/model/CColumnTable.h"
#include "report/model/CTableColumnInfo.h"
#include "resources/ids/Conditions.h"

#include <boost/format.hpp>

#include <limits>
#include <string>

bool PoTable::SetPoint(std::uint16_t index, double po, std::uint16_t minutes)
{
    // Here index + 1 would wrap to 0 in 16 bits, so the resize below would empty the table before
    // GetAt.
    if (index == std::numeric_limits<std::uint16_t>::max()) return false;
    // Index 4 on a table of 2 makes it 5 long; readings 2 and 3 keep the default values.
    if (index >= GetCount()) SetSize(static_cast<std::uint16_t>(index + 1));
    PoPoint& point = GetAt(index);
    point.m_Po = po;
    point.m_Minutes = minutes;
    return true;
}

CReportTableData* PoTable::AddToReport(CReportPageData* page, CReportDataItemBase* previous, bool showLabels) const
{
    // Without a page the table would die with its builder.
    if (!page) return nullptr;
    CColumnTable table = CColumnTable::Create(showLabels, page, CTableCellText(CStr(res::IDS_COND_PO_TABLE_TITLE), {}),
                                              3, 75, 775);
    CReportTableData* item = table.GetItem(previous);
    table.SetColumnTitle(0, u" ");
    table.SetColumnTitle(1, CStr(res::IDS_COND_PO_TABLE_MINUTES));
    table.SetColumnTitle(2, CStr(FormatFromResource(res::IDS_COND_PO_TABLE_PO) % DPoPress().GetUnitLabel()));
    for (std::uint16_t column = 0; column < 3; ++column) table.GetColumn(column)->alignment = COLUMN_ALIGN_RIGHT;
    // Rows are numbered from 1, since the count is raised before it is written.
    std::uint32_t number = 0;
    for (const PoPoint& point : *this) {
        table.AddColumnText(0, CStr::FromUtf8(std::to_string(++number)));
        table.AddColumnText(1, CStr::FromUtf8(std::to_string(point.m_Minutes)));
        table.AddColumnText(2, DPoPress(point.m_Po).Format());
    }
    return item;
}
