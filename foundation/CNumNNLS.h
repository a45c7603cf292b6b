#pragma once

#include "foundation/CNumLongFunction.h"
#include "foundation/CNumMatrix.h"
#include "foundation/CNumVector.h"

#include <cstdint>
#include <memory>
#include <vector>

// min ‖A·x − b‖ subject to x ≥ 0 by the active-set method of Lawson and Hanson, each
// subproblem solved by Householder QR with column pivoting and a pseudorank (minimal-length
// solution when rank-deficient). Each Step is one outer iteration. A and b are not owned and
// must outlive the run; the settings may change between Reset and the next run.
class CNumNNLS : public CNumLongFunction {
public:
    // Why a run ended; read after Run.
    enum Result : std::int32_t {
        NotFinished = -1,
        Solved = 0,          // no bound variable qualifies to be freed
        IterationLimit = 1,  // more than MaxIterations variables would be freed
        CycleDetected = 2,   // a bound set seen before came round again
        InnerLoopLimit = 3,  // a subproblem did not become feasible within 3·n passes
        Stalled = 4,         // the freed variable fell back at once with a zero step: repeating
                             // the iteration would change nothing
        BadProblem = 5,      // no problem, shapes that do not match, or values not finite
    };

    enum Phase : std::int32_t { Start = 0, WarmStart = 1, MainLoop = 2, Done = 3 };

    CNumNNLS() = default;
    CNumNNLS(const CNumMatrix& a, const CNumVector<double>& b) { SetProblem(a, b); }

    // A new problem starts from the beginning (phase 0).
    void SetProblem(const CNumMatrix& a, const CNumVector<double>& b);

    void Begin() override;
    void End() override;
    bool Step() override;

    const CNumVector<double>& GetSolution() const { return m_x; }
    Result GetResult() const { return m_result; }
    std::int32_t GetPhase() const { return m_phase; }
    std::uint32_t GetIterations() const { return m_iterations; }

    // Relative tolerance of the feasibility test, of dropping variables and of the pseudorank.
    double Tolerance = 1e-6;
    // Largest number of variables the main loop may free.
    std::uint32_t MaxIterations = 500;
    // 0: every variable starts bound at 0; 1: every variable starts free.
    std::int32_t StartMode = 0;
    // A variable is freed only when its score is at least this.
    double SelectThreshold = 1e-6;
    // Score of a bound variable with gradient g and squared column norm q: 0 g; 1 g·w/q with
    // w from Weights (1 when null); 2 g²/q, for a positive g only.
    std::int32_t Criterion = 0;
    // n weights for criterion 1, or null; not owned.
    const double* Weights = nullptr;
    // Bound sets remembered for cycle detection; 0 turns detection off.
    std::uint16_t HistorySize = 0;

private:
    bool CheckProblem() const;
    // Solves the least-squares problem over the free columns; writes z for the free variables
    // and returns the pseudorank.
    std::uint32_t SolveFreeLeastSquares();
    // Drops the free variables whose trial value is small against the sum; true when any was.
    bool DropSmallFree();
    void ComputeGradient();
    // The variable to free next, or −1.
    std::int64_t SelectEntering();
    void Bind(std::uint32_t j);
    void MainLoopStep();
    // The subproblem of the main loop: from the updated factorisation when its pseudorank is
    // certainly full, else by SolveFreeLeastSquares.
    void SolveSubproblem();
    void RebuildFactor();
    // Also the bound variables' gradient for the solution over the grown free set
    // (m_gradientFresh).
    void FactorAdd(std::uint32_t j);
    // Finishes the waiting update of column j, or of every column.
    void FinishUpdate(std::uint32_t j);
    void FinishUpdate();
    void FactorRemove(std::uint32_t j);
    // Applies the pending transformations, in order, to one column of Qᵀ·A.
    void ApplyPending(double* column) const;
    // Applies them to the columns outside R and clears the vectors out of R's columns.
    void CompleteFactor();
    bool SolveFromFactor();
    void ExtendInverse();
    bool RecomputeInverse();

    std::int32_t m_phase = Start;
    const CNumMatrix* m_a = nullptr;
    const CNumVector<double>* m_b = nullptr;
    std::uint32_t m_m = 0;
    std::uint32_t m_n = 0;
    CNumVector<double> m_x;
    // One workspace for the run, sized in Begin and left as it is until End: A by columns, Qᵀ·A
    // (m_transformed) and the pivoted solver's columns (m_q), each m × n, column-major.
    std::unique_ptr<double[]> m_work;
    std::size_t m_workSize = 0;
    double* m_columns = nullptr;
    std::vector<double> m_columnNorms;  // squared
    std::vector<double> m_gradient;
    bool m_gradientFresh = false;
    std::vector<double> m_residual;  // m, in the factorisation's rows
    CNumVector<double> m_z;
    std::vector<std::uint8_t> m_bound;
    std::vector<std::uint8_t> m_free;
    std::uint32_t m_iterations = 0;
    std::vector<std::vector<std::uint8_t>> m_history;
    Result m_result = NotFinished;

    // Work areas of the subproblem, reused across solves. Indices are full width: DFT fits have
    // several hundred variables.
    std::vector<std::size_t> m_freeIndex;
    double* m_q = nullptr;           // m × k, column-major, in m_work
    std::vector<double> m_rhs;       // m
    std::vector<double> m_h;         // column norms, then the left transformation values
    std::vector<double> m_g;         // right transformation values
    std::vector<double> m_factors;   // waiting updates' factors, then right transformations'
    std::vector<std::size_t> m_pivot;
    std::vector<double> m_w;         // subproblem solution
    // The main loop changes the free set one column at a time. Instead of factorising the free
    // columns afresh for every subproblem, it keeps Qᵀ·A for all columns and Qᵀ·b, updated by a
    // Householder transformation when a column joins and by Givens rotations when one leaves,
    // so that the free columns' leading rows hold R in the order they joined.
    bool m_factorValid = false;
    double* m_transformed = nullptr;     // m × n, column-major, in m_work
    std::vector<double> m_transformedB;  // m
    std::vector<std::uint32_t> m_order;  // the free variables in the order of R
    std::vector<std::uint8_t> m_inFactor;
    // u of each of R's first transformations that the columns outside R have not taken yet; the
    // columns of R keep their vectors below the diagonal until then.
    std::vector<double> m_pending;
    // R's last transformation, of row k and below, has updated row k of the columns outside R;
    // their rows below wait for the next column's pass (FactorAdd), with factor m_waiting[j]
    // (0: none), and R's last column keeps the vector below the diagonal until then.
    bool m_updateWaits = false;
    std::vector<double> m_waiting;
    // R⁻¹ (upper triangular, column-major) and the sum of its squared elements, ‖R⁻¹‖_F²: the
    // certificate that R has full rank. Grown with R; recomputed after a column leaves.
    std::vector<double> m_inverse;
    std::size_t m_inverseStride = 0;
    bool m_inverseValid = false;
    double m_inverseSum = 0.0;
    std::vector<double> m_xBefore;
    std::vector<std::uint8_t> m_boundBefore;
};
