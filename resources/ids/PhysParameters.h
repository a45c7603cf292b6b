#pragma once
// String resource ids of the built-in physical parameters and their set. 3463, 3464 and 3468
// are shared (resources/ids/DataFiles.h, Sample.h, Conditions.h).

namespace res {

constexpr unsigned IDS_PHYS_NAME = 3464;
constexpr unsigned IDS_PHYS_DIAMETER = 3527;
constexpr unsigned IDS_PHYS_ZERO_ENERGY = 8812;
constexpr unsigned IDS_PHYS_DENSITY = 3463;
constexpr unsigned IDS_PHYS_POLARIZABILITY = 8813;
constexpr unsigned IDS_PHYS_MAG_SUSCEPTIBILITY = 8814;
constexpr unsigned IDS_PHYS_ADSORPTIVE = 3468;
constexpr unsigned IDS_PHYS_ADSORBENT_POSITION = 3632;
constexpr unsigned IDS_PHYS_ADSORBENTS = 3634;

} // namespace res
