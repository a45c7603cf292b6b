#pragma once
// String resource ids of the mass-spectrometer fragment patterns.

namespace res {

constexpr unsigned IDS_MASSSPEC_LABEL_NAME = 3450;
constexpr unsigned IDS_MASSSPEC_LABEL_INTENSITIES = 3521;
constexpr unsigned IDS_MASSSPEC_LABEL_MASSES = 3522;

} // namespace res
