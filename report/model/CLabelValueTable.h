#pragma once
// Builds a two-column table of labels and values, one call a row. Numbers stay live
// quantities ("{%0%}") so the report shows them in the units in force when it is drawn.

#include "foundation/CStr.h"
#include "foundation/CTableCellText.h"
#include "foundation/TFormattedNumeric.h"
#include "report/model/ItemRect.h"

#include <cstdint>
#include <memory>

class CDataSetColumn;
class CReportDataItemBase;
class CReportPageData;
class CReportTableData;

class CLabelValueTable {
public:
    // The table is made on `page`, or stands alone (kept by the builder until TakeItem) when
    // there is no page. It spans left to right, 50 high, free, without column headings.
    CLabelValueTable(CReportPageData* page, const CTableCellText& title, std::int32_t left, std::int32_t right);
    // As the constructor; hidden labels all show message 10347, and the title row shows
    // exactly when labels do.
    static CLabelValueTable Create(bool showLabels, CReportPageData* page, const CTableCellText& title, std::int32_t left,
                                   std::int32_t right);
    CLabelValueTable(CLabelValueTable&&) noexcept;
    ~CLabelValueTable();

    void AddRowCells(const CTableCellText& label, const CTableCellText& value);
    void AddRow(const CStr& label, const CStr& value);
    void AddRowById(unsigned labelId, const CStr& value);
    void AddRowByIds(unsigned labelId, unsigned valueId);
    void AddBlankRow();
    // The label with the first value, a blank label with the second, then a blank row.
    void AddRowPair(const CStr& label, const CStr& value1, const CStr& value2);
    void AddYesNoRow(unsigned labelId, bool flag);
    void AddYesNoRowText(const CStr& label, bool flag);
    // "{%0-v%} " and the unit text when one is given, else "{%0%}".
    void AddQuantityRow(const CStr& label, const TFormattedNumeric<double>& quantity, const char16_t* unitText);
    void AddQuantityRowById(unsigned labelId, const TFormattedNumeric<double>& quantity, const char16_t* unitText);
    void AddNumericRow(const CStr& label, unsigned decimals, double value, const char16_t* unitText);
    void AddNumericRowById(unsigned labelId, unsigned decimals, double value, const char16_t* unitText);
    // "{%0-v%} ± {%1-v%} " and the unit text, else "{%0-v%} ± {%1-v%} {%0-u%}".
    void AddPlusMinusRow(const CStr& label, const TFormattedNumeric<double>& first, const TFormattedNumeric<double>& second,
                         const char16_t* unitText);
    void AddPlusMinusRowById(unsigned labelId, unsigned decimals, double value1, double value2, const char16_t* unitText);

    // Share of the width for the label column (0.5 at first); taken when the first row is added.
    void SetLabelFraction(double share) { m_labelFraction = share; }
    void SetTitle(const CStr& title);
    void SetRect(const SItemRect& rect);
    void ShowTitle();
    void HideTitle();
    // The table's context-menu flag.
    void SetItemFlag(std::uint8_t flag);
    void ClearColumns();

    CReportTableData* GetReportItem() const { return m_item; }
    // The item, placed 12 below `previous` when one is given.
    CReportTableData* GetItem(CReportDataItemBase* previous) const;
    // Hands a stand-alone table to the caller; null for a table on a page.
    std::unique_ptr<CReportTableData> TakeItem();

    // Full-width sentences: both layout flags below together.
    void SetSentenceLayout() { fixedSplit = valueCode = true; }

    // Label column 1/16 of the width and value column 15/16.
    bool fixedSplit = false;
    // Display code 1 for the value column instead of 0.
    bool valueCode = false;

private:
    std::unique_ptr<CReportTableData> m_ownedItem;
    CReportTableData* m_item = nullptr;
    std::shared_ptr<CDataSetColumn> m_labelColumn;
    std::shared_ptr<CDataSetColumn> m_valueColumn;
    std::int32_t m_width = 0;
    double m_labelFraction = 0.5;
    bool m_columnsAdded = false;
    bool m_labelsHidden = false;
};

// Result rows read "label: value", and a label text carries its colon. A name standing alone
// (a check named after the result it tests) drops it; a label the user wrote gets one beside
// labels that have theirs. Neither doubles nor strips more than one colon, nor touches an
// empty label.
CStr LabelWithoutColon(const CStr& label);
CStr LabelWithColon(const CStr& label);
