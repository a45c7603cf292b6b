#pragma once
// The adsorptive library the build writes: nitrogen at 77.35 K and argon at 87.3 K as adsorptive
// documents ("N2.ADP", "Ar.ADP"), their records filled from published constants (each source is
// named beside its value in LibraryGases.cpp). The short names are those the report kinds' gas
// tables (Kelvin constants, affinity coefficients, physical parameters) and the new-sample
// default ("N2") answer for.

#include "foundation/CStr.h"

#include <cstddef>

struct SAdsorptiveData;

std::size_t GetLibraryGasCount();
// The short name of library gas `index` ("N2", "Ar"), also its file's stem; empty past the count.
CStr GetLibraryGasShortName(std::size_t index);
// Resets `data` and fills it with library gas `index`; false past the count.
bool FillLibraryGas(SAdsorptiveData& data, std::size_t index);
// Writes every library gas into `folder` (ending in a separator) as "<short name>.ADP", each
// replacing a file of that name. Needs the file manager; false when one cannot be written.
bool WriteLibraryGases(const CStr& folder);
