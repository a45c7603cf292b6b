#pragma once
// The Householder kernels the NNLS solver's two factorisations share (CNumNNLS.cpp,
// CNumNNLSFactor.cpp). Private to the solver.

#include <cmath>
#include <cstddef>

namespace nnls_detail {

// The eight running sums of Dot added up. Kept out of line: seen beside the loop, this sum
// leads the compiler to pair sums four apart in its vector registers, each loaded in halves.
// The sums come as values, in registers: passed as an array they were stored and read back
// across the stores' halves, which the processor cannot forward.
[[gnu::noinline]] inline double SumOfEight(double s0, double s1, double s2, double s3, double s4, double s5,
                                    double s6, double s7)
{
    return ((s0 + s1) + (s2 + s3)) + ((s4 + s5) + (s6 + s7));
}

// Eight running sums: one sum would wait on the latency of every addition.
inline double Dot(const double* a, const double* b, std::size_t count)
{
    double s[8] = {};
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8)
        for (int t = 0; t < 8; ++t) s[t] += a[i + t] * b[i + t];
    for (; i < count; ++i) s[0] += a[i] * b[i];
    return SumOfEight(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
}

// Finishes the update (c0, cTail) += γ·(v0, vTail) of a vector and returns the product of its
// tail with next, summed as Dot sums: one pass over the vector for the end of one
// transformation and the start of the next. The tails have count elements; cTail shares no
// memory with vTail or next.
inline double UpdateThenDot(double gamma, double v0, const double* vTail, double& c0, double* cTail,
                     const double* next, std::size_t count)
{
    c0 += gamma * v0;
    double s[8] = {};
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        double updated[8];
        for (int t = 0; t < 8; ++t) updated[t] = cTail[i + t] + gamma * vTail[i + t];
        for (int t = 0; t < 8; ++t) s[t] += next[i + t] * updated[t];
        for (int t = 0; t < 8; ++t) cTail[i + t] = updated[t];
    }
    for (; i < count; ++i) {
        cTail[i] += gamma * vTail[i];
        s[0] += next[i] * cTail[i];
    }
    return SumOfEight(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]);
}

// Householder transformation that maps the vector (pivot, tail) onto a multiple of the first
// unit vector; the tail has `count` elements `stride` apart. Leaves s in the pivot and the tail as
// it is, and returns u.
inline double HouseholderConstruct(double& pivot, const double* tail, std::size_t count,
                            std::size_t stride)
{
    double sum = pivot * pivot;
    for (std::size_t i = 0; i < count; ++i) sum += tail[i * stride] * tail[i * stride];
    const double sigma = std::sqrt(sum);
    const double s = pivot >= 0.0 ? -sigma : sigma;
    const double u = pivot - s;
    pivot = s;
    return u;
}

// Applies the transformation (s, u, tail) to the vector (c0, cTail), whose elements line up
// with those of the transformation. No scaling: the caller's values stay far from overflow.
inline void HouseholderApply(double s, double u, const double* tail, std::size_t count,
                      std::size_t stride, double& c0, double* cTail, std::size_t cStride)
{
    const double beta = s * u;
    if (beta == 0.0) return;
    double sum = u * c0;
    if (stride == 1 && cStride == 1) {
        sum += Dot(tail, cTail, count);
    } else {
        for (std::size_t i = 0; i < count; ++i) sum += tail[i * stride] * cTail[i * cStride];
    }
    const double gamma = sum / beta;
    if (gamma == 0.0) return;
    c0 += gamma * u;
    if (stride == 1 && cStride == 1) {
        for (std::size_t i = 0; i < count; ++i) cTail[i] += gamma * tail[i];
    } else {
        for (std::size_t i = 0; i < count; ++i) cTail[i * cStride] += gamma * tail[i * stride];
    }
}

// HouseholderApply on a contiguous vector, with the update of the tail left to the caller:
// returns its factor γ (0: none). The vector first takes a waiting update of the same kind,
// with factor `waiting` (0: none) and vector `previous`, in the same pass.
inline double HouseholderStart(double s, double u, const double* tail, std::size_t count, double waiting,
                        const double* previous, double& c0, double* cTail)
{
    const double beta = s * u;
    const double product = waiting != 0.0
        ? UpdateThenDot(waiting, previous[0], previous + 1, c0, cTail, tail, count)
        : Dot(tail, cTail, count);
    if (beta == 0.0) return 0.0;
    const double gamma = (u * c0 + product) / beta;
    if (gamma != 0.0) c0 += gamma * u;
    return gamma;
}

} // namespace nnls_detail
