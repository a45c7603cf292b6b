/*
 * Builds a report table and keeps hold of its column data. The constructor makes one
 * CDataSetColumn per column and hands the same shared pointer to the table item, so what is added
 * here later reaches the item without another step. The item comes from the page when there is
 * one, otherwise this object owns it until TakeItem. Columns grow independently and no row is
 * tracked: a caller must add a cell to each column to keep the rows level.
 */
#include "report/model/CColumnTable.h"

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"

namespace {

constexpr std::int32_t kBelowGap = 12;

} // namespace

CColumnTable::CColumnTable(CReportPageData* page, const CTableCellText& title, std::uint16_t count, std::int32_t left,
                           std::int32_t right)
    : m_page(page), m_columnCount(count) {
    if (page != nullptr) {
        m_item = page->AddTableItem();
    } else {
        m_ownedItem = std::make_unique<CReportTableData>();
        m_item = m_ownedItem.get();
    }
    // Set before AddColumns, which works out the column widths from this rectangle.
    m_item->SetRect(MakeItemRect(left, 0, right, 50), true);
    m_item->ResetPlacement();
    m_item->SetShowColumnHeaders(true);
    m_item->SetTitleNoNotify(title);
    for (std::uint16_t i = 0; i < count; ++i) m_columns.push_back(CDataSetColumn::Create());
    m_item->SetWidth(right - left);
    AddColumns();
}

CColumnTable CColumnTable::Create(bool showHeading, CReportPageData* page, const CTableCellText& title, std::uint16_t count,
                                  std::int32_t left, std::int32_t right) {
    CColumnTable table(page, title, count, left, right);
    // The constructor has already set the title and turned the headings on; the lines below undo
    // both when no heading is wanted.
    if (showHeading)
        table.m_item->SetTitleNoNotify(title);
    else
        table.m_item->SetTitle(u" ");
    table.m_item->SetShowColumnHeaders(showHeading);
    return table;
}

CColumnTable::CColumnTable(CColumnTable&&) noexcept = default;

CColumnTable::~CColumnTable() = default;

void CColumnTable::AddColumns() {
    const SItemRect& rect = m_item->GetRect();
    for (const auto& data : m_columns) {
        auto column = m_item->AddColumn(CStr(), data);
        // Unsigned, as the layout has always compared: a reversed rectangle keeps the default.
        const auto share = static_cast<std::uint32_t>(rect.right - rect.left + 1) / m_columnCount;
        // From 75 to 775 with four columns the share is 701 / 4 = 175. A default width above that
        // shrinks to it; a smaller one stays, so the columns may leave part of the table's width
        // unused. With no columns the loop never runs and nothing is divided by zero.
        if (share < static_cast<std::uint32_t>(column->width)) column->width = static_cast<std::int32_t>(share);
    }
}

void CColumnTable::AddColumnText(std::uint16_t index, const CStr& text) {
    if (index < m_columns.size()) m_columns[index]->AddText(text);
}

void CColumnTable::AddColumnText(std::uint16_t index, CStr&& text) {
    if (index < m_columns.size()) m_columns[index]->AddText(std::move(text));
}

void CColumnTable::ReserveRows(std::size_t rows) {
    for (const std::shared_ptr<CDataSetColumn>& column : m_columns) column->ReserveCells(rows);
}

void CColumnTable::AddColumnPackedText(std::uint16_t index, std::u16string_view text) {
    if (index < m_columns.size()) m_columns[index]->AddPackedText(text);
}

void CColumnTable::ReservePackedRows(std::size_t rows, std::size_t chars) {
    // The second figure is a total: 1000 rows of 20 characters reserve 20000 in each column.
    for (const std::shared_ptr<CDataSetColumn>& column : m_columns) column->ReservePackedTexts(rows, rows * chars);
}

void CColumnTable::AddColumnValue(std::uint16_t index, double value) {
    if (index < m_columns.size()) m_columns[index]->AddValues(&value, 1);
}

void CColumnTable::SetColumnTitle(std::uint16_t index, const CStr& text) {
    // A null column means there is nothing to title.
    if (auto column = GetColumn(index)) column->title = CTableCellText(text, {});
}

std::shared_ptr<CTableColumnInfo> CColumnTable::GetColumn(std::uint16_t index) const {
    return m_item->GetColumn(index);
}

void CColumnTable::ClearColumn(std::uint16_t index) {
    // Empties the data only; the column stays in the item with its title and width.
    if (index < m_columns.size()) ClearDataSetColumn(*m_columns[index]);
}

void CColumnTable::ClearAll() {
    for (const auto& column : m_columns) ClearDataSetColumn(*column);
}

void CColumnTable::SetRect(const SItemRect& rect) {
    m_item->SetRect(rect, true);
}

void CColumnTable::SetItemFlag(std::uint8_t flag) {
    m_item->SetContextMenuFlag(flag);
}

CReportTableData* CColumnTable::GetItem(CReportDataItemBase* previous) const {
    // Each call with a `previous` places the item again, 12 below it; null leaves the position
    // alone.
    if (previous != nullptr) m_item->PlaceBelow(previous, kBelowGap);
    return m_item;
}

std::unique_ptr<CReportTableData> CColumnTable::TakeItem() {
    // Null when the item belongs to a page or was taken before. `m_item` still points to the item,
    // so it can be filled further as long as its new owner keeps it.
    return std::move(m_ownedItem);
}
