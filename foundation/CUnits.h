#pragma once
// Units of measure. Every value is held in one internal unit per kind of quantity and converted
// only for display and entry: shown = internal × factor + offset, per simple unit, where the
// entry used is picked by the user's current choice (CUnitSelection) for that kind of quantity.

#include "foundation/CStr.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CUnitSelection;

namespace NBaseUnit {

// One choice a selection offers: its identifier and the resource text naming it.
struct SChoice {
    int32_t identifier = 0;
    uint16_t labelText = 0;
};

// One entry of a simple unit's conversion table.
struct SConversion {
    int32_t identifier = 0;  // the selection choice this entry serves
    uint16_t labelText = 0;  // resource text of the unit label for that choice
    double factor = 1.0;
    double offset = 0.0;
};

// One factor of a unit; never changed after construction, shared between units.
struct SSimpleUnit {
    std::string name;                          // "UT_GasPressure"; empty for the no-units value
    bool labelFlag = true;                     // false: adds nothing to a compound label
    std::vector<SConversion> conversions;      // at least one; the first is the fallback
    std::shared_ptr<CUnitSelection> selection; // empty: always the first entry
};

// Temporary choices that replace a selection's current one during one conversion, so that a
// value can be converted to or from a fixed unit whatever the user has chosen.
using ChoiceMap = std::map<std::shared_ptr<CUnitSelection>, int32_t>;

} // namespace NBaseUnit

// A unit: the product of simple units, applied first to last. A plain value: copies share the
// simple units, and comparisons look at the identity of the simple units, not their contents.
class CUnits {
public:
    using SimpleUnitPtr = std::shared_ptr<const NBaseUnit::SSimpleUnit>;

    CUnits() = default;
    explicit CUnits(std::vector<SimpleUnitPtr> simpleUnits);

    double ToDisplay(double internal) const;
    // A simple unit without a selection is skipped here (its catalogue entries are all 1 and 0).
    double ToDisplay(double internal, const NBaseUnit::ChoiceMap& choices) const;
    // Same order as ToDisplay, not reversed. Factors are not checked for zero.
    double ToInternal(double shown, const NBaseUnit::ChoiceMap& choices = {}) const;

    CStr GetLabel() const;
    // Product of the chosen entries' factors (offsets ignored).
    double GetFactor() const;

    bool IsEqual(const CUnits& other) const;
    bool SharesUnitWith(const CUnits& other) const;
    // This unit's simple units followed by the other's.
    CUnits Combine(const CUnits& other) const;

    const std::vector<SimpleUnitPtr>& GetSimpleUnits() const { return m_simpleUnits; }

private:
    std::vector<SimpleUnitPtr> m_simpleUnits;
};

// CUnits::ToDisplay for many values: the entries the selections choose are read once, so it holds
// only while no selection changes. The same steps in the same order: the same results.
class CDisplayConversion {
public:
    explicit CDisplayConversion(const CUnits& units);
    double operator()(double internal) const {
        for (const SStep& step : m_steps) internal = step.factor * internal + step.offset;
        return internal;
    }
    // The same for `count` values at once; `shown` may be `internal`.
    void ConvertAll(const double* internal, double* shown, std::size_t count) const;

private:
    struct SStep {
        double factor;
        double offset;
    };
    std::vector<SStep> m_steps;
};

// A unit of one new simple unit tied to `selection`.
CUnits MakeUnitType(const std::string& name, std::shared_ptr<CUnitSelection> selection,
                    std::vector<NBaseUnit::SConversion> conversions, bool labelFlag);
// A unit of one new simple unit without a selection: {0, labelText, 1.0, 0.0}, label flag true.
CUnits MakeSingleChoiceUnitType(const std::string& name, uint16_t labelText);
// The unit of values without units; every call holds the same simple unit.
CUnits GetNoUnits();

// The text of string resource `id` (empty when there is none).
CStr LoadUnitText(unsigned id);

// Port volume beyond the 2.77 cm³ of the port itself; 0 for no volume.
double PortVolumeExcess(double volume);
