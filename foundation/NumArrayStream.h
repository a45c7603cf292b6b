#pragma once
// Stream forms of the counted numeric arrays: a 32-bit count (a matrix: row count, column
// count), then the doubles, little-endian. Readers take untrusted bytes: every count is checked
// against its cap and against what remains of the stream before anything is allocated, and a
// refused or short read fails the stream and leaves the array as it was.

#include "foundation/CNumMatrix.h"
#include "foundation/CNumVector.h"

#include <cstdint>
#include <iosfwd>

inline constexpr std::uint32_t kMaxDoubleArrayCount = 10'000'000;
inline constexpr std::uint32_t kMaxNumMatrixRows = 357'913'941;
inline constexpr std::uint32_t kMaxNumMatrixColumns = 536'870'911;

// Both answer the stream's good state.
bool ReadDoubleArray(std::istream& in, CNumVector<double>& array);
bool WriteDoubleArray(std::ostream& out, const CNumVector<double>& array);
bool ReadNumMatrix(std::istream& in, CNumMatrix& matrix);
bool WriteNumMatrix(std::ostream& out, const CNumMatrix& matrix);
