/*
 * Converts values between internal and shown units and builds unit labels. ChooseEntry picks the
 * table entry of each simple unit from the current selections or from temporary choices, and the
 * conversions, labels and factors all rest on it. CDisplayConversion copies the chosen factors and
 * offsets once, so long columns need no look-up per value.
 */
#include "foundation/CUnits.h"

#include "foundation/CUnitSelection.h"
#include "platform/sys/ResourceLibrary.h"

#include <algorithm>

namespace {

// A temporary choice goes before the selection's current one, and an identifier the table lacks
// falls back to the first entry. The table must not be empty, since front() has no defined result
// then.
const NBaseUnit::SConversion& ChooseEntry(const NBaseUnit::SSimpleUnit& unit, const NBaseUnit::ChoiceMap* choices) {
    const auto& table = unit.conversions;
    if (!unit.selection) return table.front();
    int32_t wanted = unit.selection->GetCurrent();
    if (choices) {
        // Keys compare by pointer, so a temporary choice applies to that very selection object and
        // not to another of the same name.
        auto it = choices->find(unit.selection);
        if (it != choices->end()) wanted = it->second;
    }
    for (const auto& entry : table)
        if (entry.identifier == wanted) return entry;
    return table.front();
}

} // namespace

CStr LoadUnitText(unsigned id) {
    std::u16string text(sys::ResourceString(id));
    return CStr(text.c_str());
}

CUnits::CUnits(std::vector<SimpleUnitPtr> simpleUnits) : m_simpleUnits(std::move(simpleUnits)) {}

CDisplayConversion::CDisplayConversion(const CUnits& units) {
    m_steps.reserve(units.GetSimpleUnits().size());
    for (const auto& unit : units.GetSimpleUnits()) {
        const auto& entry = ChooseEntry(*unit, nullptr);
        m_steps.push_back({entry.factor, entry.offset});
    }
}

void CDisplayConversion::ConvertAll(const double* internal, double* shown, std::size_t count) const {
    // Without steps the loop below would never write to the output, so the values are copied here.
    if (m_steps.empty()) {
        if (shown != internal) std::copy(internal, internal + count, shown);
        return;
    }
    // Step by step over the whole column: each value goes through the same steps in the same order.
    const double* from = internal;
    // With steps (2, 1) and (10, 0), a value of 3 becomes 7 and then 70. From the second step on,
    // the input is the output column itself.
    for (const SStep& step : m_steps) {
        const double factor = step.factor, offset = step.offset;
        for (std::size_t i = 0; i < count; ++i) shown[i] = factor * from[i] + offset;
        from = shown;
    }
}

double CUnits::ToDisplay(double internal) const {
    for (const auto& unit : m_simpleUnits) {
        const auto& entry = ChooseEntry(*unit, nullptr);
        internal = entry.factor * internal + entry.offset;
    }
    return internal;
}

double CUnits::ToDisplay(double internal, const NBaseUnit::ChoiceMap& choices) const {
    for (const auto& unit : m_simpleUnits) {
        if (!unit->selection) continue;
        const auto& entry = ChooseEntry(*unit, &choices);
        internal = entry.factor * internal + entry.offset;
    }
    return internal;
}

double CUnits::ToInternal(double shown, const NBaseUnit::ChoiceMap& choices) const {
    for (const auto& unit : m_simpleUnits) {
        if (!unit->selection) continue;
        const auto& entry = ChooseEntry(*unit, &choices);
        // Solves shown = factor × internal + offset for one step: with factor 1.8 and offset 32,
        // 212 gives (212 - 32) / 1.8 = 100.
        shown = (shown - entry.offset) / entry.factor;
    }
    return shown;
}

CStr CUnits::GetLabel() const {
    // A lone simple unit shows its label whatever its label flag says; the flag counts only in the
    // loop below.
    if (m_simpleUnits.size() == 1) return LoadUnitText(ChooseEntry(*m_simpleUnits.front(), nullptr).labelText);
    std::u16string label;
    for (const auto& unit : m_simpleUnits) {
        if (!unit->labelFlag) continue;
        std::u16string part(sys::ResourceString(ChooseEntry(*unit, nullptr).labelText));
        // Must come before front(), which is undefined on an empty string.
        if (part.empty()) continue;
        // A unit per something ("/min") joins without the dot.
        if (!label.empty() && part.front() != u'/') label += u'\u00B7';
        label += part;
    }
    return CStr(label.c_str());
}

double CUnits::GetFactor() const {
    double factor = 1.0;
    for (const auto& unit : m_simpleUnits) factor *= ChooseEntry(*unit, nullptr).factor;
    return factor;
}

bool CUnits::IsEqual(const CUnits& other) const {
    // Compares pointers in order, so the same simple units combined in another order are not
    // equal.
    return m_simpleUnits == other.m_simpleUnits;
}

bool CUnits::SharesUnitWith(const CUnits& other) const {
    for (const auto& mine : m_simpleUnits)
        for (const auto& theirs : other.m_simpleUnits)
            if (mine == theirs) return true;
    return false;
}

CUnits CUnits::Combine(const CUnits& other) const {
    std::vector<SimpleUnitPtr> units = m_simpleUnits;
    units.insert(units.end(), other.m_simpleUnits.begin(), other.m_simpleUnits.end());
    return CUnits(std::move(units));
}

// Each call makes a new simple unit, so two calls with the same arguments give units that IsEqual
// tells apart.
CUnits MakeUnitType(const std::string& name, std::shared_ptr<CUnitSelection> selection,
                    std::vector<NBaseUnit::SConversion> conversions, bool labelFlag) {
    auto unit = std::make_shared<NBaseUnit::SSimpleUnit>();
    unit->name = name;
    unit->labelFlag = labelFlag;
    unit->conversions = std::move(conversions);
    // Every lookup falls back to the first entry, so a table is never left empty.
    if (unit->conversions.empty()) unit->conversions.push_back({0, 0, 1.0, 0.0});
    unit->selection = std::move(selection);
    return CUnits({std::move(unit)});
}

CUnits MakeSingleChoiceUnitType(const std::string& name, uint16_t labelText) {
    return MakeUnitType(name, nullptr, {{0, labelText, 1.0, 0.0}}, true);
}

CUnits GetNoUnits() {
    // Kept for the whole run because equality goes by address: a new simple unit per call would
    // make two values without units look different.
    static const CUnits none = MakeUnitType("", nullptr, {{0, 0, 1.0, 0.0}}, false);
    return none;
}

double PortVolumeExcess(double volume) {
    // Handled apart, as the subtraction would turn no volume into -2.77; a volume of 5.0 gives
    // 2.23.
    if (volume <= 0.0) return 0.0;
    return volume - 2.77;
}
