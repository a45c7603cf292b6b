#include "foundation/CNumNNLS.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The eight running sums of Dot added up. Kept out of line: seen beside the loop, this sum
// leads the compiler to pair sums four apart in its vector registers, each loaded in halves.
// The sums come as values, in registers: passed as an array they were stored and read back
// across the stores' halves, which the processor cannot forward.
[[gnu::noinline]] double SumOfEight(double s0, double s1, double s2, double s3, double s4, double s5,
                                    double s6, double s7)
{
    return ((s0 + s1) + (s2 + s3)) + ((s4 + s5) + (s6 + s7));
}

// Eight running sums: one sum would wait on the latency of every addition.
double Dot(const double* a, const double* b, std::size_t count)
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
double UpdateThenDot(double gamma, double v0, const double* vTail, double& c0, double* cTail,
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
double HouseholderConstruct(double& pivot, const double* tail, std::size_t count,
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
void HouseholderApply(double s, double u, const double* tail, std::size_t count,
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
double HouseholderStart(double s, double u, const double* tail, std::size_t count, double waiting,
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

} // namespace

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
            if (m_bound[j]) gradient[j] = Dot(m_transformed + std::size_t{j} * m, residual, m);
        return;
    }
    // Residual and gradient row by row: A is stored by rows. Bound variables have x = 0.
    const CNumMatrix& a = *m_a;
    const CNumVector<double>& b = *m_b;
    std::fill(m_gradient.begin(), m_gradient.end(), 0.0);
    for (std::uint32_t r = 0; r < m_m; ++r) {
        const double* row = a[r].data();
        const double residual = b[r] - Dot(row, m_x.data(), m_n);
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
            h[i] = Dot(column + j, column + j, m - j);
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
        const double u = HouseholderConstruct(column[0], column + 1, below, 1);
        if (j == 0) tau = Tolerance * std::fabs(column[0]);
        if (!(std::fabs(column[0]) > tau)) {
            rank = j;
            break;
        }
        h[j] = u;
        const double* previous = q + last * m + j;
        for (std::size_t i = j + 1; i < k; ++i) {
            double* target = q + i * m + j;
            waiting[i] = HouseholderStart(column[0], u, column + 1, below, waiting[i], previous,
                                          target[0], target + 1);
        }
        last = j;
        HouseholderApply(column[0], u, column + 1, below, 1, rhs[j], rhs + j + 1, 1);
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
                const double u = HouseholderConstruct(at(j, j), &at(j, rank), tail, m);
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
                HouseholderApply(at(j, j), m_g[j], &at(j, rank), tail, m, w[j], w + rank, 1);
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
            const double u = HouseholderConstruct(column[k], column + k + 1, below, 1);
            double* b = m_transformedB.data() + k;
            HouseholderApply(column[k], u, column + k + 1, below, 1, b[0], b + 1, 1);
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
        HouseholderApply(h[0], m_pending[r], h + 1, m - r - 1, 1, column[r], column + r + 1, 1);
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
        const double u = HouseholderConstruct(column[k], column + k + 1, below, 1);
        double* b = m_transformedB.data() + k;
        HouseholderApply(column[k], u, column + k + 1, below, 1, b[0], b + 1, 1);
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
            const double gamma = HouseholderStart(column[k], u, column + k + 1, below, m_waiting[j],
                                                  previous, target[0], target + 1);
            if (update) {
                m_waiting[j] = gamma;
                m_gradient[j] -= target[0] * b[0];
            } else {
                for (std::size_t i = 1; i <= below; ++i) target[i] += gamma * column[k + i];
                m_waiting[j] = 0.0;
                m_gradient[j] = Dot(target + 1, b + 1, below);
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
