/*
 * Keeps a table's columns and title and tells listeners when columns, the shown parts or the width
 * change. Columns are shared objects over shared data, so a caller can go on adjusting the one
 * AddColumn returns. Title text is stored with its placeholders and expanded only when read.
 */
#include "report/model/CReportTableData.h"

#include "foundation/CUnitsContext.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CTableColumnInfo.h"

CReportTableData::CReportTableData() = default;

CReportTableData::~CReportTableData() = default;

std::shared_ptr<CTableColumnInfo> CReportTableData::AddColumn(const CStr& title, std::shared_ptr<CDataSetColumn> data) {
    auto column = std::make_shared<CTableColumnInfo>(std::move(data));
    column->title = CTableCellText(title, {});
    // Copied at this moment: a context set on the table later does not reach this column, so the
    // context should be set before columns are added.
    column->context = m_context;
    m_columns.push_back(column);
    Notify(REPORT_UPDATE_CONTENT);
    return column;
}

std::shared_ptr<CTableColumnInfo> CReportTableData::GetColumn(std::size_t index) const {
    return index < m_columns.size() ? m_columns[index] : nullptr;
}

void CReportTableData::SetShowColumnHeaders(bool show) {
    // Brought to 0 or 1 so that the comparison with the stored flag detects a real change.
    const std::uint8_t value = show ? 1 : 0;
    if (value == m_showColumnHeadings) return;
    m_showColumnHeadings = value;
    Notify(REPORT_UPDATE_CONTENT);
}

void CReportTableData::SetShowTitle(bool show) {
    const std::uint8_t value = show ? 1 : 0;
    if (value == m_showTitle) return;
    m_showTitle = value;
    Notify(REPORT_UPDATE_CONTENT);
}

void CReportTableData::SetWidth(std::int32_t width) {
    m_width = width;
    // Sent even when the width is the same, unlike the two switches above.
    Notify(REPORT_UPDATE_CONTENT);
}

void CReportTableData::SetTitleNoNotify(const CTableCellText& title) {
    m_title = title;
}

void CReportTableData::SetTitle(const CStr& title) {
    m_title = CTableCellText(title, {});
}

CStr CReportTableData::GetTitleText() const {
    const auto& owner = m_context != nullptr ? m_context : GetDefaultPlaceholderContext();
    return owner->ExpandNumericPlaceholders(m_title);
}

bool CReportTableData::IsOptionTable() const {
    if (m_showColumnHeadings != 0 || m_columns.size() != 2) return false;
    for (const auto& column : m_columns) {
        // The null test must come before IsText, which is called through the pointer.
        if (column->visible == 0 || column->data == nullptr || !column->data->IsText()) return false;
    }
    return true;
}

void CReportTableData::SetCellText(const CTableColumnInfo& column, std::size_t row, const CStr& text) {
    if (column.data == nullptr || !column.data->IsText()) return;
    // Writes into the shared data column, so everything else that holds the same data sees the new
    // text. No notice is sent, and `column` is not checked to belong to this table.
    column.data->SetCell(row, CTableCellText(text, {}));
}

void CReportTableData::SetPlaceholderContext(std::shared_ptr<CUnitsContext> context) {
    m_context = std::move(context);
}
