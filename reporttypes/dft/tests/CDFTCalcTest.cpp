// The fit of a kernel to an isotherm against an independent computation (scipy's NNLS over the
// same A and b, tools/dft_reference.py), a known distribution recovered, and the result codes.

#include "reporttypes/dft/calc/CDFTCalc.h"
#include "reporttypes/dft/models/CDFTModel.h"
#include "reporttypes/dft/tests/DFTReference.h"
#include "reporttypes/dft/tests/DFTTestSupport.h"

#include "foundation/CNumNNLS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

namespace {

// Writes small kernels to model files, runs MakeDFTCalc on an isotherm and checks status,
// coefficients and distributions. The fixture supplies a complete input that fits, and the
// result-code tests change one thing in it at a time, so the code that comes back can be put down
// to that change. Other tests build their kernel from a formula, so the expected outcome follows
// from the numbers in the test. Failed calculations are checked as well: they must report a code
// and give neither distribution nor totals.
template <class C>
std::vector<double> Values(const C& values) {
    return std::vector<double>(std::begin(values), std::end(values));
}

// Splits a flat array stored row by row. With 3 columns, row 1 takes the elements 3 to 5; the
// array must hold rows times columns values.
std::vector<std::vector<double>> Rows(const double* values, std::size_t rows, std::size_t columns) {
    std::vector<std::vector<double>> out(rows);
    for (std::size_t r = 0; r < rows; ++r) out[r].assign(values + r * columns, values + (r + 1) * columns);
    return out;
}

// Compares element by element with a tolerance that is relative above 1 and absolute below: an
// expected 250 may be off by 2.5e-6, an expected 0.001 by 1e-8.
void ExpectClose(const CNumVector<double>& actual, const std::vector<double>& expected, const char* what) {
    // A wrong length ends this helper only, before the loop could read past the shorter side; the
    // calling test carries on with its next check.
    ASSERT_EQ(actual.GetCount(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-8 * std::max(1.0, std::fabs(expected[i]))) << what << " " << i;
}

// A model file in a temporary folder and the input that names it.
class CalcFixture : public ::testing::Test {
protected:
    // The defaults of 77.0 and N2 match the gas and temperature that the inputs below set, so a
    // case that does not touch them passes those checks.
    CDFTModelSpecBase Header(EDFTCategory category, double bath = 77.0, const char16_t* gas = u"N2") const {
        CDFTModelSpecBase header;
        header.Set(category, eDFTTypeDFT, eDFTSlit, bath, gas, u"Synthetic");
        return header;
    }
    // Writes the model file and returns the header that refers to it. The header is taken by
    // value, so the caller's copy keeps its old file name.
    CDFTModelSpecBase Install(const std::string& name, CDFTModelSpecBase header, double rhoMin,
                              const std::vector<double>& pressures, const std::vector<double>& grid,
                              const std::vector<std::vector<double>>& kernel) {
        header.m_modelFile = folder.File(name);
        // An EXPECT is used because the fatal ASSERT forms work only in functions that return
        // void; a failed write is reported here and the test goes on.
        EXPECT_TRUE(WriteDFTModelFile(header.m_modelFile, 2, header, rhoMin, DFTVector(pressures), DFTVector(grid),
                                      DFTMatrix(kernel)));
        // Marks the model as installed. Without it the calculation ends with code 1, as the case
        // "no installed model" shows.
        header.m_headerRead = true;
        return header;
    }
    // The reference surface-energy kernel, measured at its own pressures.
    CDFTCalcInput ReferenceInput(double smoothing) {
        CDFTCalcInput input;
        const std::vector<double> p = Values(dftref::kFitPressures);
        input.m_model1 = Install("energy.dft", Header(eDFTSurfaceEnergy), 0.5, p, Values(dftref::kFitEnergies),
                                 Rows(dftref::kFitKernel, p.size(), std::size(dftref::kFitEnergies)));
        // The same pressures went into the kernel above, so each measured point has a kernel row
        // at exactly its pressure.
        input.m_pressures1 = p;
        input.m_amounts1 = Values(dftref::kFitAmounts);
        input.m_gas1 = u"N2";
        input.m_temperature1 = 77.0;
        input.m_regParam = smoothing;
        return input;
    }

    // gtest builds a new fixture object for each test, so tests can use the same file names
    // without sharing a folder object.
    DFTTempFolder folder;
};

using CDFTCalcReferenceTest = CalcFixture;

TEST_F(CDFTCalcReferenceTest, FitAndDistributionsAgreeWithScipy) {
    const auto calc = MakeDFTCalc(ReferenceInput(dftref::kFitSmoothing));
    // Fatal on purpose: after a failure the vectors below would be empty and each comparison would
    // add a misleading message.
    ASSERT_EQ(calc->GetStatus(), CDFTCalc::eCalcOk);
    ExpectClose(calc->GetCoefficients(), Values(dftref::kFitXPlain), "x");
    ExpectClose(calc->GetFitMeasured(), Values(dftref::kFitAmounts), "measured");
    ExpectClose(calc->GetFitCalculated(), Values(dftref::kFitCalculated), "fitted");
    ExpectClose(calc->GetFitPressures(), Values(dftref::kFitPressures), "fit pressures");
    CNumVector<double> v;
    calc->GetIncrementalArea(v);
    // The same reference as for the coefficients: in this fit a coefficient is the area that
    // belongs to its grid value.
    ExpectClose(v, Values(dftref::kFitXPlain), "incremental area");
    calc->GetIncrementalVolume(v);
    ExpectClose(v, Values(dftref::kFitIncVolume), "incremental volume");
    calc->GetCumulativeArea(v);
    ExpectClose(v, Values(dftref::kFitCumArea), "cumulative area");
    calc->GetCumulativeVolume(v);
    ExpectClose(v, Values(dftref::kFitCumVolume), "cumulative volume");
    // The totals must agree with the last entry of the cumulative curves, which ties the two ways
    // of reading the result together.
    EXPECT_NEAR(calc->GetTotalArea(), dftref::kFitCumArea[std::size(dftref::kFitCumArea) - 1], 1e-8);
    EXPECT_NEAR(calc->GetTotalVolume(), dftref::kFitCumVolume[std::size(dftref::kFitCumVolume) - 1], 1e-8);
    EXPECT_NEAR(calc->GetRoughness(), dftref::kFitRoughness, 1e-8);
    EXPECT_FALSE(calc->HasAbove());
    EXPECT_FALSE(calc->HasBelow());
}

// The system of both weightings, and the program's solver on it with the report's settings.
TEST_F(CDFTCalcReferenceTest, SystemRowsAndSolutionOfBothWeightings) {
    const CDFTCalcInput input = ReferenceInput(dftref::kFitSmoothing);
    CDFTModel kernel(input.m_model1.m_modelFile);
    // Matching the isotherm has to come before BuildSystem, which takes its rows from the matched
    // kernel.
    ASSERT_EQ(kernel.MatchIsotherm(input.m_pressures1, input.m_amounts1), 0);
    // Points at the reference arrays for one weighting. The lengths of x and start are not stored,
    // since they equal the column count of the matrix.
    struct Case {
        bool log;
        const double* a;
        std::size_t aCount;
        const double* b;
        std::size_t bCount;
        const double* x;
        const double* start;
    };
    const Case cases[] = {
        {false, dftref::kFitAPlain, std::size(dftref::kFitAPlain), dftref::kFitBPlain, std::size(dftref::kFitBPlain),
         dftref::kFitXPlain, dftref::kFitStartPlain},
        {true, dftref::kFitALog, std::size(dftref::kFitALog), dftref::kFitBLog, std::size(dftref::kFitBLog),
         dftref::kFitXLog, dftref::kFitStartLog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log ? "logarithmic weights" : "plain weights");
        CNumMatrix a;
        CNumVector<double> b;
        CNumVector<double> grid;
        // Starts with the opposite of the expected value, so the test fails if BuildSystem leaves
        // the flag unset.
        bool zeroWeight = true;
        CDFTCalc::BuildSystem(kernel, dftref::kFitSmoothing, c.log, a, b, grid, zeroWeight);
        EXPECT_FALSE(zeroWeight);
        // Checked before the loop because the size guards the reads from the flat reference array.
        // The product is widened to size_t so that it is not formed in 32 bits.
        ASSERT_EQ(std::size_t{a.GetRowCount()} * a.GetColumnCount(), c.aCount);
        // Element (r, k) of the matrix is entry r * columns + k of the reference; the tolerance is
        // relative for entries above 1.
        for (std::uint32_t r = 0; r < a.GetRowCount(); ++r)
            for (std::uint32_t k = 0; k < a.GetColumnCount(); ++k)
                EXPECT_NEAR(a(r, k), c.a[r * a.GetColumnCount() + k], 1e-10 * std::max(1.0, std::fabs(c.a[r * a.GetColumnCount() + k])));
        ExpectClose(b, std::vector<double>(c.b, c.b + c.bCount), "b");

        // The settings below have to be in place before Run. Changing one may end in a different
        // solution than the reference.
        CNumNNLS solver(a, b);
        solver.Tolerance = 1e-7;
        solver.StartMode = 1;
        // The threshold scales with the data: a largest right-hand side of 20 gives 2e-4.
        solver.SelectThreshold = 1e-5 * *std::max_element(b.begin(), b.end());
        solver.MaxIterations = 100;
        solver.Run();
        ExpectClose(solver.GetSolution(), std::vector<double>(c.x, c.x + a.GetColumnCount()), "x");
        // The free start has a negative coefficient here: the bound one is what NNLS changed.
        EXPECT_LT(*std::min_element(c.start, c.start + a.GetColumnCount()), 0.0);
    }
}

// Smoothing works on second differences and adds its rows below those of the kernel. Neither a
// factor of 0 nor a grid of two columns may add any.
TEST_F(CDFTCalcReferenceTest, NoSmoothingRowsForZeroSmoothingOrTwoColumns) {
    const CDFTCalcInput input = ReferenceInput(0.0);
    CDFTModel kernel(input.m_model1.m_modelFile);
    ASSERT_EQ(kernel.MatchIsotherm(input.m_pressures1, input.m_amounts1), 0);
    CNumMatrix a;
    CNumVector<double> b, grid;
    bool zero = false;
    CDFTCalc::BuildSystem(kernel, 0.0, true, a, b, grid, zero);
    // With smoothing 0 the system has the kernel's rows and nothing else.
    EXPECT_EQ(a.GetRowCount(), kernel.GetRowCount());

    // A second difference needs three neighbouring coefficients, so with two columns even a
    // smoothing of 1.0 leaves the three rows of the pressures.
    CDFTCalcInput two;
    two.m_model1 = Install("two.dft", Header(eDFTSurfaceEnergy), 0.5, {0.01, 0.1, 0.5}, {4.0, 9.0},
                           {{0.1, 0.2}, {0.4, 0.6}, {0.7, 0.9}});
    CDFTModel twoKernel(two.m_model1.m_modelFile);
    ASSERT_EQ(twoKernel.MatchIsotherm({0.01, 0.1, 0.5}, {1.0, 2.0, 3.0}), 0);
    CDFTCalc::BuildSystem(twoKernel, 1.0, true, a, b, grid, zero);
    EXPECT_EQ(a.GetRowCount(), 3u);
    EXPECT_EQ(a.GetColumnCount(), 2u);

    // Two coefficients have no second difference: the roughness is 0.
    two.m_pressures1 = {0.01, 0.1, 0.5};
    two.m_amounts1 = {1.0, 2.0, 3.0};
    two.m_gas1 = u"N2";
    two.m_temperature1 = 77.0;
    two.m_regParam = 1.0;
    const auto calc = MakeDFTCalc(two);
    ASSERT_EQ(calc->GetStatus(), CDFTCalc::eCalcOk);
    EXPECT_EQ(calc->GetCoefficients().GetCount(), 2u);
    // Compared exactly, because with no second difference there is nothing to sum and so no
    // rounding.
    EXPECT_EQ(calc->GetRoughness(), 0.0);
}

// A pore-size isotherm made from a known log-normal area distribution over slit pores comes
// back: the peak at the same width and the total pore volume (v = a W 1e-4 / 2) within 1%.
TEST_F(CDFTCalcReferenceTest, KnownDistributionIsRecovered) {
    std::vector<double> widths;
    // Forty widths spaced evenly in the logarithm: j = 0 gives 4 and j = 39 gives 4 * 10^2 = 400.
    for (int j = 0; j < 40; ++j) widths.push_back(4.0 * std::pow(10.0, j * 2.0 / 39.0));
    std::vector<double> pressures;
    // 120 pressures, again evenly spaced in the logarithm, from 0.0005 at i = 0 to 0.98 at i =
    // 119.
    for (int i = 0; i < 120; ++i) pressures.push_back(0.0005 * std::pow(10.0, i * std::log10(0.98 / 0.0005) / 119.0));
    std::vector<std::vector<double>> kernel(pressures.size(), std::vector<double>(widths.size()));
    for (std::size_t i = 0; i < pressures.size(); ++i)
        for (std::size_t j = 0; j < widths.size(); ++j) {
            // The pressure at which a pore of this width fills; it rises with the width, from
            // about 0.0067 at width 4 to about 0.95 at width 400. Each column therefore steps at
            // its own pressure, which is what lets the fit tell the widths apart.
            const double pc = std::exp(-20.0 / widths[j]);
            // A smooth step in the logarithm of the pressure, from 0.05e-3 well below the filling
            // pressure to 1e-3 well above it. At the filling pressure itself the value is (0.05 +
            // 0.475) * 1e-3 = 0.525e-3.
            kernel[i][j] = (0.05 + 0.95 / (1.0 + std::exp(-(std::log(pressures[i]) - std::log(pc)) / 0.1))) * 1e-3;
        }
    std::vector<double> area(widths.size());
    double trueVolume = 0.0;
    for (std::size_t j = 0; j < widths.size(); ++j) {
        // Distance from the centre at width 30, measured in standard deviations of 0.15 decades.
        const double z = (std::log10(widths[j]) - std::log10(30.0)) / 0.15;
        area[j] = 50.0 * std::exp(-0.5 * z * z);
        // Half the width times the area, scaled by 1e-4: an area of 50 at width 30 adds 0.075.
        trueVolume += area[j] / 2.0 * widths[j] * 1e-4;
    }
    // The isotherm is the kernel times the known areas with no noise added, so the true
    // distribution fits it up to rounding.
    std::vector<double> amounts(pressures.size(), 0.0);
    for (std::size_t i = 0; i < pressures.size(); ++i)
        for (std::size_t j = 0; j < widths.size(); ++j) amounts[i] += kernel[i][j] * area[j];

    CDFTCalcInput input;
    // rhoMin -1: every pore counts as resolvable, so every column is reported.
    input.m_model1 = Install("pores.dft", Header(eDFTPoreSize), -1.0, pressures, widths, kernel);
    input.m_pressures1 = pressures;
    input.m_amounts1 = amounts;
    input.m_gas1 = u"N2";
    input.m_temperature1 = 77.0;
    // Smoothing pulls the solution away from the exact data, so it is kept small for the recovered
    // curve to be comparable.
    input.m_regParam = 1e-4;
    const auto calc = MakeDFTCalc(input);
    ASSERT_EQ(calc->GetStatus(), CDFTCalc::eCalcOk);
    CNumVector<double> w, a;
    calc->GetWidths(w);
    calc->GetIncrementalArea(a);
    // The peaks are compared by index, which has a meaning only if no column of the grid was left
    // out.
    ASSERT_EQ(w.GetCount(), widths.size());
    const auto peak = std::max_element(a.begin(), a.end()) - a.begin();
    const auto truePeak = std::max_element(area.begin(), area.end()) - area.begin();
    EXPECT_EQ(peak, truePeak);
    EXPECT_NEAR(calc->GetTotalVolume(), trueVolume, 0.01 * trueVolume);
    // Half the peak height is reached within one grid step of where the true curve reaches it.
    const auto halfWidth = [](const double* values, std::size_t n) {
        const double top = *std::max_element(values, values + n);
        // Counts the grid points at or above half the maximum. The true curve is about 0.353
        // decades wide there and the grid step is about 0.051, so roughly 7 points count.
        return std::count_if(values, values + n, [top](double v) { return v >= top / 2.0; });
    };
    EXPECT_NEAR(static_cast<double>(halfWidth(a.begin(), a.GetCount())), static_cast<double>(halfWidth(area.data(), area.size())), 1.0);
}

using CDFTCalcResultCodeTest = CalcFixture;

// Each case changes the reference input in one respect and states the code it must lead to. The
// cases around the bath show that the temperature limit excludes 2.0 itself: with a bath of 77,
// both 75 and 79 give code 6, while 78.999 is accepted.
TEST_F(CDFTCalcResultCodeTest, CodesByInput) {
    struct Case {
        const char* what;
        // Works on a fresh copy of the input in each pass, so the cases do not influence one
        // another.
        std::function<void(CDFTCalcInput&)> change;
        std::int32_t code;
        bool ok;
    };
    const Case cases[] = {
        {"as measured", [](CDFTCalcInput&) {}, 0, true},
        {"empty input", [](CDFTCalcInput& in) { in = CDFTCalcInput(); }, 1, false},
        {"no installed model", [](CDFTCalcInput& in) { in.m_model1.m_headerRead = false; }, 1, false},
        {"unreadable model file", [](CDFTCalcInput& in) { in.m_model1.m_modelFile = u"/nonexistent/model.dft"; }, 1, false},
        {"isotherm outside the kernel", [](CDFTCalcInput& in) {
             in.m_pressures1 = {0.9, 0.95};
             in.m_amounts1 = {1.0, 2.0};
         }, 4, false},
        {"gas differs", [](CDFTCalcInput& in) { in.m_gas1 = u"Ar"; }, 5, false},
        {"gas in another case", [](CDFTCalcInput& in) { in.m_gas1 = u"n2"; }, 0, true},
        {"2.0 below the bath", [](CDFTCalcInput& in) { in.m_temperature1 = 75.0; }, 6, false},
        {"2.0 above the bath", [](CDFTCalcInput& in) { in.m_temperature1 = 79.0; }, 6, false},
        {"1.999 away", [](CDFTCalcInput& in) { in.m_temperature1 = 78.999; }, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDFTCalcInput input = ReferenceInput(0.01);
        c.change(input);
        const auto calc = MakeDFTCalc(input);
        EXPECT_EQ(calc->GetStatus(), c.code);
        EXPECT_EQ(calc->IsOk(), c.ok);
        // A rejected input must leave no fitted points and a total area of 0, so a reader that
        // overlooks the status gets no figures from it.
        if (!c.ok) {
            EXPECT_EQ(calc->GetFitPressures().GetCount(), 0u);
            EXPECT_EQ(calc->GetTotalArea(), 0.0);
        }
    }
}

// The second isotherm's gas and temperature are checked against the second model (7, 8), and
// its amounts as the first's are (12 for a fall past a plateau's settling).
TEST_F(CDFTCalcResultCodeTest, SecondModelCodes) {
    const std::vector<double> p = {0.001, 0.01, 0.05, 0.1, 0.3, 0.6};
    const std::vector<double> w = {4.0, 8.0, 16.0, 32.0};
    std::vector<std::vector<double>> k(p.size(), std::vector<double>(w.size()));
    // The rows rise with the pressure and the columns are multiples of one another, so amounts of
    // 1 to 6 can be matched by the kernel without a remainder. The values run from 0.001 to
    // 0.0078.
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = 0; j < w.size(); ++j) k[i][j] = (1.0 + i) * (1.0 + 0.1 * j) * 1e-3;
    struct Case {
        const char16_t* gas2;
        double temperature2;
        std::int32_t code;
        // Rising amounts by default, so the cases about gas and temperature cannot fail because of
        // the amounts.
        std::vector<double> amounts2 = {1, 2, 3, 4, 5, 6};
    };
    // The second model is for Ar at 87. "AR" passes because case does not matter, N2 gives 7, and
    // 85 is 2.0 away and gives 8. A fall from 6 to 1 is refused, while one from 6.0 to 5.95, under
    // 1% in all, is accepted.
    for (const Case& c : {Case{u"AR", 87.0, 0}, Case{u"N2", 87.0, 7}, Case{u"Ar", 85.0, 8},
                          Case{u"Ar", 87.0, CDFTCalc::eCalcAmountsFall, {6, 5, 4, 3, 2, 1}},
                          Case{u"Ar", 87.0, 0, {6.0, 5.99, 5.98, 5.97, 5.96, 5.95}}}) {
        CDFTCalcInput input;
        input.m_model1 = Install("first.dft", Header(eDFTPoreSize), -1.0, p, w, k);
        input.m_model2 = Install("second.dft", Header(eDFTPoreSize, 87.0, u"Ar"), -1.0, p, w, k);
        input.m_pressures1 = input.m_pressures2 = p;
        input.m_amounts1 = {1, 2, 3, 4, 5, 6};
        input.m_amounts2 = c.amounts2;
        input.m_gas1 = u"N2";
        input.m_temperature1 = 77.0;
        input.m_gas2 = c.gas2;
        input.m_temperature2 = c.temperature2;
        input.m_regParam = 0.01;
        const auto calc = MakeDFTCalc(input);
        // Holds for the failing cases too: whether a calculation is dual follows from its input,
        // not from its outcome.
        EXPECT_TRUE(calc->IsDual());
        EXPECT_EQ(calc->GetStatus(), c.code) << static_cast<int>(c.gas2[0]) << " " << c.temperature2;
        // Both isotherms are kept one after the other, 12 pressures here, whichever code came
        // back.
        EXPECT_EQ(calc->GetDataPressures().GetCount(), 2 * p.size());
    }
}

// A zero logarithmic weight (a grid that turns back) is code 2, yet the fit is solved with
// that row's weights 1; so is a grid whose mean logarithmic step is 0 (it would divide by 0).
// Equal neighbouring grid values are code 9, a success with uniform weights.
TEST_F(CDFTCalcResultCodeTest, GridShapes) {
    const std::vector<double> p = {0.001, 0.01, 0.05, 0.1, 0.3};
    struct Case {
        std::vector<double> grid;
        std::int32_t code;
    };
    // The first two grids go from 6 back down to 3, and the third holds 5 twice in a row.
    for (const Case& c : {Case{{3.0, 6.0, 3.0, 12.0, 24.0}, 2}, Case{{3.0, 6.0, 3.0, 12.0}, 2}, Case{{3.0, 5.0, 5.0, 8.0}, 9}}) {
        std::vector<std::vector<double>> k(p.size(), std::vector<double>(c.grid.size()));
        // The divisor keeps the columns from being multiples of one another: column 0 rises from 1
        // to 5 while column 1 stays at 1.3.
        for (std::size_t i = 0; i < p.size(); ++i)
            for (std::size_t j = 0; j < c.grid.size(); ++j) k[i][j] = (1.0 + i) * (1.0 + 0.3 * j) / (1.0 + j * i);
        CDFTCalcInput input;
        input.m_model1 = Install("grid.dft", Header(eDFTPoreSize), -1.0, p, c.grid, k);
        input.m_pressures1 = p;
        input.m_amounts1 = {1.0, 2.0, 3.0, 4.0, 5.0};
        input.m_gas1 = u"N2";
        input.m_temperature1 = 77.0;
        input.m_regParam = 1.0;
        const auto calc = MakeDFTCalc(input);
        EXPECT_EQ(calc->GetStatus(), c.code) << c.grid.size();
        // One coefficient per grid value shows that the fit was carried out with the whole grid in
        // spite of the code.
        ASSERT_EQ(calc->GetCoefficients().GetCount(), c.grid.size());
        EXPECT_EQ(calc->GetFitCalculated().GetCount(), p.size());
        // A division by a zero step would show up here as an infinite value or a NaN.
        for (double x : calc->GetCoefficients()) EXPECT_TRUE(std::isfinite(x));
        EXPECT_GT(calc->GetTotalArea(), 0.0);
    }
}

// Degenerate isotherms and damaged model files: a failure code, never code 0 over zero
// coefficients; a success reports only numbers.
TEST_F(CDFTCalcResultCodeTest, DegenerateInputs) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::function<void(CDFTCalcInput&)> change;
        std::int32_t code;
    };
    // The lambdas for damaged models capture this, because they write a new file through the
    // fixture. Their code is 1, as for a model file that cannot be read, whereas unusable isotherm
    // data gives 4.
    const Case cases[] = {
        // One measured point at a kernel pressure: a surface-energy kernel keeps all its
        // columns and is fitted over that row.
        {"one point", [](CDFTCalcInput& in) {
             in.m_pressures1.resize(1);
             in.m_amounts1.resize(1);
         }, 0},
        {"equal points", [](CDFTCalcInput& in) {
             in.m_pressures1.assign(3, in.m_pressures1[2]);
             in.m_amounts1.assign(3, in.m_amounts1[2]);
         }, 0},
        {"unsorted", [](CDFTCalcInput& in) {
             // Pressure and amount are swapped together, so the points stay the same and only
             // their order changes.
             std::swap(in.m_pressures1[2], in.m_pressures1[5]);
             std::swap(in.m_amounts1[2], in.m_amounts1[5]);
         }, 0},
        {"negative amounts", [](CDFTCalcInput& in) {
             for (double& a : in.m_amounts1) a = -a;
         }, 0},
        {"no points", [](CDFTCalcInput& in) {
             in.m_pressures1.clear();
             in.m_amounts1.clear();
         }, 4},
        {"all zero", [](CDFTCalcInput& in) { std::fill(in.m_amounts1.begin(), in.m_amounts1.end(), 0.0); }, 0},
        {"one NaN amount", [&](CDFTCalcInput& in) { in.m_amounts1[3] = nan; }, 4},
        {"one infinite amount", [&](CDFTCalcInput& in) { in.m_amounts1[3] = inf; }, 4},
        {"one NaN pressure", [&](CDFTCalcInput& in) { in.m_pressures1[3] = nan; }, 4},
        {"amounts that overflow the solve", [](CDFTCalcInput& in) {
             // A double ends near 1.8e308, so the scaled amounts may still be finite themselves
             // while their squares are not.
             for (double& a : in.m_amounts1) a *= 1e306;
         }, 4},
        {"a NaN kernel value", [this](CDFTCalcInput& in) {
             const std::vector<double> p = Values(dftref::kFitPressures);
             auto kernel = Rows(dftref::kFitKernel, p.size(), std::size(dftref::kFitEnergies));
             // A single bad kernel value must be enough to refuse the whole model.
             kernel[2][1] = std::numeric_limits<double>::quiet_NaN();
             in.m_model1 = Install("nan.dft", Header(eDFTSurfaceEnergy), 0.5, p, Values(dftref::kFitEnergies), kernel);
         }, 1},
        {"an infinite grid value", [this](CDFTCalcInput& in) {
             const std::vector<double> p = Values(dftref::kFitPressures);
             std::vector<double> grid = Values(dftref::kFitEnergies);
             // The last grid value is replaced, so the rest of the grid is in order and the
             // refusal rests on this one entry.
             grid.back() = std::numeric_limits<double>::infinity();
             in.m_model1 = Install("inf.dft", Header(eDFTSurfaceEnergy), 0.5, p, grid,
                                   Rows(dftref::kFitKernel, p.size(), std::size(dftref::kFitEnergies)));
         }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDFTCalcInput input = ReferenceInput(0.01);
        c.change(input);
        const auto calc = MakeDFTCalc(input);
        EXPECT_EQ(calc->GetStatus(), c.code);
        EXPECT_EQ(calc->IsOk(), c.code == 0);
        // A success must give values for all five getters, each of them finite. One vector is
        // reused, so each getter has to replace what the one before it left.
        if (c.code == 0) {
            CNumVector<double> v;
            for (auto get : {&CDFTCalc::GetWidths, &CDFTCalc::GetIncrementalArea, &CDFTCalc::GetIncrementalVolume,
                             &CDFTCalc::GetCumulativeArea, &CDFTCalc::GetCumulativeVolume}) {
                (calc.get()->*get)(v);
                EXPECT_FALSE(v.IsEmpty());
                for (double x : v) EXPECT_TRUE(std::isfinite(x));
            }
            EXPECT_TRUE(std::isfinite(calc->GetFitDeviation()));
            // The checks that follow are meant for failed calculations.
            continue;
        }
        // Nothing of a failed calculation reads as a distribution, and its fit is never perfect.
        CNumVector<double> v;
        calc->GetCumulativeVolume(v);
        EXPECT_TRUE(v.IsEmpty());
        EXPECT_EQ(calc->GetTotalArea(), 0.0);
        EXPECT_EQ(calc->GetTotalVolume(), 0.0);
        // Some failures come before any measured points are stored, and then there is no fit to
        // judge; the deviation is tested only where points exist.
        if (!calc->GetFitMeasured().IsEmpty()) EXPECT_NE(calc->GetFitDeviation(), 0.0);
    }
}

// The fit deviation divides by the number of fitted points; relative residuals are clamped to
// +-9.9999 (a measured value near 0 against a fit near 1), 0 where nothing was measured.
TEST_F(CDFTCalcResultCodeTest, FitDeviationAndRelativeResiduals) {
    const std::vector<double> p = {0.01, 0.1, 0.3, 0.5, 0.7};
    // The smoothing factor is left as the input's default, since the test compares the calculation
    // with its own residuals and not with reference values.
    CDFTCalcInput input;
    input.m_model1 = Install("flat.dft", Header(eDFTSurfaceEnergy), 0.5, p, {4.0, 9.0},
                             {{1.0, 0.5}, {1.0, 0.6}, {1.0, 0.7}, {1.0, 0.8}, {1.0, 0.9}});
    input.m_pressures1 = p;
    // The amounts are chosen for the residuals: one just below 0, one just above, two ordinary
    // ones and one of exactly 0. The kernel's first column is flat, so the fit cannot follow the
    // jumps.
    input.m_amounts1 = {-0.001, 0.001, 1.0, 1.0, 0.0};
    input.m_gas1 = u"N2";
    input.m_temperature1 = 77.0;
    const auto calc = MakeDFTCalc(input);
    ASSERT_EQ(calc->GetStatus(), CDFTCalc::eCalcOk);
    const CNumVector<double>& measured = calc->GetFitMeasured();
    // All five points have to be in the fit, including the negative one and the zero, because the
    // sum and the divisor below count on them.
    ASSERT_EQ(measured.GetCount(), 5u);
    double squares = 0.0;
    for (std::uint32_t i = 0; i < 5; ++i) squares += calc->GetResidual(i) * calc->GetResidual(i);
    EXPECT_GT(squares, 0.0);
    // The deviation is the root of the mean square: the sum of the squared residuals over all 5
    // points, not over the points less the number of coefficients.
    EXPECT_DOUBLE_EQ(calc->GetFitDeviation(), std::sqrt(squares / 5.0));
    EXPECT_NEAR(measured[0], -0.001, 1e-12);
    EXPECT_GT(calc->GetFitCalculated()[0], 0.01);
    // The sign follows from the measured value being the divisor: with a fit near 0.5, (-0.001 -
    // 0.5) / -0.001 is about 501 and is cut to 9.9999. With 0.001 measured the ratio is about -499
    // and is cut to -9.9999.
    EXPECT_EQ(calc->GetRelativeResidual(0), 9.9999);
    EXPECT_EQ(calc->GetRelativeResidual(1), -9.9999);
    // An ordinary point stays inside the limits, which shows that the value is passed on and not
    // cut.
    EXPECT_GT(std::fabs(calc->GetRelativeResidual(2)), 0.0);
    EXPECT_LT(std::fabs(calc->GetRelativeResidual(2)), 1.0);
    // Dividing by the measured 0 is avoided by answering 0.
    EXPECT_EQ(calc->GetRelativeResidual(4), 0.0);
}

// Needs no fixture, because a default input names no model file.
TEST(CDFTCalcReadTest, RoughnessAndResidualEdges) {
    // An empty calculation answers zeros everywhere rather than reading past its vectors.
    const auto empty = MakeDFTCalc(CDFTCalcInput());
    EXPECT_EQ(empty->GetRoughness(), 0.0);
    EXPECT_EQ(empty->GetFitDeviation(), 0.0);
    // Index 0 is already past the end here, since an empty calculation holds no points.
    EXPECT_EQ(empty->GetRelativeResidual(0), 0.0);
    EXPECT_EQ(empty->GetTotalVolume(), 0.0);
    CNumVector<double> v;
    // The getter must also cope with an empty grid, where there is no neighbouring width to form a
    // step from.
    empty->GetAreaPerWidth(v);
    EXPECT_EQ(v.GetCount(), 0u);
}

} // namespace
