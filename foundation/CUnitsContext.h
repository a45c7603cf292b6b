#pragma once
// Named lookup tables for the unit tokens of text templates: "{%US:" key "%}" shows the current
// choice of a selection, "{%UT:" key "%}" the label of a unit list.

#include "foundation/CStr.h"
#include "foundation/CUnits.h"

#include <map>
#include <memory>

class CTableCellText;
class CUnitSelection;

class CUnitsContext {
public:
    using SelectionMap = std::map<CStr, std::shared_ptr<CUnitSelection>>;
    using UnitsMap = std::map<CStr, CUnits>;

    static std::shared_ptr<CUnitsContext> Create(CStr name, SelectionMap selections, UnitsMap units);

    const CStr& GetName() const { return m_name; }
    const SelectionMap& GetSelections() const { return m_selections; }
    const UnitsMap& GetUnits() const { return m_units; }

    // The unit tokens only, selections first, each map in key order.
    CStr ExpandUnitTokens(const CStr& text) const;
    // The unit tokens, then the value tokens of every value in order.
    CStr ExpandNumericPlaceholders(const CTableCellText& cell) const;

private:
    CUnitsContext(CStr name, SelectionMap selections, UnitsMap units);

    CStr m_name;
    SelectionMap m_selections;
    UnitsMap m_units;
};

// The context "UnitsContextGasLib", both maps empty; made once.
std::shared_ptr<CUnitsContext> GetUnitsContextGasLib();
// The context "default" that report items expand their texts against; made once, maps empty.
std::shared_ptr<CUnitsContext> GetDefaultPlaceholderContext();
// ExpandUnitTokens against the "default" context.
CStr ExpandUnitTokens(const CStr& text);
