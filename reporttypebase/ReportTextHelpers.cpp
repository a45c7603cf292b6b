/*
 * Builds the texts and rows that report kinds share: column headings that show their unit once,
 * part titles, and rows of paired values. It also makes the describers that list a nested object
 * under its run-time type. Both heading functions go through one helper, which differs only in
 * whether a leading text is fed in.
 */
#include "reporttypebase/ReportTextHelpers.h"

#include "foundation/CTableCellText.h"
#include "foundation/MessageFormat.h"
#include "foundation/SNumericFormat.h"
#include "report/model/CLabelValueTable.h"

#include <boost/format.hpp>

namespace {

// Fills the format with a mark in place of the unit, then removes or replaces the mark. Searching
// for the unit itself could hit the same letters elsewhere in the heading.
CStr HeadingOnce(unsigned formatId, const CStr* leading, const SNumericFormat& format) {
    const CStr unit = format.GetUnitLabel();
    boost::wformat heading = FormatFromResource(formatId);
    // Arguments are fed in order, so the leading text must go in before the unit.
    if (leading) heading % *leading;
    if (unit.IsEmpty()) {
        heading % unit;
        return CStr(heading);
    }
    // A mark no unit label holds finds where the format puts the unit, whatever the language.
    static const std::u16string kMark = u"\x1";
    heading % CStr(kMark);
    std::u16string text = CStr(heading).Str();
    const std::u16string suffix = u" (" + kMark + u")";
    // "Q (%s)" becomes "Q", as the table adds the unit itself. A unit placed otherwise, as in "%s
    // adsorbed", has no such suffix, so the mark is replaced by the unit label.
    if (const auto at = text.find(suffix); at != std::u16string::npos)
        text.erase(at, suffix.size());
    else if (const auto mark = text.find(kMark); mark != std::u16string::npos)
        text.replace(mark, kMark.size(), unit.Str());
    return CStr(text);
}

} // namespace

CStr KindPartTitle(unsigned kindTitleId, unsigned partTitleId) {
    const CStr kind(kindTitleId);
    const CStr part(partTitleId);
    // The empty test must come first, since back() needs at least one character.
    if (kind.IsEmpty() || kind.Str().back() == u' ') return kind + part;
    return kind + CStr(u" - ") + part;
}

CStr ColumnHeadingOnce(unsigned formatId, const SNumericFormat& format) { return HeadingOnce(formatId, nullptr, format); }

CStr ColumnHeadingOnce(unsigned formatId, const CStr& leading, const SNumericFormat& format) {
    return HeadingOnce(formatId, &leading, format);
}

void FormatPressureRangeText(CLabelValueTable& table, const CStr& label, const TFormattedNumeric<double>& first,
                             const TFormattedNumeric<double>& second, const char16_t* unitText) {
    // Null asks for the first value's own unit; a given text, even an empty one, takes its place.
    // With "mmHg" the pattern ends "{%1-v%} mmHg".
    CStr pattern(unitText != nullptr ? u"{%0-v%} to {%1-v%} " : u"{%0-v%} to {%1-v%} {%0-u%}");
    if (unitText != nullptr) pattern += unitText;
    table.AddRowCells(CTableCellText(label, {}), CTableCellText(pattern, {first, second}));
}

void FormatPlusMinusText(CLabelValueTable& table, const CStr& label, const TFormattedNumeric<double>& value,
                         const TFormattedNumeric<double>& uncertainty, const char16_t* unitText) {
    table.AddPlusMinusRow(label, value, uncertainty, unitText);
}

void FormatPlusMinusTextById(CLabelValueTable& table, unsigned labelId, const TFormattedNumeric<double>& value,
                             const TFormattedNumeric<double>& uncertainty, const char16_t* unitText) {
    FormatPlusMinusText(table, CStr(labelId), value, uncertainty, unitText);
}

namespace NReportMeta {

NMeta::Describer MakeDescribedObjectDescriber(DynamicObjectOf dynamicObject, bool toObjects) {
    // Both values are captured by copy, because the describer is called after this function has
    // returned.
    return [dynamicObject, toObjects](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        if (!desc.Value) {
            (toObjects ? node.Objects : node.Values).emplace_back(CStr(), CStr(), desc.Label);
            return node;
        }
        // The registration of the most derived type expects that object's address; a type
        // without one leaves the child holding its label.
        const SDynamicObject found = dynamicObject(desc.Value);
        return NMeta::MakeRecordDescriber(found.type, toObjects)({found.object, desc.Label, nullptr}, node);
    };
}

} // namespace NReportMeta
