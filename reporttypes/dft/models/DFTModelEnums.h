#pragma once
// The three classifications of a DFT model. Held as 32-bit integers in memory and written as
// unsigned 16-bit integers in every stream.

#include "foundation/CStr.h"

#include <cstdint>

enum EDFTCategory : std::int32_t {
    eDFTPoreSize = 0,       // the kernel is converted to a pore-volume basis
    eDFTSurfaceEnergy = 1,  // no pore-volume conversion; every grid column takes part
};

enum EDFTType : std::int32_t {
    eDFTTypeDFT = 0,
    eDFTTypeOther = 1,
};

enum EDFTGeometry : std::int32_t {
    eDFTSlit = 0,      // pore-volume factor 2
    eDFTCylinder = 1,  // any non-slit geometry; pore-volume factor 4
};

// The value texts of the member tables; a value outside its enumeration gives the no-value text.
CStr GetDFTCategoryText(std::int32_t category);
CStr GetDFTTypeText(std::int32_t type);
CStr GetDFTGeometryText(std::int32_t geometry);
