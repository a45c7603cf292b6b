#pragma once
// A table item: a title over columns, each a shared data column with its presentation.

#include "foundation/CStr.h"
#include "foundation/CTableCellText.h"
#include "report/model/CReportDataItemBase.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CDataSetColumn;
class CTableColumnInfo;
class CUnitsContext;

class CReportTableData : public CReportDataItemBase {
public:
    // Public: the table builders also make tables that no page holds yet.
    CReportTableData();
    ~CReportTableData() override;

    // Appends a column titled `title` (no placeholders) over `data`, with the table's
    // placeholder context; notifies.
    std::shared_ptr<CTableColumnInfo> AddColumn(const CStr& title, std::shared_ptr<CDataSetColumn> data);
    // Null for an index the table does not have.
    std::shared_ptr<CTableColumnInfo> GetColumn(std::size_t index) const;
    std::size_t GetColumnCount() const { return m_columns.size(); }
    const std::vector<std::shared_ptr<CTableColumnInfo>>& GetColumns() const { return m_columns; }

    // Both notify only on a change.
    void SetShowColumnHeaders(bool show);
    void SetShowTitle(bool show);
    bool IsShowColumnHeaders() const { return m_showColumnHeadings != 0; }
    bool IsShowTitle() const { return m_showTitle != 0; }
    // A long table runs in side-by-side blocks across the item's width (off unless set).
    void SetSideBySide(bool on) { m_sideBySide = on ? 1 : 0; }
    bool IsSideBySide() const { return m_sideBySide != 0; }

    void SetWidth(std::int32_t width);
    std::int32_t GetTableWidth() const { return m_width; }

    // Neither title setter notifies.
    void SetTitleNoNotify(const CTableCellText& title);
    void SetTitle(const CStr& title);
    const CTableCellText& GetTitle() const { return m_title; }
    CStr GetTitleText() const;

    // Headings off and exactly two visible text columns: a list of named values.
    bool IsOptionTable() const;

    // Replaces text and numbers of a cell the column already has; nothing for a column
    // without text cells or a row not there.
    void SetCellText(const CTableColumnInfo& column, std::size_t row, const CStr& text);

    std::int32_t GetCellStyleSlot() const { return m_cellStyleSlot; }
    void SetCellStyleSlot(std::int32_t slot) { m_cellStyleSlot = slot; }

    // Handed to every column added afterwards.
    void SetPlaceholderContext(std::shared_ptr<CUnitsContext> context);
    const std::shared_ptr<CUnitsContext>& GetPlaceholderContext() const { return m_context; }

    // Whether the table window offers its context menu.
    void SetContextMenuFlag(std::uint8_t flag) { m_contextMenu = flag; }
    std::uint8_t GetContextMenuFlag() const { return m_contextMenu; }

private:
    std::uint8_t m_showColumnHeadings = 1;
    std::uint8_t m_showTitle = 1;
    std::uint8_t m_contextMenu = 1;
    std::uint8_t m_sideBySide = 0;
    std::int32_t m_cellStyleSlot = 4;
    CTableCellText m_title;
    std::int32_t m_width = 700;
    std::vector<std::shared_ptr<CTableColumnInfo>> m_columns;
    std::shared_ptr<CUnitsContext> m_context;
};
