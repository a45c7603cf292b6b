/*
 * Differentiates between two spline passes: the first carries the data onto an even log grid, the
 * second reads the grid's derivative at z.
 */
#include "conditions/SmoothedLogDerivative.h"

#include "foundation/CInterpolationTable.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr int kGrid = 200;
constexpr int kHalfWidth = 4;

double LogAxis(double v)
{
    return v > 0.0 ? std::log10(v) : 1e-9;
}

} // namespace

bool SmoothedLogDerivative(const CNumVector<double>& x, const double* y, const CNumVector<double>& z,
                           CNumVector<double>& out, bool ascending, bool perLog)
{
    out.Resize(z.GetCount());
    out.Fill(0.0);
    const std::uint32_t n = x.GetCount();
    if (n < 2 || !y) return false;

    std::vector<double> u(n), v(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        // Reversing descending input makes the axis increase: with n = 5, i = 0 reads element 4.
        const std::uint32_t j = ascending ? i : n - 1 - i;
        u[i] = LogAxis(x[j]);
        v[i] = y[j];
    }
    // 200 samples span 199 steps, so two decades give h of about 0.01005.
    const double h = (u[n - 1] - u[0]) / (kGrid - 1);
    if (!std::isfinite(h) || h == 0.0) return false;

    CInterpolationTable curve(n, u.data(), v.data(), CInterpolationTable::Spline);
    // Samples with kHalfWidth reflected ones on either side: s[-m] = 2 s[0] - s[m].
    std::array<double, kGrid + 2 * kHalfWidth> padded{};
    std::array<double, kGrid> grid{};
    double* s = padded.data() + kHalfWidth;
    for (int k = 0; k < kGrid; ++k) {
        grid[k] = u[0] + k * h;
        s[k] = curve.Evaluate(grid[k]);
    }
    for (int m = 1; m <= kHalfWidth; ++m) {
        s[-m] = 2.0 * s[0] - s[m];
        s[kGrid - 1 + m] = 2.0 * s[kGrid - 1] - s[kGrid - 1 - m];
    }

    std::array<double, kGrid> d{};
    for (int k = 0; k < kGrid; ++k) {
        double sum = 0.0;
        // The divisor 60 is 2(1 + 4 + 9 + 16): samples rising by 1 per step differ by 2m, sum to
        // 60 and give a slope of 1.
        for (int m = 1; m <= kHalfWidth; ++m) sum += m * (s[k + m] - s[k - m]);
        d[k] = sum / 60.0;
        // Dividing by x ln 10 turns the slope per decade into one per unit of x.
        d[k] = perLog ? d[k] / h : d[k] / (std::pow(10.0, grid[k]) * std::log(10.0) * h);
    }

    CInterpolationTable derivative(kGrid, grid.data(), d.data(), CInterpolationTable::Spline);
    for (std::uint32_t i = 0; i < z.GetCount(); ++i) {
        const double value = derivative.Evaluate(LogAxis(z[i]));
        out[i] = ascending ? value : -value;
    }
    return true;
}
