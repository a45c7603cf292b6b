/*
 * Fits a distribution of pore area over width to one or two measured isotherms by non-negative
 * least squares and derives volumes, cumulative curves and fit quality from it. The constructor
 * does all the work through Calculate: it checks the model against the data, BuildSystem sets up
 * the equations, the solver fills m_coefficients, and ComputeFit and then ComputeDistributions
 * turn these into results. The outcome is kept in m_calcStatus, not thrown, and an early refusal
 * leaves the later vectors unfilled. The getters read what was stored, so the status should be
 * looked at before the numbers.
 */
#include "reporttypes/dft/calc/CDFTCalc.h"

#include "foundation/CNumNNLS.h"
#include "reporttypebase/AmountTrend.h"
#include "reporttypes/dft/models/CDFTDualModel.h"
#include "reporttypes/dft/models/CDFTModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// log10(num / den); a ratio that is not above 0 counts as 1e-9.
double LogOfRatio(double num, double den) {
    // Equal arguments give a ratio of 1 and a result of 0, which BuildSystem tests for later. A
    // NaN ratio, as from 0 / 0, fails the comparison and gives 1e-9 too.
    const double ratio = num / den;
    return ratio > 0.0 ? std::log10(ratio) : 1e-9;
}

// What a pore-size fit makes of the amounts: the pore kinds refuse amounts that hold no pore
// volume, however well a kernel reproduces them (a falling isotherm once gave 0.458 cm3/g). A
// plateau that settles a little does hold one: a micropore filling measured from above its
// filling pressure, whose volume a kernel reaching those pores finds as from the whole branch.
CDFTCalc::EResult DFTAmountsStatus(const std::vector<double>& pressures, const std::vector<double>& amounts) {
    // Only a settling or rising trend passes; each of the other three has its own status, so the
    // caller can tell why the amounts were refused.
    switch (AmountTrendOf(pressures, amounts)) {
    case EAmountTrend::None: return CDFTCalc::eCalcNoAmount;
    case EAmountTrend::Flat: return CDFTCalc::eCalcAmountsFlat;
    case EAmountTrend::Falling: return CDFTCalc::eCalcAmountsFall;
    case EAmountTrend::Settles:
    case EAmountTrend::Rises: break;
    }
    return CDFTCalc::eCalcOk;
}

CNumVector<double> ToVector(const std::vector<double>& values) {
    return CNumVector<double>(static_cast<std::uint32_t>(values.size()), values.data());
}

} // namespace

// The object is complete once constructed and is handed out as const, so several holders can share
// it. A refused calculation comes back as an object too, not as null; IsOk tells them apart.
std::shared_ptr<const CDFTCalc> MakeDFTCalc(const CDFTCalcInput& input) { return std::make_shared<const CDFTCalc>(input); }

// The three members are set before Calculate because it reads them. Whether a second model takes
// part is decided here alone, by the second header's flag.
CDFTCalc::CDFTCalc(const CDFTCalcInput& input) {
    m_regParam = input.m_regParam;
    m_modelCategory = input.m_model1.m_headerRead ? input.m_model1.m_category : 0;
    m_dual = input.m_model2.m_headerRead;
    Calculate(input);
}

void CDFTCalc::Calculate(const CDFTCalcInput& input) {
    if (!input.m_model1.m_headerRead) {
        m_calcStatus = eCalcNoModel;
        return;
    }
    CDFTModel first(input.m_model1.m_modelFile);
    if (!first.IsValid()) {
        m_calcStatus = eCalcNoModel;
        return;
    }
    // Counts the points of the first isotherm, also when a second one is appended below.
    m_pointCount = static_cast<std::int32_t>(input.m_pressures1.size());
    std::vector<double> pressures = input.m_pressures1;
    std::vector<double> amounts = input.m_amounts1;
    // The second isotherm goes behind the first: with 40 and 25 points, the joined vectors hold 65
    // and index 40 is the second's first point.
    if (m_dual) {
        pressures.insert(pressures.end(), input.m_pressures2.begin(), input.m_pressures2.end());
        amounts.insert(amounts.end(), input.m_amounts2.begin(), input.m_amounts2.end());
    }
    // Stored ahead of the gas, temperature and trend checks, so a result refused by them still
    // carries its measured points.
    m_dataPressures = ToVector(pressures);
    m_dataAmounts = ToVector(amounts);

    // A wrong gas hides a wrong temperature, and a failed match on the next lines replaces either
    // one. The trend is examined only if all of these passed.
    if (!input.m_model1.IsForGas(input.m_gas1)) m_calcStatus = eCalcGasMismatch;
    else if (!input.m_model1.IsNearTemperature(input.m_temperature1)) m_calcStatus = eCalcTemperatureMismatch;
    if (first.MatchIsotherm(input.m_pressures1, input.m_amounts1) != 0) m_calcStatus = eCalcNoMatch;
    const bool poreSize = m_modelCategory == eDFTPoreSize;
    if (m_calcStatus == eCalcOk && poreSize) m_calcStatus = DFTAmountsStatus(input.m_pressures1, input.m_amounts1);
    if (m_calcStatus != eCalcOk) return;

    std::unique_ptr<CDFTDualModel> dual;
    CDFTModel second(m_dual ? input.m_model2.m_modelFile : CStr());
    if (m_dual) {
        // The second isotherm goes through the same checks in the same order, with its own gas and
        // temperature statuses; a failed match or trend gives the same status as for the first.
        if (!input.m_model2.IsForGas(input.m_gas2)) m_calcStatus = eCalcSecondGasMismatch;
        else if (!input.m_model2.IsNearTemperature(input.m_temperature2)) m_calcStatus = eCalcSecondTemperatureMismatch;
        if (second.MatchIsotherm(input.m_pressures2, input.m_amounts2) != 0) m_calcStatus = eCalcNoMatch;
        if (m_calcStatus == eCalcOk && poreSize) m_calcStatus = DFTAmountsStatus(input.m_pressures2, input.m_amounts2);
        if (m_calcStatus != eCalcOk) return;
        // Reached only after both models have matched their isotherms, so the merge works on two
        // matched kernels.
        dual = std::make_unique<CDFTDualModel>(&first, &second);
        if (!dual->IsValid()) {
            m_calcStatus = eCalcBadKernel;
            return;
        }
    }
    // The merged kernel answers for its own columns' geometry.
    const CDFTModelBase& kernel = dual ? static_cast<const CDFTModelBase&>(*dual) : first;

    const CNumVector<double>& grid = kernel.GetGrid();
    m_fullGrid.assign(grid.begin(), grid.end());
    // Equal neighbours have a logarithmic step of 0, which the logarithmic weights would divide
    // by. The status is set without returning: the solve goes on with plain weights, so results
    // exist beside a status that is not eCalcOk.
    for (std::size_t i = 1; i < m_fullGrid.size(); ++i)
        if (m_fullGrid[i] == m_fullGrid[i - 1]) m_calcStatus = eCalcEqualGridValues;
    const bool logWeights = input.m_logSmoothingFlag && m_modelCategory != 1 && m_calcStatus != eCalcEqualGridValues;

    CNumMatrix a;
    CNumVector<double> b;
    CNumVector<double> usedGrid;
    bool zeroWeight = false;
    BuildSystem(kernel, m_regParam, logWeights, a, b, usedGrid, zeroWeight);
    // This cannot overwrite eCalcEqualGridValues: equal grid values switch logWeights off, and
    // BuildSystem raises the flag only with it on.
    if (zeroWeight) m_calcStatus = eCalcBadKernel;

    double largest = 0.0;
    for (double v : b)
        if (v > 0.0) largest = std::max(largest, v);
    CNumNNLS solver(a, b);
    solver.Tolerance = 1e-7;
    solver.StartMode = 1;
    // The selection threshold scales with the data: a largest amount of 200 gives 0.002. The
    // smoothing rows hold no positive amount and so do not affect it; with no positive amount at
    // all it is 0.
    solver.SelectThreshold = 1e-5 * largest;
    solver.MaxIterations = 100;
    solver.Run();
    m_coefficients = solver.GetSolution();
    // The steps below expect one coefficient for each column of A, so a solution of another length
    // is brought to that size first.
    if (m_coefficients.GetCount() != a.GetColumnCount()) m_coefficients.Resize(a.GetColumnCount());

    ComputeFit(kernel, a, b);
    ComputeDistributions(kernel, logWeights);
    if (!ResultsFinite()) {
        // Amounts or kernel values so large that the solve overflowed: no distribution comes
        // of it. The fitted points stay, so its deviation shows it was no fit.
        m_calcStatus = eCalcNoMatch;
        // With these emptied, GetTotalArea and GetTotalVolume return 0 rather than an infinity or
        // NaN. The coefficients are kept along with the fit.
        for (CNumVector<double>* v : {&m_widths, &m_incArea, &m_incVolume, &m_cumArea, &m_cumVolume, &m_logSteps})
            v->Resize(0);
        m_hasAbove = m_hasBelow = false;
        m_aboveArea = m_belowVolume = m_roughness = 0.0;
    }
}

// Needs ComputeFit and ComputeDistributions to have run. It tests the sums as well as their terms,
// since finite terms can still add up to infinity.
bool CDFTCalc::ResultsFinite() const {
    const auto finite = [](const CNumVector<double>& values) {
        return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
    };
    // Squares can overflow where the residuals do not: a residual of 1e200 is finite, its square
    // is not, and GetFitDeviation would have no value to give.
    double squares = 0.0;
    for (std::uint32_t i = 0; i < m_fitMeasured.GetCount(); ++i) squares += GetResidual(i) * GetResidual(i);
    return std::isfinite(squares) && finite(m_coefficients) && finite(m_fitMeasured) && finite(m_fitCalculated)
           && finite(m_widths) && finite(m_incArea) && finite(m_incVolume) && finite(m_cumArea) && finite(m_cumVolume)
           && std::isfinite(m_aboveArea) && std::isfinite(m_belowVolume) && std::isfinite(GetTotalArea());
}

// Stacks two blocks. The first nR rows are the used kernel cells with the amounts on the right;
// below them come s rows that ask each second difference of the solution to be 0. With 40 used
// rows and 100 used columns, s is 98 and A is 138 by 100.
void CDFTCalc::BuildSystem(const CDFTModelBase& kernel, double regParam, bool logWeights, CNumMatrix& a,
                           CNumVector<double>& b, CNumVector<double>& usedGrid, bool& zeroWeight) {
    zeroWeight = false;
    const std::uint32_t nR = kernel.GetRowCount();
    const std::uint32_t nC = kernel.GetUsedColumns();
    // A second difference needs three neighbours, so fewer than three columns, or a parameter of
    // 0, leave a plain unsmoothed fit.
    const std::uint32_t s = regParam != 0.0 && nC > 2 ? nC - 2 : 0;
    a.Resize(nR + s, nC);
    b.Resize(0);
    // The entries from nR on get no value below and have to be 0, the target of the smoothing
    // rows.
    b.Resize(nR + s);
    usedGrid.Resize(0);
    usedGrid.Resize(nC);

    const CNumMatrix& k = kernel.GetKernel();
    const std::vector<unsigned char>& rowMask = kernel.GetRowMask();
    const std::vector<unsigned char>& columnMask = kernel.GetColumnMask();
    const CNumVector<double>& grid = kernel.GetGrid();
    const CNumVector<double>& amounts = kernel.GetAmounts();
    const std::uint32_t columns = std::min<std::uint32_t>(k.GetColumnCount(), static_cast<std::uint32_t>(columnMask.size()));
    {
        std::uint32_t c = 0;
        for (std::uint32_t col = 0; col < columns && c < nC; ++col)
            if (columnMask[col] == 1) usedGrid[c++] = col < grid.GetCount() ? grid[col] : 0.0;
    }
    std::uint32_t r = 0;
    // Used rows and columns are packed without gaps: a row mask of 0, 1, 1, 0, 1 puts kernel rows
    // 1, 2 and 4 into rows 0, 1 and 2 of A. ComputeDistributions walks the column mask in the same
    // order to find each coefficient's width again.
    for (std::uint32_t row = 0; row < k.GetRowCount() && row < rowMask.size() && r < nR; ++row) {
        if (rowMask[row] != 1) continue;
        std::uint32_t c = 0;
        for (std::uint32_t col = 0; col < columns && c < nC; ++col)
            if (columnMask[col] == 1) a(r, c++) = k(row, col);
        b[r] = row < amounts.GetCount() ? amounts[row] : 0.0;
        ++r;
    }
    if (s == 0) return;

    double q = 0.0;
    for (std::uint32_t i = 0; i < nR; ++i)
        for (std::uint32_t j = 0; j < nC; ++j) q += a(i, j) * a(i, j);
    // An unweighted smoothing row has squares 1 + 4 + 1 = 6, so this scale makes the block's sum
    // of squares regParam squared times that of the kernel block. With nC = 102, q = 2400 and
    // regParam = 0.01, lambda is 0.01 * sqrt(2400 / 600) = 0.02 and the block sums to 600 * 0.0004
    // = 0.24, which is 0.0001 * 2400. The parameter thus means the same for kernels of any size or
    // scale.
    const double lambda = regParam * std::sqrt(q / ((nC - 2) * 6.0));
    const CNumVector<double>& w = usedGrid;
    // The mean logarithmic step over the nC - 2 steps from the first used width to the last but
    // one: widths 1, 10, 100, 1000 give log10(100) / 2 = 1.
    const double g = LogOfRatio(w[nC - 2], w[0]) / (nC - 2);

    for (std::uint32_t j = 1; j <= nC - 2; ++j) {
        const std::uint32_t row = nR + j - 1;
        double cL = 1.0, cC = 1.0, cR = 1.0;
        if (logWeights) {
            // Steps to the left and right neighbour in units of the mean step, so an even
            // logarithmic grid gives 1 for both.
            const double hL = LogOfRatio(w[j], w[j - 1]) / g;
            const double hR = LogOfRatio(w[j + 1], w[j]) / g;
            const double m = (hL + hR) * 0.5;
            // Turns the row into a second difference on an uneven grid, taken of area per
            // logarithmic step. With hL = 1, hR = 3 and equal grid steps of g, m is 2 and the
            // divisors are 2, 3 and 6: 1/2 - 2/3 + 1/6 = 0, so a constant density costs nothing.
            cL = LogGridStep(w, j - 1) / g * m * hL;
            cC = LogGridStep(w, j) / g * hR * hL;
            cR = LogGridStep(w, j + 1) / g * m * hR;
            // A grid whose mean logarithmic step is 0 would divide by it: no usable weight either.
            if (cL == 0.0 || cC == 0.0 || cR == 0.0 || !std::isfinite(cL) || !std::isfinite(cC) || !std::isfinite(cR)) {
                // This row falls back to the plain 1, -2, 1 so that A stays finite and can be
                // solved; Calculate turns the flag into eCalcBadKernel.
                zeroWeight = true;
                cL = cC = cR = 1.0;
            }
        }
        a(row, j - 1) = lambda / cL;
        a(row, j) = -2.0 * lambda / cC;
        a(row, j + 1) = lambda / cR;
    }
}

// Multiplies the kernel rows of A by the solution to get the calculated amounts. It needs
// m_coefficients and the same A and b that were solved.
void CDFTCalc::ComputeFit(const CDFTModelBase& kernel, const CNumMatrix& a, const CNumVector<double>& b) {
    const std::uint32_t first = kernel.GetFirstRow();
    const std::uint32_t last = kernel.GetLastRow();
    // The indices are unsigned, so last below first has to be caught before subtracting or the
    // count would wrap.
    std::uint32_t n = last >= first ? last - first + 1 : 0;
    // Only the kernel rows of A are fitted points.
    n = std::min({n, kernel.GetRowCount(), a.GetRowCount()});
    const CNumVector<double>& pressures = kernel.GetPressures();
    m_fitPressures.Resize(n);
    m_fitMeasured.Resize(n);
    m_fitCalculated.Resize(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        // Rows of A are packed from 0 while pressures keep the kernel's numbering, so row i is
        // paired with pressure first + i. This holds as long as the used rows are consecutive.
        m_fitPressures[i] = first + i < pressures.GetCount() ? pressures[first + i] : 0.0;
        m_fitMeasured[i] = b[i];
        m_fitCalculated[i] = DotProduct(a[i], m_coefficients);
    }
    // For two isotherms this is where the second one begins among the fitted points; for one it is
    // their whole number.
    m_firstIsothermCount = static_cast<std::int32_t>(m_dual ? kernel.GetFirstModelRows() : n);
}

// Takes each coefficient as the area at one used width, derives the volume from it and sorts both
// into the reported range, below it or above it. Cumulative curves, logarithmic steps and
// roughness follow from the reported part.
void CDFTCalc::ComputeDistributions(const CDFTModelBase& kernel, bool logWeights) {
    const std::int32_t first = kernel.GetFirstColumn();
    const std::int32_t last = kernel.GetLastColumn();
    const std::int32_t n = last >= first ? last - first + 1 : 0;
    for (CNumVector<double>* v : {&m_widths, &m_incArea, &m_incVolume, &m_cumArea, &m_cumVolume}) {
        v->Resize(0);
        v->Resize(static_cast<std::uint32_t>(n));
    }
    const CNumVector<double>& grid = kernel.GetGrid();
    const std::vector<unsigned char>& mask = kernel.GetColumnMask();
    double below = 0.0;
    double above = 0.0;
    std::uint32_t c = 0;
    // c advances only on used columns, which keeps it in step with the packed columns of A, while
    // col follows the full grid.
    for (std::uint32_t col = 0; col < mask.size() && col < grid.GetCount() && c < m_coefficients.GetCount(); ++col) {
        if (mask[col] != 1) continue;
        const double area = m_coefficients[c++];
        const double width = grid[col];
        const double f = kernel.GetGeometry(col) == 1 ? 4.0 : 2.0;
        // Area 100 at width 20 gives 100 / 2 * 20 * 0.0001 = 0.1, or 0.05 where the geometry is 1
        // and f is 4. The geometry is asked per column because a merged kernel may mix them.
        const double volume = area / f * width * 0.0001;
        const std::int32_t j = static_cast<std::int32_t>(col);
        // Outside the reported range only one quantity is kept on each side: volume below it, area
        // above it.
        if (j < first) {
            below += volume;
        } else if (j <= last) {
            const auto at = static_cast<std::uint32_t>(j - first);
            m_widths[at] = width;
            m_incArea[at] = area;
            m_incVolume[at] = volume;
        } else {
            above += area;
        }
    }
    // In category 0 the cumulative volume starts from what lies below the range: 0.02 below and
    // steps of 0.05 and 0.03 give 0.07 and 0.10. The cumulative area starts from 0 in every
    // category.
    const double offset = kernel.GetCategory() == 0 ? below : 0.0;
    double sumArea = 0.0;
    double sumVolume = offset;
    for (std::int32_t k = 0; k < n; ++k) {
        sumArea += m_incArea[static_cast<std::uint32_t>(k)];
        sumVolume += m_incVolume[static_cast<std::uint32_t>(k)];
        m_cumArea[static_cast<std::uint32_t>(k)] = sumArea;
        m_cumVolume[static_cast<std::uint32_t>(k)] = sumVolume;
    }
    m_logSteps.Resize(0);
    m_logSteps.Resize(m_widths.GetCount());
    for (std::uint32_t i = 0; i < m_widths.GetCount(); ++i) m_logSteps[i] = LogGridStep(m_widths, i);

    if (logWeights) {
        // The weighted roughness looks at the reported widths, the plain one below at all
        // coefficients, including those outside the range.
        m_roughness = DistributionRoughness(m_widths, m_incArea);
    } else {
        // No second difference exists below three coefficients: the roughness is 0.
        const std::uint32_t count = m_coefficients.GetCount();
        double sum = 0.0;
        // Coefficients 1, 3, 2 have the single second difference 1 - 6 + 2 = -3, so the roughness
        // is 3.
        for (std::uint32_t i = 2; i < count; ++i) {
            const double d = m_coefficients[i - 2] - 2.0 * m_coefficients[i - 1] + m_coefficients[i];
            sum += d * d;
        }
        m_roughness = count >= 3 ? std::sqrt(sum / (count - 2)) : 0.0;
    }
    // The signed 64-bit cast makes an empty grid compare against -1; an unsigned count less 1
    // would wrap to a huge number.
    m_hasAbove = static_cast<std::int64_t>(last) < static_cast<std::int64_t>(grid.GetCount()) - 1;
    if (m_hasAbove) m_aboveArea = above;
    m_hasBelow = first > 0;
    if (m_hasBelow) m_belowVolume = below;
}

// Divides each value by the stretch of width it stands for. Both ends use the distance to their
// one neighbour, the others half the distance between their two: widths 10, 12, 16 give 2, 3 and
// 4. With fewer than two values there is no interval and nothing is divided.
void CDFTCalc::PerWidth(const CNumVector<double>& values, CNumVector<double>& out) const {
    const std::uint32_t n = std::min(values.GetCount(), m_widths.GetCount());
    out.Resize(0);
    out.Resize(n);
    if (n < 2) return;
    const CNumVector<double>& w = m_widths;
    for (std::uint32_t i = 0; i < n; ++i) {
        const double interval = i == 0 ? w[1] - w[0] : i == n - 1 ? w[n - 1] - w[n - 2] : (w[i + 1] - w[i - 1]) / 2.0;
        out[i] = values[i] / interval;
    }
}

// m_logSteps has one entry for each width, so the smaller count n is a valid bound for it too.
void CDFTCalc::PerLogWidth(const CNumVector<double>& values, CNumVector<double>& out) const {
    const std::uint32_t n = std::min(values.GetCount(), m_widths.GetCount());
    out.Resize(0);
    out.Resize(n);
    for (std::uint32_t i = 0; i < n; ++i) out[i] = values[i] / m_logSteps[i];
}

// Includes the volume below the range where ComputeDistributions started the sum from it, but no
// volume from above.
double CDFTCalc::GetTotalVolume() const { return m_cumVolume.IsEmpty() ? 0.0 : m_cumVolume[m_cumVolume.GetCount() - 1]; }

// Adds the area above the range to the last cumulative value except in category 1, so the total
// can be larger than the end of the cumulative curve.
double CDFTCalc::GetTotalArea() const {
    if (m_cumArea.IsEmpty()) return 0.0;
    double total = m_cumArea[m_cumArea.GetCount() - 1];
    if (m_hasAbove && m_modelCategory != 1) total += m_aboveArea;
    return total;
}

// Positive where the model falls short of the measured amount. An index past either vector gives
// 0, which cannot be told from an exact fit.
double CDFTCalc::GetResidual(std::uint32_t index) const {
    if (index >= m_fitMeasured.GetCount() || index >= m_fitCalculated.GetCount()) return 0.0;
    return m_fitMeasured[index] - m_fitCalculated[index];
}

double CDFTCalc::GetRelativeResidual(std::uint32_t index) const {
    if (index >= m_fitMeasured.GetCount() || m_fitMeasured[index] == 0.0) return 0.0;
    // Limited to just under 10 either way: 0.001 measured against 0.1 calculated is -99 and comes
    // out as -9.9999. A measured amount of 0 was answered with 0 above, ahead of the division.
    return std::clamp(GetResidual(index) / m_fitMeasured[index], -9.9999, 9.9999);
}

// The root mean square of the residuals over the fitted points, leaving out the smoothing rows:
// residuals 3 and 4 give sqrt(25 / 2) = 3.54.
double CDFTCalc::GetFitDeviation() const {
    const std::uint32_t n = m_fitMeasured.GetCount();
    if (n == 0) return 0.0;
    double sum = 0.0;
    for (std::uint32_t i = 0; i < n; ++i) sum += GetResidual(i) * GetResidual(i);
    // A solve whose residuals are not numbers has no deviation; it must never read as a
    // perfect fit.
    if (!std::isfinite(sum)) return std::numeric_limits<double>::quiet_NaN();
    return sum > 0.0 ? std::sqrt(sum / n) : 0.0;
}
