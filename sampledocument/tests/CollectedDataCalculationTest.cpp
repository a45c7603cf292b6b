/*
 * Checks the isotherm calculation from raw readings to finished record: pressures, doses and Po
 * readings go in; relative and corrected pressures, quantities and gas fractions come out. Several
 * tests take a sample from the fixture, change one input, run Recalculate and compare columns of
 * the point table with the isoref arrays. Recalculate writes into that same table and answers with
 * a status, so cases that need untouched columns start from a new sample. Others call the smoother
 * or the turning-point search directly, or pass the data through a file first.
 */
#include "sampledocument/tests/CollectedDataFixture.h"

#include "adsorptive/CGasCompressibilityTable.h"
#include "conditions/AdsorbedAmount.h"
#include "conditions/BranchTurningPoints.h"
#include "conditions/CFreeSpace.h"
#include "conditions/CPoAndT.h"
#include "datafiles/CSubsetFile.h"
#include "reporttypebase/GAD.h"
#include "sampledocument/CIsothermSmooth.h"
#include "sampledocument/NormaliseToTotal.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Columns as these tests use them: 0 measured pressure, 1 relative pressure, 2 dose, 3 corrected
// pressure, 4 quantity, 5 to 9 gas fractions, 10 fit residual. The row must exist, since nothing
// here checks it.
double CalcColumn(const CGasAdsCollectedData& data, std::uint16_t row, std::uint32_t column) {
    return data.GetPortData().GetPoints().GetRow(row).GetPointValue(column);
}

// The tolerance is absolute for expected values up to 1 and relative above: with 1e-12, an
// expected 250 may be off by 2.5e-10.
void ExpectColumn(const CGasAdsCollectedData& data, std::uint32_t column, const std::vector<double>& expected,
                  double tolerance, const char* what) {
    // Stops before the loop reads rows the table lacks. A failed ASSERT leaves only this helper,
    // so the calling test carries on.
    ASSERT_EQ(data.GetPointCount(), expected.size()) << what;
    for (std::size_t r = 0; r < expected.size(); ++r)
        EXPECT_NEAR(CalcColumn(data, static_cast<std::uint16_t>(r), column), expected[r],
                    tolerance * std::max(1.0, std::fabs(expected[r])))
            << what << " row " << r;
}

using CollectedDataCalculationTest = CollectedDataTest;

// Relative pressures (Po interpolated over the readings), corrected pressures and quantities of
// both formulas, with and without thermal transpiration, against tools/isotherm_reference.py.
TEST_F(CollectedDataCalculationTest, PointTableAgainstTheReference) {
    struct Case {
        const char* name;
        bool plain;
        std::uint8_t transpiration;
    };
    for (const Case c : {Case{"plain, off", true, 0}, Case{"plain, on", true, 1}, Case{"compressibility, off", false, 0},
                         Case{"compressibility, on", false, 1}}) {
        // The old-conversions feature selects the plain formula; without it the compressibility
        // formula is used.
        auto s = c.plain ? MakeSample({CGasAdsCollectedData::kFeatureOldConversions}) : MakeSample({});
        EXPECT_EQ(s->data.Recalculate(c.transpiration), 0) << c.name;
        ExpectColumn(s->data, 3, c.transpiration ? isoref::kCorrectedOn : isoref::kCorrectedOff, 1e-12, c.name);
        ExpectColumn(s->data, 1, c.transpiration ? isoref::kRelativeOn : isoref::kRelativeOff, 1e-12, c.name);
        // The quantities take the measured pressures whatever the correction.
        ExpectColumn(s->data, 4, c.plain ? isoref::kPlain : isoref::kCompressibility, 1e-12, c.name);
        EXPECT_EQ(s->data.GetPortData().GetPoints().ModeOverride, 1) << c.name;
    }
    // The report options' switch drives the plain entry point.
    auto s = MakeSample({CGasAdsCollectedData::kFeatureOldConversions});
    s->options.SetThermalTranspiration(1);
    EXPECT_EQ(s->data.RecalculateWithReportOptions(), 0);
    ExpectColumn(s->data, 3, isoref::kCorrectedOn, 1e-12, "report options");
}

TEST_F(CollectedDataCalculationTest, SmoothingAgainstTheReference) {
    auto s = MakeSample({CGasAdsCollectedData::kFeatureOldConversions});
    s->options.SetOptionWord(1);
    EXPECT_EQ(s->data.Recalculate(0), 0);
    ExpectColumn(s->data, 3, isoref::kSmoothed, 1e-9, "smoothed");
    // Points after the low-pressure region keep their pressures exactly.
    for (std::uint16_t r = isoref::kSmoothRegion; r < s->data.GetPointCount(); ++r)
        EXPECT_EQ(CalcColumn(s->data, r, 3), isoref::kPressures[r]) << r;
    EXPECT_TRUE(isoref::kSmoothFitted);
    // The report options' switch off: the same data keep their measured pressures.
    s->options.SetOptionWord(0);
    ASSERT_FALSE(s->options.IsSmoothingOn());
    // Runs on the table that was smoothed above. Exact equality needs the measured readings to
    // have survived the smoothing.
    EXPECT_EQ(s->data.Recalculate(0), 0);
    for (std::uint16_t r = 0; r < isoref::kSmoothRegion; ++r) EXPECT_EQ(CalcColumn(s->data, r, 3), isoref::kPressures[r]) << r;
}

TEST_F(CollectedDataCalculationTest, SmootherEdgeCases) {
    // Four points fail and change nothing.
    CIsothermSmooth::Points four = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    const auto before = four;
    CIsothermSmooth smoother;
    EXPECT_FALSE(smoother.SmoothIsotherm(760.0, four));
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(four[i].x, before[i].x);
    // Every point above a tenth of Po: the region is empty.
    CIsothermSmooth::Points high;
    // Twenty points are more than the fifteen that succeed below, so the failure comes from the
    // region and not the count: the lowest pressure is 100, a tenth of 760 is 76.
    for (int i = 0; i < 20; ++i) high.push_back({100.0 + i, 10.0 + i});
    EXPECT_FALSE(smoother.SmoothIsotherm(760.0, high));
    // A region pressure of -0.01: every pressure moves up by 0.01005 first.
    CIsothermSmooth::Points shifted;
    // Fourteen points from -0.01 to 6.5 lie in the low region. The fifteenth, at 500, lies above
    // the limit of 76, so it shows the shift by itself.
    for (int i = 0; i < 14; ++i) shifted.push_back({i == 0 ? -0.01 : 0.5 * i, 1.0 + i});
    shifted.push_back({500.0, 100.0});
    ASSERT_TRUE(smoother.SmoothIsotherm(760.0, shifted));
    EXPECT_DOUBLE_EQ(shifted.back().x, 500.01005);
    // With a fit, the first five resampled pressures are the fit's, not the filter's.
    CIsothermSmooth::Points resampled;
    for (int k = 0; k < 30; ++k) resampled.push_back({0.01 * std::pow(1.0 + k, 1.5), 1.0 + k});
    auto fitted = resampled;
    ASSERT_TRUE(CIsothermSmooth::FitLowRegion(fitted, resampled[0].x));
    // The filter works in place, so the fit's result is copied first. With the flag true, indexes
    // 0 to 4 must still match this copy, and index 5 is the first to differ.
    const auto afterFit = fitted;
    CIsothermSmooth::Smooth(fitted, true);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(fitted[k].x, afterFit[k].x) << k;
    EXPECT_NE(fitted[5].x, afterFit[5].x);
    double sum = 0.0;
    for (double f : CIsothermSmooth::kFilter) sum += f;
    // The weights add up to slightly less than 1. Rescaling them to exactly 1 would fail here,
    // with a difference of 4e-7.
    EXPECT_NEAR(sum, 0.9999996, 1e-15);
}

// Recalculate answers 0 when it finishes or has no Po source, 1 for a temperature below zero, 2
// for failed smoothing and 3 for an unusable Po. Each block builds its own sample, so its changes
// can't reach the next.
TEST_F(CollectedDataCalculationTest, StatusesAndTheirEdgeCases) {
    // 2: smoothing asked and failed (too few points), the pressures unchanged.
    {
        auto s = MakeSample({CGasAdsCollectedData::kFeatureOldConversions});
        s->options.SetOptionWord(1);
        s->data.GetPortData().GetPoints().SetSize(4);
        EXPECT_EQ(s->data.Recalculate(0), 2);
        for (std::uint16_t r = 0; r < 4; ++r) EXPECT_EQ(CalcColumn(s->data, r, 3), isoref::kPressures[r]);
    }
    // 3: a Po reading of 0 stops the relative pressures there.
    {
        auto s = MakeSample({CGasAdsCollectedData::kFeatureOldConversions});
        CGasCollPoAndT& po = s->data.GetPoAndTSection();
        // The fixture's readings have to go first, or any beyond the second would remain beside
        // the two set here. Po then falls from 760 at minute 0 to 0 at minute 30.
        po.m_readings1.RemoveAll();
        po.m_readings1.SetPoint(0, 760.0, 0);
        po.m_readings1.SetPoint(1, 0.0, 30);
        EXPECT_EQ(s->data.Recalculate(0), 3);
        EXPECT_EQ(s->data.GetPortData().GetPoints().ModeOverride, 0);
        // Row 0 was worked out before the stop and keeps its value; row 20 was not reached and
        // still holds 0.
        EXPECT_GT(CalcColumn(s->data, 0, 1), 0.0);
        EXPECT_EQ(CalcColumn(s->data, 20, 1), 0.0);
    }
    // 1: the temperature taken from Po (feature 8207) through a gas table whose saturation
    // curve lies below 0 K.
    {
        auto s = MakeSample({CGasCollPoAndT::kFeatureTemperatureFromPo});
        CGasCompressibilityTable& gasTable = s->data.GetCompressibilityContainer().GetTable();
        gasTable.pressures = CNumVector<double>(2);
        gasTable.pressures[0] = 1.0, gasTable.pressures[1] = 2.0;
        gasTable.temperatures = CNumVector<double>(2);
        gasTable.temperatures[0] = -30.0, gasTable.temperatures[1] = -10.0;
        for (auto& column : gasTable.columns) column = CNumVector<double>(2);
        // The entered Po of 760 falls between 100 at -30 and 1000 at -10, so the temperature read
        // back from the curve is negative wherever between the two it lands.
        gasTable.columns[CGasCompressibilityTable::Psat][0] = 100.0;
        gasTable.columns[CGasCompressibilityTable::Psat][1] = 1000.0;
        gasTable.z = CNumMatrix(2, 2);
        gasTable.criticalPressure = 10000.0;
        CGasCollPoAndT& po = s->data.GetPoAndTSection();
        po.m_poSource = PoEntered;
        po.SetPo(DPoPress(760.0));
        po.m_tempSource = TempFromPo;
        ASSERT_LT(s->data.GetAnalysisTemperature(), 0.0);
        EXPECT_EQ(s->data.Recalculate(0), 1);
    }
    // No source: columns as stored, status 0.
    {
        auto s = MakeSample({});
        // No source matches 99, so nothing is calculated even though transpiration is asked for.
        // The fixture doesn't fill column 4, so it must still read 0.
        s->data.GetPoAndTSection().m_poSource = 99;
        const double stored = CalcColumn(s->data, 3, 3);
        EXPECT_EQ(s->data.Recalculate(1), 0);
        EXPECT_EQ(CalcColumn(s->data, 3, 3), stored);
        EXPECT_EQ(CalcColumn(s->data, 3, 4), 0.0);
    }
    // A correction factor of 0.99 or more at the first point: every row keeps its reading.
    {
        auto s = MakeSample({});
        // The tube and molecule sizes together push the factor over the limit. The first point
        // decides for the whole table, so column 3 must equal column 0 exactly in every row.
        s->options.SetTubeDiameter(12.0);
        s->gas.GetHardSphereDiameterField() = 30.0;
        EXPECT_EQ(s->data.Recalculate(1), 0);
        for (std::uint16_t r = 0; r < s->data.GetPointCount(); ++r)
            EXPECT_EQ(CalcColumn(s->data, r, 3), CalcColumn(s->data, r, 0)) << r;
    }
}

TEST_F(CollectedDataCalculationTest, CompositionAgainstNnls) {
    auto s = MakeSample({});
    const std::size_t rows = isoref::kPressures.size();
    CNumVector<double> masses(3);
    for (std::uint32_t j = 0; j < 3; ++j) masses[j] = isoref::kMasses[j];
    CNumMatrix intensities(static_cast<std::uint32_t>(rows), 3);
    // The reference stores intensities row after row with three masses each, so row 2, mass 1 is
    // element 7. The fractions below come two to a row: row 4 takes elements 8 and 9.
    for (std::size_t f = 0; f < rows; ++f)
        for (std::size_t j = 0; j < 3; ++j) intensities(f, j) = isoref::kIntensities[f * 3 + j];
    s->data.SetMassSpecData(masses, intensities);
    EXPECT_TRUE(s->data.CheckMassSpecData().IsEmpty());
    s->data.Recalculate(0);
    for (std::size_t f = 0; f < rows; ++f) {
        const auto r = static_cast<std::uint16_t>(f);
        EXPECT_NEAR(CalcColumn(s->data, r, 5), isoref::kFractions[f * 2], 1e-9) << f;
        EXPECT_NEAR(CalcColumn(s->data, r, 6), isoref::kFractions[f * 2 + 1], 1e-9) << f;
        EXPECT_NEAR(CalcColumn(s->data, r, 10), isoref::kResiduals[f], 1e-9 * std::max(1.0, isoref::kResiduals[f])) << f;
    }
    // One row fewer than the points: message 8182 and no fit.
    CNumMatrix shorter(static_cast<std::uint32_t>(rows - 1), 3);
    s->data.SetMassSpecData(masses, shorter);
    const CStr message = s->data.CheckMassSpecData();
    EXPECT_NE(message.ToUtf8().find("24 rows for 25"), std::string::npos) << message.ToUtf8();
    // The matrix is still a row short, so this also shows that an empty mass list is reported
    // ahead of the row count.
    s->data.SetMassSpecData(CNumVector<double>(), shorter);
    EXPECT_EQ(s->data.CheckMassSpecData(), CStr(8181u));
    // A fit whose fractions are all zero stays zero.
    CNumVector<double> zero(3);
    // Scaling to 100 means dividing by the sum, which is 0 here. A plain division would give NaN,
    // and NaN fails the comparison below.
    NormaliseToTotal(zero, 100.0);
    for (double v : zero) EXPECT_EQ(v, 0.0);
}

TEST_F(CollectedDataCalculationTest, IsothermRecordCutAfterTheTrough) {
    auto s = MakeSample({CGasAdsCollectedData::kFeatureOldConversions});
    GAD record(nullptr);
    // No Recalculate comes before this, yet the quantities are compared below, so GetIsothermData
    // has to bring them up to date itself.
    EXPECT_EQ(s->data.GetIsothermData(record), 0);
    // 18 adsorption points, the trough at row 22: 23 rows kept, 6 desorption points (the
    // turning point counted again while the Po/T reference flag is 0).
    EXPECT_EQ(record.adsorptionCount, 18);
    // Rows 18 to 22 are five desorption points, and the turning point counted again makes six, so
    // the counts add to 24 for 23 kept rows. Rows 23 and 24, past the trough, stay in fullPoints
    // only.
    EXPECT_EQ(record.desorptionCount, 6);
    EXPECT_EQ(record.points.GetCount(), 23);
    EXPECT_EQ(record.fullPoints.GetCount(), 25);
    EXPECT_EQ(record.gasName, u"");
    EXPECT_EQ(record.analysisTemperature, isoref::kAnalysisT);
    for (std::uint16_t r = 0; r < 23; ++r)
        EXPECT_NEAR(record.points.GetRow(r).GetPointValue(4), isoref::kPlain[r], 1e-12 * std::max(1.0, isoref::kPlain[r]));
    // No desorption points: every row kept, the count 1 (reference flag 0) or 0.
    s->data.GetPortData().GetPoints().SetSize(18);
    EXPECT_EQ(s->data.GetIsothermData(record), 0);
    EXPECT_EQ(record.points.GetCount(), 18);
    EXPECT_EQ(record.desorptionCount, 1);
    s->data.GetPoAndTSection().m_referenceFlag = 1;
    s->data.GetIsothermData(record);
    EXPECT_EQ(record.desorptionCount, 0);
}

TEST(BranchTurningPointsCollected, TopTwoBottomFive) {
    STurningPoints turn;
    // The values climb to 0.9 at index 2 and fall to 0.2 at index 5. The small rise to 0.21 after
    // that must not move the bottom.
    ASSERT_TRUE(FindBranchTurningPoints(std::vector<double>{0.1, 0.5, 0.9, 0.89, 0.5, 0.2, 0.21}, 0, true, turn));
    EXPECT_EQ(turn.top, 2u);
    EXPECT_EQ(turn.bottom, 5u);
}

} // namespace

namespace {

// The collected data written into a sample file and read back by a new sample give the
// reference isotherm.
TEST_F(CollectedDataCalculationTest, EndToEndThroughASampleFile) {
    const auto smp = dir / "e2e.SMP";
    {
        auto s = MakeSample({CGasAdsCollectedData::kFeatureOldConversions});
        CSubsetFile file(Spec(smp), Key(smp), 2);
        ASSERT_TRUE(file.WriteSubset(s->data));
        ASSERT_TRUE(file.WriteAttributes());
    }
    auto s = MakeSample({CGasAdsCollectedData::kFeatureOldConversions});
    // A new sample already holds the reference points and readings. Without clearing both, the
    // checks below could pass even if nothing were read.
    s->data.GetPortData().GetPoints().RemoveAll();
    s->data.GetPoAndTSection().m_readings1.RemoveAll();
    CSubsetFile file(Spec(smp), Key(smp), 1);
    ASSERT_TRUE(file.ReadSection(s->data));
    GAD record(nullptr);
    EXPECT_EQ(s->data.GetIsothermData(record), 0);
    EXPECT_EQ(record.adsorptionCount, isoref::kAdsorptionCount);
    EXPECT_EQ(record.desorptionCount, 6);
    ASSERT_EQ(record.points.GetCount(), 23);
    for (std::uint16_t r = 0; r < 23; ++r) {
        const CPressureData& row = record.points.GetRow(r);
        EXPECT_NEAR(row.GetPointValue(1), isoref::kRelativeOff[r], 1e-12) << r;
        EXPECT_NEAR(row.GetPointValue(4), isoref::kPlain[r], 1e-12 * std::max(1.0, isoref::kPlain[r])) << r;
    }
}

} // namespace

namespace {

// Six species: the fractions of the first five land in columns 5 to 9, the residual stays in 10.
TEST_F(CollectedDataCalculationTest, SixSpeciesKeepTheResidualColumn) {
    auto s = MakeSample({});
    s->gas.GetMassSpecList().Clear();
    CNumVector<double> masses(6);
    for (int i = 0; i < 6; ++i) {
        SMassSpecTableEntry e;
        e.name = CStr::FromUtf8("S" + std::to_string(i + 1));
        e.masses = CNumVector<double>(1), e.intensities = CNumVector<double>(1);
        // One distinct mass for each species means no signal is shared, so a fraction is simply
        // its intensity over the sum. Names S1 to S6 with masses 101 to 106 agree with the
        // fixture's lookup.
        e.masses[0] = 101.0 + i, e.intensities[0] = 1.0;
        s->gas.GetMassSpecList().Add(e);
        masses[static_cast<std::uint32_t>(i)] = 101.0 + i;
    }
    const auto rows = static_cast<std::uint32_t>(s->data.GetPointCount());
    CNumMatrix intensities(rows, 6);
    for (std::uint32_t f = 0; f < rows; ++f)
        for (std::uint32_t j = 0; j < 6; ++j) intensities(f, j) = 1.0 + j;  // sums to 21
    s->data.SetMassSpecData(masses, intensities);
    s->data.Recalculate(0);
    for (std::uint32_t i = 0; i < 5; ++i) EXPECT_NEAR(CalcColumn(s->data, 0, 5 + i), 100.0 * (1.0 + i) / 21.0, 1e-9) << i;
    // The sixth fraction, 600/21 or about 28.57, has no column of its own. If it spilled into
    // column 10 it would replace the residual, which is 0 because the fit is exact.
    EXPECT_NEAR(CalcColumn(s->data, 0, 10), 0.0, 1e-9);
}

// The conversions of older records: each is the inverse of a formula the recalculation uses.
TEST_F(CollectedDataCalculationTest, DosesFromAmountsAndOldQuantities) {
    auto s = MakeSample({});
    const std::shared_ptr<CPoAndT> source = s->data.GetPoAndTSource();
    ASSERT_TRUE(source);
    const std::shared_ptr<CFreeSpace> model = s->data.GetFreeSpaceModel(source.get());
    ASSERT_TRUE(model);
    const auto n = static_cast<std::uint32_t>(isoref::kPressures.size());
    CNumVector<double> pressures(n), amounts(n), back;
    CPressureTable table(m_kinds);
    for (std::uint32_t r = 0; r < n; ++r) {
        pressures[r] = isoref::kPressures[r];
        amounts[r] = isoref::kPlain[r];
        CPressureData row(pressures[r]);
        row.GetPointValue(3) = pressures[r];
        row.GetPointValue(4) = amounts[r];
        table.InsertRow(row, static_cast<std::uint16_t>(r));
    }
    // Writes the doses into column 2 of the given table, where the loop below reads them. No
    // stored reference is needed: the forward formula must bring the amounts back.
    s->data.ComputeDosesFromAdsorbed(table, isoref::kMass);
    CNumVector<double> doses(n);
    for (std::uint32_t r = 0; r < n; ++r) doses[r] = table.GetRow(static_cast<std::uint16_t>(r)).GetPointValue(2);
    AdsorbedFromDosedNonIdeal(back, doses, pressures, isoref::kMass, *model, *source, s->data.GetNonIdeality(),
                              s->data.GetEffectiveNonidealityCorrection());
    for (std::uint32_t r = 0; r < n; ++r) EXPECT_NEAR(back[r], amounts[r], 1e-9 * std::max(1.0, amounts[r])) << r;

    // Old quantities: column 4 holds the plain formula's doses of the temperature formula's
    // amounts; column 2 keeps the stored doses.
    for (std::uint32_t r = 0; r < n; ++r)
        s->data.GetPortData().GetPoints().GetRow(static_cast<std::uint16_t>(r)).GetPointValue(3) = pressures[r];
    s->data.ConvertOldQuantities();
    CNumVector<double> stored(n), converted(n), viaPlain, viaTemperature;
    for (std::uint32_t r = 0; r < n; ++r) {
        stored[r] = CalcColumn(s->data, static_cast<std::uint16_t>(r), 2);
        converted[r] = CalcColumn(s->data, static_cast<std::uint16_t>(r), 4);
        EXPECT_EQ(stored[r], isoref::kDoses[r]);
    }
    AdsorbedFromDosed(viaPlain, converted, pressures, isoref::kMass, *model, s->data.GetNonIdeality());
    // The correction is 0.0 here, unlike the effective one passed in the first half, because the
    // old quantities are converted without it.
    AdsorbedFromDosedNonIdeal(viaTemperature, stored, pressures, isoref::kMass, *model, *source,
                              s->data.GetNonIdeality(), 0.0);
    for (std::uint32_t r = 0; r < n; ++r)
        EXPECT_NEAR(viaPlain[r], viaTemperature[r], 1e-9 * std::max(1.0, std::fabs(viaTemperature[r]))) << r;
}

} // namespace
