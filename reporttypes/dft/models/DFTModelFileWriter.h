#pragma once
// Writes a model file in the layout CDFTModel reads, with the header in the form the version
// byte selects (1: fixed narrow fields; 2 and above: tagged strings). For tests and tools that
// make model files; the program itself only reads them.

#include "foundation/CNumMatrix.h"
#include "foundation/CNumVector.h"

#include <cstdint>
#include <iosfwd>

class CDFTModelSpecBase;
class CStr;

bool WriteDFTModelFile(std::ostream& out, std::uint8_t version, const CDFTModelSpecBase& header, double rhoMin,
                       const CNumVector<double>& pressures, const CNumVector<double>& grid, const CNumMatrix& kernel);
// The same into a new file at `path` (replaced when it exists); false when it cannot be written.
bool WriteDFTModelFile(const CStr& path, std::uint8_t version, const CDFTModelSpecBase& header, double rhoMin,
                       const CNumVector<double>& pressures, const CNumVector<double>& grid, const CNumMatrix& kernel);
