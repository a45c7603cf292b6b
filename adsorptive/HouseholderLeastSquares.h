#pragma once
// Linear least squares by Householder transformations with column pivoting and a pseudorank
// (Lawson and Hanson's H12 and HFTI). Rank-deficient problems get the solution of least norm.

#include "foundation/CNumMatrix.h"
#include "foundation/CNumVector.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// One Householder transformation I + u·uᵀ/(up·u[pivot]) that zeroes elements first … m−1 of a
// vector against element `pivot`. Mode 1 constructs it from the vector u (the pivot element
// becomes −sign·‖u‖ and `up` keeps the rest of the transformation) and applies it; mode 2
// applies one constructed before. It is applied to `count` vectors of c: vector k's element i
// lies at c[k·vectorStride + i·elementStride]. Element i of u lies at u[i·uStride]. Nothing
// happens unless pivot < first < m.
void H12(int mode, std::size_t pivot, std::size_t first, std::size_t m, double* u, std::ptrdiff_t uStride,
         double& up, double* c, std::ptrdiff_t elementStride, std::ptrdiff_t vectorStride, std::size_t count);

struct SHftiResult {
    // Leading diagonal elements of R with |r_jj| > 1e-20·|r_11|; 0 when |r_11| < 1e-20.
    std::uint32_t Rank = 0;
    // The column swapped into place at each elimination step.
    std::vector<std::uint32_t> Pivots;
};

// min ‖A·x − b‖ for an m × n matrix A of any shape and rank; x gets n values, all 0 when the
// rank is 0. A and b are not changed.
SHftiResult HFTI(const CNumMatrix& a, const CNumVector<double>& b, CNumVector<double>& x);
