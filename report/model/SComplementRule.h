#pragma once
// Shows a value v as base - v while a unit selection has a given choice (a quantity the user
// may see from the other end, such as a depth below a reference). Columns and axes start without.

#include <cstdint>
#include <memory>

class CUnitSelection;

struct SComplementRule {
    std::shared_ptr<CUnitSelection> selection;  // none: the rule never applies
    std::int32_t choice = 0;
    double base = 0.0;

    bool Applies() const;
    // v, or base - v while the rule applies.
    double Apply(double value) const { return Applies() ? base - value : value; }
};
