#include "foundation/CNumNNLS.h"

#include "foundation/NNLSHouseholder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>


void CNumNNLS::SetProblem(const CNumMatrix& a, const CNumVector<double>& b)
{
    Reset();
    m_a = &a;
    m_b = &b;
    m_phase = Start;
    m_result = NotFinished;
    m_n = a.GetColumnCount();
    m_m = a.GetRowCount();
    m_history.assign(HistorySize, std::vector<std::uint8_t>(m_n, 0));
}

bool CNumNNLS::CheckProblem() const
{
    if (m_a == nullptr || m_b == nullptr) return false;
    if (m_b->GetCount() != m_m) return false;
    for (std::uint32_t r = 0; r < m_m; ++r) {
        const CNumVector<double>& row = (*m_a)[r];
        if (row.GetCount() != m_n) return false;
        bool finite = std::isfinite((*m_b)[r]);
        for (double v : row) finite &= std::isfinite(v);  // no early exit: the loop vectorises
        if (!finite) return false;
    }
    if (Criterion == 1 && Weights != nullptr)
        for (std::uint32_t j = 0; j < m_n; ++j)
            if (!std::isfinite(Weights[j])) return false;
    return std::isfinite(Tolerance) && !std::isnan(SelectThreshold);
}

void CNumNNLS::Begin()
{
    if (m_a != nullptr) {
        m_n = m_a->GetColumnCount();
        m_m = m_a->GetRowCount();
    }
    m_x.Resize(m_n);
    m_z.Resize(m_n);
    m_z.Fill(0.0);
    m_bound.assign(m_n, 0);
    m_free.assign(m_n, 0);
    m_iterations = 0;
    m_factorValid = false;
    m_updateWaits = false;
    m_gradientFresh = false;
    m_gradient.assign(m_n, 0.0);
    if (m_phase == Done) return;
    if (!CheckProblem()) {
        m_x.Fill(0.0);
        m_phase = Done;
        m_result = BadProblem;
        return;
    }
    m_columnNorms.assign(m_n, 0.0);
    for (std::uint32_t r = 0; r < m_m; ++r) {
        const double* row = (*m_a)[r].data();
        for (std::uint32_t j = 0; j < m_n; ++j) m_columnNorms[j] += row[j] * row[j];
    }
    const std::size_t m = m_m, size = m * m_n;
    if (m_workSize < 3 * size) {
        m_work = std::make_unique_for_overwrite<double[]>(3 * size);
        m_workSize = 3 * size;
    }
    m_columns = m_work.get();
    m_transformed = m_columns + size;
    m_q = m_transformed + size;
    for (std::size_t r = 0; r < m; ++r) {
        const double* row = (*m_a)[r].data();
        for (std::uint32_t j = 0; j < m_n; ++j) m_columns[j * m + r] = row[j];
    }
    if (m_history.size() != HistorySize)
        m_history.assign(HistorySize, std::vector<std::uint8_t>(m_n, 0));
    for (auto& slot : m_history) slot.assign(m_n, 0);
}

void CNumNNLS::End()
{
    m_factorValid = false;
    m_work.reset();
    m_workSize = 0;
    m_columns = m_transformed = m_q = nullptr;
    m_inverse = std::vector<double>();
    m_z.FreeArrayBuffer();
    m_bound.clear();
    m_free.clear();
    m_iterations = 0;
}

void CNumNNLS::Bind(std::uint32_t j)
{
    m_gradientFresh = false;
    if (m_factorValid && m_inFactor[j]) {
        // While the columns outside R still wait for the rebuild's k transformations, a rebuild
        // over the remaining free columns (about k²·m/2) costs less than applying them to the
        // n − k others (k·(n − k)·m) and rotating, as long as k < 2n/3.
        const std::size_t k = m_pending.size();
        if (k > 0 && 3 * k < 2 * std::size_t{m_n})
            m_factorValid = false;
        else
            FactorRemove(j);
    }
    m_free[j] = 0;
    m_bound[j] = 1;
    m_z[j] = 0.0;
}

bool CNumNNLS::Step()
{
    switch (m_phase) {
    case Start:
        if (StartMode == 1) {
            std::fill(m_free.begin(), m_free.end(), 1);
            std::fill(m_bound.begin(), m_bound.end(), 0);
            m_phase = WarmStart;
        } else {
            std::fill(m_free.begin(), m_free.end(), 0);
            std::fill(m_bound.begin(), m_bound.end(), 1);
            m_x.Fill(0.0);
            m_phase = MainLoop;
        }
        break;
    case WarmStart:
        SolveFreeLeastSquares();
        if (!DropSmallFree()) {
            m_x = m_z;
            m_phase = MainLoop;
        }
        break;
    case MainLoop:
        MainLoopStep();
        break;
    default:
        break;
    }
    return m_phase != Done;
}

bool CNumNNLS::DropSmallFree()
{
    double sum = 0.0;
    for (std::uint32_t j = 0; j < m_n; ++j)
        if (m_free[j]) sum += m_z[j];
    bool dropped = false;
    for (std::uint32_t j = 0; j < m_n; ++j) {
        if (m_free[j] && m_z[j] < Tolerance * sum) {
            Bind(j);
            dropped = true;
        }
    }
    return dropped;
}

void CNumNNLS::MainLoopStep()
{
    if (HistorySize > 0) {
        if (m_n == 0) {
            m_phase = Done;
            m_result = Solved;
        }
        const std::uint32_t filled = std::min<std::uint32_t>(m_iterations, HistorySize);
        for (std::uint32_t i = 0; i < filled; ++i) {
            if (m_history[i] == m_bound) {
                m_phase = Done;
                m_result = CycleDetected;
                break;
            }
        }
        m_history[m_iterations % HistorySize] = m_bound;
    }

    const std::int64_t t = SelectEntering();
    if (t < 0) {
        if (m_result != CycleDetected) m_result = Solved;
        m_phase = Done;
        return;
    }
    if (++m_iterations > MaxIterations) {
        if (m_result != CycleDetected) m_result = IterationLimit;
        m_phase = Done;
        return;
    }

    m_xBefore.assign(m_x.begin(), m_x.end());
    m_boundBefore = m_bound;
    m_free[t] = 1;
    m_bound[t] = 0;
    if (m_factorValid) FactorAdd(static_cast<std::uint32_t>(t));

    const std::uint64_t innerLimit = 3ull * m_n;
    for (std::uint64_t inner = 0;; ++inner) {
        SolveSubproblem();
        for (std::uint32_t j = 0; j < m_n; ++j)
            if (m_bound[j]) m_z[j] = 0.0;
        double c = 0.0;
        for (std::uint32_t j = 0; j < m_n; ++j) c += m_z[j];
        if (m_n == 0 || c <= 0.0) c = 1e-20;
        const double limit = Tolerance * c;

        bool feasible = true;
        for (std::uint32_t j = 0; j < m_n && feasible; ++j)
            if (m_free[j] && !(m_z[j] > limit)) feasible = false;
        if (feasible) {
            m_x = m_z;
            break;
        }
        if (inner >= innerLimit) {
            // x is still the feasible point of the last interpolation.
            m_phase = Done;
            m_result = InnerLoopLimit;
            return;
        }

        // Step towards z as far as the first infeasible variable reaches 0. A variable that
        // does not move towards 0 (x ≤ z, among them 0/0) sets no limit; with no limit at all
        // the step goes the whole way and the small values are bound below.
        double alpha = DBL_MAX;
        for (std::uint32_t j = 0; j < m_n; ++j) {
            if (m_free[j] && m_z[j] <= limit) {
                const double denominator = m_x[j] - m_z[j];
                if (denominator > 0.0) alpha = std::min(alpha, m_x[j] / denominator);
            }
        }
        if (alpha == DBL_MAX) alpha = 1.0;
        for (std::uint32_t j = 0; j < m_n; ++j) m_x[j] += alpha * (m_z[j] - m_x[j]);
        for (std::uint32_t j = 0; j < m_n; ++j) {
            if (m_free[j] && m_x[j] <= limit) {
                m_x[j] = 0.0;
                Bind(j);
            }
        }
    }

    // Nothing changed: the same variable would be chosen again with the same outcome until the
    // iteration limit, so the run ends here with the same solution.
    if (m_phase != Done && m_bound == m_boundBefore
        && std::equal(m_x.begin(), m_x.end(), m_xBefore.begin())) {
        m_phase = Done;
        m_result = Stalled;
    }
}

// Aᵀ(b − A·x) for the bound variables. With the factorisation in hand from Qᵀ·A and Qᵀ·b: the
// residual r̃ = Qᵀb − (Qᵀ·A)·x over the free columns, then (Qᵀ·A)ᵀ·r̃, half the work of going
// through A.
void CNumNNLS::ComputeGradient()
{
    double* gradient = m_gradient.data();
    if (m_factorValid && m_pending.empty()) {
        FinishUpdate();
        const std::size_t m = m_m;
        m_residual.assign(m_transformedB.begin(), m_transformedB.end());
        double* residual = m_residual.data();
        for (std::uint32_t j : m_order) {
            const double xj = m_x[j];
            if (xj == 0.0) continue;
            const double* column = m_transformed + std::size_t{j} * m;
            for (std::size_t i = 0; i < m; ++i) residual[i] -= xj * column[i];
        }
        for (std::uint32_t j = 0; j < m_n; ++j)
            if (m_bound[j]) gradient[j] = nnls_detail::Dot(m_transformed + std::size_t{j} * m, residual, m);
        return;
    }
    // Residual and gradient row by row: A is stored by rows. Bound variables have x = 0.
    const CNumMatrix& a = *m_a;
    const CNumVector<double>& b = *m_b;
    std::fill(m_gradient.begin(), m_gradient.end(), 0.0);
    for (std::uint32_t r = 0; r < m_m; ++r) {
        const double* row = a[r].data();
        const double residual = b[r] - nnls_detail::Dot(row, m_x.data(), m_n);
        if (residual == 0.0) continue;
        for (std::uint32_t j = 0; j < m_n; ++j) gradient[j] += row[j] * residual;
    }
}

std::int64_t CNumNNLS::SelectEntering()
{
    // The step that freed the last variable left the gradient behind when nothing else changed.
    if (!m_gradientFresh) ComputeGradient();
    const double* gradient = m_gradient.data();

    std::int64_t best = -1;
    double bestScore = 0.0;
    for (std::uint32_t i = 0; i < m_n; ++i) {
        if (!m_bound[i]) continue;
        const double g = gradient[i];
        const double q = m_columnNorms[i];
        double score;
        if (Criterion == 1) {
            const double w = Weights != nullptr ? Weights[i] : 1.0;
            score = g / (q / w);
        } else if (Criterion == 2) {
            // Only a positive gradient can lower the residual with x ≥ 0; squaring alone would
            // pick a variable that falls straight back to 0, over and over.
            score = g > 0.0 ? g * g / q : 0.0;
        } else {
            score = g;
        }
        if (score > bestScore) {
            bestScore = score;
            best = i;
        }
    }
    if (best < 0 || bestScore < SelectThreshold) return -1;
    return best;
}

std::uint32_t CNumNNLS::SolveFreeLeastSquares()
{
    const std::size_t m = m_m;
    m_freeIndex.clear();
    for (std::uint32_t j = 0; j < m_n; ++j)
        if (m_free[j]) m_freeIndex.push_back(j);
    const std::size_t k = m_freeIndex.size();
    const std::size_t l = std::min(m, k);

    double* q = m_q;
    auto at = [q, m](std::size_t row, std::size_t column) -> double& { return q[column * m + row]; };
    for (std::size_t i = 0; i < k; ++i) {
        const double* column = m_columns + m_freeIndex[i] * m;
        std::copy(column, column + m, q + i * m);
    }
    m_rhs.assign(m_b->begin(), m_b->end());
    double* rhs = m_rhs.data();
    m_h.assign(k, 0.0);
    double* h = m_h.data();
    m_pivot.assign(l, 0);

    // Transformation j's update of a column after it waits for the pass that forms the
    // column's product with transformation j + 1 (UpdateThenDot): one pass over each column per
    // step instead of two. waiting[i] is the factor of column i's update (0: none), from row
    // j + 1 down; its row j, which the norms need, is updated at once.
    m_factors.assign(k, 0.0);
    double* waiting = m_factors.data();
    std::size_t last = 0;  // the transformation whose update waits
    auto catchUp = [&](std::size_t i) {
        if (waiting[i] == 0.0) return;
        const double* v = q + last * m + last + 1;
        double* c = q + i * m + last + 1;
        for (std::size_t r = 0; r < m - last - 1; ++r) c[r] += waiting[i] * v[r];
        waiting[i] = 0.0;
    };

    double hmax = 0.0;
    auto computeNorms = [&](std::size_t j) {
        for (std::size_t i = j; i < k; ++i) catchUp(i);
        std::size_t p = j;
        for (std::size_t i = j; i < k; ++i) {
            const double* column = q + i * m;
            h[i] = nnls_detail::Dot(column + j, column + j, m - j);
            if (h[i] > h[p]) p = i;
        }
        hmax = h[p];
        return p;
    };

    // The pseudorank counts the leading diagonal elements above Tolerance·|R₀₀| up to the first
    // one that is not, so the factorisation stops there: later steps would only permute the
    // columns past the rank among themselves.
    std::size_t rank = l;
    double tau = 0.0;
    for (std::size_t j = 0; j < l; ++j) {
        std::size_t p = j;
        if (j == 0) {
            p = computeNorms(j);
        } else {
            for (std::size_t i = j; i < k; ++i) {
                const double v = at(j - 1, i);
                h[i] -= v * v;
                if (h[i] > h[p]) p = i;
            }
            // Downdating loses precision once the norms are small against the last computed
            // largest one: compute them afresh then.
            if (hmax + 0.001 * h[p] <= hmax) p = computeNorms(j);
        }
        m_pivot[j] = p;
        if (p != j) {
            std::swap_ranges(q + j * m, q + (j + 1) * m, q + p * m);
            std::swap(waiting[p], waiting[j]);
            h[p] = h[j];
        }
        catchUp(j);
        // Column j from row j down: pivot at (j, j), tail below it.
        double* column = q + j * m + j;
        const std::size_t below = m - j - 1;
        const double u = nnls_detail::HouseholderConstruct(column[0], column + 1, below, 1);
        if (j == 0) tau = Tolerance * std::fabs(column[0]);
        if (!(std::fabs(column[0]) > tau)) {
            rank = j;
            break;
        }
        h[j] = u;
        const double* previous = q + last * m + j;
        for (std::size_t i = j + 1; i < k; ++i) {
            double* target = q + i * m + j;
            waiting[i] = nnls_detail::HouseholderStart(column[0], u, column + 1, below, waiting[i], previous,
                                          target[0], target + 1);
        }
        last = j;
        nnls_detail::HouseholderApply(column[0], u, column + 1, below, 1, rhs[j], rhs + j + 1, 1);
    }
    // The updates still waiting are of rows past the rank, which the solution does not read.

    m_w.assign(k, 0.0);
    double* w = m_w.data();
    if (rank > 0) {
        // Rank-deficient: a transformation of each row j over column j and the columns past the
        // rank, applied to the rows above, makes the leading block triangular and the solution
        // the one of minimal length. In column-major storage a row's elements lie m apart, so
        // the rows above take it together, column by column, each row's sum in the order of
        // HouseholderApply.
        const std::size_t tail = k - rank;
        m_g.assign(rank, 0.0);
        double* gamma = m_factors.data();
        if (tail > 0) {
            for (std::size_t j = rank; j-- > 0;) {
                const double u = nnls_detail::HouseholderConstruct(at(j, j), &at(j, rank), tail, m);
                m_g[j] = u;
                const double beta = at(j, j) * u;
                if (beta == 0.0) continue;
                for (std::size_t i = 0; i < j; ++i) gamma[i] = u * at(i, j);
                for (std::size_t c = rank; c < k; ++c) {
                    const double t = at(j, c);
                    const double* column = &at(0, c);
                    for (std::size_t i = 0; i < j; ++i) gamma[i] += t * column[i];
                }
                for (std::size_t i = 0; i < j; ++i) {
                    gamma[i] /= beta;
                    at(i, j) += gamma[i] * u;
                }
                for (std::size_t c = rank; c < k; ++c) {
                    const double t = at(j, c);
                    double* column = &at(0, c);
                    for (std::size_t i = 0; i < j; ++i) column[i] += gamma[i] * t;
                }
            }
        }
        for (std::size_t i = rank; i-- > 0;) {
            double sum = 0.0;
            for (std::size_t c = i + 1; c < rank; ++c) sum += at(i, c) * w[c];
            w[i] = (rhs[i] - sum) / at(i, i);
        }
        if (tail > 0) {
            for (std::size_t j = 0; j < rank; ++j)
                nnls_detail::HouseholderApply(at(j, j), m_g[j], &at(j, rank), tail, m, w[j], w + rank, 1);
        }
        // Steps past the rank were not taken; the one that found it swapped columns too.
        for (std::size_t j = std::min(rank + 1, l); j-- > 0;)
            if (m_pivot[j] != j) std::swap(w[j], w[m_pivot[j]]);
    }
    for (std::size_t i = 0; i < k; ++i) m_z[m_freeIndex[i]] = w[i];
    return static_cast<std::uint32_t>(rank);
}

void CNumNNLS::SolveSubproblem()
{
    if (!m_factorValid) RebuildFactor();
    if (!SolveFromFactor()) {
        SolveFreeLeastSquares();
        m_gradientFresh = false;
    }
}
