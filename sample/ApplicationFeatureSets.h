#pragma once
// The gas-adsorption feature sets of the applications that share sample files: ten sets of 40
// features, registered under the sixteen application names, and the running application's set
// made the current one. What a section computes or converts is then asked of the set of its
// document's application (CCoordSubset::GetFeatureSet).

#include "foundation/CStr.h"

#include <array>
#include <cstdint>

struct SFeatureRecord {
    std::int32_t featureId;
    std::array<std::uint8_t, 10> enabled;  // one byte per set, set 0 first
};

inline constexpr std::size_t kFeatureRecordCount = 40;
inline constexpr std::size_t kFeatureSetCount = 10;

// The 40 records in their stored order.
const std::array<SFeatureRecord, kFeatureRecordCount>& GetFeatureRecords();
// The set index an application name is registered under; -1 for other names.
int FeatureSetIndexOf(const CStr& applicationName);

// Registers the ten sets under their names, then selects the one of `applicationName` (an
// unknown name keeps the selection).
void RegisterApplicationFeatureSets(const CStr& applicationName);
