/*
 * Solves linear least-squares problems by orthogonal elimination on a copy of the matrix. At each
 * step HFTI swaps the longest remaining column into place, has H12 build a transformation from it,
 * and applies that to the columns on its right and to the right-hand side. The diagonal then gives
 * the rank, back substitution solves the triangle, and the column swaps are undone last. The
 * transformation vectors stay in the work copy, so a mode 2 call relies on the mode 1 call before
 * it.
 */
#include "adsorptive/HouseholderLeastSquares.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRankTolerance = 1e-20;
// The downdated column norms are trusted while they stay this large against the last
// recomputed maximum.
constexpr double kDowndateFactor = 0.001;

} // namespace

void H12(int mode, std::size_t pivot, std::size_t first, std::size_t m, double* u, std::ptrdiff_t uStride,
         double& up, double* c, std::ptrdiff_t elementStride, std::ptrdiff_t vectorStride, std::size_t count)
{
    if (!(pivot < first && first < m)) return;
    const auto U = [&](std::size_t i) -> double& { return u[static_cast<std::ptrdiff_t>(i) * uStride]; };
    double cl = std::fabs(U(pivot));
    if (mode == 1) {
        double sum = U(pivot) * U(pivot);
        for (std::size_t i = first; i < m; ++i) sum += U(i) * U(i);
        cl = std::sqrt(sum);
        if (!(cl > 0)) return;
        // The sign opposite to the pivot's makes the subtraction below add magnitudes, so no
        // digits cancel. For u = (3, 4): cl = −5, up = 8 and b = −40; applied to (3, 4) itself, sm
        // = 40 · (−1/40) = −1, which gives (−5, 0).
        if (U(pivot) > 0) cl = -cl;
        up = U(pivot) - cl;
        U(pivot) = cl;
    } else if (!(cl > 0)) {
        return;
    }
    if (count == 0) return;
    double b = up * U(pivot);
    // b is negative unless the transformation is the identity.
    if (!(b < 0)) return;
    b = 1.0 / b;
    for (std::size_t k = 0; k < count; ++k) {
        double* v = c + static_cast<std::ptrdiff_t>(k) * vectorStride;
        const auto C = [&](std::size_t i) -> double& { return v[static_cast<std::ptrdiff_t>(i) * elementStride]; };
        double sm = C(pivot) * up;
        for (std::size_t i = first; i < m; ++i) sm += C(i) * U(i);
        if (sm == 0) continue;
        sm *= b;
        C(pivot) += sm * up;
        for (std::size_t i = first; i < m; ++i) C(i) += sm * U(i);
    }
}

SHftiResult HFTI(const CNumMatrix& matrix, const CNumVector<double>& rhs, CNumVector<double>& x)
{
    const std::size_t m = matrix.GetRowCount();
    const std::size_t n = matrix.GetColumnCount();
    const std::size_t diagonal = std::min(m, n);
    SHftiResult result;
    // x is cleared before rhs is read, so the two must be different objects.
    x.Resize(static_cast<std::uint32_t>(n));
    x.Fill(0.0);
    if (diagonal == 0) return result;

    // Column-major work copy: a(i, j) = work[j·m + i]; b holds max(m, n) elements.
    std::vector<double> work(m * n);
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < n; ++j) work[j * m + i] = matrix(i, j);
    const auto a = [&](std::size_t i, std::size_t j) -> double& { return work[j * m + i]; };
    std::vector<double> b(std::max(m, n), 0.0);
    for (std::size_t i = 0; i < m && i < rhs.GetCount(); ++i) b[i] = rhs[i];
    std::vector<double> h(n, 0.0), g(n, 0.0);
    result.Pivots.resize(diagonal);

    double hmax = 0;
    for (std::size_t j = 0; j < diagonal; ++j) {
        std::size_t lmax = j;
        bool recompute = j == 0;
        if (!recompute) {
            for (std::size_t l = j; l < n; ++l) {
                // Row j−1 is finished, so taking its square off leaves the column's remaining
                // squared length without a fresh sum.
                h[l] -= a(j - 1, l) * a(j - 1, l);
                if (h[l] > h[lmax]) lmax = l;
            }
            // Rounding decides here: with hmax = 1, a length of 1e-10 still changes the sum, but
            // 1e-14 adds only 1e-17, which is lost, and the lengths are summed anew.
            recompute = !(hmax + kDowndateFactor * h[lmax] > hmax);
        }
        if (recompute) {
            lmax = j;
            for (std::size_t l = j; l < n; ++l) {
                h[l] = 0;
                for (std::size_t i = j; i < m; ++i) h[l] += a(i, l) * a(i, l);
                if (h[l] > h[lmax]) lmax = l;
            }
            hmax = h[lmax];
        }
        result.Pivots[j] = static_cast<std::uint32_t>(lmax);
        if (lmax != j) {
            for (std::size_t i = 0; i < m; ++i) std::swap(a(i, j), a(i, lmax));
            // h[j] need not be kept: its place is handed to H12 below to hold `up` for column j.
            h[lmax] = h[j];
        }
        const std::size_t rest = n - j - 1;
        H12(1, j, j + 1, m, &a(0, j), 1, h[j], rest > 0 ? &a(0, j + 1) : nullptr, 1,
            static_cast<std::ptrdiff_t>(m), rest);
        H12(2, j, j + 1, m, &a(0, j), 1, h[j], b.data(), 1, 1, 1);
    }

    const double r11 = std::fabs(a(0, 0));
    if (!(r11 >= kRankTolerance)) return result;
    std::size_t k = 0;
    while (k < diagonal && std::fabs(a(k, k)) > kRankTolerance * r11) ++k;
    result.Rank = static_cast<std::uint32_t>(k);
    if (k == 0) return result;

    // Rank-deficient: reduce the k × n trapezoid to triangular form from the right.
    if (k < n) {
        for (std::size_t ii = 0; ii < k; ++ii) {
            // The bottom row goes first. Its transformation is applied to the rows above it only,
            // because the rows below hold 0 in column i and are already cleared from column k on.
            const std::size_t i = k - 1 - ii;
            H12(1, i, k, n, &a(i, 0), static_cast<std::ptrdiff_t>(m), g[i], i > 0 ? &a(0, 0) : nullptr,
                static_cast<std::ptrdiff_t>(m), 1, i);
        }
    }
    for (std::size_t l = 0; l < k; ++l) {
        const std::size_t i = k - 1 - l;
        double sm = 0;
        for (std::size_t j = i + 1; j < k; ++j) sm += a(i, j) * b[j];
        b[i] = (b[i] - sm) / a(i, i);
    }
    if (k < n) {
        // Zero in the free components gives the solution of least norm; until here b held
        // leftovers of the right-hand side there. The transformations then run in the reverse of
        // the order they were built in.
        for (std::size_t j = k; j < n; ++j) b[j] = 0;
        for (std::size_t i = 0; i < k; ++i) H12(2, i, k, n, &a(i, 0), static_cast<std::ptrdiff_t>(m), g[i], b.data(), 1, 1, 1);
    }
    // The swaps must be undone last to first. With Pivots {2, 2} and n = 3, b = (p, q, r) becomes
    // (p, r, q) and then (q, r, p).
    for (std::size_t jj = 0; jj < diagonal; ++jj) {
        const std::size_t j = diagonal - 1 - jj;
        std::swap(b[j], b[result.Pivots[j]]);
    }
    for (std::size_t j = 0; j < n; ++j) x[j] = b[j];
    return result;
}
