/*
 * Turns the stored values of a table column into what is displayed. A number passes through the
 * complement rule first and then through the numeric format, while text has its placeholders
 * expanded by the column's context or the default one. Nothing is cached, so a changed format or
 * context shows at the next read.
 */
#include "report/model/CTableColumnInfo.h"

#include "foundation/CUnitsContext.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/ReportNumberText.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace {

SNumericFormat MakeFormat(const SNumberStyle& style) {
    return SNumericFormat(GetNoUnits(), style, style);
}

} // namespace

SNumericFormat MakeDefaultColumnFormat() {
    SNumberStyle style;
    style.width = 5;
    style.decimals = 2;
    style.notation = NOTATION_FIXED;
    return MakeFormat(style);
}

CTableColumnInfo::CTableColumnInfo(std::shared_ptr<CDataSetColumn> data)
    : numericFormat(MakeDefaultColumnFormat()), data(std::move(data)) {}

CStr CTableColumnInfo::GetCellText(std::size_t row) const {
    // Answers for a column without data as well as for a row past the end, so the reads below need
    // no further checks.
    if (data == nullptr || row >= data->GetRowCount()) return CStr();
    if (data->IsText()) {
        const auto& owner = context != nullptr ? context : GetDefaultPlaceholderContext();
        std::u16string_view packed;
        // ReadCell answers in one of two ways: a pointer to a full cell, or null with the
        // characters left in `packed`.
        if (const CTableCellText* cell = data->ReadCell(row, packed)) return owner->ExpandNumericPlaceholders(*cell);
        // A packed cell has no placeholders' numbers: only unit tokens can expand in it.
        return packed.find(u"{%") == std::u16string_view::npos ? CStr(packed) : owner->ExpandUnitTokens(CStr(packed));
    }
    const double value = data->GetValues()[row];
    // A missing value is stored as NaN and must leave here, or it would be formatted as a number.
    if (std::isnan(value)) return CStr();
    return FormatNumberText(numericFormat, complement.Apply(value));
}

double CTableColumnInfo::GetCellValue(std::size_t row) const {
    if (data == nullptr || !data->IsNumeric() || row >= data->GetRowCount()) return std::numeric_limits<double>::quiet_NaN();
    const double value = data->GetValues()[row];
    if (std::isnan(value)) return value;
    // The complement works on the internal value, so it has to come before the conversion to
    // display units, in the same order as in GetCellText.
    return numericFormat.units.ToDisplay(complement.Apply(value));
}

CStr CTableColumnInfo::GetTitleText(bool withUnit) const {
    const auto& owner = context != nullptr ? context : GetDefaultPlaceholderContext();
    CStr text = owner->ExpandNumericPlaceholders(title);
    const CStr unit = GetUnitLabel();
    // A title "Depth" with the unit "cm" becomes "Depth \b(cm)"; a column without a unit label
    // keeps the bare title even when the unit is asked for.
    if (withUnit && !unit.IsEmpty()) text += u" \b(" + unit + u")";
    return text;
}

CStr CTableColumnInfo::GetUnitLabel() const {
    return numericFormat.GetUnitLabel();
}

void CTableColumnInfo::SetColumnNumberFormat(std::int32_t digits) {
    SNumberStyle style;
    style.decimals = digits;
    style.notation = NOTATION_FIXED;
    // Units chosen earlier are lost with the old format, so a caller that wants them must set them
    // after this call.
    numericFormat = MakeFormat(style);
}

void CTableColumnInfo::SetColumnNumberFormatKind1(std::int32_t digits) {
    SNumberStyle style;
    style.decimals = digits;
    style.notation = NOTATION_SCIENTIFIC;
    numericFormat = MakeFormat(style);
}

void CTableColumnInfo::SetColumnNumberFormatAuto(double lower, double upper, std::int32_t digits) {
    SNumberStyle style;
    style.decimals = digits;
    // Both counts take `digits`, so a value keeps the same number of decimals whichever notation
    // its size selects.
    style.scientificDecimals = digits;
    style.notation = NOTATION_AUTOMATIC;
    style.lower = lower;
    style.upper = upper;
    numericFormat = MakeFormat(style);
}
