/*
 * Fills text templates by searching for whole tokens and replacing them. The unit tokens go first
 * and the value tokens work on that result, so a token brought in by a label can still be expanded
 * by a later replacement. Both shared contexts have empty maps, so the free ExpandUnitTokens finds
 * nothing to replace.
 */
#include "foundation/CUnitsContext.h"

#include "foundation/CTableCellText.h"
#include "foundation/CUnitSelection.h"

#include <string>

namespace {

void Replace(CStr& text, const std::u16string& token, const CStr& replacement) {
    text.ReplaceAll(CStr(token.c_str()), replacement);
}

std::u16string Token(const char16_t* prefix, const CStr& name) {
    return prefix + std::u16string(name.GetText(), name.GetLength()) + u"%}";
}

} // namespace

std::shared_ptr<CUnitsContext> CUnitsContext::Create(CStr name, SelectionMap selections, UnitsMap units) {
    return std::shared_ptr<CUnitsContext>(new CUnitsContext(std::move(name), std::move(selections), std::move(units)));
}

CUnitsContext::CUnitsContext(CStr name, SelectionMap selections, UnitsMap units)
    : m_name(std::move(name)), m_selections(std::move(selections)), m_units(std::move(units)) {}

CStr CUnitsContext::ExpandUnitTokens(const CStr& text) const {
    CStr result = text;
    // An entry with a null selection is passed over, which leaves its token in the text as
    // written.
    for (const auto& [name, selection] : m_selections)
        if (selection) Replace(result, Token(u"{%US:", name), selection->GetChoiceLabel());
    for (const auto& [name, units] : m_units) Replace(result, Token(u"{%UT:", name), units.GetLabel());
    return result;
}

CStr CUnitsContext::ExpandNumericPlaceholders(const CTableCellText& cell) const {
    CStr result = ExpandUnitTokens(cell.GetText());
    const auto& values = cell.GetValues();
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto& value = values[i];
        std::string digits = std::to_string(i);
        const std::u16string k(digits.begin(), digits.end());
        // The closing "%}" is part of the search text, so value 1 looks for "{%1%}" and cannot
        // match inside "{%12%}" or "{%1-u%}".
        Replace(result, u"{%" + k + u"%}", value.FormatWithUnit(0));
        Replace(result, u"{%" + k + u"-u%}", value.GetUnitLabel());
        Replace(result, u"{%" + k + u"-v%}", value.Format());
    }
    return result;
}

std::shared_ptr<CUnitsContext> GetUnitsContextGasLib() {
    static const auto context = CUnitsContext::Create(CStr(u"UnitsContextGasLib"), {}, {});
    return context;
}

std::shared_ptr<CUnitsContext> GetDefaultPlaceholderContext() {
    static const auto context = CUnitsContext::Create(CStr(u"default"), {}, {});
    return context;
}

CStr ExpandUnitTokens(const CStr& text) {
    return GetDefaultPlaceholderContext()->ExpandUnitTokens(text);
}
