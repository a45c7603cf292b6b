#pragma once
// One column of a report table: a shared data column and how it is shown. Numbers stay in
// internal units and are turned into text in the units in force when a cell is drawn.

#include "foundation/CStr.h"
#include "foundation/CTableCellText.h"
#include "foundation/SNumericFormat.h"
#include "report/model/SComplementRule.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CDataSetColumn;
class CUnitsContext;

enum EColumnAlign : std::int32_t {
    COLUMN_ALIGN_LEFT = 0,
    COLUMN_ALIGN_CENTRE = 1,
    COLUMN_ALIGN_RIGHT = 2,
};

class CTableColumnInfo {
public:
    explicit CTableColumnInfo(std::shared_ptr<CDataSetColumn> data);

    // A numeric cell as formatted text (empty for NaN); a text cell with its placeholders
    // expanded. A row the column does not have gives the empty text.
    CStr GetCellText(std::size_t row) const;
    // A numeric cell in display units; NaN for text, a missing value or a row not there.
    double GetCellValue(std::size_t row) const;
    // The title expanded; with the unit, followed by " \b(" unit ")". The U+0008 marks where a
    // window may break the heading; exporters write a blank for it.
    CStr GetTitleText(bool withUnit) const;
    CStr GetUnitLabel() const;
    const std::shared_ptr<CDataSetColumn>& GetColumnDataSet() const { return data; }

    // Each replaces the whole number format, without units: fixed, scientific, or fixed that
    // turns scientific at and beyond the bounds.
    void SetColumnNumberFormat(std::int32_t digits);
    void SetColumnNumberFormatKind1(std::int32_t digits);
    void SetColumnNumberFormatAuto(double lower, double upper, std::int32_t digits);

    std::int32_t alignment = COLUMN_ALIGN_LEFT;
    std::uint8_t visible = 1;
    std::int32_t width = 100;  // hundredths of an inch
    CTableCellText title;
    SNumericFormat numericFormat;
    SComplementRule complement;
    std::shared_ptr<CUnitsContext> context;  // none: the default placeholder context
    std::shared_ptr<CDataSetColumn> data;
};

// What the column shows while nobody set a format: width 5, 2 decimals, fixed, no units.
SNumericFormat MakeDefaultColumnFormat();
