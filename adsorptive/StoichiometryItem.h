#pragma once
// A gas with its stoichiometry factor; the active-metal records hold twelve of them one after
// another, and their export lists each one whose gas has a short name.

#include "adsorptive/GasDescription.h"
#include "foundation/CBaseDataContainer.h"

#include <cstdint>
#include <iosfwd>
#include <span>

class StoichiometryItem : public CBaseDataContainer {
public:
    static constexpr double kDefaultFactor = 1.0;

    StoichiometryItem() = default;
    ~StoichiometryItem() override;

    void Reset() override;
    bool DoRead(std::istream& in) override;
    bool DoWrite(std::ostream& out) const override;

    // The item of a default gas description and factor 1, made on first use.
    static const StoichiometryItem& Default();

    GasDescription Gas;
    double Factor = kDefaultFactor;
};

// Twelve per owner.
constexpr int GetStoichiometryItemCount() { return 12; }
// The owner's item `index`; the default item for an index outside 0 to 11 (or beyond what the
// owner holds).
const StoichiometryItem& GetStoichiometryItem(std::span<const StoichiometryItem> items, int index);
