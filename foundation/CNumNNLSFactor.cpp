// The NNLS solver's kept factorisation: Q·R of the free columns, updated as columns join and
// leave instead of refactored, with R's inverse for the rank check.
#include "foundation/CNumNNLS.h"

#include "foundation/NNLSHouseholder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

void CNumNNLS::RebuildFactor()
{
    const std::size_t m = m_m;
    std::copy(m_columns, m_columns + m * m_n, m_transformed);
    m_transformedB.assign(m_b->begin(), m_b->end());
    m_order.clear();
    m_inFactor.assign(m_n, 0);
    m_factorValid = true;
    m_inverseStride = std::min(m_m, m_n);
    m_inverse.resize(m_inverseStride * m_inverseStride);
    m_inverseValid = true;
    m_inverseSum = 0.0;
    // The free columns join R one by one as in FactorAdd, each first taking the transformations
    // of those before it. The bound columns take them only when a column joins or leaves R
    // (CompleteFactor); until then their gradient comes from A, and a run that frees nothing
    // more never transforms them.
    m_pending.clear();
    m_updateWaits = false;
    m_waiting.assign(m_n, 0.0);
    for (std::uint32_t j = 0; j < m_n; ++j) {
        if (!m_free[j]) continue;
        double* column = m_transformed + std::size_t{j} * m;
        ApplyPending(column);
        const std::size_t k = m_order.size();
        if (k < m) {
            const std::size_t below = m - k - 1;
            const double u = nnls_detail::HouseholderConstruct(column[k], column + k + 1, below, 1);
            double* b = m_transformedB.data() + k;
            nnls_detail::HouseholderApply(column[k], u, column + k + 1, below, 1, b[0], b + 1, 1);
            m_pending.push_back(u);
        }
        m_order.push_back(j);
        m_inFactor[j] = 1;
        if (m_inverseValid) ExtendInverse();
    }
    m_gradientFresh = false;
}

void CNumNNLS::ApplyPending(double* column) const
{
    const std::size_t m = m_m;
    for (std::size_t r = 0; r < m_pending.size(); ++r) {
        const double* h = m_transformed + std::size_t{m_order[r]} * m + r;
        nnls_detail::HouseholderApply(h[0], m_pending[r], h + 1, m - r - 1, 1, column[r], column + r + 1, 1);
    }
}

void CNumNNLS::CompleteFactor()
{
    if (m_pending.empty()) return;
    const std::size_t m = m_m;
    for (std::uint32_t j = 0; j < m_n; ++j)
        if (!m_inFactor[j]) ApplyPending(m_transformed + std::size_t{j} * m);
    for (std::size_t r = 0; r < m_pending.size(); ++r) {
        double* column = m_transformed + std::size_t{m_order[r]} * m;
        std::fill(column + r + 1, column + m, 0.0);
    }
    m_pending.clear();
}

void CNumNNLS::FactorAdd(std::uint32_t t)
{
    CompleteFactor();
    const std::size_t m = m_m;
    const std::size_t k = m_order.size();
    if (k >= m) {
        FinishUpdate();
        m_gradientFresh = false;
    } else {
        FinishUpdate(t);
        double* column = m_transformed + std::size_t{t} * m;
        const std::size_t below = m - k - 1;
        const double u = nnls_detail::HouseholderConstruct(column[k], column + k + 1, below, 1);
        double* b = m_transformedB.data() + k;
        nnls_detail::HouseholderApply(column[k], u, column + k + 1, below, 1, b[0], b + 1, 1);
        // Columns already in R have zeros from row k down and are left alone. Once x solves the
        // least-squares problem over the free columns, its residual is Qᵀb below R, so a bound
        // column's gradient is its product with Qᵀb over the rows below R. The transformation
        // keeps that product over rows k and below: when the gradient was of that form for R
        // without the new column, only row k's share leaves it, and the update of the rows below
        // can wait for the next column's pass (as in SolveFreeLeastSquares).
        const bool update = m_gradientFresh;
        double* previous = m_updateWaits ? m_transformed + std::size_t{m_order.back()} * m + k : nullptr;
        for (std::uint32_t j = 0; j < m_n; ++j) {
            if (m_inFactor[j] || j == t) continue;
            double* target = m_transformed + std::size_t{j} * m + k;
            const double gamma = nnls_detail::HouseholderStart(column[k], u, column + k + 1, below, m_waiting[j],
                                                  previous, target[0], target + 1);
            if (update) {
                m_waiting[j] = gamma;
                m_gradient[j] -= target[0] * b[0];
            } else {
                for (std::size_t i = 1; i <= below; ++i) target[i] += gamma * column[k + i];
                m_waiting[j] = 0.0;
                m_gradient[j] = nnls_detail::Dot(target + 1, b + 1, below);
            }
        }
        // Every update of the previous transformation is done: its vector can go.
        if (previous != nullptr) std::fill(previous, previous + (m - k), 0.0);
        m_updateWaits = update;
        if (!update) std::fill(column + k + 1, column + m, 0.0);
        m_gradientFresh = true;
    }
    m_order.push_back(t);
    m_inFactor[t] = 1;
    if (m_inverseValid) ExtendInverse();
}

void CNumNNLS::FinishUpdate(std::uint32_t j)
{
    if (!m_updateWaits || m_waiting[j] == 0.0) return;
    const std::size_t m = m_m, k = m_order.size() - 1;
    const double* v = m_transformed + std::size_t{m_order.back()} * m;
    double* target = m_transformed + std::size_t{j} * m;
    for (std::size_t i = k + 1; i < m; ++i) target[i] += m_waiting[j] * v[i];
    m_waiting[j] = 0.0;
}

void CNumNNLS::FinishUpdate()
{
    if (!m_updateWaits) return;
    for (std::uint32_t j = 0; j < m_n; ++j) FinishUpdate(j);
    double* v = m_transformed + std::size_t{m_order.back()} * m_m;
    std::fill(v + m_order.size(), v + m_m, 0.0);
    m_updateWaits = false;
}

// R grows by a column (r; ρ), so R⁻¹ grows by the column (−R⁻¹·r/ρ; 1/ρ).
void CNumNNLS::ExtendInverse()
{
    const std::size_t k = m_order.size() - 1;
    const double* column = m_transformed + std::size_t{m_order[k]} * m_m;
    if (k >= m_m || column[k] == 0.0) {
        m_inverseValid = false;
        return;
    }
    const std::size_t stride = m_inverseStride;
    double* added = m_inverse.data() + k * stride;
    std::fill(added, added + k + 1, 0.0);
    for (std::size_t c = 0; c < k; ++c) {
        const double rc = column[c];
        if (rc == 0.0) continue;
        const double* x = m_inverse.data() + c * stride;
        for (std::size_t i = 0; i <= c; ++i) added[i] += x[i] * rc;
    }
    const double rho = column[k];
    double sum = 0.0;
    for (std::size_t i = 0; i < k; ++i) {
        added[i] = -added[i] / rho;
        sum += added[i] * added[i];
    }
    added[k] = 1.0 / rho;
    m_inverseSum += sum + added[k] * added[k];
}

// R⁻¹ column by column: column c solves R·x = e_c by back substitution.
bool CNumNNLS::RecomputeInverse()
{
    const std::size_t k = m_order.size();
    const std::size_t m = m_m;
    const std::size_t stride = m_inverseStride;
    m_w.resize(k);
    double* y = m_w.data();
    double sum = 0.0;
    for (std::size_t c = 0; c < k; ++c) {
        double* x = m_inverse.data() + c * stride;
        std::fill(y, y + c + 1, 0.0);
        y[c] = 1.0;
        for (std::size_t t = c + 1; t-- > 0;) {
            const double* column = m_transformed + std::size_t{m_order[t]} * m;
            if (column[t] == 0.0) return false;
            x[t] = y[t] / column[t];
            for (std::size_t i = 0; i < t; ++i) y[i] -= x[t] * column[i];
            sum += x[t] * x[t];
        }
    }
    m_inverseSum = sum;
    m_inverseValid = true;
    return true;
}

void CNumNNLS::FactorRemove(std::uint32_t t)
{
    CompleteFactor();
    FinishUpdate();
    const std::size_t m = m_m;
    const auto position = std::find(m_order.begin(), m_order.end(), t);
    const std::size_t p = position - m_order.begin();
    m_order.erase(position);
    m_inFactor[t] = 0;
    m_inverseValid = false;
    // The columns after it now stick out one row below the diagonal: rotate rows (i, i + 1)
    // back into triangular form, in every column, so that Qᵀ·A stays whole.
    double* a = m_transformed;
    for (std::size_t i = p; i < m_order.size() && i + 1 < m; ++i) {
        double* column = a + m_order[i] * m;
        const double x = column[i], y = column[i + 1];
        if (y == 0.0) continue;
        const double r = std::hypot(x, y);
        const double c = x / r, s = y / r;
        for (std::uint32_t j = 0; j < m_n; ++j) {
            double* v = a + j * m + i;
            const double v0 = v[0], v1 = v[1];
            v[0] = c * v0 + s * v1;
            v[1] = c * v1 - s * v0;
        }
        double* v = m_transformedB.data() + i;
        const double v0 = v[0], v1 = v[1];
        v[0] = c * v0 + s * v1;
        v[1] = c * v1 - s * v0;
        column[i + 1] = 0.0;
    }
}

// The pseudorank of the pivoted factorisation counts the diagonal elements above
// Tolerance·(largest column norm). Every diagonal element of a triangular factor is at least the
// smallest singular value σ, and σ ≥ 1/‖R⁻¹‖_F, so when that bound clears the threshold twice
// over, the rank is full and the least-squares solution unique: solving with the updated R gives
// the same z. Otherwise (rank-deficient or nearly so, more columns than rows) the caller falls
// back to the pivoted factorisation.
bool CNumNNLS::SolveFromFactor()
{
    const std::size_t m = m_m;
    const std::size_t k = m_order.size();
    if (k == 0) return true;
    if (k > m) return false;
    double largest = 0.0;
    for (std::uint32_t j : m_order) largest = std::max(largest, m_columnNorms[j]);
    const double threshold = 2.0 * Tolerance * std::sqrt(largest);
    if (!m_inverseValid && !RecomputeInverse()) return false;
    if (!(1.0 / std::sqrt(m_inverseSum) > threshold)) return false;

    m_w.assign(m_transformedB.begin(), m_transformedB.begin() + k);
    double* y = m_w.data();
    for (std::size_t c = k; c-- > 0;) {
        const double* column = m_transformed + std::size_t{m_order[c]} * m;
        y[c] /= column[c];
        const double yc = y[c];
        for (std::size_t i = 0; i < c; ++i) y[i] -= yc * column[i];
    }
    for (std::size_t i = 0; i < k; ++i) m_z[m_order[i]] = y[i];
    return true;
}
