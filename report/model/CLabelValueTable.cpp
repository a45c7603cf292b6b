/*
 * Fills a two-column table through two data columns that the builder and the table share. The row
 * methods, from plain texts to quantities, all end in AddRowCells, which attaches the columns on
 * the first row and appends one cell to each. Layout settings therefore have to be made before the
 * first row. The table belongs either to a page or to the builder, and `m_item` points to it in
 * both cases.
 */
#include "report/model/CLabelValueTable.h"

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/ReportModel.h"

namespace {

constexpr std::int32_t kLabelValueBelowGap = 12;

CTableCellText Plain(const CStr& text) {
    return CTableCellText(text, {});
}

CStr WithUnit(const char16_t* pattern, const char16_t* unitText) {
    CStr text(pattern);
    if (unitText != nullptr) text += unitText;
    return text;
}

} // namespace

// With a page, the page makes the table and the builder only borrows it; without one,
// `m_ownedItem` holds it. The columns are created here but not attached yet.
CLabelValueTable::CLabelValueTable(CReportPageData* page, const CTableCellText& title, std::int32_t left, std::int32_t right) {
    if (page != nullptr) {
        m_item = page->AddTableItem();
    } else {
        m_ownedItem = std::make_unique<CReportTableData>();
        m_item = m_ownedItem.get();
    }
    m_item->SetRect(MakeItemRect(left, 0, right, 50), true);
    m_item->ResetPlacement();
    m_item->SetShowColumnHeaders(false);
    m_item->SetTitleNoNotify(title);
    m_width = right - left;
    m_labelColumn = CDataSetColumn::Create();
    m_valueColumn = CDataSetColumn::Create();
}

CLabelValueTable CLabelValueTable::Create(bool showLabels, CReportPageData* page, const CTableCellText& title, std::int32_t left,
                                          std::int32_t right) {
    CLabelValueTable table(page, title, left, right);
    // Set before any row exists, so that no row shows its real label.
    table.m_labelsHidden = !showLabels;
    table.m_item->SetShowTitle(showLabels);
    return table;
}

// Moving hands over the heap table without changing its address, so the copied `m_item` stays
// valid. It is defined here, like the destructor, because the header only declares
// CReportTableData.
CLabelValueTable::CLabelValueTable(CLabelValueTable&&) noexcept = default;

CLabelValueTable::~CLabelValueTable() = default;

void CLabelValueTable::AddRowCells(const CTableCellText& label, const CTableCellText& value) {
    // Waiting for the first row lets callers change the label share, `fixedSplit` and `valueCode`
    // after construction. Later changes have no effect on the widths or alignment, and a table
    // without rows has no columns.
    if (!m_columnsAdded) {
        m_columnsAdded = true;
        auto labelInfo = m_item->AddColumn(CStr(), m_labelColumn);
        labelInfo->alignment = 2;
        // For a table from 75 to 475 the width is 400: the fixed split gives 25 and 375, the
        // default share of 0.5 gives 200 and 200.
        labelInfo->width = fixedSplit ? m_width / 16 : static_cast<std::int32_t>(m_width * m_labelFraction);
        auto valueInfo = m_item->AddColumn(CStr(), m_valueColumn);
        valueInfo->alignment = valueCode ? 1 : 0;
        // Taking the remainder makes both columns fill the width even when the share is rounded
        // down: 401 gives 200 and 201.
        valueInfo->width = fixedSplit ? m_width * 15 / 16 : m_width - labelInfo->width;
    }
    // Hiding is applied here too, so it also covers labels that arrive as text or cells.
    m_labelColumn->AddCell(m_labelsHidden ? Plain(CStr(res::IDS_REPORT_HIDDEN_LABEL)) : label);
    m_valueColumn->AddCell(value);
}

void CLabelValueTable::AddRow(const CStr& label, const CStr& value) {
    AddRowCells(Plain(label), Plain(value));
}

void CLabelValueTable::AddRowById(unsigned labelId, const CStr& value) {
    AddRow(CStr(m_labelsHidden ? res::IDS_REPORT_HIDDEN_LABEL : labelId), value);
}

void CLabelValueTable::AddRowByIds(unsigned labelId, unsigned valueId) {
    AddRowById(labelId, CStr(valueId));
}

void CLabelValueTable::AddBlankRow() {
    AddRow(u" ", u" ");
}

void CLabelValueTable::AddRowPair(const CStr& label, const CStr& value1, const CStr& value2) {
    AddRow(label, value1);
    AddRow(u" ", value2);
    AddBlankRow();
}

void CLabelValueTable::AddYesNoRow(unsigned labelId, bool flag) {
    AddRowById(labelId, CStr(flag ? res::IDS_ANSWER_YES : res::IDS_ANSWER_NO));
}

void CLabelValueTable::AddYesNoRowText(const CStr& label, bool flag) {
    AddRow(m_labelsHidden ? CStr(u" ") : label, CStr(flag ? res::IDS_ANSWER_YES : res::IDS_ANSWER_NO));
}

void CLabelValueTable::AddQuantityRow(const CStr& label, const TFormattedNumeric<double>& quantity, const char16_t* unitText) {
    // A given unit text is fixed characters after the bare value: u"mm" makes "{%0-v%} mm".
    // Without one, the quantity supplies its own unit.
    const CStr pattern = unitText != nullptr ? WithUnit(u"{%0-v%} ", unitText) : CStr(u"{%0%}");
    AddRowCells(Plain(label), CTableCellText(pattern, {quantity}));
}

void CLabelValueTable::AddQuantityRowById(unsigned labelId, const TFormattedNumeric<double>& quantity, const char16_t* unitText) {
    AddQuantityRow(CStr(labelId), quantity, unitText);
}

void CLabelValueTable::AddNumericRow(const CStr& label, unsigned decimals, double value, const char16_t* unitText) {
    // The plain number becomes a generic quantity with the wanted decimals, so it takes the same
    // path as real quantities.
    AddQuantityRow(label, TFormattedNumeric<double>(GetGenericNumericDesc(decimals), value), unitText);
}

void CLabelValueTable::AddNumericRowById(unsigned labelId, unsigned decimals, double value, const char16_t* unitText) {
    AddNumericRow(CStr(labelId), decimals, value, unitText);
}

void CLabelValueTable::AddPlusMinusRow(const CStr& label, const TFormattedNumeric<double>& first, const TFormattedNumeric<double>& second,
                                       const char16_t* unitText) {
    // Without a unit text, the unit is shown once, taken from the first quantity, so both must be
    // in the same one.
    const CStr pattern = unitText != nullptr ? WithUnit(u"{%0-v%} ± {%1-v%} ", unitText) : CStr(u"{%0-v%} ± {%1-v%} {%0-u%}");
    AddRowCells(Plain(label), CTableCellText(pattern, {first, second}));
}

void CLabelValueTable::AddPlusMinusRowById(unsigned labelId, unsigned decimals, double value1, double value2, const char16_t* unitText) {
    const TNumericDesc<double>& desc = GetGenericNumericDesc(decimals);
    AddPlusMinusRow(CStr(labelId), TFormattedNumeric<double>(desc, value1), TFormattedNumeric<double>(desc, value2), unitText);
}

void CLabelValueTable::SetTitle(const CStr& title) {
    m_item->SetTitle(title);
}

void CLabelValueTable::SetRect(const SItemRect& rect) {
    m_item->SetRect(rect, true);
}

void CLabelValueTable::ShowTitle() {
    m_item->SetShowTitle(true);
}

void CLabelValueTable::HideTitle() {
    m_item->SetShowTitle(false);
}

void CLabelValueTable::SetItemFlag(std::uint8_t flag) {
    m_item->SetContextMenuFlag(flag);
}

// The columns stay attached and `m_columnsAdded` stays true, so rows added next refill the same
// two columns with their old widths.
void CLabelValueTable::ClearColumns() {
    ClearDataSetColumn(*m_labelColumn);
    ClearDataSetColumn(*m_valueColumn);
}

CReportTableData* CLabelValueTable::GetItem(CReportDataItemBase* previous) const {
    // Being const protects only the builder's pointer; the table itself is moved.
    if (previous != nullptr) m_item->PlaceBelow(previous, kLabelValueBelowGap);
    return m_item;
}

std::unique_ptr<CReportTableData> CLabelValueTable::TakeItem() {
    // `m_item` still points to the table, so the builder may be used afterwards only while the
    // caller keeps the table alive.
    return std::move(m_ownedItem);
}

CStr LabelWithoutColon(const CStr& label) {
    std::u16string text = label.Str();
    // "Mass:" becomes "Mass", and "Mass::" becomes "Mass:".
    if (!text.empty() && text.back() == u':') text.pop_back();
    return CStr(text);
}

CStr LabelWithColon(const CStr& label) {
    // The empty test must come first, since back() on an empty string is undefined.
    if (label.IsEmpty() || label.Str().back() == u':') return label;
    return CStr(label.Str() + u":");
}
