/*
 * Holds the one lookup for degas units that the program shares, and lets a scoped object swap it
 * and put the previous one back. Scoped objects must end in reverse order of creation.
 */
#include "degas/editors/DegasUnitLookup.h"

namespace {
std::shared_ptr<CDegasUnitLookup>& DegasLookupSlot() {
    static std::shared_ptr<CDegasUnitLookup> lookup;
    return lookup;
}
} // namespace

CDegasUnitLookup* GetDegasUnitLookup() { return DegasLookupSlot().get(); }

void InstallDegasUnitLookup(std::shared_ptr<CDegasUnitLookup> lookup) { DegasLookupSlot() = std::move(lookup); }

ScopedDegasUnitLookup::ScopedDegasUnitLookup(std::shared_ptr<CDegasUnitLookup> lookup)
    : m_previous(std::move(DegasLookupSlot())) {
    DegasLookupSlot() = std::move(lookup);
}

ScopedDegasUnitLookup::~ScopedDegasUnitLookup() { DegasLookupSlot() = std::move(m_previous); }
