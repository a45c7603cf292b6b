#pragma once
// Builds a table of N equal columns and fills it column by column.

#include "foundation/CStr.h"
#include "foundation/CTableCellText.h"
#include "report/model/ItemRect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CDataSetColumn;
class CReportDataItemBase;
class CReportPageData;
class CReportTableData;
class CTableColumnInfo;

class CColumnTable {
public:
    // On `page`, or alone (kept until TakeItem) without one; spans left to right, 50 high,
    // free, with column headings; each column takes its share of the width when that is less
    // than the default.
    CColumnTable(CReportPageData* page, const CTableCellText& title, std::uint16_t count, std::int32_t left, std::int32_t right);
    // As the constructor; without a heading the title becomes a single blank and the column
    // headings are off.
    static CColumnTable Create(bool showHeading, CReportPageData* page, const CTableCellText& title, std::uint16_t count,
                               std::int32_t left, std::int32_t right);
    CColumnTable(CColumnTable&&) noexcept;
    ~CColumnTable();

    // Indexes the table does not have change nothing.
    void AddColumnText(std::uint16_t index, const CStr& text);
    void AddColumnText(std::uint16_t index, CStr&& text);
    // Room for `rows` text cells in every column.
    void ReserveRows(std::size_t rows);
    // A plain text cell kept packed with the column's others (CDataSetColumn::AddPackedText):
    // for listings of thousands of rows.
    void AddColumnPackedText(std::uint16_t index, std::u16string_view text);
    // Room for `rows` packed texts of about `chars` characters each in every column.
    void ReservePackedRows(std::size_t rows, std::size_t chars);
    void AddColumnValue(std::uint16_t index, double value);
    void SetColumnTitle(std::uint16_t index, const CStr& text);
    std::shared_ptr<CTableColumnInfo> GetColumn(std::uint16_t index) const;
    void ClearColumn(std::uint16_t index);
    void ClearAll();
    void SetRect(const SItemRect& rect);
    void SetItemFlag(std::uint8_t flag);

    CReportPageData* GetPage() const { return m_page; }
    CReportTableData* GetReportItem() const { return m_item; }
    CReportTableData* GetItem(CReportDataItemBase* previous) const;
    std::unique_ptr<CReportTableData> TakeItem();

private:
    void AddColumns();

    CReportPageData* m_page = nullptr;
    std::unique_ptr<CReportTableData> m_ownedItem;
    CReportTableData* m_item = nullptr;
    std::uint16_t m_columnCount = 0;
    std::vector<std::shared_ptr<CDataSetColumn>> m_columns;
};
