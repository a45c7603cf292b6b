#pragma once
// The adsorptive record and subset described member by member for reports, editors, the data
// export and user scripts: the two member tables, the texts of the record's three
// enumerations, and the label helpers the tables use.

#include "adsorptive/CAdsorptiveDataSubset.h"
#include "adsorptive/SAdsorptiveData.h"
#include "foundation/NMeta.h"

#include <cstdint>

// The enumerations' texts; a value outside the enumeration gives the empty text (the
// describer then shows the no-value text).
CStr DosingModeText(const EDosingMode& value);
CStr CompressibilityCorrectionText(const CAdsorptiveDataSubset::ECompressibilityCorrection& value);
CStr VaporPressureRelationText(const CAdsorptiveDataSubset::EVaporPressureRelation& value);
// A list element's label: index + 1 as "%u".
CStr ElementIndexText(const std::int32_t& index);
// The vapour-pressure parameter label followed directly by `suffix` ("A": "...parameter A").
NMeta::TextSource MakePrefixedTextSource(const char16_t* suffix);

// The 32 members of SAdsorptiveData in record order, with an empty type label. Start-up calls
// it once after the saturation point's and the mass-spectrometer entry's tables; a type
// already registered keeps its first table.
void RegisterAdsorptiveDataMembers();
// The subset's one member, its record, under the type label 3468.
void RegisterAdsorptiveSubsetMembers();
