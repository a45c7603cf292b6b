#pragma once

#include "foundation/CNumMatrix.h"
#include "foundation/CNumVector.h"

#include <cmath>
#include <cstdint>

// Test and benchmark problems for NNLS. tools/numeric_reference.py and tools/nnls_benchmark.py
// draw the same numbers, so the problems need not be stored.
namespace nnlsproblems {

class Lcg {
public:
    explicit Lcg(std::uint64_t seed) : m_state(seed) {}
    double Uniform()
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(m_state >> 11) * (1.0 / 9007199254740992.0);
    }
    double Symmetric() { return 2.0 * Uniform() - 1.0; }

private:
    std::uint64_t m_state;
};

// Entries of A and b uniform in [−1, 1), row by row, then b.
inline void MakeRandomProblem(std::uint32_t m, std::uint32_t n, std::uint64_t seed, CNumMatrix& a,
                              CNumVector<double>& b)
{
    Lcg g(seed);
    a.Resize(m, n);
    b.Resize(m);
    for (std::uint32_t r = 0; r < m; ++r)
        for (std::uint32_t c = 0; c < n; ++c) a(r, c) = g.Symmetric();
    for (std::uint32_t r = 0; r < m; ++r) b[r] = g.Symmetric();
}

// A pore-size-like kernel fit: Langmuir kernels K·p/(1 + K·p) at m pressures (log-spaced over
// 1e-6 … 1) and n strengths K (log-spaced over 1e-1 … 1e8), a smooth two-peaked distribution,
// and b = A·x plus noise of 1e-4 relative to the largest value.
inline void MakeKernelProblem(std::uint32_t m, std::uint32_t n, CNumMatrix& a,
                              CNumVector<double>& b)
{
    a.Resize(m, n);
    b.Resize(m);
    CNumVector<double> x(n);
    for (std::uint32_t c = 0; c < n; ++c) {
        const double t = n > 1 ? static_cast<double>(c) / (n - 1) : 0.0;
        x[c] = std::exp(-std::pow((t - 0.3) / 0.06, 2.0)) + 0.5 * std::exp(-std::pow((t - 0.7) / 0.1, 2.0));
    }
    double largest = 0.0;
    for (std::uint32_t r = 0; r < m; ++r) {
        const double p = std::pow(10.0, -6.0 + 6.0 * (m > 1 ? static_cast<double>(r) / (m - 1) : 0.0));
        double sum = 0.0;
        for (std::uint32_t c = 0; c < n; ++c) {
            const double k = std::pow(10.0, -1.0 + 9.0 * (n > 1 ? static_cast<double>(c) / (n - 1) : 0.0));
            a(r, c) = k * p / (1.0 + k * p);
            sum += a(r, c) * x[c];
        }
        b[r] = sum;
        if (sum > largest) largest = sum;
    }
    Lcg g(99);
    for (std::uint32_t r = 0; r < m; ++r) b[r] += 1e-4 * largest * g.Symmetric();
}

} // namespace nnlsproblems
