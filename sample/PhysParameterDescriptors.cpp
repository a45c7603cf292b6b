/*
 * Registers the member tables through which NMeta describes a physical-parameter record and the
 * Horvath-Kawazoe parameter set that holds two tables of such records. Each entry pairs a member
 * with a label from the resources and a describer for its value. The set's table reaches the
 * single records through PhysTableDescriber, so a member added to the record's table serves
 * adsorbents and adsorbates alike.
 */
#include "sample/CHKPhysicalParams.h"

#include "foundation/NMeta.h"
#include "resources/ids/PhysParameters.h"

#include <string>

namespace {

NMeta::TextSource PhysLabel(unsigned id) { return MakeResourceTextSource(id); }

// Two-part labels keep apart members that share a first text, such as the adsorbate's name and the
// selected adsorbent, which both begin with IDS_PHYS_ADSORPTIVE.
NMeta::TextSource PhysJoined(unsigned first, unsigned second) {
    return JoinTextSourcesParenthesised(MakeResourceTextSource(first), MakeResourceTextSource(second));
}

// Keys count from 0 and labels from 1, so key 0 reads "1". The cast comes before the addition
// because adding 1 to the largest int32_t would overflow, while unsigned arithmetic gives
// 2147483648.
CStr PhysPosition(const int32_t& k) { return CStr::FromUtf8(std::to_string(static_cast<unsigned>(k) + 1u)); }

// Each record one node labelled by its position, its members below it.
NMeta::Describer PhysTableDescriber() {
    return NMeta::MakeTableDescriber<CPhysParameterTable>(NMeta::MakeDynamicDescriber<CPhysParameter>(), PhysPosition);
}

} // namespace

void RegisterPhysParameterDescriptors() {
    using P = CPhysParameter;
    const auto number = [] { return NMeta::MakeNumberDescriber<double>(6); };
    RegisterTypeDescriptor<P>(NMeta::DefaultTextSource(),
                              {
                                  MakeTextMemberEntry(&P::m_name, PhysLabel(res::IDS_PHYS_NAME)),
                                  MakeMemberEntry<P, double>(&P::m_diameter, PhysLabel(res::IDS_PHYS_DIAMETER), number()),
                                  MakeMemberEntry<P, double>(&P::m_zeroEnergyDist,
                                                             PhysJoined(res::IDS_PHYS_DIAMETER, res::IDS_PHYS_ZERO_ENERGY),
                                                             number()),
                                  MakeMemberEntry<P, double>(&P::m_density, PhysLabel(res::IDS_PHYS_DENSITY), number()),
                                  MakeMemberEntry<P, double>(&P::m_polarizability, PhysLabel(res::IDS_PHYS_POLARIZABILITY),
                                                             number()),
                                  MakeMemberEntry<P, double>(&P::m_magSusceptibility,
                                                             PhysLabel(res::IDS_PHYS_MAG_SUSCEPTIBILITY), number()),
                              });

    using S = CHKPhysicalParams;
    // The selected adsorbent goes through a plain number describer. Nothing here adds 1 to it, as
    // PhysPosition does for the row labels of the two tables.
    RegisterTypeDescriptor<S>(NMeta::DefaultTextSource(),
                              {
                                  MakeTextMemberEntry(&S::m_adsorbateName,
                                                      PhysJoined(res::IDS_PHYS_ADSORPTIVE, res::IDS_PHYS_NAME)),
                                  MakeMemberEntry(&S::m_selectedAdsorbent,
                                                  PhysJoined(res::IDS_PHYS_ADSORPTIVE, res::IDS_PHYS_ADSORBENT_POSITION),
                                                  NMeta::MakeNumberDescriber<std::uint16_t>(6)),
                                  MakeMemberEntry(&S::m_adsorbents, PhysLabel(res::IDS_PHYS_ADSORBENTS), PhysTableDescriber()),
                                  MakeMemberEntry(&S::m_adsorbates, PhysLabel(res::IDS_PHYS_ADSORPTIVE), PhysTableDescriber()),
                              });
}
